/*
 * Turns the sides of a polygon into the ordered ring of boundary nodes that a mesh front starts
 * from, and holds the sorting helpers this needs. For each side the nodes lying on it are looked
 * up first: they are either taken over, sorted along the side, or ignored in favour of an even
 * division. The finished ring is then checked for nodes that almost coincide and measured for its
 * shortest and longest segment. The node table has to be filled before any lookup, and the
 * optional indexes are snapshots of the point and element fields, valid for one division only.
 */
#include "fe/netz/netzrand.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/knotenindex.h"
#include "graphics/primitive.h"

namespace kfe {
NetzFront::NetzFront(std::int64_t kapazitaet) {
  // One entry more than the capacity, because nodes count from 1 and entry 0 stays unused;
  // kapazitaet() subtracts it again.
  const auto n = static_cast<std::size_t>(kapazitaet + 1);
  x.assign(n, 0.0);
  y.assign(n, 0.0);
  marke.assign(n, 0);
  knoten.assign(n, 0);
  rand.assign(n, 0);
}
}  // namespace kfe

namespace netzrand_intern {
namespace {

using I8 = std::int64_t;

// Selection sort of index[1..anzahl] by wert(index): the first smallest
// (vorher(a, b): a comes before b) of the rest into each position.
template <class Wert, class Vorher>
void auswahl_sortieren(Wert wert, Vorher vorher, I8* index, I8 anzahl) {
  // With 0 or 1 entries the loop does not run. The exchange can change the order of equal values:
  // 2a, 2b, 1 becomes 1, 2b, 2a.
  for (I8 i = 1; i < anzahl; ++i) {
    I8 beste = i;
    for (I8 j = i + 1; j <= anzahl; ++j)
      if (vorher(wert(index[j]), wert(index[beste]))) beste = j;
    if (beste != i) std::swap(index[i], index[beste]);
  }
}

auto kleiner = [](double a, double b) { return a < b; };
auto groesser = [](double a, double b) { return a > b; };

auto punkt_wert(kfe::PunktSpalte s) {
  return [s](I8 p) { return s == kfe::PunktSpalte::X ? P_FELD.X(p) : P_FELD.Y(p); };
}

// Sorts point numbers along dx, dy by the coordinate that changes more.
void entlang(double dx, double dy, I8* punkte, I8 anzahl) {
  // A side from (0, 0) to (-5, 2) changes more in x and runs to the left, so its points are sorted
  // by falling x. When both changes are equal, y decides.
  if (std::fabs(dx) > std::fabs(dy)) {
    if (dx > 0.0) INDEX_SORT(kfe::PunktSpalte::X, punkte, anzahl);
    else INDEX_SORT_ABSTEIGEND(kfe::PunktSpalte::X, punkte, anzahl);
  } else {
    if (dy > 0.0) INDEX_SORT(kfe::PunktSpalte::Y, punkte, anzahl);
    else INDEX_SORT_ABSTEIGEND(kfe::PunktSpalte::Y, punkte, anzahl);
  }
}

// The arrow pointing down at (x, y), drawn on the screen only; 1 when the
// plan scale cannot be read.
int pfeil(double x, double y) {
  double s = 0.0;
  if (Q_ACTMAS(s) != 0 || s <= 0.0) return 1;
  // The sizes grow with the plan scale s: for s = 100 the head is 0.2 wide to each side, the shaft
  // 0.05, and the whole arrow 1.0 long. The outline starts and ends at the tip (x, y), so the tip
  // marks the node.
  const double a = 0.002 * s, w = 0.0005 * s, l = 0.01 * s;
  const double px[8] = {x, x + a, x + w, x + w, x - w, x - w, x - a, x};
  const double py[8] = {y, y + a, y + a, y + l, y + l, y + a, y + a, y};
  double rx[8], ry[8];
  V2ROTPI(x, y, -0.35, 8, px, py, rx, ry);
  GSPLCI(980);
  GPL(8, rx, ry);
  return 0;
}

// The first boundary node (in order) that lies closer than 0.01 m to
// another one, 0 when none does. A grid of 0.01 m cells: the nodes within
// 0.01 m of a node lie in its cell or one of the eight around it.
I8 erster_mehrfachpunkt(const kfe::NetzFront& f, I8 k) {
  // The limit is the square of the cell size, 0.01 * 0.01, so that squared distances can be
  // compared without a root.
  constexpr double zelle = 0.01, grenze = 0.0001;
  // The cell's iy is cut to 32 bits before it is combined; a negative iy would otherwise fill the
  // upper half with ones and spoil ix. Should two cells share a key, only more candidates result,
  // since the distance still decides.
  auto schluessel = [](I8 ix, I8 iy) { return (static_cast<std::uint64_t>(ix) << 32) ^ static_cast<std::uint32_t>(iy); };
  std::unordered_map<std::uint64_t, std::vector<I8>> gitter;
  std::vector<I8> zx(static_cast<std::size_t>(k + 1)), zy(zx.size());
  for (I8 i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // Rounding down keeps the cells equally wide across zero: x = -0.003 falls into cell -1, not
    // into cell 0.
    zx[u] = static_cast<I8>(std::floor(f.x[u] / zelle));
    zy[u] = static_cast<I8>(std::floor(f.y[u] / zelle));
    gitter[schluessel(zx[u], zy[u])].push_back(i);
  }
  // All nodes are in the grid before the search starts, so a node also finds partners that come
  // later in the ring. Running i upwards makes the result the first such node.
  for (I8 i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i);
    for (I8 ix = zx[u] - 1; ix <= zx[u] + 1; ++ix)
      for (I8 iy = zy[u] - 1; iy <= zy[u] + 1; ++iy) {
        const auto z = gitter.find(schluessel(ix, iy));
        if (z == gitter.end()) continue;
        for (I8 j : z->second) {
          if (j == i) continue;
          const auto v = static_cast<std::size_t>(j);
          const double dx = f.x[u] - f.x[v], dy = f.y[u] - f.y[v];
          if (dx * dx + dy * dy < grenze) return i;
        }
      }
  }
  return 0;
}

// The mesh elements and beams listed by their corner and end points, for
// the edge test of the sides: only the elements at a or b can join them,
// and they are tested as IST_ELEMENTKANTE tests every row.
class KantenIndex {
 public:
  explicit KantenIndex(I8 punkte) : anfang_(static_cast<std::size_t>(std::max<I8>(punkte, 0) + 2), 0) {
    // Runs twice with the same filter, first to count and then to fill, so that the counted space
    // fits the rows exactly. Mesh elements use columns 7 to 10, beams only 7 and 8.
    auto zaehlen = [&](auto&& je) {
      for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
        const I8 t = E_FELD.I(r, 1);
        if (t != kTypNetz && t != kTypBalken) continue;
        const int bis = t == kTypNetz ? 10 : 8;
        for (int c = 7; c <= bis; ++c) {
          const I8 p = E_FELD.I(r, c);
          bool schon = false;  // a point repeated in a row lists the row once
          for (int d = 7; d < c; ++d) schon = schon || E_FELD.I(r, d) == p;
          if (p > 0 && p < static_cast<I8>(anfang_.size()) - 1 && !schon) je(p, r);
        }
      }
    };
    // The count for p goes into entry p + 1, so that after summing, the rows of p lie from
    // anfang_[p] up to but not including anfang_[p + 1]. With 2, 0 and 1 rows at points 1 to 3,
    // anfang_ becomes 0, 0, 2, 2, 3.
    zaehlen([&](I8 p, I8) { ++anfang_[static_cast<std::size_t>(p + 1)]; });
    for (std::size_t i = 1; i < anfang_.size(); ++i) anfang_[i] += anfang_[i - 1];
    zeilen_.resize(static_cast<std::size_t>(anfang_.back()));
    // A copy of the starts moves forward during filling; anfang_ itself must keep the starts for
    // kante.
    std::vector<I8> pos(anfang_.begin(), anfang_.end() - 1);
    zaehlen([&](I8 p, I8 r) { zeilen_[static_cast<std::size_t>(pos[static_cast<std::size_t>(p)]++)] = r; });
  }
  // 1 when a mesh element has two corners among a and b, or a beam both
  // ends; the answer of IST_ELEMENTKANTE.
  I8 kante(I8 a, I8 b) const {
    // A row that joins both points stands in both lists and may be tested twice, which does not
    // change the answer. Point numbers outside the index are skipped.
    for (const I8 q : {a, b}) {
      if (q <= 0 || q >= static_cast<I8>(anfang_.size()) - 1) continue;
      for (I8 i = anfang_[static_cast<std::size_t>(q)]; i < anfang_[static_cast<std::size_t>(q + 1)]; ++i) {
        const I8 r = zeilen_[static_cast<std::size_t>(i)];
        if (E_FELD.I(r, 1) == kTypNetz) {
          int treffer = 0;
          for (int c = 7; c <= 10; ++c) {
            const I8 p = E_FELD.I(r, c);
            if (p > 0 && (p == a || p == b)) ++treffer;
          }
          if (treffer == 2) return 1;
        } else {
          const I8 p = E_FELD.I(r, 7), s = E_FELD.I(r, 8);
          if ((p == a || p == b) && (s == a || s == b)) return 1;
        }
      }
    }
    return 0;
  }

