// Help files, web pages and the editor opened from the menus: the desktop's
// opener is started with an argument list, and what keeps a file or address
// from being opened is said in the status line with its name and the
// reason: a file that is not there, no program to open it (no opener, or
// the opener finds none), the opener's failure within its first seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/fixtext.h"
#include "platform/fensterprozedur.h"
#include "platform/skript.h"
#include "tests/platform/testhilfe.h"

namespace {

namespace fs = std::filesystem;

// A folder standing for PATH, with an opener "xdg-open" that writes its
// arguments into a file and ends with the given code (none: no opener).
struct Oeffner {
  fs::path dir, argumente;
  std::string alter_pfad;
  Oeffner(const std::string& name, int code, bool da = true) {
    dir = testhilfe::tmpdir(name);
    argumente = dir / "argumente.txt";
    if (da) {
      const fs::path p = dir / "xdg-open";
      std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argumente.string()
                       << "'\nexit " << code << "\n";
      fs::permissions(p, fs::perms::owner_all);
    }
    const char* alt = std::getenv("PATH");
    alter_pfad = alt ? alt : "";
    ::setenv("PATH", dir.c_str(), 1);
    vorher = kshell::protokoll_zeilen().size();
  }
  ~Oeffner() { ::setenv("PATH", alter_pfad.c_str(), 1); }
  // What was said in the status line since.
  std::vector<std::string> meldungen() const {
    std::vector<std::string> m;
    const auto& p = kshell::protokoll_zeilen();
    for (std::size_t i = vorher; i < p.size(); ++i)
      if (p[i].rfind("STATUS: ", 0) == 0) m.push_back(p[i].substr(8));
    return m;
  }
  std::size_t vorher = 0;
  // Waits until no opener is watched any more (at most 5 s).
  static void abwarten() {
    for (int i = 0; i < 500 && kshell::oeffnungen_laufen(); ++i) {
      kshell::oeffnungen_pruefen();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(kshell::oeffnungen_laufen());
  }
  std::vector<std::string> gestartet_mit() const {
    std::vector<std::string> a;
    std::ifstream in(argumente);
    for (std::string z; std::getline(in, z);) a.push_back(z);
    return a;
  }
};

const std::string kHilfe = "Hilfedatei kann nicht geöffnet werden";

TEST(Oeffnen, AFileOrAddressThatCannotBeOpenedIsSaidWithNameAndReason) {
  const fs::path dir = testhilfe::tmpdir("oeffnen_datei");
  // A name a shell would take apart: it stays one argument.
  const fs::path datei = dir / "2d hbuch; rm -rf x $(y).chm";
  std::ofstream(datei) << "Hilfe";
  // A folder with an umlaut: its native (UTF-8) name reaches the opener as
  // it is.
  const fs::path umlaut = dir / "hilfe-ü" / "2d-hbuch.chm";
  fs::create_directories(umlaut.parent_path());
  std::ofstream(umlaut) << "Hilfe";
  const std::string adresse = "https://www.example.org/winkalmo64/";
  struct Fall {
    std::string was;
    int code;           // the opener's exit code
    bool da;            // an opener on the PATH
    std::string grund;  // empty: opened, nothing said
  };
  const Fall faelle[] = {
      {datei.string(), 0, true, ""},
      {umlaut.string(), 0, true, ""},
      {adresse, 0, true, ""},
      {datei.string(), 3, true, "kein Programm zum Öffnen"},
      {adresse, 3, true, "kein Programm zum Öffnen"},
      {datei.string(), 2, true, "nicht vorhanden"},
      {datei.string(), 4, true, "das Programm zum Öffnen meldet einen Fehler"},
      {datei.string(), 0, false, "kein Programm zum Öffnen"},
      {(dir / "fehlt.chm").string(), 0, true, "nicht vorhanden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was + " code " + std::to_string(f.code) + (f.da ? "" : " ohne Öffner"));
    Oeffner o("oeffnen_fall", f.code, f.da);
    const bool gestartet = kshell::oeffnen(f.was, kHilfe);
    Oeffner::abwarten();
    const std::vector<std::string> gesagt = o.meldungen();
    if (f.grund.empty()) {
      EXPECT_TRUE(gestartet);
      EXPECT_TRUE(gesagt.empty()) << gesagt.front();
    } else {
      ASSERT_EQ(gesagt.size(), 1u);
      EXPECT_EQ(gesagt[0], kbase::L1(kHilfe + " (" + f.grund + "): ") + f.was);
    }
    // The opener gets the file or address as its one argument.
    if (f.da && f.was.find("fehlt") == std::string::npos)
      EXPECT_EQ(o.gestartet_mit(), std::vector<std::string>{f.was});
    else
      EXPECT_FALSE(fs::exists(o.argumente));
  }
}

TEST(Oeffnen, AnEditorThatCannotBeStartedIsSaid) {
  const fs::path dir = testhilfe::tmpdir("oeffnen_editor");
  const fs::path datei = dir / "liste.deb";
  Oeffner o("oeffnen_editor_pfad", 0);
  ::setenv("WINKALMO64_REG_EDITOR", (dir / "kein-editor").c_str(), 1);
  EXPECT_FALSE(kshell::editor_starten(datei.string()));
  const std::vector<std::string> gesagt = o.meldungen();
  ASSERT_EQ(gesagt.size(), 1u);
  EXPECT_EQ(gesagt[0],
            kbase::L1("Datei kann nicht im Editor geöffnet werden (Programm nicht vorhanden): ") + datei.string());
  ::unsetenv("WINKALMO64_REG_EDITOR");
}

}  // namespace
