// The write batch: complete files held open until they are put in place together, by one helper
// process, with one sync of each file and one of each folder.
#include "records/write_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "numbers/fault.h"
#include "placing.h"

namespace console {

namespace {

// Where a file stands, whatever names lead to it: its folder by device and inode, and its name
// there. Two names of one target ("A", "./A", "/abs/A", a link's final target) have one place.
struct Place {
  dev_t device = 0;
  ino_t folder = 0;
  std::string name;
  friend bool operator==(const Place&, const Place&) = default;
};

// The place of the target path (a final target: no link to follow); false where its folder
// cannot be looked at.
bool placeOf(const std::string& path, Place& place) {
  const auto [dir, name] = placing::splitName(path);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return false;
  place = {st.st_dev, st.st_ino, name};
  return true;
}

}  // namespace

// One file held: what its writer made of it, and the texts that putting it in place needs.
struct HeldFile {
  Place place;         // where it goes
  std::string target;  // the name as the writer was given it, for the faults
  std::string path;    // the file replaced or created: the target, or the final target of links
  std::string named;   // its hidden name where it has one (no unnamed files), else ""
  std::string self;    // "/proc/self/fd/<fd>"
  std::vector<std::string> hidden;  // hidden names to try for the rename over the target
  bool replacing = false;           // a file stood at path when the writer opened it
  mode_t mode = 0;                  // the permission bits it has been given
  int fd = -1;
  std::size_t folder = 0;  // its folder, in State::folders
};

struct WriteBatch::State {
  std::vector<HeldFile> files;
  std::vector<std::string> folders;  // the folders of the files held, each once
  // Made anew whenever the files change, so that putting them in place (from a signal handler
  // too) needs nothing but system calls: the files as the placing takes them, the hidden names as
  // plain texts, and the helper's stack.
  std::vector<placing::FileToPlace> toPlace;
  std::vector<std::vector<const char*>> hiddenTexts;
  std::vector<char> stack = std::vector<char>(placing::kHelperStack);

