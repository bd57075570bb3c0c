#include "construction/fundament.h"

#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "design/stahlwerte.h"
#include "design/stbq.h"
#include "detailing/bewehrung_export.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

FUNDAMENT_ZUSTAND_t FUNDAMENT_ZUSTAND;

namespace {

auto& Z = FUNDAMENT_ZUSTAND;
using kzeichnen::txt;

double a_stab(double d) {
  double a = 0.01;
  STB_STAHL_AS(d, a);
  return a;
}

void alle(double* v, double w) { v[0] = v[1] = v[2] = w; }

// "text  s" or "text  l m r" on the message line.
void abstaende_zeigen(std::int64_t nr, std::string_view text, const double* s, bool drei) {
  std::string m = txt(nr, text) + " ";
  for (int i = drei ? 0 : 1; i < (drei ? 3 : 2); ++i) m += " " + kzeichnen::zahltext(s[i], 3);
  OUT24I(0, m);
}
void abstand_zeigen(std::int64_t nr, std::string_view text, double s) {
  const double drei[3] = {s, s, s};
  abstaende_zeigen(nr, text, drei, false);
}

// A diameter by the catalogue's choice list, filling the three zones.
int durchmesser3(std::int64_t nr, std::string_view text, double* d) {
  double w = d[kMitte];
  if (STBQ_DMS(txt(nr, text), w) != 0) return 1;
  alle(d, w);
  return 0;
}

// Required areas: one answer for all three zones, or one per zone.
int flaechen(std::int64_t zonen, std::int64_t nr_eine, std::string_view eine, std::int64_t nr_l,
             std::string_view l, std::string_view m, std::string_view r, double* As) {
  if (zonen != 2) {
    if (kzeichnen::zahl(nr_eine, eine, As[kMitte], 0.1, 1000.0, 3) != 0) return 1;
    alle(As, As[kMitte]);
    return 0;
  }
  return kzeichnen::zahl(nr_l, l, As[kLinks], 0.1, 1000.0, 3) != 0 ||
                 kzeichnen::zahl(nr_l + 1, m, As[kMitte], 0.1, 1000.0, 3) != 0 ||
                 kzeichnen::zahl(nr_l + 2, r, As[kRechts], 0.1, 1000.0, 3) != 0
             ? 1
             : 0;
}

// "neuer Durchmesser ?": 1 repeat, 0 go on, -1 cancelled.
int nochmal(std::int64_t nr, std::string_view text, std::int64_t& antwort) {
  if (Q_JN(txt(nr, text), antwort) != 0) return -1;
  return antwort == 1 ? 1 : 0;
}

int anzahl(std::int64_t nr, std::string_view text, double& n, std::int64_t unten, std::int64_t oben,
           std::int64_t vor) {
  std::int64_t k = vor;
  if (kzeichnen::ganzzahl(nr, text, k, unten, oben) != 0) return 1;
  n = -static_cast<double>(k);
  return 0;
}

int dialog(std::int64_t& P) {
  auto& z = Z;
  z.art = 1;
  if (kzeichnen::wahl(2575, "Fundamentart", {{2576, "normal"}, {2577, "mit_Köcher"}}, z.art) != 0) return 1;
  const bool koecher = z.art == 2;
  if (kzeichnen::zahl(2578, "Fundamentbreite_x(m)", z.Bx, 1e-5, 1e20, 3) != 0 ||
      kzeichnen::zahl(2579, "Fundamentbreite_y(m)", z.By, 1e-5, z.Bx, 3) != 0 ||
      kzeichnen::zahl(2580, "Fundamentdicke(m)", z.h, 1e-5, 1e20, 3) != 0)
    return 1;
  if (!koecher) {
    if (kzeichnen::zahl(2581, "Stützenbreite_x(m)", z.bx, 1e-5, z.Bx, 3) != 0 ||
        kzeichnen::zahl(2582, "Stützenbreite_y(m)", z.by, 1e-5, z.By, 3) != 0)
      return 1;
  } else if (kzeichnen::zahl(2583, "Köcheraußenbreite_x(m)", z.bx, 1e-5, z.Bx, 3) != 0 ||
             kzeichnen::zahl(2584, "Köcheraußenbreite_y(m)", z.by, 1e-5, z.By, 3) != 0) {
    return 1;
  }
  if (kzeichnen::zahl(2585, "Exzentrizität_x(m) (0=mittig)", z.ex, 0.0, (z.Bx - z.bx) / 2, 3) != 0 ||
      kzeichnen::zahl(2586, "Exzentrizität_y(m) (0=mittig)", z.ey, 0.0, (z.By - z.by) / 2, 3) != 0)
    return 1;
  if (koecher) {
    if (kzeichnen::zahl(2587, "Einbindetiefe_Köcher(m)", z.eK, 0.0, 0.8 * z.h, 3) != 0 ||
        kzeichnen::zahl(2588, "Höhe_Köcher(m)", z.HK, z.h, 5.0, 3) != 0 ||
        kzeichnen::zahl(2589, "Dicke_Köcher(m)", z.tK, 0.05, (std::min(z.Bx, z.By) - std::max(z.bx, z.by)) / 2,
                        3) != 0)
      return 1;
  } else {
    z.HK = z.h / 2;
  }
  std::string titel = txt(2591, "\"Fundament\"");
  if (kdialog::bstext(txt(2590, "Überschrift"), titel, 80) != 0) return 1;
  std::string_view t = kbase::trim_right(titel);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  z.titel = std::string(t);

  if (Q_SLPOS(P) != 0) return 2;
  z.zaehlen = 1;
  if (STBQ_ZAEHLEN_AB_0(txt(2592, "wie oft für Stahlliste zählen ?"), z.zaehlen) != 0) return 1;
  if (STBQ_BETON(txt(2593, "Betonsorte"), z.beton) != 0 || STBQ_BETONSTAHL(z.stahl) != 0) return 1;
  if (STBQ_BDECK(txt(2595, "Betondeckung Fundament (m)"), z.cF) != 0) return 1;
  if (STBQ_BDECK(koecher ? txt(2597, "Betondeckung Köcher (m)") : txt(2596, "Betondeckung Stütze (m)"), z.cS) != 0)
    return 1;
  if (Q_JN(txt(2598, "geschlossener Fundamentkorb ?"), z.geschlossen) != 0) return 1;
  const bool korb = z.geschlossen == 1;

  // Bars running in y.
  if (kzeichnen::wahl(2599, "Anzahl_Verlegebereiche_y-Richtung", {{2600, "1 Verlegebereich"}, {2601, "3 Verlegebereiche"}},
                      z.zonen_y) != 0)
    return 1;
  if (flaechen(z.zonen_y, 2602, "erf.As unten in y-Richtung (cm²)", 2603,
               "erf.As unten linker Bereich y-Richtung (cm²)", "erf.As unten mittlerer Bereich y-Richtung (cm²)",
               "erf.As unten rechter Bereich y-Richtung (cm²)", z.As_y) != 0)
    return 1;
  alle(z.dy_oben, 0.0);
  alle(z.dx_oben, 0.0);
  if (korb && durchmesser3(2606, "dm Bewehrung oben in y-Richtung", z.dy_oben) != 0) return 1;
  for (;;) {
    if (durchmesser3(2607, "dm Bewehrung unten in y-Richtung", z.dy) != 0) return 1;
    fundament_abstaende_y(z, z.dy[kMitte]);
    abstaende_zeigen(2608, "Abstände Bewehrung y-Richtung (m):", z.sy, z.zonen_y == 2);
    std::int64_t ja = 0;
    const int n = nochmal(2609, "neuer Durchmesser ?", ja);
    if (n < 0) return 1;
    if (n == 0) break;
  }

  // Bars running in x; each pass also gives the y spacings their final
  // values with the crossing diameter.
  if (kzeichnen::wahl(2610, "Anzahl_Verlegebereiche_x-Richtung", {{2611, "1 Verlegebereich"}, {2612, "3 Verlegebereiche"}},
                      z.zonen_x) != 0)
    return 1;
  if (flaechen(z.zonen_x, 2613, "erf.As unten in x-Richtung (cm²)", 2614,
               "erf.As unten linker Bereich x-Richtung (cm²)", "erf.As unten mittlerer Bereich x-Richtung (cm²)",
               "erf.As unten rechter Bereich x-Richtung (cm²)", z.As_x) != 0)
    return 1;
  if (korb && durchmesser3(2617, "dm Bewehrung oben in x-Richtung", z.dx_oben) != 0) return 1;
  for (;;) {
    if (durchmesser3(2618, "dm Bewehrung unten in x-Richtung", z.dx) != 0) return 1;
    fundament_abstaende_x(z, z.dy[kMitte]);
    abstaende_zeigen(2619, "Abstände Bewehrung x-Richtung (m):", z.sx, z.zonen_x == 2);
    if (z.zonen_y == 2) {
      fundament_abstaende_y(z, z.dx[kMitte]);
      z.sy[kMitte] = fundament_mittelabstand(0.5 * z.Bx, z.dy[kMitte], z.As_y[kMitte]);
    }
    std::int64_t ja = 0;
    const int n = nochmal(2620, "neuer Durchmesser ?", ja);
    if (n < 0) return 1;
    if (n == 0) break;
  }
  if (z.zonen_x == 2) z.sx[kMitte] = fundament_mittelabstand(0.5 * z.By, z.dx[kMitte], z.As_x[kMitte]);
  z.dU = 0.0;
  if (korb && STBQ_DMS(txt(2621, "dm seitliche Steckbügel"), z.dU) != 0) return 1;

  // Shear: bent-up bars.
  z.alpha = 60.0;
  z.dB_y = z.dB_x = 10.0;
  z.nB_y = z.nB_x = -3.0;
  z.teilt_B = 0;
  if (kzeichnen::wahl(2622, "Schubbewehrung", {{2623, "keine"}, {2624, "Aufbiegungen"}}, z.schub) != 0) return 1;
  if (z.schub == 2) {
    if (kzeichnen::zahl(2627, "Winkel der Schubaufbiegungen (°)", z.alpha, 30.0, 60.0, 1) != 0 ||
        STBQ_DMS(txt(2628, "dm Schubaufbiegungen y-Richtung"), z.dB_y) != 0 ||
        anzahl(2629, "Stabanzahl Schubaufbiegungen y-Richtung", z.nB_y, 1, 100, 3) != 0 ||
        STBQ_DMS(txt(2630, "dm Schubaufbiegungen x-Richtung"), z.dB_x) != 0 ||
        anzahl(2631, "Stabanzahl Schubaufbiegungen x-Richtung", z.nB_x, 1, 100, 3) != 0)
      return 1;
  }

  // Column starter bars.
  z.nS = -2.0;
  if (koecher) {
    z.anschluss = 0;
  } else {
    if (Q_JN(txt(2632, "mit Stützenanschlussbewehrung ?"), z.anschluss) != 0) return 1;
    if (z.anschluss == 1) {
      if (STBQ_DMS(txt(2633, "dm Anschlusseisen Stützenecken"), z.dC) != 0 ||
          STBQ_DMS(txt(2634, "dm Bügel um Anschlusseisen"), z.dS) != 0 ||
          anzahl(2635, "Anzahl Bügel um Anschlusseisen", z.nS, 0, 20, 2) != 0)
        return 1;
      if (kzeichnen::wahl(2636, "zusätzl._Anschlusseisen_Stütze",
                          {{2637, "keine"}, {2638, "links/rechts"}, {2639, "oben/unten"}, {2640, "beides"}},
                          z.extra) != 0)
        return 1;
      const bool lr = z.extra == 2 || z.extra == 4, tb = z.extra == 3 || z.extra == 4;
      z.dE_lr = z.dE_tb = z.dC;
      z.nE_lr = z.nE_tb = 0.0;
      if (lr && (STBQ_DMS(txt(2641, "dm zusätzl. Anschlusseisen links/rechts"), z.dE_lr) != 0 ||
                 anzahl(2642, "Anzahl zusätzl. Anschlusseisen links/rechts", z.nE_lr, 1, 100, 2) != 0))
        return 1;
      if (tb && (STBQ_DMS(txt(2643, "dm zusätzl. Anschlusseisen oben/unten"), z.dE_tb) != 0 ||
                 anzahl(2644, "Anzahl zusätzl. Anschlusseisen oben/unten", z.nE_tb, 1, 100, 2) != 0))
        return 1;
    }
  }

  // Socket.
  if (koecher) {
    if (kzeichnen::zahl(2645, "erf.As horizontal oben in einer Richtung (cm²)", z.As_h, 0.1, 1000.0, 3) != 0)
      return 1;
    std::int64_t ja = 0;
    for (;;) {
      if (STBQ_DMS(txt(2646, "dm waagrechte Köcherbewehrung"), z.dH) != 0) return 1;
      fundament_abstaende_koecher(z);
      abstand_zeigen(2647, "Abstand Bewehrung horizontal (m):", z.sH);
      const int n = nochmal(2648, "neuer Durchmesser horizontal?", ja);
      if (n < 0) return 1;
      if (n == 0) break;
    }
    if (kzeichnen::zahl(2649, "erf.As vertikal in einer Richtung (cm²)", z.As_v, 0.1, 1000.0, 3) != 0) return 1;
    for (;;) {
      if (STBQ_DMS(txt(2650, "dm senkrechte Köcherbewehrung"), z.dV) != 0) return 1;
      fundament_abstaende_koecher(z);
      abstand_zeigen(2651, "Abstand Bewehrung vertikal (m):", z.sV);
      std::int64_t nein = 0;
      const int n = nochmal(2652, "neuer Durchmesser vertikal?", nein);
      if (n < 0) return 1;
      if (n == 0) break;
    }
  }

  double xs = 0, ys = 0;
  INILOC(xs, ys);
  if (BSRAST(txt(2653, "linke_untere_Ecke_des_Grundrisses"), z.x0, z.y0, xs, ys, 4) != 0) return 1;
  return 0;
}

}  // namespace

