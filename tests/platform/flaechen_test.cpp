// Fills, bitmap files, the bitmap slot and images clipped to polygons.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/bmp.h"
#include "platform/dienste.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Z;

namespace {

// Builds small bitmap files byte by byte, feeds them to the bitmap readers, and checks filled
// polygons and clipped images pixel by pixel in the back buffer Z.rueckpuffer. The drawing
// routines take y upwards while the buffer counts rows from the top, so y lands in row height - 1
// - y at its upper edge. A drawing test calls einrichten first for a fresh surface. Images for
// fill kind 4 and for W_BITMAP_POLYGON pass through the shared slot SCHIRM_SLOT: W_BITMAP_LADEN
// fills it, and a completed drawing empties it, so each drawing needs its own load.
void put32(std::vector<std::uint8_t>& d, std::size_t p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[p + i] = std::uint8_t(v >> (8 * i));
}

// A bitmap file of `bpp` bits: `wert(x, y)` gives the palette index (up to 8
// bits) or the 0xRRGGBB colour (24, 32 bits) of pixel (x, y), y from the top.
template <typename F>
std::vector<std::uint8_t> bmp_bauen(int w, int h, int bpp, const std::vector<std::uint32_t>& palette,
                                    F wert, bool von_oben = false) {
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which gives (120 +
  // 31) / 32 = 4 words or 16 bytes.
  const int zb = ((w * bpp + 31) / 32) * 4;
  const std::size_t pal = palette.size() * 4;
  const std::size_t off = 54 + pal;
  std::vector<std::uint8_t> d(off + std::size_t(zb) * h, 0);
  d[0] = 'B';
  d[1] = 'M';
  put32(d, 2, std::uint32_t(d.size()));
  put32(d, 10, std::uint32_t(off));
  put32(d, 14, 40);
  put32(d, 18, std::uint32_t(w));
  // A negative height marks a file whose first stored row is the top one; the cast keeps its two's
  // complement bits.
  put32(d, 22, std::uint32_t(von_oben ? -h : h));
  d[26] = 1;
  d[28] = std::uint8_t(bpp);
  put32(d, 46, std::uint32_t(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Palette entries are stored blue, green, red; the fourth byte stays 0 from the vector's
    // initialisation.
    d[54 + 4 * i] = std::uint8_t(palette[i]);
    d[55 + 4 * i] = std::uint8_t(palette[i] >> 8);
    d[56 + 4 * i] = std::uint8_t(palette[i] >> 16);
  }
  for (int y = 0; y < h; ++y) {
    // In a bottom-up file of 3 rows, image row 0 goes to file row 2.
    const int dateizeile = von_oben ? y : h - 1 - y;
    std::uint8_t* r = &d[off + std::size_t(dateizeile) * zb];
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = wert(x, y);
      switch (bpp) {
        // The leftmost pixel sits in the highest bit, so x = 0 shifts by 7. The OR relies on the
        // buffer having been zeroed.
        case 1: r[x / 8] |= std::uint8_t((v & 1) << (7 - x % 8)); break;
        // The even pixel takes the high half of the byte, the odd one the low half.
        case 4: r[x / 2] |= std::uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: r[x] = std::uint8_t(v); break;
        case 24:
          r[3 * x] = std::uint8_t(v);
          r[3 * x + 1] = std::uint8_t(v >> 8);
          r[3 * x + 2] = std::uint8_t(v >> 16);
          break;
        case 32: put32(d, off + std::size_t(dateizeile) * zb + 4 * x, v); break;
      }
    }
  }
  return d;
}

void schreiben(const std::filesystem::path& p, const std::vector<std::uint8_t>& d) {
  // Binary mode keeps bytes of value 10 from being translated on platforms that do so. The stream
  // closes on return, so a reader called next finds the whole file.
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
}

// Pattern folder with bmpw-1 (8x8 monochrome: a dark top row) and bmpw-20
// (4x4 colour: blue with a green first column).
std::filesystem::path muster_ordner() {
  auto dir = tmpdir("muster");
  schreiben(dir / "bmpw-1.bmp",
            bmp_bauen(8, 8, 1, {0x000000, 0xffffff}, [](int, int y) { return y == 0 ? 0u : 1u; }));
  schreiben(dir / "bmpw-20.bmp",
            bmp_bauen(4, 4, 24, {}, [](int x, int) { return x == 0 ? 0x00ff00u : 0x0000ffu; }));
  kshell::muster_laden(dir.string() + "/");
  return dir;
}

// Turns a braced list into a vector; with plain auto the list would become an initializer_list,
// which has no data() for the routines.
std::vector<double> xs(std::initializer_list<double> l) { return l; }

}  // namespace

// A width of 5 leaves padding in each row except at 32 bits, so a reader that ignores the row
// length fails from the second stored row on.
TEST(BmpLesen, EveryDepthTopDownAndBottomUp) {
  const auto dir = tmpdir("bmp");
  struct Fall {
    int bpp;
    bool von_oben;
  } faelle[] = {{1, false}, {4, false}, {8, true}, {24, false}, {24, true}, {32, false}};
  std::vector<std::uint32_t> pal16;
  for (int i = 0; i < 16; ++i) pal16.push_back(std::uint32_t(i * 0x101010));
  for (const Fall& f : faelle) {
    // The second colour of the 1-bit palette is not white, so a reader that assumes black and
    // white instead of looking up the palette is noticed.
    std::vector<std::uint32_t> pal = f.bpp == 1 ? std::vector<std::uint32_t>{0x000000, 0xff8040}
                                                : (f.bpp <= 8 ? pal16 : std::vector<std::uint32_t>{});
    auto wert = [&](int x, int y) -> std::uint32_t {
      if (f.bpp == 1) return (x + y) % 2;
      if (f.bpp <= 8) return std::uint32_t((x + 2 * y) % 16);
      // Column goes into red and row into blue, so swapped channels or axes show: pixel (4, 2) is
      // 0xa00064.
      return std::uint32_t(x * 40) << 16 | std::uint32_t(y * 50);
    };
    const auto datei = dir / ("b" + std::to_string(f.bpp) + (f.von_oben ? "t" : "b") + ".bmp");
    schreiben(datei, bmp_bauen(5, 3, f.bpp, pal, wert, f.von_oben));
    kraster::BmpBild b;
    ASSERT_TRUE(kraster::bmp_lesen(datei.string(), b)) << f.bpp;
    EXPECT_EQ(b.breite, 5);
    EXPECT_EQ(b.hoehe, 3);
    auto px = b.rgb32();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        std::uint32_t v = wert(x, y);
        // rgb32 must deliver opaque pixels: at 8 bits, pixel (4, 2) has index 8 and so becomes
        // 0xff808080.
        std::uint32_t soll = f.bpp <= 8 ? (0xff000000u | pal[v]) : (0xff000000u | v);
        EXPECT_EQ(px[std::size_t(y) * 5 + x], soll) << f.bpp << " " << x << "," << y;
      }
  }
}

