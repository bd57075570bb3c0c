#include "graphics/segmente.h"

#include <gtest/gtest.h>

#include <string>

#include "core/drawdb/fields.h"
#include "gkstest.h"
#include "graphics/replay.h"

namespace {

using gkstest::fehlerzeilen;
using gkstest::kRot;
using gkstest::kSchwarz;
using gkstest::kWeiss;
using gkstest::pixel;

auto& EL = GKS_ELEMENTSPEICHER;
auto& SG = GKS_SEGMENTTABELLE;
auto& TX = GKS_TEXTSPEICHER;

bool listen_ganz() {
  using kgks::frei_folge;
  return gkstest::freiliste_ganz(EL.kopf, kElementsaetze,
                                 [](std::int32_t r) { return frei_folge(EL.kopf, EL.next, r, kElementsaetze); }) &&
         gkstest::freiliste_ganz(TX.kopf, kTextzellen,
                                 [](std::int32_t r) { return frei_folge(TX.kopf, TX.next, r, kTextzellen); }) &&
         gkstest::freiliste_ganz(SG.kopf, kSegmentsaetze,
                                 [](std::int32_t r) { return frei_folge(SG.kopf, SG.next, r, kSegmentsaetze); });
}

class Segmente : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
  // A horizontal red line at world y from x 1 to 19 (device row 10 y).
  static void linie(gint name, double y, gint farbe = 1) {
    GCRSG(name);
    GSPLCI(farbe);
    const double x[2] = {1, 19}, yy[2] = {y, y};
    GPL(2, x, yy);
    GCLSG();
  }
};

TEST_F(Segmente, DrawnSegmentIsErasedAndRedrawnByVisibility) {
  linie(5, 5);
  EXPECT_EQ(pixel(100, 50), kRot);
  EXPECT_EQ(pixel(10, 50), kRot);
  EXPECT_EQ(pixel(190, 50), kRot);
  EXPECT_EQ(pixel(191, 50), kSchwarz);
  GSVIS(5, 1);  // already visible: nothing happens
  GSVIS(5, 0);
  EXPECT_EQ(gkstest::anzahl(kRot), 0);
  GSVIS(5, 0);
  GSVIS(5, 1);
  EXPECT_EQ(pixel(100, 50), kRot);
  EXPECT_TRUE(fehlerzeilen().empty());
}

TEST_F(Segmente, HighlightingDrawsInTheHighlightColourAndBack) {
  GCRSG(8);
  GSPKID(3);
  const double x[2] = {1, 19}, y[2] = {5, 5};
  GPL(2, x, y);
  GSPKID(4);
  const double y2[2] = {2, 2};
  GPL(2, x, y2);
  GCLSG();
  GSHLIT(8, 3, 1);
  EXPECT_EQ(pixel(100, 50), kWeiss);
  EXPECT_EQ(pixel(100, 20), kRot);  // another pick id stays
  GSHLIT(8, 3, 0);
  EXPECT_EQ(pixel(100, 50), kRot);
}

TEST_F(Segmente, CallsWhileOpenChangeTheSegmentBeingBuilt) {
  GCRSG(10);
  GCRSG(11);  // refused, 10 stays open
  GSVIS(999, 0);
  GSDTEC(12345, 0);
  GSSGP(77, 0.5);
  const double x[2] = {1, 19}, y[2] = {5, 5};
  GPL(2, x, y);  // stored, not drawn
  GCLSG();
  EXPECT_EQ(gkstest::anzahl(kRot), 0);
  const std::int32_t r = kgks::segmentsatz(10);
  ASSERT_NE(r, 0);
  EXPECT_EQ(SG.flags[r] & (kSichtbar | kErkennbar), 0);
  EXPECT_EQ(SG.prioritaet[r], 0.5);
  EXPECT_EQ(SG.anzahl[r], 1);
  EXPECT_EQ(kgks::segmentsatz(11), 0);
  EXPECT_EQ(fehlerzeilen(),
            std::vector<std::string>{"gcrsg: sg already open  " + kdialog::feld_i(10, 12)});
}

