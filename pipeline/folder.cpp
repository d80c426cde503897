// The output folder of a calculation, with or without a scratch folder in front of it.
#include "folder.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace pipeline {

Folder::Folder(std::string output) : output_(std::move(output)) {}

Folder::Folder(std::string output, std::string scratch)
    : output_(std::move(output)), scratch_(std::move(scratch)) {}

std::string Folder::writing(const std::string& name) {
  if (std::find(written_.begin(), written_.end(), name) == written_.end()) written_.push_back(name);
  return (scratch_.empty() ? output_ : scratch_) + "/" + name;
}

std::string Folder::reading(const std::string& name) const {
  if (!scratch_.empty()) {
    std::string inScratch = scratch_ + "/" + name;
    std::error_code ec;
    if (std::filesystem::exists(inScratch, ec)) return inScratch;
  }
  return output_ + "/" + name;
}

}  // namespace pipeline
