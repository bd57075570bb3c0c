// The input pump, typed commands, the window's commands, the script reader,
// menus and toolbars as tables, and speech.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "core/base/abbruch.h"
#include "core/base/fixtext.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "platform/skript.h"
#include "platform/sprache.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Ereignis;

namespace {

bool leer_gemeldet = false;

struct Pumpe : ::testing::Test {
  void SetUp() override {
    einrichten(100, 50);  // last row 49
    kshell::warteschlange().clear();
    kshell::EHAKEN = kshell::EingabeHaken{};
    kshell::EHAKEN.befehl = [](int id) { kshell::menuebefehl(id); };
    kshell::EHAKEN.nichts_mehr = [] { leer_gemeldet = true; };
    kshell::nachschub = nullptr;
    kshell::vorab_getippt = nullptr;
    kshell::befehl_laeuft = nullptr;
    kshell::FA = kshell::FensterAktionen{};
    kshell::M = kshell::MenueTabellen{};
    kshell::S = kshell::Sprachzustand{};
    leer_gemeldet = false;
  }
  void TearDown() override {
    kshell::nachschub = nullptr;
    kshell::vorab_getippt = nullptr;
    kshell::befehl_laeuft = nullptr;
    kshell::EHAKEN = kshell::EingabeHaken{};
  }
  struct Aus {
    int taste, knopf, rad;
    double x, y;
  };
  Aus holen(int block = 0, double x0 = -1, double y0 = -1) {
    Aus a{};
    a.x = x0;
    a.y = y0;
    W_EINGABE(block, a.taste, a.x, a.y, a.knopf, a.rad);
    return a;
  }
  std::string alle_zeichen() {
    std::string s;
    for (;;) {
      Aus a = holen();
      if (a.taste == 0) break;
      s += char(a.taste);
    }
    return s;
  }
};

Ereignis maus(Ereignis::Art art, int x, int y, int code = 0, unsigned zustand = 0) {
  Ereignis e;
  e.art = art;
  e.x = x;
  e.y = y;
  e.code = code;
  e.zustand = zustand;
  return e;
}

}  // namespace

TEST_F(Pumpe, EmptyPollReturnsZerosAndKeepsThePosition) {
  Aus a = holen(0, 7, 8);
  EXPECT_EQ(a.taste, 0);
  EXPECT_EQ(a.knopf, 0);
  EXPECT_EQ(a.rad, 0);
  EXPECT_EQ(a.x, 7);
  EXPECT_EQ(a.y, 8);
}

// A size change makes the window rebuild the picture while it handles its
// events, and the core's waits restart after a rebuild: the blocking wait
// then returns an empty event first, and the key typed meanwhile comes with
// the next call instead of being taken by the wait that restarts.
TEST_F(Pumpe, RebuildDuringTheWaitGivesAnEmptyEventAndKeepsTheKey) {
  kshell::EHAKEN.warten = [](bool) {
    if (!kshell::warteschlange().empty()) return;
    ++kshell::bildaufbauten;
    kshell::tippen("e", 0);
  };
  Aus a = holen(1, 5, 6);
  EXPECT_EQ(a.taste, 0);
  EXPECT_EQ(a.knopf, 0);
  EXPECT_EQ(a.x, 5);
  a = holen(1);
  EXPECT_EQ(a.taste, 'e');
}

// A long computation keeps the window responsive: it may ask for the window
// once an item, and the window handles its events at most every
// kBedienabstandMs of the steady clock, the Escape poll and the plain
// serving by one clock; what they bring stays queued for the next wait, and
// the script is not asked for its next line.
int bedient = 0;
TEST_F(Pumpe, TheWindowIsServedAtTheRateOfAHandAndTakesNoInput) {
  using Uhr = std::chrono::steady_clock;
  bedient = 0;
  kshell::EHAKEN.warten = [](bool blockieren) {
    EXPECT_FALSE(blockieren);
    ++bedient;
    kshell::tippen("a", 0);
  };
  kshell::nachschub = [] {
    ADD_FAILURE() << "the script is not asked";
    return false;
  };
  const auto abstand = std::chrono::milliseconds(kshell::kBedienabstandMs);
  // At most once a clock step of the time the calls took, and at least once.
  const auto hoechstens = [&](Uhr::duration d) { return 1 + int(d / abstand); };
  std::this_thread::sleep_for(abstand);
  auto t0 = Uhr::now();
  for (int i = 0; i < 1000; ++i) kshell::fenster_bedienen();
  EXPECT_FALSE(kshell::escape_abfragen());
  const int erste = bedient;
  EXPECT_GE(erste, 1);
  EXPECT_LE(erste, hoechstens(Uhr::now() - t0));
  std::this_thread::sleep_for(abstand);
  t0 = Uhr::now();
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(kshell::escape_abfragen());
  kshell::fenster_bedienen();
  EXPECT_GE(bedient - erste, 1);
  EXPECT_LE(bedient - erste, hoechstens(Uhr::now() - t0));
  EXPECT_EQ(kshell::warteschlange().size(), std::size_t(bedient));
  kshell::EHAKEN.warten = nullptr;
  kshell::nachschub = nullptr;
  EXPECT_EQ(alle_zeichen(), std::string(std::size_t(bedient), 'a'));
}

