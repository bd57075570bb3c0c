/*
 * Walks through the groups to plot and their elements and draws the outline of each element into
 * one plot object. The element type decides the route: layered plates and spatial beams go to
 * their own routines if sections are wanted, bars always do, and two-level elements and springs
 * have special shapes. The rest pick their corners through an outline pattern and become edges
 * carrying node values. Node and element arrays are read from index 1, and an element's nodes are
 * found through gpoint, ipoint and inz in turn. The first failure ends the drawing, with the
 * elements before it already drawn.
 */
#include "fe/auswertung/systemlinien.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/stabsystemlinien.h"
#include "fe/auswertung/zustand.h"
#include "plans/check.h"
#include "solver/libs/recfile.h"

namespace {
using I8 = std::int64_t;

int fehler_sylin() {
  GKSINFO("<AUSW> SYLIN");
  return 1;
}

// A message on the message line and in the error file.
int melden(const std::string& m) {
  OUT24(m);
  GKSINFO(m);
  return 1;
}

}  // namespace

int KNOTEN_QUADRATE(const double* x, const double* y, const std::int64_t& n, const std::int64_t& art,
                    const double& groesse) {
  // The size is a percentage of the model diagonal: a diagonal of 50 and a size of 0.4 give d =
  // 0.2.
  const double d = AUSW_ZUSTAND.diagonale * groesse / 100.0;
  SV_KAATT(1, 1, 1);
  for (I8 i = 0; i < n; ++i) {
    const double px = x[i], py = y[i];
    switch (art) {
      case 1: {
        // The first corner is repeated at the end to close the symbol, as in the next two kinds.
        const double sx[5] = {px - d, px + d, px + d, px - d, px - d}, sy[5] = {py - d, py - d, py + d, py + d, py - d};
        POLYLINIE(5, sx, sy);
        break;
      }
      case 2: {
        const double sx[4] = {px - d, px + d, px, px - d}, sy[4] = {py - d, py - d, py + d, py - d};
        POLYLINIE(4, sx, sy);
        break;
      }
      case 3: {
        const double sx[5] = {px, px + d, px, px - d, px}, sy[5] = {py - d, py, py + d, py, py - d};
        POLYLINIE(5, sx, sy);
        break;
      }
      case 4: {
        // Shortens the slanting strokes to d times cos 45°, so that all four strokes of the star
        // are equally long.
        const double c = 0.7071068 * d;
        const double s[4][4] = {{px - d, py, px + d, py},
                                {px, py - d, px, py + d},
                                {px - c, py - c, px + c, py + c},
                                {px - c, py + c, px + c, py - c}};
        for (const auto& l : s) {
          const double sx[2] = {l[0], l[2]}, sy[2] = {l[1], l[3]};
          POLYLINIE(2, sx, sy);
        }
        break;
      }
      default:
        break;
    }
  }
  return 0;
}

