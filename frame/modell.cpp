/*
 * Holds the one global frame model and manages its storage: sizing the tables, emptying them,
 * enlarging the result tables and finding a node's row. The constructor sizes the tables to the
 * build's limits; modell_groesse may enlarge them and empties the model, so it has to run before
 * the tables are filled. ergebnisplatz must be called before results of a further combination are
 * stored. RA_FEHLER turns status codes into messages and, for file errors, reads the file name and
 * reason kept here.
 */
#include "frame/modell.h"

#include <cmath>
#include <string>

#include "core/base/savefile.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"

using namespace krahmen;

RAHMEN_MODELL_t RAHMEN_MODELL;

namespace {

void groesse_setzen(RAHMEN_MODELL_t& m, std::int64_t knoten, std::int64_t staebe, std::int64_t lager,
                    std::int64_t kombinationen, std::int64_t knotenlasten, std::int64_t stablasten) {
  // The build's limits act as minimum sizes, so a smaller request still leaves the room the model
  // build counts on. Each groesse call also sets the table's contents to zero.
  m.KLAST.groesse(std::max(knotenlasten, kMaxKnotenlasten), 5);
  m.SLAST.groesse(std::max(stablasten, kMaxStablasten), 9);
  knoten = std::max(knoten, kMaxKnoten);
  staebe = std::max(staebe, kMaxStaebe);
  lager = std::max(lager, kMaxLager);
  kombinationen = std::max<std::int64_t>(kombinationen, 1);
  m.max_knoten = knoten, m.max_staebe = staebe, m.max_lager = lager, m.max_kombinationen = kombinationen;
  m.KOORD.groesse(knoten, 4);
  m.STAB.groesse(staebe, 12);
  m.STEIF.groesse(staebe, 8);
  m.LAGER.groesse(lager, 6);
  m.STAB_INDEX.groesse(staebe, 3);
  // The result tables begin with one plane whatever the number of combinations; max_kombinationen
  // only records how far ergebnisplatz should grow them ahead of need.
  m.STAB_ERG.groesse(staebe, 13, 1);
  m.KNOT_ERG.groesse(knoten, 4, 1);
  m.LAGER_ERG.groesse(lager, 4, 1);
  // Two entries because index 0 stays unused: this is room for combination 1.
  m.KOMB_KAT.assign(2, 0);
  m.STAB_EPS.assign(static_cast<std::size_t>(staebe + 1), 0.0);
}

}  // namespace

RAHMEN_MODELL_t::RAHMEN_MODELL_t() {
  // The tables sized here depend on fixed limits and are not touched by groesse_setzen.
  KOMB_LF.assign(kMaxLastfaelle + 1, 0);
  KOMB_GAMMA.assign(kMaxLastfaelle + 1, 0.0);
  KOMB_PSI.assign(kMaxLastfaelle + 1, 0.0);
  QUER.groesse(kMaxQuer, 6);
  LF_TAB.groesse(kMaxLastfaelle, 2);
  groesse_setzen(*this, kMaxKnoten, kMaxStaebe, kMaxLager, kMaxKombinationen, kMaxKnotenlasten, kMaxStablasten);
}

