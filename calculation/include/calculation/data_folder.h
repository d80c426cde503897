// Where the data files of a calculation lie. The dialogues read and write them in the current
// folder under their own names ("trub4.bas"), as their messages name them; the program pipeline in
// its output folder, behind a scratch folder of its own for --answers, with the files of a whole
// calculation put in place together when it is done.
#pragma once

#include <string>

namespace console {
class WriteBatch;
}  // namespace console

namespace calculation {

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  // The path that the data file `name` ("HPOT4.BAS") is read from.
  virtual std::string reading(const std::string& name) const = 0;
  // The path that the data file `name` is written to.
  virtual std::string writing(const std::string& name) = 0;
  // The batch that the files written here go into, to be put in place together when the work is
  // done (records/write_batch.h); nullptr, the default, where each file is put in place as soon as
  // it is written, as the dialogues write theirs.
  virtual console::WriteBatch* batch() { return nullptr; }
  // The same batch for reading: a file that it holds is read instead of what stands at its name.
  virtual const console::WriteBatch* batch() const { return nullptr; }
};

// The current folder of the program: every data file under its own name.
DataFolder& currentFolder();

}  // namespace calculation
