// "Plattenlast addieren": FE loads entered by kind, load case, direction,
// value and points.
#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;

// Answers remembered for the run.
struct Gemerkt {
  // The load case may lie above 10 after a typed entry; lastfall() then preselects the typed-entry
  // item of its list.
  I8 art = 1, lastfall = 1;
  double einzel = 1.0, linie = 1.0, flaeche = 1.0, trapez1 = 1.0, trapez2 = 1.0;
};
Gemerkt gemerkt;

// Leaves the command: 0 cancelled or ended by the user, 1 failed.
struct Ende {
  // Thrown to leave nested prompts at once. LAST_ADDIEREN turns it into its return value, but
  // polygon() catches it earlier and takes it as the end of point entry.
  int status;
};

// Any nonzero prompt status ends the command with 0; failures that must report 1 are returned
// directly by last_schleife().
void pruefen(int st) {
  if (st != 0) throw Ende{0};
}

// The prompt works on a copy, so a cancelled entry leaves the remembered value as it was.
double wert(I8 nr, std::string_view text, double& merk) {
  double v = merk;
  pruefen(kzeichnen::zahl(nr, text, v, -1e10, 1e10, 2));
  merk = v;
  return v;
}

I8 lastfall() {
  const std::string lf = kzeichnen::txt(7350, "LF");
  // The menu is one string of 11 entries, each padded to exactly len characters. BSWAHLD gets only
  // the pointer, width and count, so these must stay in step.
  std::string alle;
  constexpr std::size_t len = 20;
  for (int i = 1; i <= 10; ++i) alle += kbase::pad(lf + " " + std::to_string(i), len);
  alle += kbase::pad(kzeichnen::txt(7101, "Eingabe"), len);
  // A remembered case 25 preselects entry 11, and the number prompt below then starts at 25.
  I8 wahl = gemerkt.lastfall >= 1 && gemerkt.lastfall <= 10 ? gemerkt.lastfall : 11;
  pruefen(BSWAHLD(kzeichnen::txt(7100, "Lastfallnummer"), alle.data(), len, 11, wahl));
  if (wahl < 1 || wahl > 11) throw Ende{0};
  if (wahl <= 10) {
    gemerkt.lastfall = wahl;
    return wahl;
  }
  I8 n = gemerkt.lastfall;
  pruefen(kzeichnen::ganzzahl(7100, "Lastfallnummer", n, 1, 10000));
  gemerkt.lastfall = n;
  return n;
}

// Point k of the load (1-based); the caught point's number into the
// record. A point no mesh element uses is reported and taken.
void punkt(I8 k, std::string_view prompt, double& x0, double& y0) {
  auto& a = FEP_AKTUELL;
  // The record's point arrays are filled from index 1; slot 0 is not written here.
  const auto i = static_cast<std::size_t>(k);
  double x = x0, y = y0;
  I8 p = 0;
  pruefen(BSPKT(prompt, x, y, p, x0, y0, k == 1 ? 1 : 4));
  // Only a prompt that returned no point number needs the search by position.
  if (p == 0) PKTSUCH(x, y, kdb::current_scale(), p);
  if (!kfe::ist_fe_knoten(p)) kzeichnen::info(kzeichnen::txt(7068, "Achtung, das war kein FE-Knoten"));
  a.p[i] = p;
  a.x[i] = x;
  a.y[i] = y;
  // The accepted position becomes the reference for the next prompt. Nothing is written back, here
  // or to the record, when the prompt is cancelled.
  x0 = x, y0 = y;
}

// Two nodes of a line load, node 2 again until it lies apart from node 1.
void zwei_knoten(double& x0, double& y0) {
  auto& a = FEP_AKTUELL;
  punkt(1, kzeichnen::txt(7026, "Knoten 1"), x0, y0);
  for (;;) {
    // Copies keep node 1 as the reference for each retry, so a rejected node 2 does not shift it.
    // The limit 1e-8 is a squared distance, thus 0.0001 in length.
    double xs = x0, ys = y0;
    punkt(2, kzeichnen::txt(7027, "Knoten 2"), xs, ys);
    const double dx = a.x[2] - a.x[1], dy = a.y[2] - a.y[1];
    if (dx * dx + dy * dy >= 1e-8) break;
  }
  a.anzahl = 2;
}