namespace krahmen {

void modell_groesse(std::int64_t knoten, std::int64_t staebe, std::int64_t lager, std::int64_t kombinationen,
                    std::int64_t knotenlasten, std::int64_t stablasten) {
  groesse_setzen(RAHMEN_MODELL, knoten, staebe, lager, kombinationen, knotenlasten, stablasten);
  // Resets the counts, which would otherwise refer to rows just cleared, and empties the sections
  // too. It also sets RM_MODUS to 0, so truss mode has to be chosen afterwards.
  RA_RESET(0);
}

void ergebnisplatz(std::int64_t k) {
  auto& m = RAHMEN_MODELL;
  if (k <= m.STAB_ERG.ebenen && k <= m.KNOT_ERG.ebenen && k <= m.LAGER_ERG.ebenen &&
      k < std::int64_t(m.KOMB_KAT.size()))
    return;
  // Doubles the planes, but not past max_kombinationen unless k itself is larger. From 4 planes, k
  // = 5 gives 8; with a maximum of 6 it gives 6.
  const std::int64_t e = std::min(std::max(k, 2 * m.STAB_ERG.ebenen), std::max(k, m.max_kombinationen));
  m.STAB_ERG.ebenen_mindestens(e);
  m.KNOT_ERG.ebenen_mindestens(e);
  m.LAGER_ERG.ebenen_mindestens(e);
  if (std::int64_t(m.KOMB_KAT.size()) < e + 1) m.KOMB_KAT.resize(static_cast<std::size_t>(e + 1), 0);
}

std::int64_t knoten_zeile(double punkt) {
  const auto& m = RAHMEN_MODELL;
  // Both sides are rounded because point numbers are stored as doubles; of several equal ones the
  // first row wins.
  const double p = std::round(punkt);
  for (std::int64_t i = 1; i <= m.NKNOT; ++i)
    if (std::round(m.KOORD(i, 1)) == p) return i;
  return 0;
}

}  // namespace krahmen

void RA_RESET(const std::int64_t& mode) {
  auto& m = RAHMEN_MODELL;
  m.RM_MODUS = mode == 1 ? 1 : 0;
  // The solver's result tables and its counts NGL, NLF and NKOMB are left as they are.
  m.NQUER = m.NKNOT = m.NSTAB = m.NLAGER = m.NSTEIF = m.ISTUFE = 0;
  m.QUER.nullen();
  m.STAB.nullen();
  m.KOORD.nullen();
  m.LAGER.nullen();
  m.STEIF.nullen();
  RA_RESET_LASTEN();
}

void RA_RESET_LASTEN() {
  auto& m = RAHMEN_MODELL;
  m.NKLAST = m.NSLAST = 0;
  m.KLAST.nullen();
  m.SLAST.nullen();
}

namespace krahmen {
std::string nicht_geoeffnet;  // the file a run could not open (status 13) or write (15)
int dateigrund = 0;           // the system's reason for it (errno, 0 unknown)
}

int RA_FEHLER(const std::int64_t& code) {
  struct Meldung {
    std::int64_t code, nr;
    std::string_view text;
    int ende;
  };
  // The last column is the return value: codes 11 and 12 show their message but let the
  // calculation go on.
  static constexpr Meldung meldungen[] = {
      {1, 6079, "Knotennummer fehlt", 1},
      {2, 6080, "Querschnittsnummer fehlt", 1},
      {5, 6081, "Stabnummer fehlt", 1},
      {6, 6082, "Lagernummer fehlt", 1},
      {10, 6083, "System kinematisch", 1},
      {11, 6073, "Theorie 2. Ordnung: System findet kein Gleichgewicht", 0},
      {12, 6074, "Theorie 2. Ordnung: zu viele Lastfall-Kombinationen", 0},
  };
  for (const auto& mm : meldungen) {
    if (mm.code != code) continue;
    kzeichnen::fehler(mm.nr, mm.text);
    return mm.ende;
  }
  if (code == 13) {
    // nicht_geoeffnet and dateigrund must be set before code 13 or 15 is reported, since the
    // message is built from them.
    OUT24(kbase::failure_text(kzeichnen::txt(0, "Datei kann nicht geöffnet werden:"), krahmen::dateigrund,
                              krahmen::nicht_geoeffnet));
    return 1;
  }
  if (code == 15) {
    kdialog::schreibfehler_melden(krahmen::dateigrund, krahmen::nicht_geoeffnet);
    return 1;
  }
  if (code == 14) {
    OUT24(kzeichnen::txt(0, "zu viele Lastfälle, max =") + " " + std::to_string(kMaxLastfaelle));
    return 1;
  }
  // Any other code, 0 included, shows nothing and does not stop the calculation.
  return 0;
}
