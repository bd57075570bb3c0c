// The design run on the main road computed by WinSULM: self weight
// (25 kN/m3, load case 1, permanent) and 5 kN/m2 (load case 2, category 2,
// leading), design code 3, opened by the evaluation and designed through
// the calculation command's hook: the plate records, the supports' sum, the
// report shown; a model without supports, nearly parallel directions and a
// model of another kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/base/abbruch.h"
#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bemessung_elemente.h"
#include "fe/auswertung/bemessung_modell.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/start.h"
#include "platform/dialogbox.h"
#include "platform/eingabe.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"
#include "tests/fe/bemessung/hauptstrasse_bemessung.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace bemlauf_strasse {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::vector<std::string> bemlauf_liste;    // the lines dialog 508 showed

class BemLaufHauptstrasse : public bemtest::HauptstrasseBemessung {
 protected:
  void SetUp() override {
    HauptstrasseBemessung::SetUp();
    if (HasFatalFailure()) return;
    kausw::bemessung_anmelden();
    bemlauf_liste.clear();
    kdialog::melde_puffer_leeren();
    kdlg::LAEUFER = [](kdlg::Dialog& d) {
      if (d.id() == 508)
        for (int i = 1; i <= d.anzahl(1054); ++i) bemlauf_liste.push_back(kbase::to_utf8(d.eintrag(1054, i)));
      return 0;
    };
  }
  void TearDown() override {
    kdlg::LAEUFER = nullptr;
    HauptstrasseBemessung::TearDown();
  }
  // The model handed over as the hook does, to be changed before the run.
  static void uebernehmen() {
    ASSERT_EQ(kausw::bemess_modell_uebernehmen(), 0);
    ASSERT_EQ(kausw::bemess_elemente_uebernehmen(), 0);
  }
  static bool gemeldet(const std::string& text) {
    return std::string(kdialog::melde_puffer()).find(text) != std::string::npos;
  }
  bool gezeigt(const std::string& text) const {
    for (const auto& z : bemlauf_liste)
      if (z.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string fehler() { return kbase::to_utf8(sulmlauf::lesen(kdialog::fehlerdatei_pfad())); }
};

float r4(const std::string& f, I8 satz, int item) {
  return kbase::get_f32(reinterpret_cast<const unsigned char*>(f.data()) + (satz - 1) * 104 + 4 * (item - 1));
}

TEST_F(BemLaufHauptstrasse, DesignRunOfThePlateModel) {
  ASSERT_NE(kfe::AUSWERTUNG.bemess_fe, nullptr);
  ASSERT_EQ(kfe::AUSWERTUNG.bemess_fe(), 0) << fehler();
  EXPECT_TRUE(gemeldet("Die Bemessung wurde erfolgreich beendet."));
  const auto& m = BEMESS_MODELL;

  // One record per result point of the 144 quadrilaterals, the stride the
  // element-result records per load case.
  const std::string lfu = sulmlauf::lesen(datei("lfu"));
  ASSERT_EQ(lfu.size(), std::size_t(2 + 144 * 8) * 104);
  EXPECT_EQ(kbase::get_i64(reinterpret_cast<const unsigned char*>(lfu.data()) + 104), m.nelemt);
  EXPECT_EQ(kbase::get_i64(reinterpret_cast<const unsigned char*>(lfu.data()) + 104 + 8), 2);
  // The middle of the slab needs bottom steel in both directions, none at
  // the top; the records of the four middle elements agree by symmetry.
  double unten = 0.0;
  for (I8 s = 3; s < 3 + 144 * 8; ++s) unten = std::max<double>(unten, r4(lfu, s, 2));
  EXPECT_GT(unten, 0.5);
  EXPECT_LT(unten, 5.0);
  EXPECT_FALSE(fs::exists(datei("lfu.neu")));

  // Supports: the largest Az of each support summed is at least the
  // factored total load 1.35 * 25 * 0.2 * 36 + 1.5 * 5 * 36 = 513 kN.
  const I8 s = m.lager_knoten;
  std::vector<double> r(std::size_t(72 * s));
  ASSERT_EQ(FMGETR(r.data(), 72 * s, kfebem::kSchluesselLager, m.fm_datei), 0);
  double summe = 0.0;
  for (I8 j = 1; j <= s; ++j) summe += r[std::size_t((j - 1) * 72 + 2 * 12 + 5 - 1)];
  EXPECT_GE(summe, 513.0 - 0.5);

  // The report: every step's lines, shown in dialog 508.
  for (const char* t : {"Bemesse Platten (Bemess_Platte_Ueberlagerung2)", "Bemessung Platten normal beendet",
                        "Überlagerung Lager normal beendet", "Überlagerung Verformungen normal beendet"})
    EXPECT_TRUE(gezeigt(t)) << t;
  EXPECT_EQ(kbase::to_utf8(sulmlauf::lesen(datei("BemessInfo"))).find(bemlauf_liste.front()), 0u);

  // The files of the solver's run and of the design pass the evaluation's
  // checks.
  ASSERT_TRUE(fs::exists(datei("vfu")));
  for (auto e : {kausw::Ergebnis::verformung, kausw::Ergebnis::spannung, kausw::Ergebnis::lager,
                 kausw::Ergebnis::ueberlagerung, kausw::Ergebnis::bemessung})
    EXPECT_EQ(kausw::ergebnis_pruefen(e), 0) << int(e) << " " << kbase::to_utf8(std::string(kdialog::melde_puffer()));
}

// Without support nodes the supports are not superposed (key 11 stays
// empty); the displacements still are.
TEST_F(BemLaufHauptstrasse, ModelWithoutSupportsSkipsTheSupports) {
  uebernehmen();
  BEMESS_MODELL.lager_knoten = 0;
  ASSERT_EQ(BEMESS_FE(), 0) << fehler();
  EXPECT_FALSE(gezeigt("Lager"));
  EXPECT_TRUE(gezeigt("Überlagerung Verformungen normal beendet"));
  EXPECT_EQ(dfms.h[std::size_t(BEMESS_MODELL.fm_datei)].C(int(kfebem::kSchluesselLager)), 0);
}

// The slab made 9 cm thin: the middle elements cannot be designed, those
// near the supports can. The list shown and the report file hold one entry
// per refused element (its worst case: the moment line and the combination
// with the points refused) and their count, nothing per point; the run
// ends, and the message line says how many elements it could not design
// instead of a success.
TEST_F(BemLaufHauptstrasse, RefusedElementsAreListedOnceEach) {
  uebernehmen();
  for (auto& g : BEMESS_ELEMENTE.flaechen)
    for (auto& w : g) w[1] = 0.09;
  ASSERT_EQ(BEMESS_FE(), 0) << fehler();
  EXPECT_FALSE(gemeldet("erfolgreich"));
  std::vector<std::string> koepfe, kombinationen, momente, anzahl;
  std::vector<I8> elemente;
  const std::string kopf = "kd-Bemessung nicht möglich, Element ";
  for (const auto& z : bemlauf_liste) {
    if (z.rfind(kopf, 0) == 0) {
      koepfe.push_back(z);
      elemente.push_back(std::stoll(z.substr(kopf.size())));
      EXPECT_NE(z.find("punkt "), std::string::npos) << z;
    }
    if (z.find("; Punkte nicht bemessbar: ") != std::string::npos) kombinationen.push_back(z);
    if (z.rfind("Moment(kNm)", 0) == 0) momente.push_back(z);
    if (z.find("Plattenelemente nicht bemessbar") != std::string::npos) anzahl.push_back(z);
  }
  ASSERT_EQ(anzahl.size(), 1u);
  const I8 n = std::stoll(anzahl[0]);
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 144);
  EXPECT_TRUE(gemeldet(kbase::L1("Die Bemessung wurde beendet: " + std::to_string(n) + " Elemente nicht bemessbar")))
      << kbase::to_utf8(std::string(kdialog::melde_puffer()));
  EXPECT_EQ(I8(koepfe.size()), n);
  EXPECT_EQ(I8(kombinationen.size()), n);
  EXPECT_EQ(I8(momente.size()), n);
  std::sort(elemente.begin(), elemente.end());
  EXPECT_EQ(std::adjacent_find(elemente.begin(), elemente.end()), elemente.end());
  for (const auto& k : kombinationen) EXPECT_EQ(k.rfind("Kombination m", 0), 0u) << k;
  // The file holds the same lines as the list.
  std::string liste;
  for (const auto& z : bemlauf_liste) liste += z + "\n";
  std::string datei_text = kbase::to_utf8(sulmlauf::lesen(datei("BemessInfo")));
  datei_text.erase(std::remove(datei_text.begin(), datei_text.end(), '\r'), datei_text.end());
  EXPECT_EQ(datei_text, liste);
}

// A failing design leaves no result file of an earlier run behind and
// shows no success; the caller's box is the user's message.
TEST_F(BemLaufHauptstrasse, FailedRunsRemoveTheResultFiles) {
  struct Fall {
    const char* name;
    double w1, w2;
    I8 isys;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"directions 0 and 25", 0, 25, kfebem::kPlattenmodell, "Bewehrungsrichtungen fast parallel"},
      {"directions 0 and 180", 0, 180, kfebem::kPlattenmodell, "Bewehrungsrichtungen fast parallel"},
      {"a frame model", 0, 90, 1, "Keine Bemessung für dieses System"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const char* e : {"lfu", "vfu", "blu"}) std::ofstream(datei(e)) << "alt";
    FEHLERDATEI_START();
    kdialog::melde_puffer_leeren();
    bemlauf_liste.clear();
    uebernehmen();
    BEMESS_MODELL.isys = f.isys;
    for (auto& g : BEMESS_ELEMENTE.flaechen)
      for (auto& w : g) {
        w[7] = f.w1;
        w[8] = f.w2;
      }
    EXPECT_EQ(BEMESS_FE(), -1);
    for (const char* e : {"lfu", "vfu", "blu", "lfu.neu"}) EXPECT_FALSE(fs::exists(datei(e))) << e;
    EXPECT_NE(fehler().find(f.fehler), std::string::npos) << fehler();
    EXPECT_FALSE(gemeldet("erfolgreich"));
    EXPECT_TRUE(bemlauf_liste.empty());
  }
}

