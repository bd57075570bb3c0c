// The group tables: which numbers call their routine, and what the
// interpreter is told (1 = drop the rest of the line).
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/befehlsgruppen.h"

namespace {

int aufrufe = 0;
int antwort = 0;
int probe() {
  ++aufrufe;
  return antwort;
}

std::int64_t gruppen_nummer = 0;
int ganze_gruppe(std::int64_t& n) {
  ++aufrufe;
  gruppen_nummer = n;
  return antwort;
}

TEST(Befehlsgruppen, RulesOfTheGroupTables) {
  struct Fall {
    int gruppe;
    std::int64_t nummer;
    bool eingetragen;  // the probe routine sits at (gruppe, nummer)
    int antwort;       // what the routine returns
    int ergebnis;      // what the interpreter is told
    int aufrufe;
  };
  const Fall faelle[] = {
      {3, 2, true, 0, 0, 1},          // done
      {3, 2, true, 1, 1, 1},          // cancelled: the line is dropped
      {3, 2, true, 2, 0, 1},          // any other value counts as done
      {3, 2, true, -1, 0, 1},
      {2, 0, false, 1, 0, 0},         // 0 or less: nothing, line kept
      {3, -4, false, 1, 0, 0},
      {20, 0, false, 0, 1, 0},        // ... but groups 20, 27, 28 drop it
      {27, -1, false, 0, 1, 0},
      {28, 0, false, 0, 1, 0},
      {28, -9, false, 0, 1, 0},
      {2, 5, false, 1, 0, 0},         // a gap
      {28, 30, false, 1, 0, 0},
      {10, 16, false, 1, 0, 0},
      {2, 1, false, 0, 1, 0},         // a command whose subsystem is not
      {28, 50, false, 0, 1, 0},       // in this build: message, line dropped
      {3, 19, false, 1, 0, 0},        // above the last number
      {28, 55, false, 1, 0, 0},
      {2, 1000000000000, false, 1, 0, 0},
      {5, 14, true, 1, 0, 1},         // results not looked at
      {5, 15, true, 1, 0, 1},
      {27, 6, true, 1, 0, 1},
      {5, 13, true, 1, 1, 1},         // their neighbours are looked at
      {27, 5, true, 1, 1, 1},
      {28, 54, true, 1, 1, 1},        // the last number of the largest table
      {8, 1, false, 1, 0, 0},         // groups without a table do nothing
      {16, 1, false, 1, 0, 0},
      {19, 1, false, 1, 0, 0},
      {31, 1, false, 1, 0, 0},
      {34, 1, false, 1, 0, 0},
      {35, 1, false, 1, 0, 0},
      {0, 1, false, 1, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "Gruppe " << f.gruppe << " Nummer " << f.nummer);
    // The slot's own routine (entered by the start-up in this process)
    // comes back afterwards.
    const bool im_bereich = f.gruppe >= 1 && f.gruppe <= kBefehlsgruppenMax && f.nummer >= 1 &&
                            f.nummer <= kshell::befehlsgruppe_letzte(f.gruppe);
    Befehl alt = nullptr;
    if (im_bereich) {
      alt = BEFEHLSGRUPPEN.befehl[f.gruppe][f.nummer];
      BEFEHLSGRUPPEN.befehl[f.gruppe][f.nummer] = nullptr;
    }
    if (f.eingetragen) {
      ASSERT_TRUE(kshell::befehl_eintragen(f.gruppe, static_cast<int>(f.nummer), &probe));
    }
    aufrufe = 0;
    antwort = f.antwort;
    std::int64_t n = f.nummer;
    EXPECT_EQ(befehlsgruppe_ausfuehren(f.gruppe, n), f.ergebnis);
    EXPECT_EQ(aufrufe, f.aufrufe);
    EXPECT_EQ(n, f.nummer);
    if (im_bereich) BEFEHLSGRUPPEN.befehl[f.gruppe][f.nummer] = alt;
  }
}

TEST(Befehlsgruppen, EntriesOutsideTheTablesAreRefused) {
  struct Fall {
    int gruppe, nummer;
    bool routine;
    bool angenommen;
  };
  const Fall faelle[] = {
      {3, 1, true, true},   {3, 18, true, true},  {28, 54, true, true}, {30, 19, true, true},
      {3, 19, true, false}, {3, 0, true, false},  {28, 55, true, false}, {1, 1, true, false},
      {8, 1, true, false},  {29, 1, true, false}, {32, 1, true, false}, {33, 1, true, false},
      {35, 1, true, false}, {0, 1, true, false},  {-2, 1, true, false}, {3, 1, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "Gruppe " << f.gruppe << " Nummer " << f.nummer);
    const Befehl alt = f.angenommen ? BEFEHLSGRUPPEN.befehl[f.gruppe][f.nummer] : nullptr;
    EXPECT_EQ(kshell::befehl_eintragen(f.gruppe, f.nummer, f.routine ? &probe : nullptr), f.angenommen);
    if (f.angenommen) BEFEHLSGRUPPEN.befehl[f.gruppe][f.nummer] = alt;
  }
  // Whole-group dispatchers only for the groups whose subsystems number
  // their commands themselves.
  EXPECT_FALSE(kshell::befehlsgruppe_eintragen(3, &ganze_gruppe));
  EXPECT_FALSE(kshell::befehlsgruppe_eintragen(1, &ganze_gruppe));
  EXPECT_FALSE(kshell::befehlsgruppe_eintragen(32, &ganze_gruppe));
}

TEST(Befehlsgruppen, Groups29And33HandTheNumberOn) {
  for (int g : {29, 33}) {
    SCOPED_TRACE(g);
    std::int64_t n = 7;
    aufrufe = 0;
    EXPECT_EQ(befehlsgruppe_ausfuehren(g, n), 0);  // nothing entered: done
    EXPECT_EQ(aufrufe, 0);
    ASSERT_TRUE(kshell::befehlsgruppe_eintragen(g, &ganze_gruppe));
    for (int a : {0, 1, 5}) {
      antwort = a;
      EXPECT_EQ(befehlsgruppe_ausfuehren(g, n), a == 1 ? 1 : 0);
      EXPECT_EQ(gruppen_nummer, 7);
    }
    // Numbers of 0 or less reach the dispatcher too: it owns its numbering.
    n = 0;
    antwort = 0;
    aufrufe = 0;
    befehlsgruppe_ausfuehren(g, n);
    EXPECT_EQ(aufrufe, 1);
    kshell::befehlsgruppe_eintragen(g, nullptr);
  }
}

}  // namespace
