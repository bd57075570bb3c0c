/*
 * Writes node and element numbers as texts at paper points. NUMR runs straight over the node
 * points, while PLELNUM walks the groups to plot and asks element_nummernpunkt for a label point
 * per element. That point is a mean of chosen nodes or, for types 2, 3 and 22, a sum of shape
 * function values times node points at local coordinates (0, 0). The alignment follows from the
 * point's zentriert, and textvorgabe has to set it before the text is written.
 */
#include "fe/auswertung/nummern.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/system/errorfile.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"

namespace {

using I8 = std::int64_t;

// The number texts: 1.5 mm on the sheet times the number factor.
void textvorgabe(I8 horizontal, I8 vertikal) {
  // Both arguments are indices into CTXAL.ausrichtung: 2 and 6 for node numbers, 3 and 8 for
  // centred element numbers, 1 and 5 for the others. A number factor of 2 gives texts of 3 mm.
  AW_TEXTATT(0, 0.0015 * AUSW_ZUSTAND.zahlenfaktor, 1, 2, CTXAL.ausrichtung[horizontal], CTXAL.ausrichtung[vertikal],
             0, 0.8, 0.0);
}

}  // namespace

int NUMR(const double* xp, const double* yp, const std::int64_t& anzahl) {
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) {
    GKSINFO("<AUSW> NUMR");
    return 1;
  }
  textvorgabe(2, 6);
  for (I8 j = 1; j <= anzahl; ++j) AW_TEXTE(xp[j], yp[j], std::to_string(j), 0.0);
  return 0;
}

namespace kausw {

// `element` counts from 1 within the group and finds the entry in element_typ; `global` is the
// index into ipoint. `abbruch` is set but not cleared here, so the caller has to start it at
// false. After a false return p may already be overwritten.
bool element_nummernpunkt(I8 gruppe, I8 element, I8 global, NummernPunkt& p, bool& abbruch) {
  const auto& m = AUSW_MODELL;
  const I8 typ = AUSW_GRUPPEN.npar[static_cast<std::size_t>(gruppe)][1];
  const I8 anfang = m.ipoint[static_cast<std::size_t>(global)];
  const I8 nn = m.ipoint[static_cast<std::size_t>(global + 1)] - anfang;
  const I8 numnp = AUSW_ZUSTAND.numnp();
  // Node k (1-based) of the element; 0 when absent or outside the model.
  auto knoten = [&](I8 k) -> I8 {
    if (k < 1 || k > nn) return 0;
    const I8 n = m.inz[static_cast<std::size_t>(anfang + k - 1)];
    return n >= 1 && n <= numnp ? n : 0;
  };
  // The mean of the nodes first..last that are present.
  auto mittel = [&](std::initializer_list<I8> ks) {
    double sx = 0.0, sy = 0.0;
    int c = 0;
    for (I8 k : ks)
      if (const I8 n = knoten(k)) sx += m.xp[static_cast<std::size_t>(n)], sy += m.yp[static_cast<std::size_t>(n)], ++c;
    // Missing nodes drop out of the mean: with one of two present, the label sits on that one.
    if (c == 0) return false;
    p.x = sx / c, p.y = sy / c;
    return true;
  };
  // The sum of shape function value times node point over the nodes present.
  auto formsumme = [&](const double* N, I8 bis) {
    // Nothing is divided by the sum of the weights, so the result is a point of the element only
    // if the weights of the nodes present add up to 1.
    p.x = p.y = 0.0;
    bool einer = false;
    for (I8 k = 1; k <= bis; ++k)
      if (const I8 n = knoten(k)) {
        p.x += N[k - 1] * m.xp[static_cast<std::size_t>(n)];
        p.y += N[k - 1] * m.yp[static_cast<std::size_t>(n)];
        einer = true;
      }
    return einer;
  };
  p.zentriert = false;
  switch (typ) {
    case 1:
    case 6:
      if (nn != 2 && nn != 3) {
        abbruch = true;
        return false;
      }
      // For 3 nodes this takes the first and third and leaves the second out.
      return mittel({1, nn});
    case 4:
    case 9:
    case 12:
    case 23:
      return mittel({1, 2});
    case 7:
      return mittel({1, 3});
    case 22: {
      const I8 code = nn == 4 ? 1 : nn == 9 ? 2 : nn == 16 ? 3 : 0;
      if (code == 0) return false;
      double N[25] = {};
      F4bis16(N, 0.0, 0.0, code);
      return formsumme(N, nn);
    }
    case 2:
    case 3: {
      p.zentriert = true;
      const I8 ld = m.element_typ_ld;
      // The group index runs fastest: with ld = 3, element 2 of group 1 is entry 1 * 3 + 1 = 4.
      const std::size_t stelle = static_cast<std::size_t>((element - 1) * ld + gruppe);
      if (ld <= 0 || stelle >= m.element_typ.size()) return false;
      const I8 code = m.element_typ[stelle];
      const I8 dreieck = typ == 2 ? AUSW_GRUPPEN.npar[static_cast<std::size_t>(gruppe)][14] : 0;
      std::vector<I8> liste;
      I8 anzahl = nn;
      // Positions 5 and up may be empty, and FORM8 has to know which are there. With 8 positions
      // and the sixth empty, liste is 5, 7, 8 and anzahl is 7.
      if (nn >= 5 && nn <= 9) {
        for (I8 k = 5; k <= nn; ++k)
          if (m.inz[static_cast<std::size_t>(anfang + k - 1)] > 0) liste.push_back(k);
        anzahl = 4 + static_cast<I8>(liste.size());
      }
      // Keeps liste.data() on a real entry even when no node was listed; the loop below stops
      // before it.
      liste.push_back(0);
      double N[25] = {};
      FORM8(N, 0.0, 0.0, anzahl, liste.data(), dreieck, code);
      if (code >= 10) return formsumme(N, std::min<I8>(nn, 25));
      // The variable element: corners first, then the listed nodes in list
      // order.
      double Nk[25] = {};
      for (int k = 0; k < 4; ++k) Nk[k] = N[k];
      // Moves the values from list order to node position: for the list 5, 7, 8 the values N[4],
      // N[5], N[6] go to Nk[4], Nk[6], Nk[7].
      for (std::size_t i = 0; i + 1 < liste.size(); ++i) Nk[liste[i] - 1] = N[4 + i];
      double summe = 0.0;
      for (double v : Nk) summe += v;
      // A count outside the element's definition leaves the zeros.
      if (std::abs(summe) < 1e-9) return false;
      return formsumme(Nk, std::min<I8>(nn, 9));
    }
    case 8:
      // The centre of the 12-node element: that of its corners.
      p.zentriert = true;
      return mittel({1, 2, 3, 4});
    case 10:
    case 13:
    case 16:
    case 17:
    case 18:
    case 19:
    case 27:
    case 28:
      p.zentriert = true;
      return nn == 3 ? mittel({1, 2, 3}) : mittel({1, 2, 3, 4});
    case 15:
      p.zentriert = true;
      return mittel({1});
    default:
      return false;
  }
}

}  // namespace kausw

