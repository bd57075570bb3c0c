// The menu bar's entries in the real program, chosen as a user chooses them
// (the menu identifiers of the installation's menu file): Beenden asks
// before the plan's work is thrown away, Systemmenü shows the system screen
// menu, a help entry whose file is not there says so and takes no key, and
// at button size 32 the buttons' pictures are drawn at 32 pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The identifier of the menu item with that label (UTF-8) in the
// installation's menu file: items are numbered from 40101 in file order,
// separators not counted.
int menue_id(const std::string& etikett) {
  std::ifstream in(fs::path(KALMO_TEST_DATA) / ".." / "installation" / "deu" / "menue-sys.cad", std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    z.push_back(std::string(kbase::trim_right(s)));
  }
  int n = 0;
  for (std::size_t i = 0; i + 1 < z.size(); ++i)
    if (z[i] == "#menuitem") {
      ++n;
      if (z[i + 1] == kbase::L1(etikett)) return 40100 + n;
    }
  ADD_FAILURE() << etikett << " nicht in menue-sys.cad";
  return 0;
}

bool steht_im_protokoll(const Lauf& l, const std::string& text) {
  return std::any_of(l.protokoll.begin(), l.protokoll.end(),
                     [&](const std::string& z) { return z.find(text) != std::string::npos; });
}

struct MenueProjekt {
  fs::path ordner;
  explicit MenueProjekt(const std::string& name) : ordner(testhilfe::tmpdir("menueleiste_" + name)) {
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", ordner / "BAU.P64");
  }
  Lauf lauf(const std::string& name, const std::string& skript,
            const std::function<void(const fs::path&)>& vorbereiten = {},
            std::vector<std::string> umgebung = {}) const {
    umgebung.push_back("WINKALMO64_DRIVE_P=" + ordner.string());
    return starten("ml_" + name, skript, {}, false, vorbereiten, umgebung);
  }
};

TEST(MenueleisteImProgramm, BeendenAsksBeforeThePlansWorkIsThrownAway) {
  const int beenden = menue_id("Beenden");
  const std::string plan =
      "zeile datei 1 P:\\BAU\nzeile plles\nzeile kante 1 0 0 3 3\nmenue " + std::to_string(beenden) + "\n";
  // NEIN: the work goes on; the script ends it (exit code 3), not Beenden.
  Lauf l = MenueProjekt("nein").lauf("nein", plan + "zeile 1\nzeile plg\n");
  EXPECT_EQ(l.code, 3) << protokoll_ende(l);
  EXPECT_TRUE(steht_im_protokoll(l, "WAHL: wirklich abbrechen ohne sichern ?")) << protokoll_ende(l);
  EXPECT_TRUE(steht_im_protokoll(l, "EINGABE: plg")) << protokoll_ende(l);
  // JA: the user's own answer ends the run.
  l = MenueProjekt("ja").lauf("ja", plan + "zeile 2\n");
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(steht_im_protokoll(l, "WAHL: wirklich abbrechen ohne sichern ?")) << protokoll_ende(l);
  // Without a plan nothing can be lost: the run ends at once.
  l = MenueProjekt("ohne_plan").lauf("ohne_plan", "menue " + std::to_string(beenden) + "\n");
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_FALSE(steht_im_protokoll(l, "WAHL:")) << protokoll_ende(l);
}

TEST(MenueleisteImProgramm, SystemmenueShowsTheSystemScreenMenuAndHelpSaysWhatIsMissing) {
  const MenueProjekt p("system");
  const Lauf l = p.lauf("system", "menue " + std::to_string(menue_id("Systemmenü")) + "\nmenue 40003\nzeile plg\n");
  EXPECT_EQ(l.code, 3) << protokoll_ende(l);
  // The system menu's heading in the menu column; no FE system line asked.
  EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(), [](const std::string& z) {
    return z.rfind("TEXT ", 0) == 0 && z.size() > 6 && z.substr(z.find(": ") + 2) == "SYSTEMMENUE";
  })) << protokoll_ende(l);
  EXPECT_FALSE(steht_im_protokoll(l, "Systemlinie")) << protokoll_ende(l);
  // The help file is not installed: said with its name, and the next
  // command typed runs.
  EXPECT_TRUE(steht_im_protokoll(l, "STATUS: Hilfedatei kann nicht geöffnet werden (nicht vorhanden): "))
      << protokoll_ende(l);
  EXPECT_TRUE(steht_im_protokoll(l, "2d-hbuch.chm")) << protokoll_ende(l);
  EXPECT_TRUE(steht_im_protokoll(l, "EINGABE: plg")) << protokoll_ende(l);
}

// The bounding box of the pixels of one colour in a part of a picture.
QRect farbflaeche(const QImage& b, QRgb farbe, const QRect& teil) {
  QRect r;
  for (int y = teil.top(); y <= teil.bottom() && y < b.height(); ++y)
    for (int x = teil.left(); x <= teil.right() && x < b.width(); ++x)
      if ((b.pixel(x, y) & 0xffffff) == (farbe & 0xffffff)) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(MenueleisteImProgramm, AtButtonSize32ThePicturesAreDrawnAt32Pixels) {
  const MenueProjekt p("knoepfe");
  // The red cross of "Elemente löschen" in the vertical toolbar at the left
  // edge, as its 16-pixel picture has it.
  const QImage bild(
      QString::fromStdString((fs::path(KALMO_TEST_DATA) / ".." / "installation" / "icons" / "loeschen.bmp").string()));
  ASSERT_FALSE(bild.isNull());
  const QRgb rot = qRgb(0xC0, 0x20, 0x20);
  const QRect kreuz = farbflaeche(bild, rot, bild.rect());
  ASSERT_TRUE(kreuz.isValid());
  for (const int groesse : {16, 32}) {
    SCOPED_TRACE(groesse);
    const fs::path foto = p.ordner / ("fenster" + std::to_string(groesse) + ".png");
    // The toolbar settings of the installation: the button size, all shown.
    const Lauf l =
        p.lauf("knoepfe" + std::to_string(groesse), "foto " + foto.string() + "\n", [groesse](const fs::path& inst) {
          std::ofstream k(inst / "toolbars.ini");
          k << groesse << "\n";
          for (int i = 0; i < 16; ++i) k << "1\n";
        });
    const QImage f(QString::fromStdString(foto.string()));
    ASSERT_FALSE(f.isNull()) << protokoll_ende(l);
    // Each pixel of the picture drawn as a square of the button size's scale.
    EXPECT_EQ(farbflaeche(f, rot, QRect(0, 0, groesse + 10, f.height())).size(), kreuz.size() * (groesse / 16));
  }
}

}  // namespace
