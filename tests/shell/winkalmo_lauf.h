// Runs the real WinKALMO64 headless from a script of typed lines, each run
// in its own folders (user settings and data, a copy of the installation),
// and gives back the transcript.
#pragma once
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/prozess_testhilfe.h"
#include "tests/platform/testhilfe.h"

extern char** environ;

namespace winkalmo {

struct Lauf {
  int code = -1;
  std::vector<std::string> protokoll;
  std::filesystem::path ordner;  // the run's folder (installation in "inst/")
};

namespace fs = std::filesystem;

// A copy of the installation for a run, so that a test can change it.
inline fs::path installation(const fs::path& dir) {
  const fs::path inst = dir / "inst";
  if (!fs::exists(inst))
    fs::copy(fs::path(KALMO_TEST_DATA) / ".." / "installation", inst, fs::copy_options::recursive);
  return inst;
}

// The program in a folder of its own, without the installation that the
// build puts beside it (the solver folder beside it as in the build): a run
// whose installation copy a test changes finds no other. Made once per test
// process, as a hard link (a copy where the file system has none).
inline std::string programm_ohne_installation() {
  static const std::string pfad = [] {
    const fs::path bin = testhilfe::tmpdir("programm_allein");
    const fs::path exe = bin / "WinKALMO64", echt(WINKALMO64_EXE);
    std::error_code f;
    fs::create_hard_link(echt, exe, f);
    if (f) fs::copy_file(echt, exe, fs::copy_options::overwrite_existing, f);
    if (fs::exists(echt.parent_path() / "solver")) fs::create_directory_symlink(echt.parent_path() / "solver", bin / "solver", f);
    return fs::exists(exe) ? exe.string() : echt.string();
  }();
  return pfad;
}

// Scripted clicks follow each other at once: a double-click time above 0
// would merge a click with the one before it. Sets it to 0 in the run's
// installation copy (line 27 of the presets).
inline void ohne_doppelklickzeit(const fs::path& inst) {
  const fs::path p = inst / "VOREIN_A.CAD";
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) z.push_back(s);
  in.close();
  ASSERT_GE(z.size(), 27u);
  ASSERT_NE(z[26].find("doppelklick"), std::string::npos) << z[26];
  z[26] = "       0  testzeit fuer einen doppelklick (std. = 20 ms)\r";
  std::ofstream out(p, std::ios::binary);
  for (const auto& s : z) out << s << '\n';
}

// A run of the program that has been started: its folder, process and
// transcript file.
struct Gestartet {
  pid_t pid = -1;
  fs::path ordner, protokoll;
};

// Starts the program with the script without waiting for it. vorbereiten
// may change the run's installation copy first (the program then runs from
// a folder without an installation beside it); umgebung adds variables
// ("NAME=value") to the run's environment; vorsatz goes before the program
// (a starter such as "prlimit --fsize=N").
inline Gestartet im_hintergrund(const std::string& name, const std::string& skript,
                                const std::vector<std::string>& argumente = {}, bool xvfb = false,
                                const std::function<void(const fs::path&)>& vorbereiten = {},
                                const std::vector<std::string>& umgebung = {},
                                const std::vector<std::string>& vorsatz = {}) {
  const auto dir = testhilfe::tmpdir("prog_" + name);
  const auto s = dir / "skript.txt";
  const auto p = dir / "protokoll.txt";
  const fs::path inst = installation(dir);
  if (vorbereiten) vorbereiten(inst);
  std::ofstream(s) << skript;
  std::vector<std::string> env = {xvfb ? "KALMO_XVFB=1" : "QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + s.string(),
                                  "WINKALMO64_REG_INSTALLPATH=" + inst.string() + "/",
                                  "KALMO_PROTOKOLL=" + p.string(), "XDG_CONFIG_HOME=" + dir.string(),
                                  "XDG_DATA_HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                                  "HOME=" + dir.string(), "KALMO_FENSTER=640x480"};
  env.insert(env.end(), umgebung.begin(), umgebung.end());
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0 ||
        v.rfind("PATH=", 0) == 0)
      env.push_back(v);
  }
  std::vector<std::string> args;
  // xvfb-run -a takes the first free display from its start number on; test
  // processes running side by side start their search at different numbers,
  // or two of them may pick the same display at the same moment.
  if (xvfb)
    args = {"xvfb-run", "-a", "-n", std::to_string(100 + (::getpid() % 4000) * 7), "-s", "-screen 0 1280x1024x24"};
  args.insert(args.end(), vorsatz.begin(), vorsatz.end());
  args.push_back(vorbereiten ? programm_ohne_installation() : std::string(WINKALMO64_EXE));
  args.insert(args.end(), argumente.begin(), argumente.end());
  // The program's own error output is not wanted (the transcript is).
  return {testprozess::starten(args, env, {"", "", "/dev/null"}, true), dir, p};
}

