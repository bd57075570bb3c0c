// Output device: metafile files and records, print colour modes, print job
// calls, printer settings file, fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "platform/dienste.h"
#include "platform/druckerini.h"
#include "platform/menue.h"
#include "platform/emf.h"
#include "tests/dateigrenze.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::D;
using kshell::Z;

namespace {

// Tests drawing and printing by what arrives at the far end: calls caught by a recording device,
// the text of the printer settings file, or the bytes of a metafile. The print tests place a
// Protokoll object in the shared D.geraet, draw or run a job, then compare its lists. The settings
// tests write a file, read it back and compare both its lines and the failure messages. The
// metafile tests use this little-endian reader to walk the header and the records. D, Z, P, the
// failure list and the hooks belong to the whole process, so what one test leaves there reaches
// the next unless it is cleared.
std::uint32_t get32(const std::vector<std::uint8_t>& d, std::size_t p) {
  return d[p] | (std::uint32_t(d[p + 1]) << 8) | (std::uint32_t(d[p + 2]) << 16) |
         (std::uint32_t(d[p + 3]) << 24);
}

// Records what reaches the device.
struct Protokoll : kshell::Ausgabegeraet {
  struct Strich {
    int x1, y1, x2, y2;
    std::uint32_t farbe;
    int breite;
  };
  // The lists are pointers into the fixture because D.geraet owns this device and a finished job
  // destroys it. The record must outlive the device: the job test compares ablauf after ausgabe()
  // has become null. All four have to be set before the first drawing call, since the overrides
  // use them unchecked.
  std::vector<Strich>* striche;
  std::vector<kraster::Pinsel>* pinsel;
  std::vector<kshell::TextAuftrag>* texte;
  std::vector<std::string>* ablauf;
  // At 600 dpi these pixels give 4960 / 600 * 0.0254 = 0.209973 m by 7016 / 600 * 0.0254 =
  // 0.297011 m, an A4 sheet. The page size test expects exactly these figures, so changing one
  // value means changing the other.
  int dpi = 600, w = 4960, h = 7016;
  bool bitmaps = true;
  void clip(const kraster::Rechteck&) override {}
  void linie(int x1, int y1, int x2, int y2, std::uint32_t f, int b) override {
    striche->push_back({x1, y1, x2, y2, f, b});
  }
  // Only the brush is kept, as the fill tests ask how an area is filled and not where it lies.
  void flaeche(const std::vector<kraster::Punkt>&, const kraster::Pinsel& p) override {
    pinsel->push_back(p);
  }
  void bild(const std::vector<kraster::Punkt>&, const std::vector<std::uint32_t>&, int, int, double,
            double, int, int, double) override {
    ablauf->push_back("bild");
  }
  void text(const kshell::TextAuftrag& t) override { texte->push_back(t); }
  bool kann_bitmaps() const override { return bitmaps; }
  int dpi_x() const override { return dpi; }
  int dpi_y() const override { return dpi; }
  int seite_breite() const override { return w; }
  int seite_hoehe() const override { return h; }
  // The job calls return true, so the tests see the normal course; a device that refuses a
  // document or a page is not played here.
  bool dokument_beginnen(const std::string& n) override {
    ablauf->push_back("dok:" + n);
    return true;
  }
  bool seite_beginnen() override {
    ablauf->push_back("seite");
    return true;
  }
  bool seite_beenden() override {
    ablauf->push_back("seite-ende");
    return true;
  }
  bool dokument_beenden() override {
    ablauf->push_back("dok-ende");
    return true;
  }
  void abbrechen() override { ablauf->push_back("abbruch"); }
};

struct DruckTest : ::testing::Test {
  std::vector<Protokoll::Strich> striche;
  std::vector<kraster::Pinsel> pinsel;
  std::vector<kshell::TextAuftrag> texte;
  std::vector<std::string> ablauf;
  // Borrowed pointer for switching device properties in a test. It is valid only as long as
  // D.geraet holds the object, so it must not be used after W_DRUCK_ENDE(0) or TearDown.
  Protokoll* geraet = nullptr;
  void SetUp() override {
    einrichten(20, 20);
    auto g = std::make_unique<Protokoll>();
    g->striche = &striche;
    g->pinsel = &pinsel;
    g->texte = &texte;
    g->ablauf = &ablauf;
    geraet = g.get();
    D.geraet = std::move(g);
    D.status = 2;
    // Entry 0 is black and entry 5 red, so a recorded colour shows at once whether a call used
    // entry zero or the entry it was given.
    W_S_DRUCKFARBE(0, 0, 0, 0, 0.0);
    W_S_DRUCKFARBE(5, 255, 0, 0, 0.25);
    W_S_DRUCKMODUS(1.0, 0, 1);
    // Rows are counted from this height downwards: a y of 2 reaches the device as 1000 - 2 = 998.
    // W_DRUCK_BEGINN replaces it with the page height of the device.
    Z.geraet_hoehe = 1000;
  }
  void TearDown() override {
    D.geraet.reset();
    // The print mode outlives the device, so a factor or colour mode set by a test has to be put
    // back for the tests that follow.
    W_S_DRUCKMODUS(1.0, 0, 1);
  }
  // Leaves one line, one text and three brushes per call. The order of the three fills is fixed by
  // the colour test, which reads pinsel[0] as the hatch, pinsel[1] as solid with pattern 0 and
  // pinsel[2] as solid with pattern 1.
  void alles_zeichnen() {
    W_DR_DICKE_LINIE(0, 0, 10, 10, 5, 1);
    W_DR_TEXT("Abc", 3, 3, 5, 5, 5, 1, 0, 0, 0, 1, 4, 1, 0, 0, 10);
    std::vector<double> x = {0, 10, 10}, y = {0, 0, 10};
    int m = 1;
    W_DR_FLAECHE(3, x.data(), y.data(), 3, m, 5);  // hatch
    m = 0;
    W_DR_FLAECHE(3, x.data(), y.data(), 1, m, 5);  // solid, pattern 0
    m = 1;
    W_DR_FLAECHE(3, x.data(), y.data(), 1, m, 5);  // solid, pattern 1
  }
};

}  // namespace