TEST_F(Segmente, WrongAndMissingNamesAreReportedAndChangeNothing) {
  GDSG(0);
  GDSG(400501);
  GDSG(17);
  GSVIS(17, 0);
  GSHLIT(-3, 1, 1);
  GSSGP(400501, 1);
  GSSGP(17, 1);
  GCLSG();
  GCRSG(400501);
  linie(17, 5);
  GCRSG(17);
  auto iz = [](const char* t, std::int64_t v) { return std::string(t) + "  " + kdialog::feld_i(v, 12); };
  const std::vector<std::string> erwartet = {
      iz("gdsg: sgnr wrong", 0),   iz("gdsg: sgnr wrong", 400501), iz("gdsg: sg missing", 17),
      iz("gdsg: sg missing", 17),  iz("gdsg: sgnr wrong", -3),     iz("gssgp: sg missing", 400501),
      iz("gdsg: sg missing", 17),  "gclsg: no sg open",            iz("gcrsg: sgnr wrong", 400501),
      iz("gcrsg: sg already exists", 17)};
  EXPECT_EQ(fehlerzeilen(), erwartet);
}

TEST_F(Segmente, DeletingErasesAndFreesAndTheSameRecordsAreTakenAgain) {
  linie(1, 2);
  linie(2, 5);
  GCRSG(3);
  GTX(1, 8, "Hallo   ");
  GCLSG();
  EXPECT_EQ(SG.kopf.anzahl, 3);
  EXPECT_EQ(TX.kopf.anzahl, 5);
  GDSG(3);  // the last one: the previous becomes the last
  EXPECT_EQ(SG.kopf.letzter, kgks::segmentsatz(2));
  EXPECT_EQ(TX.kopf.anzahl, 0);
  GDSG(2);
  EXPECT_EQ(pixel(100, 50), kSchwarz);
  EXPECT_EQ(pixel(100, 20), kRot);
  GDSG(1);
  EXPECT_EQ(SG.kopf.anzahl, 0);
  EXPECT_EQ(SG.kopf.letzter, kEnde);
  EXPECT_EQ(EL.kopf.anzahl, 0);
  const std::int32_t frei = SG.kopf.frei;
  EXPECT_EQ(SG.kopf.erster, frei);
  linie(9, 5);
  EXPECT_EQ(kgks::segmentsatz(9), frei);  // the freed record is taken again
  EXPECT_TRUE(listen_ganz());
}

