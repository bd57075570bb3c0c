/*
 * Writes the spring values kz, kdx or kdy as numbers at the spring nodes of the placed picture,
 * followed by a title line. The command entry checks that a spring group exists and places the
 * picture before PLFEDKR asks for its choices. The chosen load case number decides the source: up
 * to the number of load steps, values come record by record from the element result file; above
 * it, from the superposition table in the model database. The choices live in one global, so the
 * next call offers them again.
 */
#include "fe/auswertung/federkraefte.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/ergebnisdatei.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "solver/libs/recfile.h"

namespace kausw {

FederVorgaben FEDER_VORGABEN;

// Groups are counted by type alone, even those switched off for plotting, because the table holds
// them too. With spring groups 1 and 3 and four elements in group 1, group 3 starts at 18 * 4 =
// 72.
std::int64_t feder_versatz(std::int64_t g) {
  const auto& m = AUSW_MODELL;
  std::int64_t n = 0;
  for (std::int64_t h = 1; h < g; ++h)
    if (AUSW_GRUPPEN.npar[std::size_t(h)][1] == 15) n += 18 * (m.gpoint[std::size_t(h + 1)] - m.gpoint[std::size_t(h)]);
  return n;
}

void federkraefte_anmelden() {
  FEDER_VORGABEN = {};
  AUSW_BEFEHLE[43] = &AW_PLFEDKR;
}

}  // namespace kausw

