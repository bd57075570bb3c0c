#include "graphics/geraet.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/sysservice.h"
#include "gkstest.h"
#include "platform/ausgabe.h"
#include "platform/eingabe.h"
#include "platform/flaechen.h"

namespace {

using gkstest::pixel;

class Geraet : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override {
    kshell::zwischenablage_emf_haken = nullptr;
    gkstest::aufraeumen();
  }
};

TEST_F(Geraet, UnknownTypeGivesErrorTenAndNoDevice) {
  gint art = 5, fehler = 0;
  double p[4], m[4];
  GKDOPN(art, 7, p, m, fehler);
  EXPECT_EQ(fehler, 10);
  EXPECT_EQ(art, 0);
}

TEST_F(Geraet, MetafileExtentFollowsTransformationOneAndTheScale) {
  GSWN(1, 0, 2, 0, 1);
  gint art, fehler;
  double p[4], m[4];
  GKDOPN(art, 23, p, m, fehler);
  EXPECT_EQ(fehler, 0);
  EXPECT_EQ(art, 23);
  EXPECT_EQ(p[2], 20000.0);
  EXPECT_EQ(p[3], 10000.0);
  EXPECT_DOUBLE_EQ(m[2], 20001 * 0.0001);
  GKSEMS(2.0);
  GKDOPN(art, 23, p, m, fehler);
  EXPECT_EQ(p[2], 10000.0);
}

int g_ablage = 0;

TEST_F(Geraet, MetafilePagesCountOneTwoThreeAndGoToTheClipboard) {
  kshell::zwischenablage_emf_haken = [](const std::vector<std::uint8_t>&) { ++g_ablage; };
  g_ablage = 0;
  GKSEMF(1, (gkstest::ordner() / "plot.emf").string());
  GOPWK(2, 0, 23);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 1);  // a further device does not become current
  for (int s = 0; s < 3; ++s) {
    GKPGBG(2);
    GKPGEN(2);
  }
  EXPECT_EQ(GKS_GERAET.emf_seite, 4);
  EXPECT_EQ(g_ablage, 3);
  for (int s = 1; s <= 3; ++s)
    EXPECT_TRUE(std::filesystem::exists(gkstest::ordner() / ("plot--" + std::to_string(s) + ".EMF")))
        << s;
  GKSDEV(1);  // no longer to the clipboard
  GKPGBG(2);
  GKPGEN(2);
  EXPECT_EQ(g_ablage, 3);
}

TEST_F(Geraet, LinesGoToTheScreenOnlyForTheScreenType) {
  const double x[3] = {10, 50, 50}, y[3] = {10, 10, 40};
  GKDLIN(1, x, y, 1, 1.0);
  EXPECT_EQ(gkstest::anzahl(gkstest::kRot), 0);
  GKDLIN(3, x, y, 1, 1.0);
  EXPECT_EQ(pixel(10, 10), gkstest::kRot);
  EXPECT_EQ(pixel(50, 40), gkstest::kRot);
  EXPECT_EQ(pixel(50, 25), gkstest::kRot);
  // Rounding of device values: integer part, plus 1 above .4999999.
  GKDSTR(100.4999, 60.5, 150, 60.5, 2, 1.0);
  EXPECT_EQ(pixel(100, 61), gkstest::kGruen);
  EXPECT_EQ(pixel(100, 60), gkstest::kSchwarz);
  const gint typ = GKS_ARBEITSPLATZ.akt_typ;
  GKS_ARBEITSPLATZ.akt_typ = 2;  // segment storage: nothing drawn
  GKDSTR(0, 90, 200, 90, 3, 1.0);
  EXPECT_EQ(gkstest::anzahl(gkstest::kBlau), 0);
  GKS_ARBEITSPLATZ.akt_typ = typ;
}

struct Systext {
  double x = -1, y = -1;
  int n = -1;
};
Systext g_sys;

