// The division command: the slab area traced along the walls with its main
// direction, openings and supports, then divided into precast elements that
// are stored and drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_aufteilen.h"
#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/selektion.h"
#include "graphics/zoom.h"
#include "plans/check.h"

namespace {

using kfiligran::Polygon;
auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
constexpr double kPi = 3.141592653589793;
constexpr int kLinienMax = 20;
constexpr int kFlaechePunkte = 50;
constexpr int kDurchbruecheEingabe = 9;

using kfiligran::hinweis;
using kfiligran::wahl;
// A pause: a text prompt that waits for any answer. 1 on cancel.
int pause(std::string_view utf8) {
  std::string t(1, ' ');
  return kdialog::bstext(kbase::L1(utf8), t, 1);
}

// The slab area of the command.
struct Flaeche {
  Polygon p;                      // wall inner edges, counter-clockwise, closed
  double a = 0, a2 = 0;           // main direction and its reverse
  std::vector<Polygon> db;        // openings
  std::vector<double> sl, ue;     // support length and overhang per edge
  std::vector<std::int64_t> text_zeile, text_punkt, text_va, kante;
  std::vector<double> text_winkel;
  Polygon m;                      // moved polygon: the outline of the precast slab
  std::int64_t kanten() const { return p.n() - 1; }
};

Polygon polygon(const double* x, const double* y, std::int64_t n) {
  Polygon p;
  p.x.assign(x, x + n);
  p.y.assign(y, y + n);
  return p;
}

// Captures, cleans and orients a polygon. 1 cancel, 2 no orientation.
int polygon_fangen(std::string_view prompt, std::int64_t raum, Polygon& p, bool kollinear) {
  std::vector<double> x(static_cast<std::size_t>(raum) + 1), y(x.size()), xo(x.size()), yo(x.size());
  std::vector<std::int64_t> pkt(x.size());
  std::int64_t n = raum;
  if (FILIGRAN_POLYGON_FANGEN(kbase::L1(prompt), n, pkt.data(), x.data(), y.data()) != 0) return 1;
  if (kollinear) FILIGRAN_POLYGON_KOLLINEAR(n, x.data(), y.data());
  if (n < 4 || FILIGRAN_POLYGON_ORIENTIEREN(n, x.data(), y.data(), xo.data(), yo.data()) != 0) return 2;
  p = polygon(xo.data(), yo.data(), n);
  return 0;
}

bool im_polygon(const Polygon& p, double x, double y) {
  std::vector<double> px(p.x), py(p.y);
  px.push_back(p.x.front());
  py.push_back(p.y.front());
  std::int64_t f = 0;
  return V2PINF(p.n(), px.data(), py.data(), 1, &x, &y, &f) == 0 && f == -1;
}

std::string laengentext(double v) {
  const double c = v * 100;
  return kfiligran::zahl(c, std::abs(c - std::round(c)) <= 1e-4 ? 0 : 1);
}

}  // namespace

// The support label of edge k at (x, y).
int FILIGRAN_AUFLAGER_TEXT(const std::int64_t& k, std::int64_t* zeilen, std::int64_t* punkte, const double* winkel,
                           const double* sl, const double* ue, const std::int64_t* va, const double& x,
                           const double& y, const double&) {
  const auto i = static_cast<std::size_t>(k - 1);
  SV_TXTATT(1, 0.0, 2, 2, va[i], 2, 0, 0.8, 0.0, 2, 0, 0);
  std::int64_t el = 0, p = 0, ref = 0;
  double tx = x, ty = y, w = winkel[i];
  if (TEXTE(el, p, tx, ty, w, ref, laengentext(sl[i]) + "/" + laengentext(ue[i])) != 0) return 1;
  zeilen[i] = el;
  punkte[i] = p;
  return 0;
}