TEST(BmpLesen, DamagedFilesAreRefused) {
  // The sound file has 54 + 4 * 12 = 102 bytes. Each damaged copy starts from it with one change,
  // so a refusal can be traced to that change.
  auto gut = bmp_bauen(4, 4, 24, {}, [](int, int) { return 0x123456u; });
  std::vector<std::vector<std::uint8_t>> kaputt;
  kaputt.push_back(std::vector<std::uint8_t>(gut.begin(), gut.begin() + 60));  // pixels cut
  auto b = gut;
  b[0] = 'X';
  kaputt.push_back(b);  // no signature
  b = gut;
  put32(b, 18, 0x7fffffff);
  kaputt.push_back(b);  // absurd width
  b = gut;
  b[28] = 7;
  kaputt.push_back(b);  // unknown depth
  b = gut;
  // Adding the 48 pixel bytes to this offset in 32 bits wraps round to 32, which would look as if
  // it lay within the file.
  put32(b, 10, 0xfffffff0u);
  kaputt.push_back(b);  // pixel offset beyond the file
  b = gut;
  put32(b, 30, 1);
  kaputt.push_back(b);  // run-length compressed: not taken
  kaputt.push_back({});
  for (const auto& k : kaputt) {
    kraster::BmpBild bild;
    EXPECT_FALSE(kraster::bmp_dekodieren(k.data(), k.size(), bild));
  }
}

