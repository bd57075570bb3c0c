#include "reinforcement/bars/positionszeichen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/bew_texte.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/verlegedaten.h"

namespace kbew {
PzZustand PZ_ZUSTAND;

namespace {
// Per position what the pass of POS_VERLEGEWERT keeps: count, reference,
// the last value.
struct Positionsstand {
  std::int64_t anzahl = 0;
  bool referenz = false;
  double ref = 0.0, wert = 0.0;
};
struct Positionsindex {
  bool aktiv = false;
  bool voll = false;  // every position of the field entered
  std::unordered_map<std::int64_t, Positionsstand> stand;
};
Positionsindex INDEX;

// A redraw of a few elements asks for one or two positions: a walk per
// position asked is cheaper than entering all of them. From this many on,
// the pass over the rows enters every position at once.
constexpr std::size_t kEinzelneBisVoll = 8;

// The rules of the pass over the rows: laying element r enters its
// position's state s.
void eintragen(Positionsstand& s, std::int64_t r) {
  double v = 0.0;
  std::int64_t n = 0;
  POS_VERLEGEWERT(r, 0, v, n);
  ++s.anzahl;
  if (!s.referenz) {
    if (std::fabs(v) > 1e-4) {
      s.referenz = true;
      s.ref = v;
    }
  } else if (std::fabs(v - s.ref) > 1e-4) {
    s.anzahl = -999;
  }
  s.wert = v;
}

bool verlegeelement(std::int64_t t) { return t == kdb::TYP_VERLEGELINIE || t == kdb::TYP_VERLEGEFLAECHE; }

void alle_eintragen() {
  INDEX.stand.clear();
  INDEX.voll = true;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!verlegeelement(E_FELD.typ(r))) continue;
    const std::int64_t pos = E_FELD.I(r, 7);
    if (pos > 0) eintragen(INDEX.stand[pos], r);
  }
}

const Positionsstand* einzeln_eintragen(std::int64_t position) {
  Positionsstand s;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (verlegeelement(E_FELD.typ(r)) && E_FELD.I(r, 7) == position) eintragen(s, r);
  return &INDEX.stand.emplace(position, s).first->second;
}
}  // namespace

void positionsindex(bool an) {
  INDEX.stand.clear();
  INDEX.aktiv = an;
  INDEX.voll = false;
}

void positionswert(std::int64_t position, double& wert, std::int64_t& anzahl) {
  if (!INDEX.aktiv) {
    POS_VERLEGEWERT(0, position, wert, anzahl);
    return;
  }
  wert = 0.0;
  anzahl = 0;
  if (position <= 0) return;
  // The positions are entered when first asked for, from the field as it
  // stands then: a redraw changes no laying element.
  const Positionsstand* s = nullptr;
  if (const auto it = INDEX.stand.find(position); it != INDEX.stand.end()) {
    s = &it->second;
  } else if (!INDEX.voll && INDEX.stand.size() < kEinzelneBisVoll) {
    s = einzeln_eintragen(position);
  } else if (!INDEX.voll) {
    alle_eintragen();
    if (const auto it2 = INDEX.stand.find(position); it2 != INDEX.stand.end()) s = &it2->second;
  }
  if (!s) return;
  wert = s->wert;
  anzahl = s->anzahl;
}

}  // namespace kbew

using namespace kbew;

namespace {

bool gueltig(std::int64_t row) { return row > 0 && E_FELD.in_use_range(row); }

// Raises (+1) or lowers (-1, not below 0) the dependants count of a row.
void abhaengige(std::int64_t row, std::int64_t n) {
  if (!gueltig(row)) return;
  E_FELD.I(row, 5) = std::max<std::int64_t>(E_FELD.I(row, 5) + n, 0);
}

}  // namespace

int PZLES(const std::int64_t& row) {
  auto& z = PZ_ZUSTAND;
  if (!gueltig(row)) return 1;
  z.t = std::bit_cast<double>(E_FELD.I(row, 7));
  z.schenkel = E_FELD.I(row, 8);
  z.option = E_FELD.I(row, 9);
  z.bezug = E_FELD.I(row, 10);
  z.bf = E_FELD.I(row, 11);
  z.odx = E_FELD.R(row, 1);
  z.ody = E_FELD.R(row, 2);
  z.fzeile = E_FELD.I(row, 4);
  z.textzeile = gueltig(z.fzeile) ? E_FELD.I(z.fzeile, 7) : 0;
  z.zusatz.assign(80, ' ');
  if (z.textzeile > 0 && TLES(z.textzeile, z.zusatz.data(), 80) != 0) {
    z.textzeile = 0;
    if (gueltig(z.fzeile)) E_FELD.I(z.fzeile, 7) = 0;
  }
  return 0;
}