 private:
  static constexpr I8 kTypNetz = 310, kTypBalken = 340;
  std::vector<I8> anfang_, zeilen_;
};

}  // namespace
}  // namespace netzrand_intern

void INDEX_SORT(const double* werte, std::int64_t* index, const std::int64_t& anzahl) {
  netzrand_intern::auswahl_sortieren([werte](std::int64_t i) { return werte[i]; }, netzrand_intern::kleiner, index, anzahl);
}

void INDEX_SORT_ABSTEIGEND(const double* werte, std::int64_t* index, const std::int64_t& anzahl) {
  netzrand_intern::auswahl_sortieren([werte](std::int64_t i) { return werte[i]; }, netzrand_intern::groesser, index, anzahl);
}

void INDEX_SORT(kfe::PunktSpalte spalte, std::int64_t* index, const std::int64_t& anzahl) {
  netzrand_intern::auswahl_sortieren(netzrand_intern::punkt_wert(spalte), netzrand_intern::kleiner, index, anzahl);
}

void INDEX_SORT_ABSTEIGEND(kfe::PunktSpalte spalte, std::int64_t* index, const std::int64_t& anzahl) {
  netzrand_intern::auswahl_sortieren(netzrand_intern::punkt_wert(spalte), netzrand_intern::groesser, index, anzahl);
}

