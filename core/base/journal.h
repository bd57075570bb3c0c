// Changes of a record file that happen whole or not at all.
//
// Between journal_begin and journal_commit every write to the file through
// the unit table is held in memory (the file on disk is not touched, reads
// see the changes). The commit then
//   1. writes the old contents of every page the change overwrites or cuts
//      off, with the old size, into a rollback journal beside the file
//      ("NAME-journal", beside the link's target for a symbolic link) and
//      syncs it and the folder;
//   2. writes the changed pages into the file in place and syncs it;
//   3. deletes the journal (the commit point).
// A crash or a full disk at any moment leaves the old or the new contents:
// a journal that is complete (its check sum holds) is rolled back when the
// file is next opened through the unit table; an incomplete one was written
// before the file was touched and is removed. The cost grows with what the
// change writes, not with the size of the file, and the file keeps its
// inode, so hard links and symbolic links stay as they are.
#pragma once
#include <sys/types.h>

#include <cerrno>

#include <cstdint>
#include <string>
#include <string_view>

namespace kbase {

// Starts holding the writes to the file (program path; created empty when
// missing). A journal left beside it is rolled back first. 1 when the file
// cannot be opened for writing, a journal cannot be rolled back, or a change
// is already under way. A file made here that belongs to another (like, a
// program path: the project file of a crash backup) has that one's rights,
// as create_like makes it; without like the umask decides. One there
// already whose rights are not like's gets them first: another's that this
// user may replace in its folder becomes his copy with them
// (copy_with_rights_of), his own gets them in place (rights_like; 1 when
// that fails: EPERM for another's he may not replace).
// The journal of a commit has the rights of like where it is given and
// there, else those of its file.
int journal_begin(std::string_view file, std::string_view like = {});
// Puts the held writes into the file as described above. 0 done; 1 failed:
// the file holds its old contents (or, when even the rollback failed, the
// journal stays and the next opening rolls it back). The change ends either
// way.
int journal_commit();
// Drops the held writes; the file stays as it was (a file that journal_begin
// created is removed again).
void journal_abort();
bool journal_active();
// The system's reason (an errno value) why the last journal_begin or
// journal_commit failed: ENOSPC, EACCES, EFBIG ...; 0 after one that
// succeeded, or when the failure had no reason of the system.
int journal_error();

// The journal's path for the native path of a record file.
std::string journal_path(const std::string& native);
// Rolls back a journal left beside the native path by an interrupted commit
// (and reports it); an incomplete journal is removed. For a file of several
// names (hard links) the journals beside its other names in the same folder
// as well, the newest first: a save cut off through any of them. 0 nothing
// left or rolled back, 1 a journal could not be rolled back (the file must
// not be read).
int journal_recover(const std::string& native);

// Where a rollback is reported (the error file of the program); empty:
// standard error.
extern void (*journal_report)(std::string_view text);

// For tests of the commit: at the numbered point the commit either fails
// (how = 1, as the step's system call would), the process kills itself by
// SIGKILL (how = 2), or it stops itself by SIGSTOP and goes on when it is
// continued (how = 3); a failure reports the reason err. Point 0 / how 0
// switches it off. Points:
//   1 journal file created, half written     5 first run of pages written
//   2 journal written, not synced            6 all pages written, not synced
//   3 journal and folder synced              7 file synced, journal still there
//   4 file extended to its new size          8 journal deleted
void journal_halt_at(int point, int how, int err = EIO);

namespace detail {
// The unit table's side of a change under way: whether a file (device and
// inode) is the one being changed, and its contents as the change sees them.
bool journal_owns(dev_t dev, ino_t ino);
int journal_read(std::int64_t off, void* buf, std::size_t n);
int journal_write(std::int64_t off, const void* buf, std::size_t n);
std::int64_t journal_size();
int journal_truncate(std::int64_t bytes);
// A number that differs from one change to the next (never 0).
std::uint64_t journal_serial();
// The file as it was on disk right after the last change that ended by a
// successful commit (serial 0 before the first): what was seen of the
// change while it was held is now the file's.
struct committed_stamp {
  std::uint64_t serial = 0;
  std::uint64_t dev = 0, ino = 0;
  std::int64_t size = -1, mtime_ns = 0, ctime_ns = 0;
};
const committed_stamp& journal_last_commit();
}  // namespace detail

}  // namespace kbase
