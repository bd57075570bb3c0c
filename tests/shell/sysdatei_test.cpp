// The search order of the system files: the user's copy of a file the
// program writes, then the folder asked for (the language folder), then the
// installation folder; never the current folder.
#include "shell/sysdatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/base/winpath.h"
#include "platform/dienste.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class Systemdatei : public Installation {
 protected:
  std::string standard_vorher;
  void SetUp() override {
    Installation::SetUp();
    standard_vorher = kshell::standard_installordner;
    kshell::standard_installordner = inst.string() + "/";
  }
  void TearDown() override {
    kshell::standard_installordner = standard_vorher;
    Installation::TearDown();
  }
  std::string finden(const std::string& name) {
    std::string pfad = "alt";
    const int st = SYSDATEI_SUCHEN(name, kshell::sprachordner(), pfad);
    if (st != 0) {
      EXPECT_TRUE(pfad.empty()) << name;
      return "-";
    }
    return kbase::native_path(pfad);
  }
};

TEST_F(Systemdatei, UserCopyThenLanguageFolderThenInstallationNeverTheCurrentFolder) {
  // A file the program writes: the user's copy beats the language folder's.
  schreiben(deu / "MAKROUSR.CAD", "sprache");
  schreiben(daten / "winkalmo64" / "deu" / "MAKROUSR.CAD", "benutzer");
  // A settings file: the user's configuration folder.
  schreiben(inst / "system.cad", "installation");
  schreiben(config / "winkalmo64" / "system.cad", "benutzer");
  // An ordinary system file: the language folder before the installation.
  schreiben(deu / "MAKRO.CAD", "sprache");
  schreiben(inst / "MAKRO.CAD", "installation");
  // Only in the installation folder.
  schreiben(inst / "KOMMANDO.CAD", "installation");
  // Planted in the current folder only.
  const fs::path projekt = wurzel / "projekt";
  schreiben(projekt / "BFARBEN.CAD", "fremd");
  schreiben(projekt / "LEER.CAD", "fremd");
  const fs::path vorher = fs::current_path();
  fs::current_path(projekt);

  struct {
    const char* name;
    std::string erwartet;
  } faelle[] = {
      {"MAKROUSR.CAD", "benutzer"},
      {"system.cad", "benutzer"},
      {"MAKRO.CAD", "sprache"},
      {"KOMMANDO.CAD", "installation"},
      {"LEER.CAD", "-"},
      {"BFARBEN.CAD", "-"},
  };
  for (const auto& f : faelle) {
    const std::string p = finden(f.name);
    EXPECT_EQ(p == "-" ? p : inhalt(p), f.erwartet) << f.name << " found at " << p;
  }
  fs::current_path(vorher);
}

}  // namespace