TEST_F(Pumpe, KeysBecomeTheirCodes) {
  struct Fall {
    int taste;
    int code, knopf, rad;
  } faelle[] = {{kTasteF3, 1061, 0, 0},   {kTasteF4, 1062, 0, 0},    {kTastePos1, 1071, 0, 0},
                {kTasteHoch, 1072, 0, 0}, {kTasteLinks, 1075, 0, 0}, {kTasteRechts, 1077, 0, 0},
                {kTasteEnde, 1079, 0, 0}, {kTasteRunter, 1080, 0, 0}, {kTasteEinfg, 1082, 0, 0},
                {kTasteEntf, 1083, 0, 0}, {kTasteF5, 0, 0, 120},     {kTasteF6, 0, 0, -120},
                {kTasteF7, 0, 2, 0}};
  for (const Fall& f : faelle) {
    Ereignis e;
    e.art = Ereignis::Taste;
    e.code = f.taste;
    kshell::einreihen(e);
    Aus a = holen(0, 3, 4);
    EXPECT_EQ(a.taste, f.code) << f.taste;
    EXPECT_EQ(a.knopf, f.knopf) << f.taste;
    EXPECT_EQ(a.rad, f.rad) << f.taste;
    EXPECT_EQ(a.x, 3);  // F7 and the others keep the previous position
  }
}

TEST_F(Pumpe, MouseEventsGivePositionsUpwardAndButtons) {
  kshell::einreihen(maus(Ereignis::KnopfAb, 10, 9, 1, kshell::kLinks));
  Aus a = holen();
  EXPECT_EQ(a.knopf, 1);
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(a.y, 40);
  kshell::einreihen(maus(Ereignis::KnopfAuf, 11, 49, 1));
  a = holen();
  EXPECT_EQ(a.knopf, 0);
  EXPECT_EQ(a.y, 0);
  struct Fall {
    unsigned zustand;
    int knopf;
  } faelle[] = {{kshell::kLinks, 1},
                {kshell::kMitte, 2},
                {kshell::kRechts, 3},
                {kshell::kExtra2, 4},
                {kshell::kLinks | kshell::kUmschalt, 0},
                {0, 0}};
  for (const Fall& f : faelle) {
    kshell::einreihen(maus(Ereignis::Bewegung, 5, 5, 0, f.zustand));
    EXPECT_EQ(holen().knopf, f.knopf) << f.zustand;
  }
  Ereignis r = maus(Ereignis::Rad, 1, 1);
  r.rad = -240;
  kshell::einreihen(r);
  EXPECT_EQ(holen().rad, -240);
  for (int k : {2, 3, 4}) {
    kshell::einreihen(maus(Ereignis::KnopfAb, 1, 1, k));
    EXPECT_EQ(holen().knopf, k);
  }
}

TEST_F(Pumpe, OtherWindowsGiveNothingButTheLeftClickPosition) {
  static double zx = -1, zy = -1;
  kshell::zeigerposition_haken = [](double x, double y) {
    zx = x;
    zy = y;
  };
  Ereignis e = maus(Ereignis::KnopfAb, 20, 19, 1);
  e.hauptfenster = false;
  kshell::einreihen(e);
  e.art = Ereignis::Bewegung;
  kshell::einreihen(e);
  Aus a = holen();
  EXPECT_EQ(a.taste, 0);
  EXPECT_EQ(a.knopf, 0);
  EXPECT_EQ(zx, 20);
  EXPECT_EQ(zy, 30);
  kshell::zeigerposition_haken = nullptr;
}

TEST_F(Pumpe, MenuCommandsAreTypedInOrderAfterWhatWasQueued) {
  kshell::M.menue_anzahl = 2;
  kshell::M.menue_befehl[2] = "linie";
  kshell::tippen("12", 0);
  Ereignis b;
  b.art = Ereignis::Befehl;
  b.code = kIdMenuePunkt + 2;
  kshell::einreihen(b);
  kshell::tippen("x", 13);
  // The number prompt gets "12", then the menu command arrives after "x".
  EXPECT_EQ(alle_zeichen(), "12x\rlinie\r");
}