TEST(BmpLesen, CoreRoutineReportsSizeAndCopiesRowsFromTheTop) {
  const auto dir = tmpdir("bmplesen");
  const auto datei = (dir / "b.bmp").string();
  schreiben(datei, bmp_bauen(3, 2, 24, {}, [](int x, int y) { return std::uint32_t(y * 16 + x); }));
  int w = -1, h = -1, bpp = -1, planes = -1;
  // Two rows of 12 bytes fit exactly. The filler 0xee does not occur in the image, so untouched
  // bytes can be told apart.
  std::vector<std::uint8_t> puffer(24, 0xee);
  W_BMP_LESEN(datei.c_str(), int(datei.size()), w, h, bpp, planes, puffer.data(), puffer.size());
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(bpp, 24);
  EXPECT_EQ(planes, 1);
  // Row 0 (the top): blue bytes 0, 1, 2; padded to 12 bytes.
  EXPECT_EQ(puffer[0], 0);
  EXPECT_EQ(puffer[3], 1);
  // Row 1 begins after the 12 bytes of row 0 and its first pixel has the value 1 * 16 + 0. The
  // file itself is bottom-up, so the rows have been turned round.
  EXPECT_EQ(puffer[12], 16);
  // Too small a buffer: size reported, nothing copied.
  std::vector<std::uint8_t> klein(10, 0xee);
  W_BMP_LESEN(datei.c_str(), int(datei.size()), w, h, bpp, planes, klein.data(), klein.size());
  EXPECT_EQ(klein, std::vector<std::uint8_t>(10, 0xee));
  // Missing file: outputs keep their values.
  w = h = bpp = planes = -7;
  const std::string fehlt = (dir / "fehlt.bmp").string();
  W_BMP_LESEN(fehlt.c_str(), int(fehlt.size()), w, h, bpp, planes, puffer.data(), puffer.size());
  EXPECT_EQ(w, -7);
  EXPECT_EQ(planes, -7);
}

// The file ends after its header, so the size has to be reported from the header alone, without
// needing the pixels.
TEST(BmpLesen, LargeImageReportsSizeOnly) {
  // Only the header of a 4000 x 4000 x 32 image: 512,000,000 bits.
  std::vector<std::uint8_t> kopf(54, 0);
  kopf[0] = 'B';
  kopf[1] = 'M';
  put32(kopf, 10, 54);
  put32(kopf, 14, 40);
  put32(kopf, 18, 4000);
  put32(kopf, 22, 4000);
  kopf[26] = 1;
  kopf[28] = 32;
  const auto dir = tmpdir("gross");
  const auto datei = (dir / "g.bmp").string();
  schreiben(datei, kopf);
  int w = 0, h = 0, bpp = 0, planes = 0;
  std::vector<std::uint8_t> puffer(16, 0xee);
  W_BMP_LESEN(datei.c_str(), int(datei.size()), w, h, bpp, planes, puffer.data(), puffer.size());
  EXPECT_EQ(w, 4000);
  EXPECT_EQ(h, 4000);
  EXPECT_EQ(bpp, 32);
  EXPECT_EQ(puffer, std::vector<std::uint8_t>(16, 0xee));
}

TEST(Flaeche, SolidPolygonFillsPixelCentresInside) {
  einrichten(20, 20);
  auto x = xs({2, 8, 8, 2}), y = xs({2, 2, 6, 6});
  // The pattern number is passed by reference and can be changed by the call, hence a variable
  // even for a solid fill.
  int muster = 0;
  W_FLAECHE(4, x.data(), y.data(), 1, muster, 1);
  // Columns 2..7, rows 19-6 .. 19-3: the right and lower edges stay out.
  auto p = pixel_von(Z.rueckpuffer, kRot);
  EXPECT_EQ(p.size(), 6u * 4u);
  EXPECT_EQ(Z.rueckpuffer.at(2, 13), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(7, 16), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(8, 16), kSchwarz);
  EXPECT_EQ(Z.rueckpuffer.at(7, 17), kSchwarz);
  // With direct drawing on, the fill must reach the window as well as the back buffer.
  EXPECT_EQ(Z.fenster.pixel(), Z.rueckpuffer.pixel());
}