TEST_F(Segmente, DisplayListFillsDeletesAndRefillsToCapacity) {
  // 400 segments of markers; the last one cannot take all its records.
  static double x[2000], y[2000];
  for (int k = 0; k < 2000; ++k) {
    x[k] = 0.001 * k;
    y[k] = 1;
  }
  for (int s = 1; s <= 301; ++s) {
    GCRSG(s);
    GPM(2000, x, y);
    GCLSG();
  }
  EXPECT_EQ(EL.kopf.anzahl, kElementsaetze);
  EXPECT_EQ(EL.kopf.frei, kEnde);
  EXPECT_EQ(SG.anzahl[kgks::segmentsatz(301)], 0);  // every record refused
  // Said once, not for each of the 2000 records refused.
  EXPECT_EQ(fehlerzeilen(), std::vector<std::string>{"elins: el table full"});
  // Delete every other segment and refill the gaps.
  for (int s = 1; s <= 300; s += 2) GDSG(s);
  EXPECT_EQ(EL.kopf.anzahl, kElementsaetze / 2);
  EXPECT_TRUE(listen_ganz());
  for (int s = 1; s <= 300; s += 2) {
    GCRSG(1000 + s);
    GPM(2000, x, y);
    GCLSG();
  }
  EXPECT_EQ(EL.kopf.anzahl, kElementsaetze);
  EXPECT_TRUE(listen_ganz());
  // Each segment's records are its own: all markers of 1001 lie in it.
  const std::int32_t r = kgks::segmentsatz(1001);
  ASSERT_EQ(SG.anzahl[r], 2000);
  std::int32_t e = SG.erstes[r];
  for (int k = 0; k < 2000; ++k, e = EL.next[e]) ASSERT_EQ(EL.opcode[e], kOpMarker);
  for (int s = 2; s <= 300; s += 2) GDSG(s);
  for (int s = 1; s <= 300; s += 2) GDSG(1000 + s);
  GDSG(301);
  EXPECT_EQ(EL.kopf.anzahl, 0);
  EXPECT_EQ(SG.kopf.anzahl, 0);
  EXPECT_TRUE(listen_ganz());
  EXPECT_EQ(fehlerzeilen().size(), 1u);
  // Emptied (as every redraw begins) and filled past its end again: said
  // once more.
  GKSGIN();
  for (int s = 1; s <= 301; ++s) {
    GCRSG(s);
    GPM(2000, x, y);
    GCLSG();
  }
  EXPECT_EQ(fehlerzeilen(), (std::vector<std::string>{"elins: el table full", "elins: el table full"}));
}

