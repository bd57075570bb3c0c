// Stop requests of a run: which signal asks for what, the one protocol
// line of an end at once, and the end of a process that no loop answers.
#include "solver/root/stopreq.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "tests/solver/root/numcap.h"

namespace {

using detail::stopreq::abort_requested;
using detail::stopreq::aborted;
using detail::stopreq::requested;
using detail::stopreq::Watch;

void (*handler_of(int sig))(int) {
  struct sigaction sa {};
  sigaction(sig, nullptr, &sa);
  return sa.sa_handler;
}

// A first interrupt asks for a stop after the step, a second one or
// SIGTERM for an end at once; outside a watch the signals have their own
// handling again, and a new watch starts without a request.
TEST(StopRequest, SignalsAndWhatTheyAskFor) {
  struct Case {
    const char* what;
    std::vector<int> signals;
    bool after_step, at_once;
  };
  const Case cases[] = {{"nothing", {}, false, false},
                        {"one interrupt", {SIGINT}, true, false},
                        {"two interrupts", {SIGINT, SIGINT}, true, true},
                        {"SIGTERM", {SIGTERM}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before_int = handler_of(SIGINT), before_term = handler_of(SIGTERM);
    {
      numcap::Output out;
      const Watch watch;
      for (int s : c.signals) ASSERT_EQ(raise(s), 0);
      EXPECT_EQ(requested(), c.after_step);
      EXPECT_EQ(abort_requested(), c.at_once);
      // the line is written once, however many loops ask
      EXPECT_EQ(aborted(), c.at_once);
      EXPECT_EQ(aborted(), c.at_once);
      const std::string line = " Berechnung auf Anforderung abgebrochen\n";
      EXPECT_EQ(out.protocol(), c.at_once ? line : "");
      EXPECT_EQ(out.console(), c.at_once ? line : "");
    }
    EXPECT_EQ(handler_of(SIGINT), before_int);
    EXPECT_EQ(handler_of(SIGTERM), before_term);
    EXPECT_FALSE(abort_requested());
    EXPECT_EQ(detail::stopreq::ended_at_once(), c.at_once);
  }
}

// A request that no loop answers (a loop that does not ask) ends the
// process a few seconds later with the status of a failed run, the line
// appended to the protocol and shown on the console.
TEST(StopRequest, UnansweredRequestEndsTheProcess) {
  soltest::TempDir dir;
  const std::string protocol = dir.file("lauf.inf");
  soltest::write_file(protocol, " bis hierher\n");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const Watch watch;
    detail::stopreq::set_protocol_file(protocol);
    raise(SIGTERM);
    for (;;) pause();
  }
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_EQ(soltest::read_file(protocol), " bis hierher\n Berechnung auf Anforderung abgebrochen\n");
}

}  // namespace
