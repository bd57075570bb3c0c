#include "fe/modell/sonderlasten.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lasten.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

namespace kfe {
SonderlastVorgaben SONDERLAST_VORGABEN;
}  // namespace kfe

namespace sonderlasten_intern {
namespace {

using I8 = std::int64_t;

// Ends a placement loop: 0 cancelled, 1 failed.
struct Ende {
  int status;
};

void pruefen(int st) {
  if (st != 0) throw Ende{0};
}

constexpr double kGradBogen = 0.017453293;

// A point in the vehicle's own axes around the reference point.
struct Lokal {
  double x, y;
};

// One load of a placement: kind 1 (single, one point) or 3 (area, four
// points), its value.
struct Last {
  I8 art;
  double wert;
  std::vector<Lokal> punkte;
};

// What one kind places: its loads, the outline (none for the rectangle),
// and the preview figures (closed polylines).
struct Figur {
  std::vector<Last> lasten;
  std::vector<Lokal> umriss;
  std::vector<std::vector<Lokal>> vorschau;
};

std::vector<Lokal> rechteck(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Rectangle of size a × b centred on (x, y).
std::vector<Lokal> um(double x, double y, double a, double b) {
  return rechteck(x - 0.5 * a, y - 0.5 * b, x + 0.5 * a, y + 0.5 * b);
}

Lokal gedreht(Lokal p, double c, double s) { return {p.x * c - p.y * s, p.x * s + p.y * c}; }

// The load case: entries "LF 1" to "LF 10" and "Eingabe" (any number),
// preselected and written back into the current load record.
void lastfall() {
  auto& a = FEP_AKTUELL;
  const std::string lf = kzeichnen::txt(7350, "LF");
  constexpr std::size_t len = 20;
  std::string alle;
  for (int i = 1; i <= 10; ++i) alle += kbase::pad(lf + " " + std::to_string(i), len);
  alle += kbase::pad(kzeichnen::txt(7101, "Eingabe"), len);
  I8 wahl = a.lastfall;
  pruefen(BSWAHLD(kzeichnen::txt(7100, "Lastfallnummer"), alle.data(), len, 11, wahl));
  if (wahl < 1 || wahl > 11) throw Ende{0};
  if (wahl <= 10) {
    a.lastfall = wahl;
    return;
  }
  I8 n = 0;
  pruefen(BSINT(kzeichnen::txt(7100, "Lastfallnummer"), n, 1, 10000));
  a.lastfall = n;
}

// The figure turned by the angle as the locator's preview.
void vorschau(const Figur& f, double c, double s) {
  std::vector<gint> punkte;
  std::vector<double> dx, dy;
  auto zug = [&](const std::vector<Lokal>& z) {
    if (z.empty() || punkte.size() >= static_cast<std::size_t>(kGummiGruppen)) return;
    punkte.push_back(static_cast<gint>(z.size() + 1));
    for (std::size_t i = 0; i <= z.size(); ++i) {
      const Lokal g = gedreht(z[i % z.size()], c, s);
      dx.push_back(g.x);
      dy.push_back(g.y);
    }
  };
  zug(f.umriss);
  for (const auto& z : f.vorschau) zug(z);
  LOC_DEF(static_cast<gint>(punkte.size()), punkte.data(), dx.data(), dy.data());
}

// Stores, reads and draws the loads at (x, y) turned by the angle; then the
// outline in an object of its own. 1 when a part fails.
int setzen(const Figur& f, double x, double y, double c, double s) {
  auto& a = FEP_AKTUELL;
  for (const Last& l : f.lasten) {
    a.art = l.art;
    a.richtung = 1;
    a.wert1 = a.wert2 = l.wert;
    a.anzahl = static_cast<I8>(l.punkte.size());
    a.p = {};
    for (std::size_t i = 0; i < l.punkte.size(); ++i) {
      const Lokal g = gedreht(l.punkte[i], c, s);
      a.x[i + 1] = x + g.x;
      a.y[i + 1] = y + g.y;
    }
    I8 n = 0;
    if (FEPEIN(n) != 0 || FEPLES(n) != 0 || FEPAUS(n) != 0) return 1;
  }
  if (f.umriss.empty()) return 0;
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  SV_KAATT(1, 961, 1);
  const std::size_t n = f.umriss.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Lokal g1 = gedreht(f.umriss[i], c, s), g2 = gedreht(f.umriss[(i + 1) % n], c, s);
    I8 e = 0, p[2] = {0, 0};
    double ex[2] = {x + g1.x, x + g2.x}, ey[2] = {y + g1.y, y + g2.y};
    if (KANTE(e, p, ex, ey) != 0) {
      OBJEND();
      return 1;
    }
  }
  OBJEND();
  return 0;
}

// The placement loop of a kind: load case, angle (the start value in
// `winkel`, written back), preview and point, until a prompt is cancelled.
void platzieren(const Figur& f, I8 winkel_nr, std::string_view winkel_text, double& winkel, bool winkel_merken) {
  for (;;) {
    lastfall();
    double w = winkel_merken ? winkel : 0.0;
    pruefen(BSREALD(kzeichnen::txt(winkel_nr, winkel_text), w, -360.0, 360.0, 1));
    if (winkel_merken) winkel = w;
    const double c = std::cos(w * kGradBogen), s = std::sin(w * kGradBogen);
    vorschau(f, c, s);
    double x0 = 0.0, y0 = 0.0;
    INILOC(x0, y0);
    double x = x0, y = y0;
    I8 p = 0;
    pruefen(BSPKT(kzeichnen::txt(7088, "Knoten"), x, y, p, x0, y0, 1));
    if (setzen(f, x, y, c, s) != 0) throw Ende{1};
  }
}

// A placement loop with its clean-up on every way out; the failure message
// names the routine.
template <class Lauf>
int lauf(const char* name, bool fahrzeug, Lauf&& l) {
  I8 folie = 1;
  if (fahrzeug) {
    SAVE_ATTRIBUTES();
    QV_FOLIE(folie);
    FOLIEVOR(0, 1000);
  }
  int st = 0;
  try {
    l();
  } catch (const Ende& e) {
    st = e.status;
  }
  if (fahrzeug) FOLIEVOR(0, folie);
  LOC_DEF(0, nullptr, nullptr, nullptr);
  if (fahrzeug) RESTORE_ATTRIBUTES();
  if (st == 1) GKSERR(std::string("ERROR <KALMO> ") + name);
  return st;
}

// The dynamic factor, 1.0 at every run.
double phi() {
  double v = 1.0;
  pruefen(BSREALD(kzeichnen::txt(7237, "Schwingbeiwert phi"), v, 0.1, 1000.0, 2));
  return v;
}

double menge(I8 nr, std::string_view text, double& wert, double oben, I8 dezimalen) {
  pruefen(BSREALD(kzeichnen::txt(nr, text), wert, 0.0, oben, dezimalen));
  return wert;
}

// A remembered menu; a cancel ends the routine.
void menue(I8 nr, std::string_view titel, std::initializer_list<std::pair<I8, std::string_view>> eintraege,
           I8& gemerkt) {
  I8 w = gemerkt;
  pruefen(kzeichnen::wahl(nr, titel, eintraege, w));
  if (w < 1 || w > static_cast<I8>(eintraege.size())) throw Ende{0};
  gemerkt = w;
}

}  // namespace
}  // namespace sonderlasten_intern