double fundament_abstand(double w, double d, double As) {
  double s = 0;
  STB_RABST(w, d, As, s);
  return s;
}

double fundament_mittelabstand(double b, double d, double As) {
  const double a = a_stab(d);
  return a * (b - d / 1000.0) / (As + 2 * a);
}

namespace {
// The spacings of the bars of one direction spread over the width B: one
// zone, or two sides of B/4 (less cover and the crossing diameter dq) and
// a middle of B/2.
void abstaende(std::int64_t zonen, double B, double cF, double d, double dq, const double* As, double* s) {
  if (zonen != 2) {
    alle(s, fundament_abstand(B - 2 * (cF + 0.003 * d), d, As[kMitte]));
    return;
  }
  const double seite = 0.25 * B - cF - 0.003 * dq;
  s[kLinks] = fundament_abstand(seite, d, As[kLinks]);
  s[kMitte] = fundament_abstand(0.5 * B, d, As[kMitte]);
  s[kRechts] = fundament_abstand(seite, d, As[kRechts]);
}
}  // namespace

void fundament_abstaende_y(FUNDAMENT_ZUSTAND_t& z, double dq) {
  abstaende(z.zonen_y, z.Bx, z.cF, z.dy[kMitte], dq, z.As_y, z.sy);
}

void fundament_abstaende_x(FUNDAMENT_ZUSTAND_t& z, double dq) {
  abstaende(z.zonen_x, z.By, z.cF, z.dx[kMitte], dq, z.As_x, z.sx);
}

