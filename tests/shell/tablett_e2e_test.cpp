// The digitiser tablet in the running WinKALMO64: the area defined by two
// corner clicks, the installation's tablet menu read, picks in its fields
// running their commands, and the way back to the screen.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The transcript lines from the first that begins with `ab` on.
std::vector<std::string> ab(const Lauf& l, const std::string& anfang) {
  std::vector<std::string> r;
  bool an = false;
  for (const auto& z : l.protokoll) {
    an = an || z.rfind(anfang, 0) == 0;
    if (an) r.push_back(z);
  }
  return r;
}

std::vector<std::string> eingaben(const std::vector<std::string>& zeilen) {
  std::vector<std::string> r;
  for (const auto& z : zeilen)
    if (z.rfind("EINGABE: ", 0) == 0) r.push_back(z.substr(9));
  return r;
}

}  // namespace

// The area is defined over the drawing area widened across the menu column
// (device corners 40/290 and 620/70, two rows of nine fields); the
// installation's menu holds row 1 only: ... 7 "ENDE", 8 "BEENDEN", 9
// "BILDSCHIRM". Field 1/9 lies where the menu column stands on the screen.
// The first picture makes the window rebuild its screen, which lays out the
// menu column again: the tablet's view must come back over it with the area
// in the same place.
TEST(TablettImProgramm, FieldPicksRunTheirCommandsAndBildschirmGoesBack) {
  const auto dir = testhilfe::tmpdir("tablett_fotos");
  const std::string bild_tablett = (dir / "tablett.png").string();
  const std::string bild_schirm = (dir / "schirm.png").string();
  std::ostringstream s;
  s << "zeile tablett\n"
    << "zeile\n"    // the installation's tablet file "deu\\tablett"
    << "zeile 2\n"  // rows
    << "zeile 9\n"  // columns
    << "klick 40 290\n"
    << "klick 620 70\n"
    << "foto " << bild_tablett << "\n"
    << "klick 300 60\n"    // below the area
    << "klick 460 125\n"   // field 2/7: empty
    << "klick 590 235\n"   // field 1/9 "BILDSCHIRM"
    << "foto " << bild_schirm << "\n"
    << "zeile tablettmodus\n"
    << "klick 460 235\n";  // field 1/7 "ENDE"
  Lauf l = starten("tablett", s.str(), {}, false, ohne_doppelklickzeit);
  // "ENDE" from the tablet ends the run; a run whose script runs out ends
  // with its own code.
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Tablett gelesen, max. Zeilen/Spaltennr.:  1  9"));
  EXPECT_FALSE(gezeigt(l, "Falscher Dateiname"));
  // Only the two picked fields became command lines: the picks outside the
  // area and in the empty field were passed over.
  EXPECT_EQ(eingaben(ab(l, "EINGABE: tablett")),
            (std::vector<std::string>{"tablett", "BILDSCHIRM", "tablettmodus", "ENDE"}));

  // Tablet mode: the drawing area (black) reaches over the menu column's
  // place; back on the screen the menu column is there again.
  QImage tablett(QString::fromStdString(bild_tablett)), schirm(QString::fromStdString(bild_schirm));
  ASSERT_FALSE(tablett.isNull());
  ASSERT_FALSE(schirm.isNull());
  auto schwarz = [](const QImage& i, int x, int y) { return (i.pixel(x, y) & 0xffffff) == 0; };
  EXPECT_TRUE(schwarz(tablett, 250, 280));
  EXPECT_TRUE(schwarz(tablett, 570, 280));
  EXPECT_TRUE(schwarz(schirm, 250, 280));
  EXPECT_FALSE(schwarz(schirm, 570, 280));
}
