// A fixed scene of primitives drawn through the W_ routines: what the rules
// pin is checked pixel by pixel; the rest (thick-line outlines, hatch phase,
// the turned image) against a small golden image checked once by eye
// against the rules. KALMO_GOLDEN_SCHREIBEN=dir writes the image anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/bmp.h"
#include "platform/panel.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Z;

namespace {

void szene() {
  einrichten(96, 64);
  W_S_FARBE(4, 255, 255, 0, 1);
  W_S_FARBE(5, 255, 0, 255, 3);  // a palette pen three pixels wide
  // Thick lines with simulation on.
  W_S_LINIENBREITE(1);
  W_DICKE_LINIE(4, 4, 40, 20, 4, 4);
  W_DICKE_LINIE(4, 30, 30, 58, 2, 3);
  W_LINIE(44, 4, 60, 12, 5);
  // Hatch styles 1 to 6 in six boxes along the top.
  for (int s = 1; s <= 6; ++s) {
    const double x0 = 4 + (s - 1) * 15;
    std::vector<double> x = {x0, x0 + 12, x0 + 12, x0}, y = {46, 46, 58, 58};
    int m = s;
    W_FLAECHE(4, x.data(), y.data(), 3, m, s % 3 + 1);
  }
  // A 2 x 2 image turned by 30 degrees.
  std::vector<std::uint8_t> bits = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0};
  int modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1, 30, 1, 32, 2, 2, bits.data(), bits.size());
  std::vector<double> px = {50, 90, 90, 50}, py = {16, 16, 44, 44};
  W_BITMAP_POLYGON(4, px.data(), py.data(), 64, 20, 16, 12);
  // XOR line drawn twice changes nothing.
  W_XOR_LINIE(0, 0, 95, 63, 1);
  W_XOR_LINIE(0, 0, 95, 63, 1);
  // A panel shown and removed leaves the picture.
  W_PANEL2_ANLEGEN(20, 10, 1);
  W_PANEL2_LOESCHEN();
  W_PANEL2_ZEIGEN(40, 40, 20, 10);
  W_PANEL2_WEG(40, 40);
}

}  // namespace

TEST(Szene, PinnedPixelsAndGoldenImage) {
  szene();
  const kraster::Bild& b = Z.rueckpuffer;
  // Rules: the three-pixel palette pen covers rows around the line's ends.
  EXPECT_EQ(b.at(44, 63 - 4), kraster::rgb(255, 0, 255));
  EXPECT_EQ(b.at(44, 63 - 5), kraster::rgb(255, 0, 255));
  EXPECT_EQ(b.at(60, 63 - 12), kraster::rgb(255, 0, 255));
  // Hatch 2 (vertical, blue) from the first point (19, row 17): columns 19
  // and 27 set, 20 not.
  EXPECT_EQ(b.at(19, 10), kBlau);
  EXPECT_EQ(b.at(27, 10), kBlau);
  EXPECT_EQ(b.at(20, 10), kSchwarz);
  // Hatch 1 (horizontal, green): rows 8 apart from the first point's row 17,
  // which is the box's lower edge and stays out; row 9 is drawn.
  EXPECT_EQ(b.at(6, 9), kGruen);
  EXPECT_EQ(b.at(6, 12), kSchwarz);
  EXPECT_EQ(b.at(6, 17), kSchwarz);
  EXPECT_EQ(Z.fenster.pixel(), b.pixel());
  const std::string golden = std::string(KALMO_TEST_DATA) + "/platform/data/szene.bmp";
  if (const char* ziel = std::getenv("KALMO_GOLDEN_SCHREIBEN")) {
    auto d = kraster::bmp_kodieren(b.breite, b.hoehe, {b.pixel().begin(), b.pixel().end()});
    std::ofstream(std::string(ziel) + "/szene.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
  }
  kraster::BmpBild g;
  ASSERT_TRUE(kraster::bmp_lesen(golden, g));
  ASSERT_EQ(g.breite, b.breite);
  ASSERT_EQ(g.hoehe, b.hoehe);
  const auto soll = g.rgb32();
  int abweichend = 0;
  for (std::size_t i = 0; i < soll.size(); ++i) abweichend += soll[i] != b.pixel()[i];
  EXPECT_EQ(abweichend, 0);
}