// Each row gives a mode and the colour expected for line, text, hatch and the two solid fills.
// Modes 1 and -1 keep the own colour throughout. Modes 3 and 0 turn everything to entry zero
// except the solid fill with pattern 1, and modes 2 and 4 spare the text as well. In mode 2, for
// example, line, hatch and pattern 0 come out black while text and pattern 1 stay red.
TEST_F(DruckTest, ColourModesChooseEntryZeroOrTheOwnColour) {
  const std::uint32_t rot = kRot, null = kSchwarz;
  struct Fall {
    int modus;
    std::uint32_t linie, text, schraffur, voll0, voll1;
  } faelle[] = {
      {1, rot, rot, rot, rot, rot},      {-1, rot, rot, rot, rot, rot},
      {3, null, null, null, null, rot},  {0, null, null, null, null, rot},
      {2, null, rot, null, null, rot},   {4, null, rot, null, null, rot},
  };
  for (const Fall& f : faelle) {
    // The lists grow with each drawing call, so they are emptied per mode; otherwise the size
    // checks would fail from the second mode on and index 0 would still show the first.
    striche.clear();
    texte.clear();
    pinsel.clear();
    W_S_DRUCKMODUS(1.0, 0, f.modus);
    alles_zeichnen();
    ASSERT_EQ(striche.size(), 1u);
    ASSERT_EQ(texte.size(), 1u);
    ASSERT_EQ(pinsel.size(), 3u);
    EXPECT_EQ(striche[0].farbe, f.linie) << f.modus;
    EXPECT_EQ(texte[0].farbe, f.text) << f.modus;
    EXPECT_EQ(pinsel[0].farbe, f.schraffur) << f.modus;
    EXPECT_EQ(pinsel[1].farbe, f.voll0) << f.modus;
    EXPECT_EQ(pinsel[2].farbe, f.voll1) << f.modus;
  }
}

TEST_F(DruckTest, LineWidthFactorAndRowsFromTheDeviceHeight) {
  W_S_DRUCKMODUS(2.5, 0, 1);
  W_DR_DICKE_LINIE(1, 2, 3, 4, 5, 3);
  // Factor 0 would make the width 3 * 0 = 0, yet the device must still get a line of one pixel.
  W_S_DRUCKMODUS(0, 0, 1);
  W_DR_DICKE_LINIE(1, 2, 3, 4, 5, 3);
  ASSERT_EQ(striche.size(), 2u);
  EXPECT_EQ(striche[0].breite, 8);  // R(7.5)
  EXPECT_EQ(striche[1].breite, 1);
  EXPECT_EQ(striche[0].y1, 998);
  EXPECT_EQ(striche[0].y2, 996);
}

