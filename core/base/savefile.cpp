#include "core/base/savefile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int replace_file(const std::string& native, std::string_view content, bool folders) {
  if (native.empty() || native.back() == '/') return 1;
  std::size_t cut = native.find_last_of('/');
  std::string folder = cut == std::string::npos ? std::string(".") : native.substr(0, cut == 0 ? 1 : cut);
  if (folders && make_folders(folder) != 0) return 1;

  mode_t mode = 0644;
  struct stat st;
  if (stat(native.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return 1;
    mode = st.st_mode & 07777;
  }
  std::string tmp = (cut == std::string::npos ? std::string() : native.substr(0, cut + 1)) + ".~" +
                    native.substr(cut == std::string::npos ? 0 : cut + 1) + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return 1;
  bool ok = fchmod(fd, mode) == 0;
  const char* p = content.data();
  std::size_t left = content.size();
  while (ok && left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(tmp.c_str(), native.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(tmp.c_str());
    return 1;
  }
  return 0;
}

}  // namespace kbase
