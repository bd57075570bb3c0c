#include "core/base/savefile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "core/base/fixtext.h"
#include "core/base/units.h"

namespace kbase {

int make_folders(const std::string& native) {
  if (native.empty()) return 1;
  struct stat st;
  if (stat(native.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : 1;
  std::string parent = native;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  std::size_t cut = parent.find_last_of('/');
  if (cut != std::string::npos && cut > 0) {
    if (make_folders(parent.substr(0, cut)) != 0) return 1;
  }
  if (mkdir(parent.c_str(), 0777) == 0 || errno == EEXIST) {
    return (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : 1;
  }
  return 1;
}

WholeFile::WholeFile(std::string native, bool folders) : target_(std::move(native)) {
  if (target_.empty() || target_.back() == '/') {
    take(EINVAL);
    return;
  }
  const std::size_t cut = target_.find_last_of('/');
  const std::string folder = cut == std::string::npos ? std::string(".") : target_.substr(0, cut == 0 ? 1 : cut);
  if (folders && make_folders(folder) != 0) {
    take(errno);
    return;
  }
  mode_t mode = 0644;
  struct stat st;
  if (stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      take(EISDIR);
      return;
    }
    mode = st.st_mode & 07777;
  }
  tmp_ = (cut == std::string::npos ? std::string() : target_.substr(0, cut + 1)) + ".~" +
         target_.substr(cut == std::string::npos ? 0 : cut + 1) + ".XXXXXX";
  fd_ = mkstemp(tmp_.data());
  if (fd_ < 0) {
    take(errno);
    tmp_.clear();
    return;
  }
  if (fchmod(fd_, mode) != 0) take(errno);
}

WholeFile::~WholeFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !tmp_.empty()) unlink(tmp_.c_str());
}

void WholeFile::take(int err) {
  if (!failed_) err_ = err;
  failed_ = true;
}

void WholeFile::fail(int err) { take(err); }

int WholeFile::write(std::string_view content) {
  if (failed_ || fd_ < 0) return 1;
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      take(errno);
      return 1;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

int WholeFile::commit() {
  if (committed_) return 0;
  if (fd_ < 0) {
    if (!failed_) take(EBADF);
    return 1;
  }
  if (!failed_ && fsync(fd_) != 0) take(errno);
  if (close(fd_) != 0) take(errno);
  fd_ = -1;
  if (!failed_ && rename(tmp_.c_str(), target_.c_str()) != 0) take(errno);
  if (failed_) {
    unlink(tmp_.c_str());
    tmp_.clear();
    return 1;
  }
  committed_ = true;
  return 0;
}

int replace_file(const std::string& native, std::string_view content, bool folders) {
  WholeFile f(native, folders);
  (void)f.write(content);
  if (f.commit() == 0) return 0;
  errno = f.error();
  return 1;
}

std::string_view write_failure_reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return "Datenträger voll";
    case EACCES:
    case EPERM: return "keine Schreibberechtigung";
    case EROFS: return "Datenträger schreibgeschützt";
    case EFBIG: return "Dateigröße über der erlaubten Grenze";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    default: return {};
  }
}

std::string failure_text(std::string_view text, int err, std::string_view name) {
  std::string t(trim_right(text));
  const std::string_view warum = write_failure_reason(err);
  if (!warum.empty() && !t.empty() && t.back() == ')') {
    const auto klammer = t.rfind(" (");
    if (klammer != std::string::npos) t.resize(klammer);
  }
  const std::string_view n = trim_right(name);
  if (!n.empty()) {
    t += ' ';
    t += n;
  }
  if (!warum.empty()) t += " (" + from_utf8(warum) + ")";
  return t;
}

int append_whole(const std::string& native, std::string_view content) {
  int fd;
  do fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return 1;
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0) {
    err = errno;
  } else {
    errno = 0;
    if (!write_at(fd, content.data(), content.size(), st.st_size)) {
      err = errno != 0 ? errno : EIO;
      // What came of the piece goes again.
      while (ftruncate(fd, st.st_size) != 0 && errno == EINTR) {
      }
    }
  }
  if (close(fd) != 0 && err == 0) err = errno;
  errno = err;
  return err == 0 ? 0 : 1;
}

}  // namespace kbase
