// Putting complete output files in place: the steps that the whole-file writer (one file) and the
// write batch (the files of a calculation) share. A complete, durable file is given its target's
// name straight away where nothing stands there yet, or is named under a hidden name beside the
// target and at once renamed over it; both by a short-lived process of the writer's own, which a
// kill of the program does not reach. Private to the records library.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace console::placing {

// The folder part of a file name ("." for a bare name) and the name part.
std::pair<std::string, std::string> splitName(const std::string& fileName);

// The file that writing fileName replaces: fileName itself, or the final target of the symbolic
// links starting there (a relative link read from the folder of the link). A loop of links is
// code 75 naming fileName.
std::string finalTarget(const std::string& fileName);

// A hidden name beside a file that nothing stands at yet: ".<name>.XXXXXX" with six letters or
// digits, different on each call.
std::string hiddenName(const std::string& path);

// Gives the unnamed file fd the name: by the descriptor itself where the process may (the
// superuser), else through its entry in /proc. False, with errno set, when neither works.
bool linkUnnamed(int fd, const std::string& name);

// Writes all of bytes to fd; false on any failure (a full disk, a file too large, an I/O error).
bool writeAll(int fd, std::string_view bytes);

// Where an unnamed file cannot be given a name here (no /proc, not the superuser): its bytes
// copied into a new hidden file beside path, which gets the mode and is synced. The hidden file's
// descriptor, its name in `named`; -1 with errno set (and nothing left) when that fails.
int copyIntoHiddenFile(int unnamed, const std::string& path, mode_t mode, std::string& named);

// Raises the fault of a file: its code, what the system said, and the file's name.
[[noreturn]] void fileFault(int code, const std::string& fileName, std::string detail = {});
std::string systemError(int err);

// Why a file was not put in place, beside an errno value of its rename.
inline constexpr int kCannotName = 250;  // neither way of naming an unnamed file works here
inline constexpr int kNoFreeName = 251;  // every hidden name tried was taken

inline constexpr int kHiddenNamesTried = 16;  // hidden names tried before the name is given up
inline constexpr std::size_t kHelperStack = 65536;  // the helper's stack: a few system calls deep

// One complete and durable file and where it goes, in plain pointers made beforehand, so that
// putting it in place takes nothing but system calls.
struct FileToPlace {
  int fd = -1;                          // the complete file
  const char* self = nullptr;           // "/proc/self/fd/<fd>", the other way to name it
  const char* named = nullptr;          // the hidden name it stands under already, or nullptr
  const char* const* hidden = nullptr;  // hidden names to try for the rename over the target
  std::size_t hiddenCount = 0;
  const char* path = nullptr;  // the target: the file replaced, or the name it is created at
  bool linkAtPath = false;     // nothing stood at path: an unnamed file is linked straight there
};

// Files put in place one after another, and how far that went.
struct Placing {
  const FileToPlace* files = nullptr;
  std::size_t count = 0;
  std::size_t placed = 0;  // the first `placed` files are in place
  int error = 0;           // why the next one is not: an errno value, kCannotName or kNoFreeName
};

// Puts the files in place in order, stopping at the first that cannot be, in a process of its
// own in a process group of its own, which a kill of the program (or of its process group) does
// not reach: once it has started, every file of the list ends at its target, never under its
// hidden name, whenever the program is killed. The process runs on `stack` in the program's
// memory, where it leaves its outcome in `placing`, while the program waits for it. Takes nothing
// but system calls (it may be called from a signal handler). False when no process could be
// started: nothing has been done then.
bool placeInHelper(Placing& placing, char* stack, std::size_t stackSize);

// The same, done by the program itself: a kill between a file's naming and its rename leaves it
// under its hidden name.
void placeHere(Placing& placing);

}  // namespace console::placing
