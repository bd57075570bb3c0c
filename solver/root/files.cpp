#include "solver/root/files.h"

#include <cstdio>
#include <cstdlib>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/nblank.h"
#include "core/base/winpath.h"
#include "solver/libs/freeformat.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/console.h"
#include "solver/root/hooks.h"
#include "solver/root/protocol.h"
#include "solver/root/stopreq.h"

namespace detail {
namespace {

std::string g_switches;

// What the run knows of the result files beside its input: their names
// (after the name check) and whether it continues an earlier run (once
// `modex` is read).
enum class Results { unknown, named, fresh, continued };
Results g_results = Results::unknown;

// Every run but a continuation starts its results anew: the result files
// an earlier run left here are removed as soon as the mode is known, so
// that a run that fails later leaves no results beside its error listing
// that could be taken for its own. The protocol names what was removed.
void drop_earlier_results(bool report) {
  std::string removed;
  for (const char* ext : {"ver", "lag", "mom"}) {
    std::string name;
    TEXTUM(tapes.base, name, ext, 1024);
    name.resize(static_cast<std::size_t>(NBLANK(name)));
    if (!name.empty() && std::remove(kbase::native_path(name).c_str()) == 0) removed += " " + name;
  }
  if (report && !removed.empty()) prot(FreeLine("Ergebnisse des letzten Laufs entfernt:") << removed);
}

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(NBLANK(s)))); }

// A folder and a file name; a separator is put between them when the folder
// does not end in one.
std::string in_folder(std::string_view folder, std::string_view file) {
  std::string f = trimmed(folder);
  if (!f.empty() && f.back() != '/' && f.back() != '\\') f.push_back('/');
  return f + std::string(file);
}

// Applies a switch text: after the first "/" each letter is a switch, and
// the scan goes on while the letter is followed by another "/".
void apply_switches(std::string_view sw) {
  std::size_t p = sw.find('/');
  while (p != std::string_view::npos && p + 1 < sw.size()) {
    char c = sw[p + 1];
    if (c == 't') erro.itrace = 1;
    if (c == 'd') erro.idebug = 1;
    if (p + 2 < sw.size() && sw[p + 2] == '/') p += 2;
    else break;
  }
}

int error_exit() { return fail("Error subroutine OPNIOF"); }

using sulmio::Access;
using sulmio::Form;

}  // namespace

void drop_results_of_failed_run() {
  // a run whose input could not even say whether it continues cannot be a
  // continuation either
  // (silently: the protocol of a failed run ends with the failed routines'
  // tags)
  if (g_results == Results::named) drop_earlier_results(false);
}

void set_command_switches(std::string_view switches) { g_switches = std::string(switches); }

std::string fe_folder() {
  const char* inst = std::getenv("KALMO_INSTALL");
  std::string root;
  if (inst && *inst) {
    root = kbase::windows_path(inst);
  } else {
    std::string prog;
    PROGRAMMPFAD(prog);
    root = trimmed(prog) + "installation";
  }
  return in_folder(root, "fem/");
}

std::string find_sulmtap() {
  const std::string file = "sulmtap.def";
  std::string prog;
  PROGRAMMPFAD(prog);
  std::string name = trimmed(prog) + file;
  if (sulmio::file_exists(name)) {
    con(FreeLine("aus startverzeichnis: ") << name);
    return name;
  }
  // The user's FE folder, where the main program writes the file.
  name = kbase::windows_path(kbase::user_data_path("fem/" + file));
  if (!name.empty() && sulmio::file_exists(name)) {
    con(FreeLine("aus benutzerverzeichnis: ") << name);
    return name;
  }
  std::string reg;
  REGISTRYWERT("Software\\\\VELUMTEC\\\\WinSULM\\\\", "WSULM", reg);
  name = trimmed(reg).empty() ? file : in_folder(reg, file);
  if (sulmio::file_exists(name)) {
    con(FreeLine("aus registry: ") << name);
    return name;
  }
  name = fe_folder() + file;
  if (sulmio::file_exists(name)) {
    con(FreeLine("aus std-verzeichnis: ") << name);
    return name;
  }
  if (tapes.envlen > 0) {
    name = in_folder(kbase::windows_path(std::string_view(tapes.envdir).substr(0, static_cast<std::size_t>(tapes.envlen))),
                     file);
    con(FreeLine("aus environment: ") << name);
    return name;
  }
  return std::string();
}

}  // namespace detail