TEST_F(Pumpe, TypedTextStopsAtNulAndKeepsHighBytes) {
  kshell::tippen(std::string("a\xe4") + '\0' + "b", 13);
  const std::string s = alle_zeichen();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xe4);
  EXPECT_EQ(s[2], '\r');
}

TEST_F(Pumpe, WindowCommandsTypeTheirTexts) {
  kshell::M.knopf_anzahl = 3;
  kshell::M.knopf_befehl[3] = "kreis";
  kshell::S.liste = {{"wand", "Wand zeichnen"}};
  kshell::S.zustand = 1;
  static int cx = -1;
  kshell::FA.cursor_bildschirm = [](int x, int) { cx = x; };
  struct Fall {
    int id;
    std::string getippt;
  } faelle[] = {{40303, "kreis\r"}, {42001, "wand\r"}, {41017, "17\r"}, {41203, "3"},
                {41210, ","},       {41211, "-"},      {41212, "\r"},   {41215, "\x1b"},
                {41220, ""},        {40304, ""}};
  for (const Fall& f : faelle) {
    kbase::escape_loeschen();
    kshell::menuebefehl(f.id);
    // The menu's Escape also breaks off a command busy meanwhile.
    EXPECT_EQ(kbase::escape_abholen(), f.getippt == "\x1b") << f.id;
    EXPECT_EQ(alle_zeichen(), f.getippt) << f.id;
  }
  EXPECT_EQ(cx, 49);  // (99 - 0) / 2
  EXPECT_FALSE(kshell::menuebefehl(45000));
}

// The path goes in as one quoted item, its quotes doubled: whatever it
// holds reaches the open command whole.
TEST_F(Pumpe, RecentFileTypesTheOpenCommandWithThePath) {
  kshell::Menue letzte;
  letzte.punkte = {{kbase::L1("P:\\Bauten\\Müller.P64"), kIdLetzteDatei + 1, false},
                   {"P:\\ALT'BAU", kIdLetzteDatei + 3, false},
                   {"P:\\12\" ROHR ]", kIdLetzteDatei + 4, false}};
  kshell::M.leiste = {letzte};
  kshell::menuebefehl(kIdLetzteDatei + 1);
  EXPECT_EQ(alle_zeichen(), kbase::L1("DATEI 1 \"P:\\Bauten\\Müller.P64\"\r"));
  kshell::menuebefehl(kIdLetzteDatei + 3);
  EXPECT_EQ(alle_zeichen(), "DATEI 1 \"P:\\ALT'BAU\"\r");
  kshell::menuebefehl(kIdLetzteDatei + 4);
  EXPECT_EQ(alle_zeichen(), "DATEI 1 \"P:\\12\"\" ROHR ]\"\r");
  kshell::menuebefehl(kIdLetzteDatei + 2);  // no such entry
  EXPECT_EQ(alle_zeichen(), "");
}

TEST_F(Pumpe, ExitQueryAsksOnlyWithAPlan) {
  static int antwort = 2;
  static std::string gefragt;
  kshell::FA.frage = [](const std::string& t, const std::string&) {
    gefragt = t;
    return antwort;
  };
  kshell::P.planname.clear();
  EXPECT_EQ(W_ENDE_ABFRAGE(), 1);
  EXPECT_EQ(alle_zeichen(), " abbruch 2\r");
  EXPECT_TRUE(gefragt.empty());
  kshell::P.planname = "EG";
  kshell::P.projektdatei = "P:\\Bau\\Halle.P64";
  antwort = 2;
  EXPECT_EQ(W_ENDE_ABFRAGE(), 0);
  EXPECT_EQ(alle_zeichen(), "");
  EXPECT_EQ(gefragt, "Datei:\tHalle.P64\nPlan:\tEG\n\nSoll der Plan gesichert werden ?\t\t");
  antwort = 0;
  W_ENDE_ABFRAGE();
  EXPECT_EQ(alle_zeichen(), " ende\r");
  antwort = 1;
  W_ENDE_ABFRAGE();
  EXPECT_EQ(alle_zeichen(), " abbruch 2\r");
  kshell::P.planname.clear();
  kshell::P.projektdatei.clear();
}

