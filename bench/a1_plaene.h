// The plans of the output benchmarks: n DXF lines, arcs and texts in turn,
// 300 a row from (-41, -29) at spacing d (42 000 entities make 70 000
// element rows), read by WinKALMO64 itself without a display at factor 1
// into a new plan EG, A1 landscape at 1:100 with its origin in the middle
// of the sheet, and saved into P:\BAU.P64 of the plan's own folder (made
// once per plan; the element rows carry the installation's presets as in
// the program). At d = 1 m the plan reaches far beyond the sheet (84.1 x
// 59.4 m), at d = 0.15 m it lies on it. And the headless run of the
// program on typed lines that makes them.
#pragma once
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "drawing/fonttabelle.h"
#include "graphics/farben.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/projekt.h"

namespace a1plan {

namespace fs = std::filesystem;

// A headless run of the program `exe` on the typed lines (and dialog
// answers, "antwort ...") in folder `wo` (with its drive P:); its exit
// code as benchutil::spawn gives it, its resource use in `verbrauch`.
inline int winkalmo(const std::string& exe, const fs::path& wo, const std::string& name,
                    const std::vector<std::string>& zeilen, struct rusage* verbrauch = nullptr) {
  const fs::path skript = wo / (name + ".txt");
  {
    std::ofstream s(skript);
    for (const auto& z : zeilen) s << (z.rfind("antwort ", 0) == 0 ? "" : "zeile ") << z << "\n";
  }
  return benchutil::spawn(
      {"timeout", "900", exe}, wo,
      {"QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + skript.string(),
       "KALMO_PROTOKOLL=" + (wo / (name + ".prot")).string(), "XDG_CONFIG_HOME=" + wo.string(),
       "XDG_DATA_HOME=" + wo.string(), "XDG_RUNTIME_DIR=" + wo.string(), "KALMO_FENSTER=1280x1024",
       "WINKALMO64_DRIVE_P=" + (wo / "P").string(), "WINKALMO64_REG_EDITOR=true",
       std::string("WINKALMO64_REG_INSTALLPATH=") + KALMO_INSTALLATION + "/"},
      verbrauch);
}

// The drawing as an R12 entity section.
inline std::string dxf(int n, double d) {
  std::string t = "0\nSECTION\n2\nENTITIES\n";
  t.reserve(std::size_t(n) * 90);
  char b[200];
  for (int k = 0; k < n; ++k) {
    const double x = -41.0 + d * (k % 300), y = -29.0 + d * (k / 300);
    if (k % 3 == 0)
      std::snprintf(b, sizeof b, "0\nLINE\n8\n0\n10\n%.4f\n20\n%.4f\n11\n%.4f\n21\n%.4f\n", x, y, x + 0.2 * d,
                    y + 0.1 * d);
    else if (k % 3 == 1)
      std::snprintf(b, sizeof b, "0\nARC\n8\n0\n10\n%.4f\n20\n%.4f\n40\n%.4f\n50\n30\n51\n200\n", x, y, 0.1 * d);
    else
      std::snprintf(b, sizeof b, "0\nTEXT\n8\n0\n10\n%.4f\n20\n%.4f\n40\n%.4f\n1\nPos. %d\n", x, y, 0.06 * d, k);
    t += b;
  }
  t += "0\nENDSEC\n0\nEOF\n";
  return t;
}

// The project file of the plan of n entities (beyond the sheet or on it)
// under `ordner`, made on first use; empty when the program did not make it.
inline fs::path projektdatei(const fs::path& ordner, int n, bool draussen) {
  static std::map<std::pair<int, bool>, fs::path> fertig;
  const auto key = std::make_pair(n, draussen);
  if (auto it = fertig.find(key); it != fertig.end()) return it->second;
  const fs::path wo = ordner / ((draussen ? "aussen_" : "innen_") + std::to_string(n));
  fs::create_directories(wo / "P");
  fs::permissions(wo, fs::perms::owner_all);  // also the runtime folder
  benchutil::write_file(wo / "P" / "IMP.DXF", dxf(n, draussen ? 1.0 : 0.15));
  winkalmo(WINKALMO64_EXE, wo, "plan",
           {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "dxfin 1 P:\\IMP 3 1 2 0 0 2 1 1", "plspei", "ende"});
  const fs::path f = wo / "P" / "BAU.P64";
  return fertig[key] = fs::exists(f) ? f : fs::path();
}

// The installation's tables that the program reads at its start and the
// output goes by: screen colours, line types, hatches, the font table and
// the width factors of the attribute file (its second line).
inline void tabellen_lesen() {
  const std::string inst = std::string(KALMO_INSTALLATION) + "/";
  gint anzahl = 0;
  FARBTABELLE_LESEN(inst + "BFARBEN.CAD", 0);
  GKLTLS(inst + "LINETYPE.CAD", 0, anzahl);
  PLANVOREINSTELLUNG.nlt = anzahl + 1;
  GKHALS(inst + "HATCHES.CAD", 0, anzahl);
  PLANVOREINSTELLUNG.nhp = anzahl;
  const std::string fonts = inst + "fonts/fonts.cad";
  TTFONTS_LESEN(fonts, std::int64_t(fonts.size()), 0);
  std::ifstream a(inst + "ATTRIBUT.CAD");
  std::string zeile;
  std::getline(a, zeile);
  for (double& w : CIIVOR.WF) a >> w;
}

// The plan read in this process as the plan command reads it after the
// plan before has been closed (the screen and the segment store emptied):
// fields, window, every element drawn; the file the open project. False
// when it was not made or not read. The screen (bench/bildschirm_umgebung.h)
// and the element classes must be set up.
inline bool lesen(const fs::path& ordner, int n, bool draussen) {
  const fs::path f = projektdatei(ordner, n, draussen);
  if (f.empty()) return false;
  static bool angemeldet = false;
  if (!angemeldet) {
    angemeldet = true;
    kplan::eingabe.freie_mb = [] { return std::int64_t{1000000}; };
    kplan::dienste_anmelden();
    tabellen_lesen();
  }
  PROJEKTPFADE.projektdatei = f.string();
  kdb::plan_name_setzen("");
  benchbild::plan_leeren();
  return PLANLES(f.string(), "EG") == 0 && E_FELD.anzahl > n;
}

}  // namespace a1plan