int PZEIN(std::int64_t& row) {
  auto& z = PZ_ZUSTAND;
  if (row >= 1) {
    if (!gueltig(row)) return 1;
    z.fzeile = E_FELD.I(row, 4);
    if (gueltig(z.fzeile)) E_FELD.I(z.fzeile, 7) = z.textzeile;
    E_FELD.I(row, 7) = std::bit_cast<std::int64_t>(z.t);
    E_FELD.I(row, 8) = z.schenkel;
    E_FELD.I(row, 9) = z.option;
    E_FELD.R(row, 1) = z.odx;
    E_FELD.R(row, 2) = z.ody;
    return 0;
  }
  std::int64_t h = 0;
  if (ELEMPLATZ(h) != 0) return 1;
  E_FELD.I(h, 1) = kdb::TYP_POSITION;
  std::int64_t f = h + 1;
  if (ELEMPLATZ(f) != 0) {
    E_FELD.I(h, 1) = 0;
    ELEMFREI(h);
    return 1;
  }
  kzeichnen::zeile_stempeln(h, kdb::TYP_POSITION);
  E_FELD.I(h, 4) = f;
  E_FELD.I(h, 7) = std::bit_cast<std::int64_t>(z.t);
  E_FELD.I(h, 8) = z.schenkel;
  E_FELD.I(h, 9) = z.option;
  E_FELD.I(h, 11) = z.bf;
  E_FELD.R(h, 1) = z.odx;
  E_FELD.R(h, 2) = z.ody;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(f, c) = 0;
  E_FELD.R(f, 1) = E_FELD.R(f, 2) = 0.0;
  E_FELD.I(f, 1) = -kdb::TYP_POSITION;
  if (gueltig(z.bf)) {
    E_FELD.I(z.bf, 5) = std::min<std::int64_t>(E_FELD.I(z.bf, 5) + 1, 2);
    const std::int64_t b2 = E_FELD.I(z.bf, 4);
    if (gueltig(b2)) E_FELD.I(b2, 3) = h;
  }
  z.fzeile = f;
  z.textzeile = 0;
  row = h;
  return 0;
}

int PZLOE(const std::int64_t& row) {
  if (!gueltig(row)) return 1;
  const std::int64_t bf = E_FELD.I(row, 11);
  if (gueltig(bf)) {
    abhaengige(bf, -1);
    const std::int64_t b2 = E_FELD.I(bf, 4);
    if (gueltig(b2) && E_FELD.I(b2, 3) == row) E_FELD.I(b2, 3) = 0;
  }
  abhaengige(E_FELD.I(row, 10), -1);
  const std::int64_t f = E_FELD.I(row, 4);
  if (gueltig(f) && E_FELD.I(f, 7) > 0) TLOE(E_FELD.I(f, 7));
  ELEMFREI(row);
  return 0;
}

int PZ_GEOMETRIE() {
  auto& z = PZ_ZUSTAND;
  if (BFLES(z.bf) != 0 || BF_GEOMETRIE(z.bf) != 0) return 1;
  const auto& bf = BF_ZUSTAND;
  const bool dick = bf.wahre_dicke != 0;
  const std::int64_t n = dick ? bf.n_dick : bf.n;
  const double* x = dick ? bf.dx.data() : bf.px.data();
  const double* y = dick ? bf.dy.data() : bf.py.data();
  const std::int64_t k = std::clamp<std::int64_t>(z.schenkel, 1, std::max<std::int64_t>(n - 1, 1));
  const auto i = static_cast<std::size_t>(k);
  const double ax = x[k], ay = y[k];
  const double bx = k + 1 <= n ? x[k + 1] : ax, by = k + 1 <= n ? y[k + 1] : ay;
  if (bf.art[i] < 3 || bf.sweep[i] == 0.0) {
    z.px = ax + z.t * (bx - ax);
    z.py = ay + z.t * (by - ay);
  } else {
    V2ROTP(bf.mx[i], bf.my[i], ax, ay, z.t * bf.sweep[i], z.px, z.py);
  }
  z.cx = z.cx2 = z.px + z.odx;
  z.cy = z.cy2 = z.py + z.ody;
  gint f = 0;
  double h = 0.0;
  GQCHH(f, h);
  z.r = 1.5 * h;
  if (bf.typ == kdb::TYP_BIEGEMATTE) {
    const double r = z.r;
    z.qx = {z.cx - r, z.cx + r, z.cx + r, z.cx - r, z.cx - r};
    z.qy = {z.cy - r, z.cy - r, z.cy + r, z.cy + r, z.cy - r};
    const double sx[4] = {z.cx, z.cx + r, z.cx, z.cx - r}, sy[4] = {z.cy - r, z.cy, z.cy + r, z.cy};
    double best = 1e300;
    for (int s = 0; s < 4; ++s) {
      const double dd = (sx[s] - z.px) * (sx[s] - z.px) + (sy[s] - z.py) * (sy[s] - z.py);
      if (dd <= best) best = dd, z.ex = sx[s], z.ey = sy[s];
    }
  } else if (std::hypot(z.cx - z.px, z.cy - z.py) < 1e-30) {
    z.ex = z.cx, z.ey = z.cy;
  } else {
    V2EXTL2(z.px, z.py, z.cx, z.cy, -z.r, z.ex, z.ey);
  }
  return 0;
}

