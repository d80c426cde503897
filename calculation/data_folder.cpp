// The current folder of the dialogues.
#include "calculation/data_folder.h"

namespace calculation {

namespace {

class CurrentFolder final : public DataFolder {
 public:
  std::string reading(const std::string& name) const override { return name; }
  std::string writing(const std::string& name) override { return name; }
};

}  // namespace

DataFolder& currentFolder() {
  static CurrentFolder folder;
  return folder;
}

}  // namespace calculation
