// Where a calculation writes its files and where it reads them back: the output folder, or for
// --answers a scratch folder in front of it, so that a dry run reads what it wrote itself first
// and the files already in the output folder after that, and leaves the output folder untouched.
#pragma once

#include <string>
#include <vector>

#include "calculation/data_folder.h"

namespace pipeline {

class Folder final : public calculation::DataFolder {
 public:
  // Writes and reads in `output` (an absolute path).
  explicit Folder(std::string output);
  // Writes in `scratch`; reads from `scratch` where the file exists there, else from `output`.
  Folder(std::string output, std::string scratch);

  // The path that a step writes the data file `name` to ("trub4.bas"), remembered for
  // written().
  std::string writing(const std::string& name) override;
  // The path that a step reads the data file `name` from.
  std::string reading(const std::string& name) const override;
  // The folder shown to the user: the output folder.
  const std::string& output() const { return output_; }
  // The names of the files written, in the order of their first writing, each once.
  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string output_;
  std::string scratch_;
  std::vector<std::string> written_;
};

}  // namespace pipeline