void KNOTEN_ENTLANG_SORTIEREN(const double* x, const double* y, const std::int64_t& a, const std::int64_t& b,
                              std::int64_t* punkte, const std::int64_t& anzahl) {
  // x and y only give the direction; the order itself comes from the coordinates in the point
  // field, so both must describe the same points.
  netzrand_intern::entlang(x[b] - x[a], y[b] - y[a], punkte, anzahl);
}

void WERTE_FANGEN(double* werte, const std::int64_t& n, std::int64_t& anzahl) {
  anzahl = 0;
  if (n < 1) return;
  for (std::int64_t i = 1; i < n; ++i) {
    std::int64_t beste = i;
    for (std::int64_t j = i + 1; j <= n; ++j)
      if (werte[j] < werte[beste]) beste = j;
    if (beste != i) std::swap(werte[i], werte[beste]);
  }
  // Each value is compared with the last one kept, not with its neighbour. With a tolerance of
  // 0.01 the values 0, 0.006, 0.012 leave 0 and 0.012. Writing in place is possible because the
  // kept count never overtakes i; entries behind anzahl are leftovers.
  const double t = 10.0 * FE_GLOBALS.FE_GENAUIGKEIT;
  anzahl = 1;
  for (std::int64_t i = 2; i <= n; ++i)
    if (werte[i] > werte[anzahl] + t) werte[++anzahl] = werte[i];
}

