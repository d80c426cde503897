// The output folder of a calculation, with or without a scratch folder in front of it, and the
// batch of the files it writes.
#include "folder.h"

#include <algorithm>
#include <utility>

namespace pipeline {

Folder::Folder(std::string output) : output_(std::move(output)) {}

Folder::Folder(std::string output, std::string scratch)
    : output_(std::move(output)), scratch_(std::move(scratch)) {}

std::string Folder::writing(const std::string& name) {
  if (std::find(written_.begin(), written_.end(), name) == written_.end()) written_.push_back(name);
  writings_.push_back((scratch_.empty() ? output_ : scratch_) + "/" + name);
  return writings_.back();
}

std::string Folder::reading(const std::string& name) const {
  // A dry run's files never leave the batch: what it wrote is read there, the rest from the
  // output folder.
  if (!scratch_.empty()) {
    std::string inScratch = scratch_ + "/" + name;
    if (batch_.holds(inScratch)) return inScratch;
  }
  return output_ + "/" + name;
}

void Folder::commit() {
  if (scratch_.empty()) {
    batch_.commit();
  } else {
    batch_.discard();
  }
}

}  // namespace pipeline