// Waits for a started run to end: its exit code and transcript. With
// `hoechstens` seconds given, a run that takes longer is killed
// (testprozess::kZeitUeberschritten).
inline Lauf abwarten(const Gestartet& g, int hoechstens = 0) {
  Lauf l;
  l.ordner = g.ordner;
  l.code = g.pid < 0        ? testprozess::kNichtGestartet
           : hoechstens > 0 ? testprozess::warten_hoechstens(g.pid, hoechstens)
                            : testprozess::warten(g.pid);
  std::ifstream in(g.protokoll);
  for (std::string z; std::getline(in, z);) l.protokoll.push_back(z);
  return l;
}

// Runs the program with the script; the transcript comes back line by line.
// The arguments are those of im_hintergrund.
inline Lauf starten(const std::string& name, const std::string& skript,
                   const std::vector<std::string>& argumente = {}, bool xvfb = false,
                   const std::function<void(const fs::path&)>& vorbereiten = {},
                   const std::vector<std::string>& umgebung = {}, const std::vector<std::string>& vorsatz = {}) {
  return abwarten(im_hintergrund(name, skript, argumente, xvfb, vorbereiten, umgebung, vorsatz));
}

// A run as another account (tests run by root): the starter that takes its
// ids (no groups besides its own), and the run's folder handed to it.
struct Konto {
  uid_t uid;
  gid_t gid;
  std::vector<std::string> vorsatz() const {
    return {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups", "env",
            "KALMO_FENSTER=1280x1024"};
  }
  std::function<void(const fs::path&)> uebergeben() const {
    return [k = *this](const fs::path& inst) {
      const fs::path ordner = inst.parent_path();
      (void)::lchown(ordner.c_str(), k.uid, k.gid);
      for (const auto& e : fs::recursive_directory_iterator(ordner)) (void)::lchown(e.path().c_str(), k.uid, k.gid);
    };
  }
};

// The project's README.
inline std::string readme() {
  std::ifstream r(fs::path(KALMO_TEST_DATA) / ".." / "README.md");
  return std::string(std::istreambuf_iterator<char>(r), {});
}

// The README's line for a headless run by hand, its line ends and runs of
// blanks as one blank, with the program's path replaced by `programm`;
// empty when the README has no such line naming the program.
inline std::string readme_aufruf(const std::string& programm) {
  const std::string text = readme(), marke = "Headless runs by hand: `", alt = "build/release/WinKALMO64";
  const std::size_t a = text.find(marke);
  if (a == std::string::npos) return {};
  std::string befehl;
  for (char c : text.substr(a + marke.size(), text.find('`', a + marke.size()) - a - marke.size())) {
    if (c != ' ' && c != '\n')
      befehl += c;
    else if (!befehl.empty() && befehl.back() != ' ')
      befehl += ' ';
  }
  const std::size_t p = befehl.find(alt);
  return p == std::string::npos ? std::string() : befehl.replace(p, alt.size(), programm);
}

// Runs a shell line as a user would type it, in the folder `dir`, with the
// environment `umgebung` and of this process only the sanitizers' settings
// and PATH: its exit code and the transcript "transcript.txt" of `dir`.
inline Lauf in_der_shell(const std::string& zeile, const fs::path& dir, std::vector<std::string> umgebung) {
  for (const std::string& v : testprozess::eigene_umgebung())
    if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0 || v.rfind("PATH=", 0) == 0)
      umgebung.push_back(v);
  Lauf l;
  l.ordner = dir;
  l.code = testprozess::ausfuehren({"/bin/sh", "-c", "cd \"$1\" && " + zeile, "sh", dir.string()}, umgebung,
                                   {"/dev/null", "", "/dev/null"});
  std::ifstream t(dir / "transcript.txt");
  for (std::string z; std::getline(t, z);) l.protokoll.push_back(z);
  return l;
}

// The last n lines of a run's transcript, for a failure's message.
inline std::string protokoll_ende(const Lauf& l, std::size_t n = 60) {
  std::string s;
  for (std::size_t i = l.protokoll.size() > n ? l.protokoll.size() - n : 0; i < l.protokoll.size(); ++i)
    s += l.protokoll[i] + "\n";
  return s;
}

