#include "fe/modell/lasten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "plans/altdaten.h"
#include "plans/check.h"

FEP_AKTUELL_t FEP_AKTUELL;

namespace {

using I8 = std::int64_t;
constexpr I8 kTypLast = 330, kLd = 101;

void fehler_feploe() {
  OUT24("Fehler in feploe");
  GKSERR("Fehler in feploe");
}

// The point list of load row n into the record (count from column 8).
int punktliste(I8 n, FEP_AKTUELL_t& a) {
  const I8 kopf = E_FELD.I(n, 7);
  if (kopf <= 0 || !E_FELD.in_use_range(kopf) || E_FELD.typ(kopf) != kdb::TYP_DATEN) return 1;
  I8 id1 = 0, id2 = 0, m = 0, k = 0;
  std::array<I8, kLd> liste{};
  if (IDATLES(kopf, id1, id2, kLd, m, k, liste.data()) != 0) return 1;
  if (m < 1 || m > kfe::kLastPunkte) return 1;
  a.anzahl = m;
  for (I8 i = 1; i <= m; ++i) a.p[static_cast<std::size_t>(i)] = liste[static_cast<std::size_t>(i - 1)];
  return 0;
}

// Releases points 1..bis of the record.
void punkte_zurueck(const FEP_AKTUELL_t& a, I8 bis) {
  for (I8 i = 1; i <= bis; ++i) PKTLOE(a.p[static_cast<std::size_t>(i)]);
}

// A continuation row (type -330) behind load row n, from row `ab` on; 0
// when the field is full.
I8 folgezeile_anlegen(I8 n, I8 ab) {
  I8 c = ab;
  if (ELEMPLATZ(c) != 0) return 0;
  for (int s = 1; s <= kdb::kElemIntCols; ++s) E_FELD.I(c, s) = 0;
  E_FELD.I(c, 1) = -kTypLast;
  E_FELD.R(c, 1) = E_FELD.R(c, 2) = 0.0;
  E_FELD.I(n, 4) = c;
  return c;
}

I8 folgezeile(I8 n) {
  const I8 c = E_FELD.I(n, 4);
  if (c > 0 && E_FELD.in_use_range(c) && E_FELD.typ(c) == -kTypLast) return c;
  return 0;
}

}  // namespace

int FEPEIN(std::int64_t& n) {
  auto& a = FEP_AKTUELL;
  if (n > 0) {
    if (!E_FELD.in_use_range(n) || E_FELD.typ(n) != kTypLast) return 1;
    E_FELD.I(n, 9) = a.richtung;
    E_FELD.I(n, 10) = a.lastfall;
    E_FELD.R(n, 1) = a.wert1;
    E_FELD.R(n, 2) = a.wert2;
    I8 c = folgezeile(n);
    if (c == 0 && (c = folgezeile_anlegen(n, 0)) == 0) return 1;
    E_FELD.R(c, 1) = a.text_dx;
    E_FELD.R(c, 2) = a.text_dy;
    E_FELD.I(c, 12) = a.textflag;
    kfe::fe_stempel_erneuern();
    return 0;
  }
  n = 0;
  if (a.anzahl < 1 || a.anzahl > kfe::kLastPunkte) return 1;
  // Points, point list, load row and continuation row are stored whole or
  // not at all: a part that cannot be stored gives back the others.
  for (I8 i = 1; i <= a.anzahl; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (PKTEIN(a.p[k], a.x[k], a.y[k]) != 0) {
      punkte_zurueck(a, i - 1);
      return 1;
    }
  }
  COBJECT.kennung = 99;
  I8 kopf = 0;
  std::array<I8, kLd> liste{};
  for (I8 i = 1; i <= a.anzahl; ++i) liste[static_cast<std::size_t>(i - 1)] = a.p[static_cast<std::size_t>(i)];
  if (IDATEIN(kopf, 0, 0, kLd, a.anzahl, 1, liste.data()) != 0) {
    punkte_zurueck(a, a.anzahl);
    return 1;
  }
  I8 zeile = 0;
  if (ELEMPLATZ(zeile) != 0) {
    ELEMFREI(kopf);
    punkte_zurueck(a, a.anzahl);
    return 1;
  }
  kzeichnen::zeile_stempeln(zeile, kTypLast);
  E_FELD.I(zeile, 6) = 1000 + a.lastfall;
  E_FELD.I(zeile, 7) = kopf;
  E_FELD.I(zeile, 8) = a.anzahl;
  E_FELD.I(zeile, 9) = a.richtung;
  E_FELD.I(zeile, 10) = a.lastfall;
  E_FELD.I(zeile, 11) = a.art;
  E_FELD.R(zeile, 1) = a.wert1;
  E_FELD.R(zeile, 2) = a.wert2;
  const I8 c = folgezeile_anlegen(zeile, zeile);
  if (c == 0) {
    ELEMFREI(zeile);
    ELEMFREI(kopf);
    punkte_zurueck(a, a.anzahl);
    return 1;
  }
  E_FELD.R(c, 1) = a.text_dx;
  E_FELD.R(c, 2) = a.text_dy;
  E_FELD.I(c, 12) = a.textflag;
  n = zeile;
  kfe::fe_stempel_erneuern();
  return 0;
}