TEST_F(DruckTest, DeviceWithoutBitmapsFillsSolid) {
  // The device already sits in D.geraet, so the switch acts through the borrowed pointer. The
  // hatch with pattern 3 must then arrive as a plain solid brush.
  geraet->bitmaps = false;
  std::vector<double> x = {0, 10, 10}, y = {0, 0, 10};
  int m = 3;
  W_DR_FLAECHE(3, x.data(), y.data(), 3, m, 5);
  ASSERT_EQ(pinsel.size(), 1u);
  EXPECT_EQ(pinsel[0].art, kraster::Pinsel::Voll);
}

TEST_F(DruckTest, PageSizeFromResolutionAndJobSequence) {
  // The folder has a dot of its own, which checks that only the extension after the last separator
  // is cut: the document name becomes P:\Bau.v2\Halle, then % and the title.
  kshell::P.projektdatei = "P:\\Bau.v2\\Halle.P64";
  D.titel = "Plan1";
  double wpx, hpx, wm, hm, pxm, pym;
  int kopien = 0;
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  EXPECT_EQ(wpx, 4960);
  EXPECT_EQ(hpx, 7016);
  EXPECT_NEAR(wm, 0.209973, 1e-6);
  EXPECT_NEAR(hm, 0.297011, 1e-6);
  EXPECT_NEAR(pxm, 0.0000423333, 1e-10);
  EXPECT_EQ(kopien, 1);
  EXPECT_EQ(Z.geraet_hoehe, 7016);
  EXPECT_EQ(D.status, 0);
  W_SEITE_BEGINN();
  W_SEITE_ENDE(0);
  // With 99 the document is closed but the device stays in place, which lets the second
  // W_DRUCK_BEGINN run on the same printer without setting a new one.
  W_DRUCK_ENDE(99);  // keeps the printer
  ASSERT_NE(kshell::ausgabe(), nullptr);
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  W_SEITE_BEGINN();
  W_SEITE_ENDE(1);  // abort
  W_SEITE_ENDE(0);  // skipped after the abort
  // After an abort the end of the job reports nothing more to the device, so the expected list
  // stops at "abbruch" without "seite-ende" or "dok-ende". The device is still released.
  W_DRUCK_ENDE(0);
  EXPECT_EQ(kshell::ausgabe(), nullptr);
  std::vector<std::string> soll = {"dok:P:\\Bau.v2\\Halle%Plan1", "seite", "seite-ende", "dok-ende",
                                   "dok:P:\\Bau.v2\\Halle%Plan1", "seite", "abbruch"};
  EXPECT_EQ(ablauf, soll);
  // The project file also goes into the window title, so it must not stay set for other tests.
  kshell::P.projektdatei.clear();
}

// Every call here has to cope with an empty D.geraet, including page and job ends that had no
// beginning. Status 2 at the end shows that none of them reported a started job; W_DRUCK_BEGINN
// would have set it to 0.
TEST(Drucker, NoDeviceDrawsNothingAndDoesNotCrash) {
  einrichten(10, 10);
  D.geraet.reset();
  std::vector<double> x = {0, 1, 1}, y = {0, 0, 1};
  int m = 30;
  W_DR_DICKE_LINIE(0, 0, 1, 1, 1, 1);
  W_DR_FLAECHE(3, x.data(), y.data(), 2, m, 1);
  W_DR_TEXT("x", 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 10);
  W_SEITE_BEGINN();
  W_SEITE_ENDE(0);
  W_DRUCK_ENDE(0);
  EXPECT_EQ(D.status, 2);
}

// Splits at line feeds. A closing line feed adds no empty line, so twelve terminated lines give
// twelve entries, and a carriage return would stay in the text.
std::vector<std::string> zeilen_von(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) z.push_back(l);
  return z;
}

