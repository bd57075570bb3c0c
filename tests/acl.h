// Access ACLs in tests: set by setfacl (package acl), read as the file
// system keeps them, and what a file gives others (its mode, group and ACL).
// Standard library and POSIX only, for the tests of every folder.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace testhilfe {

// setfacl with the arguments; its exit code, 127 when it cannot be started.
inline int setfacl(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>("setfacl")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int leer = ::open("/dev/null", O_WRONLY);
    if (leer >= 0) ::dup2(leer, 2);
    ::execvp("setfacl", argv.data());
    ::_exit(127);
  }
  int st = 0;
  if (::waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return 127;
  return WEXITSTATUS(st);
}

// A file's access ACL as the file system keeps it ("" for none).
inline std::string acl_von(const std::filesystem::path& p) {
  char b[1024];
  const ssize_t n = ::getxattr(p.c_str(), "system.posix_acl_access", b, sizeof b);
  return n < 0 ? std::string() : std::string(b, std::size_t(n));
}

// True when ACLs can be set in the folder (setfacl there, a file system that
// keeps them).
inline bool acl_moeglich(const std::filesystem::path& ordner) {
  const std::filesystem::path probe = ordner / "acl_probe";
  std::ofstream(probe) << "x";
  const bool ok = setfacl({"-m", "u:4242:rw-", probe.string()}) == 0;
  std::filesystem::remove(probe);
  return ok;
}

// What a file gives others: its mode, group and access ACL.
struct Rechte {
  mode_t modus = 0;
  gid_t gruppe = 0;
  std::string acl;
  bool operator==(const Rechte&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rechte& r) {
  return o << std::oct << r.modus << std::dec << " Gruppe " << r.gruppe << " ACL " << r.acl.size() << " Bytes";
}

// A file's rights; modus 0 and no ACL when it is not there.
inline Rechte rechte_von(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  return {st.st_mode & 07777, st.st_gid, acl_von(p)};
}

// The rights a new file of the folder gets with the ACL entries (setfacl's
// form) and then the mode: so the mode's group bits narrow the ACL's mask.
inline Rechte rechte_mit(const std::filesystem::path& ordner, const std::string& eintraege, mode_t modus) {
  const std::filesystem::path p = ordner / "rechte_vergleich";
  std::ofstream{p};
  Rechte r;
  if (setfacl({"-m", eintraege, p.string()}) == 0 && ::chmod(p.c_str(), modus) == 0) r = rechte_von(p);
  std::filesystem::remove(p);
  return r;
}

}  // namespace testhilfe
