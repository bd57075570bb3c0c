// Runs a piece of a test as an ordinary user, whom file modes bind (root
// may write a write-protected file). Standard library and POSIX only, for
// the tests of every folder.
#pragma once
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace testhilfe {

// The user a test run by root takes for the piece ("nobody").
constexpr uid_t kNutzer = 65534;
constexpr gid_t kNutzerGruppe = 65534;

// In this process when it is not root's; else in a child process that has
// given root up for kNutzer, the folder (not what is in it) handed to that
// user first. A failure of the piece fails the test: the child ends with
// status 1 after a failed check (its messages are printed as they happen).
template <class F>
void als_nutzer(const std::filesystem::path& ordner, F arbeit) {
  if (::geteuid() != 0) {
    arbeit();
    return;
  }
  (void)::chown(ordner.c_str(), kNutzer, kNutzerGruppe);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNutzerGruppe) != 0 || ::setuid(kNutzer) != 0) ::_exit(2);
    arbeit();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the piece run as an ordinary user failed (status " << st << ")";
}

// Colleagues of a design office for tests run by root: accounts that need
// no entry in the system's user list, in a shared group (kTeam) or each in
// a group of its own.
struct Konto {
  uid_t uid;
  gid_t gid;
};
constexpr gid_t kTeam = 4250;
constexpr Konto kKollegeA{4251, kTeam}, kKollegeB{4252, kTeam}, kKollegeC{4253, kTeam};
constexpr Konto kEigenA{4251, 4251}, kEigenB{4252, 4252};

// Starts arbeit in a child process as the account under the common umask
// 022 (root only): its process id, -1 when it could not be started. The
// child ends with status 0, 1 after a failed check, 2 when it could not
// become the account.
template <class F>
pid_t als_konto_starten(Konto k, F arbeit) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::setgroups(0, nullptr) != 0 || ::setgid(k.gid) != 0 || ::setuid(k.uid) != 0) ::_exit(2);
  ::umask(022);
  arbeit();
  ::_exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Waits for a child started so; true when it ended with status 0.
inline bool konto_ende(pid_t pid) {
  int st = 0;
  return pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// Runs arbeit as the account and waits for it; a failure of it fails the test.
template <class F>
void als_konto(Konto k, F arbeit) {
  EXPECT_TRUE(konto_ende(als_konto_starten(k, arbeit))) << "the piece run as account " << k.uid << " failed";
}

}  // namespace testhilfe
