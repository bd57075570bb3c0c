// The user's damaged settings, macro and menu files for the runs of the
// start-up's messages (startmeldungen_e2e_test.cpp, its window on an X
// server in startmeldungen_xvfb_test.cpp), and the status line as a run's
// transcript reads it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

namespace startmeldungen {

using winkalmo::Lauf;
namespace fs = std::filesystem;

// The user's files of the run: the presets with line 3 "abc", a macro file
// whose second macro's name holds a tab, a menu file whose second line is a
// comment of 120 characters holding a tab and whose entry holds a tab in
// column 200 (where no record is read).
inline void beschaedigen(const fs::path& inst) {
  const fs::path eigen = inst.parent_path() / "winkalmo64";
  fs::create_directories(eigen / "deu");
  std::ifstream in(inst / "VOREIN_A.CAD", std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) z.push_back(s);
  ASSERT_GE(z.size(), 3u);
  z[2] = "abc\r";
  std::ofstream vorein(eigen / "VOREIN_A.CAD", std::ios::binary);
  for (const auto& s : z) vorein << s << '\n';
  std::ofstream(eigen / "deu" / "MAKROUSR.CAD", std::ios::binary)
      << "ZZEINS\r\nLINIE\r\n\r\nZZ\tZWEI\r\nLINIE\r\n\r\n";
  std::ofstream(eigen / "deu" / "MENUEUSR.CAD", std::ios::binary)
      << kbase::pad("EIGENES", 25) << "\r\n%\tKommentar" << std::string(109, 'k') << "\r\n"
      << kbase::pad("Linie", 25) << kbase::pad("LINIE", 20) << kbase::pad("eine Linie", 154) << "\tSpalte 200\r\n";
}

inline std::string vorein_meldung(const Lauf& l) {
  return "Voreinstellungen nicht gelesen in Zeile 3 (keine ganze Zahl); Startwert genommen: " +
         (l.ordner / "winkalmo64" / "VOREIN_A.CAD").string();
}
inline std::string makro_meldung(const Lauf& l) {
  return "Makrodatei nicht gelesen, Fehler in Zeile 4, Spalte 3 (Tabulator): " +
         (l.ordner / "winkalmo64" / "deu" / "MAKROUSR.CAD").string();
}

// The texts of the status line at the script's n-th "statuszeile" line
// (from 0), each without its time; empty when it showed none.
inline std::vector<std::string> statuszeile(const Lauf& l, int n) {
  std::vector<std::vector<std::string>> lesungen;
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z.rfind("STATUSZEILE:", 0) != 0) {
      darin = false;
      continue;
    }
    if (!darin) lesungen.emplace_back();
    darin = true;
    // "STATUSZEILE: HH:MM  text"
    if (z.size() > 20 && z[15] == ':') lesungen.back().push_back(z.substr(20));
  }
  return n < int(lesungen.size()) ? lesungen[std::size_t(n)] : std::vector<std::string>{};
}

}  // namespace startmeldungen