TEST_F(Geraet, SystemTextAlignmentClampsAndCuts) {
  kgks::SHELL.w_systext = [](const int&, const char*, int, const int& n, const double& x,
                             const double& y, const int&) {
    g_sys.x = x;
    g_sys.y = y;
    g_sys.n = n;
  };
  GKS_BILDSCHIRM.x0 = 0;
  GKS_BILDSCHIRM.w = 201;
  GKS_BILDSCHIRM.cw = 8;
  GKS_BILDSCHIRM.ch = 16;
  GKDSYA(0, "ABCDEFGHIJ", 10, 20, 30, 1, 1, 2, 3);  // centred near the left border
  EXPECT_EQ(g_sys.x, 0.0);
  EXPECT_EQ(g_sys.y, 38.0);
  EXPECT_EQ(g_sys.n, 10);
  GKDSYA(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, 100, 30, 1, 1, 1, 1);
  EXPECT_EQ(g_sys.n, (201 - 100 - 3) / 8);  // cut, not wrapped
  g_sys = Systext{};
  GKDSYA(0, "AB", 2, 199, 30, 1, 1, 1, 1);
  EXPECT_EQ(g_sys.n, -1);  // nothing fits
  GKDSYA(1, "AB", 2, 10, 30, 1, 1, 1, 2);  // background filled in the text-area colour
  EXPECT_EQ(g_sys.n, 2);
}

int g_pieps = 0;

TEST_F(Geraet, KeysArePolledAndAwaitedAndTheBeepFollowsItsMode) {
  gint taste = 9;
  DRV_KEYPR(taste);
  EXPECT_EQ(taste, 0);  // no input pump: nothing
  // The shell's input pump with events in its queue.
  using kshell::Ereignis;
  kshell::warteschlange().clear();
  auto ereignis = [](Ereignis::Art art, int code, int rad = 0) {
    Ereignis e;
    e.art = art;
    e.code = code;
    e.x = 20;
    e.y = 30;
    e.rad = rad;
    kshell::einreihen(e);
  };
  ereignis(Ereignis::KnopfAb, 1);
  ereignis(Ereignis::Bewegung, 0);
  ereignis(Ereignis::Rad, 0, 120);
  ereignis(Ereignis::Taste, kTasteHoch);
  DRV_KEYPR(taste);
  EXPECT_EQ(taste, 0);  // a mouse click is no key
  DRV_INKEY(taste);
  EXPECT_EQ(taste, kTcHoch);
  EXPECT_TRUE(kshell::warteschlange().empty());
  kbase::system_hooks().beep = [](int, int d) { g_pieps = d; };
  GKBEEP();
  EXPECT_EQ(g_pieps, 100);
  GKSBEP(2);
  GKBEEP();
  EXPECT_EQ(g_pieps, 200);
  kbase::system_hooks().beep = nullptr;
  gint w, h;
  GKSCRN(w, h);
  EXPECT_EQ(w, 201);
  EXPECT_EQ(h, 101);
}

TEST_F(Geraet, TrueTypeExtentBoxByAlignmentAndAngle) {
  kgks::SHELL.w_textmass = [](const char*, int, const int&, const int&, const int&, const int&,
                              const double&, const double&, const double&, const double&,
                              double& w, double& t, double& d, double& c) {
    w = 100;
    t = 20;
    d = 5;
    c = 12;
  };
  double sx, sy, ex[4], ey[4];
  GSTXAL(kAlMitte, kAlKappe);
  GKTXBX(50, 50, "x", 1, sx, sy, ex, ey);
  EXPECT_DOUBLE_EQ(ex[0], 0);
  EXPECT_DOUBLE_EQ(ey[0], 50 - 5 - 12);
  EXPECT_DOUBLE_EQ(ex[2], 100);
  EXPECT_DOUBLE_EQ(ey[2], 50 - 5 - 12 + 20);
  EXPECT_DOUBLE_EQ(sy, 50 - 12);  // on the base line
  GSTXAL(kAlRechts, kAlUnten);
  GSCHUP(-1, 0);  // turned by 90 degrees
  GKTXBX(50, 50, "x", 1, sx, sy, ex, ey);
  // Unturned: left -50, bottom 50; turned about the anchor by +90 degrees.
  EXPECT_NEAR(ex[0], 50.0, 1e-9);
  EXPECT_NEAR(ey[0], -50.0, 1e-9);
  EXPECT_NEAR(ex[3], 30.0, 1e-9);
}

}  // namespace

