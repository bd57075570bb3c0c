/*
 * Runs the property dialogs for beams (501), plates (503) and membranes (504) on scripted answers
 * and checks the return status, the record filled in and the lines of the transcript. The beam
 * dialog works on a record passed by reference, the other two on the global FED_AKTUELL, for which
 * ecken() is called first. A script is loaded before the dialog call; after a refused ok the
 * dialog opens again and takes the next answers, and once these run out it is cancelled and
 * returns 1. Lengths are typed in cm and moduli in MN/m², while the records hold m and kN/m².
 */
#include "fe/modell/eigenschaftsdialoge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "design/betonwerte.h"
#include "fe/modell/dialogvorlagen.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "tests/fe/fetest.h"

namespace {

// Texts of the message boxes in the order they came. It stands at namespace scope because the hook
// that fills it captures nothing; a test that counts boxes per case clears it in between.
std::vector<std::string> boxen_eigenschaft;

// Gives each test freshly registered templates and an empty box list, and undoes its changes to
// the global dialog state afterwards.
class Eigenschaftsdialoge : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kdlg::LAEUFER = nullptr;
    kfe::dialogvorlagen_eintragen();
    boxen_eigenschaft.clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen_eigenschaft.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kshell::skript_aus_text("");
    // Registered again because a test may have removed templates, which would make dialogs fail in
    // whatever runs next.
    kfe::dialogvorlagen_eintragen();
    FeTest::TearDown();
  }
  static bool im_protokoll(const std::string& z) {
    const auto& p = kshell::protokoll_zeilen();
    // The whole line has to match, leading blanks included.
    return std::find(p.begin(), p.end(), kbase::L1(z)) != p.end();
  }
  // The T-beam of the hand calculation: bw 25, h0 60, b1 80 / h1 18,
  // b2 40 / h2 15 cm.
  static kfe::BalkenSatz tbalken() {
    kfe::BalkenSatz s{};
    // The flange widths count beside the web, not across it: the area is 0.25·0.6 + 0.8·0.18 +
    // 0.4·0.15 = 0.354 m².
    s[1] = 0.25, s[2] = 0.8, s[3] = 0.4, s[4] = 0.6, s[5] = 0.18, s[6] = 0.15;
    s[7] = 30000000, s[9] = 25, s[17] = s[18] = 0.05;
    // Codes lie in the record of doubles as the bit pattern of an integer, so they must be written
    // and read with bit_cast; a plain assignment of 4 would store other bits.
    s[20] = std::bit_cast<double>(std::int64_t{4});
    s[21] = std::bit_cast<double>(std::int64_t{1});
    return s;
  }
};

TEST_F(Eigenschaftsdialoge, RealsAreShownWithTrailingZerosCutAndReadWithACommaAsThePoint) {
  auto d = kdlg::dialog_anlegen(503);
  const struct {
    double wert;
    const char* text;
  } zeigen[] = {{25.0, "25.0"}, {0.2, "0.20"}, {0.035, "0.035"}, {838750.9004, "838750.90"}, {-3.5, "-3.50"}};
  // Three decimals are formed first, then zeros at the end are cut: 838750.9004 becomes 838750.900
  // and shows as 838750.90, while 25.000 keeps one zero.
  for (const auto& z : zeigen) {
    EXPECT_EQ(DLG_SETREAL(*d, 1009, z.wert), 0);
    EXPECT_EQ(d->text(1009), z.text) << z.wert;
  }
  EXPECT_EQ(DLG_SETREAL(*d, 1009, 1e20), 1);  // does not fit F20.3
  const struct {
    const char* text;
    int status;
    double wert;
  } lesen[] = {{"0,2", 0, 0.2}, {"  12.5 cm", 0, 12.5}, {"1e3", 0, 1000}, {"", 1, 0}, {"   ", 1, 0}, {"abc", 1, 0}};
  // Text after the number, such as a unit, is ignored. Empty, blank or non-numeric input returns
  // 1, shows one box and sets the value to 0; the start value -1 proves that it is written even
  // then.
  for (const auto& l : lesen) {
    boxen_eigenschaft.clear();
    d->text_setzen(1009, l.text);
    double v = -1;
    EXPECT_EQ(DLG_GETREAL(*d, 1009, v), l.status) << l.text;
    EXPECT_DOUBLE_EQ(v, l.wert) << l.text;
    EXPECT_EQ(boxen_eigenschaft, l.status ? std::vector<std::string>{"Eingabefehler"} : std::vector<std::string>{}) << l.text;
  }
}