// The failures said beside the work end (the tests share the status line).
void nebenbei_beenden() {
  // Loops over a copy, because nebenbei_behoben ends the failures one by one and so changes the
  // list being walked.
  for (const auto& f : std::vector<kshell::Nebenbeifehler>(kshell::nebenbei_fehler_jetzt()))
    kshell::nebenbei_behoben(f.quelle);
}

TEST(DruckerIni, ReadsTwelveLinesAndKeepsDefaultsForDamagedOnes) {
  const auto dir = tmpdir("drucker");
  const auto datei = (dir / "drucker.ini").string();
  {
    // The inner block closes the stream, so the bytes are in the file before druckerini_lesen
    // opens it.
    std::ofstream f(datei, std::ios::binary);
    f << "Ein sehr langer Druckername mit vierzig Z\r\n2\r\n9\r\n-4\r\n3\r\nkaputt\r\n1\r\n7\r\n";
  }
  kshell::Druckereinstellungen e;
  e.farbe = 1;
  e.sortieren = 1;
  ASSERT_TRUE(kshell::druckerini_lesen(datei, e));
  // The name in the file has 41 characters and is cut to 31, without counting as damage.
  EXPECT_EQ(e.name, "Ein sehr langer Druckername mit");
  EXPECT_EQ(e.name.size(), 31u);
  EXPECT_EQ(e.ausrichtung, 2);
  EXPECT_EQ(e.qualitaet, -4);
  EXPECT_EQ(e.kopien, 3);
  EXPECT_EQ(e.farbe, 2);  // damaged line: start value
  EXPECT_EQ(e.quelle, 7);
  EXPECT_EQ(e.sortieren, 0);  // missing line: start value
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
            "Druckereinstellungen nicht gelesen in Zeile 6 (keine ganze Zahl), Zeile 9 (Datei endet davor); "
            "Startwerte genommen: " + datei);
  nebenbei_beenden();
  ASSERT_EQ(kbase::replace_file(datei, kshell::druckerini_inhalt(e)), 0);
  std::ifstream f(datei);
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(f, z);) zeilen.push_back(z);
  ASSERT_EQ(zeilen.size(), 12u);
  EXPECT_EQ(zeilen[3], "-4");
  EXPECT_EQ(zeilen[7], "7");
  kshell::Druckereinstellungen g;
  // A file that does not exist returns false and raises no failure, unlike a damaged one, which
  // returns true with a failure.
  EXPECT_FALSE(kshell::druckerini_lesen((dir / "fehlt.ini").string(), g));
  EXPECT_NE(kbase::replace_file((dir / "kein" / "ordner.ini").string(), kshell::druckerini_inhalt(g)), 0);
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
}

// A paper code that the platform has is kept, whether or not the program
// has a sheet of its own for it: read, and written back as read.
TEST(DruckerIni, APaperCodeOfThePlatformIsKept) {
  // The codes lie on both sides of a gap: 118 and 257 are accepted here, while the test of damaged
  // lines has 0, 119 and 256 refused. Each code goes through a full round of write, read and
  // write, and must raise no failure.
  const auto dir = tmpdir("drucker_papier");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string datei = (dir / "drucker.ini").string();
  for (const int code : {1, 2, 3, 9, 14, 118, 257, 264}) {
    SCOPED_TRACE(code);
    kshell::Druckereinstellungen eigene;
    eigene.papier = code;
    ASSERT_EQ(kbase::replace_file(datei, kshell::druckerini_inhalt(eigene)), 0);
    kshell::Druckereinstellungen e;
    ASSERT_TRUE(kshell::druckerini_lesen(datei, e));
    EXPECT_EQ(e.papier, code);
    EXPECT_EQ(zeilen_von(kshell::druckerini_inhalt(e)).at(2), std::to_string(code));
    EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  }
  nebenbei_beenden();
  unsetenv("XDG_CONFIG_HOME");
}