TEST_F(Geraet, TextExtentThroughTheShellsMeasure) {
  // Without the window's glyph measure the shell counts the average
  // character width: 0.549 x 10 pixels, rounded to 5, for each character.
  kshell::THAKEN = kshell::TextHaken{};
  GSCHH(1.0);  // 10 pixels on workstation 1
  GSTXAL(kAlLinks, kAlUnten);
  double sx, sy, ex[4], ey[4];
  GKTXBX(50, 40, "ABCD   ", 7, sx, sy, ex, ey);
  EXPECT_DOUBLE_EQ(ex[0], 50);
  EXPECT_DOUBLE_EQ(ey[0], 40);
  EXPECT_DOUBLE_EQ(ex[1], 70);
  EXPECT_GT(ey[2], 40);
}

namespace {

// A printer that records what reaches it.
struct Drucker : kshell::Ausgabegeraet {
  static inline int linien = 0, seiten = 0, ende = 0, abbruch = 0;
  void clip(const kraster::Rechteck&) override {}
  void linie(int, int, int, int, std::uint32_t, int) override { ++linien; }
  void flaeche(const std::vector<kraster::Punkt>&, const kraster::Pinsel&) override {}
  void bild(const std::vector<kraster::Punkt>&, const std::vector<std::uint32_t>&, int, int,
            double, double, int, int, double) override {}
  void text(const kshell::TextAuftrag&) override {}
  int seite_breite() const override { return 1000; }
  int seite_hoehe() const override { return 700; }
  bool seite_beginnen() override {
    ++seiten;
    return true;
  }
  bool dokument_beenden() override {
    ++ende;
    return true;
  }
  void abbrechen() override { ++abbruch; }
};

std::string g_meldung;

TEST_F(Geraet, PrinterWorkstationTakesARedrawAndEndsTheJob) {
  kdialog::HAKEN.out24 = [](std::string_view t) { g_meldung = std::string(t); };
  GOPWK(2, 0, 22);  // no printer: the open fails with the message line
  EXPECT_EQ(g_meldung, "Drucker/Plotter nicht ansprechbar");
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[2].art, 0);
  EXPECT_EQ(GKS_ARBEITSPLATZ.akt_typ, 0);
  GOPWK(1, 0, 8);
  kshell::D.geraet = std::make_unique<Drucker>();
  Drucker::linien = Drucker::seiten = Drucker::ende = 0;
  GOPWK(2, 0, 22);
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[2];
  EXPECT_EQ(a.art, 22);
  EXPECT_EQ(a.geraet[1], 999.0);
  EXPECT_EQ(a.geraet[3], 699.0);
  EXPECT_EQ(GKS_GERAET.orientierung, 1);
  EXPECT_NEAR(a.marker_faktor, 0.1 * 999 / (1000 / 96.0 * 0.0254), 1e-6);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 1);
  GSWKWN(2, 0, 1, 0, 0.5);
  GSWKVP(2, 0, 0.2, 0, 0.1);
  GCRSG(1);
  const double x[3] = {1, 10, 19}, y[3] = {1, 5, 1};
  GPL(3, x, y);
  GCLSG();
  GKPGBG(2);
  EXPECT_EQ(Drucker::seiten, 1);
  GCSGWK(2, 1);
  EXPECT_EQ(Drucker::linien, 2);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 1);  // restored after the redraw
  EXPECT_EQ(GKS_ARBEITSPLATZ.akt_typ, 8);
  GKPGEN(2);
  GCLWK(2);
  EXPECT_EQ(Drucker::ende, 1);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[2].art, 0);
  kshell::D.geraet.reset();
}

// A printer whose document does not reach its file or printer: at the
// start, or at the end.
struct Fehldrucker : Drucker {
  bool beginnt = true;
  int grund = 0;
  std::string datei;
  bool dokument_beginnen(const std::string&) override { return beginnt; }
  bool dokument_beenden() override {
    ++ende;
    return false;
  }
  int fehlergrund() const override { return grund; }
  std::string zieldatei() const override { return datei; }
};

