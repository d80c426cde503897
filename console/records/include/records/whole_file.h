// One output file replaced whole: the writer that every file of the programs goes through, the
// record files (records/record_file.h) and the chart's picture alike, and the identity of a file
// by which a program tells that an output name stands for one of its inputs.
#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

#include "numbers/fault.h"

namespace console {

class WriteBatch;

// What a file is on its disk, whatever names lead to it: its device and its inode. Two names of
// one file (a hard link, a symbolic link, "./A" and "A") have the same identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An input file of the program that an output must never replace: what was opened, and the
// name it was opened by (for the fault's text).
struct KeptFile {
  FileIdentity identity;
  std::string name;
};

// Writes one output file so that the name always holds either the previous complete file or the
// new complete one, whatever ends the program and whenever.
//
// The bytes go to an unnamed file (O_TMPFILE) in the target's folder, which close() gives a name
// only once it is complete and durable: linked straight at the target's name when there is no file
// there yet; otherwise linked under a hidden name (".<name>.XXXXXX") and at once renamed over the
// target, both by a short-lived process of the writer's own in a process group of its own, which a
// kill of the program does not reach, so that a program killed at that moment leaves no hidden
// file either. Then the folder is synced. Where the file system has no unnamed files, the bytes go
// to the hidden named file from the start; where no process can be started, the writer names and
// renames the file itself. A writer destroyed without close() removes what it wrote and leaves the
// target untouched; a program killed outright (SIGKILL) before close() leaves nothing, unless the
// file system forced the named file (or the writer had to rename it itself and was killed between
// the two steps): the next writer of the same target removes such a hidden file of this user once
// it has stood unchanged for a minute.
//
// What the target keeps: a file that is replaced keeps its permission bits (rwx for owner, group
// and others; set-id and sticky bits are not carried over); a new file gets 0666 less the process's
// file mode mask. A symbolic link at the name stays a link: the links are followed to their final
// target, which is replaced (or created, when the links end at a name that does not exist yet) in
// its own folder. The open fails with the fatal error report (code 75) where the file cannot be
// created: its folder is missing or takes no new files, the name or the links' final target is a
// folder or anything else that is not a regular file (a FIFO, a device), an existing file may not
// be written, the links form a loop (more than 40 in a chain), or the final target is one of the
// kept files. A failed write is code 61 (disk full). Every fault names the file as the program
// gave it. Faults are raised at the caller's mark.
class WholeFileWriter {
 public:
  // How the file being written stands in its folder until close().
  enum class Pending {
    kUnnamed,  // an unnamed file where the file system allows it, else as kNamed
    kNamed,    // the hidden named file ".<name>.XXXXXX" beside the target
  };

  // Opens the file to be written at fileName. When the file the name leads to is one of kept (the
  // same device and inode), nothing is touched and the open is code 75 naming that input.
  explicit WholeFileWriter(const std::string& fileName, Pending pending = Pending::kUnnamed,
                           std::span<const KeptFile> kept = {});
  // Opens the file to be written at fileName as one of the files of batch (records/write_batch.h),
  // or on its own where batch is nullptr. In a batch, close() completes the file and hands it to
  // the batch, which syncs it and puts it in place with the others at its commit; until then the
  // target holds its previous file. The open and its faults are as above.
  WholeFileWriter(const std::string& fileName, WriteBatch* batch,
                  Pending pending = Pending::kUnnamed, std::span<const KeptFile> kept = {});
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Appends the bytes to the file (held in memory up to 64 KiB, then written).
  void write(std::string_view bytes);
  // Completes the file: everything written and synced, the file named, the folder synced. In a
  // batch: everything written, and the file handed to the batch.
  void close();

  // The name as the program gave it.
  const std::string& fileName() const { return target_; }

 private:
  void discard();                    // closes the file, removing a named one
  [[noreturn]] void fail(int code);  // discard(), then the fault naming the file
  // Gives the complete unnamed file its name: at the target, or at a hidden name renamed over it.
  void nameUnnamedFile();
  // Where an unnamed file cannot be named: its bytes copied into the hidden named file.
  void copyIntoNamedFile();

  std::string target_;      // the name as the program gave it, for the faults
  std::string path_;        // the file replaced: the target, or the final target of its links
  bool replacing_ = false;  // a file stands at path_ (its permission bits are in mode_)
  bool replaced_ = false;   // the complete file has been renamed over path_
  mode_t mode_ = 0;         // the permission bits the complete file gets
  std::string temp_;        // the hidden named file, "" while the file is unnamed
  std::string buffer_;      // bytes not yet written to the file
  int fd_ = -1;
  WriteBatch* batch_ = nullptr;  // the batch that close() hands the file to, or nullptr
};

// The whole file at once: the bytes written through a WholeFileWriter and closed, so that the name
// holds the previous file or exactly these bytes. Faults as for WholeFileWriter.
void writeWholeFile(const std::string& fileName, std::string_view bytes,
                    std::span<const KeptFile> kept = {});

// The same as one of the files of batch: held complete until the batch's commit puts it in place
// with the others (records/write_batch.h).
void writeWholeFile(const std::string& fileName, std::string_view bytes, WriteBatch& batch,
                    std::span<const KeptFile> kept = {});

}  // namespace console