void GRAND(const double* px, const double* py, const std::int64_t& n, kfe::NetzFront& front, std::int64_t& k,
           double& h, double& kuerzeste, double& laengste, std::int64_t& code) {
  kfe::rand_teilen(px, py, n, front, k, h, kuerzeste, laengste, code, kfe::RandSuche::Index);
}

void kfe::rand_teilen(const double* px, const double* py, std::int64_t n, NetzFront& front, std::int64_t& k,
                      double& h, double& kuerzeste, double& laengste, std::int64_t& code, RandSuche suche) {
  auto fehler = [&] {
    OUT24("error in grand");
    GKSIERR("error in grand", 1);
    code = 1;
  };
  k = 0;
  code = 0;
  // Refused before h is used as a divisor. On this and the other early exits h, kuerzeste and
  // laengste keep the caller's values.
  if (h <= 1e-5) return fehler();
  // The node table and the found list are made once and kept for the
  // next call (every polygon of a mesh asks for them): FEKNOTEN fills the
  // whole table and the searches write the list before it is read.
  static std::unique_ptr<std::int64_t[]> tabelle, gefunden;
  std::vector<double> x, y;
  const std::int64_t punkte = P_FELD.anzahl;
  try {
    if (!tabelle)
      tabelle = std::make_unique_for_overwrite<std::int64_t[]>(static_cast<std::size_t>(kfe::kKnotentabelle + 1));
    if (!gefunden)
      gefunden = std::make_unique_for_overwrite<std::int64_t[]>(static_cast<std::size_t>(kfe::kKnotentabelle + 1));
    x.assign(static_cast<std::size_t>(punkte + 1), 0.0);
    y.assign(x.size(), 0.0);
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher in GRAND"));
    return fehler();
  }
  const std::int64_t kap = front.kapazitaet();
  // The whole front is cleared, not just the part filled later, because the caller may pass one
  // that was used before.
  for (std::int64_t i = 1; i <= kap; ++i) {
    const auto u = static_cast<std::size_t>(i);
    front.knoten[u] = 0;
    front.rand[u] = 0;
  }
  const double t = 10.0 * FE_GLOBALS.FE_GENAUIGKEIT;
  std::int64_t knoten = 0, elemente = 0, balken = 0;
  if (FEKNOTEN(tabelle.get(), knoten, elemente, balken) != 0) return fehler();
  for (std::int64_t p = 1; p <= punkte; ++p) {
    x[static_cast<std::size_t>(p)] = P_FELD.X(p);
    y[static_cast<std::size_t>(p)] = P_FELD.Y(p);
  }
  const bool index = suche == RandSuche::Index;
  std::optional<KnotenIndex> knotenindex;
  std::optional<netzrand_intern::KantenIndex> kantenindex;
  // Built only after FEKNOTEN has filled the table and the coordinates are copied, since the node
  // index is made from both.
  if (index) {
    knotenindex.emplace(x.data(), y.data(), tabelle.get(), std::min<std::int64_t>(punkte, kKnotentabelle));
    kantenindex.emplace(punkte);
  }
  // The front holds at most its capacity: a polygon that would give more
  // boundary nodes is refused before anything is written beyond it.
  auto anhaengen = [&](double xa, double ya) {
    if (k >= kap) return false;
    ++k;
    front.x[static_cast<std::size_t>(k)] = xa;
    front.y[static_cast<std::size_t>(k)] = ya;
    return true;
  };
  auto zu_viele = [&] {
    OUT24("Zu viele Punkte");
    GKSIERR("Zu viele Punkte", kap);
    code = 1;
  };
  for (std::int64_t s = 1; s <= n; ++s) {
    // The last side closes the ring back to point 1.
    const std::int64_t e = s == n ? 1 : s + 1;
    const double ax = px[s], ay = py[s], bx = px[e], by = py[e];
    std::int64_t anzahl = 0;
    // The coordinates go in as both x values, then both y values, not point by point. The found
    // node numbers are read from entry 1 on.
    if ((index ? MEHRFACHPUNKT(*knotenindex, ax, bx, ay, by, gefunden.get(), anzahl, t)
               : MEHRFACHPUNKT(x.data(), y.data(), ax, bx, ay, by, tabelle.get(), gefunden.get(), anzahl, t)) != 0) {
      code = 2;
      return;
    }
    // Three or more nodes are taken over without a further test. Two count only if an element or
    // beam joins them, as otherwise no existing edge needs to be matched; with none or one the
    // side is divided evenly.
    bool uebernehmen = anzahl >= 3;
    if (anzahl == 2) {
      std::int64_t kante = 0;
      if (index) kante = kantenindex->kante(gefunden[1], gefunden[2]);
      else IST_ELEMENTKANTE(gefunden[1], gefunden[2], kante);
      uebernehmen = kante == 1;
    }
    if (uebernehmen) {
      netzrand_intern::entlang(bx - ax, by - ay, gefunden.get(), anzahl);
      // The last node is left out because the next side begins at that end; four nodes found give
      // three entries here. Taking it too would put the corner into the ring twice.
      for (std::int64_t i = 1; i < anzahl; ++i) {
        const double gx = x[static_cast<std::size_t>(gefunden[static_cast<std::size_t>(i)])];
        const double gy = y[static_cast<std::size_t>(gefunden[static_cast<std::size_t>(i)])];
        if (!anhaengen(gx, gy)) return zu_viele();
        GPM(1, &gx, &gy);
      }
    } else {
      const double l = std::hypot(bx - ax, by - ay);
      // A side of 2.3 with h = 0.5 gives 4.6, rounded to 5 segments of 0.46. A side of 0.2 gives 0
      // and is raised to 1, which also avoids dividing by zero below.
      std::int64_t m = std::llround(l / h);
      if (m == 0) m = 1;
      const double dx = (bx - ax) / static_cast<double>(m), dy = (by - ay) / static_cast<double>(m);
      double qx = ax, qy = ay;
      // Appends the start of each segment, so the end point of the side is again left to the next
      // one.
      for (std::int64_t i = 0; i < m; ++i) {
        if (!anhaengen(qx, qy)) return zu_viele();
        qx += dx;
        qy += dy;
      }
    }
  }
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i);
    front.marke[u] = 0;
    front.knoten[u] = 0;
    front.rand[u] = 1;
  }
  // Tested before the lengths are formed. A very small h ends here as well: a side of 0.1 with h =
  // 0.005 gets 20 segments of 0.005, below the 0.01 limit, and returns code 2.
  if (const std::int64_t i = netzrand_intern::erster_mehrfachpunkt(front, k); i > 0) {
    if (netzrand_intern::pfeil(front.x[static_cast<std::size_t>(i)], front.y[static_cast<std::size_t>(i)]) != 0) return fehler();
    OUT24("Mehrfach-Punkt gefunden, Zoom Pfeil");
    code = 2;
    return;
  }
  kuerzeste = 0.0;
  laengste = 0.0;
  // Includes the segment from the last node back to the first; i = 1 gives both extremes their
  // start value.
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i), v = static_cast<std::size_t>(i == k ? 1 : i + 1);
    const double d = std::hypot(front.x[v] - front.x[u], front.y[v] - front.y[u]);
    if (i == 1 || d < kuerzeste) kuerzeste = d;
    if (i == 1 || d > laengste) laengste = d;
  }
  // The caller gets back the longest real segment instead of the length it asked for; a side of
  // 0.7 with h = 0.5 stays one segment of 0.7.
  h = laengste;
}