  void remake();
  // Syncs the files in order, stopping at the first that fails, and puts the synced ones in
  // place; how far that went.
  placing::Placing syncAndPlace() noexcept;
  // Syncs once each folder that one of the first `placed` files went to.
  void syncFolders(std::size_t placed) const noexcept;
  // Closes every file, removing the hidden named files of those from `placed` on.
  void drop(std::size_t placed) noexcept;
  const HeldFile* find(const std::string& fileName) const;
};

void WriteBatch::State::remake() {
  folders.clear();
  for (std::size_t i = 0; i < files.size(); ++i) {
    HeldFile& f = files[i];
    f.folder = folders.size();
    for (std::size_t j = 0; j < i; ++j) {
      const Place& p = files[j].place;
      if (p.device == f.place.device && p.folder == f.place.folder) f.folder = files[j].folder;
    }
    if (f.folder == folders.size()) folders.push_back(placing::splitName(f.path).first);
  }
  hiddenTexts.assign(files.size(), {});
  toPlace.assign(files.size(), {});
  for (std::size_t i = 0; i < files.size(); ++i) {
    const HeldFile& f = files[i];
    for (const std::string& h : f.hidden) hiddenTexts[i].push_back(h.c_str());
    placing::FileToPlace& p = toPlace[i];
    p.fd = f.fd;
    p.self = f.self.c_str();
    p.named = f.named.empty() ? nullptr : f.named.c_str();
    p.hidden = hiddenTexts[i].data();
    p.hiddenCount = hiddenTexts[i].size();
    p.path = f.path.c_str();
    p.linkAtPath = !f.replacing;
  }
}

placing::Placing WriteBatch::State::syncAndPlace() noexcept {
  placing::Placing placingJob;
  placingJob.files = toPlace.data();
  std::size_t synced = 0;
  int syncError = 0;
  for (; synced < toPlace.size(); ++synced) {
    if (::fsync(toPlace[synced].fd) != 0) {
      syncError = errno;
      break;
    }
  }
  placingJob.count = synced;
  if (synced > 0 && !placing::placeInHelper(placingJob, stack.data(), stack.size()))
    placing::placeHere(placingJob);
  // Where every synced file is in place, the one after them (if any) is the file that failed its
  // sync; the count then covers it, so that the caller sees where the placing stopped.
  if (placingJob.placed == synced && synced < toPlace.size()) placingJob.error = syncError;
  placingJob.count = toPlace.size();
  return placingJob;
}

void WriteBatch::State::syncFolders(std::size_t placed) const noexcept {
  for (std::size_t d = 0; d < folders.size(); ++d) {
    bool received = false;
    for (std::size_t i = 0; i < placed && !received; ++i) received = files[i].folder == d;
    if (!received) continue;
    // A folder that cannot be synced changes nothing: the files are in place.
    const int fd = ::open(folders[d].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
}

void WriteBatch::State::drop(std::size_t placed) noexcept {
  for (std::size_t i = 0; i < files.size(); ++i) {
    ::close(files[i].fd);
    if (i >= placed && !files[i].named.empty()) ::unlink(files[i].named.c_str());
  }
  files.clear();
  folders.clear();
  toPlace.clear();
  hiddenTexts.clear();
}

const HeldFile* WriteBatch::State::find(const std::string& fileName) const {
  if (files.empty()) return nullptr;
  Place place;
  try {
    if (!placeOf(placing::finalTarget(fileName), place)) return nullptr;
  } catch (const numbers::Fault&) {
    return nullptr;  // a loop of links: no writer could have been opened there
  }
  for (const HeldFile& f : files)
    if (f.place == place) return &f;
  return nullptr;
}

WriteBatch::WriteBatch() : state_(std::make_unique<State>()) {}

WriteBatch::~WriteBatch() { discard(); }

bool WriteBatch::holds(const std::string& fileName) const {
  return state_->find(fileName) != nullptr;
}

int WriteBatch::duplicateHeld(const std::string& fileName) const {
  const HeldFile* file = state_->find(fileName);
  if (file == nullptr) return -1;
  const int fd = ::fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) placing::fileFault(numbers::kDeviceIO, fileName, placing::systemError(errno));
  return fd;
}

std::vector<std::string> WriteBatch::held() const {
  std::vector<std::string> targets;
  for (const HeldFile& f : state_->files) targets.push_back(f.target);
  return targets;
}

void WriteBatch::add(const std::string& target, const std::string& path, const std::string& named,
                     bool replacing, mode_t mode, int fd) {
  std::vector<HeldFile>& files = state_->files;
  try {
    HeldFile file{{}, target,    path, named, "/proc/self/fd/" + std::to_string(fd),
                  {}, replacing, mode, fd,    0};
    // The writer has just made its file in that folder.
    if (!placeOf(path, file.place))
      placing::fileFault(numbers::kFileAccess, target, placing::systemError(errno));
    for (int i = 0; i < placing::kHiddenNamesTried; ++i)
      file.hidden.push_back(placing::hiddenName(path));
    files.reserve(files.size() + 1);
    const auto earlier = std::find_if(files.begin(), files.end(),
                                      [&](const HeldFile& f) { return f.place == file.place; });
    if (earlier != files.end()) {
      ::close(earlier->fd);
      if (!earlier->named.empty()) ::unlink(earlier->named.c_str());
      files.erase(earlier);
    }
    files.push_back(std::move(file));
  } catch (...) {
    ::close(fd);
    if (!named.empty()) ::unlink(named.c_str());
    throw;
  }
  try {
    state_->remake();
  } catch (...) {
    // Out of memory: what the placing would take is not all there, so nothing is put in place.
    discard();
    throw;
  }
}

void WriteBatch::commit() {
  State& s = *state_;
  placing::Placing result = s.syncAndPlace();
  // Where an unnamed file cannot be named here (no /proc, not the superuser), each one left is
  // copied into a hidden named file and renamed by the batch itself.
  while (result.placed < s.files.size() && result.error == placing::kCannotName) {
    HeldFile& f = s.files[result.placed];
    std::string named;
    const int copy = placing::copyIntoHiddenFile(f.fd, f.path, f.mode, named);
    if (copy < 0) {
      result.error = errno;
      break;
    }
    ::close(std::exchange(f.fd, copy));
    f.named = std::move(named);
    if (::rename(f.named.c_str(), f.path.c_str()) != 0) {
      result.error = errno;
      break;
    }
    ++result.placed;
  }
  s.syncFolders(result.placed);
  if (result.placed == s.files.size()) {
    s.drop(result.placed);
    return;
  }
  const std::string failed = s.files[result.placed].target;
  const int err = result.error == placing::kNoFreeName ? EEXIST : result.error;
  s.drop(result.placed);
  placing::fileFault(numbers::kDiskFull, failed, placing::systemError(err != 0 ? err : EIO));
}

void WriteBatch::commitAtSignal() noexcept {
  const placing::Placing result = state_->syncAndPlace();
  state_->syncFolders(result.placed);
}

void WriteBatch::discard() noexcept { state_->drop(0); }

}  // namespace console