int PLELNUM() {
  const auto& m = AUSW_MODELL;
  const auto& z = AUSW_ZUSTAND;
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) {
    GKSINFO("<AUSW> PLELNUM");
    return 1;
  }
  const I8 numeg = z.numeg();
  for (I8 i = 1; i <= z.ngroups_to_plot && static_cast<std::size_t>(i) < m.groups_to_plot.size(); ++i) {
    const I8 g = m.groups_to_plot[static_cast<std::size_t>(i)];
    if (g < 1 || g > numeg || static_cast<std::size_t>(g + 1) >= m.gpoint.size()) continue;
    const I8 erstes = m.gpoint[static_cast<std::size_t>(g)], ende = m.gpoint[static_cast<std::size_t>(g + 1)];
    bool vorgabe = false, zentriert = false;
    for (I8 e = erstes; e < ende; ++e) {
      // element_nummernpunkt reads ipoint at e + 1 for the node count, so that entry must exist.
      if (static_cast<std::size_t>(e + 1) >= m.ipoint.size()) break;
      kausw::NummernPunkt p;
      bool abbruch = false;
      const bool da = kausw::element_nummernpunkt(g, e - erstes + 1, e, p, abbruch);
      // Leaves out the remaining groups as well; numbers already written stay and the call still
      // counts as done.
      if (abbruch) return 0;
      if (!da) continue;
      // Text attributes are set for the first number of a group and again when the alignment
      // changes, not for each text.
      if (!vorgabe || zentriert != p.zentriert) {
        textvorgabe(p.zentriert ? 3 : 1, p.zentriert ? 8 : 5);
        vorgabe = true;
        zentriert = p.zentriert;
      }
      AW_TEXTE(p.x, p.y, std::to_string(e - erstes + 1), 0.0);
    }
  }
  return 0;
}