std::string kbew::pz_beschriftung(std::int64_t art_bf, std::string& hoch) {
  const auto& z = PZ_ZUSTAND;
  hoch.clear();
  double dm = std::bit_cast<double>(E_FELD.I(z.bf, 8));
  if (!(dm > 0.0)) dm = kPlatzhalterDm;
  if (!(dm > 0.001) || (z.option != 2 && z.option != 3)) return {};
  if (art_bf == kdb::TYP_BIEGEMATTE) return mattenname(std::llround(dm));
  std::string t;
  double v = 0.0;
  std::int64_t n = 0;
  if (z.option == 2) {
    if (z.bezug >= 1)
      POS_VERLEGEWERT(z.bezug, 0, v, n);
    else if (E_FELD.I(z.bf, 7) >= 1)
      positionswert(E_FELD.I(z.bf, 7), v, n);
    if (n > 0) {
      if (v < 0.0) t += std::to_string(static_cast<std::int64_t>(std::floor(-v + 0.5)));
    } else if (n == 0) {
      const std::int64_t b2 = E_FELD.I(z.bf, 4);
      const std::int64_t b3 = gueltig(b2) ? E_FELD.I(b2, 4) : 0;
      const std::int64_t eigene = gueltig(b3) ? E_FELD.I(b3, 3) : 0;
      if (eigene > 0) t += std::to_string(eigene);
    }
  }
  t += std::string(1, SONDERZEICHEN.z[1]) + durchmessertext(dm);
  if (z.option == 2 && n > 0 && v > 1e-4) {
    const char s = SONDERZEICHEN.z[3];
    if (s != ' ' && s != '\0') t += s;
    // The spacing in centimetres, its millimetre digit raised.
    std::string tt(40, ' '), hh(10, ' ');
    std::int64_t a = 0, b = 0, ha = 0, hb = 0;
    MASSTEXT(v, 1, 1, tt, a, b, 1, hh, ha, hb);
    if (a >= 1 && b >= a) t += tt.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
    if (ha >= 1 && hb >= ha) hoch = hh.substr(static_cast<std::size_t>(ha - 1), static_cast<std::size_t>(hb - ha + 1));
  }
  if (t.size() > 30) t.resize(30);
  return t;
}

int PZAUS(const std::int64_t& row) {
  auto& z = PZ_ZUSTAND;
  if (!gueltig(row)) return 1;
  SETATT(row);
  if (PZ_GEOMETRIE() != 0) return 1;
  gint f = 0;
  double H = 0.0;
  GQCHH(f, H);
  kzeichnen::segment_auf(row, 13);
  const auto la = kzeichnen::linienattribute(row);
  BfZeichnung d;
  d.zeile = row;
  d.lt = la.lt, d.farbe = la.farbe, d.folie = E_FELD.I(row, 6), d.breite = la.breite;
  std::int64_t farbe = 1;
  GETATTRIB(row, 4, farbe);
  strecke_zeichnen(d, z.px, z.py, z.ex, z.ey);
  {
    const double kx[2] = {z.px, z.px}, ky[2] = {z.py, z.py + 0.2 * H};
    kreis_zeichnen(d, 1, kx, ky, 0);
  }
  const std::int64_t typ = E_FELD.typ(z.bf);
  if (typ == kdb::TYP_BIEGEMATTE) {
    GPL(5, z.qx.data(), z.qy.data());
    if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline)
      kzeichnen::DXF_SCHREIBER.polyline(5, z.qx.data(), z.qy.data(), d.lt, d.farbe, d.folie, d.breite);
  } else {
    const double kx[2] = {z.cx, z.ex}, ky[2] = {z.cy, z.ey};
    kreis_zeichnen(d, 1, kx, ky, 0);
  }
  std::string hoch;
  const std::string label = pz_beschriftung(typ, hoch);
  text_zeichnen(row, std::to_string(E_FELD.I(z.bf, 7)), z.cx, z.cy, kAlMitte, kAlHalb, 0.0, 1.0, farbe);
  if (!label.empty() || z.textzeile > 0) {
    double ux = 0, uy = 0;
    std::int64_t gedreht = 0;
    CUPVEK(z.px, z.py, z.ex, z.ey, 0.0, 1.0, ux, uy, gedreht);
    const gint ha = gedreht ? kAlLinks : kAlRechts;
    gint va = kAlUnten;
    if (!label.empty()) {
      text_zeichnen(row, label, z.ex, z.ey, ha, va, ux, uy, farbe);
      if (!hoch.empty()) {
        double sx = 0, sy = 0, ex[5]{}, ey[5]{};
        GQTXX(1, z.ex, z.ey, label, f, sx, sy, ex, ey);
        text_zeichnen(row, hoch, (ex[1] + ex[2]) / 2, (ey[1] + ey[2]) / 2, kAlNormal, kAlUnten, ux, uy, farbe);
      }
      va = kAlOben;
    }
    if (z.textzeile > 0) {
      std::string t = z.zusatz;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      text_zeichnen(row, t, z.ex, z.ey, ha, va, ux, uy, farbe);
    }
  }
  kzeichnen::segment_zu();
  return 0;
}