int FEPLES(const std::int64_t& n) {
  auto& a = FEP_AKTUELL;
  if (n <= 0) return 1;
  a.richtung = E_FELD.I(n, 9);
  a.lastfall = E_FELD.I(n, 10);
  a.art = E_FELD.I(n, 11);
  a.wert1 = E_FELD.R(n, 1);
  a.wert2 = E_FELD.R(n, 2);
  if (punktliste(n, a) != 0) return 1;
  for (I8 i = 1; i <= a.anzahl; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (PKTLES(a.p[k], a.x[k], a.y[k]) != 0) return 1;
  }
  const auto e = static_cast<std::size_t>(a.anzahl + 1);
  a.p[e] = a.p[1], a.x[e] = a.x[1], a.y[e] = a.y[1];
  const I8 c = folgezeile(n);
  a.text_dx = c ? E_FELD.R(c, 1) : 0.0;
  a.text_dy = c ? E_FELD.R(c, 2) : 0.0;
  a.textflag = c ? E_FELD.I(c, 12) : 0;
  return 0;
}

int FEPLOE(const std::int64_t& n) {
  if (n <= 0) {
    fehler_feploe();
    return 1;
  }
  FEP_AKTUELL_t& a = FEP_AKTUELL;
  if (punktliste(n, a) != 0) {
    fehler_feploe();
    return 1;
  }
  punkte_zurueck(a, a.anzahl);
  ELEMFREI(E_FELD.I(n, 7));
  ELEMFREI(n);
  kfe::fe_stempel_erneuern();
  return 0;
}

namespace {

// The point columns an old-layout load of kind `art` uses.
int alte_spalten(I8 art) {
  switch (art) {
    case 2: case 5: return 2;
    case 3: return 3;
    case 4: return 4;
    default: return 1;
  }
}

}  // namespace

int FEPLESALT(const std::int64_t& n) {
  auto& a = FEP_AKTUELL;
  if (n <= 0) return 1;
  a.richtung = 1;
  a.wert1 = a.wert2 = E_FELD.R(n, 1);
  const double lf = E_FELD.R(n, 2);
  a.lastfall = std::isfinite(lf) && std::fabs(lf) < 1e9 ? static_cast<I8>(std::llround(lf)) : 0;
  a.art = E_FELD.I(n, 11);
  a.anzahl = alte_spalten(a.art);
  if (a.art == 2 || a.art == 5) a.wert2 = std::bit_cast<double>(E_FELD.I(n, 10));
  for (I8 i = 1; i <= a.anzahl; ++i) {
    const auto k = static_cast<std::size_t>(i);
    a.p[k] = E_FELD.I(n, 6 + static_cast<int>(i));
    if (PKTLES(a.p[k], a.x[k], a.y[k]) != 0) return 1;
  }
  const auto e = static_cast<std::size_t>(a.anzahl + 1);
  if (a.art == 3 || a.art == 4) a.p[e] = a.p[1], a.x[e] = a.x[1], a.y[e] = a.y[1];
  a.text_dx = a.text_dy = 0.0;
  a.textflag = 0;
  return 0;
}

