// The output files of one piece of work (the files of a whole calculation) put in place together:
// each written complete beforehand, then all synced, named and renamed over their targets in one
// go, and each folder synced once, where writing them one by one syncs every file and its folder
// and starts a process for every replaced file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace console {

class WholeFileWriter;

// Holds the complete files that whole-file writers opened on it have written (WholeFileWriter,
// records/whole_file.h), each an unnamed file in its target's folder (or, where the file system
// has no unnamed files, a hidden named one beside its target), until commit() puts them all in
// place. Until then every target holds its previous file, and a program killed outright leaves
// nothing of the batch: unnamed files vanish with the process (a hidden named one stays, and the
// next writer of its target removes it once it has stood a minute). A file written again for the
// same target replaces the one held (the last version counts). The held files can be read before
// they are in place (duplicateHeld(), for the field reader).
//
// The batch keeps one descriptor open for each file held. Not for use from several threads.
class WriteBatch {
 public:
  WriteBatch();
  // Drops the files not put in place: their targets stay as they were, nothing is left.
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // Whether the batch holds a file for the target that fileName leads to (the name itself, or the
  // final target of the symbolic links starting there, as a writer of fileName replaces it), by
  // whatever name its folder is reached ("A", "./A" and "/abs/A" are one target).
  bool holds(const std::string& fileName) const;
  // A new descriptor of the file that the batch holds for fileName's target, to be read with
  // positioned reads (pread), since its file position is shared; the caller closes it. -1 where
  // the batch holds no such file; code 57 naming fileName where no descriptor can be made.
  int duplicateHeld(const std::string& fileName) const;
  // The targets of the files held, as the writers were given them, in the order they are put in
  // place: the order of their last writing.
  std::vector<std::string> held() const;

  // Puts every file held in place: all of them synced, then each named at its target (a new file)
  // or renamed over it, in order, by one short-lived process of the batch's own in a process
  // group of its own, which a kill of the program does not reach (once it has started, every file
  // ends at its target, none under a hidden name), then each folder that received a file synced
  // once. Where no process can be started, the batch does the same itself. What a target keeps is
  // as for a single WholeFileWriter. Where a file cannot be synced or put in place, the files
  // before it are in place (their folders synced), it and those after it are dropped with their
  // targets as they were, and the fault is code 61 naming it as its writer was given it. The
  // batch is empty afterwards. Faults are raised at the caller's mark.
  void commit();
  // The same from a signal handler that ends the program next: async-signal-safe (system calls
  // only, on what the batch has made beforehand), no fault raised; a file that cannot be put in
  // place stays where it was, with the ones after it. The program must not be inside another
  // member function of the batch when the handler runs (hold the signal back around them), and the
  // batch may only be destroyed afterwards.
  void commitAtSignal() noexcept;
  // Drops every file held: the targets stay as they were, nothing is left.
  void discard() noexcept;

 private:
  friend class WholeFileWriter;
  // A complete file that a writer hands over (see whole_file.cpp): the batch owns fd and the
  // hidden named file from the call on, whatever happens. A file already held for the same path
  // is dropped.
  void add(const std::string& target, const std::string& path, const std::string& named,
           bool replacing, mode_t mode, int fd);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace console