// A file that ends before its twelfth line, after any of its lines: every
// line it lacks gives its field the start value, whatever the field held
// before the read, and that is said with the line it ends before.
TEST(DruckerIni, AFileCutAfterAnyLineIsSaidAndTheRestTakeTheirStartValues) {
  const auto dir = tmpdir("drucker_kurz");
  // Has to come before user_config_path, which then puts the settings file below the test folder
  // instead of the user's own one.
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string datei = kbase::user_config_path(kshell::DRUCKER_INI);
  std::filesystem::create_directories(std::filesystem::path(datei).parent_path());
  // Every field apart from its start value.
  kshell::Druckereinstellungen eigene;
  eigene.name = "Buero-Laser";
  eigene.ausrichtung = 2;
  eigene.papier = 8;
  eigene.qualitaet = 600;
  eigene.kopien = 3;
  eigene.farbe = 1;
  eigene.duplex = 2;
  eigene.quelle = 2;
  eigene.raster = 1;
  eigene.medium = 1;
  eigene.truetype = 2;
  eigene.sortieren = 1;
  const std::vector<std::string> gut = zeilen_von(kshell::druckerini_inhalt(eigene));
  const std::vector<std::string> start = zeilen_von(kshell::druckerini_inhalt(kshell::Druckereinstellungen{}));
  ASSERT_EQ(gut.size(), std::size_t(kshell::kDruckerZeilen));
  // Guards the test itself: if a line of eigene equalled its start line, a field wrongly kept from
  // before the read could not be told from one that was reset. A new settings field therefore
  // needs a differing value above.
  for (std::size_t i = 0; i < gut.size(); ++i) ASSERT_NE(gut[i], start[i]) << i;
  for (int n = 0; n < kshell::kDruckerZeilen; ++n) {
    SCOPED_TRACE("cut after line " + std::to_string(n));
    std::string inhalt;
    for (int i = 0; i < n; ++i) inhalt += gut[std::size_t(i)] + "\n";
    ASSERT_EQ(kbase::replace_file(datei, inhalt), 0);
    kshell::Druckereinstellungen e = eigene;  // what was held before the read
    ASSERT_TRUE(kshell::druckerini_lesen(datei, e));
    std::vector<std::string> soll = gut;
    for (std::size_t i = std::size_t(n); i < soll.size(); ++i) soll[i] = start[i];
    EXPECT_EQ(zeilen_von(kshell::druckerini_inhalt(e)), soll);
    ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
    EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
              "Druckereinstellungen nicht gelesen in Zeile " + std::to_string(n + 1) +
                  (n == 0 ? " (Datei leer)" : " (Datei endet davor)") +
                  (n == kshell::kDruckerZeilen - 1 ? "; Startwert genommen: " : "; Startwerte genommen: ") + datei);
    // Ends the failure so that the next, shorter or longer cut is again the only one in the list.
    nebenbei_beenden();
  }
  unsetenv("XDG_CONFIG_HOME");
}

