// Where the data files of a calculation lie. The dialogues read and write them in the current
// folder under their own names ("trub4.bas"), as their messages name them; the program pipeline in
// its output folder, behind a scratch folder of its own for --answers.
#pragma once

#include <string>

namespace calculation {

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  // The path that the data file `name` ("HPOT4.BAS") is read from.
  virtual std::string reading(const std::string& name) const = 0;
  // The path that the data file `name` is written to.
  virtual std::string writing(const std::string& name) = 0;
};

// The current folder of the program: every data file under its own name.
DataFolder& currentFolder();

}  // namespace calculation