int SYLIN(const double* x, const double* y, const double* z, const double* xp, const double* yp,
          const std::int64_t* gpoint, const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* id,
          const double* uges, const std::int64_t* gruppen, const std::int64_t& modus, const double* w,
          const double* kantenwerte, const std::int64_t& option) {
  using namespace kausw;
  if (CHECK(1) != 0) return 0;
  const auto& s = AUSW_ZUSTAND;
  SV_KAATT(1, 961, 1);
  double ox = 0.0, oy = 0.0;
  // The distortion vector is projected once to a paper offset, which the two-level elements
  // receive below. Without a distorted group it stays zero.
  if (s.verz_gruppe >= 1) {
    const double vx = s.verz_dx, vy = s.verz_dy, vz = s.verz_dz;
    const double blick[3] = {s.xb, s.yb, s.zb};
    if (PAPERW(1, &ox, &oy, &vx, &vy, &vz, 1, blick) != 0) return fehler_sylin();
  }
  PlotObjekt objekt;
  if (objekt.beginnen() != 0) return fehler_sylin();
  AUSW_WEITERE.ergebnis_objekt += 1;
  // The node arrays begin at 1 while the symbol routine counts from 0, hence the shift by one.
  if (s.fe_knoten == 1) KNOTEN_QUADRATE(xp + 1, yp + 1, s.numnp(), 3, s.symbolfaktor);
  // Rounded to the nearest whole number, 2.6 to 3; without an array all three are 0.
  const I8 iw[3] = {kantenwerte ? std::llround(kantenwerte[0]) : 0, kantenwerte ? std::llround(kantenwerte[1]) : 0,
                    kantenwerte ? std::llround(kantenwerte[2]) : 0};
  auto wert = [w](I8 k) { return w ? w[k] : 0.0; };
  // The last pattern used goes into the choice of the next one and is carried across group
  // borders. Elements drawn by their own routines leave it unchanged.
  int vorige = 0;
  for (I8 gi = 1; gi <= s.ngroups_to_plot; ++gi) {
    const I8 g = gruppen[gi];
    // Group numbers outside the model or the table are passed over without an error.
    if (g < 1 || g > s.numeg() || g > kGruppenMax) continue;
    const I8 t = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][1];
    // gpoint holds the first element of a group, so it needs an entry behind the last group too.
    const I8 anzahl = gpoint[g + 1] - gpoint[g];
    std::vector<double> schichten;
    if (t == 19 && s.querschnitt == 1 && anzahl > 0) {
      try {
        // Two values per element, the z offsets of the two faces of its layer, read for the whole
        // group at once.
        schichten.assign(static_cast<std::size_t>(2 * anzahl), 0.0);
      } catch (const std::bad_alloc&) {
        OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (SYLIN)"));
        return 1;
      }
      const I8 schluessel = static_cast<std::size_t>(g) < AUSW_MODELL.gruppen_schluessel.size()
                                ? AUSW_MODELL.gruppen_schluessel[static_cast<std::size_t>(g)] + 1
                                : 0;
      // The stored key is raised by one above, so a stored 0 and a group without an entry both end
      // below 2 and are refused before reading.
      if (schluessel < 2 || FMGETD(schichten.data(), 2 * anzahl, schluessel, s.fm_datei) != 0) return fehler_sylin();
    }
    for (I8 e = gpoint[g]; e < gpoint[g + 1]; ++e) {
      const I8 ipos = ipoint[e], nn = ipoint[e + 1] - ipoint[e];
      // Element number within the group, from 1: a group starting at 11 makes element 13 the
      // third.
      const I8 in_gruppe = e - gpoint[g] + 1;
      if (t == 19 && s.querschnitt == 1) {
        // The third element finds its faces at entries 4 and 5.
        const auto k = static_cast<std::size_t>(2 * (in_gruppe - 1));
        if (SYLIN19(x, y, z, inz, id, uges, ipos, schichten[k], schichten[k + 1], modus) != 0) return fehler_sylin();
        continue;
      }
      if (t == 12 && s.querschnitt == 1) {
        if (SYLIN12(ipos, modus, in_gruppe, g, option) != 0) return fehler_sylin();
        continue;
      }
      // Bars go this way with or without sections; SYLIN1 itself chooses between line and body.
      if (t == 1) {
        if (SYLIN1(ipos, modus, g, in_gruppe, nn) != 0) return fehler_sylin();
        continue;
      }
      const Umrissform f = umrissform(t, nn, vorige, Zeichnung::Systemlinien);
      // Pattern 0 means this type cannot have that many nodes. The whole drawing stops, not just
      // the element.
      if (f.muster == 0) {
        return melden(" SYLIN: group = " + kdialog::feld_i(g, 3) + kdialog::feld_i(nn, 5) + " Elementknoten " +
                      "sind nicht erlaubt fuer Element " + kdialog::feld_i(in_gruppe, 5));
      }
      vorige = f.muster;
      const I8* muster = kUmrissMuster[f.muster];
      if (t == 7) {
        zweistufig(xp, yp, inz, ipos, nn, muster, ox, oy);
        continue;
      }
      if (t == 15) {
        double breite = 0.0, winkel = 0.0, m = 0.0;
        if (fedtape_lesen(feder_satz(g, in_gruppe), breite, winkel) != 0) {
          return melden("FEHLER in SYLIN beim Lesen von FEDTAPE");
        }
        // The plan scale enters the size of the rectangle, so that it grows along with the text
        // height and number factor.
        if (Q_ACTMAS(m) != 0) return fehler_sylin();
        const I8 kn = inz[ipos];
        if (kn <= 0) continue;
        double rx[5], ry[5];
        feder_rechteck(xp[kn], yp[kn], breite, winkel, 0.25 * s.texthoehe * m * s.zahlenfaktor, rx, ry);
        POLYLINIE(5, rx, ry);
        continue;
      }
      std::vector<double> px, py, pw;
      for (I8 j = 0; j < nn && j < kMusterLaenge; ++j) {
        // Pattern entries are positions in the element counted from 1, and 0 marks an unused
        // place. With ipos = 20 an entry 3 reads inz[22].
        if (muster[j] == 0) continue;
        const I8 kn = inz[ipos + muster[j] - 1];
        // Places without a node are left out, and the outline joins their neighbours directly.
        if (kn <= 0) continue;
        px.push_back(xp[kn]), py.push_back(yp[kn]), pw.push_back(wert(kn));
      }
      // The closing point repeats its value too, so that the three lists stay equally long.
      if (f.geschlossen && !px.empty()) px.push_back(px.front()), py.push_back(py.front()), pw.push_back(pw.front());
      polylinie_w_einmal(static_cast<I8>(px.size()), px.data(), py.data(), iw, pw.data(), SYLIN_KANTENREGISTER);
    }
  }
  return 0;
}
