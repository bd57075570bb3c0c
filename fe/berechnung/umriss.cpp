/*
 * Finds the edge of the FE mesh by counting how many mesh elements use each side: a side met once
 * lies on a boundary, a side met more often is an inner one. PE_UMRISS draws the boundary sides as
 * one drawing object, while umrisspunkte only flags their end points. Both build the side table
 * afresh on each call, and the counting reads every element through the shared record FED_AKTUELL,
 * which afterwards holds the last element read.
 */
#include "fe/berechnung/umriss.h"

#include <cstdint>
#include <new>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/befehle.h"
#include "fe/modell/netzelement.h"

namespace {

using I8 = std::int64_t;

constexpr I8 kTypNetz = 310;
constexpr I8 kUmrissFolie = 1000;

// One side filed under its smaller point row: the larger one and the number
// of mesh elements using it.
struct Seite {
  I8 andere = 0;
  I8 anzahl = 0;
};

// The sides of every mesh element, filed by point row in the order they are
// first met. A row's list grows with its neighbours, so a point shared by
// many elements (a fan of triangles) loses none of its sides.
int seiten_zaehlen(std::vector<std::vector<Seite>>& seiten) {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const auto& e = FED_AKTUELL;
    const int ecken = e.form == 2 ? 4 : 3;
    for (int k = 1; k <= ecken; ++k) {
      // The last corner is joined to the first again, so a triangle gives the sides 1-2, 2-3 and
      // 3-1.
      const I8 p = e.p[static_cast<std::size_t>(k)], q = e.p[static_cast<std::size_t>(k == ecken ? 1 : k + 1)];
      // Two neighbouring elements may run along their common side in opposite directions. Sorting
      // the ends files both 4-7 and 7-4 under row 4 with andere = 7, so they are counted as one
      // side.
      const I8 a = p < q ? p : q, b = p < q ? q : p;
      // The smaller row indexes the table, so a row below 1 or past its end stops the count as a
      // failure.
      if (a < 1 || static_cast<std::size_t>(a) >= seiten.size()) return 1;
      auto& liste = seiten[static_cast<std::size_t>(a)];
      bool gefunden = false;
      for (Seite& s : liste)
        if (s.andere == b) {
          ++s.anzahl;
          gefunden = true;
          break;
        }
      if (!gefunden) liste.push_back({b, 1});
    }
  }
  return 0;
}

int umriss_zeichnen(const std::vector<std::vector<Seite>>& seiten) {
  for (std::size_t a = 1; a < seiten.size(); ++a)
    for (const Seite& s : seiten[a]) {
      if (s.anzahl != 1) continue;
      I8 zeile = 0, p[2] = {0, 0};
      double x[2] = {P_FELD.X(static_cast<I8>(a)), P_FELD.X(s.andere)};
      double y[2] = {P_FELD.Y(static_cast<I8>(a)), P_FELD.Y(s.andere)};
      if (KANTE(zeile, p, x, y) != 0) return 1;
    }
  return 0;
}

}  // namespace

int PE_UMRISS() {
  // The current layer is fetched before the switch to the outline layer, because ende needs it to
  // switch back.
  I8 folie = 1;
  QV_FOLIE(folie);
  SAVE_ATTRIBUTES();
  FOLIEVOR(1, kUmrissFolie);
  bool offen = false;
  // Every exit after the attributes are saved has to pass through here, otherwise the user's layer
  // and attributes would stay changed. The object is closed first, and only if it was opened; the
  // status is handed through unchanged.
  const auto ende = [&](int st) {
    if (st != 0) {
      OUT24("<KALMO> PE_UMRISS");
      GKSERR("<KALMO> PE_UMRISS");
    }
    if (offen) OBJEND();
    FOLIEVOR(1, folie);
    RESTORE_ATTRIBUTES();
    return st;
  };
  std::vector<std::vector<Seite>> seiten;
  try {
    // Point rows count from 1, so the table has one entry more than there are points and entry 0
    // stays empty.
    seiten.resize(static_cast<std::size_t>(P_FELD.anzahl + 1));
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (PL_UMRISS)"));
    return ende(1);
  }
  int st = 0;
  try {
    // Counting can run out of memory too, since the side lists grow as sides are found. It is
    // finished before the object is begun, so a failure here leaves no empty object in the
    // drawing.
    st = seiten_zaehlen(seiten);
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (PL_UMRISS)"));
    return ende(1);
  }
  if (st != 0) return ende(1);
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return ende(1);
  offen = true;
  if (SV_KAATT(1, 961, 1) != 0) return ende(1);
  return ende(umriss_zeichnen(seiten));
}

namespace kfe {
void umriss_anmelden() { FE_BEFEHLE[25].routine = &PE_UMRISS; }

int umrisspunkte(std::vector<char>& punkte) {
  try {
    std::vector<std::vector<Seite>> seiten(static_cast<std::size_t>(P_FELD.anzahl + 1));
    if (seiten_zaehlen(seiten) != 0) return 1;
    // The result is written only after the count has succeeded; when an element cannot be read,
    // the caller's vector keeps its content.
    punkte.assign(seiten.size(), 0);
    for (std::size_t a = 1; a < seiten.size(); ++a)
      for (const Seite& s : seiten[a])
        if (s.anzahl == 1 && static_cast<std::size_t>(s.andere) < punkte.size())
          punkte[a] = punkte[static_cast<std::size_t>(s.andere)] = 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}
}  // namespace kfe