TEST(Flaeche, ScreenUsesEvenOddPrinterWinding) {
  // A square traced twice: even-odd leaves it empty, winding fills it.
  std::vector<kraster::Punkt> p = {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}, {8, 2}, {8, 8}, {2, 8}};
  kraster::Bild b;
  b.anlegen(10, 10, kSchwarz);
  kraster::Pinsel voll;
  voll.farbe = kRot;
  // The last argument picks the rule: a ray from inside crosses two edges, which is even and so
  // outside, while the winding number of 2 is not zero and so inside.
  kraster::polygon_fuellen(b, p, voll, false);
  EXPECT_TRUE(pixel_von(b, kRot).empty());
  kraster::polygon_fuellen(b, p, voll, true);
  EXPECT_EQ(pixel_von(b, kRot).size(), 36u);
  // And through the screen routine: even-odd.
  einrichten(10, 10);
  std::vector<double> x, y;
  for (auto q : p) {
    x.push_back(q.x);
    // Turns buffer rows into the upward y of the screen routine for a surface 10 high: row 2
    // becomes y = 7.
    y.push_back(9 - q.y);
  }
  int m = 0;
  W_FLAECHE(int(x.size()), x.data(), y.data(), 1, m, 1);
  EXPECT_TRUE(pixel_von(Z.rueckpuffer, kRot).empty());
}

TEST(Flaeche, HatchStylesByPatternNumber) {
  struct Fall {
    int nr;
    // Each style is probed at pixels that must carry the hatch colour and at pixels that must stay
    // as they were. Style 5 joins the lines of 1 and 2, and style 6 the diagonals of 3 and 4,
    // where u = v or u + v = 7.
    std::vector<std::pair<int, int>> an, aus;  // (u, v) in the 8 x 8 cell from the first point
  } faelle[] = {
      {1, {{0, 0}, {5, 0}}, {{0, 1}, {3, 4}}},
      {2, {{0, 0}, {0, 5}}, {{1, 0}, {3, 4}}},
      {3, {{0, 0}, {3, 3}}, {{3, 4}, {0, 7}}},
      {4, {{7, 0}, {3, 4}}, {{0, 0}, {3, 3}}},
      {5, {{0, 3}, {3, 0}}, {{1, 1}, {3, 4}}},
      {6, {{2, 2}, {2, 5}}, {{0, 3}, {3, 0}}},
      {0, {{2, 2}, {2, 5}}, {{0, 3}, {3, 0}}},
  };
  for (const Fall& f : faelle) {
    einrichten(40, 40);
    // First point at column 8, row 39-31 = 8.
    auto x = xs({8, 30, 30, 8}), y = xs({31, 31, 10, 10});
    int m = f.nr;
    W_FLAECHE(4, x.data(), y.data(), 3, m, 2);
    for (auto [u, v] : f.an) EXPECT_EQ(Z.rueckpuffer.at(8 + u, 8 + v), kGruen) << f.nr << ":" << u << "," << v;
    for (auto [u, v] : f.aus) EXPECT_EQ(Z.rueckpuffer.at(8 + u, 8 + v), kSchwarz) << f.nr << ":" << u << "," << v;
    // Number 0 is drawn like 6 at the probed pixels, yet the caller's variable must not be changed
    // to 6.
    EXPECT_EQ(m, f.nr);
  }
}

TEST(Flaeche, PatternNumberIsLimitedTo20AndWrittenBack) {
  muster_ordner();
  einrichten(20, 20);
  auto x = xs({0, 12, 12, 0}), y = xs({19, 19, 7, 7});
  int m = 25;
  W_FLAECHE(4, x.data(), y.data(), 2, m, 1);
  EXPECT_EQ(m, 20);
  // Pattern 20: green first column, blue elsewhere, from the first point (0, row 0).
  EXPECT_EQ(Z.rueckpuffer.at(0, 0), kGruen);
  // The pattern repeats every 4 columns, so column 4 is its first column again. The colour
  // argument 1, red, plays no part for a coloured pattern.
  EXPECT_EQ(Z.rueckpuffer.at(4, 3), kGruen);
  EXPECT_EQ(Z.rueckpuffer.at(1, 0), kBlau);
}

TEST(Flaeche, MonochromePatternTakesPaletteColourOnBackground) {
  muster_ordner();
  einrichten(20, 20);
  // Gives the background a colour other than black, so painted background differs from pixels the
  // fill never touched.
  W_S_FARBE(kPaletteHintergrund, 9, 9, 9, 1);
  auto x = xs({0, 16, 16, 0}), y = xs({19, 19, 3, 3});
  int m = 1;
  W_FLAECHE(4, x.data(), y.data(), 2, m, 1);
  EXPECT_EQ(Z.rueckpuffer.at(3, 0), kRot);   // dark top row: palette colour
  // Row 8 is pattern row 0 again, as the bitmap is 8 rows high.
  EXPECT_EQ(Z.rueckpuffer.at(3, 8), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(3, 1), kraster::rgb(9, 9, 9));
}

