#include "fe/berechnung/gelenke.h"

#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/umriss.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzrand.h"
#include "graphics/primitive.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypNetz = 310, kTypLager = 320;

void melden(std::string_view t) { OUT24(t); }
void protokollieren(std::string_view t) {
  OUT24(t);
  GKSERR(t);
}

double px(I8 p) { return P_FELD.X(p); }
double py(I8 p) { return P_FELD.Y(p); }

// One reference of point `alt` in column c of row r goes to a new point at
// its place (neu = 0) or to the point neu made before. False when a point
// routine fails.
bool verdoppeln(I8 r, int c, I8 alt, I8& neu) {
  if (neu == 0) {
    double x = 0, y = 0;
    if (PKTLES(alt, x, y) != 0 || PKTLOE(alt) != 0) return false;
    I8 n = -1;
    if (PKTEIN(n, x, y) != 0) return false;
    neu = n;
  } else {
    if (PKTLOE(alt) != 0) return false;
    I8 n = neu;
    double x = 0, y = 0;
    if (PKTEIN(n, x, y) != 0) return false;
  }
  E_FELD.I(r, c) = neu;
  return true;
}

struct Lauf {
  I8* tabelle;
  double fangweite;
  std::vector<kfe::DoppelKnoten>& liste;
  I8 kapazitaet;
  // The points of the plate outline as the mesh stood before the first
  // hinge; filled when the plan holds a hinge line.
  std::vector<char> umriss{};

  bool auf_umriss(I8 p) const {
    return p >= 0 && static_cast<std::size_t>(p) < umriss.size() && umriss[static_cast<std::size_t>(p)] != 0;
  }

  bool eintragen(I8 alt, I8 neu, I8 kopplung) {
    if (static_cast<I8>(liste.size()) >= kapazitaet) {
      melden("dopkn() ist zu klein");
      return false;
    }
    liste.push_back({alt, neu, kopplung});
    return true;
  }

  bool einzelgelenk(I8 r, I8 kopplung) {
    const I8 zeile = E_FELD.I(r, 10), spalte = E_FELD.I(r, 11);
    if (!E_FELD.in_use_range(zeile) || E_FELD.typ(zeile) != kTypNetz) {
      melden("Fehler bei Einzelgelenk");
      return false;
    }
    const I8 p = spalte >= 7 && spalte <= 10 ? E_FELD.I(zeile, static_cast<int>(spalte)) : 0;
    if (p <= 0) {
      melden("Fehler Einzelgelenk");
      return false;
    }
    I8 neu = 0;
    if (!verdoppeln(zeile, static_cast<int>(spalte), p, neu)) return false;
    return eintragen(p, neu, kopplung);
  }

  // The markers at the line's ends and the message of a failed hinge line.
  static bool linie_fehler(double x1, double y1, double x2, double y2) {
    const double x[2] = {x1, x2}, y[2] = {y1, y2};
    GSPMCI(8);
    GPM(2, x, y);
    melden("out lingelenk, Fehler");
    return false;
  }