// Each line of the file that holds no value of its field gives the field
// its start value and is said once with the file and the line; the others
// are read; the settings written next hold nothing of the damage, and writing
// them ends the message.
TEST(DruckerIni, ADamagedLineIsSaidAndItsFieldTakesItsStartValue) {
  const auto dir = tmpdir("drucker_kaputt");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string datei = kbase::user_config_path(kshell::DRUCKER_INI);
  std::filesystem::create_directories(std::filesystem::path(datei).parent_path());
  // Static, so that the hook's lambda can reach it without a capture. It collects what would go
  // into the error file.
  static std::vector<std::string> gesagt;
  kshell::fehlerdatei_haken = [](const std::string& t) { gesagt.push_back(t); };
  kshell::Druckereinstellungen eigene;
  eigene.name = "Buero-Laser";
  eigene.ausrichtung = 2;
  eigene.papier = 8;
  eigene.kopien = 3;
  eigene.duplex = 2;
  eigene.farbe = 1;
  eigene.sortieren = 1;
  const std::string gut = kshell::druckerini_inhalt(eigene);
  struct Fall {
    int zeile;
    std::string text, warum;
  };
  const std::vector<Fall> faelle = {
      {1, "Buero\x01Laser", "Steuerzeichen"},
      {2, "99", "nicht zwischen 1 und 2"},
      {3, "12345", "kein Papierformat"},
      {3, "0", "kein Papierformat"},
      {3, "119", "kein Papierformat"},  // beyond the platform's codes, not ours
      {3, "256", "kein Papierformat"},
      {4, "0", "nicht zwischen -4 und -1 oder 1 und 32767"},
      {5, "2147483647", "nicht zwischen 1 und 999"},
      {5, "0", "nicht zwischen 1 und 999"},
      {5, "99999999999999999999", "Zahl zu groß"},
      {6, "3", "nicht zwischen 1 und 2"},
      {7, "-7", "nicht zwischen 1 und 3"},
      {8, "16", "nicht zwischen 1 und 15 oder 256 und 32767"},
      {11, "5", "nicht zwischen 1 und 4"},
      {12, "2", "nicht zwischen 0 und 1"},
      {12, "1x", "keine ganze Zahl"},
      {12, "", "keine ganze Zahl"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.zeile) + ": " + f.text);
    std::vector<std::string> z = zeilen_von(gut);
    z[std::size_t(f.zeile - 1)] = f.text;
    std::string inhalt;
    // Lines end in CR LF here and in plain LF in the test of cut files; the reader has to take
    // both.
    for (const auto& l : z) inhalt += l + "\r\n";
    ASSERT_EQ(kbase::replace_file(datei, inhalt), 0);
    gesagt.clear();
    kshell::Druckereinstellungen e;  // the start values
    std::vector<std::string> soll = zeilen_von(gut);
    soll[std::size_t(f.zeile - 1)] = zeilen_von(kshell::druckerini_inhalt(e))[std::size_t(f.zeile - 1)];
    ASSERT_TRUE(kshell::druckerini_lesen(datei, e));
    EXPECT_EQ(zeilen_von(kshell::druckerini_inhalt(e)), soll);
    // L1 brings the ß in one of the reasons into the encoding of the messages. The path is added
    // outside it, as it is used unchanged.
    const std::string erwartet = kbase::L1("Druckereinstellungen nicht gelesen in Zeile " + std::to_string(f.zeile) +
                                           " (" + f.warum + "); Startwert genommen: ") + datei;
    ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
    EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text, erwartet);
    // Every print dialog reads the file again: said once.
    kshell::Druckereinstellungen noch;
    ASSERT_TRUE(kshell::druckerini_lesen(datei, noch));
    EXPECT_EQ(gesagt, std::vector<std::string>{erwartet});
    // Writing under the same path must end the failure. The next case relies on this, since it
    // expects exactly one failure in the list.
    ASSERT_TRUE(kshell::einstellung_schreiben(datei, kshell::druckerini_inhalt(e)));
    EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  }
  // Random bytes: the name and every value keep their start values, and
  // what is written next is the start values.
  std::string zufall;
  // A fixed seed gives the same bytes on every run, so a failing run can be repeated. The unsigned
  // product wraps by definition, and the top byte is taken because the low bits of such a
  // generator repeat quickly.
  std::uint32_t x = 4711;
  for (int i = 0; i < 2000; ++i) {
    x = x * 1103515245u + 12345u;
    zufall += char(x >> 24);
  }
  ASSERT_EQ(kbase::replace_file(datei, zufall), 0);
  kshell::Druckereinstellungen e;
  ASSERT_TRUE(kshell::druckerini_lesen(datei, e));
  EXPECT_EQ(kshell::druckerini_inhalt(e), kshell::druckerini_inhalt(kshell::Druckereinstellungen{}));
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  // Compares only the beginning, as the rest of the message depends on what the random bytes hold.
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text.rfind("Druckereinstellungen nicht gelesen in Zeile 1 (", 0), 0u)
      << kshell::nebenbei_fehler_jetzt().front().text;
  nebenbei_beenden();
  kshell::fehlerdatei_haken = nullptr;
  unsetenv("XDG_CONFIG_HOME");
}

TEST(Emf, FileNameFromBaseNamePlanAndNumber) {
  einrichten(10, 10);
  kshell::P.planname = "EG";
  // The length 17 takes in five trailing blanks, which must not end up in the name. Base name,
  // plan name and number are joined with hyphens.
  W_EMF_BEGINN(1, "C:\\Plot\\hall     ", 17, 3);
  EXPECT_EQ(kshell::emf_dateiname(), "C:\\Plot\\hall-EG-3.EMF");
  D.geraet.reset();
  // With 0 as first argument there is no file name; W_EMF_ENDE(0) hands the finished bytes to the
  // clipboard hook instead.
  W_EMF_BEGINN(0, "egal", 4, 1);
  EXPECT_EQ(kshell::emf_dateiname(), "");
  static std::vector<std::uint8_t> ablage;
  kshell::zwischenablage_emf_haken = [](const std::vector<std::uint8_t>& b) { ablage = b; };
  W_EMF_ENDE(0);
  kshell::zwischenablage_emf_haken = nullptr;
  EXPECT_TRUE(kshell::emf_pruefen(ablage));
  EXPECT_EQ(kshell::ausgabe(), nullptr);
  kshell::P.planname.clear();
}