TEST_F(Segmente, ATruncatedElementIsNeverStoredInPart) {
  // Fill all but two records, then a polyline of ten points needs four.
  static double x[2000], y[2000];
  for (int k = 0; k < 2000; ++k) {
    x[k] = 1;
    y[k] = 1;
  }
  GCRSG(1);
  for (int k = 0; k < kElementsaetze / 2000; ++k) GPM(2000, x, y);
  GCLSG();
  GDSG(1);
  GCRSG(1);
  for (int k = 0; k < kElementsaetze / 2000 - 1; ++k) GPM(2000, x, y);
  GPM(1998, x, y);
  GCLSG();
  GCRSG(2);
  const double px[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, py[10] = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  GPL(10, px, py);
  const double qx[3] = {1, 5, 9}, qy[3] = {9, 9, 9};
  GPL(2, qx, qy);
  GPL(2, qx, qy);
  GCLSG();
  const std::int32_t r = kgks::segmentsatz(2);
  EXPECT_EQ(SG.anzahl[r], 2);
  EXPECT_EQ(EL.opcode[SG.erstes[r]], kOpPolylinie);
  EXPECT_EQ(EL.i(SG.erstes[r], 5), 2);
  EXPECT_EQ(fehlerzeilen().back(), "elins: el table full");
}

// Every line of a full text field, 80 characters each, is drawn into the
// text pool whole, and the strings that no text line holds find room
// beside them.
TEST_F(Segmente, TextPoolHoldsAFullTextFieldAndMore) {
  auto zeile = [](std::int64_t n) {
    std::string t = "Zeile " + std::to_string(n) + " ";
    t.resize(std::size_t(kdb::kTextLen), char('a' + n % 26));
    return t;
  };
  for (std::int64_t n = 1; n <= kdb::kTextLines; ++n) {
    GCRSG(n);
    GSVIS(n, 0);
    GTX(1, 1, zeile(n));
    GCLSG();
  }
  GCRSG(kdb::kTextLines + 1);
  const std::string bemassung = "12.345";
  for (int k = 0; k < 1000; ++k) GTX(1, 1, bemassung);
  GCLSG();
  EXPECT_TRUE(fehlerzeilen().empty());
  EXPECT_EQ(TX.kopf.anzahl, kdb::kTextLines * kdb::kTextLen + 1000 * gint(bemassung.size()));
  // The last line's text reads back whole from its record.
  const std::int32_t e = EL.next[EL.next[SG.erstes[kgks::segmentsatz(kdb::kTextLines)]]];
  gint n = EL.i(e, 4);
  ASSERT_EQ(n, kdb::kTextLen);
  std::string t(std::size_t(kdb::kTextLen), ' ');
  GKTXRD(EL.i(e, 3), n, t.data(), gint(t.size()));
  EXPECT_EQ(t, zeile(kdb::kTextLines));
}

TEST_F(Segmente, TextPoolFullStoresNothingOfTheRestOfTheString) {
  std::string t(1000, 'a');
  GCRSG(1);
  GSVIS(1, 0);
  for (int k = 0; k < kTextzellen / 1000; ++k) GTX(1, 1, t);
  GTX(1, 1, t.substr(0, kTextzellen % 1000));
  GCLSG();
  EXPECT_EQ(TX.kopf.anzahl, kTextzellen);
  GCRSG(2);
  GTX(1, 1, "xyz");
  // A full pool is said once, not for every string refused.
  for (int k = 0; k < 100; ++k) GTX(1, 1, "abc");
  GCLSG();
  EXPECT_EQ(fehlerzeilen(), std::vector<std::string>{"txins: tx table full"});
  // The element of the refused string holds no cells.
  const std::int32_t e = SG.erstes[kgks::segmentsatz(2)];
  EXPECT_EQ(EL.i(EL.next[EL.next[e]], 4), 0);
  GDSG(2);
  GDSG(1);
  EXPECT_EQ(TX.kopf.anzahl, 0);
  EXPECT_TRUE(listen_ganz());
}

TEST_F(Segmente, SegmentTableFullIsReportedAtClose) {
  for (gint s = 1; s <= kSegmentsaetze; ++s) {
    GCRSG(s);
    GCLSG();
  }
  EXPECT_TRUE(fehlerzeilen().empty());
  GCRSG(400001);
  GCLSG();
  EXPECT_EQ(fehlerzeilen(), std::vector<std::string>{"gclsg: sg table full"});
  EXPECT_EQ(SG.offen.name, 0);
  EXPECT_EQ(kgks::segmentsatz(400001), 0);
}

// Each store says its own "full" once, whatever the others said before: the
// text pool full first, then the display list, then the segment table; each
// is said once however many more refusals follow, and again after the
// stores were emptied.
TEST_F(Segmente, EachStoreReportsItsOwnFullOnce) {
  static double x[2000], y[2000];
  for (int k = 0; k < 2000; ++k) {
    x[k] = 0.001 * k;
    y[k] = 1;
  }
  const std::string t(1000, 'a');
  const std::vector<std::string> alle = {"txins: tx table full", "elins: el table full", "gclsg: sg table full"};
  for (int lauf = 1; lauf <= 2; ++lauf) {
    SCOPED_TRACE(lauf);
    if (lauf == 2) GKSGIN();
    gint name = 1;
    GCRSG(name);
    GSVIS(name, 0);
    for (int k = 0; k <= kTextzellen / 1000; ++k) GTX(1, 1, t);
    for (int k = 0; k < 10; ++k) GTX(1, 1, "abc");
    GCLSG();
    EXPECT_EQ(TX.kopf.anzahl, kTextzellen);
    // The display list's records run out: each segment takes as many as
    // are left, more markers than there are records.
    while (EL.kopf.frei != kEnde && name < 1000) {
      GCRSG(++name);
      GSVIS(name, 0);
      GPM(2000, x, y);
      GCLSG();
    }
    for (int k = 0; k < 10; ++k) {
      GCRSG(++name);
      GPM(10, x, y);
      const Wort w[8]{};
      EXPECT_EQ(ELINS(kOpMarker, w), 1);
      GCLSG();
    }
    // Empty segments until the table is full, and ten more.
    while (SG.kopf.anzahl < kSegmentsaetze && name < kSegmentnamen - 20) {
      GCRSG(++name);
      GCLSG();
    }
    for (int k = 0; k < 10; ++k) {
      GCRSG(++name);
      GCLSG();
    }
    EXPECT_EQ(SG.kopf.anzahl, kSegmentsaetze);
    std::vector<std::string> soll;
    for (int k = 0; k < lauf; ++k) soll.insert(soll.end(), alle.begin(), alle.end());
    EXPECT_EQ(fehlerzeilen(), soll);
  }
}

std::string g_folge;

TEST_F(Segmente, RedrawPutsAreasUnderLinesAndTextsOnTop) {
  // Created in the order text, area, line.
  GCRSG(1);
  GSCHH(2.0);
  GTX(5, 5, "Text");
  GCLSG();
  GCRSG(2);
  GSFAIS(1);
  GSFACI(2);
  const double fx[5] = {0, 20, 20, 0, 0}, fy[5] = {0, 0, 10, 10, 0};
  GFA(5, fx, fy);
  GCLSG();
  linie(3, 8);
  GCLRWK(1, 0);
  EXPECT_EQ(gkstest::anzahl(kRot), 0);
  GRSGWK(1);
  EXPECT_EQ(pixel(100, 80), kRot);  // the line lies on the area
  EXPECT_EQ(pixel(100, 50), gkstest::kGruen);
  // The order of the drawing calls: area, line, text.
  g_folge.clear();
  kgks::SHELL.w_text = [](const char*, int, const int&, const double&, const double&, const int&,
                          const int&, const int&, const int&, const int&, const int&, const int&,
                          const double&, const double&, const double&,
                          const double&) { g_folge += 'T'; };
  kgks::KERN.gkltpl = [](const gint&, const double*, const double*, const gint&, const gint&,
                         const double&) {
    g_folge += 'L';
    return 0;
  };
  kgks::KERN.gkhatc = [](const gint&, double*, double*, const gint&, const gint&, const gint&,
                         const double&) { g_folge += 'F'; };
  GRSGWK(1);
  EXPECT_EQ(g_folge, "FLT");
  GRSGWK(0);
  EXPECT_EQ(fehlerzeilen().back(), "grsgwk: wk_id wrong  " + kdialog::feld_i(0, 12));
}

TEST_F(Segmente, RedrawOfOneSegmentAndOfOneColour) {
  GCRSG(4);
  GSPLCI(1);
  const double x[2] = {1, 19}, y[2] = {5, 5}, y2[2] = {2, 2};
  GPL(2, x, y);
  GSPLCI(3);
  GPL(2, x, y2);
  GCLSG();
  GCLRWK(1, 0);
  GCSGCO(1, 4, 3);
  EXPECT_EQ(pixel(100, 50), kSchwarz);
  EXPECT_EQ(pixel(100, 20), gkstest::kBlau);
  GCSGWK(1, 4);
  EXPECT_EQ(pixel(100, 50), kRot);
  GCSGWK(12, 4);
  EXPECT_EQ(fehlerzeilen().size(), 1u);
}

TEST_F(Segmente, BlockRecordsRoundTrip) {
  Wort w[11 * 3];
  for (int k = 0; k < 33; ++k) w[k] = wr(k * 0.5);
  GCRSG(3);
  Wort kopf[8] = {};
  kgks::satz_anhaengen(9, kopf);
  GKELBL(-9, 11, 3, w);
  GCLSG();
  const std::int32_t r = kgks::segmentsatz(3);
  EXPECT_EQ(SG.anzahl[r], 1 + 5);  // the head and ceil(33 / 8) records
  gint satz = SG.erstes[r];
  Wort z[33] = {};
  GKELBR(satz, 11, 3, z);
  for (int k = 0; k < 33; ++k) EXPECT_EQ(rw(z[k]), k * 0.5);
  EXPECT_EQ(satz, EL.kopf.letzter);  // ends on the last record read
  EXPECT_EQ(EL.i(std::int32_t(satz), 2), 0);  // padded behind word 33
}

}  // namespace