  bool gelenklinie(I8 r, I8 kopplung) {
    const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (PKTLES(p1, x1, y1) != 0 || PKTLES(p2, x2, y2) != 0) return linie_fehler(x1, y1, x2, y2);
    I8 knoten = 0, elemente = 0, balken = 0;
    if (FEKNOTEN(tabelle, knoten, elemente, balken) != 0) return linie_fehler(x1, y1, x2, y2);
    // The FE nodes near the line, ascending along the coordinate that
    // changes more: nodes 1..m.
    const I8 n = std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle);
    std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0), y(x.size(), 0.0);
    for (I8 p = 1; p <= n; ++p) x[static_cast<std::size_t>(p)] = px(p), y[static_cast<std::size_t>(p)] = py(p);
    std::vector<I8> k(x.size() + 1, 0);
    I8 m = 0;
    if (MEHRFACHPUNKT(x.data(), y.data(), x1, x2, y1, y2, tabelle, k.data(), m, fangweite) != 0)
      return linie_fehler(x1, y1, x2, y2);
    INDEX_SORT(std::fabs(x2 - x1) > std::fabs(y2 - y1) ? kfe::PunktSpalte::X : kfe::PunktSpalte::Y, k.data(), m);
    auto knoten_nr = [&](I8 i) { return k[static_cast<std::size_t>(i)]; };

    // Nodes that coincide with an end of the list are not doubled; between
    // the first and the last doubled node none may coincide.
    const double eps = FE_GLOBALS.FE_GENAUIGKEIT;
    auto abstand = [&](I8 i, I8 j) {
      const I8 a = knoten_nr(i), b = knoten_nr(j);
      return std::hypot(px(b) - px(a), py(b) - py(a));
    };
    I8 erster = 2, letzter = m - 1;
    for (I8 i = 2; i <= m; ++i)
      if (abstand(i - 1, i) > eps) {
        erster = i;
        break;
      }
    for (I8 i = m - 1; i >= 1; --i)
      if (abstand(i, i + 1) > eps) {
        letzter = i;
        break;
      }
    // An end of the list on the plate outline is doubled as well, else the
    // two sides stay joined there and the line carries moment at the edge;
    // an end inside the plate stays single. Only an end that plate elements
    // on both sides use is worth a pair.
    auto randende = [&](I8 i, I8 nachbar) {
      return m >= 2 && auf_umriss(knoten_nr(i)) && abstand(i, nachbar) > eps;
    };
    const I8 ende_a = randende(1, 2) ? knoten_nr(1) : 0, ende_b = randende(m, m - 1) ? knoten_nr(m) : 0;
    bool links_a = false, links_b = false;

    std::vector<char> innen(x.size(), 0);
    for (I8 i = 2; i <= m - 1; ++i) innen[static_cast<std::size_t>(knoten_nr(i))] = 1;
    for (I8 p : {ende_a, ende_b})
      if (p > 0) innen[static_cast<std::size_t>(p)] = 1;

    // The plate elements at a node to be doubled whose corner mean is not
    // left of the line, each checked (and turned counter-clockwise) first.
    std::vector<I8> liste_e;
    for (I8 e = 1; e <= E_FELD.anzahl; ++e) {
      if (E_FELD.typ(e) != kTypNetz) continue;
      I8 warnung = 0;
      const I8 form = FED_FORM(e);
      const int st = form == 1 ? FECHK_A3(e) : form == 2 ? FECHK_A4(e, warnung) : 0;
      if (st != 0) return false;
      if (E_FELD.typ(e) != kTypNetz) continue;
      bool an_innen = false, an_a = false, an_b = false;
      double cx = 0, cy = 0;
      int ecken = 0;
      for (int c = 7; c <= 10; ++c) {
        const I8 p = E_FELD.I(e, c);
        if (p <= 0) continue;
        if (p <= n && innen[static_cast<std::size_t>(p)]) an_innen = true;
        an_a = an_a || (p == ende_a), an_b = an_b || (p == ende_b);
        cx += px(p), cy += py(p), ++ecken;
      }
      if (!an_innen) continue;
      cx /= ecken, cy /= ecken;
      if ((x2 - x1) * (cy - y1) - (y2 - y1) * (cx - x1) > 0.0) {
        links_a = links_a || an_a, links_b = links_b || an_b;
        continue;
      }
      if (static_cast<I8>(liste_e.size()) >= kfe::kGelenkElemente) {
        melden("zuviele Knoten auf Gelenklinie, Linie aufspalten");
        return false;
      }
      liste_e.push_back(e);
    }
    if (ende_a > 0 && links_a) erster = 1;
    if (ende_b > 0 && links_b) letzter = m;
    for (I8 i = erster; i < letzter; ++i)
      if (abstand(i, i + 1) < eps) {
        melden("Fehler in Gelenklinie, doppelte Knoten in Mitte");
        return false;
      }

    for (I8 i = erster; i <= letzter; ++i) {
      const I8 alt = knoten_nr(i);
      I8 neu = 0;
      for (I8 e : liste_e) {
        if (E_FELD.typ(e) != kTypNetz) {
          const std::string t = "Fehler ind ist kein DKT-Element " + std::to_string(e);
          protokollieren(t);
          return linie_fehler(x1, y1, x2, y2);
        }
        for (int c = 7; c <= 10; ++c) {
          if (E_FELD.I(e, c) != alt) continue;
          const bool erste_ecke = neu == 0;
          if (!verdoppeln(e, c, alt, neu)) return linie_fehler(x1, y1, x2, y2);
          if (erste_ecke && !eintragen(alt, neu, kopplung)) return false;
        }
      }
    }
    return true;
  }
};

}  // namespace