// The exit query answered while a command runs: the answer reaches the
// program, not the command's prompt. A computation breaks off as by Escape,
// every wait of the command gets Escape until it has ended, and then the
// quit command comes first, before what was typed behind the close box.
// "Abbrechen" leaves the command's wait as it was. A command that waits on
// through every Escape keeps running, and the status line says why.
TEST_F(Pumpe, ExitQueryWhileACommandRunsEndsTheCommandFirst) {
  static bool laeuft = true;
  static int antwort = 1;
  laeuft = true;
  kshell::befehl_laeuft = [] { return laeuft; };
  kshell::FA.frage = [](const std::string&, const std::string&) { return antwort; };
  kshell::P.planname = "EG";
  kshell::P.projektdatei = "P:\\Bau\\Halle.P64";
  auto schliessen_und_q = [] {
    Ereignis e;
    e.art = Ereignis::Befehl;
    e.code = kBefehlEndeAbfrage;
    kshell::einreihen(e);
    kshell::tippen("q", 0);
  };
  struct Fall {
    int antwort;
    const char* getippt;
  };
  for (const Fall& f : {Fall{1, " abbruch 2\rq"}, Fall{0, " ende\rq"}}) {
    SCOPED_TRACE(f.getippt);
    antwort = f.antwort;
    laeuft = true;
    schliessen_und_q();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(holen(1).taste, 27);
    EXPECT_TRUE(kshell::ende_steht_an());
    EXPECT_FALSE(kbase::escape_abholen());  // the waits have taken it
    laeuft = false;
    EXPECT_EQ(alle_zeichen(), f.getippt);
    EXPECT_FALSE(kshell::ende_steht_an());
  }
  // Asked directly while a computation runs: it is broken off.
  laeuft = true;
  antwort = 1;
  EXPECT_EQ(W_ENDE_ABFRAGE(), 1);
  EXPECT_TRUE(kbase::escape_abholen());
  laeuft = false;
  EXPECT_EQ(alle_zeichen(), " abbruch 2\r");

  antwort = 2;
  laeuft = true;
  schliessen_und_q();
  EXPECT_EQ(holen(1).taste, 'q');
  EXPECT_FALSE(kshell::ende_steht_an());
  EXPECT_FALSE(kbase::escape_abholen());

  antwort = 1;
  schliessen_und_q();
  int escapes = 0;
  for (Aus a = holen(1); a.taste == 27; a = holen(1)) {
    ASSERT_LE(++escapes, kshell::kEndeEscapesHoechstens);
  }
  EXPECT_EQ(escapes, kshell::kEndeEscapesHoechstens);
  EXPECT_FALSE(kshell::ende_steht_an());
  EXPECT_EQ(kshell::protokoll_zeilen().back(),
            kbase::L1("STATUS: Programm nicht beendet: der laufende Befehl endet nicht mit Esc"));
  laeuft = false;
  EXPECT_EQ(alle_zeichen(), "");
  kshell::P.planname.clear();
  kshell::P.projektdatei.clear();
}

// The close box pressed again while the exit query asks (at its own box)
// asks nothing more and types nothing: the one answer is typed once.
TEST_F(Pumpe, ExitQueryAskedWhileItAsksAsksOnce) {
  static int fragen = 0, innen = -1;
  fragen = 0;
  innen = -1;
  kshell::FA.frage = [](const std::string&, const std::string&) {
    if (++fragen == 1) innen = W_ENDE_ABFRAGE();
    return 0;
  };
  kshell::P.planname = "EG";
  kshell::P.projektdatei = "P:\\Bau\\Halle.P64";
  EXPECT_EQ(W_ENDE_ABFRAGE(), 1);
  EXPECT_EQ(fragen, 1);
  EXPECT_EQ(innen, 0);
  EXPECT_EQ(alle_zeichen(), " ende\r");
  // Asked again afterwards, it asks again.
  innen = -1;
  EXPECT_EQ(W_ENDE_ABFRAGE(), 1);
  EXPECT_EQ(fragen, 2);
  EXPECT_EQ(alle_zeichen(), " ende\r");
  kshell::P.planname.clear();
  kshell::P.projektdatei.clear();
}

// A line typed ahead is begun while its last typed character is neither
// Return nor Escape; pointer moves and special keys behind it leave it so.
TEST_F(Pumpe, ALineTypedAheadIsBegunUntilItsReturnOrEscape) {
  struct Fall {
    const char* getippt;
    bool maus_dahinter, taste_dahinter, begonnen;
  };
  const Fall faelle[] = {
      {"", false, false, false},       {"", true, true, false},        {"pl", false, false, true},
      {"pl", true, true, true},        {"plles\r", false, false, false}, {"plles\r", true, false, false},
      {"ab\x1b", false, false, false}, {"plles\rtx", false, false, true}, {"pl\b", false, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.getippt);
    kshell::warteschlange().clear();
    kshell::tippen(f.getippt, 0);
    if (f.maus_dahinter) kshell::einreihen(maus(Ereignis::Bewegung, 10, 10));
    if (f.taste_dahinter) {
      Ereignis t;
      t.art = Ereignis::Taste;
      t.code = kTasteF3;
      kshell::einreihen(t);
    }
    EXPECT_EQ(kshell::zeile_angefangen(), f.begonnen);
  }
  kbase::escape_loeschen();
  kshell::warteschlange().clear();
}