// Both flanges lie at the top edge and the centroid is measured from the bottom: (0.15·0.3 +
// 0.144·0.51 + 0.06·0.525) / 0.354 = 0.42356 m for the T-beam.
TEST_F(Eigenschaftsdialoge, SectionValuesOfTheTBeam) {
  struct Fall {
    kfe::BalkenSatz s;
    double a, zs, i, iers, steg;
  };
  kfe::BalkenSatz start{};
  // Equal flanges are easy to follow by hand: I = 0.00301667, less the slab strip's own
  // 1.3·0.2³/12 = 0.00086667, gives the 0.00215 expected in s[10].
  start[1] = 0.3, start[2] = start[3] = 0.5, start[4] = 0.4, start[5] = start[6] = 0.2;
  for (Fall f : {Fall{tbalken(), 0.354, 0.42356, 0.00898471525, 0.008387509, 0.10875},
                 Fall{start, 0.32, 0.2625, 0.00301667, 0.00215, 0.06}}) {
    TBALKEN_WERTE(f.s);
    EXPECT_NEAR(f.s[15], f.a, 1e-12);
    EXPECT_NEAR(f.s[22], f.zs, 5e-6);
    EXPECT_NEAR(f.s[13], f.i, 5e-9);
    EXPECT_NEAR(f.s[10], f.iers, 5e-9);
    EXPECT_NEAR(f.s[11], f.i / f.iers, 2e-3);
    // Web width times the height below the mean flange thickness: 0.25·(0.6 - 0.165) = 0.10875,
    // and 0.3·(0.4 - 0.2) = 0.06 for the second section.
    EXPECT_NEAR(f.s[16], f.steg, 1e-12);
    EXPECT_EQ(f.s[12], 0.0);
    EXPECT_EQ(f.s[14], 0.0);
  }
}

// The button writes the typed section and its results into the record at once, so the cancel that
// follows returns 1 but does not restore the old values.
TEST_F(Eigenschaftsdialoge, BerechnenShowsTheSectionAndKeepsItAfterCancel) {
  kfe::BalkenSatz s{};
  s[1] = 0.3, s[2] = s[3] = 0.5, s[4] = 0.4, s[5] = s[6] = 0.2, s[7] = 30000000, s[17] = s[18] = 0.05;
  s[20] = std::bit_cast<double>(std::int64_t{4});
  kshell::skript_aus_text(
      "antwort 501 text 1041 25\nantwort 501 text 1039 60\nantwort 501 text 1042 80\n"
      "antwort 501 text 1038 18\nantwort 501 text 1043 40\nantwort 501 text 1040 15\n"
      "antwort 501 knopf 1046\nantwort 501 abbrechen\n");
  EXPECT_EQ(DLG_UNTERZUG(s), 1);
  // Shown in cm⁴: 0.00898471525 m⁴ times 1e8. Field 1047 is the ratio of the two displays,
  // 898471.525 / 838750.90 = 1.071.
  EXPECT_TRUE(im_protokoll("  1044 anzeige: 898471.525"));
  EXPECT_TRUE(im_protokoll("  1045 anzeige: 838750.90"));
  EXPECT_TRUE(im_protokoll("  1047 anzeige: 1.071"));
  EXPECT_NEAR(s[15], 0.354, 1e-12);
  EXPECT_NEAR(s[22], 0.42356, 5e-6);
}

