// A room typed into the running WinKALMO64, divided into five precast
// elements, numbered and configured; the design sheets and the overview
// table written into the plan, read back from the DXF export with ezdxf,
// and pictures of a sheet and of the table.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/construction/dxfzeilen.h"
#include "tests/shell/winkalmo_lauf.h"

namespace fertig_blatt_e2e {

using namespace winkalmo;
namespace fs = std::filesystem;

// The room 10.16 x 4 at (x0, 0), divided from the left into strips of 2.5,
// numbered; the rows of the script.
std::vector<std::string> raum(double x0) {
  auto z = [](double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  const std::string a = z(x0), b = z(x0 + 10.16);
  return {"kante 1 " + a + " 0 " + b + " 0",
          "taste ESC",
          "kante 1 " + b + " 0 " + b + " 4",
          "taste ESC",
          "kante 1 " + b + " 4 " + a + " 4",
          "taste ESC",
          "kante 1 " + a + " 4 " + a + " 0",
          "taste ESC",
          "filigranteilen " + a + " 0 " + b + " 0 " + b + " 4 " + a + " 4 " + a + " 0",
          a + " 0 " + a + " 4 1 1 2 2.5 1",
          "filigranpos 3"};
}

Lauf lauf(const fs::path& ordner, const std::string& name, const std::vector<std::string>& zeilen, bool xvfb) {
  std::string skript;
  for (const auto& z : zeilen) {
    const bool roh = z.rfind("taste ", 0) == 0 || z.rfind("foto ", 0) == 0 || z.rfind("groesse ", 0) == 0;
    if (!roh) {
      EXPECT_LT(z.size(), 80u) << z;
    }
    skript += roh ? z + "\n" : "zeile " + z + "\n";
  }
  return starten(name, skript, {}, xvfb, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"});
}

std::string protokoll(const Lauf& l) {
  std::string p;
  for (const auto& t : texte(l)) p += t + "\n";
  return p;
}

// The row of an outline edge of the slab element numbered 1, from the
// element dump of a run that only divides and numbers.
std::string erste_elementzeile(const fs::path& ordner, double x0) {
  const fs::path eigen = ordner / "reihe";
  fs::create_directories(eigen);
  std::vector<std::string> z = {"datei 1 P:\\FILI", "plneu 7 6 1 eg ]"};
  for (const auto& r : raum(x0)) z.push_back(r);
  z.push_back("elemdeb 1");
  z.push_back("ende");
  const Lauf l = lauf(eigen, "filigran_reihe", z, false);
  EXPECT_EQ(l.code, 0) << protokoll(l);
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  // The first edge of group 303 is the first element's outline.
  for (const auto& r : elementreihen(elem, 20))
    if (r.size() > 13 && r[13] == "303") return r[0];
  ADD_FAILURE() << elem.substr(0, 3000);
  return "1";
}

TEST(FiligranBlaetterImProgramm, SheetsAndTableOfFiveConfiguredElements) {
  const fs::path ordner = testhilfe::tmpdir("filigran_blatt");
  const std::string zeile = erste_elementzeile(ordner, 0);
  std::vector<std::string> z = {"datei 1 P:\\FILI", "plneu 7 6 1 eg ]"};
  for (const auto& r : raum(0)) z.push_back(r);
  // The whole slab area configured: slab 20, as 4.9 and 0.98, Ved 0.03,
  // 5 girders of 14 cm, no additional girders.
  z.push_back("filigrankonf 2 " + zeile + " 0 0 0 20 4.9 1 0.98 1 1 0.03 14 45 5 1 1");
  z.push_back("filigranausgabe 1 0 -10");
  z.push_back("filigranuebersicht 0 -30");
  z.push_back("dxfaus 1 1 P:\\FILI");
  z.push_back("ende");
  const Lauf l = lauf(ordner, "filigran_blatt", z, false);
  ASSERT_EQ(l.code, 0) << protokoll(l);
  EXPECT_TRUE(gezeigt(l, "Ausgabe von Bemessungsergebnissen")) << protokoll(l);
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll(l);

  using namespace dxfzeilen;
  const std::string e = ezdxf_lesen(ordner, "FILI");
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  // Scale 1:50: a sheet is 9.5 m wide; the sheets at 0, 11 and 22 m.
  const auto linien = entitaeten(e, "LINE");
  for (double x0 : {0.0, 11.0, 22.0}) EXPECT_TRUE(hat_linie(linien, x0, -10, x0 + 9.5, -10)) << x0 << "\n" << e;
  EXPECT_TRUE(hat_linie(linien, 0, -30, 9.5, -30)) << e;
  for (const std::string t :
       {"|Grundlage der Bemessung|", "|Bemessung Pos.Nr. 1|", "|Bemessung Pos.Nr. 5|", "|POS 1 - 4|", "|POS 5 - 5|",
        "|Erf. lbnet (direkt): 0.061 m|", "|vrd,sy:  0.027 MN/m|", "|Statische Höhe d: 17.5 cm|",
        "|vrd,sy-fuge: 0.200 MN/m² Nachweis nicht erfüllt|", "|Übersicht Bewehrung Deckenelemente|", "|5.81|",
        "|5 GTR H140 O8/U5/D5|", "|1 - 5|", "|Neubau Wohnhaus|",
        "|Formeln nach DIN 1045-1, unabhängig von der eingestellten Norm|"})
    EXPECT_NE(e.find(t), std::string::npos) << t << "\n" << e;
  // "Bemessung Pos.Nr. 5" on the third sheet at (22 + 0.5, -10 - 1.35) (the
  // export puts the insertion point on the base line, a little higher).
  bool fuenf = false;
  std::istringstream in(e);
  for (std::string s; std::getline(in, s);)
    if (s.find("|Bemessung Pos.Nr. 5|") != std::string::npos) {
      const auto w = entitaeten(s, "TEXT", 9);
      fuenf = !w.empty() && w[0].size() >= 2 && std::abs(w[0][0] - 22.5) < 1e-6 && std::abs(w[0][1] + 11.35) < 0.1;
    }
  EXPECT_TRUE(fuenf) << e;
}

// Pictures under Xvfb: four element blocks on one sheet in an upright A4
// plan at 1:50, and the overview table in a lying one, each filling the
// view (the plan is centred on the origin; the room lies outside).
TEST(FiligranBlaetterImProgramm, PicturesOfASheetAndOfTheTable) {
  const fs::path ordner = testhilfe::tmpdir("filigran_bild");
  const std::string zeile = erste_elementzeile(ordner, 100);
  const char* bild = std::getenv("KALMO_FILIGRAN_BLATT_BILD");  // keep the pictures in that folder
  const fs::path ziel = bild ? fs::path(bild) : ordner;
  struct Bild {
    std::string name, plan, groesse, befehl;
    int breite;
  };
  for (const auto& [name, plan, groesse, befehl, breite] :
       {Bild{"blatt", "plneu 7 6 2 eg ]", "groesse 760 1000", "filigranausgabe 2 1 -4.75 7.2", 760},
        Bild{"tabelle", "plneu 7 6 1 eg ]", "groesse 1000 760", "filigranuebersicht -4.75 4", 1000}}) {
    const fs::path foto = ziel / (name + ".png");
    std::vector<std::string> z = {"datei 1 P:\\BILD", plan, groesse};
    for (const auto& r : raum(100)) z.push_back(r);
    z.push_back("filigrankonf 2 " + zeile + " 0 0 0 20 4.9 1 0.98 1 1 0.03 14 45 5 1 1");
    z.push_back(befehl);
    z.push_back("plgenerieren");
    z.push_back("foto " + foto.string());
    z.push_back("ende");
    const fs::path o = ordner / name;
    fs::create_directories(o);
    const Lauf l = lauf(o, "filigran_" + name, z, true);
    ASSERT_EQ(l.code, 0) << protokoll(l);
    QImage b(QString::fromStdString(foto.string()));
    ASSERT_FALSE(b.isNull()) << name;
    EXPECT_EQ(b.width(), breite);
  }
}

}  // namespace fertig_blatt_e2e