TEST_F(Pumpe, CloseBoxPostsTheExitQuery) {
  EXPECT_EQ(W_FENSTERPROZEDUR(nullptr, 0x0112, 0xF060, 0), 0);
  kshell::P.planname.clear();
  EXPECT_EQ(alle_zeichen(), " abbruch 2\r");
  EXPECT_EQ(W_FENSTERPROZEDUR(nullptr, 0x0112, 0xF020, 0), 1);  // minimise: default handling
}

TEST_F(Pumpe, ScriptFeedsTheQueueAndEndsWithTheExitHook) {
  kshell::skript_aus_text(
      "# Kommentar\n"
      "zeile linie\n"
      "taste F3\n"
      "klick 10 5 rechts\n"
      "bewegen 3 4 links umschalt\n"
      "rad 1 1 -120\n"
      "text Maß\n"
      "taste STRG+C\n"
      "unsinn 1 2\n");
  std::string s;
  for (int i = 0; i < 5; ++i) s += char(holen(1).taste);
  EXPECT_EQ(s, "linie");
  EXPECT_EQ(holen(1).taste, '\r');
  EXPECT_EQ(holen(1).taste, 1061);
  Aus a = holen(1);
  EXPECT_EQ(a.knopf, 3);
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(a.y, 5);
  EXPECT_EQ(holen(1).knopf, 0);  // release
  EXPECT_EQ(holen(1).knopf, 0);  // move with Shift: no button
  EXPECT_EQ(holen(1).rad, -120);
  EXPECT_EQ(holen(1).taste, 'M');
  EXPECT_EQ(holen(1).taste, 'a');
  EXPECT_EQ(holen(1).taste, 0xdf);  // ß in the 8-bit form
  EXPECT_EQ(holen(1).taste, 3);
  EXPECT_FALSE(leer_gemeldet);
  EXPECT_EQ(holen(1).taste, 0);
  EXPECT_TRUE(leer_gemeldet);
  EXPECT_EQ(kshell::protokoll_zeilen().back(), "SKRIPT? unsinn 1 2");
}

// "groesse B H" resizes the window through the window library's hook; a
// line without two positive sizes is reported and skipped.
TEST_F(Pumpe, ScriptResizesTheWindow) {
  static std::vector<std::pair<int, int>> groessen;
  groessen.clear();
  const auto alt = kshell::groesse_haken;
  kshell::groesse_haken = [](int b, int h) { groessen.emplace_back(b, h); };
  kshell::skript_aus_text("groesse 1000 760\ngroesse 0 5\nzeile x\n");
  EXPECT_EQ(holen(1).taste, 'x');
  ASSERT_EQ(groessen.size(), 1u);
  EXPECT_EQ(groessen[0], std::make_pair(1000, 760));
  const auto& p = kshell::protokoll_zeilen();
  EXPECT_NE(std::find(p.begin(), p.end(), "SKRIPT? groesse 0 5"), p.end());
  kshell::groesse_haken = alt;
}

TEST_F(Pumpe, DialogsTakeTheNextLineOnlyWhenItIsAnAnswer) {
  kshell::skript_aus_text("zeile a\nantwort ja\nzeile b\n");
  EXPECT_FALSE(kshell::skript_antwort().has_value());
  EXPECT_EQ(holen(1).taste, 'a');
  EXPECT_EQ(holen(1).taste, '\r');
  auto antwort = kshell::skript_antwort();
  ASSERT_TRUE(antwort.has_value());
  EXPECT_EQ(*antwort, "ja");
  EXPECT_EQ(holen(1).taste, 'b');
}

TEST_F(Pumpe, ReplacementLoopEndsOnTheEndCommand) {
  static std::string status;
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) {
    status = e.empty() ? std::string() : e.back().text;
  };
  kshell::skript_aus_text("zeile linie\nzeile  ende  \n");
  EXPECT_EQ(kshell::ersatz_schleife(), 0);
  EXPECT_NE(status.find("linie"), std::string::npos);
  EXPECT_FALSE(leer_gemeldet);
  const auto& p = kshell::protokoll_zeilen();
  EXPECT_EQ(p.back(), "EINGABE: ende");
}

