#include "solver/root/entry.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/base/nblank.h"
#include "core/base/winpath.h"
#include "solver/root/console.h"
#include "solver/root/files.h"
#include "solver/root/hooks.h"
#include "solver/root/protocol.h"
#include "solver/root/stopreq.h"
#include "solver/root/sulm.h"
#include "solver/root/syscalls.h"

namespace detail {
namespace {

constexpr std::size_t kTextLength = 1024;

// "/t", "/d", "/t/d": a run switch given as an argument of its own.
bool is_switch(const std::string& a) {
  if (a.size() < 2 || a.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < a.size(); i += 2) {
    if (a[i] != '/' || !std::isalpha(static_cast<unsigned char>(a[i + 1]))) return false;
  }
  return true;
}

void banner() {
  con("");
  con("WinSULM Version vom 25. Mai 2019");
  con("================================");
  con("");
}

}  // namespace

int winsulm_main(int argc, char** argv) {
  install_solver_reporting();
  std::string input_name;
  int wait_flag = 0;
  std::string folder;
  PROGRAMMPFAD(folder);
  INITIALSETTINGS();
  OPEN_TEXT_WINDOW(40, 100, "WinSULM");
  con("");
  con(FreeLine("Startverzeichnis von WinSULM = ") << folder.substr(0, static_cast<std::size_t>(NBLANK(folder))));
  con("");

  // the whole command line
  std::string command;
  for (int i = 0; i < argc; ++i) {
    if (i) command.push_back(' ');
    command.append(argv[i] ? argv[i] : "");
  }
  if (command.size() > kTextLength) {
    con(FreeLine("get_command failed with status = ") << -1);
    return -1;
  }
  con(FreeLine("command = ") << command);
  std::string arg0 = argc > 0 && argv[0] ? argv[0] : "";
  if (arg0.size() > kTextLength) {
    con(FreeLine("Getting command argument failed with status = ") << -1);
    return -1;
  }
  con(FreeLine("command argument = ") << arg0);

  std::vector<std::string> positional;
  std::string switches;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i] ? argv[i] : "";
    if (a.size() > kTextLength) {
      con(FreeLine("get_command_argument failed: status = ") << -1 << " arg = " << i);
      return -1;
    }
    con(FreeLine("command argument ") << i << " = " << a);
    // switches follow the input name; the name itself is never taken for one
    if (!positional.empty() && is_switch(a)) switches += a;
    else positional.push_back(a);
  }
  set_command_switches(switches);
  set_program_arguments(argc, argv);

  if (positional.empty()) {
    // menu mode: on a terminal every file asked for is run, until none is
    // given; without a terminal there is nobody to ask
    if (!console_is_interactive()) {
      con("Aufruf: WinSULM Eingabedatei[.slm] [/t] [/d] [Warten]");
      return -1;
    }
    for (;;) {
      std::string file(512, ' ');
      DATEIDIALOG(file, "WinSULM - Dateidialog");
      if (NBLANK(file) == 0) return 0;  // "E&xit"
      banner();
      int status = 0;
      SULM(status, file);
      con("");
      con(FreeLine("Fehler Status = ") << status);
    }
  }
  // The argument is the system's name of the input; inside the solver a
  // name is the program's (its units make the system's name of it again).
  input_name = kbase::windows_path(positional[0]);
  if (positional.size() >= 2) {
    const std::string& w = positional[1];
    wait_flag = w.empty() ? ' ' : static_cast<unsigned char>(w[0]);
  }

  banner();
  int status = 0;
  SULM(status, input_name);
  con("");
  con(FreeLine("Fehler Status = ") << status);
  // a run ended on request (SIGTERM) does not wait for a key either
  if ((status != 0 || wait_flag != 0) && console_is_interactive() && !stopreq::ended_at_once()) {
    con("weiter mit beliebiger Taste");
    int key = 0;
    WAIT_KEY(key);
  }
  return status;
}

}  // namespace detail
