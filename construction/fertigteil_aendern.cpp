// Changing and deleting single slab elements: a new outline, an added
// opening, the openings removed, or the element taken out of its slab area.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "construction/fertigteil.h"
#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/selektion.h"
#include "graphics/zoom.h"
#include "plans/check.h"

namespace {

auto& E = FILIGRAN_ELEMENT;
auto& V = FILIGRAN_VORBELEGUNG;
constexpr double kPi = 3.141592653589793;

using kfiligran::hinweis;
using kfiligran::wahl;

// Begin and end of both commands: presets saved, group 303, and on the way
// out object and group ended, presets restored, selection cleared.
struct Rahmen {
  Rahmen() {
    SAVE_ATTRIBUTES();
    std::int64_t g = kFiligranGruppe;
    GRPBEG(g);
  }
  ~Rahmen() {
    OBJEND();
    GRPEND();
    RESTORE_ATTRIBUTES();
    double wx[2] = {0, 0}, wy[2] = {0, 0};
    UNSEL(0, 0, wx, wy);
  }
};

int picken(std::int64_t& objekt) {
  std::int64_t zeile = 0;
  if (kfiligran::element_picken(objekt, zeile) != 0) return 1;
  double wx[2] = {0, 0}, wy[2] = {0, 0};
  ESELEKT(1, zeile, 0, wx, wy);
  return 0;
}

// Captures a polygon and orients it. 1 cancel, 2 no orientation.
int fangen(std::string_view prompt, std::int64_t raum, bool kollinear, std::vector<double>& x,
           std::vector<double>& y) {
  std::vector<double> cx(static_cast<std::size_t>(raum) + 1), cy(cx.size());
  std::vector<std::int64_t> p(cx.size());
  std::int64_t n = raum;
  if (FILIGRAN_POLYGON_FANGEN(kbase::L1(prompt), n, p.data(), cx.data(), cy.data()) != 0) return 1;
  if (kollinear) FILIGRAN_POLYGON_KOLLINEAR(n, cx.data(), cy.data());
  x.assign(static_cast<std::size_t>(n) + 1, 0);
  y.assign(x.size(), 0);
  if (n < 4 || FILIGRAN_POLYGON_ORIENTIEREN(n, cx.data(), cy.data(), x.data(), y.data()) != 0) return 2;
  x.resize(static_cast<std::size_t>(n));
  y.resize(static_cast<std::size_t>(n));
  return 0;
}

// 0 changed, 1 failed, 2 end without change (status 0), 3 back to the pick,
// 4 back to the choice.
int neuer_umriss() {
  using namespace platte_r;
  std::vector<double> x, y;
  if (fangen("Punkte des neuen Elementes eingeben, 1. = letzter Punkt", kUmrissMax, true, x, y) != 0) return 2;
  const auto n = static_cast<std::int64_t>(x.size());
  double F = 0, b = 0, l = 0, sx = 0, sy = 0;
  V2FPOLY(n, x.data(), y.data(), F);
  E.r(FLAECHE) = F;
  E.r(GEWICHT) = F * 2.5 * V.ELEMENT_DICKE / 100;
  if (FILIGRAN_AUSDEHNUNG(n, x.data(), y.data(), E.r(WINKEL) + 1.5707963267948966, b, kPi) != 0) return 1;
  if (FILIGRAN_AUSDEHNUNG(n, x.data(), y.data(), E.r(WINKEL), l, kPi) != 0) return 1;
  E.r(BREITE) = b;
  E.r(LAENGE) = l;
  V2SPOLY(n, x.data(), y.data(), sx, sy);
  E.r(X_SCHWERPUNKT) = sx;
  E.r(Y_SCHWERPUNKT) = sy;
  E.i(platte_i::N_UMRISS) = n;
  for (int k = 1; k <= n; ++k) {
    E.x(k) = x[static_cast<std::size_t>(k - 1)];
    E.y(k) = y[static_cast<std::size_t>(k - 1)];
  }
  return 0;
}

int durchbruch_addieren() {
  const std::int64_t j = E.i(platte_i::N_DURCHBRUCH) + 1;
  if (j > kDurchbruchMax) {
    kzeichnen::fehler(0, "Höchstens 10 Durchbrüche je Plattenelement");
    return 4;
  }
  std::vector<double> x, y;
  const int rc = fangen("Durchbruchpunkte in Flächenmitte eingeben, 1. = letzter Punkt", kDbPunkteMax, false, x, y);
  if (rc == 1) return 1;
  if (rc == 2) return 2;
  // Every point inside the element's outline.
  const int nu = static_cast<int>(E.i(platte_i::N_UMRISS));
  std::vector<double> ux(static_cast<std::size_t>(nu) + 1), uy(ux.size());
  for (int k = 1; k <= nu; ++k) {
    ux[static_cast<std::size_t>(k - 1)] = E.x(k);
    uy[static_cast<std::size_t>(k - 1)] = E.y(k);
  }
  for (std::size_t k = 0; k < x.size(); ++k) {
    std::int64_t f = 0;
    if (V2PINF(nu, ux.data(), uy.data(), 1, &x[k], &y[k], &f) != 0 || f != -1) {
      hinweis("Nochmal von vorne starten!");
      std::string t(1, ' ');
      return kdialog::bstext(kbase::L1("Der Durchbruch ist nicht im Polygon!"), t, 1) != 0 ? 4 : 3;
    }
  }
  E.i(platte_i::N_DURCHBRUCH) = j;
  E.i(platte_i::N_DB_PUNKTE + static_cast<int>(j)) = static_cast<std::int64_t>(x.size());
  for (int k = 1; k <= static_cast<int>(x.size()); ++k) {
    E.dbx(static_cast<int>(j), k) = x[static_cast<std::size_t>(k - 1)];
    E.dby(static_cast<int>(j), k) = y[static_cast<std::size_t>(k - 1)];
  }
  return 0;
}

}  // namespace