TEST(Menue, ItemsCountedWithoutSeparatorsAndBuiltInMenusAppended) {
  kshell::M = kshell::MenueTabellen{};
  kshell::KERN_MENUE.menue_anzahl = [] { return 3; };
  kshell::KERN_MENUE.menue = [](int m, std::string& t, int& n) {
    t = "M" + std::to_string(m) + "   ";
    n = m == 1 ? 5 : (m == 2 ? 1 : 4);
  };
  kshell::KERN_MENUE.menuepunkt = [](int m, int j, std::string& t, std::string& b) {
    t = (m == 1 && j == 3) ? "#separator" : "P" + std::to_string(j);
    b = "befehl-mit-einem-sehr-langen-text-" + std::to_string(m) + std::to_string(j);
  };
  kshell::menue_tabellen_bauen();
  EXPECT_EQ(kshell::M.menue_anzahl, 9);
  ASSERT_GE(kshell::M.leiste.size(), 8u);
  EXPECT_EQ(kshell::M.leiste[0].titel, "M1");
  EXPECT_EQ(kshell::M.leiste[0].punkte[2].id, 0);
  EXPECT_EQ(kshell::M.leiste[0].punkte[3].id, 40103);
  EXPECT_EQ(kshell::M.leiste[2].punkte.back().id, 40109);
  EXPECT_EQ(kshell::M.menue_befehl[1].size(), 29u);  // cut to 29 characters
  EXPECT_EQ(kshell::M.leiste[3].titel, "Hilfe");
  EXPECT_EQ(kshell::M.leiste[4].titel, "Toolbars");
  EXPECT_EQ(kshell::M.leiste[4].punkte[0].text, kbase::L1("Buttongröße 32x32"));
  EXPECT_EQ(kshell::M.leiste[7].titel, "Letzte_Dateien");
  kshell::KERN_MENUE = kshell::KernMenue{};
  kshell::menue_tabellen_bauen();
  EXPECT_EQ(kshell::M.leiste[0].titel, "Datei");  // built-in minimum
}

// The core's toolbars: two horizontal ones (H1, H2) and one vertical (V1),
// each a button and a separator.
void toolbars_anschliessen() {
  kshell::KERN_MENUE.toolbar_anzahl = [](bool v) { return v ? 1 : 2; };
  kshell::KERN_MENUE.toolbar = [](bool v, int t, std::string& titel, int& k) {
    titel = (v ? "V" : "H") + std::to_string(t);
    k = 2;
  };
  kshell::KERN_MENUE.knopf = [](bool, int, int b, std::string& tip, std::string& bef, std::string& icon) {
    tip = b == 1 ? "Tipp" : "#separator";
    bef = "cmd";
    icon = "x.ico";
  };
}

TEST(Menue, ToolbarSettingsFileAndRecentFiles) {
  const auto dir = tmpdir("menue");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  kshell::M = kshell::MenueTabellen{};
  toolbars_anschliessen();
  kshell::toolbars_ini_lesen();  // missing: defaults
  EXPECT_EQ(kshell::M.knopfgroesse, 16);
  kshell::toolbar_tabellen_bauen();
  EXPECT_EQ(kshell::M.toolbars.size(), 3u);
  EXPECT_EQ(kshell::M.knopf_anzahl, 3);
  // Switching off the second horizontal toolbar writes 0 on the third line.
  kshell::menuebefehl(kIdToolbar + 1);
  std::ifstream f(dir / "winkalmo64" / "toolbars.ini");
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 17u);
  EXPECT_EQ(z[0], "16");
  EXPECT_EQ(z[2], "0");
  kshell::toolbar_tabellen_bauen();
  EXPECT_EQ(kshell::M.toolbars.size(), 2u);
  EXPECT_TRUE(kshell::M.toolbars[1].vertikal);
  // Lines that hold no number of theirs keep the start values and are said
  // with the file and the line; the others are taken.
  const std::string toolbars = (dir / "winkalmo64" / "toolbars.ini").string();
  {
    std::ofstream k(toolbars);
    k << "8\nkaputt\n0\n2\n99999999999999999999\n";
  }
  kshell::toolbars_ini_lesen();
  EXPECT_EQ(kshell::M.knopfgroesse, 16);  // below 16 becomes 16
  EXPECT_EQ(kshell::M.sichtbar[1], 1);
  EXPECT_EQ(kshell::M.sichtbar[2], 0);
  EXPECT_EQ(kshell::M.sichtbar[3], 1);
  EXPECT_EQ(kshell::M.sichtbar[4], 1);
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
            kbase::L1("Symbolleisten nicht gelesen in Zeile 2 (keine ganze Zahl), Zeile 4 (nicht zwischen 0 und 1), "
                      "Zeile 5 (Zahl zu groß); Startwerte genommen: ") +
                toolbars);
  kshell::nebenbei_behoben(toolbars);
  // A name that holds a control character is no file: left out and said.
  const std::string letzte = (dir / "winkalmo64" / "recent_files.ini").string();
  {
    std::ofstream r(letzte, std::ios::binary);
    r << "P:\\a.P64\n\nP:\\c.P64\nP:\\d\x01.P64\n";
  }
  std::vector<kshell::Menuepunkt> p;
  ASSERT_TRUE(kshell::letzte_dateien_lesen(p));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].id, 40050);
  EXPECT_EQ(p[1].id, 40052);
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
            kbase::L1("Zuletzt geöffnete Dateien nicht gelesen in Zeile 4 (Steuerzeichen); Startwert genommen: ") +
                letzte);
  kshell::nebenbei_behoben(letzte);
  kshell::KERN_MENUE = kshell::KernMenue{};
  unsetenv("XDG_CONFIG_HOME");
}