// Pins the limits from both sides: a flange as high as the beam (60 of 60 cm) is refused, 59.9 cm
// passes, and a steel distance of exactly 0.4·60 = 24 cm still passes.
TEST_F(Eigenschaftsdialoge, BeamDialogRefusesImplausibleSectionsAndShowsItAgain) {
  kfe::BalkenSatz s = tbalken();
  kshell::skript_aus_text(
      "antwort 501 text 1038 60\nantwort 501 ok\n"       // h1 = h0: refused
      "antwort 501 text 1038 59,9\nantwort 501 text 1051 24\n"  // d1 = 0.4 h0
      "antwort 501 wahl 1061 2\nantwort 501 text 1048 33000\nantwort 501 haken 1053 1\nantwort 501 ok\n");
  EXPECT_EQ(DLG_UNTERZUG(s), 0);
  EXPECT_NEAR(s[5], 0.599, 1e-12);
  EXPECT_NEAR(s[17], 0.24, 1e-12);
  EXPECT_NEAR(s[7], 33000000, 1e-6);
  // This is E / (2·(1 + 0.2)), here 13750000 kN/m², so it has to follow each change of the
  // modulus.
  EXPECT_NEAR(s[8], 33000000 * 0.5 / 1.2, 1e-6);
  EXPECT_EQ(std::bit_cast<std::int64_t>(s[19]), 1);
  EXPECT_EQ(std::bit_cast<std::int64_t>(s[20]), 2);
  EXPECT_GT(s[13], 0.0);  // section values of the accepted input
}

// Fields go into the record one by one as they are read, so the two thicknesses before the faulty
// one stay stored although the dialog ends with a cancel.
TEST_F(Eigenschaftsdialoge, PlateDialogKeepsValuesReadBeforeAFailingField) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  kshell::skript_aus_text("antwort 503 text 1009 30\nantwort 503 text 1011 28\nantwort 503 text 1013 abc\nantwort 503 ok\n");
  EXPECT_EQ(DLG_PLATTE(), 1);  // shown again, then the script has no answer
  EXPECT_EQ(boxen_eigenschaft, std::vector<std::string>{"Eingabefehler"});
  EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HX], 0.30, 1e-12);
  EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HY], 0.28, 1e-12);
}

// A membrane thinner than 1 cm is refused as a plate is (before, h = 0
// passed).
TEST_F(Eigenschaftsdialoge, MembraneDialogRefusesZeroThicknessAndKeepsTheDirections) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  // A marker value: the membrane dialog must leave this second thickness alone.
  FED_AKTUELL.daten[kfe::D_HY] = 0.33;
  kshell::skript_aus_text("antwort 504 text 1025 0\nantwort 504 ok\n");
  EXPECT_EQ(DLG_SCHEIBE(), 1);
  EXPECT_TRUE(im_protokoll("  1032 feld (gesperrt): 0.0"));
  // The 45 goes to the locked field 1032 and must not reach the directions, which stay at 0 and 90
  // degrees.
  kshell::skript_aus_text("antwort 504 text 1025 24\nantwort 504 text 1032 45\nantwort 504 ok\n");
  EXPECT_EQ(DLG_SCHEIBE(), 0);
  EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HX], 0.24, 1e-12);
  EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_HY], 0.33, 1e-12);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_X], 0.0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_Y], 90.0);
}

