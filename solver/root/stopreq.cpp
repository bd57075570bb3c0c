#include "solver/root/stopreq.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "core/base/winpath.h"
#include "solver/root/protocol.h"

namespace detail::stopreq {

namespace {

constexpr char kLine[] = " Berechnung auf Anforderung abgebrochen";
// Seconds from a request to end at once to the emergency end.
constexpr unsigned kGrace = 2;

// 0 nothing asked, 1 stop after the step, 2 end at once.
volatile std::sig_atomic_t g_level = 0;
bool g_reported = false;
int g_depth = 0;
bool g_ended_at_once = false;  // the last watch ended with a request to end at once
char g_protocol[4096] = {};

struct sigaction g_old_int {}, g_old_term {}, g_old_alrm {};

void raise_to_abort() {
  if (g_level < 2) {
    g_level = 2;
    ::alarm(kGrace);
  }
}

void on_interrupt(int) {
  if (g_level >= 1) raise_to_abort();
  else g_level = 1;
}

void on_terminate(int) { raise_to_abort(); }

// No loop has answered the request: the line goes to the protocol and the
// console as plain writes (all a signal handler may do) and the process
// ends with the status of a failed run.
void on_alarm(int) {
  if (g_level < 2) return;
  if (g_protocol[0] != '\0') {
    const int fd = ::open(g_protocol, O_WRONLY | O_APPEND);
    if (fd >= 0) {
      [[maybe_unused]] ssize_t w = ::write(fd, kLine, sizeof kLine - 1);
      w = ::write(fd, "\n", 1);
      ::close(fd);
    }
  }
  [[maybe_unused]] ssize_t w = ::write(STDOUT_FILENO, kLine, sizeof kLine - 1);
  w = ::write(STDOUT_FILENO, "\n", 1);
  ::_exit(255);
}

void install(int sig, void (*handler)(int), struct sigaction& old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, &old);
}

}  // namespace

Watch::Watch() {
  if (g_depth++ > 0) return;
  g_level = 0;
  g_reported = false;
  install(SIGINT, on_interrupt, g_old_int);
  install(SIGTERM, on_terminate, g_old_term);
  install(SIGALRM, on_alarm, g_old_alrm);
}

Watch::~Watch() {
  if (--g_depth > 0) return;
  ::alarm(0);
  g_ended_at_once = g_level >= 2;
  g_level = 0;
  ::sigaction(SIGINT, &g_old_int, nullptr);
  ::sigaction(SIGTERM, &g_old_term, nullptr);
  ::sigaction(SIGALRM, &g_old_alrm, nullptr);
  g_protocol[0] = '\0';
}

bool abort_requested() { return g_level >= 2; }

bool ended_at_once() { return g_ended_at_once; }

bool aborted() {
  if (g_level < 2) return false;
  if (!g_reported) {
    g_reported = true;
    prot_raw(kLine);
    con_raw(kLine);
  }
  return true;
}

void set_protocol_file(const std::string& name) {
  // The signal handler opens it: its system's name is made now.
  const std::string native = kbase::native_path(name);
  const std::size_t n = std::min(native.size(), sizeof g_protocol - 1);
  std::memcpy(g_protocol, native.data(), n);
  g_protocol[n] = '\0';
}

bool requested() {
  if (g_level) return true;
  if (!isatty(STDIN_FILENO)) return false;
  termios old{};
  if (tcgetattr(STDIN_FILENO, &old) != 0) return false;
  // raw for the poll only: Ctrl+Q arrives as a byte (no flow control)
  termios raw = old;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  raw.c_iflag &= static_cast<tcflag_t>(~IXON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  bool hit = false;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 0) > 0 && read(STDIN_FILENO, &c, 1) == 1)
      if (c == 17) hit = true;
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
  }
  return hit;
}

}  // namespace detail::stopreq