// A print job or metafile that did not reach its file whole is said on the
// message line when its page or workstation closes, the system's reason
// first, then the file; the device's flag keeps it for the caller. A job
// that went through says nothing and clears the flag at its open.
TEST_F(Geraet, DocumentThatMissedItsFileIsSaidWithItsReason) {
  kdialog::HAKEN.out24 = [](std::string_view t) { g_meldung = std::string(t); };
  GOPWK(1, 0, 8);
  struct Fall {
    bool beginnt;
    int grund;
    const char* datei;
    const char* meldung;
  } const faelle[] = {
      {true, ENOSPC, "/nirgends/plan.pdf", "Fehler beim Plotten (Datenträger voll): /nirgends/plan.pdf"},
      {true, EFBIG, "", "Fehler beim Plotten (Dateigröße über der erlaubten Grenze)"},
      {false, ENOENT, "/nirgends/plan.pdf", "Fehler beim Plotten (Ordner nicht vorhanden): /nirgends/plan.pdf"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.meldung);
    auto d = std::make_unique<Fehldrucker>();
    d->beginnt = f.beginnt;
    d->grund = f.grund;
    d->datei = f.datei;
    kshell::D.geraet = std::move(d);
    g_meldung.clear();
    GOPWK(2, 0, 22);
    GKPGBG(2);
    GKPGEN(2);
    EXPECT_FALSE(GKS_GERAET.ausgabe_fehler);
    GCLWK(2);
    EXPECT_EQ(g_meldung, kbase::L1(f.meldung));
    EXPECT_TRUE(GKS_GERAET.ausgabe_fehler);
  }
  kshell::D.geraet = std::make_unique<Drucker>();
  g_meldung.clear();
  GOPWK(2, 0, 22);
  EXPECT_FALSE(GKS_GERAET.ausgabe_fehler);
  GCLWK(2);
  EXPECT_EQ(g_meldung, "");
  EXPECT_FALSE(GKS_GERAET.ausgabe_fehler);
  // A metafile page into a folder that is not there.
  GKSEMF(1, (gkstest::ordner() / "fehlt" / "plot").string());
  GOPWK(3, 0, 23);
  GKPGBG(3);
  GKPGEN(3);
  EXPECT_EQ(g_meldung, kbase::L1("Fehler beim Plotten (Ordner nicht vorhanden): ") +
                           (gkstest::ordner() / "fehlt" / "plot--1.EMF").string());
  EXPECT_TRUE(GKS_GERAET.ausgabe_fehler);
  GCLWK(3);
  kshell::D.geraet.reset();
}

}  // namespace

// A key that arrives together with a screen rebuild (window resized during
// the wait) is not lost: the wait that sees the rebuild gets an empty event,
// the next wait gets the key.
TEST_F(Geraet, KeyArrivingWithAScreenRebuildComesWithTheNextWait) {
  static int aufrufe = 0;
  aufrufe = 0;
  auto alt = kgks::SHELL.w_eingabe;
  kgks::SHELL.w_eingabe = [](const int&, int& taste, double& x, double& y, int& knopf, int& rad) {
    ++aufrufe;
    x = 5;
    y = 6;
    knopf = rad = 0;
    taste = aufrufe == 1 ? 'e' : 'n';
    if (aufrufe == 1) kgks::GKS_NEUSTART = 1;  // the resize rebuilt the screen
  };
  kgks::GKS_NEUSTART = 0;
  gint taste = 0, knopf = 0, rad = 0;
  double x = 0, y = 0;
  GKWAIT(1, 0, 0, taste, x, y, knopf, rad);
  EXPECT_EQ(taste, 0);
  EXPECT_EQ(kgks::GKS_NEUSTART, 1);
  kgks::GKS_NEUSTART = 0;  // the waiting routine starts over
  GKWAIT(1, 0, 0, taste, x, y, knopf, rad);
  EXPECT_EQ(taste, 'e');
  EXPECT_EQ(x, 5);
  GKWAIT(1, 0, 0, taste, x, y, knopf, rad);
  EXPECT_EQ(taste, 'n');
  EXPECT_EQ(aufrufe, 2);
  // Without a rebuild nothing is held back.
  GKWAIT(1, 0, 0, taste, x, y, knopf, rad);
  EXPECT_EQ(taste, 'n');
  kgks::SHELL.w_eingabe = alt;
}
