// The lock of an open project file, and the files this process may only read.
//
// The lock is a small file beside the locked one ("NAME-sperre") that names
// who holds it (user, host, process); one made here has the locked file's
// rights, so that whoever may write that file may take its lock, and
// whoever may only read the lock file still sees it held (a read lock tests
// for the holder's). The holder keeps an advisory lock
// (flock) on it as long as the file is open; the system drops that lock when
// the process ends, also when it crashes or is killed, so a lock file left
// behind never blocks anybody: the next program takes it over.
//
// A file held by another process is write-protected for this one: the unit
// table connects it for reading only and a change of it is refused, so
// every writer fails with its usual message and nothing is written.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace kbase {

enum class sperre_art {
  gehalten,   // this process holds the lock
  fremd,      // another process holds it: the file is write-protected here
  ohne,       // no lock could be made (a folder we may not write)
};

// Takes the lock of the file (program path), releasing the one held before
// when it is another file. `inhaber` receives the note of the holder when
// another process holds it.
sperre_art sperre_nehmen(const std::string& datei, std::string& inhaber);
// Runs arbeit while this process holds the lock of the file (program path)
// besides the one it keeps: a file it held before, whose backup still holds
// a copy of this run's work. The lock is taken for arbeit alone and then
// given back; the one kept stays. False, and arbeit not run, when another
// process holds that file's lock. (A folder where no lock file can be made
// is used without one, as the project file itself is.)
bool unter_sperre(const std::string& datei, const std::function<void()>& arbeit);
// A lock of its own on another file (program path), by the same lock file
// beside it: held while this run writes the file piece by piece (a command
// recording), so that a second program is refused before it writes
// anything. Given back by loesen(), its destruction or the end of the
// process.
class Dateisperre {
 public:
  Dateisperre() = default;
  ~Dateisperre() { loesen(); }
  Dateisperre(const Dateisperre&) = delete;
  Dateisperre& operator=(const Dateisperre&) = delete;
  // Takes the lock of the file, giving back one held before. `inhaber`
  // receives the note of the holder when another process holds it.
  sperre_art nehmen(const std::string& datei, std::string& inhaber);
  void loesen();

 private:
  int fd_ = -1;
  std::string pfad_;
};

// Releases the lock held, and lifts the write protection of the file held by
// another process; the lock file is removed.
void sperre_loesen();
// The path of the lock file beside a native path.
std::string sperrdatei(const std::string& native);

// Adds the file (program path) to the files this process may only read.
void nur_lesen(const std::string& datei);
// True when the file (device and inode) may only be read here.
bool nur_lesen(dev_t dev, ino_t ino);
// True when the file (program path) may only be read here.
bool nur_lesen_pfad(const std::string& datei);

}  // namespace kbase