namespace kfe {

I8 gelenk_kopplung(I8 wert) {
  switch (wert) {
    case -2: case -5: return 2;
    case -3: case -6: return 3;
    case -4: case -7: return 0;
    default: return -1;
  }
}

int doppelknoten_schreiben(int einheit, const std::vector<DoppelKnoten>& liste, const I8* knoten, I8& ausgelassen,
                           std::string_view titel) {
  ausgelassen = 0;
  std::vector<char> gut(liste.size(), 0);
  I8 zeilen = 0;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const auto& d = liste[i];
    const I8 k1 = knoten[d.alt], k2 = knoten[d.neu];
    if (k1 > 0 && k2 > 0 && k1 != k2) {
      gut[i] = 1;
      zeilen += slm::kopplungszeilen(d.kopplung);
      continue;
    }
    ++ausgelassen;
    for (I8 p : {d.alt, d.neu})
      if (FE_FEHLERELEMENT(px(p), py(p)) != 0) return 1;
  }
  if (slm::doppelknoten_kopf(einheit, zeilen, titel) != 0) return 1;
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (gut[i] && slm::kopplung(einheit, liste[i].kopplung, knoten[liste[i].alt], knoten[liste[i].neu]) != 0)
      return 1;
  return 0;
}

}  // namespace kfe

int FEGELENK(std::int64_t* tabelle, const double& fangweite, std::vector<kfe::DoppelKnoten>& liste,
             const std::int64_t& kapazitaet) {
  liste.clear();
  Lauf lauf{tabelle, fangweite, liste, kapazitaet};
  const I8 ende = E_FELD.anzahl;
  // The coupling code of a hinge row, -1 for any other row.
  auto gelenk = [](I8 r) -> I8 {
    if (E_FELD.typ(r) != kTypLager) return -1;
    const double wert = std::bit_cast<double>(E_FELD.I(r, 9));
    // Hinge values are -2..-7; anything further out is no hinge of ours.
    if (!(wert < -1.0) || wert <= -7.5) return -1;
    return kfe::gelenk_kopplung(std::llround(wert));
  };
  // The outline is taken before any hinge has changed the mesh.
  for (I8 r = 1; r <= ende; ++r)
    if (gelenk(r) >= 0 && E_FELD.I(r, 8) > 0) {
      if (kfe::umrisspunkte(lauf.umriss) != 0) {
        melden("out lingelenk, Fehler");
        protokollieren("Fehler in FEGELENK");
        return 1;
      }
      break;
    }
  for (I8 r = 1; r <= ende; ++r) {
    const I8 kopplung = gelenk(r);
    if (kopplung < 0) continue;
    const bool gut = E_FELD.I(r, 8) > 0 ? lauf.gelenklinie(r, kopplung) : lauf.einzelgelenk(r, kopplung);
    if (!gut) {
      protokollieren("Fehler in FEGELENK");
      return 1;
    }
  }
  return 0;
}
