/*
 * Enters seven result commands in the evaluation's command table and carries them out. Each
 * command collects the answers its plot needs and then passes a lambda to ergebnis_zeichnen, which
 * places the picture before it draws. A cancelled question or placement ends the command with 0,
 * and a failed plot gives 1. The histories and the beam direction in LAST_WAHL outlive a call and
 * are the starting values of the next one.
 */
#include "fe/auswertung/ergebnisbefehle_plots.h"

#include <algorithm>

#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/knotenlasten_plot.h"
#include "fe/auswertung/lagerkraefte.h"
#include "fe/auswertung/lagerplot.h"
#include "fe/auswertung/lastplot.h"
#include "fe/auswertung/nummern.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"

namespace kausw {

LastWahl LAST_WAHL;

void plotbefehle_anmelden() {
  AUSW_BEFEHLE[6] = &AWKNNUMR;
  AUSW_BEFEHLE[7] = &AWELNUMR;
  AUSW_BEFEHLE[8] = &AWEINLAST;
  AUSW_BEFEHLE[9] = &AWLAGER;
  AUSW_BEFEHLE[10] = &AWLAGKR;
  AUSW_BEFEHLE[20] = &AWPLLAST;
  AUSW_BEFEHLE[21] = &AWBTHLAST;
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;
using kausw::txt;

// Places the picture and runs the plot; its failure appends the command's
// tag to the error file. 0 drawn or cancelled, 1 the plot failed.
template <typename Plot>
int ergebnis_zeichnen(const char* marke, Plot plot) {
  if (PLAZIERE_BILD() != 0) return 0;
  if (plot() != 0) {
    GKSINFO(marke);
    return 1;
  }
  return 0;
}

// A load history: none asked with one history or none; 1 when cancelled.
int geschichte_waehlen(I8& geschichte) {
  const I8 n = AUSW_ZUSTAND.nlhistory;
  // The answer is set to 1 even if the caller came with another number, so a kept 3 does not reach
  // a model with a single history.
  if (n <= 1) {
    geschichte = 1;
    return 0;
  }
  return AW_LASTFALL_EINZEL(geschichte, n);
}

}  // namespace

int AWKNNUMR() {
  const auto& m = AUSW_MODELL;
  return ergebnis_zeichnen("<AUSW> AWKNNUMR ", [&] { return NUMR(m.xp.data(), m.yp.data(), AUSW_ZUSTAND.numnp()); });
}

int AWELNUMR() { return ergebnis_zeichnen("<AUSW> AWELNUMR ", [] { return PLELNUM(); }); }

int AWEINLAST() {
  const auto& z = AUSW_ZUSTAND;
  // Either count alone is enough to go on; with neither, the command ends before it asks anything.
  if (z.nload <= 0 && z.ncondisp == 0) return 0;
  I8 richtung = -1;
  // The range -1..MAXNDF contains 0, which names no direction, so a typed 0 ends the command like
  // a cancel.
  if (BSINTD(txt(6575, "Richtung, -1=alle"), richtung, -1, z.MAXNDF) != 0 || richtung == 0) return 0;
  I8 geschichte = 1;
  if (z.nlhistory >= 2 && BSINTD(txt(6576, "Nummer der Lastgeschichte"), geschichte, 1, z.nlhistory) != 0) return 0;
  const auto& m = AUSW_MODELL;
  return ergebnis_zeichnen("<AUSW> AWEINLAST ", [&] {
    // Set inside the lambda, so a cancelled placement never gets here.
    SV_KAATT(1, 2, 2);
    return PLNODF(m.x.data(), m.y.data(), m.z.data(), geschichte, richtung);
  });
}

int AWLAGER() {
  const auto& m = AUSW_MODELL;
  return ergebnis_zeichnen("<AUSW> AWLAGER ", [&] { return PLLAG(m.id.data(), m.xp.data(), m.yp.data()); });
}

int AWLAGKR() {
  const auto& m = AUSW_MODELL;
  return ergebnis_zeichnen("<AUSW> AWLAGKR ", [&] { return PLLAGKR(m.xp.data(), m.yp.data()); });
}

int AWPLLAST() {
  auto& w = kausw::LAST_WAHL;
  I8 g = w.plattenlast_geschichte;
  if (geschichte_waehlen(g) != 0) return 0;
  w.plattenlast_geschichte = g;
  return ergebnis_zeichnen("<AUSW> AWPLLAST ", [&] { return PLATLAST(g); });
}

int AWBTHLAST() {
  auto& w = kausw::LAST_WAHL;
  I8 g = w.balkenlast_geschichte;
  if (geschichte_waehlen(g) != 0) return 0;
  // Stored before the direction is asked: cancelling there keeps the new history and the old
  // direction.
  w.balkenlast_geschichte = g;
  // A kept direction can exceed the current MAXNDF: with MAXNDF 3, a kept 5 becomes 3. The inner
  // max keeps the upper bound at 1 or more, because std::clamp needs ordered bounds.
  I8 r = std::clamp<I8>(w.balkenlast_richtung, 1, std::max<I8>(AUSW_ZUSTAND.MAXNDF, 1));
  if (BSINTD(txt(6577, "Lastrichtung"), r, 1, AUSW_ZUSTAND.MAXNDF) != 0) return 0;
  w.balkenlast_richtung = r;
  return ergebnis_zeichnen("<AUSW> AWBTHLAST ", [&] { return BTHLAST(g, r, 2); });
}