// The window is served during the design (its keys reach the queue) and
// the design goes on: a key typed in the window while the elements are
// designed waits in the queue for the next prompt, as typed-ahead input
// does, and the design ends as it does without it.
TEST_F(BemLaufHauptstrasse, TheWindowIsServedWhileTheDesignGoesOn) {
  FEHLERDATEI_START();
  kdialog::melde_puffer_leeren();
  bemlauf_liste.clear();
  uebernehmen();
  kshell::warteschlange().clear();
  const kshell::EingabeHaken haken = kshell::EHAKEN;
  static int bedient;
  bedient = 0;
  kshell::EHAKEN.warten = [](bool) {
    if (bedient++ == 0) kshell::tippen("x", 0);
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(kshell::kBedienabstandMs));
  EXPECT_EQ(BEMESS_FE(), 0);
  kshell::EHAKEN = haken;
  EXPECT_GE(bedient, 1);
  ASSERT_EQ(kshell::warteschlange().size(), 1u) << "the key stays for the next prompt";
  EXPECT_TRUE(fs::exists(datei("lfu")));
  EXPECT_NE(kbase::to_utf8(sulmlauf::lesen(datei("BemessInfo"))).find("Bemessung Platten normal beendet"),
            std::string::npos);
  kshell::warteschlange().clear();
}

