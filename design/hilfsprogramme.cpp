#include "design/hilfsprogramme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "design/konstruktionsregeln.h"
#include "design/stahlwerte.h"
#include "design/stb_dialog.h"
#include "design/stbq.h"
#include "design/verankerung.h"
#include "dialogue/meldezeile.h"

namespace kstb {
namespace {

// Inputs remembered for the run.
struct Werte {
  std::int64_t werkzeug = 1;
  Fundament fundament{1.0, 1.0, 0.0};
  double as = 2.3;  // total As (cm²), also the required stirrup area (cm²/m)
  std::int64_t schenkel = 2;
  double verlegebreite = 1.0, verlegeabstand = 0.15;
  std::int64_t stabzahl = 2, vb = 1, stossart = 2, buendel = 1, lage = 1;
  double deckung = 0.03, abstand = 0.15, stossanteil = 100.0, as_vorh = 3.77;
  std::int64_t kruemmung = 0, bauteil = 0, verankerung = 0;
  double querbew = 0.0, querdruck = 0.0;
};
Werte W;

// Per call: asked anew, with the queries' own remembered choices.
struct Frisch {
  std::int64_t beton = 0, stahl = 0, belastung = 0, nq = 0, haken = 0;
  double d = 0.0, evas = 1.0, seitendeckung = 0.0;
};

bool matte(std::int64_t stahl) { return stahl < 0 || stahl == 5 || stahl == 6; }

double stabflaeche(double d) {
  double a = 0.01;
  STB_STAHL_AS(d, a);
  return a;
}

void nicht_zulaessig(std::int64_t nr, const char* label) { OUT24(text(nr, label) + " " + kbase::L1("nicht zulässig")); }

// Concrete class, steel grade, bond condition and diameter of tools 1 to 3.
int gemeinsam(Frisch& f, bool mm) {
  if (STBQ_BETON(text(2990, "Beton"), f.beton)) return 1;
  if (STBQ_BETONSTAHL(f.stahl)) return 1;
  if (STBQ_VB(W.vb)) return 1;
  const std::string p = mm ? text(2992, "Durchmesser(mm)") : text(2992, "Durchmesser");
  return matte(f.stahl) ? STBQ_DMM(p, f.d) : STBQ_DMS(p, f.d);
}

int buendel() { return ganzzahl(text(2995, "Anzahl Stäbe bei Stabbündeln"), W.buendel, 1, 100); }

// The bar questions of tools 2 and 3.
int stabfragen(Frisch& f) {
  if (STBQ_BAUTEIL(W.bauteil)) return 1;
  if (STBQ_BEW_LAGE(W.lage)) return 1;
  if (STBQ_ZUGDRUCK(f.belastung)) return 1;
  if (STBQ_VERANK_TYP(W.verankerung)) return 1;
  if (STBQ_NQST(f.nq)) return 1;
  if (STBQ_EVAS(f.evas)) return 1;
  if (STBQ_BDECK(text(0, "Maßgebende Betondeckung"), W.deckung)) return 1;
  if (STBQ_STABABSTAND_LICHT(W.abstand)) return 1;
  if (STBQ_QUERBEW(W.querbew)) return 1;
  return STBQ_QUERDRUCK(W.querdruck);
}

int durchmesser_mm(double& d) { return STBQ_DMS(text(1416, "Durchmesser(mm)"), d); }

// One tool; 1 cancelled, 0 done, 2 refused (soil pressure).
int werkzeug(std::int64_t w) {
  Frisch f;
  switch (w) {
    case 1: {
      if (gemeinsam(f, false)) return 1;
      W.buendel = 1;
      if (buendel()) return 1;
      double lb = 0.0;
      STB_LB(1, f.beton, f.stahl, f.d, W.vb, W.buendel, lb);
      ergebnis(2993, "lb,rqd =", lb, 2994, " m");
      return 0;
    }
    case 2: {
      if (gemeinsam(f, true) || buendel() || stabfragen(f)) return 1;
      double l = 0.0;
      if (STB_LB_EQ(1, f.beton, f.stahl, f.d, W.vb, W.buendel, W.bauteil, W.lage, W.verankerung, f.belastung, f.nq,
                    W.querbew, W.querdruck, f.evas, W.deckung, W.abstand, l) != 0)
        nicht_zulaessig(2997, "lb,eq =");
      else
        ergebnis(2997, "lb,eq =", l, 2994, " m");
      return 0;
    }
    case 3: {
      if (gemeinsam(f, true)) return 1;
      if (matte(f.stahl)) {
        std::int64_t p = W.stossart;
        if (wahl(text(2999, "Stoßart der Matte"), {text(0, "1-Ebenen-Stoß"), text(3000, "2-Ebenen-Stoß")}, p))
          return 1;
        W.stossart = p;
      } else {
        W.stossart = 1;
      }
      if (buendel()) return 1;
      double l = 0.0;
      if (matte(f.stahl) && W.stossart == 2) {
        if (STBQ_STABABSTAND_ACHSE(W.abstand)) return 1;
        if (zahl(text(3002, "vorh.as (cm2/m)"), W.as_vorh, 0.1, 12.0)) return 1;
        if (STBQ_EVAS(f.evas)) return 1;
        STB_LS_MAT(0, f.beton, f.stahl, f.d, W.vb, W.buendel, W.as_vorh, f.evas, W.abstand, l);
      } else {
        if (stabfragen(f) || STBQ_STOSSANTEIL(W.stossanteil)) return 1;
        if (STB_L0(f.beton, f.stahl, f.d, W.vb, W.buendel, W.bauteil, W.lage, W.verankerung, f.belastung, f.nq,
                   W.querbew, W.querdruck, f.evas, W.deckung, W.abstand, W.stossanteil, l) != 0) {
          nicht_zulaessig(3001, "l0 =");
          return 0;
        }
      }
      ergebnis(3001, "l0 =", l, 2994, " m");
      return 0;
    }
    case 4: {
      if (durchmesser_mm(f.d) || STBQ_KRUEMMUNG(W.kruemmung)) return 1;
      if (W.kruemmung == 1 && STBQ_BDECK(text(3474, "Seitliche Betondeckung(m)"), f.seitendeckung)) return 1;
      double dbr = 0.0;
      STB_DBR(W.kruemmung, f.d, f.seitendeckung, dbr);
      ergebnis(1428, "d,br =", dbr, 1423, " m");
      return 0;
    }
    case 5: {
      if (durchmesser_mm(f.d) || STBQ_HART(f.haken)) return 1;
      double l = 0.0;
      STB_LHAK(f.d, f.haken, l);
      ergebnis(1429, "Länge Haken =", l, 1423, " m");
      return 0;
    }
    case 7: {
      if (zahl(text(1434, "gesamtes As (cm²)"), W.as, 0.001, 10000.0) || durchmesser_mm(f.d)) return 1;
      const auto n = std::int64_t(std::trunc(W.as / stabflaeche(f.d))) + 1;
      OUT24(text(1431, "Stabanzahl") + " " + std::to_string(n));
      return 0;
    }
    case 8: {
      if (durchmesser_mm(f.d) || ganzzahl(text(1431, "Stabanzahl"), W.stabzahl, 1, 1000)) return 1;
      ergebnis(1432, "As =", double(W.stabzahl) * stabflaeche(f.d), 1433, " cm2");
      return 0;
    }
    case 9: {
      if (durchmesser_mm(f.d) || zahl(text(3482, "Verlegeabstand(m)"), W.verlegeabstand, 0.001, 10000.0)) return 1;
      ergebnis(3479, "as =", stabflaeche(f.d) / W.verlegeabstand, 3480, " cm2/m");
      return 0;
    }
    case 10: {
      if (durchmesser_mm(f.d) || zahl(text(1434, "gesamtes As (cm²)"), W.as, 0.001, 10000.0) ||
          zahl(text(1435, "Verlegebreite (m)"), W.verlegebreite, 0.001, 10000.0))
        return 1;
      ergebnis(1436, "Stababstand =", stabflaeche(f.d) / W.as * (W.verlegebreite - 0.001 * f.d), 1437, " m");
      return 0;
    }
    case 11: {
      if (zahl(text(3476, "erf. Bügelquerschnitt a,sb (cm2/m)"), W.as, 0.001, 10000.0) || durchmesser_mm(f.d) ||
          ganzzahl(text(3477, "Anzahl Bügelschenkel"), W.schenkel, 1, 1000))
        return 1;
      ergebnis(3478, "Bügelabstand =", double(W.schenkel) * stabflaeche(f.d) / W.as, 1437, " m");
      return 0;
    }
    case 12: {
      std::int64_t p1 = 0, p2 = 0;
      std::string c1(5, ' '), c2(5, ' ');
      if (STBQ_EXPO_BETON(p1, c1) || STBQ_EXPO_STAHL(p2, c2)) return 1;
      std::int64_t b1 = 12, b2 = 12;
      double m1 = 0, m2 = 0, v1 = 0, v2 = 0;
      STB_CMIN(c1, b1, m1, v1);
      STB_CMIN(c2, b2, m2, v2);
      char cmin[32], dc[32];
      std::snprintf(cmin, sizeof cmin, "%.1f", 100.0 * std::max(m1, m2));
      std::snprintf(dc, sizeof dc, "%.1f", 100.0 * std::max(v1, v2));
      const std::string z = text(2978, "Mindestbetongüte =") + " " + std::to_string(std::max(b1, b2)) +
                            text(3003, "  Mindestbetondeckung c,min(cm) =") + " " + cmin +
                            text(3004, "  Vorhaltemaß(cm) =") + " " + dc;
      OUT24I(0, z);
      return 0;
    }
    case 13:
      return bodenpressung(2985, 2988, W.fundament);
    default:
      return 1;
  }
}

}  // namespace

void hilfsprogramme_zuruecksetzen() { W = Werte{}; }

}  // namespace kstb

int STB_HILFSPROGRAMME() {
  using namespace kstb;
  const std::vector<std::string> menue = {
      text(2982, "lb,rqd"),       text(2983, "lb,eq"),      text(2984, "l0"),
      text(1408, "Biegerollendurchmesser"), text(1409, "l,Haken"), " ",
      text(1539, "Stabanzahl"),   text(1411, "A,s(cm2)"),   text(3481, "a,s(cm2/m)"),
      text(1412, "Stababstand"),  text(3475, "Bügelabstand"), text(2979, "Betondeckung/min.Beton"),
      text(2981, "zul.Bodenpressung")};
  // The blank line 6 is no tool: the menu is shown again.
  std::int64_t w = W.werkzeug;
  do {
    if (wahl(text(2980, "Hilfsprogramme Konstruktion"), menue, w) != 0) return 0;
  } while (w == 6);
  W.werkzeug = w;
  return werkzeug(w) == 2 ? 1 : 0;
}
