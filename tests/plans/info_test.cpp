// The information command: the table fill lines in their fixed columns, the
// performance test counting only the slots of the processors asked for, and
// the remembered answers after Frames.
#include <algorithm>
#include <sstream>
#include <string>

#include "core/base/clock.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/base/systime.h"
#include "dialogue/kommandozeile.h"
#include "plans/info.h"
#include "plans/projekt.h"
#include "platform/zeichnen.h"
#include "plans_support.h"

using namespace plantest;

TEST_F(PlansTest, InfoShowsTheTablesAndCountsOnlyTheProcessorsAskedFor) {
  PROJEKTPFADE.projektdatei = "C:\\P.P64";
  P_FELD.anzahl = 9;
  const struct {
    const char* wahl;
    const char* zeile;
  } faelle[] = {
      {"1", "Anzahl Punkte: max.500000 vorh.      9"},
      {"3", "Anzahl Texte: max.62000 vorh.     0"},
      {"4", "Anzahl Variantenparameter: max.   30 vorh.     0"},
  };
  for (const auto& f : faelle) {
    antworte({"1", f.wahl});
    EXPECT_EQ(INFO(), 0);
    EXPECT_TRUE(gemeldet(f.zeile)) << f.zeile;
  }
  P_FELD.anzahl = 0;
  // Two processors, four seconds on a clock that moves a second per reading:
  // slots 3 to 8 stay 0.
  kbase::set_fixed_clock({2026, 12, 13, 10, 20, 30, 0}, 100);
  antworte({"6", "2", "2", "4"});
  EXPECT_EQ(INFO(), 0);
  bool sechs_nullen = false;
  for (const auto& m : log.messages)
    sechs_nullen = sechs_nullen || (m.find("Anzahl Operationen in 1 Sekunde (gesamt, Kerne 1-8):") == 0 &&
                                    m.find("  0  0  0  0  0  0  x  1000000") != std::string::npos);
  EXPECT_TRUE(sechs_nullen);
  // The test time cannot be below 4 seconds: the question refuses 3.
  antworte({"6", "1", "2", "3"});
  EXPECT_EQ(INFO(), 1);
}

// Address blocks into "name,address": the name line follows a blank line,
// the first "@" line of its block is the address, all else is skipped.
TEST(AdressenUmspeichern, NameAfterBlankLineAndFirstAddressOfTheBlock) {
  const struct {
    const char* ein;
    const char* aus;
  } faelle[] = {
      // An address before the first blank line has no name.
      {"x@y.de\n\nHerr Max Muster  \nStrasse 1\n  max@muster.de  \nzweite@muster.de\n",
       "Max Muster,max@muster.de\n"},
      // The name line itself may hold the address; CR LF lines.
      {"\r\nFrau Eva eva@a.de\r\n\r\nFirma Bau GmbH\r\nbau@b.de\r\n", "Eva eva@a.de,Frau Eva eva@a.de\nBau GmbH,bau@b.de\n"},
      // A block without address writes nothing; a name without blank is empty.
      {"\nHerr Ohne\nStrasse\n\nNurname\nn@x.de\n", ",n@x.de\n"},
  };
  for (const auto& f : faelle) {
    std::istringstream ein(f.ein);
    std::ostringstream aus;
    kplan::adressen_umspeichern(ein, aus);
    EXPECT_EQ(aus.str(), f.aus) << f.ein;
  }
  // Lines are cut to 80 characters (an "@" beyond is not seen), names and
  // addresses to 50.
  std::istringstream ein("\nA " + std::string(60, 'n') + "\n" + std::string(80, 'b') + "@x\n" + std::string(5, ' ') + std::string(60, 'a') + "@\n");
  std::ostringstream aus;
  kplan::adressen_umspeichern(ein, aus);
  EXPECT_EQ(aus.str(), std::string(50, 'n') + "," + std::string(50, 'a') + "\n");
}

// A picked element and a caught point of a 1:50 plan, both typed ahead: the
// scale's denominator with one decimal, the object and group of the row;
// the point's reference count and the elements that hold it.
TEST_F(PlansTest, ElementAndPointInfoShowTheScaleWithOneDecimal) {
  projekt_oeffnen();
  antworte({"7", "3", "1", "eg", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  std::int64_t p = 0, q = 0;
  double x0 = 0, y0 = 0, x1 = 2.5, y1 = -1.25;
  ASSERT_EQ(PKTEIN(p, x0, y0), 0);
  ASSERT_EQ(PKTEIN(q, x1, y1), 0);
  std::int64_t row = 0;
  ASSERT_EQ(ELEMPLATZ(row), 0);
  E_FELD.I(row, 1) = 20;
  INTSET(E_FELD.I(row, 2), 6, 1);
  E_FELD.I(row, 6) = 1;
  E_FELD.I(row, 7) = p;
  E_FELD.I(row, 8) = q;
  E_FELD.I(row, 12) = 4;
  E_FELD.I(row, 13) = 12;
  P_FELD.I(q, 4) = 1;
  antworte({"2"});
  KOMMANDOZEILE.setzen(std::to_string(row) + " 1 0 0 ]");
  EXPECT_EQ(INFO(), 0);
  auto gezeigt = [&](const std::string& utf8) {
    return std::find(info.begin(), info.end(), kbase::L1(utf8)) != info.end();
  };
  bool element = false;
  for (const auto& m : info)
    element = element || (m.rfind(kbase::L1("Maßstab 1:50.0  Typ "), 0) == 0 &&
                          m.find("  Objekt 4  Gruppe 12") != std::string::npos);
  EXPECT_TRUE(element) << (info.empty() ? "" : info.back());
  antworte({"5"});
  KOMMANDOZEILE.setzen("2.5 -1.25 ]");
  EXPECT_EQ(INFO(), 0);
  EXPECT_TRUE(gezeigt("alle abhängigen Elemente werden selektiert"));
  EXPECT_TRUE(gezeigt("Maßstab 1:50.0  Punktbezüge 1  abh.Elemente 1  x 2.5000m  y -1.2500m"))
      << (info.empty() ? "" : info.back());
  KOMMANDOZEILE.setzen("");
}

// The line test on a clock that moves a second per reading and a limit of
// four seconds: three repetitions of 1000 lines, counted in turn in the two
// slots asked for, drawn into the back buffer from corner to corner.
TEST_F(PlansTest, LineTestCountsItsRepetitionsInTheSlotsInTurn) {
  kshell::flaeche_einrichten(40, 30, 0, 0);
  W_S_FARBE(1, 255, 0, 0, 1);
  kbase::set_fixed_clock({2026, 12, 13, 10, 20, 30, 0}, 100);
  std::int64_t start = 0;
  ZEIT_HS(start);
  const double rechteck[4] = {0, 39, 0, 29};
  kplan::Leistungsslots slots{};
  LEISTUNG_LINIEN(start, 400, 2, rechteck, slots);
  EXPECT_EQ(slots[0].zaehler, 2);
  EXPECT_EQ(slots[1].zaehler, 1);
  for (std::size_t k = 2; k < slots.size(); ++k) EXPECT_EQ(slots[k].zaehler, 0) << k;
  const auto& b = kshell::Z.rueckpuffer;
  int rot = 0;
  for (auto p : b.pixel()) rot += p == W_PALETTE.farbe(1);
  EXPECT_GE(rot, 40);  // the diagonal
  EXPECT_LT(rot, 40 * 30 / 4);
  kshell::flaeche_einrichten(0, 0, 0, 0);
}