TEST(Emf, WrittenFileHasHeaderRecordsAndBounds) {
  einrichten(10, 10);
  const auto dir = tmpdir("emf");
  kshell::P.planname = "EG";
  const std::string basis = (dir / "hall").string();
  W_EMF_BEGINN(1, basis.c_str(), int(basis.size()), 3);
  // The last row is 499, so rows are turned over: y = 10 becomes 489 and y = 60 becomes 439. The
  // bounds checked below follow from this.
  W_S_VIEWPORT(0, 0, 0, 499, 300, 300);
  W_S_DRUCKMODUS(1.0, 0, 1);
  W_S_DRUCKFARBE(5, 255, 0, 0, 0.0);
  W_DR_DICKE_LINIE(10, 10, 110, 60, 5, 2);
  std::vector<double> x = {20, 80, 80}, y = {20, 20, 90};
  int m = 5;
  W_DR_FLAECHE(3, x.data(), y.data(), 3, m, 5);
  W_S_FONT(1, "Arial", 5, 1);
  const std::string mass = kbase::L1("Maß");
  W_DR_TEXT(mass.c_str(), 3, 3, 30, 30, 5, 1, 1, 0, 0, 2, 4, 1, 0, 0, 10);
  std::vector<std::uint8_t> bits = {0, 0, 255, 0};
  int modus = 1;
  W_DR_BITMAP_LADEN(modus, "", 0, 1, 0, 1, 32, 1, 1, bits.data(), bits.size());
  W_DR_BITMAP_POLYGON(3, x.data(), y.data(), 20, 20, 10, 10);
  const double clip[4] = {0, 200, 0, 200};
  W_CLIP(1, clip);
  W_EMF_ENDE(1);
  std::ifstream f(dir / "hall-EG-3.EMF", std::ios::binary);
  ASSERT_TRUE(f);
  std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> typen;
  ASSERT_TRUE(kshell::emf_pruefen(d, &typen));
  EXPECT_EQ(get32(d, 0), 1u);
  EXPECT_EQ(get32(d, 40), 0x464D4520u);
  EXPECT_EQ(get32(d, 44), 0x10000u);
  EXPECT_EQ(get32(d, 48), d.size());
  // The header's record count must agree with the records that emf_pruefen found by walking the
  // file.
  EXPECT_EQ(get32(d, 52), typen.size());
  // Bounds: the line from (10, 489) to (110, 439) with its pen width.
  EXPECT_LE(int(get32(d, 8)), 9);
  EXPECT_GE(int(get32(d, 16)), 111);
  EXPECT_LE(int(get32(d, 12)), 438);
  // Description "WinKALMO64\0EG-3\0\0" in UTF-16.
  const std::uint32_t n = get32(d, 60), off = get32(d, 64);
  // 10 characters of the program name, a zero, 4 of "EG-3" and two zeros make 17. The expected
  // string needs its length given, since it would otherwise end at the first zero.
  ASSERT_EQ(n, 17u);
  std::string desc;
  for (std::uint32_t i = 0; i < n; ++i) desc += char(d[off + 2 * i]);
  EXPECT_EQ(desc, std::string("WinKALMO64\0EG-3\0\0", 17));
  auto hat = [&](std::uint32_t t) { return std::count(typen.begin(), typen.end(), t); };
  EXPECT_EQ(hat(kshell::emr::SETPOLYFILLMODE), 1);
  EXPECT_EQ(hat(kshell::emr::CREATEPEN), 1);
  EXPECT_EQ(hat(kshell::emr::LINETO), 1);
  EXPECT_EQ(hat(kshell::emr::SETPIXELV), 1);
  EXPECT_EQ(hat(kshell::emr::CREATEBRUSHINDIRECT), 1);
  EXPECT_EQ(hat(kshell::emr::EXTCREATEFONTINDIRECTW), 1);
  EXPECT_EQ(hat(kshell::emr::EXTTEXTOUTW), 1);
  EXPECT_EQ(hat(kshell::emr::STRETCHDIBITS), 1);
  EXPECT_EQ(hat(kshell::emr::INTERSECTCLIPRECT), 1);
  EXPECT_EQ(typen.back(), kshell::emr::EOF_);
  // Every object created is deleted again.
  EXPECT_EQ(hat(kshell::emr::DELETEOBJECT), 3);
  // The polyfill record says winding (2).
  std::size_t pos = 0;
  for (std::uint32_t t : typen) {
    if (t == kshell::emr::SETPOLYFILLMODE) {
      EXPECT_EQ(get32(d, pos + 8), 2u);
    }
    if (t == kshell::emr::EXTTEXTOUTW) {
      // Three characters, the sharp s as U+00DF.
      EXPECT_EQ(get32(d, pos + 8 + 36), 3u);
      // The text follows the fixed part of 76 bytes in UTF-16, so the third character starts 2 * 2
      // = 4 bytes into it.
      EXPECT_EQ(d[pos + 76 + 4], 0xDF);
    }
    pos += get32(d, pos + 4);
  }
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
  kshell::P.planname.clear();
}