void fundament_abstaende_koecher(FUNDAMENT_ZUSTAND_t& z) {
  z.sH = fundament_abstand((z.HK + z.eK) / 3, z.dH, z.As_h / 4);
  z.sH2 = std::min(2 * z.sH, 0.25);
  z.sV = fundament_abstand(std::min(z.bx, z.by), z.dV, z.As_v / 2);
}

void fundament_positionen(FUNDAMENT_ZUSTAND_t& z, std::int64_t P) {
  std::int64_t n = P;
  const bool korb = z.geschlossen == 1;
  const bool quadrat = z.Bx - z.By < 0.01;
  auto gleich = [](double a, double b) { return std::abs(a - b) <= 0.005; };
  z.pos_uy = ++n;
  z.pos_oy = korb ? ++n : 0;
  z.teilt_ux = quadrat && z.dx[kMitte] == z.dy[kMitte] ? 1 : 0;
  z.pos_ux = z.teilt_ux ? z.pos_uy : ++n;
  z.teilt_ox = korb && quadrat && z.dx_oben[kMitte] == z.dy_oben[kMitte] ? 1 : 0;
  z.pos_ox = !korb ? 0 : z.teilt_ox ? z.pos_oy : ++n;
  z.pos_U = korb ? ++n : 0;
  z.teilt_B = 0;
  z.pos_By = z.pos_Bx = 0;
  if (z.schub == 2) {
    z.pos_By = ++n;
    // The bent-up bars of both directions have one shape only when plan,
    // column and eccentricity are the same both ways.
    z.teilt_B = gleich(z.Bx, z.By) && gleich(z.bx, z.by) && gleich(z.ex, z.ey) && z.dB_x == z.dB_y ? 1 : 0;
    z.pos_Bx = z.teilt_B ? z.pos_By : ++n;
  }
  z.pos_C = z.pos_S = z.pos_lr = z.pos_tb = 0;
  z.teilt_tb = 0;
  if (z.anschluss == 1) {
    z.pos_C = ++n;
    z.pos_S = ++n;
    const bool lr = z.extra == 2 || z.extra == 4, tb = z.extra == 3 || z.extra == 4;
    if (!lr) z.dE_lr = z.dC, z.nE_lr = 0.0;
    if (!tb) z.dE_tb = z.dC, z.nE_tb = 0.0;
    z.pos_lr = !lr || z.dE_lr == z.dC ? z.pos_C : ++n;
    if (!tb) {
      z.pos_tb = z.pos_C;
    } else if (z.dE_tb == z.dC) {
      z.pos_tb = z.pos_C;
      z.teilt_tb = 1;
    } else if (z.dE_tb == z.dE_lr) {
      z.pos_tb = z.pos_lr;
      z.teilt_tb = 1;
    } else {
      z.pos_tb = ++n;
    }
  }
  z.pos_V1 = z.pos_H1 = z.pos_V2 = z.pos_H2 = 0;
  if (z.art == 2) {
    z.pos_V1 = ++n;
    z.pos_H1 = ++n;
    const bool quadratisch = std::abs(z.bx - z.by) < 0.005;
    z.pos_V2 = quadratisch ? z.pos_V1 : ++n;
    z.pos_H2 = quadratisch ? z.pos_H1 : ++n;
  }
}

void FUNDAMENT_INIT() { FUNDAMENT_ZUSTAND = {}; }

int FUNDAMENT() {
  if (CHECK(1) != 0) return 1;
  double nenner = 0;
  if (Q_ACTMAS(nenner) != 0) return 1;
  Z.L = 0.005 * nenner;
  std::int64_t P = 0;
  const int st = dialog(P);
  if (st == 2) return 1;
  if (st != 0) return 0;
  fundament_positionen(Z, P);
  if (FUNDAMENT_UMRISS() != 0) return 1;
  return FUNDAMENT_BEWEHRUNG() != 0 ? 1 : 0;
}