namespace {

using kausw::I8;
using kausw::txt;

int fehler() {
  GKSINFO("<AUSW> PLFEDKR");
  return 1;
}

// The values of key 12 of spring group g: X(extreme, component, element),
// 18 per element from the group's position in the key.
bool ueberlagerung_lesen(I8 g, std::vector<double>& x) {
  const auto& m = AUSW_MODELL;
  const I8 n = 18 * (m.gpoint[std::size_t(g + 1)] - m.gpoint[std::size_t(g)]);
  const I8 versatz = kausw::feder_versatz(g);
  const I8 h = AUSW_ZUSTAND.fm_datei;
  // A key holding fewer values than the groups need (no superposition run,
  // or one of another model) is refused rather than read beyond its end.
  if (h < 1 || h > kFmHandles || dfms.h[std::size_t(h)].C(12) < versatz + n) return false;
  try {
    // The read starts at the beginning of the key, so the buffer also needs room for the groups
    // before g; their values are cut off afterwards and x starts at the group's first element.
    x.assign(std::size_t(versatz + n), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (FMGETR(x.data(), versatz + n, 12, h) != 0) return false;
  x.erase(x.begin(), x.begin() + versatz);
  return true;
}

}  // namespace

int PLFEDKR() {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  auto& v = kausw::FEDER_VORGABEN;
  const I8 nlstep = z.nlstep();
  I8 lastfall = v.lastfall;
  if (z.ISTADY() != 0) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp requires bounds in order
    // even when there are no load steps.
    lastfall = std::clamp<I8>(lastfall, 1, std::max<I8>(nlstep, 1));
    if (BSINTD(txt(6552, "Welcher Lastschritt (Eigenform)"), lastfall, 1, nlstep) != 0) return fehler();
  } else if (AW_LASTFALL_WAHL(lastfall, nlstep) != 0) {
    return fehler();
  }
  // Stored only once accepted, so a cancelled dialogue keeps the previous load case.
  v.lastfall = lastfall;
  const bool einzeln = lastfall <= nlstep;
  kausw::ErgebnisDatei datei;
  if (einzeln) {
    if (kausw::plot_wahl(txt(0, "Richtung"), {"kz", "kdx", "kdy"}, v.richtung) != 0) return fehler();
    if (datei.oeffnen() != 0) {
      OUT24("ERROR in PLFEDKR - Kann *.mom Datei nicht oeffnen");
      return fehler();
    }
  } else {
    if (kausw::plot_wahl(txt(0, "Richtung"), {"max.kz", "min.kz", "max.kdx", "min.kdx", "max.kdy", "min.kdy"},
                         v.richtung) != 0)
      return fehler();
    if (kausw::plot_wahl(txt(0, "zugehörige Richtung"), {"kz", "kdx", "kdy"}, v.zugehoerig) != 0) return fehler();
  }
  kausw::PlotObjekt objekt;
  // Begun after the last dialogue, so cancelling a choice leaves no object started.
  if (objekt.beginnen() != 0) return fehler();
  AW_TEXTATT(0, z.texthoehe * z.zahlenfaktor, 1, 2, CTXAL.ausrichtung[1], CTXAL.ausrichtung[5], 0, 0.6, 0.0);
  std::vector<double> x;
  for (I8 g = 1; g <= z.numeg(); ++g) {
    const auto& p = AUSW_GRUPPEN.npar[std::size_t(g)];
    if (p[16] == 0 || p[1] != 15) continue;
    if (!einzeln && !ueberlagerung_lesen(g, x)) return fehler();
    for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
      const I8 pos = e - m.gpoint[std::size_t(g)];
      double wert = 0.0;
      if (einzeln) {
        float f[3];
        // Each load case occupies nelemt() consecutive records. With a group start of 11, 100
        // elements, load case 3 and pos 4, the record is 11 + 200 + 4 = 215.
        if (kausw::mom_lesen(m.numegr[std::size_t(g)] + (lastfall - 1) * z.nelemt() + pos, f, 3) != 0)
          return fehler();
        wert = f[std::clamp<I8>(v.richtung, 1, 3) - 1];
      } else {
        // The extreme runs fastest, then the accompanying component, then the element: pos 2 with
        // min.kz (2) and kdx (2) gives 36 + 6 + 1 = 43.
        wert = x[std::size_t(pos * 18 + (v.zugehoerig - 1) * 6 + (v.richtung - 1))];
      }
      const I8 k = m.inz[std::size_t(m.ipoint[std::size_t(e)])];
      // The node number indexes the picture coordinates, so an element whose first node is outside
      // 1..numnp() gets no number.
      if (k < 1 || k > z.numnp()) continue;
      AW_TEXTE(m.xp[std::size_t(k)], m.yp[std::size_t(k)], kausw::zahl(wert, kausw::kraft_dezimalen(wert)), 0.0);
    }
  }
  std::string titel;
  if (einzeln) {
    static const char* const kR[3] = {"Federkräfte kz(kN/m)", "Federkräfte kdx(kNm/m)", "Federkräfte kdy(kNm/m)"};
    titel = txt(0, kR[v.richtung - 1]) + txt(0, ", Lastfall") + " " + std::to_string(lastfall);
  } else {
    static const char* const kE[6] = {"max.kz", "min.kz", "max.kdx", "min.kdx", "max.kdy", "min.kdy"};
    static const char* const kZ[3] = {", zug.kz(kN/m)", ", zug.kdx(kNm/m)", ", zug.kdy(kNm/m)"};
    titel = txt(0, "Federkräfte für LFK") + " " + txt(0, kE[v.richtung - 1]) + txt(0, kZ[v.zugehoerig - 1]) +
            txt(0, ", GZT");
  }
  AW_TEXTPUNKT(titel);
  return 0;
}

int AW_PLFEDKR() {
  const auto& z = AUSW_ZUSTAND;
  bool federn = false;
  for (I8 g = 1; g <= z.numeg(); ++g) federn |= AUSW_GRUPPEN.npar[std::size_t(g)][1] == 15;
  if (!federn) {
    OUT24(txt(6578, "Es sind keine Federn vorhanden"));
    return 0;
  }
  // A picture that is not placed ends the command quietly with status 0; only a failure in PLFEDKR
  // is passed on as 1.
  if (PLAZIERE_BILD() != 0) return 0;
  if (PLFEDKR() != 0) {
    GKSINFO("<AUSW> AW_PLFEDKR");
    return 1;
  }
  return 0;
}