// The menu bar is built before the toolbars, at the window's creation: its
// Toolbars menu lists every toolbar of the files from the start, a toolbar
// hidden in the last run unchecked, so that it can be shown again.
TEST(Menue, ToolbarsMenuListsEveryToolbarFromTheStart) {
  const auto dir = tmpdir("menue_toolbars");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  kshell::M = kshell::MenueTabellen{};
  toolbars_anschliessen();
  kshell::M.sichtbar[2] = 0;  // the second horizontal toolbar, hidden last time
  kshell::menue_tabellen_bauen();
  const kshell::Menue* tb = nullptr;
  for (const auto& m : kshell::M.leiste)
    if (m.titel == "Toolbars") tb = &m;
  ASSERT_NE(tb, nullptr);
  struct Punkt {
    std::string text;
    int id;
    bool haken;
  };
  const Punkt erwartet[] = {{kbase::L1("Buttongröße 32x32"), 40009, false},
                            {"H1", kIdToolbar, true},
                            {"H2", kIdToolbar + 1, false},
                            {"V1", kIdToolbar + 2, true}};
  ASSERT_EQ(tb->punkte.size(), std::size(erwartet));
  for (std::size_t i = 0; i < std::size(erwartet); ++i) {
    EXPECT_EQ(tb->punkte[i].text, erwartet[i].text);
    EXPECT_EQ(tb->punkte[i].id, erwartet[i].id);
    EXPECT_EQ(tb->punkte[i].haken, erwartet[i].haken);
  }
  // Chosen, the hidden toolbar is shown again.
  EXPECT_TRUE(kshell::menuebefehl(kIdToolbar + 1));
  EXPECT_EQ(kshell::M.sichtbar[2], 1);
  kshell::toolbar_tabellen_bauen();
  EXPECT_EQ(kshell::M.toolbars.size(), 3u);
  kshell::KERN_MENUE = kshell::KernMenue{};
  unsetenv("XDG_CONFIG_HOME");
}

TEST(Sprache, RecognisedRulesFollowStateAndGrammar) {
  const auto dir = tmpdir("sprache");
  { std::ofstream(dir / "kommando.xml") << "<GRAMMAR/>"; }
  { std::ofstream(dir / "auswahl.xml") << "<GRAMMAR/>"; }
  kshell::P.sprachordner = dir.string() + "/";
  kshell::warteschlange().clear();
  kshell::S = kshell::Sprachzustand{};
  kshell::M = kshell::MenueTabellen{};
  kshell::S.liste = {{"wand", "Wand"}};
  kshell::sprache_erkannt(42001);  // off: ignored
  EXPECT_TRUE(kshell::warteschlange().empty());
  kshell::menuebefehl(40011);
  EXPECT_EQ(kshell::S.zustand, 1);
  EXPECT_TRUE(kshell::S.fenster);
  kshell::sprache_erkannt(42001);
  ASSERT_EQ(kshell::warteschlange().size(), 1u);
  EXPECT_EQ(kshell::warteschlange().front().code, 42001);
  kshell::warteschlange().clear();
  // A choice list is shown: commands are not recognised, numbers are.
  W_SPRACHGRAMMATIK(2);
  kshell::sprache_erkannt(42001);
  EXPECT_TRUE(kshell::warteschlange().empty());
  kshell::sprache_erkannt(41004);
  ASSERT_EQ(kshell::warteschlange().size(), 1u);
  kshell::warteschlange().clear();
  W_SPRACHGRAMMATIK(1);
  // Switching the own recogniser twice: off again, window gone.
  kshell::menuebefehl(40012);
  EXPECT_EQ(kshell::S.zustand, 2);
  EXPECT_FALSE(kshell::S.fenster);
  kshell::menuebefehl(40011);
  kshell::menuebefehl(40011);
  EXPECT_EQ(kshell::S.zustand, 0);
  EXPECT_FALSE(kshell::S.fenster);
}