int PESLW() {
  using namespace sonderlasten_intern;
  auto& v = kfe::SONDERLAST_VORGABEN;
  return lauf("PESLW", true, [&] {
    menue(7231, "SLW-Typ", {{7232, "SLW_30"}, {7233, "SLW_60"}, {7234, "SLW_90"}, {7235, "SLW_xx"}}, v.slw);
    if (v.slw <= 3) v.slw_last = 300.0 * double(v.slw);
    else menge(7236, "Gesamtlast (kN)", v.slw_last, 10000.0, 2);
    const double rad = v.slw_last * phi() / 6.0;
    Figur f;
    f.umriss = rechteck(-3.0, -1.5, 3.0, 1.5);
    for (const double y : {-1.0, 1.0})
      for (const double x : {-1.5, 0.0, 1.5}) {
        f.lasten.push_back({1, rad, {{x, y}}});
        f.vorschau.push_back(um(x, y, 0.2, 0.6));
      }
    double winkel = 0.0;
    platzieren(f, 7238, "Winkel des SLW (°)", winkel, false);
  });
}

int PESTAPLER() {
  using namespace sonderlasten_intern;
  auto& v = kfe::SONDERLAST_VORGABEN;
  return lauf("PESTAPLER", true, [&] {
    menue(7229, "Gabelstapler",
          {{7239, "2,5t"}, {7240, "3,5t"}, {7241, "7,0t"}, {7242, "13,0t"}, {7243, "beliebig"}}, v.stapler);
    // Total load (kN), length, width and track (m) of the fixed types.
    struct Typ {
      double last, laenge, breite, spur;
    };
    static constexpr Typ typen[4] = {{20, 2.4, 1.0, 0.8}, {30, 2.8, 1.0, 0.8}, {65, 3.4, 1.2, 1.0}, {120, 3.6, 1.5, 1.2}};
    Typ t{};
    if (v.stapler <= 4) {
      t = typen[v.stapler - 1];
      v.stapler_last = t.last;
    } else {
      t.last = menge(7236, "Gesamtlast (kN)", v.stapler_last, 10000.0, 2);
      t.laenge = menge(7244, "Gesamtlänge (m)", v.stapler_laenge, 100.0, 3);
      t.breite = menge(7245, "Gesamtbreite (m)", v.stapler_breite, 100.0, 3);
      t.spur = menge(7246, "mittlere Spurweite a (m)", v.spur, 100.0, 3);
    }
    const double rad = t.last * 0.5 * phi();
    Figur f;
    f.umriss = um(0.0, 0.0, t.laenge, t.breite);
    for (const double y : {-0.5 * t.spur, 0.5 * t.spur}) {
      f.lasten.push_back({1, rad, {{0.0, y}}});
      f.vorschau.push_back(um(0.0, y, 0.2, 0.2));
    }
    platzieren(f, 7247, "Winkel des Staplers (°)", v.stapler_winkel, true);
  });
}