// A damaged result file of the solver is refused by the design the
// calculation command starts before anything is designed or written: the
// message line and the error file name the file and what is wrong with it,
// no design result, report or superposition is written, no success is
// shown. Then the files of a sound design stay as they were when the next
// design meets a damaged file.
TEST_F(BemLaufHauptstrasse, DamagedResultFilesAreRefusedBeforeTheDesign) {
  uebernehmen();
  const auto& m = BEMESS_MODELL;
  const I8 fm = m.fm_datei;
  struct Datei {
    const char* endung;
    const char* name;
    I8 laenge;  // bytes of a record
  };
  const Datei dateien[] = {{"mom", "Spannungsdatei", m.mom_recl},
                           {"ver", "Verformungsdatei", (4 * m.neq + 4095) / 4096 * 4096},
                           {"lag", "Auflagerkraftdatei", 4 * m.lager_knoten * m.ndf}};
  // The damages: what becomes of the sound file of records of `laenge`
  // bytes, and the reason the message gives ("": any reason; with the
  // number of the last record after it where `letzter` says so).
  struct Schaden {
    const char* name;
    std::string (*machen)(std::string gut, I8 laenge);
    std::string grund;
    bool letzter = false;
  };
  const Schaden schaeden[] = {
      {"NaN in the last record",
       [](std::string g, I8 l) {
         const float f = std::numeric_limits<float>::quiet_NaN();
         std::memcpy(g.data() + g.size() - std::size_t(l), &f, 4);
         return g;
       },
       "ungültiger Wert in Satz ", true},
      {"Inf in the first record",
       [](std::string g, I8) {
         const float f = std::numeric_limits<float>::infinity();
         std::memcpy(g.data(), &f, 4);
         return g;
       },
       "ungültiger Wert in Satz 1"},
      {"cut in its last record", [](std::string g, I8) { return g.substr(0, g.size() - 10); },
       "die Datei endet mitten in einem Satz"},
      {"one record more than the load cases hold",
       [](std::string g, I8 l) { return g + g.substr(g.size() - std::size_t(l)); },
       "die Datei hat mehr Sätze, als das Modell Lastfälle hat"},
      {"the last element's (load case's) record missing",
       [](std::string g, I8 l) { return g.substr(0, g.size() - std::size_t(l)); },
       "die Datei hat weniger Sätze, als das Modell Lastfälle hat"},
      {"random bytes",
       [](std::string g, I8) {
         std::uint32_t x = 2463534242u;
         for (char& c : g) {
           x ^= x << 13, x ^= x >> 17, x ^= x << 5;
           c = char(x & 0xff);
         }
         return g;
       },
       ""},
  };
  const std::vector<std::string> ausgaben = {"lfu", "lfu.neu", "blu", "blu.neu", "vfu", "vfu.neu", "BemessInfo"};
  auto refused = [&](const Datei& d, const std::string& grund) {
    FEHLERDATEI_START();
    kdialog::melde_puffer_leeren();
    bemlauf_liste.clear();
    EXPECT_LT(kfe::AUSWERTUNG.bemess_fe(), 0);
    const std::string soll =
        kbase::L1(std::string("Fehler beim Lesen der ") + d.name + " ") + datei(d.endung).string() + ": " + kbase::L1(grund);
    const std::string gezeigt(kbase::trim_right(kdialog::melde_puffer()));
    EXPECT_EQ(gezeigt.substr(0, soll.size()), soll) << kbase::to_utf8(gezeigt);
    EXPECT_NE(fehler().find(kbase::to_utf8(soll)), std::string::npos) << fehler();
    EXPECT_FALSE(gemeldet("erfolgreich"));
    EXPECT_TRUE(bemlauf_liste.empty());
  };
  for (const Datei& d : dateien) {
    const std::string gut = sulmlauf::lesen(datei(d.endung));
    ASSERT_GT(d.laenge, 0);
    ASSERT_EQ(gut.size() % std::size_t(d.laenge), 0u) << d.endung;
    for (const Schaden& s : schaeden) {
      SCOPED_TRACE(std::string(d.endung) + ": " + s.name);
      std::ofstream(datei(d.endung), std::ios::binary | std::ios::trunc) << s.machen(gut, d.laenge);
      refused(d, s.grund + (s.letzter ? std::to_string(gut.size() / std::size_t(d.laenge)) : ""));
      for (const auto& e : ausgaben) EXPECT_FALSE(fs::exists(datei(e))) << e;
      EXPECT_EQ(dfms.h[std::size_t(fm)].C(int(kfebem::kSchluesselLager)), 0);
      EXPECT_EQ(dfms.h[std::size_t(fm)].C(int(kfebem::kSchluesselFeder)), 0);
    }
    std::ofstream(datei(d.endung), std::ios::binary | std::ios::trunc) << gut;
  }

  // A sound design, then a damaged element-result file: its results, its
  // report and the supports' superposition stay as the sound run left them.
  ASSERT_EQ(kfe::AUSWERTUNG.bemess_fe(), 0) << fehler();
  std::vector<std::string> vorher;
  for (const auto& e : ausgaben) vorher.push_back(fs::exists(datei(e)) ? sulmlauf::lesen(datei(e)) : "-");
  // The supports' key as 4-byte words.
  const auto lagerschluessel = [fm] {
    std::vector<std::int32_t> w(std::size_t(dfms.h[std::size_t(fm)].C(int(kfebem::kSchluesselLager))));
    if (!w.empty()) {
      EXPECT_EQ(FMGET(w.data(), I8(w.size()), kfebem::kSchluesselLager, fm, 4), 0);
    }
    return w;
  };
  const std::vector<std::int32_t> lager_vorher = lagerschluessel();
  ASSERT_FALSE(lager_vorher.empty());
  const std::string mom = sulmlauf::lesen(datei("mom"));
  std::ofstream(datei("mom"), std::ios::binary | std::ios::trunc) << schaeden[0].machen(mom, m.mom_recl);
  refused(dateien[0], schaeden[0].grund + std::to_string(mom.size() / std::size_t(m.mom_recl)));
  for (std::size_t i = 0; i < ausgaben.size(); ++i)
    EXPECT_EQ(fs::exists(datei(ausgaben[i])) ? sulmlauf::lesen(datei(ausgaben[i])) : "-", vorher[i]) << ausgaben[i];
  EXPECT_EQ(lagerschluessel(), lager_vorher);
}

}  // namespace bemlauf_strasse

#endif