// A number the field could not show again (F20.3: 1e16 and more, -1e15
// and less) is an input error: the dialog would refuse to open on it the
// next time, and an E modulus of 1.8e305 MN/m² would be infinite in the record.
// The largest number that fits is taken, in every field.
TEST_F(Eigenschaftsdialoge, NumbersTheFieldCannotShowAgainAreRefused) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  for (const auto& [nr, feld] : {std::pair{503, 1013}, std::pair{504, 1026}}) {
    SCOPED_TRACE(nr);
    boxen_eigenschaft.clear();
    const std::string a = "antwort " + std::to_string(nr) + " ", f = "text " + std::to_string(feld);
    // Two refusals, then the largest value: 999999999999999 takes 15 digits, the point and three
    // decimals, 19 of the 20 places.
    kshell::skript_aus_text(a + f + " 1.8e305\n" + a + "ok\n" + a + f + " 1e16\n" + a + "ok\n" + a + f +
                            " 999999999999999\n" + a + "ok\n");
    EXPECT_EQ(nr == 503 ? DLG_PLATTE() : DLG_SCHEIBE(), 0);
    EXPECT_EQ(boxen_eigenschaft, (std::vector<std::string>{"Eingabefehler", "Eingabefehler"}));
    EXPECT_DOUBLE_EQ(FED_AKTUELL.daten[kfe::D_EMODUL], 999999999999999e3);
  }
  boxen_eigenschaft.clear();
  kfe::BalkenSatz s = tbalken();
  kshell::skript_aus_text(
      "antwort 501 text 1048 1.8e305\nantwort 501 ok\n"
      "antwort 501 text 1048 999999999999999\nantwort 501 text 1039 1e200\nantwort 501 knopf 1046\n"
      "antwort 501 ok\nantwort 501 text 1039 60\nantwort 501 ok\n");
  EXPECT_EQ(DLG_UNTERZUG(s), 0);
  // One box for the modulus and two for the height 1e200, since the button and ok each read the
  // fields and refuse it.
  EXPECT_EQ(boxen_eigenschaft, (std::vector<std::string>{"Eingabefehler", "Eingabefehler", "Eingabefehler"}));
  EXPECT_DOUBLE_EQ(s[7], 999999999999999e3);
  EXPECT_NEAR(s[4], 0.6, 1e-12);
  // The codes pass too, because small integers read as doubles are tiny but finite.
  for (double v : s) EXPECT_TRUE(std::isfinite(v));
}

// An E modulus of 0 or below (0, -0, -5 MN/m²) is refused in the plate,
// membrane and beam dialogs as a thickness below 1 cm is: the dialog is
// shown again until the modulus is above 0 (the solver stops on any other;
// before, "erfolgreich erstellt" came first).
TEST_F(Eigenschaftsdialoge, EModulusOfZeroOrBelowIsRefused) {
  const auto geoeffnet = [](const std::string& auf) {
    const auto& p = kshell::protokoll_zeilen();
    return std::count_if(p.begin(), p.end(), [&](const std::string& z) { return z.rfind(auf, 0) == 0; });
  };
  ecken({{0, 0}, {1, 0}, {1, 1}});
  for (const auto& [nr, feld] : {std::pair{503, 1013}, std::pair{504, 1026}}) {
    SCOPED_TRACE(nr);
    const std::string a = "antwort " + std::to_string(nr) + " ", f = "text " + std::to_string(feld);
    const std::string auf = "DIALOG " + std::to_string(nr) + " auf";
    const auto dlg = [nr] { return nr == 503 ? DLG_PLATTE() : DLG_SCHEIBE(); };
    // Counted before the run, so that openings already in the transcript drop out of the
    // difference.
    const auto vorher = geoeffnet(auf);
    kshell::skript_aus_text(a + f + " 0\n" + a + "ok\n" + a + f + " -0\n" + a + "ok\n" + a + f + " -5\n" + a + "ok\n");
    EXPECT_EQ(dlg(), 1);  // refused three times, then the script has no answer
    EXPECT_EQ(geoeffnet(auf) - vorher, 4);
    kshell::skript_aus_text(a + f + " -5\n" + a + "ok\n" + a + f + " 0,001\n" + a + "ok\n");
    EXPECT_EQ(dlg(), 0);
    // 0,001 MN/m² is 1 kN/m², the smallest step that three decimals can show.
    EXPECT_DOUBLE_EQ(FED_AKTUELL.daten[kfe::D_EMODUL], 1.0);
  }
  kfe::BalkenSatz s = tbalken();
  const auto vorher = geoeffnet("DIALOG 501 auf");
  kshell::skript_aus_text(
      "antwort 501 text 1048 0\nantwort 501 ok\nantwort 501 text 1048 -5\nantwort 501 ok\n"
      "antwort 501 text 1048 33000\nantwort 501 ok\n");
  EXPECT_EQ(DLG_UNTERZUG(s), 0);
  EXPECT_EQ(geoeffnet("DIALOG 501 auf") - vorher, 3);
  EXPECT_DOUBLE_EQ(s[7], 33000000.0);
  // Unlike unreadable input, a modulus of 0 or below brings the dialog back without a message box.
  EXPECT_TRUE(boxen_eigenschaft.empty());
}

