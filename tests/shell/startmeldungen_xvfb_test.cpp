// The start-up's messages in the real window on an X server (Xvfb, 1280 x
// 1024): what the readers found in the user's damaged presets and macro
// files stands in the status line once the window is shown, read from its
// widgets and seen in its picture (startmeldungen.png in the build
// folder): red text of a failure along the window's foot. Skipped without
// xvfb-run.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/startmeldungen.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

using namespace startmeldungen;

bool xvfb_da() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(StartmeldungenXvfb, TheStatusLineHoldsWhatTheReadersFoundOnceTheWindowIsShown) {
  if (!xvfb_da()) GTEST_SKIP() << "xvfb-run fehlt";
  const std::string bild = (fs::current_path() / "startmeldungen.png").string();
  const Lauf l = starten("startmeldungen_xvfb",
                         "statuszeile\nfoto " + bild + "\nzeile ZZEINS\nstatuszeile\nzeile abbruch 2\n", {}, true,
                         &beschaedigen, {"KALMO_FENSTER=1280x1024"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const std::vector<std::string> beide = {vorein_meldung(l), makro_meldung(l)};
  EXPECT_EQ(statuszeile(l, 0), beide) << protokoll_ende(l, 200);
  EXPECT_EQ(statuszeile(l, 1), beide) << protokoll_ende(l, 200);

  // The picture: a failure's red text in the lowest rows of the window.
  QImage b(QString::fromStdString(bild));
  ASSERT_FALSE(b.isNull());
  int rot = 0;
  for (int y = std::max(0, b.height() - 30); y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const QRgb c = b.pixel(x, y);
      rot += qRed(c) > 130 && qGreen(c) < 80 && qBlue(c) < 80 ? 1 : 0;
    }
  EXPECT_GT(rot, 100) << "no failure's text in the status line of " << bild;
}

}  // namespace
