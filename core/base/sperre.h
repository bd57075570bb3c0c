// The lock of an open project file, and the files this process may only read.
//
// The lock is a small file beside the locked one ("NAME-sperre", beside the
// file at the end of its chain of symbolic links) that names who holds it
// ("user auf host (Prozess n)") and for which file (its inode, on a line
// before: a copy of the folder copies the note, never the file's inode);
// one made here has the locked file's
// rights, so that whoever may write that file may take its lock, and
// whoever may only read the lock file still sees it held (a read lock tests
// for the holder's). The holder keeps an advisory lock (flock) on it as
// long as the file is open, and a lock on one byte of the project file
// itself (an OFD lock: it belongs to the holder's opening of the file, so
// the unit table's own openings and closings leave it, and every name of
// the file meets it, a hard link as well). The system drops both when the
// process ends, also when it crashes or is killed, so a lock file left
// behind never blocks anybody: the next program takes it over.
//
// Where the system's locks fail (a network share without its lock service)
// or do not reach the other program (another machine, another mount of the
// folder), the note counts: a note naming another machine, or a process of
// this one that still runs (and started before the note was written) and
// the file the note was made for, is a lock held by that user. A note of a
// process that has ended, and one of this machine made for another file (a
// copy), are taken over; without system locks the lock file is then made
// anew exclusively, so that of two takers one wins. A note whose holder may
// be gone (another machine's, which cannot be asked, or a process this
// machine does not show) is taken over only when the user says so
// (sperre_uebernehmen).
//
// A file of several names (hard links) cannot have one set of files beside
// it that every name finds (a name in another folder is not found from
// this one): it is only read, by every name and also by its owner, after a
// save cut off through any of its names in the folder was rolled back.
//
// A user who may not write the project file takes no lock and makes
// nothing beside it. A file held by another process, one this user may not
// write, and one no lock can be made for are write-protected for this
// process: the unit table connects them for reading only and a change of
// them is refused, so every writer fails with its usual message and nothing
// is written.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <string>

namespace kbase {

enum class sperre_art {
  gehalten,           // this process holds the lock
  fremd,              // another process holds it: the file is write-protected here
  schreibgeschuetzt,  // this user may not write the file: read-only, no lock taken
  ohne,               // no lock could be made (no lock file in that folder): read-only
  mehrere_namen,      // the file has several names (hard links): read-only, no lock kept
};

// The note of a lock that another program holds by its note alone, whose
// holder may be gone: one of another machine (which cannot be asked; its
// crash leaves the note on the shared folder for good), or of a process of
// this machine that the system does not show. Only the user can tell; the
// rest of it says which note he was asked about.
struct verwaiste_sperre {
  std::string notiz;       // the holder, "user auf host (Prozess n)"
  std::string sperrdatei;  // the lock file (native path); empty: no such note
  std::time_t zeit = 0;    // when the note was written (the lock file's time)
  bool anderer_rechner = false;  // the note names another machine
  std::string inhalt;      // the lock file's content and inode, as found
  ino_t inode = 0;
};

// Takes the lock of the file (program path), releasing the one held before
// when it is another file. `inhaber` receives the note of the holder when
// another process holds it, `grund` (where given) the system's reason
// (errno) when the file is write-protected for this user or no lock could
// be made, `verwaist` (where given) the note when another holds it whose
// holder may be gone (else its sperrdatei is empty). Every kind but
// gehalten leaves the file and its lock file as they are and makes the file
// write-protected here; mehrere_namen only after the journals beside the
// file's names in its folder were rolled back under its lock, for a user
// who may write it.
sperre_art sperre_nehmen(const std::string& datei, std::string& inhaber, int* grund = nullptr,
                         verwaiste_sperre* verwaist = nullptr);
// Takes over the lock of the file (program path) from the note v, which the
// user has been asked about: its lock file is removed, while it still holds
// that note, by one taker alone, and the lock taken as sperre_nehmen takes
// it, so that of two takers one wins (the other is told the winner's note).
// A lock file that changed meanwhile is judged anew; one that cannot be
// removed leaves the file write-protected (ohne, the reason in grund).
sperre_art sperre_uebernehmen(const std::string& datei, const verwaiste_sperre& v, std::string& inhaber,
                              int* grund = nullptr);
// The holder of the file (program path) by its lock file or that of another
// of its names in its folder, while it holds it: who saves it while this
// program waits to read. Empty where no note names one.
std::string halter_von(const std::string& datei);
// Runs arbeit while this process holds the lock of the file (program path)
// besides the one it keeps: a file it held before, whose backup still holds
// a copy of this run's work. The lock is taken for arbeit alone and then
// given back; the one kept stays. False, and arbeit not run, when another
// process holds that file's lock or no lock can be had.
bool unter_sperre(const std::string& datei, const std::function<void()>& arbeit);
// A lock of its own on another file (program path), by the same lock file
// beside it: held while this run writes the file piece by piece (a command
// recording), so that a second program is refused before it writes
// anything. Given back by loesen(), its destruction or the end of the
// process. (Without a lock the recording goes on: it is the user's file.)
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

// Releases the lock held, and lifts the write protection of the files this
// process only read; the lock file is removed when it is still this
// process's own.
void sperre_loesen();
// The path of the lock file beside a native path.
std::string sperrdatei(const std::string& native);

// Adds the file (program path) to the files this process may only read.
void nur_lesen(const std::string& datei);
// True when the file (device and inode) may only be read here.
bool nur_lesen(dev_t dev, ino_t ino);
// True when the file (program path) may only be read here.
bool nur_lesen_pfad(const std::string& datei);

// A read of a file that this process may only read, while no other program
// saves into it: it never sees a save half done.
enum class lese_art {
  gelesen,       // read as it was before a save or after it
  unterbrochen,  // the journal of a save cut off (a crash) is beside it, which only a
                 // program that may write the file rolls back: not read
  abgebrochen,   // the wait for a save was broken off (warten gave false): not read
};
// Runs lesen (reads of the file through the unit table) for the file
// (program path). A file this process may write is read at once. Otherwise
// lesen waits while another program saves into the file (its journal is
// beside it, or it holds the save's lock); warten is called every few
// milliseconds meanwhile (false: the wait is broken off). After lesen, a
// save that came meanwhile (the journal there, the file's size or times
// changed) makes it read again.
lese_art ungestoert_lesen(const std::string& datei, const std::function<void()>& lesen,
                          const std::function<bool()>& warten);

namespace detail {
// A save of the file open as fd begins (the writes of a journaled change):
// readers of other programs that read it now are waited for (at most two
// seconds), and new ones wait until fd is closed.
void sichern_beginnt(int fd);
// Calls f with the path of every file in the folder of native whose name
// ends in `endung` and names, without it, the file st: beside every name of
// the file there (hard links and the name itself).
void namen_der_datei(const std::string& native, const struct stat& st, const std::string& endung,
                     const std::function<void(const std::string&)>& f);
// For tests: every lock call of the system (flock, fcntl) fails with err,
// as on a share without a lock service (ENOLCK); 0: as the system does.
void sperren_scheitern(int err);
}  // namespace detail

}  // namespace kbase