void GET_ENVR(std::string_view variable, std::string& value, int& length) {
  const char* v = std::getenv(std::string(variable).c_str());
  value = v ? v : "";
  std::size_t b = value.find(' ');
  length = static_cast<int>(b == std::string::npos ? value.size() : b);
}

void LEN_STR(std::string& text, int& length, int declared) {
  if (declared > 0 && text.size() < static_cast<std::size_t>(declared)) text.resize(static_cast<std::size_t>(declared), ' ');
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    length = 0;
    return;
  }
  std::size_t size = text.size();
  text.erase(0, first);
  text.resize(size, ' ');
  length = NBLANK(text);
}

int RFILNAM(std::string& name) {
  int len = 0;
  LEN_STR(name, len, 0);
  int k = len < 1024 ? len : 1024;
  if (k == 0) {
    detail::prot("subroutine RFILNAM");
    return 1;
  }
  name.resize(static_cast<std::size_t>(k));
  detail::apply_switches(detail::g_switches);
  return 0;
}

int TDATNAM(std::string_view name) {
  int last = NBLANK(name);
  int first = 0;
  while (first < last && static_cast<unsigned char>(name[static_cast<std::size_t>(first)]) <= 32) ++first;
  for (int i = first; i < last; ++i) {
    if (name[static_cast<std::size_t>(i)] == ':' &&
        (i + 1 >= last || name[static_cast<std::size_t>(i + 1)] != '\\'))
      return 1;
  }
  return 0;
}

int TEXTUM(std::string_view name, std::string& out, std::string_view extension, int maximum) {
  std::string r = detail::trimmed(name) + "." + std::string(extension);
  if (static_cast<long long>(r.size()) > maximum) {
    out.clear();
    return static_cast<int>(r.size());
  }
  out = r;
  return 0;
}