TEST(Flaeche, BitmapBrushScaledOnlyBeyondTolerance) {
  // The pattern folder is needed only for the last part, where the slot is empty and pattern 20
  // takes its place.
  muster_ordner();
  // 8 x 8 bitmap, red left half, given as bits (mode 1, 32 bits a pixel).
  std::vector<std::uint8_t> bits(8 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x < 4) bits[std::size_t(y * 8 + x) * 4 + 2] = 255;
  struct Fall {
    double massstab;
    int periode;
  } faelle[] = {{1.0005, 8}, {2.0, 16}};
  for (const Fall& f : faelle) {
    einrichten(40, 40);
    int modus = 1;
    W_BITMAP_LADEN(modus, "", 0, f.massstab, 0, 1, 32, 8, 8, bits.data(), bits.size());
    // A successful load answers by setting the mode to 999; on failure the mode keeps its value.
    ASSERT_EQ(modus, 999);
    auto x = xs({0, 40, 40, 0}), y = xs({39, 39, 0, 0});
    int m = 3;
    W_FLAECHE(4, x.data(), y.data(), 4, m, 2);
    // The red half is 4 columns wide at scale 1.0005, where 8.004 counts as 8, and 8 columns wide
    // at scale 2, where the tile repeats from column 16.
    const int halb = f.periode / 2;
    EXPECT_EQ(Z.rueckpuffer.at(halb - 1, 0), kRot) << f.massstab;
    EXPECT_EQ(Z.rueckpuffer.at(halb, 0), kSchwarz) << f.massstab;
    EXPECT_EQ(Z.rueckpuffer.at(f.periode, 5), kRot) << f.massstab;
    EXPECT_FALSE(kshell::SCHIRM_SLOT.voll);  // released by the fill
  }
  // Empty slot: pattern bitmap n instead.
  einrichten(20, 20);
  auto x = xs({0, 12, 12, 0}), y = xs({19, 19, 7, 7});
  // The last pass of the loop emptied the slot, so kind 4 falls back to the pattern bitmaps and
  // their limit of 20.
  int m = 30;
  W_FLAECHE(4, x.data(), y.data(), 4, m, 1);
  EXPECT_EQ(m, 20);
  EXPECT_EQ(Z.rueckpuffer.at(0, 0), kGruen);
}

TEST(BitmapLaden, MissingFileOrShortBitsLeaveTheSlotEmpty) {
  const auto dir = tmpdir("laden");
  kshell::P.bitmapordner = dir.string() + "/";
  int modus = 0;
  // The name comes with its length, 11, including trailing blanks; the load of bild.bmp below
  // succeeds only if such blanks are dropped.
  W_BITMAP_LADEN(modus, "fehlt.bmp  ", 11, 1, 0, 0, 0, 0, 0, nullptr, 0);
  EXPECT_EQ(modus, 0);
  EXPECT_FALSE(kshell::SCHIRM_SLOT.voll);
  // An 8 x 8 image of 32 bits needs 256 bytes, so 10 must be refused before any pixel is read.
  std::vector<std::uint8_t> bits(10);
  modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1, 0, 1, 32, 8, 8, bits.data(), bits.size());
  EXPECT_EQ(modus, 1);
  schreiben(dir / "bild.bmp", bmp_bauen(2, 2, 24, {}, [](int, int) { return 0xff0000u; }));
  modus = 0;
  W_BITMAP_LADEN(modus, "bild.bmp   ", 11, 1, 0, 0, 0, 0, 0, nullptr, 0);
  EXPECT_EQ(modus, 999);
  EXPECT_EQ(kshell::SCHIRM_SLOT.px[0], kRot);
}

