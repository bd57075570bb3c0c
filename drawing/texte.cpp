#include "drawing/texte.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/textvariablen.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

TEXTDATEN_t TEXTDATEN;

namespace kzeichnen {
int text_lesen(std::int64_t& row) { return TXRECH(row); }
int text_zeichnen(std::int64_t& row) { return TXAUS(row); }
int text_loeschen(std::int64_t& row) { return TXLOE(row); }

namespace {
std::int64_t ohne_blanks(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == '\0')) --n;
  return static_cast<std::int64_t>(n);
}
}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int TXEIN(std::int64_t& row, const std::int64_t& linie, std::int64_t& punkt, const double& x, const double& y,
          const double& winkel, std::string_view text, std::int64_t laenge) {
  auto& d = TEXTDATEN;
  if (row > 0) {
    d.fortsetzung = E_FELD.I(row, 4);
    return 0;
  }
  const std::string_view t = text.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(laenge, 0, std::int64_t(text.size()))));
  std::int64_t zeile = 0;
  if (TEIN(zeile, t, std::min<std::int64_t>(ohne_blanks(t), kdb::kTextLen)) != 0) return 1;
  std::int64_t p = punkt;
  double px = x, py = y;
  if (p < 1) {
    // A text on a free place owns a point that also carries a mark.
    p = 0;
    std::int64_t mrow = 0;
    if (MAEIN(mrow, p, px, py) != 0) {
      TLOE(zeile);
      return 1;
    }
    MAAUS(mrow, px, py);
  }
  if (PKTEIN(p, px, py) != 0) {
    TLOE(zeile);
    return 1;
  }
  std::int64_t n = 0;
  std::int64_t m = 0;
  if (ELEMPLATZ(n) == 0) {
    m = n + 1;
    if (ELEMPLATZ(m) != 0) {
      ELEMFREI(n);
      m = 0;
    }
  }
  if (m == 0) {
    // Nothing half stored: the line and this reference go back (the mark of
    // a new point stays, as every mark does).
    TLOE(zeile);
    PKTLOE(p);
    return 1;
  }
  punkt = p;
  const auto& v = ATT_VOREINSTELLUNG;
  zeile_stempeln(n, kdb::TYP_TEXT);
  E_FELD.I(n, 4) = m;
  E_FELD.I(n, 7) = linie;
  E_FELD.I(n, 8) = zeile;
  E_FELD.I(n, 9) = p;
  E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(v.expansion);
  E_FELD.I(n, 11) = std::bit_cast<std::int64_t>(v.abstand);
  E_FELD.R(n, 1) = winkel;
  E_FELD.R(n, 2) = v.hoehe;
  LIBEZZAHL(linie, 1);
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(m, c) = 0;
  E_FELD.I(m, 1) = -kdb::TYP_TEXT;
  E_FELD.I(m, 6) = v.unterstrichen;
  E_FELD.I(m, 7) = v.font;
  E_FELD.I(m, 8) = v.fett;
  E_FELD.I(m, 9) = v.kursiv;
  E_FELD.I(m, 10) = d.kommastellen;
  E_FELD.I(m, 11) = d.wertart;
  E_FELD.R(m, 1) = d.wert;
  E_FELD.R(m, 2) = 0.0;
  d.fortsetzung = m;
  row = n;
  return 0;
}

int TXRECH(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  auto& d = TEXTDATEN;
  d.fortsetzung = E_FELD.I(row, 4);
  d.linie = E_FELD.I(row, 7);
  d.zeile = E_FELD.I(row, 8);
  d.punkt = E_FELD.I(row, 9);
  if (PKTLES(d.punkt, d.px, d.py) != 0) return 1;
  d.x = d.px;
  d.y = d.py;
  d.winkel = E_FELD.R(row, 1);
  if (d.linie <= 0) {
    d.upx = std::cos((d.winkel + 90.0) * kGradBogen);
    d.upy = std::sin((d.winkel + 90.0) * kGradBogen);
  } else {
    d.upx = 0.0;
    d.upy = 1.0;
    std::int64_t pk[3]{}, art = 0;
    double lx[8]{}, ly[8]{};
    if (E_FELD_t::in_field(d.linie) && E_FELD.I(d.linie, 1) == kdb::TYP_LINIE &&
        LILES(d.linie, pk, lx, ly, art) == 0) {
      LIRECH(d.linie, lx, ly);
      double a = 0, t = 0;
      V2LOTF(lx[4], ly[4], lx[5], ly[5], d.px, d.py, d.x, d.y, a, t);
      const double dx = lx[5] - lx[4], dy = ly[5] - ly[4];
      d.upx = -dy;
      d.upy = dx;
      d.winkel = (std::abs(dx) < 1e-5 && std::abs(dy) < 1e-5) ? 0.0 : std::atan2(dy, dx) / kGradBogen;
    }
  }
  d.hoehe = E_FELD.R(row, 2);
  d.expansion = std::bit_cast<double>(E_FELD.I(row, 10));
  d.abstand = std::bit_cast<double>(E_FELD.I(row, 11));
  const std::int64_t m = d.fortsetzung;
  if (m > 0 && E_FELD_t::in_field(m)) {
    d.unterstrichen = E_FELD.I(m, 6);
    d.font = E_FELD.I(m, 7);
    d.fett = E_FELD.I(m, 8);
    d.kursiv = E_FELD.I(m, 9);
    d.kommastellen = E_FELD.I(m, 10);
    d.wertart = E_FELD.I(m, 11);
    d.wert = E_FELD.R(m, 1);
  } else {
    d.unterstrichen = 0;
    d.font = 1;
    d.fett = d.kursiv = 0;
    d.kommastellen = 3;
    d.wertart = 0;
    d.wert = 0.0;
  }
  if (d.zeile < 1 || d.zeile > T_FELD.anzahl) {
    GKSERR("Fehler in TLES");
    return 1;
  }
  std::memcpy(d.text.data(), T_FELD.line(d.zeile), d.text.size());
  if (d.wertart == 1 || d.wertart == 2) {
    const std::string_view t = d.text_sv();
    std::size_t k = t.find('=');
    k = (k == std::string_view::npos) ? 2 : std::max<std::size_t>(k + 1, 2);  // 1-based
    d.name.fill(' ');
    d.ausdruck.fill(' ');
    std::memcpy(d.name.data(), t.data(), k - 1);
    if (k < t.size()) std::memcpy(d.ausdruck.data(), t.data() + k, t.size() - k);
  }
  return 0;
}