namespace {

int auflager_text(Flaeche& f, std::int64_t k, double x, double y) {
  return FILIGRAN_AUFLAGER_TEXT(k, f.text_zeile.data(), f.text_punkt.data(), f.text_winkel.data(), f.sl.data(),
                                f.ue.data(), f.text_va.data(), x, y, 1e-4);
}

// Input steps 1 to 3: area, main direction, openings. 0 done, 1 cancel or
// failure, 2 restart, 3 end without drawing (status 0).
int eingabe(Flaeche& f) {
  const int rc = polygon_fangen("Fläche eingeben, 1. = letzter Punkt-   Wandinnenkante plus randnahe DDs abfahren",
                                kFlaechePunkte, f.p, true);
  if (rc != 0) return 1;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int64_t p1 = 0, p2 = 0;
  INILOC(x0, y0);
  const std::string vp = kbase::L1("Vektor der Hauptzulagenbewehrung, 1.Pkt=unten!!!");
  if (BSFANG(vp, x1, y1, p1, x0, y0, 1) != 0) return 1;
  if (BSFANG(vp, x2, y2, p2, x1, y1, 4) != 0) return 1;
  V2WINKEL(x1, y1, x2, y2, f.a);
  V2WINKEL(x2, y2, x1, y1, f.a2);
  if (f.a <= 1e-4) f.a = 0;
  if (f.a2 <= 1e-4) f.a2 = 0;
  double l = 0;
  FILIGRAN_AUSDEHNUNG(f.p.n(), f.p.x.data(), f.p.y.data(), f.a, l, kPi);
  l += 2 * V.AUFLAGER_LAENGS;
  if (l > V.ELEMENT_LAENGE_MAX) {
    hinweis("Bestätigen = Fortfahren, Abbruch = Neustart");
    const double w = std::round(l * 1000) / 1000;
    double v = w;
    if (BSREALD(kbase::L1("Ausdehnung der Fläche (siehe Maß) in Vektorrichtung größer  \t  als erlaubte "
                          "Voreinstellung der Plattenelemente "),
                v, w, w, 3) != 0)
      return 1;
  }
  f.db.clear();
  while (static_cast<int>(f.db.size()) < kDurchbruecheEingabe) {
    COUT24();
    std::int64_t w = 1;
    if (wahl("Durchbruch addieren?", {{0, "OK,weiter"}, {0, "Ja,Durchbruch addieren"}}, w) != 0) return 1;
    if (w == 1) break;
    Polygon d;
    const int r = polygon_fangen("Durchbruchpunkte in Flächenmitte eingeben, 1. = letzter Punkt", kDbPunkteMax, d,
                                 false);
    if (r == 1) return 1;
    if (r == 2) return 3;
    for (std::int64_t k = 0; k < d.n(); ++k) {
      if (!im_polygon(f.p, d.x[static_cast<std::size_t>(k)], d.y[static_cast<std::size_t>(k)])) {
        hinweis("Nochmal von vorne starten!");
        return pause("Der Durchbruch ist nicht im Polygon!") != 0 ? 1 : 2;
      }
    }
    f.db.push_back(d);
  }
  for (const auto& d : f.db)
    for (std::int64_t k = 0; k + 1 < d.n(); ++k)
      for (std::int64_t i = 0; i + 1 < f.p.n(); ++i) {
        const auto I = static_cast<std::size_t>(i), K = static_cast<std::size_t>(k);
        double fx = 0, fy = 0, a = 0, t = 0;
        V2LOTF(f.p.x[I], f.p.y[I], f.p.x[I + 1], f.p.y[I + 1], d.x[K], d.y[K], fx, fy, a, t);
        if (t >= 0 && t <= 1 && std::abs(a) < 0.05) {
          hinweis("Eingabe nochmals von vorne starten!!!");
          return pause("Mindestens ein Durchbruch ist randnah!!!") != 0 ? 1 : 2;
        }
      }
  return 0;
}

// Corner k (0-based) of the moved polygon: moved edges k - 1 and k met.
int ecke(const Flaeche& f, const std::vector<double>& ex, const std::vector<double>& ey, std::int64_t k, double& x,
         double& y) {
  const std::int64_t n = f.kanten();
  const auto a = static_cast<std::size_t>((k - 1 + n) % n), b = static_cast<std::size_t>(k % n);
  double t1 = 0, t2 = 0;
  return V2SGEGE(ex[2 * a], ey[2 * a], ex[2 * a + 1], ey[2 * a + 1], ex[2 * b], ey[2 * b], ex[2 * b + 1],
                 ey[2 * b + 1], x, y, t1, t2);
}

// The moved polygon from the moved edges; its edges drawn anew for the
// indices given (all when leer).
int umriss_zeichnen(Flaeche& f, std::vector<double>& ex, std::vector<double>& ey, const std::vector<std::int64_t>& nur) {
  const std::int64_t n = f.kanten();
  f.m.x.assign(static_cast<std::size_t>(n + 1), 0);
  f.m.y.assign(static_cast<std::size_t>(n + 1), 0);
  for (std::int64_t k = 0; k < n; ++k)
    if (ecke(f, ex, ey, k, f.m.x[static_cast<std::size_t>(k)], f.m.y[static_cast<std::size_t>(k)]) != 0) return 1;
  f.m.x[static_cast<std::size_t>(n)] = f.m.x[0];
  f.m.y[static_cast<std::size_t>(n)] = f.m.y[0];
  SV_KAATT(1, 5, 1);
  for (std::int64_t k = 0; k < n; ++k) {
    if (!nur.empty() && std::find(nur.begin(), nur.end(), k) == nur.end()) continue;
    const auto K = static_cast<std::size_t>(k);
    if (f.kante[K] > 0) LOESCH(f.kante[K]);
    std::int64_t el = 0, p[2] = {0, 0};
    double x[2] = {f.m.x[K], f.m.x[K + 1]}, y[2] = {f.m.y[K], f.m.y[K + 1]};
    if (KANTE(el, p, x, y) != 0) return 1;
    f.kante[K] = el;
  }
  return 0;
}

// Step 4: supports, labels and the outline of the precast slab.
int auflager(Flaeche& f, std::vector<double>& ex, std::vector<double>& ey) {
  const std::int64_t n = f.kanten();
  const auto N = static_cast<std::size_t>(n);
  f.sl.assign(N, 0);
  f.ue.assign(N, 0);
  f.text_zeile.assign(N, 0);
  f.text_punkt.assign(N, 0);
  f.text_va.assign(N, 5);
  f.text_winkel.assign(N, 0);
  f.kante.assign(N, 0);
  ex.assign(2 * N, 0);
  ey.assign(2 * N, 0);
  for (std::size_t k = 0; k < N; ++k) {
    const double x1 = f.p.x[k], y1 = f.p.y[k], x2 = f.p.x[k + 1], y2 = f.p.y[k + 1];
    double phi = 0, l = 0;
    V2WINKEL(x1, y1, x2, y2, phi);
    V2ABSTAND(x1, y1, x2, y2, l);
    if (std::abs(phi - f.a) <= 1e-3 || std::abs(phi - f.a2) <= 1e-3) {
      f.sl[k] = V.AUFLAGER_QUER;
      f.ue[k] = 0;
    } else {
      f.sl[k] = V.AUFLAGER_LAENGS;
      f.ue[k] = V.UEBERSTAND_LAENGE;
    }
    if (l <= 0.5) f.sl[k] = f.ue[k] = 0;
    double fx = 0, fy = 0;
    V2LOTAB(x1, y1, x2, y2, -f.sl[k], 0.0, ex[2 * k], ey[2 * k], fx, fy);
    V2LOTAB(x1, y1, x2, y2, -f.sl[k], 1.0, ex[2 * k + 1], ey[2 * k + 1], fx, fy);
    const double g = 1e-4;
    double w = phi;
    f.text_va[k] = 5;
    if (phi > kPi / 2 + g && phi <= kPi + g) {
      w = phi + kPi;
      f.text_va[k] = 1;
    } else if (phi > kPi + g && phi <= 3 * kPi / 2 + g) {
      w = phi - kPi;
      f.text_va[k] = 1;
    }
    f.text_winkel[k] = w * 180 / kPi;
    if (auflager_text(f, static_cast<std::int64_t>(k) + 1, (x1 + x2) / 2, (y1 + y2) / 2) != 0) return 1;
  }
  return umriss_zeichnen(f, ex, ey, {});
}

// The edge dialogue from edge k0 (0-based) on. 1 when the command must end.
int kantendialog(Flaeche& f, std::vector<double>& ex, std::vector<double>& ey, std::int64_t k0) {
  const std::int64_t n = f.kanten();
  double wx[2] = {0, 0}, wy[2] = {0, 0};
  for (std::int64_t k = k0; k < n; ++k) {
    const auto K = static_cast<std::size_t>(k);
    hinweis("OK oder Eingabe bestätigen! Text=Auflagerlänge/Überstand");
    ESELEKT(1, f.kante[K], 0, wx, wy);
    const double alt = f.sl[K];
    double neu = alt;
    const int rc = BSREALD(kbase::L1("Platten Auflagerlänge (m)"), neu, -1, 1, 4);
    UNSEL(1, f.kante[K], wx, wy);
    if (rc != 0) return 0;
    if (neu == alt) continue;
    if (neu == V.AUFLAGER_LAENGS) f.ue[K] = V.UEBERSTAND_LAENGE;
    else if (neu == V.AUFLAGER_QUER) f.ue[K] = 0;
    f.sl[K] = neu;
    double tx = 0, ty = 0;
    PKTLES(f.text_punkt[K], tx, ty);
    LOESCH(f.text_zeile[K]);
    if (auflager_text(f, k + 1, tx, ty) != 0) return 1;
    V2LOTA2(ex[2 * K], ey[2 * K], ex[2 * K + 1], ey[2 * K + 1], alt - neu, alt - neu, ex[2 * K], ey[2 * K],
            ex[2 * K + 1], ey[2 * K + 1]);
    if (umriss_zeichnen(f, ex, ey, {(k - 1 + n) % n, k, (k + 1) % n}) != 0) return 1;
  }
  return 0;
}

// Step 5: the boundary conditions. 0 go on, 1 end the command.
int randbedingungen(Flaeche& f, std::vector<double>& ex, std::vector<double>& ey) {
  for (;;) {
    hinweis("Auflagerlänge (1.Zahl) oder Bewehrungsüberstand (2.Zahl)");
    std::int64_t w = 1;
    if (wahl("Randbedingungen ändern?",
             {{0, "OK, weiter"}, {0, "Auflager: Kante picken"}, {0, "Auflager: In Reihenfolge"}, {0, "Nur Überstand"}},
             w) != 0)
      return 1;
    if (w == 1) return 0;
    if (w == 3) {
      if (kantendialog(f, ex, ey, 0) != 0) return 1;
      continue;
    }
    for (;;) {
      std::int64_t zeile = 0, typ = 0, pid = 0, obj = 0, grp = 0;
      const bool kante = w == 2;
      if (BSPICK(kbase::L1(kante ? "Kante picken" : "Picke TEXT/TEXT mit linker Maustaste ? (Abbruch=zurück)"),
                 zeile, typ, pid, obj, grp) != 0)
        break;
      const auto& liste = kante ? f.kante : f.text_zeile;
      const auto it = std::find(liste.begin(), liste.end(), zeile);
      const bool treffer = grp == kFiligranGruppe && typ == (kante ? kdb::TYP_KANTE : kdb::TYP_TEXT);
      if (kante && treffer) {
        // An edge of the group that is no slab edge leads back to the choice.
        if (it != liste.end() && kantendialog(f, ex, ey, it - liste.begin()) != 0) return 1;
        break;
      }
      if (!treffer || it == liste.end()) {
        kzeichnen::fehler(0, kante ? "Gesuchte Kante nicht getroffen, nochmal picken"
                                   : "Gesuchter Text nicht getroffen, nochmal picken");
        continue;
      }
      const auto K = static_cast<std::size_t>(it - liste.begin());
      hinweis("OK oder Eingabe bestätigen! Text=Auflagerlänge/Überstand");
      if (BSREALD(kbase::L1("Bewehrungsüberstand (m)"), f.ue[K], 0, 1, 3) != 0) continue;
      double tx = 0, ty = 0;
      PKTLES(f.text_punkt[K], tx, ty);
      LOESCH(f.text_zeile[K]);
      if (auflager_text(f, static_cast<std::int64_t>(K) + 1, tx, ty) != 0) return 1;
    }
  }
}

// The support length of an element edge: that of the first edge of the
// outline of the precast slab whose line carries both its ends.
double auflager_von(const Flaeche& f, double x1, double y1, double x2, double y2) {
  for (std::int64_t k = 0; k < f.kanten(); ++k) {
    const auto K = static_cast<std::size_t>(k);
    bool beide = true;
    for (int j = 0; j < 2 && beide; ++j) {
      double fx = 0, fy = 0, d = 0, t = 0;
      V2LOTF(f.m.x[K], f.m.y[K], f.m.x[K + 1], f.m.y[K + 1], j ? x2 : x1, j ? y2 : y1, fx, fy, d, t);
      beide = std::abs(d) < 1e-4 && t >= -1e-4 && t <= 1.0001;
    }
    if (beide) return f.sl[K];
  }
  return 0;
}

// Step 6: one element stored and drawn; its object number.
int element_anlegen(const Flaeche& f, const Polygon& u, const std::vector<int>& dbs, std::int64_t& objekt) {
  using namespace platte_i;
  namespace r = platte_r;
  objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  E.R.fill(0);
  E.I.fill(0);
  E.DX.fill(0);
  E.DY.fill(0);
  const std::int64_t n = u.n();
  E.i(N_UMRISS) = n;
  for (int k = 1; k <= n; ++k) {
    E.x(k) = u.x[static_cast<std::size_t>(k - 1)];
    E.y(k) = u.y[static_cast<std::size_t>(k - 1)];
  }
  for (int k = 1; k < n; ++k) E.r(r::AUFLAGER + k) = auflager_von(f, E.x(k), E.y(k), E.x(k + 1), E.y(k + 1));
  double F = 0, sx = 0, sy = 0, b = 0, l = 0;
  V2FPOLY(n, u.x.data(), u.y.data(), F);
  V2SPOLY(n, u.x.data(), u.y.data(), sx, sy);
  FILIGRAN_AUSDEHNUNG(n, u.x.data(), u.y.data(), f.a + kPi / 2, b, kPi);
  FILIGRAN_AUSDEHNUNG(n, u.x.data(), u.y.data(), f.a, l, kPi);
  E.r(r::FLAECHE) = F;
  E.r(r::GEWICHT) = F * 2.5 * V.ELEMENT_DICKE / 100;
  E.r(r::BREITE) = b;
  E.r(r::LAENGE) = l;
  E.r(r::X_SCHWERPUNKT) = sx;
  E.r(r::Y_SCHWERPUNKT) = sy;
  E.i(N_DURCHBRUCH) = static_cast<std::int64_t>(dbs.size());
  for (std::size_t j = 1; j <= dbs.size(); ++j) {
    const Polygon& d = f.db[static_cast<std::size_t>(dbs[j - 1] - 1)];
    E.i(N_DB_PUNKTE + static_cast<int>(j)) = d.n();
    for (int k = 1; k <= d.n(); ++k) {
      E.dbx(static_cast<int>(j), k) = d.x[static_cast<std::size_t>(k - 1)];
      E.dby(static_cast<int>(j), k) = d.y[static_cast<std::size_t>(k - 1)];
    }
  }
  E.r(r::ELEMENT_BREITE_MAX) = V.ELEMENT_BREITE_MAX;
  E.r(r::ELEMENT_LAENGE_MAX) = V.ELEMENT_LAENGE_MAX;
  E.r(r::WINKEL) = f.a;
  E.i(ZULAGE_TYP) = 1;
  kfiligran::vorgaben_uebernehmen();
  const int rc = FILIGRAN_ELEMENT_SCHREIBEN() != 0 || FILIGRAN_ELEMENT_ZEICHNEN() != 0 ? 1 : 0;
  OBJEND();
  return rc;
}

// Steps 2 to 8: arrangement, elements, final question. 0 done, 1 failed.
int anordnen(Flaeche& f) {
  const double B = V.ELEMENT_BREITE_MAX;
  for (;;) {
    COUT24();
    std::int64_t w = 2;
    if (wahl("Aufteilung in Plattenelemente",
             {{0, "Zentrisch"}, {0, "Von Links"}, {0, "Von Rechts"}, {0, "Zwangspunkt"}}, w) != 0)
      return 1;
    const auto art = static_cast<kfiligran::Anordnung>(w);
    double breite = B, rx = f.m.x[0], ry = f.m.y[0];
    if (w == 2 || w == 3) {
      hinweis("Maximale Breite gemäß Voreinstellung!");
      if (BSREALD(kbase::L1("Breite des ersten Plattenelements verändern?"), breite, 0.1, B, 4) != 0) return 1;
    } else if (w == 4) {
      hinweis("Zwangspunkt Innerhalb oder auf Rand der definierten Fläche");
      for (;;) {
        double x0 = 0, y0 = 0;
        std::int64_t p = 0;
        INILOC(x0, y0);
        if (BSPKT(kbase::L1("Zwangspunkt fangen"), rx, ry, p, x0, y0, 1) != 0) return 1;
        if (im_polygon(f.m, rx, ry)) break;
        kzeichnen::fehler(0, "Zwangspunkt liegt außerhalb der Fläche");
      }
    }
    const kfiligran::Teilung t = kfiligran::teilung(f.m, f.a, rx, ry, art, breite, B);
    if (static_cast<int>(t.c.size()) > kLinienMax) {
      kzeichnen::fehler(0, "Zu viele Plattenelemente (höchstens 20 Teilungslinien)");
      return 1;
    }
    const auto L = t.c.size();
    std::vector<double> lx(2 * L), ly(2 * L);
    const double ux = std::cos(f.a), uy = std::sin(f.a);
    for (std::size_t j = 0; j < L; ++j) {
      double fx = 0, fy = 0;
      V2LOTAB(rx, ry, rx + ux, ry + uy, t.dmax - t.c[j], 0.0, lx[j], ly[j], fx, fy);
      lx[L + j] = lx[j] + ux;
      ly[L + j] = ly[j] + uy;
    }
    std::vector<Polygon> el;
    if (L == 0) el.push_back(f.m);
    else if (kfiligran::streifen_elemente(f.m, lx, ly, B, el) != 0) return 1;
    if (static_cast<int>(el.size()) > kElementeMax ||
        std::any_of(el.begin(), el.end(), [](const Polygon& p) { return p.n() > kUmrissMax; })) {
      kzeichnen::fehler(0, "Zu viele Plattenelemente oder Eckpunkte (höchstens 50)");
      return 1;
    }
    std::vector<std::vector<int>> je;
    std::vector<int> offen;
    if (kfiligran::durchbrueche_verteilen(f.db, el, je, offen) != 0) return 1;
    for (std::size_t e = 0; e < el.size(); ++e)
      if (el[e].n() > kUmrissMax || je[e].size() > static_cast<std::size_t>(kDurchbruchMax)) {
        kzeichnen::fehler(0, "Zu viele Eckpunkte eines Plattenelements (höchstens 49)");
        return 1;
      }
    if (!offen.empty())
      kzeichnen::fehler(0, "Durchbruch " + std::to_string(offen.front()) +
                               " an einer Elementecke: weder ausgeschnitten noch gespeichert");
    std::vector<std::int64_t> objekte;
    for (std::size_t e = 0; e < el.size(); ++e) {
      std::int64_t o = 0;
      const int rc = element_anlegen(f, el[e], je[e], o);
      if (o > 0) objekte.push_back(o);
      if (rc != 0) return 1;
    }
    if (kfiligran::liste_eintragen(objekte) != 0) return 1;
    std::int64_t frage = 1;
    const int rc = wahl("Aufteilung in Plattenelemente ändern?", {{0, "OK, ENDE"}, {0, "ja,ändern"}}, frage);
    if (rc == 0 && frage == 2) {
      for (std::int64_t o : objekte) OBJLOE(kFiligranGruppe, o);
      REDRAW();
      continue;
    }
    for (std::int64_t k : f.kante)
      if (k > 0) LOESCH(k);
    REDRAW();
    return 0;
  }
}

int ablauf() {
  for (;;) {
    Flaeche f;
    const int rc = eingabe(f);
    if (rc == 2) continue;
    if (rc == 3) return 0;
    if (rc != 0) return 1;
    std::vector<double> ex, ey;
    if (auflager(f, ex, ey) != 0) return 1;
    if (randbedingungen(f, ex, ey) != 0) return 1;
    return anordnen(f);
  }
}

}  // namespace

int FILIGRAN_AUFTEILEN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  SAVE_ATTRIBUTES();
  const int rc = ablauf();
  GRPEND();
  OBJEND();
  RESTORE_ATTRIBUTES();
  return rc;
}