int FEPLOEALT(const std::int64_t& n) {
  if (n <= 0) {
    fehler_feploe();
    return 1;
  }
  const int bis = alte_spalten(E_FELD.I(n, 11));
  for (int c = 7; c < 7 + bis; ++c) {
    const I8 p = E_FELD.I(n, c);
    if (p > 0 && PKTLOE(p) != 0) {
      fehler_feploe();
      return 1;
    }
  }
  ELEMFREI(n);
  return 0;
}

std::int64_t FE_MAX_LASTFALL() {
  I8 m = 1;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kTypLast) continue;
    if (FEPLES(r) != 0) break;
    m = std::max(m, FEP_AKTUELL.lastfall);
  }
  return m;
}

namespace kfe {

std::string last_text(const FEP_AKTUELL_t& a) {
  std::string t = kzeichnen::zahltext(a.wert1, 1) + "/" + std::to_string(a.lastfall);
  if (a.art == 5) t += "/" + kzeichnen::zahltext(a.wert2, 1);
  if (FE_MODELL.FE_MODELLART == 0) {
    static constexpr const char* r[] = {"/V", "/Mx", "/My"};
    if (a.richtung >= 1 && a.richtung <= 3) t += r[a.richtung - 1];
  } else if (FE_MODELL.FE_MODELLART == 1) {
    static constexpr const char* r[] = {"/Px", "/Py"};
    if (a.richtung >= 1 && a.richtung <= 2) t += r[a.richtung - 1];
  }
  if (t.size() > 40) t.resize(40);
  return t;
}

namespace {

int les(I8& n) { return FEPLES(n); }
int aus(I8& n) { return FEPAUS(n); }
int loe(I8& n) { return FEPLOE(n); }

// A load's direction as a vector of the plan and its share in each of the
// two directions of the model: a plate's moment about x (direction 2) or y
// (3), an axial vector; a membrane's force in x (1) or in y (2), a positive
// vertical load acting downwards. The vertical load of a plate has no
// direction in the plan.
struct Lastrichtung {
  I8 r1 = 0, r2 = 0;   // the two directions of the model
  double s2 = 1.0;     // the sign of the second along its axis
  bool axial = false;  // mirrored with the determinant -1
};
bool lastrichtung(I8 richtung, Lastrichtung& l) {
  if (FE_MODELL.FE_MODELLART == 1) {
    l = {1, 2, -1.0, false};
    return richtung == 1 || richtung == 2;
  }
  l = {2, 3, 1.0, true};
  return richtung == 2 || richtung == 3;
}

// The record stored as a new load, given the source's attribute word and
// layer, read back and drawn.
int ablegen(I8 quelle) {
  I8 n = 0;
  if (FEPEIN(n) != 0) return 1;
  kzeichnen::attribute_uebernehmen(quelle, n);
  if (FEPLES(n) != 0) return 1;
  return FEPAUS(n);
}

// The load of record a under the turn or mirror b, the same for a copy and
// in place; its points are the images already. A mirrored polygon keeps its
// sense of rotation: the points with the closing copy after them reversed,
// so the first point stays first (a line load's two points, and with them
// its two values, stay as they are). The label's offset turns with the
// load. A moment (plate) or a force (membrane) is turned as the vector it
// is, a moment mirrored as an axial vector (det(S) S M); a direction that
// comes to lie between x and y gives two loads, one a direction, on the
// same points. The loads into teile; their number (1 or 2).
int werte_abbilden(FEP_AKTUELL_t& a, const kzeichnen::Abbildung& b, std::array<FEP_AKTUELL_t, 2>& teile) {
  const auto m = static_cast<std::ptrdiff_t>(a.anzahl);
  const bool spiegeln = b.art == kzeichnen::Abbildung::spiegeln;
  if (spiegeln) {
    std::reverse(a.x.begin() + 1, a.x.begin() + m + 2);
    std::reverse(a.y.begin() + 1, a.y.begin() + m + 2);
    std::reverse(a.p.begin() + 1, a.p.begin() + m + 2);
  }
  b.vektor(a.text_dx, a.text_dy);
  Lastrichtung l;
  if (b.art == kzeichnen::Abbildung::schieben || !lastrichtung(a.richtung, l)) {
    teile[0] = a;
    return 1;
  }
  double vx = a.richtung == l.r1 ? 1.0 : 0.0, vy = a.richtung == l.r2 ? l.s2 : 0.0;
  b.vektor(vx, vy);
  if (spiegeln && l.axial) vx = -vx, vy = -vy;
  int n = 0;
  for (const auto& [richtung, f] : {std::pair{l.r1, vx}, std::pair{l.r2, l.s2 * vy}}) {
    if (f == 0.0) continue;
    auto& t = teile[std::size_t(n++)];
    t = a;
    t.richtung = richtung;
    t.wert1 = a.wert1 * f;
    t.wert2 = a.wert2 * f;
  }
  return n;
}

// A copy: every point moved, stored anew on its own points; the second load
// of a split on the points of the first.
int kopieren(I8 row, const kzeichnen::Abbildung& b) {
  if (FEPLES(row) != 0) return 1;
  auto& a = FEP_AKTUELL;
  const auto m = static_cast<std::ptrdiff_t>(a.anzahl);
  for (std::ptrdiff_t k = 1; k <= m + 1; ++k) {
    b.punkt(a.x[static_cast<std::size_t>(k)], a.y[static_cast<std::size_t>(k)]);
    a.p[static_cast<std::size_t>(k)] = 0;
  }
  std::array<FEP_AKTUELL_t, 2> teile;
  const int n = werte_abbilden(a, b, teile);
  for (int k = 0; k < n; ++k) {
    const auto p = a.p;
    a = teile[std::size_t(k)];
    if (k > 0) a.p = p;
    if (ablegen(row) != 0) return 1;
  }
  return 0;
}

// The point list of load row n written back in the order of the record's
// points (a mirrored polygon's).
int punktliste_schreiben(I8 n, const FEP_AKTUELL_t& a) {
  I8 kopf = E_FELD.I(n, 7), id1 = 0, id2 = 0, m = 0, k = 0;
  std::array<I8, kLd> liste{};
  if (IDATLES(kopf, id1, id2, kLd, m, k, liste.data()) != 0 || m != a.anzahl) return 1;
  for (I8 i = 1; i <= m; ++i) liste[static_cast<std::size_t>(i - 1)] = a.p[static_cast<std::size_t>(i)];
  COBJECT.kennung = 99;
  return IDATEIN(kopf, id1, id2, kLd, m, 1, liste.data());
}

// The point edit turned or mirrored the points of load row: its direction,
// values, label offset and the order of its points follow as a copy's; the
// second load of a split is stored on the same points, with the source's
// attribute word and layer, and drawn.
void nachfuehren(I8 row, const kzeichnen::Abbildung& b) {
  if (FEPLES(row) != 0) return;
  auto& a = FEP_AKTUELL;
  const auto vorher = a.p;
  std::array<FEP_AKTUELL_t, 2> teile;
  const int n = werte_abbilden(a, b, teile);
  a = teile[0];
  if (a.p != vorher && punktliste_schreiben(row, a) != 0) return;
  I8 r = row;
  if (FEPEIN(r) != 0 || n < 2) return;
  a = teile[1];
  ablegen(row);
}

// The upgrade stores the load just read anew at its positions: its old
// points have been released with the old row.
int alt_neu_speichern(I8& n) {
  auto& a = FEP_AKTUELL;
  for (I8 i = 1; i <= a.anzahl; ++i) a.p[static_cast<std::size_t>(i)] = 0;
  n = 0;
  return FEPEIN(n);
}

}  // namespace

void lasten_anmelden() {
  kdb::klasse_eintragen(33, {&les, &aus, &loe, nullptr});
  kzeichnen::kopierklasse_eintragen(kTypLast, &kopieren);
  kzeichnen::nachfuehrung_eintragen(kTypLast, &nachfuehren);
  kplan::ALTDATEN.feplesalt = [](I8 n) { return FEPLESALT(n); };
  kplan::ALTDATEN.feploealt = [](I8 n) { return FEPLOEALT(n); };
  kplan::ALTDATEN.fepein = &alt_neu_speichern;
  FE_BEFEHLE[5].routine = &LAST_ADDIEREN_PLATTE;
  FE_BEFEHLE[43].routine = &LAST_ADDIEREN_SCHEIBE;
}

}  // namespace kfe