int PESLW4() {
  using namespace sonderlasten_intern;
  auto& v = kfe::SONDERLAST_VORGABEN;
  return lauf("PESLW4", false, [&] {
    pruefen(BSREALD(kzeichnen::txt(7248, "Flächenlast p (kN/m²)"), v.p, -10000.0, 10000.0, 2));
    // Length and width offer the values of the last rectangle.
    menge(7244, "Gesamtlänge (m)", v.rechteck_laenge, 100.0, 3);
    menge(7245, "Gesamtbreite (m)", v.rechteck_breite, 100.0, 3);
    Figur f;
    const auto r = um(0.0, 0.0, v.rechteck_laenge, v.rechteck_breite);
    f.lasten.push_back({3, v.p, r});
    f.vorschau.push_back(r);
    platzieren(f, 7249, "Winkel des Rechtecks (°)", v.rechteck_winkel, true);
  });
}

int SONDERLASTEN() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0) return 1;
  if (FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0) return 1;
  if (FE_NUR_MODUS(0) != 0) return 1;
  auto& a = FEP_AKTUELL;
  a.text_dx = a.text_dy = 0.0;
  a.textflag = 0;
  auto& v = kfe::SONDERLAST_VORGABEN;
  std::int64_t w = v.art;
  if (kzeichnen::wahl(7227, "Belastungsart", {{7228, "SLW"}, {7229, "Gabelstapler"}, {7230, "Rechteck"}}, w) != 0 ||
      w < 1 || w > 3)
    return 0;
  v.art = w;
  return w == 1 ? PESLW() : w == 2 ? PESTAPLER() : PESLW4();
}

namespace kfe {
void sonderlasten_anmelden() { FE_BEFEHLE[28].routine = &SONDERLASTEN; }
}  // namespace kfe
