// Runs a piece of a test as an ordinary user, whom file modes bind (root
// may write a write-protected file). Standard library and POSIX only, for
// the tests of every folder.
#pragma once
#include <grp.h>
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

}  // namespace testhilfe