// Runs the program on drive P: = `ordner` at a fixed clock with typed lines;
// "foto ..." and "groesse ..." go to the script as they stand.
inline Lauf zeilen_auf_p(const std::string& name, const fs::path& ordner, const std::vector<std::string>& zeilen) {
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  std::string skript;
  for (const auto& z : zeilen)
    skript += z.rfind("foto ", 0) == 0 || z.rfind("groesse ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  return starten(name, skript, {}, false, {}, umgebung);
}

inline bool enthaelt(const Lauf& l, const std::string& zeile) {
  for (const auto& z : l.protokoll)
    if (z == zeile) return true;
  return false;
}

// The rows of the element dump (ELEM.DEB) of one type, the columns as
// written: [0] the row, [1] the type, [k] column k; two wide integer
// columns may run together, the reals are the last two.
inline std::vector<std::vector<std::string>> elementreihen(const std::string& elem, int typ) {
  std::istringstream in(elem);
  std::vector<std::vector<std::string>> r;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    if (t.size() >= 15 && t[1] == std::to_string(typ)) r.push_back(t);
  }
  return r;
}

// A text shown on the prompt or message line (any row): "TEXT n: text".
inline bool gezeigt(const Lauf& l, const std::string& text) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.size() > text.size() + 2 &&
        z.compare(z.size() - text.size(), text.size(), text) == 0 &&
        z.compare(z.size() - text.size() - 2, 2, ": ") == 0)
      return true;
  return false;
}

// A text shown on the message or prompt lines while the command of the line
// `eingabe` ran (after that line, before the next line taken): the whole
// text, or with `teil` a text that contains it.
inline bool gezeigt_bei(const Lauf& l, const std::string& eingabe, const std::string& text, bool teil = false) {
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z.rfind("EINGABE: ", 0) == 0) {
      darin = z == "EINGABE: " + eingabe;
      continue;
    }
    // On the prompt and message lines, or in the status line beside them.
    if (!darin || (z.rfind("TEXT ", 0) != 0 && z.rfind("STATUS: ", 0) != 0)) continue;
    if (teil ? z.find(text, z.find(": ") + 2) != std::string::npos
             : z.size() >= text.size() && z.compare(z.size() - text.size(), text.size(), text) == 0 &&
                   z.find(": " + text) != std::string::npos)
      return true;
  }
  return false;
}

// The texts shown on the prompt and message lines of the screen build
// (rows 392 and 424 of the 640 x 480 window; the status panel's texts are
// left out), in order, without those that contain one of `ohne`.
inline std::vector<std::string> texte(const Lauf& l, const std::vector<std::string>& ohne = {}) {
  std::vector<std::string> t;
  for (const auto& z : l.protokoll) {
    if (z.rfind("TEXT 392: ", 0) != 0 && z.rfind("TEXT 424: ", 0) != 0) continue;
    const std::string v = z.substr(z.find(": ") + 2);
    bool weg = false;
    for (const auto& o : ohne) weg = weg || v.find(o) != std::string::npos;
    if (!weg) t.push_back(v);
  }
  return t;
}

// The values the status panel shows for a label ("TEXT y: label" followed
// by "TEXT y: value" on the same row), each time it is drawn, in order.
inline std::vector<std::string> panelwerte(const Lauf& l, const std::string& label) {
  std::vector<std::string> w;
  for (std::size_t i = 0; i + 1 < l.protokoll.size(); ++i) {
    const auto& z = l.protokoll[i];
    const auto p = z.find(": ");
    if (z.rfind("TEXT ", 0) != 0 || p == std::string::npos || z.substr(p + 2) != label) continue;
    const auto& n = l.protokoll[i + 1];
    if (n.compare(0, p + 2, z, 0, p + 2) == 0) w.push_back(n.substr(p + 2));
  }
  return w;
}

inline std::string datei(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rows of an element listing whose type column is the given type.
inline int zeilen_vom_typ(const std::string& elem, int typ) {
  std::istringstream in(elem);
  int n = 0;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    long long row = 0, t = 0;
    if (w >> row >> t && t == typ) ++n;
  }
  return n;
}

// A text (a field dump, a reader's output) line by line, in words.
inline std::vector<std::vector<std::string>> woerter(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::vector<std::string>> r;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    r.push_back(t);
  }
  return r;
}

}  // namespace winkalmo
