// Where a calculation writes its files and where it reads them back: the output folder, or for
// --answers a scratch folder in front of it, so that a dry run reads what it wrote itself first
// and the files already in the output folder after that, and leaves the output folder untouched.
// The files written are held in a write batch (records/write_batch.h) until the calculation is
// done, and the steps read them from there.
#pragma once

#include <string>
#include <vector>

#include "calculation/data_folder.h"
#include "records/write_batch.h"

namespace pipeline {

class Folder final : public calculation::DataFolder {
 public:
  // Writes and reads in `output` (an absolute path).
  explicit Folder(std::string output);
  // Writes in `scratch`; reads what it wrote there, else from `output`.
  Folder(std::string output, std::string scratch);

  // The path that a step writes the data file `name` to ("trub4.bas"), remembered for
  // written() and writings().
  std::string writing(const std::string& name) override;
  // The path that a step reads the data file `name` from (a file of the batch is read from the
  // batch by that path).
  std::string reading(const std::string& name) const override;
  console::WriteBatch* batch() override { return &batch_; }
  const console::WriteBatch* batch() const override { return &batch_; }

  // Puts the files written so far in place, as WriteBatch::commit() does (a fault names the first
  // file that could not be); with a scratch folder, drops them instead: a dry run leaves nothing.
  void commit();

  // The folder shown to the user: the output folder.
  const std::string& output() const { return output_; }
  // The names of the files written, in the order of their first writing, each once.
  const std::vector<std::string>& written() const { return written_; }
  // Every path handed out by writing(), in order, a file written twice twice.
  const std::vector<std::string>& writings() const { return writings_; }

 private:
  std::string output_;
  std::string scratch_;
  std::vector<std::string> written_;
  std::vector<std::string> writings_;
  console::WriteBatch batch_;
};

}  // namespace pipeline