int TXAUS(const std::int64_t& row) {
  if (TXRECH(row) != 0) return 1;
  const auto& d = TEXTDATEN;
  segment_auf(row, 7);
  GSCHUP(d.upx, d.upy);
  std::string s;
  bool rot = false;
  if (d.wertart == 1) {
    s = zahltext(d.wert, d.kommastellen);
  } else if (d.wertart == 2) {
    s = "ERROR";
    rot = true;
  } else {
    char t[80];
    std::memcpy(t, d.text.data(), sizeof t);
    std::int64_t ok = 1;
    TXV_ERSETZEN(t, ok);
    rot = ok != 1;
    s.assign(t, sizeof t);
  }
  if (rot) GSTXCI(kdb::kSelectionColour);
  s.resize(static_cast<std::size_t>(ohne_blanks(s)));
  std::int64_t w = E_FELD.I(row, 2);
  auto ziffer = [w](std::int64_t k) {
    std::int64_t v = 0;
    INTGET(w, k, v);
    return v;
  };
  if (PLANVOREINSTELLUNG.textdarstellung <= 0) {
    if (!s.empty()) GTX(d.x, d.y, s);
    if (dxf_aktiv() && DXF_SCHREIBER.text) {
      std::int64_t farbe = 0;
      GETATTRIB(row, 1, farbe);
      const std::int64_t b = std::clamp<std::int64_t>(ziffer(4), 0, 9);
      DXF_SCHREIBER.text(s, d.x, d.y, d.winkel, d.hoehe, d.expansion, d.abstand, ziffer(1), ziffer(2), ziffer(3),
                         farbe, ziffer(9), E_FELD.I(row, 6), 1.0, d.font, d.fett, d.kursiv, d.unterstrichen,
                         CIIVOR.WF[static_cast<std::size_t>(b)]);
    }
  } else {
    gint f = 0;
    double sx = 0, sy = 0, ex[5]{}, ey[5]{};
    GQTXX(1, d.x, d.y, s.empty() ? std::string_view(" ") : std::string_view(s), f, sx, sy, ex, ey);
    const double px[7] = {ex[0], ex[1], ex[2], ex[3], ex[0], 0.5 * (ex[1] + ex[2]), ex[3]};
    const double py[7] = {ey[0], ey[1], ey[2], ey[3], ey[0], 0.5 * (ey[1] + ey[2]), ey[3]};
    GPL(7, px, py);
    if (dxf_aktiv() && DXF_SCHREIBER.polyline) {
      const auto a = linienattribute(row);
      DXF_SCHREIBER.polyline(7, px, py, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
    }
  }
  segment_zu();
  return 0;
}

int TXLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) {
    GKSERR("Fehler in txloe");
    return 1;
  }
  const std::int64_t l = E_FELD.I(row, 7), b = E_FELD.I(row, 8), p = E_FELD.I(row, 9);
  LIBEZZAHL(l, -1);
  ELEMFREI(row);
  if (p > 0) PKTLOE(p);
  TLOE(b);  // a line outside the field is logged, the text is gone all the same
  return 0;
}

void GAENSEF(std::string_view quelle, char* ziel, std::int64_t ziellaenge) {
  if (ziellaenge < 3) return;
  const auto l = static_cast<std::size_t>(ziellaenge);
  kbase::put_fixed(ziel, l, kbase::quoted_item(quelle, l));
}

std::string GAENSEF(std::string_view quelle, std::size_t ziellaenge) {
  std::string z(std::max<std::size_t>(ziellaenge, 3), ' ');
  GAENSEF(quelle, z.data(), static_cast<std::int64_t>(z.size()));
  z.resize(static_cast<std::size_t>(ohne_blanks(z)));
  return z;
}