// The entries of a list or combo box as the transcript shows them when
// dialog `nr` opened last.
std::vector<std::string> transkript_eintraege(const std::string& dialog_auf, const std::string& element) {
  const auto& p = kshell::protokoll_zeilen();
  // Searching backwards finds the last opening; base() of that position is the line after it, so
  // the search for the element starts inside this dialog. If either line is missing, the result is
  // empty.
  const auto auf = std::find(p.rbegin(), p.rend(), dialog_auf);
  std::vector<std::string> e;
  if (auf == p.rend()) return e;
  auto it = std::find(auf.base(), p.end(), element);
  if (it == p.end()) return e;
  // Entries are indented by four blanks and the first line with less ends the list. The seven
  // characters cut off are the indent, a one-digit number, the selection mark and a blank.
  for (++it; it != p.end() && it->rfind("    ", 0) == 0; ++it) e.push_back(it->substr(7));
  return e;
}

TEST_F(Eigenschaftsdialoge, MaterialListsFollowTheDesignCode) {
  struct Fall {
    std::int64_t norm;
    std::size_t stahl, beton;
    std::int64_t stahl_nachher;
  };
  // The steel code is preset to 2: code 1 lists three steels and keeps it, code 3 lists one, so
  // the choice falls back to 1.
  for (const Fall& f : {Fall{1, 3, 5, 2}, Fall{3, 1, 9, 1}}) {
    FE_MODELL.FE_NORM = f.norm;
    ecken({{0, 0}, {1, 0}, {1, 1}});
    FED_AKTUELL.code_setzen(kfe::D_STAHL, 2);
    kshell::skript_aus_text("antwort 503 wahl 1005 2\nantwort 503 ok\n");
    ASSERT_EQ(DLG_PLATTE(), 0);
    const auto stahl = transkript_eintraege("DIALOG 503 auf: Dialog Plattenelemente", "  1007 auswahl");
    const auto beton = transkript_eintraege("DIALOG 503 auf: Dialog Plattenelemente", "  1005 auswahl");
    ASSERT_EQ(stahl.size(), f.stahl);
    ASSERT_EQ(beton.size(), f.beton);
    EXPECT_EQ(beton[1], f.norm == 1 ? "B 25" : "C16/20") << testing::PrintToString(beton);
    EXPECT_EQ(stahl[0].substr(0, 3), f.norm == 1 ? "BSt" : stahl[0].substr(0, 3));
    EXPECT_EQ(FED_AKTUELL.code(kfe::D_STAHL), f.stahl_nachher);
    EXPECT_EQ(FED_AKTUELL.code(kfe::D_BETON), 2);
    // Choosing the concrete put its mean E modulus (MN/m²) into the field.
    double ecm = 0.0;
    STB_GET_ECM(f.norm, -2, ecm);
    EXPECT_NEAR(FED_AKTUELL.daten[kfe::D_EMODUL], ecm * 1000, 1e-6);
  }
}

// A dialog that cannot be made fails with a message (before, it reported
// success and the caller went on with the unchanged record).
TEST_F(Eigenschaftsdialoge, MissingTemplateFailsWithAMessage) {
  kfe::BalkenSatz s = tbalken();
  for (int nr : {501, 503, 504}) kdlg::vorlage_entfernen(nr);
  EXPECT_EQ(DLG_UNTERZUG(s), 1);
  EXPECT_EQ(DLG_PLATTE(), 1);
  EXPECT_EQ(DLG_SCHEIBE(), 1);
  EXPECT_EQ(boxen_eigenschaft, (std::vector<std::string>{"Dialog kann nicht angezeigt werden: 501",
                                               "Dialog kann nicht angezeigt werden: 503",
                                               "Dialog kann nicht angezeigt werden: 504"}));
}

}  // namespace