TEST(Sprache, OutputPassesTheTextOnInputNeverAsArguments) {
  const auto dir = tmpdir("ausgabe");
  const std::string ziel = (dir / "gesprochen.txt").string();
  // A stand-in speaker that copies its input into a file.
  kshell::sprachprogramm = {"/bin/sh", "-c", "cat > '" + ziel + "'"};
  kshell::S.ausgabe = 0;
  W_SPRACHAUSGABE("still", 5);
  kshell::S.ausgabe = 1;
  const std::string text = "Punkt eingeben; rm -rf / $(echo x)   ";
  W_SPRACHAUSGABE(text.c_str(), int(text.size()));
  std::string gelesen;
  for (int i = 0; i < 200 && gelesen.empty(); ++i) {
    usleep(10000);
    std::ifstream f(ziel);
    std::getline(f, gelesen);
  }
  EXPECT_EQ(gelesen, "Punkt eingeben; rm -rf / $(echo x)");
  kshell::sprachprogramm.clear();
  kshell::S.ausgabe = 0;
}

TEST_F(Pumpe, CommandLineFileIsTypedWithoutItsExtension) {
  struct Fall {
    const char* zeile;
    const char* getippt;
  } faelle[] = {
      {"\"C:\\Projekte\\Halle.p64\"", " datei 1 \"C:\\Projekte\\Halle\"\r"},
      {"/home/a/Bau.v2/Halle", " datei 1 \"/home/a/Bau.v2/Halle\"\r"},
      {"/home/a/Haus.P64", " datei 1 \"/home/a/Haus\"\r"},
      {"/home/a/12\" Rohr/Alt'bau.P64", " datei 1 \"/home/a/12\"\" Rohr/Alt'bau\"\r"},
  };
  for (const Fall& f : faelle) {
    kshell::kommandozeile_tippen(f.zeile);
    EXPECT_EQ(alle_zeichen(), f.getippt);
  }
}

namespace {

TEST_F(Pumpe, EscapeIsPendingUntilTheCoreTakesIt) {
  kbase::escape_loeschen();
  Ereignis e;
  e.art = Ereignis::Zeichen;
  e.code = 'a';
  kshell::einreihen(e);
  EXPECT_FALSE(kbase::escape_abholen());
  e.code = 27;
  kshell::einreihen(e);
  // A computation that polls sees it once.
  EXPECT_TRUE(kbase::escape_abholen());
  EXPECT_FALSE(kbase::escape_abholen());
  // Handed to the core as a key, it no longer breaks anything off.
  kshell::einreihen(e);
  EXPECT_EQ(holen().taste, 'a');
  EXPECT_EQ(holen().taste, 27);
  EXPECT_EQ(holen().taste, 27);
  EXPECT_FALSE(kbase::escape_abholen());
}

// Polls for Escape as a busy command does, for at most `ms` milliseconds:
// true at the first Escape.
bool beschaeftigt_abfragen(int ms) {
  const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < bis) {
    if (kshell::escape_abfragen()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void befehl_einreihen(int id) {
  Ereignis b;
  b.art = Ereignis::Befehl;
  b.code = id;
  kshell::einreihen(b);
}

// The menu's and the spoken "abbrechen" and "stop" are window commands in
// the queue: clicked or said while a command is busy, they break it off as
// the Escape key does. The poll carries out the queued window commands; the
// Escape is taken, and everything else reaches the next prompt in the order
// it would have without the poll (a command's text behind what was queued
// after it).
TEST_F(Pumpe, WindowCommandsEscapeBreaksOffABusyCommand) {
  kshell::M.menue_anzahl = 2;
  kshell::M.menue_befehl[2] = "linie";
  for (int abbrechen : {41214, 41215}) {
    SCOPED_TRACE(abbrechen);
    kbase::escape_loeschen();
    kshell::tippen("a", 0);
    befehl_einreihen(kIdMenuePunkt + 2);
    befehl_einreihen(abbrechen);
    kshell::tippen("b", 13);
    EXPECT_TRUE(beschaeftigt_abfragen(1000));
    EXPECT_FALSE(kshell::escape_abfragen());
    EXPECT_EQ(alle_zeichen(), "ab\rlinie\r");
  }
  // Without an Escape the poll breaks nothing off, and the menu's command
  // comes after the input queued behind it, as at a prompt.
  kshell::tippen("12", 0);
  befehl_einreihen(kIdMenuePunkt + 2);
  kshell::tippen("x", 13);
  EXPECT_FALSE(beschaeftigt_abfragen(60));
  EXPECT_EQ(alle_zeichen(), "12x\rlinie\r");
  // A script's menu item after the busy command's line is clicked while it
  // runs; the script's next line waits for the next prompt.
  kshell::skript_aus_text("menue 41214\nzeile weiter\n");
  EXPECT_TRUE(beschaeftigt_abfragen(1000));
  EXPECT_EQ(alle_zeichen(), "weiter\r");
}

}  // namespace