TEST(BitmapPolygon, StretchedIntoTheRectangleAndClippedToThePolygon) {
  einrichten(20, 20);
  // 2 x 2: red, green / blue, red (top row first).
  std::vector<std::uint8_t> bits(2 * 2 * 4, 0);
  auto setze = [&](int i, int r, int g, int b) {
    bits[std::size_t(i) * 4] = std::uint8_t(b);
    bits[std::size_t(i) * 4 + 1] = std::uint8_t(g);
    bits[std::size_t(i) * 4 + 2] = std::uint8_t(r);
  };
  // Index i counts row by row, so 1 is the top right pixel. Stretched from 2 x 2 to 4 x 4, each
  // source pixel covers 2 x 2 target pixels.
  setze(0, 255, 0, 0);
  setze(1, 0, 255, 0);
  setze(2, 0, 0, 255);
  setze(3, 255, 0, 0);
  int modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1, 0, 1, 32, 2, 2, bits.data(), bits.size());
  // Polygon covering only the left half of the 4 x 4 target at (4, 4).
  auto x = xs({4, 6, 6, 4}), y = xs({4, 4, 8, 8});
  W_BITMAP_POLYGON(4, x.data(), y.data(), 4, 4, 4, 4);
  // Target rows 19-4-4 = 11 .. 14, columns 4..7; the left half 4..5 drawn.
  EXPECT_EQ(Z.rueckpuffer.at(4, 11), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(5, 12), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(4, 13), kBlau);
  EXPECT_EQ(Z.rueckpuffer.at(5, 14), kBlau);
  // The green pixel would land here, inside the target rectangle but right of the polygon's edge
  // at x = 6.
  EXPECT_EQ(Z.rueckpuffer.at(6, 11), kSchwarz);
  EXPECT_EQ(Z.rueckpuffer.at(4, 15), kSchwarz);
  EXPECT_FALSE(kshell::SCHIRM_SLOT.voll);
}

TEST(BitmapPolygon, TurnedImageAndTooLargeEnlargement) {
  einrichten(30, 30);
  std::vector<std::uint8_t> bits(2 * 1 * 4, 0);
  bits[2] = 255;  // left pixel red, right green
  bits[5] = 255;
  int modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1, 90, 1, 32, 2, 1, bits.data(), bits.size());
  auto x = xs({0, 29, 29, 0}), y = xs({0, 0, 29, 29});
  // Turned by 90 degrees counter-clockwise about the lower-left corner (10, 10):
  // the image's x axis now points up and its height extends to the left.
  W_BITMAP_POLYGON(4, x.data(), y.data(), 10, 10, 4, 2);
  EXPECT_EQ(Z.rueckpuffer.at(9, 18), kRot);    // just above the corner
  EXPECT_EQ(Z.rueckpuffer.at(8, 17), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(9, 16), kGruen);  // further up
  EXPECT_EQ(Z.rueckpuffer.at(8, 15), kGruen);
  EXPECT_EQ(Z.rueckpuffer.at(10, 18), kSchwarz);
  EXPECT_EQ(Z.rueckpuffer.at(9, 19), kSchwarz);
  // Red is one of two source pixels in an area of 8, so exactly 4 pixels are red and none is lost
  // or doubled by the turn.
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kRot).size(), 4u);
  // More than 50 times the bitmap's width: nothing drawn, the slot keeps it.
  einrichten(30, 30);
  modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1, 30, 1, 32, 2, 1, bits.data(), bits.size());
  // A width of 101 for 2 bitmap pixels is a factor of 50.5, just over the limit.
  W_BITMAP_POLYGON(4, x.data(), y.data(), 10, 10, 101, 2);
  EXPECT_TRUE(pixel_von(Z.rueckpuffer, kRot).empty());
  EXPECT_TRUE(kshell::SCHIRM_SLOT.voll);
  modus = 0;
  // A failed load also drops the image still held, which leaves the slot empty for whatever runs
  // next.
  W_BITMAP_LADEN(modus, "fehlt", 5, 1, 0, 0, 0, 0, 0, nullptr, 0);
  EXPECT_FALSE(kshell::SCHIRM_SLOT.voll);
}

TEST(Flaeche, TooLargeAScaledTileLeavesTheFillUndrawn) {
  einrichten(20, 20);
  // All bytes are 255, so any tile pixel drawn would be white and break the count of 20 * 20 = 400
  // black ones.
  std::vector<std::uint8_t> bits(8 * 8 * 4, 255);
  int modus = 1;
  W_BITMAP_LADEN(modus, "", 0, 1000.0, 0, 1, 32, 8, 8, bits.data(), bits.size());
  auto x = xs({0, 19, 19, 0}), y = xs({19, 19, 0, 0});
  int m = 1;
  W_FLAECHE(4, x.data(), y.data(), 4, m, 2);
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kSchwarz).size(), 400u);
  // The slot is emptied even though nothing was drawn, unlike W_BITMAP_POLYGON, which keeps the
  // image when the enlargement is too large.
  EXPECT_FALSE(kshell::SCHIRM_SLOT.voll);
}