TEST(Emf, DamagedStructureIsRecognised) {
  kshell::EmfGeraet g("x", 100, 100, 0.001, 0.001);
  g.linie(0, 0, 5, 5, kRot, 1);
  auto d = g.datei();
  EXPECT_TRUE(kshell::emf_pruefen(d));
  auto k = d;
  k.pop_back();
  EXPECT_FALSE(kshell::emf_pruefen(k));
  k = d;
  // The header's own size at offset 4 is where the second record begins, and 4 bytes further lies
  // the lowest byte of that record's size.
  k[get32(d, 4) + 4] = 3;  // a record size that is not a multiple of 4
  EXPECT_FALSE(kshell::emf_pruefen(k));
}

TEST(Schrift, FactoryValuesAndFontTable) {
  W_S_FONT(7, "Times New Roman   ", 18, 2);
  W_S_FONT(1, "Arial", 5, 1);
  const int vorher = kshell::schrift_anzahl;
  // An entry with 201 as last argument is refused without a word; the number of fonts must not
  // move.
  W_S_FONT(9, "Nie", 3, 201);
  EXPECT_EQ(kshell::schrift_anzahl, vorher);
  kshell::Schrift s = kshell::W_FONT_ERZEUGEN(7, 1, 0, 1, 1.0, 30, 10);
  EXPECT_EQ(s.gesicht, "Times New Roman");
  EXPECT_EQ(s.hoehe, -13);
  EXPECT_EQ(s.mittlere_breite, 5);
  EXPECT_EQ(s.winkel_zehntel, 300);
  EXPECT_EQ(s.gewicht, 700);
  EXPECT_TRUE(s.unterstrichen);
  // An unknown font number is no error: the caller still gets a usable face.
  EXPECT_EQ(kshell::W_FONT_ERZEUGEN(12345, 0, 0, 0, 1, 0, 10).gesicht, "Arial");
}

// The shift is the ascent without the internal leading, 12 - 2 = 10. Alignment 2 moves by all of
// it, 3 by half, and 1 and 4 not at all. The shift turns with the text: at 90 degrees the 10
// pixels upwards become 10 to the right.
TEST(Schrift, CapAlignmentMovesTheBaseLine) {
  kshell::SchriftMetrik m;
  m.aufstieg = 12;
  m.interner_abstand = 2;
  struct Fall {
    int v;
    double winkel, dx, dy;
  } faelle[] = {{4, 0, 0, 0}, {2, 0, 0, -10}, {3, 0, 0, -5}, {2, 90, 10, 0}, {1, 0, 0, 0}};
  for (const Fall& f : faelle) {
    double x = 100, y = 100;
    kshell::text_bezugspunkt(x, y, f.v, f.winkel, m);
    EXPECT_NEAR(x - 100, f.dx, 1e-9) << f.v << " " << f.winkel;
    EXPECT_NEAR(y - 100, f.dy, 1e-9) << f.v << " " << f.winkel;
  }
}