// The polygon of an area load; false when fewer than 3 points were given.
bool polygon(double& x0, double& y0) {
  auto& a = FEP_AKTUELL;
  a.anzahl = 0;
  const std::string knoten = kzeichnen::txt(7088, "Knoten");
  // Ending a prompt closes the polygon instead of the command. The count rises only after punkt()
  // returns, so the abandoned point is not included; reaching kLastPunkte ends the entry as well.
  try {
    while (a.anzahl < kfe::kLastPunkte) {
      punkt(a.anzahl + 1, knoten + " " + std::to_string(a.anzahl + 1), x0, y0);
      ++a.anzahl;
    }
  } catch (const Ende&) {
  }
  if (a.anzahl >= 3) return true;
  kzeichnen::info(kzeichnen::txt(7112, "Mindestens 3 Punkte erforderlich!"));
  return false;
}

// Convex and counter-clockwise (kind 4), no double points (both kinds).
bool polygon_gueltig(bool konvex) {
  const auto& a = FEP_AKTUELL;
  const I8 n = a.anzahl;
  // Maps a cyclic 0-based index onto the 1-based arrays. With n = 4, index -1 reads slot 4 and
  // index 4 reads slot 1. n must not be 0, which polygon() ensures by demanding three points.
  auto x = [&](I8 i) { return a.x[static_cast<std::size_t>((i + n) % n + 1)]; };
  auto y = [&](I8 i) { return a.y[static_cast<std::size_t>((i + n) % n + 1)]; };
  if (konvex)
    for (I8 i = 0; i < n; ++i) {
      const double cx = x(i) - x(i - 1), cy = y(i) - y(i - 1);
      const double nx = x(i + 1) - x(i - 1), ny = y(i + 1) - y(i - 1);
      // The cross product is positive for a left turn at point i. Clockwise (0,0), (0,1), (1,1)
      // gives 0*1 - 1*1 = -1 and is refused, so a convex outline entered clockwise fails too. The
      // small tolerance admits points on a straight edge.
      if (cx * ny - cy * nx < -0.001) {
        kzeichnen::fehler(7115, "Das ist keine konvexe Fläche!");
        return false;
      }
    }
  // Compares all pairs, not just neighbours; points closer than 0.001 count as double.
  for (I8 i = 0; i < n; ++i)
    for (I8 j = i + 1; j < n; ++j) {
      const double dx = x(i) - x(j), dy = y(i) - y(j);
      if (dx * dx + dy * dy < 1e-6) {
        kzeichnen::fehler(7116, "Doppelte Punkte sind nicht erlaubt!");
        return false;
      }
    }
  return true;
}

