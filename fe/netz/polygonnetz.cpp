/*
 * Runs one polygon from the prompts to stored elements: entry and checks, side length and
 * smoothing choice, boundary division, meshing, smoothing, then storing and drawing. The steps
 * share one set of tables, with the front filled by GRAND and read by GMASCH3, and the net passed
 * on through GNACHBAR to the storing loop. Each step runs only if the one before succeeded, so
 * nothing is stored until the whole net is finished.
 */
#include "fe/netz/polygonnetz.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/base/curves.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/dreiecksnetz.h"
#include "fe/netz/netzrand.h"
#include "graphics/primitive.h"

namespace polygonnetz_intern {
namespace {

using I8 = std::int64_t;

// Points a polygon may be entered with (the last one ends the input).
constexpr I8 kHoechstPunkte = 3999;

struct Tabellen {
  kfe::NetzFront front{kfe::kFrontKapazitaet};
  kfe::NetzTabellen netz{kfe::kNetzKnotenKapazitaet, kfe::kNetzElementKapazitaet};
};

// The polygon entered, [1..n] (n + 1 repeats 1); 1 when refused.
int eingabe(std::vector<double>& px, std::vector<double>& py, I8& n) {
  n = 0;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  I8 gefangen = 0;
  INILOC(x0, y0);
  x = x0;
  y = y0;
  if (BSPKT(kzeichnen::txt(6782, "Knoten 1"), x, y, gefangen, x0, y0, 1) == 0) {
    px[1] = x;
    py[1] = y;
    GSPMCI(15);
    GPM(1, &px[1], &py[1]);
    // n is the number of the point being asked for, so a cancel leaves it one too high and it is
    // taken back after the loop. Once 3999 points are in, the next round refuses the polygon.
    for (n = 2;; ++n) {
      if (n > kHoechstPunkte) {
        kzeichnen::fehler(6793, "Zu viele Punkte");
        return 1;
      }
      INILOC(x0, y0);
      x = x0;
      y = y0;
      if (BSPKT(kzeichnen::txt(6783, "Knoten") + " " + std::to_string(n), x, y, gefangen, x0, y0, 4) != 0) break;
      px[static_cast<std::size_t>(n)] = x;
      py[static_cast<std::size_t>(n)] = y;
    }
    --n;
  }
  // Also catches a cancel at the very first prompt, where n is still 0.
  if (n < 3) {
    kzeichnen::fehler(6790, "Umfahrungssinn gegen den Uhrzeiger");
    OUT24("Zu wenige Punkte");
    return 1;
  }
  const auto un = static_cast<std::size_t>(n);
  // Compares squares: 0.0001 stands for a distance of 0.01.
  if ((px[1] - px[un]) * (px[1] - px[un]) + (py[1] - py[un]) * (py[1] - py[un]) < 0.0001) {
    kzeichnen::fehler(6788, "erster und letzter Punkt sind gleich");
    return 1;
  }
  px[un + 1] = px[1];
  py[un + 1] = py[1];
  // The area is formed over the closed outline of n + 1 points. The lower limit refuses a
  // clockwise outline and one with almost no area alike.
  double flaeche = 0;
  V2FPOLY(n + 1, &px[1], &py[1], flaeche);
  if (flaeche < 0.001) {
    kzeichnen::fehler(6790, "Umfahrungssinn gegen den Uhrzeiger");
    return 1;
  }
  return 0;
}

// The elements of the table stored and drawn, merged ones left out.
int speichern(const kfe::NetzTabellen& netz) {
  for (I8 e = 1; e <= netz.elemente; ++e) {
    const auto& ec = netz.ecken[static_cast<std::size_t>(e)];
    // A first corner of 0 marks an element that was merged into another.
    if (ec[1] == 0) continue;
    auto& a = FED_AKTUELL;
    a.p = {};
    std::size_t n = 0;
    // Corners without a node are skipped and the rest move up, so the coordinates fill entries 1
    // to n without gaps. Three corners give form 1, four give form 2.
    for (std::size_t c = 1; c <= 4; ++c) {
      if (ec[c] <= 0) continue;
      ++n;
      a.x[n] = netz.x[static_cast<std::size_t>(ec[c])];
      a.y[n] = netz.y[static_cast<std::size_t>(ec[c])];
    }
    if (n != 3 && n != 4) {
      kzeichnen::fehler(6791, "Programmierfehler in ALLGPOLY");
      return 1;
    }
    a.form = n == 3 ? 1 : 2;
    a.x[n + 1] = a.x[1];
    a.y[n + 1] = a.y[1];
    I8 reihe = 0;
    // The calls depend on this order, as reihe from the first names the row for the other two. A
    // failure stops the loop; elements already stored remain.
    if (FEDEIN(reihe) != 0 || FEDLES(reihe) != 0 || FEDAUS(reihe) != 0) {
      kzeichnen::fehler(6792, "Fehler in GMASCH3");
      return 1;
    }
  }
  return 0;
}

}  // namespace
}  // namespace polygonnetz_intern

int ALLG_POLY() {
  using polygonnetz_intern::I8;
  // Empty at first, so that the large tables are made inside the try block and a lack of memory
  // ends in a message.
  std::optional<polygonnetz_intern::Tabellen> t;
  std::vector<double> px, py;
  try {
    t.emplace();
    px.assign(polygonnetz_intern::kHoechstPunkte + 2, 0.0);
    py.assign(px.size(), 0.0);
  } catch (const std::bad_alloc&) {
    kzeichnen::fehler(6794, "Nicht genügend Kernspeicher (ALLG_POLY)");
    return 1;
  }
  FED_VORBELEGEN();
  I8 n = 0;
  if (polygonnetz_intern::eingabe(px, py, n) != 0) return 1;
  auto& g = FE_GLOBALS;
  // Asks only when no usable length is set; the entry goes straight into the global value and
  // serves later calls too.
  if (g.FE_SEITENLAENGE < 0.01 &&
      BSREALD(kzeichnen::txt(6784, "Länge der Elementseite (m)"), g.FE_SEITENLAENGE, 0.001, 10.0, 3) != 0)
    return 0;
  I8 glaettung = 2;
  if (kzeichnen::wahl(6785, "Art der Netzglättung", {{6786, "Laplace"}, {6787, "Bremer"}}, glaettung) != 0) return 0;
  kfe::NetzParameter par;
  par.h = g.FE_SEITENLAENGE;
  par.f = 1.4;
  par.vierecke = g.FE_POLY_VIERECKE;
  I8 k = 0, code = 0;
  // par.h is a copy that GRAND replaces by the longest segment, so the mesher works with that
  // length while the global side length stays as entered. Code 2 gets no further message here
  // because GRAND has already shown one.
  GRAND(px.data(), py.data(), n, t->front, k, par.h, par.smin, par.smax, code);
  if (code == 1) kzeichnen::fehler(6789, "Fehler in GRAND");
  if (code != 0) return 1;
  // The choice counts from 1, GNACHBAR receives it from 0: Laplace is 0, Bremer 1.
  if (GMASCH3(t->front, k, par, t->netz) != 0 || GNACHBAR(t->netz, glaettung - 1, g.FE_POLY_VERSCHMELZEN) != 0) {
    kzeichnen::fehler(6792, "Fehler in GMASCH3");
    return 1;
  }
  return polygonnetz_intern::speichern(t->netz);
}
