#include "drawing/rechner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/linien.h"
#include "plans/check.h"

namespace kzeichnen {
RechnerVorgaben RECHNER_VORGABEN;

namespace {

constexpr int kZahlen = 40;

bool ziffer_oder_punkt(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool operator_zeichen(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }
// Every character above the digit zero but the caret stands for a number.
bool marke(char c) { return static_cast<unsigned char>(c) > '0' && c != '^'; }

struct Auswertung {
  char* t;
  std::int64_t n;  // used length
  double wert[kZahlen + 1]{};

  // 0-based positions; -1 when none.
  std::int64_t links_nicht_blank(std::int64_t i) const {
    for (--i; i >= 0; --i)
      if (t[i] != ' ') return i;
    return -1;
  }
  std::int64_t erstes_nicht_blank() const {
    for (std::int64_t i = 0; i < n; ++i)
      if (t[i] != ' ') return i;
    return -1;
  }
  int index(std::int64_t i) const { return static_cast<unsigned char>(t[i]) - '0'; }

  // The three passes over the range a..b (0-based, inclusive).
  bool bereich(std::int64_t a, std::int64_t b) {
    const char* stufen[3] = {"^", "*/", "+-"};
    for (const char* ops : stufen) {
      for (std::int64_t i = a; i <= b; ++i) {
        if (!std::strchr(ops, t[i]) || t[i] == '\0') continue;
        std::int64_t l = i - 1, r = i + 1;
        while (l >= 0 && !marke(t[l])) --l;
        while (r < n && !marke(t[r])) ++r;
        if (l < 0 || r >= n) return false;
        const double x = wert[index(l)], y = wert[index(r)];
        double z = 0;
        switch (t[i]) {
          case '^': z = std::pow(x, y); break;
          case '*': z = x * y; break;
          case '/': z = x / y; break;
          case '+': z = x + y; break;
          default: z = x - y; break;
        }
        wert[index(l)] = z;
        for (std::int64_t k = l + 1; k <= r; ++k) t[k] = ' ';
      }
    }
    return true;
  }
};

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int MATHE(char* text, std::int64_t laenge, double& ergebnis) {
  Auswertung a{text, 0};
  std::int64_t n = laenge;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  a.n = n;
  // Characters, parentheses, two numbers without an operator.
  std::int64_t auf = 0, zu = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '(') ++auf;
    else if (c == ')') ++zu;
    else if (!(c == ' ' || ziffer_oder_punkt(c) || c == ',' || operator_zeichen(c))) return 1;
    if (ziffer_oder_punkt(c) && i + 1 < n && text[i + 1] == ' ') {
      std::int64_t k = i + 1;
      while (k < n && text[k] == ' ') ++k;
      if (k < n && ziffer_oder_punkt(text[k])) return 1;
    }
  }
  if (auf != zu) return 1;
  for (std::int64_t i = 0; i < n; ++i)
    if (text[i] == ',') text[i] = '.';
  // Numbers from left to right, with a leading sign at the text's start or
  // behind an opening parenthesis.
  struct Zahl {
    std::int64_t anfang, ende;  // 0-based, inclusive; anfang at the sign
    double wert;
  };
  std::vector<Zahl> zahlen;
  const std::int64_t erstes = a.erstes_nicht_blank();
  for (std::int64_t i = 0; i < n;) {
    if (!ziffer_oder_punkt(text[i])) {
      ++i;
      continue;
    }
    std::int64_t e = i;
    while (e + 1 < n && ziffer_oder_punkt(text[e + 1])) ++e;
    std::string s(text + i, static_cast<std::size_t>(e - i + 1));
    std::int64_t anfang = i;
    const std::int64_t v = a.links_nicht_blank(i);
    if (v >= 0 && (text[v] == '+' || text[v] == '-') && (v == erstes || [&] {
                                                             const std::int64_t w = a.links_nicht_blank(v);
                                                             return w >= 0 && text[w] == '(';
                                                           }())) {
      anfang = v;
      s.insert(s.begin(), text[v]);
    }
    if (s.find_first_of("0123456789") == std::string::npos || std::count(s.begin(), s.end(), '.') > 1) return 1;
    char* ende = nullptr;
    const double w = std::strtod(s.c_str(), &ende);
    if (ende != s.c_str() + s.size()) return 1;
    zahlen.push_back({anfang, e, w});
    if (static_cast<int>(zahlen.size()) > kZahlen) return 1;
    i = e + 1;
  }
  if (zahlen.empty()) return 1;  // nothing to compute
  if (static_cast<int>(zahlen.size()) == kZahlen) {
    for (std::int64_t k = zahlen.back().ende + 1; k < n; ++k)
      if (text[k] != ' ') return 1;
  }
  for (std::size_t k = 0; k < zahlen.size(); ++k) {
    const auto& z = zahlen[k];
    for (std::int64_t i = z.anfang; i <= z.ende; ++i) text[i] = ' ';
    text[z.anfang] = static_cast<char>('0' + k + 1);
    a.wert[k + 1] = z.wert;
  }
  // Groups: the first ")" and the nearest "(" before it.
  for (;;) {
    std::int64_t z = -1;
    for (std::int64_t i = 0; i < n && z < 0; ++i)
      if (text[i] == ')') z = i;
    if (z < 0) break;
    std::int64_t o = z - 1;
    while (o >= 0 && text[o] != '(') --o;
    if (o < 0) return 1;
    bool negieren = false;
    const std::int64_t v = a.links_nicht_blank(o);
    if (v >= 0 && operator_zeichen(text[v]) && v == a.erstes_nicht_blank()) {
      if (text[v] == '-') negieren = true;
      else if (text[v] != '+') return 1;
      text[v] = ' ';
    }
    text[o] = text[z] = ' ';
    if (!a.bereich(o, z)) return 1;
    std::int64_t m = o;
    while (m <= z && !marke(text[m])) ++m;
    if (m > z) return 1;  // an empty group
    if (negieren) a.wert[a.index(m)] = -a.wert[a.index(m)];
  }
  if (n > 0 && !a.bereich(0, n - 1)) return 1;
  ergebnis = a.wert[1];
  return 0;
}

int MATHE(std::string text, double& ergebnis) {
  return MATHE(text.data(), static_cast<std::int64_t>(text.size()), ergebnis);
}

namespace {

std::string zahl_knapp(double w, std::int64_t d) { return zahltext(w, d); }

int zahlenrechnen() {
  char t[80];
  std::memset(t, ' ', sizeof t);
  if (BSTEXT(txt(1116, "Zahlenausdruck"), t, 79, 79) != 0) return 0;
  double w = 0;
  if (MATHE(t, 79, w) != 0) {
    fehler(1118, "Synthaxfehler");
    return 1;
  }
  info(txt(1117, "Ergebnis =") + " " + zahl_knapp(w, 4));
  return 0;
}

int punktabstand() {
  double x0 = 0, y0 = 0, summe = 0;
  INILOC(x0, y0);
  for (;;) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int64_t p = 0;
    if (BSPKT(txt(1104, "Punkt 1"), x1, y1, p, x0, y0, 1) != 0) return 0;
    for (;;) {
      if (BSPKT(txt(1105, "Punkt 2"), x2, y2, p, x1, y1, 7) != 0) return 0;
      if (std::abs(x2 - x1) >= 1e-10 || std::abs(y2 - y1) >= 1e-10) break;
      fehler(1106, "Punkte identisch");
    }
    const double dx = x2 - x1, dy = y2 - y1, d = std::sqrt(dx * dx + dy * dy);
    double w = 0;
    V2WINKEL(x1, y1, x2, y2, w);
    summe += d;
    info(txt(1107, "Abstand:") + zahl_knapp(d, 5) + txt(1108, "m  dx:") + zahl_knapp(dx, 5) +
         txt(1109, "m  dy:") + zahl_knapp(dy, 5) + txt(1110, "m  Winkel:") + zahl_knapp(w / kGradBogen, 5) +
         txt(1111, "°  Summe:") + zahl_knapp(summe, 5) + "m");
    x0 = x2;
    y0 = y2;
  }
}

// The drawn end points of an edge or a line.
int enden(std::int64_t row, std::int64_t typ, double* x, double* y) {
  if (typ == kdb::TYP_KANTE) {
    std::int64_t p[2]{};
    return KALES(row, p, x, y);
  }
  std::int64_t p[3]{}, art = 0;
  double lx[8]{}, ly[8]{};
  if (LILES(row, p, lx, ly, art) != 0) return 1;
  LIRECH(row, lx, ly);
  x[0] = lx[4];
  y[0] = ly[4];
  x[1] = lx[5];
  y[1] = ly[5];
  return 0;
}

int winkel_ge_ge() {
  auto& v = RECHNER_VORGABEN;
  std::int64_t row[2]{}, typ[2]{};
  double px[2]{}, py[2]{};
  const char* prompts[2] = {"1. Kante/Linie", "2. Kante/Linie"};
  const std::int64_t nr[2] = {1112, 1114};
  double sx = v.pick_x, sy = v.pick_y;
  for (int k = 0; k < 2; ++k) {
    for (;;) {
      std::int64_t id = 0, obj = 0, gr = 0;
      px[k] = sx;
      py[k] = sy;
      if (BSPICKLC(txt(nr[k], prompts[k]), row[k], typ[k], id, obj, gr, px[k], py[k], 1) != 0) return 0;
      if (typ[k] == kdb::TYP_KANTE || typ[k] == kdb::TYP_LINIE) break;
      fehler(1113, "Element ist keine Kante/Linie");
    }
    if (k == 0) {
      v.pick_x = px[0];
      v.pick_y = py[0];
    }
    sx = px[0];
    sy = py[0];
  }
  double x[2][2]{}, y[2][2]{};
  for (int k = 0; k < 2; ++k)
    if (enden(row[k], typ[k], x[k], y[k]) != 0) return 1;
  double w = 0, xs = 0, ys = 0, t1 = 0, t2 = 0;
  if (V2SGEGE(x[0][0], y[0][0], x[0][1], y[0][1], x[1][0], y[1][0], x[1][1], y[1][1], xs, ys, t1, t2) == 0) {
    double f1x = 0, f1y = 0, f2x = 0, f2y = 0, a = 0, t = 0;
    V2LOTF(x[0][0], y[0][0], x[0][1], y[0][1], px[0], py[0], f1x, f1y, a, t);
    V2LOTF(x[1][0], y[1][0], x[1][1], y[1][1], px[1], py[1], f2x, f2y, a, t);
    if (std::hypot(f1x - xs, f1y - ys) >= 1e-5 && std::hypot(f2x - xs, f2y - ys) >= 1e-5) {
      V2WGEGE(xs, ys, f1x, f1y, xs, ys, f2x, f2y, w);
      w /= kGradBogen;
    }
  }
  info(txt(1115, "Winkel(°) =") + " " + zahl_knapp(w, 5));
  return 0;
}

int polygon() {
  info(txt(322, "Polygon wird durch Abbruch automatisch geschlossen"));
  std::vector<double> x(1), y(1);  // from entry 1
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (std::int64_t k = 1; k <= 100; ++k) {
    double px = 0, py = 0;
    std::int64_t p = 0;
    if (BSPKT(txt(1097, "Eckpunkt") + " " + std::to_string(k), px, py, p, x0, y0, k == 1 ? 1 : 4) != 0) break;
    if (p <= 0) {
      std::int64_t row = 0, pp = 0;
      if (MARKE(row, pp, px, py) != 0) return 1;
    }
    x.push_back(px);
    y.push_back(py);
    x0 = px;
    y0 = py;
  }
  const auto n = static_cast<std::int64_t>(x.size()) - 1;
  if (n < 3) {
    fehler(0, "zu wenig Punkte");
    return 0;
  }
  x.push_back(x[1]);
  y.push_back(y[1]);
  double sx = 0, sy = 0, f = 0, u = 0;
  V2SPOLY(n + 1, &x[1], &y[1], sx, sy);
  V2FPOLY(n + 1, &x[1], &y[1], f);
  V2UPOLY(n + 1, &x[1], &y[1], u);
  info(txt(1098, "Fläche:") + zahl_knapp(f, 4) + txt(1099, "  Umfang:") + zahl_knapp(u, 3) + "  sx:" +
       zahl_knapp(sx, 3) + "  sy:" + zahl_knapp(sy, 3));
  std::int64_t row = 0, pp = 0;
  return MARKE(row, pp, sx, sy) != 0 ? 1 : 0;
}

}  // namespace

int RECHNEN_MENUE() {
  if (CHECK(1) != 0) return 1;
  auto& v = RECHNER_VORGABEN;
  if (wahl(1090, "rechnen",
           {{1091, "Zahlenrechnen"}, {1092, "Punktabstand"}, {1093, "Winkel Ge Ge"}, {1094, "Polygon"}},
           v.wahl) != 0)
    return 0;
  int r = 0;
  switch (v.wahl) {
    case 1: r = zahlenrechnen(); break;
    case 2: r = punktabstand(); break;
    case 3: r = winkel_ge_ge(); break;
    default: r = polygon(); break;
  }
  return r == 1 ? 1 : 0;
}