// Each pass enters and stores one load of the kind chosen beforehand, then asks for the next load
// case. The loop has no normal end: the user leaves it through Ende, and the returns cover
// failures and too short a polygon.
int last_schleife() {
  auto& a = FEP_AKTUELL;
  const I8 modell = FE_MODELL.FE_MODELLART;
  for (;;) {
    a.lastfall = lastfall();
    if (modell == 0) {
      // Area loads on a plate have a single direction, so no question is asked.
      if (a.art == 3 || a.art == 4) {
        a.richtung = 1;
      } else {
        I8 r = a.richtung >= 1 && a.richtung <= 3 ? a.richtung : 1;
        pruefen(kzeichnen::wahl(7102, "Plattenlast Art",
                                {{7103, "Vertikallast"}, {7104, "Moment um x"}, {7105, "Moment um y"}}, r));
        a.richtung = r;
      }
    } else if (modell == 1) {
      // A membrane knows two directions; a 3 left in the record from a plate load falls back to 1.
      I8 r = a.richtung >= 1 && a.richtung <= 2 ? a.richtung : 1;
      pruefen(kzeichnen::wahl(7100, "Lastfallnummer", {{7106, "Horizontallast"}, {7107, "Vertikallast"}}, r));
      a.richtung = r;
    } else {
      return 1;
    }
    // Clears point numbers of the previous load, which may have had more points than the next one.
    a.p = {};
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    switch (a.art) {
      case 1:
        // Both end values are set alike for uniform loads; only the trapezoidal kind 5 asks for
        // two.
        a.wert1 = a.wert2 = wert(7108, "Einzellast/-moment (kN,kNm)", gemerkt.einzel);
        punkt(1, kzeichnen::txt(7088, "Knoten"), x0, y0);
        a.anzahl = 1;
        break;
      case 2:
        a.wert1 = a.wert2 = modell == 0 ? wert(7109, "Streckenlast/-moment (kN/m, kNm/m)", gemerkt.linie)
                                        : wert(7110, "Streckenlast (kN/m)", gemerkt.linie);
        zwei_knoten(x0, y0);
        break;
      case 5:
        a.wert1 = wert(7113, "Trapezlast 1 (kN/m)", gemerkt.trapez1);
        a.wert2 = wert(7114, "Trapezlast 2 (kN/m)", gemerkt.trapez2);
        zwei_knoten(x0, y0);
        break;
      default:
        a.wert1 = a.wert2 = wert(7111, "Flächenlast (kN/m²)", gemerkt.flaeche);
        // Too few points end the command quietly with 0, an invalid outline with 1. Both happen
        // before FEPEIN, so no row is stored.
        if (!polygon(x0, y0)) return 0;
        if (!polygon_gueltig(a.art == 4)) return 1;
        break;
    }
    I8 n = 0;
    // Store, read back, draw: the chain stops at the first failure, so a load that was not stored
    // is never drawn.
    if (FEPEIN(n) != 0 || FEPLES(n) != 0 || FEPAUS(n) != 0) return 1;
  }
}

}  // namespace

int LAST_ADDIEREN() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0) return 1;
  // The model kind is asked for only while it is still -1; last_schleife() accepts just 0 and 1.
  if (FE_MODELL.FE_MODELLART == -1 && FE_WAS_RECHNEN() != 0) return 1;
  auto& a = FEP_AKTUELL;
  a.text_dx = a.text_dy = 0.0;
  a.textflag = 0;
  I8 art = gemerkt.art;
  if (kzeichnen::wahl(7092, "Plattenlast addieren",
                      {{7093, "Einzellast"},
                       {7094, "Linienlast"},
                       {7095, "Flächenlast mit beliebigem Polygon"},
                       {7096, "Flächenlast mit konvexem Polygon"},
                       {7097, "Trapezlinienlast"}},
                      art) != 0)
    return 0;
  if (art < 1 || art > 5) return 0;
  // Remembered only after a valid choice, so cancelling the menu keeps the former preselection.
  gemerkt.art = art;
  a.art = art;
  if (art == 3) kzeichnen::info(kzeichnen::txt(7098, "Teilflächenbelastung von Elementen ist möglich."));
  if (art == 4) kzeichnen::info(kzeichnen::txt(7099, "Nur komplett belastete Elemente werden berücksichtigt!"));
  try {
    return last_schleife();
  } catch (const Ende& e) {
    return e.status;
  }
}

// The mode check comes first, so in the wrong mode no prompt of the load entry appears.
int LAST_ADDIEREN_PLATTE() {
  if (FE_NUR_MODUS(0) != 0) return 1;
  return LAST_ADDIEREN() == 1 ? 1 : 0;
}

int LAST_ADDIEREN_SCHEIBE() {
  if (FE_NUR_MODUS(1) != 0) return 1;
  return LAST_ADDIEREN() == 1 ? 1 : 0;
}