int FILIGRAN_RECHNEN() { return 0; }

int FILIGRAN_LOESCHEN() {
  if (CHECK(1) != 0) return 1;
  Rahmen r;
  hinweis("Löscht ein Element aus einer Deckenfläche");
  std::int64_t objekt = 0;
  if (picken(objekt) != 0) return 1;
  std::int64_t w = 1;
  if (kzeichnen::wahl(0, "Plattenelement löschen?", {{0, "Ja,löschen"}, {0, "Nein, nicht löschen"}}, w) != 0 ||
      w != 1)
    return 1;
  if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
  std::vector<std::int64_t> rest;
  for (std::int64_t k = 1; k <= E.n_liste; ++k)
    if (E.liste[static_cast<std::size_t>(k)] != objekt) rest.push_back(E.liste[static_cast<std::size_t>(k)]);
  if (kfiligran::liste_eintragen(rest) != 0) return 1;
  if (OBJLOE(kFiligranGruppe, objekt) != 0) return 1;
  REDRAW();
  return 0;
}

int FILIGRAN_AENDERN() {
  if (CHECK(1) != 0) return 1;
  Rahmen r;
  hinweis("Änderung Form oder Zahl der Durchbrüche eines \tPlattenelementes in einer Deckenfläche");
  for (;;) {
    std::int64_t objekt = 0;
    if (picken(objekt) != 0) return 1;
    for (;;) {
      std::int64_t w = 1;
      if (kzeichnen::wahl(0, "Gewünschte Änderung",
                          {{0, "Polygonzug ändern"}, {0, "Durchbruch addieren"}, {0, "Durchbrüche entfernen"}},
                          w) != 0)
        return 1;
      if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
      int rc = 0;
      if (w == 1) rc = neuer_umriss();
      else if (w == 2) rc = durchbruch_addieren();
      else E.i(platte_i::N_DURCHBRUCH) = 0;
      if (rc == 4) continue;
      if (rc == 3) break;
      if (rc == 2) return 0;
      if (rc == 1) return 1;
      // The new drawing and data first, then the old element goes.
      return kfiligran::element_umschreiben(objekt);
    }
  }
}