int OPNIOF(std::string& name) {
  using namespace detail;
  g_results = Results::unknown;
  // 1. units of the first group
  tapes.lelem = 1;
  tapes.l2 = 2;
  tapes.lin = 3;
  tapes.lout = 4;
  tapes.ldat = 9;
  tapes.lnpar = 29;
  tapes.lnl1 = 31;
  tapes.lnl2 = 32;
  erro.lprot = 699;
  tapes.lprot = 699;
  tapes.lscreen = 6;
  tapes.ldebug = 8;
  tapes.llag = 33;
  tapes.ltap = 99;
  const int lhist1 = 10, lhist2 = 11;

  // 2. protocol
  TEXTUM(tapes.base, name, "inf", 1024);
  if (sulmio::open_unit(erro.lprot, name, Form::formatted, Access::sequential, 1024, "unknown") != 0)
    return error_exit();
  stopreq::set_protocol_file(name);
  trace("<ROOT>  OPNIOF");
  // 3.
  prot(FreeLine("opniof: ") << trimmed(tapes.base));
  // 4. name and switches
  if (RFILNAM(tapes.base) != 0) return error_exit();
  if (TDATNAM(tapes.base) != 0) {
    prot(kbase::L1("opniof: unzulässige Zeichen in Dateiname"));
    return 1;
  }
  g_results = Results::named;
  // 5. listing
  TEXTUM(tapes.base, name, "aus", 1024);
  if (sulmio::open_unit(tapes.lout, name, Form::formatted, Access::sequential, 0, "unknown") != 0)
    return error_exit();
  // 6. input file
  TEXTUM(tapes.base, name, "slm", 1024);
  if (FRSTART(name, tapes.lin, 1) != 0) return error_exit();
  prot(FreeLine("Sulm-Datei: ") << name);
  // 7. CODE stamp and modex
  for (int i = 41; i <= 47; ++i) {
    int v = 0;
    if (FRGETI(v, 0, 32000, 1) != 0) return error_exit();
    sol.i[static_cast<std::size_t>(i)] = v;
  }
  if (FRGETI(sulmsys.modex, 0, 3, 1) != 0) return error_exit();
  g_results = sulmsys.modex == 2 ? Results::continued : Results::fresh;
  if (g_results == Results::fresh) drop_earlier_results(true);
  // 8. units of the second group
  tapes.leig = {0, 12, 12, 12};
  tapes.l13 = 13;
  tapes.lver = 18;
  tapes.lmom = 19;
  tapes.l15 = 15;
  tapes.lstm = 21;
  tapes.lstm_lin = 16;
  const int lsuppload = 25;
  // 9., 10. sulmtap.def
  const std::string cannot = kbase::L1("Error in opniof: Kann Datei sulmtap.def nicht öffnen");
  std::string tap = find_sulmtap();
  if (tap.empty()) {
    prot(cannot);
    return 1;
  }
  // the search reports its hit; a file that then cannot be read is refused
  if (FRSTART(tap, tapes.ltap, 2) != 0) {
    prot(cannot);
    return 1;
  }
  {
    int len = 0;
    if (FRGETI(len, 1000, 90000000, 2) != 0) return error_exit();
    work.length = len;
    work.file = tap;
    work.given = len;
  }
  for (int i = 1; i <= 13; ++i) {
    std::string text;
    int n = 0;
    if (FRGETC(text, 1024, n, 2) != 0) {
      prot(cannot);
      return 1;
    }
    tapes.files[static_cast<std::size_t>(i)] = text.substr(0, static_cast<std::size_t>(NBLANK(text)));
  }
  if (sulmio::close_unit(tapes.ltap) != 0) return error_exit();
  // 11. work files
  TEXTUM(tapes.base, tapes.files[14], "dat", 1024);
  sulmio::close_unit(tapes.lelem);
  if (sulmio::open_unit(tapes.lelem, tapes.files[1], Form::unformatted, Access::sequential, 0, "unknown") != 0)
    return error_exit();
  if (sulmio::open_unit(tapes.lnpar, tapes.files[5], Form::unformatted, Access::sequential, 0, "unknown") != 0)
    return error_exit();
  if (sulmio::open_unit(tapes.ldat, tapes.files[14], Form::formatted, Access::sequential, 0, "unknown") != 0)
    return error_exit();
  // 12. listing from its start, or appended to on a continuation
  sulmio::rewind_unit(tapes.lout);
  if (sulmsys.modex == 2 && FILEND(tapes.lout) != 0) return error_exit();
  // 13. key words of the restart store
  for (int i = 1; i <= sulmcap::kRestartKeys; ++i) tapes.krest[static_cast<std::size_t>(i)] = i;
  tapes.kbfgs = {0, 45, 75};
  tapes.kbroy = {0, 45, 75, 85};
  tapes.reclen = 512;
  // 14. model database
  const bool reopen = sulmsys.modex >= 2;
  TEXTUM(tapes.base, name, "sul", 1024);
  if (fm_open(name, tapes.h_sul, 17, tapes.reclen, reopen ? "OLD" : "UNKNOWN") != 0) return error_exit();
  if (fm_init(reopen ? 0 : 1, tapes.h_sul) != 0) return error_exit();
  if (!reopen) {
    sol.i[12] = 20;
  } else {
    if (fm_geti(&sol.i[1], sulmcap::kSolWords, 1, tapes.h_sul) != 0) return error_exit();
    if (fm_getd(&sol.d[1], sulmcap::kSolWords, 2, tapes.h_sul) != 0) return error_exit();
    const int numeg = sol.i[9];
    if (numeg < 0 || numeg > sulmcap::kMaxGroups) return error_exit();  // damaged database
    if (numeg > 0 && fm_geti(&sol.group_key[1], numeg, 3, tapes.h_sul) != 0) return error_exit();
  }
  // 15. work stores
  if (fm_open(tapes.files[6], tapes.h_restart, 22, 1024, reopen ? "OLD" : "UNKNOWN") != 0 ||
      fm_init(reopen ? 0 : 1, tapes.h_restart) != 0)
    return error_exit();
  if (fm_open(tapes.files[7], tapes.h_load, 23, 1024, "SCRATCH") != 0 || fm_init(1, tapes.h_load) != 0)
    return error_exit();
  if (nlf_open(tapes.files[11], tapes.files[12], lhist1, lhist2) != 0) return error_exit();
  if (fm_open(tapes.files[8], tapes.h_dispcon, 24, 1024, "UNKNOWN") != 0 || fm_init(1, tapes.h_dispcon) != 0)
    return error_exit();
  dispcon.key1 = 1;
  dispcon.key2 = 2;
  dispcon.kcur = dispcon.kpattern = dispcon.kfirst = dispcon.knext = 2;
  dispcon.handle = tapes.h_dispcon;
  dispcon.unit = 24;
  if (sulmio::open_unit(tapes.lnl1, tapes.files[9], Form::unformatted, Access::sequential, 0, "unknown") != 0)
    return error_exit();
  if (fm_open(tapes.files[13], tapes.h_suppload, lsuppload, 1024, "UNKNOWN") != 0 ||
      fm_init(1, tapes.h_suppload) != 0)
    return error_exit();
  return 0;
}
