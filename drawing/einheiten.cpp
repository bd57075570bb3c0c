#include "drawing/einheiten.h"

#include <cmath>
#include <string_view>

#include "core/base/textutil.h"

CEINHEIT_t CEINHEIT;
SONDERZEICHEN_t SONDERZEICHEN;
BEMASSUNG_ZUSTAND_t BEMASSUNG_ZUSTAND;

namespace kzeichnen {

double zoll_mm(std::int64_t system) { return system == 2 ? 25.4000508001016 : 25.4; }

}  // namespace kzeichnen

namespace {

constexpr double kZollRest = 1.0 / 32.0;

bool imperial() { return CEINHEIT.system == 2 || CEINHEIT.system == 3; }

// Rounding to the nearest integer, halves away from zero.
std::int64_t nint(double v) { return static_cast<std::int64_t>(std::llround(v)); }

void leer(std::string& t, std::int64_t& erste, std::int64_t& letzte) {
  t.assign(t.size(), ' ');
  erste = 1;
  letzte = 0;
}

void ganz(std::int64_t v, std::string& t, std::int64_t& erste, std::int64_t& letzte) {
  ITEXT(v, t, erste, letzte);
}

void reell(double v, std::int64_t d, std::string& t, std::int64_t& erste, std::int64_t& letzte) {
  RTEXT(v, d, t, erste, letzte);
}

// The number as RTEXT / ITEXT writes it, without blanks.
std::string reell_kurz(double v, std::int64_t d) {
  std::string s(30, ' ');
  std::int64_t a = 0, b = 0;
  RTEXT(v, d, s, a, b);
  return s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}
std::string ganz_kurz(std::int64_t v) {
  std::string s(30, ' ');
  std::int64_t a = 0, b = 0;
  ITEXT(v, s, a, b);
  return s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// Puts a built text at position 1 of the fixed text (cut at its length).
void setzen(const std::string& s, std::string& t, std::int64_t& erste, std::int64_t& letzte) {
  leer(t, erste, letzte);
  const std::size_t n = std::min(s.size(), t.size());
  t.replace(0, n, s.substr(0, n));
  letzte = static_cast<std::int64_t>(n);
}

// Inches without sign by the display mode.
std::string zoll_kurz(std::int64_t modus, double zoll, std::int64_t d) {
  const double a = std::fabs(zoll);
  std::int64_t k = static_cast<std::int64_t>(std::trunc(a));
  if (modus > 0) return std::fabs(a - double(k)) > kZollRest ? reell_kurz(a, d) : ganz_kurz(k);
  double e = a - double(k);
  if (std::fabs(e - 1.0) < kZollRest) {
    ++k;
    e = std::fabs(a - double(k));
  }
  if (e < kZollRest) return ganz_kurz(k);
  std::int64_t nenner = 16;
  for (std::int64_t d2 : {2, 4, 8}) {
    const double s = 1.0 / double(d2);
    const double rest = std::fmod(e, s);
    if (rest < kZollRest || std::fabs(rest - s) < kZollRest) {
      nenner = d2;
      break;
    }
  }
  const std::int64_t zaehler = nint(e * double(nenner));
  const std::string bruch = ganz_kurz(zaehler) + "/" + ganz_kurz(nenner);
  return k == 0 ? bruch : ganz_kurz(k) + " " + bruch;
}

// Inches of a length in mm, made whole within half a hundredth; true when
// it was made whole.
bool zoll_ganz(double& e) {
  const std::int64_t n = nint(e);
  if (nint(100.0 * e) == 100 * n) {
    e = double(n);
    return true;
  }
  return false;
}

}  // namespace

void ZOLLTEXT(const std::int64_t& modus, const double& zoll, const std::int64_t& dezimalen, std::string& text,
              std::int64_t& erste, std::int64_t& letzte) {
  setzen(zoll_kurz(modus, zoll, dezimalen), text, erste, letzte);
}

void MASSTEXT(const double& x, const std::int64_t& einheit, const std::int64_t& dezimalen, std::string& text,
              std::int64_t& erste, std::int64_t& letzte, const std::int64_t& hochstellen, std::string& hoch,
              std::int64_t& hoch_erste, std::int64_t& hoch_letzte) {
  leer(text, erste, letzte);
  hoch.assign(hoch.size(), ' ');
  hoch_erste = hoch_letzte = 0;
  const std::int64_t U = einheit, N = dezimalen;
  if (imperial()) {
    double E = 1000.0 * x / kzeichnen::zoll_mm(CEINHEIT.system);
    const bool ganz_gemacht = zoll_ganz(E);
    const std::int64_t ft = static_cast<std::int64_t>(std::trunc(E / 12.0));
    double r = E - 12.0 * double(ft);
    std::string s;
    if (U == 1) {
      if (ft != 0) {
        s = ganz_kurz(ft) + "'-";
        r = std::fabs(r);
      }
      s += zoll_kurz(CEINHEIT.zoll, r, N) + "\"";
    } else if (U == 2 || U == 3) {
      s = zoll_kurz(CEINHEIT.zoll, E, ganz_gemacht ? 0 : std::max<std::int64_t>(N, 1)) + "\"";
    } else {
      s = (ft == 0 && r < 0) ? std::string("-0") : ganz_kurz(ft);
      s += "'-" + zoll_kurz(CEINHEIT.zoll, std::fabs(r), N) + "\"";
    }
    setzen(s, text, erste, letzte);
    return;
  }
  // The millimetre digit split off a length.
  auto hochziffer = [&](std::int64_t w) {
    const std::int64_t z = std::llabs(w - 10 * static_cast<std::int64_t>(std::trunc(100.0 * x)));
    if (hoch.empty()) return;
    hoch[0] = static_cast<char>('0' + z % 10);
    hoch_erste = hoch_letzte = 1;
  };
  if (U == 0 || U > 3) {
    if (N > 0)
      reell(x, N, text, erste, letzte);
    else
      ganz(nint(x), text, erste, letzte);
  } else if (U == 1 && std::fabs(x) + 1e-10 < 1.0) {
    const std::int64_t w = nint(1000.0 * x), c = nint(100.0 * x);
    if (10 * c == w) {
      ganz(c, text, erste, letzte);
    } else if (hochstellen == 1) {
      hochziffer(w);
      ganz(static_cast<std::int64_t>(std::trunc(100.0 * x)), text, erste, letzte);
    } else {
      reell(100.0 * x, std::max<std::int64_t>(N, 1), text, erste, letzte);
    }
  } else if (U == 1 || U < 0) {
    const std::int64_t c = nint(100.0 * x), w = nint(1000.0 * x);
    const std::int64_t d = 10 * c == w ? 2 : std::max<std::int64_t>(N, 3);
    if (hochstellen == 1 && d > 2) {
      hochziffer(w);
      reell(std::trunc(100.0 * x) / 100.0, 2, text, erste, letzte);
    } else {
      reell(x, d, text, erste, letzte);
    }
  } else {
    const double v = (U == 2 ? 100.0 : 1000.0) * x;
    if (std::fabs(v - double(nint(v))) < 0.02)
      ganz(nint(v), text, erste, letzte);
    else
      reell(v, std::max<std::int64_t>(N, 1), text, erste, letzte);
  }
}

void ZAHLTEXT(const double& wert, const std::int64_t& dezimalen, std::string& text, std::int64_t& erste,
              std::int64_t& letzte) {
  if (!imperial()) {
    leer(text, erste, letzte);
    const std::int64_t h = nint(wert);
    if (std::fabs(wert - double(h)) < 0.02)
      ganz(h, text, erste, letzte);
    else
      reell(wert, std::max<std::int64_t>(dezimalen, 1), text, erste, letzte);
    return;
  }
  double c = wert / kzeichnen::zoll_mm(CEINHEIT.system);
  zoll_ganz(c);
  const std::int64_t ft = static_cast<std::int64_t>(std::trunc(c / 12.0));
  std::string s;
  if (ft != 0) s = ganz_kurz(ft) + "'-";
  s += zoll_kurz(CEINHEIT.zoll, c - 12.0 * double(ft), dezimalen) + "\"";
  setzen(s, text, erste, letzte);
}

void FLAECHENTEXT(const double& wert, const std::int64_t& einheit, const std::int64_t& dezimalen,
                  std::string& text, std::int64_t& erste, std::int64_t& letzte) {
  double m2 = wert;
  if (einheit == 2)
    m2 *= 0.01;
  else if (einheit == 3)
    m2 *= 0.0001;
  else if (einheit == 4)
    m2 *= 0.000001;
  if (imperial()) {
    const double f = kzeichnen::zoll_mm(CEINHEIT.system);
    m2 = m2 * 1000000.0 / (f * f) / 144.0;
  }
  leer(text, erste, letzte);
  reell(m2, dezimalen, text, erste, letzte);
}

void GEWMTEXT(const double& wert, const std::int64_t& dezimalen, std::string& text, std::int64_t& erste,
              std::int64_t& letzte) {
  double v = wert;
  if (imperial()) v = wert / 0.45359237 * kzeichnen::zoll_mm(CEINHEIT.system) / 1000.0 * 12.0;
  leer(text, erste, letzte);
  reell(v, dezimalen, text, erste, letzte);
}

void GEWTEXT(const double& wert, const std::int64_t& dezimalen, std::string& text, std::int64_t& erste,
             std::int64_t& letzte) {
  const double v = imperial() ? wert / 0.45359237 : wert;
  leer(text, erste, letzte);
  reell(v, dezimalen, text, erste, letzte);
}

void EINHEITZEICHEN() {
  auto& z = SONDERZEICHEN.z;
  z[1] = static_cast<char>(248);
  if (CEINHEIT.system < 2) {
    z[2] = '-';
    z[3] = '-';
    z[4] = 'X';
    z[5] = '/';
  } else {
    z[2] = 'X';
    z[3] = '@';
    z[4] = '*';
    z[5] = '|';
  }
}

void CUPVEK(const double& x1, const double& y1, const double& x2, const double& y2, const double& lx,
            const double& ly, double& ux, double& uy, std::int64_t& gedreht) {
  const double dx = x2 - x1, dy = y2 - y1, l = std::hypot(dx, dy);
  if (l < 1e-30) {
    ux = lx;
    uy = ly;
  } else {
    const double ex = dx / l, ey = dy / l;
    ux = lx * ex - ly * ey;
    uy = lx * ey + ly * ex;
  }
  gedreht = 0;
  if (BEMASSUNG_ZUSTAND.textrichtung * ux >= uy) {
    ux = -ux;
    uy = -uy;
    gedreht = 1;
  }
}
