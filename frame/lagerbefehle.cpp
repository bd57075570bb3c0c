/*
 * Adds and changes the bearings of a plane frame and draws their symbols. The answers for
 * rotation, x and y become spring words in RL_AKTUELL, where -1 means rigid, 0 free and a positive
 * value a stiffness. Both commands store the bearing with RLEIN, read it back with RLLES and draw
 * it with RLAUS, in that order, because RLAUS draws from the shared records RL_AKTUELL and
 * RS_AKTUELL. RLAUS opens the segment, collects the reactions while the evaluation shows them and
 * leaves lines, arrows and labels to RL_SYMBOL.
 */
#include "frame/lagerbefehle.h"

#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "frame/befehlshilfe.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

using namespace krahmen;
using I8 = std::int64_t;

namespace {

// Remembered answers (for the run).
struct Erinnert {
  // Menu positions counted from 1: 1 rigid, 2 elastic, 3 free.
  I8 dreh = 1, x = 1, y = 1;  // the add command's fixity choices
  I8 aendern = 2, a_dreh = 1, a_x = 1, a_y = 1;
  // Start values for the change command's prompts; the add command takes its stiffnesses and angle
  // from RL_AKTUELL instead.
  double feder_dreh = 10000.0, feder_x = 10000.0, feder_y = 10000.0, winkel = 0;
};
Erinnert E;

using kzeichnen::txt;

// Compared with the magnitude, since a rigid word is -1; the sign then tells rigid from elastic.
constexpr double kGehalten = 1e-5;  // a degree of freedom is held above this
constexpr double kLagerPrioritaet = 0.25;

// One fixity: "fest" -1, "frei" 0, "elastisch" the stiffness asked.
double festhaltung(I8 titel_nr, std::string_view titel, I8& wahl, I8 feder_nr, std::string_view feder_text,
                   double& feder) {
  // The answer comes back in wahl, so it is also the preselected entry next time. Only choice 2
  // goes on to ask a stiffness.
  gefragt(kzeichnen::wahl(titel_nr, titel, {{6338, "fest"}, {6339, "elastisch"}, {6340, "frei"}}, wahl));
  if (wahl == 1) return -1.0;
  if (wahl == 3) return 0.0;
  gefragt(kzeichnen::zahl(feder_nr, feder_text, feder, 0, 1e30, 2));
  return feder;
}
double drehhalterung(I8& wahl, double& feder) {
  return festhaltung(6337, "Lagerdrehhalterung", wahl, 6341, "Drehfedersteifigkeit (kNm/rad)", feder);
}
double halterung_x(I8& wahl, double& feder) {
  return festhaltung(6342, "Lagerfesthaltung-x", wahl, 6343, "Federsteifigkeit (kN/m)", feder);
}
double halterung_y(I8& wahl, double& feder) {
  return festhaltung(6344, "Lagerfesthaltung-y", wahl, 6343, "Federsteifigkeit (kN/m)", feder);
}
// Works on a copy of w, so the caller decides whether the answer is remembered.
double winkel_frage(double w) {
  gefragt(kzeichnen::zahl(6346, "Winkel des Lagers zur x-Achse(°)", w, -360, 360, 1));
  return w;
}

// Line type of a spring word: spring 6, fixed 1, free 9.
I8 linientyp(double f) { return f > kGehalten ? 6 : f < -kGehalten ? 1 : 9; }

}  // namespace

namespace krahmen {

void rl_text(double a, double b, I8 k, std::string& text) {
  std::string s = lastzahl(a) + "/" + (k > 0 ? std::to_string(k) : lastzahl(b));
  // The incoming size of text is the field width; an empty string takes the label at its natural
  // length.
  text = text.empty() ? s : kbase::pad(s, text.size());
}

void lagerbefehle_zuruecksetzen() { E = {}; }

}  // namespace krahmen

void RL_TEXT(const double& a, const double& b, const I8& k, char* text, I8 laenge) {
  if (!text || laenge <= 0) return;
  std::string t(std::size_t(laenge), ' ');
  rl_text(a, b, k, t);
  // Copies at most laenge characters and adds no terminating null.
  t.copy(text, std::size_t(laenge));
}

int RL_SYMBOL(const double& x, const double& y, const double& d, const double federn[3], const double& winkel,
              const double a[3], const double b[3], const I8& lastfall, const I8& n) {
  const double R = federn[0], kx = federn[1], ky = federn[2];
  const double w = winkel * kzeichnen::kGradBogen, c = std::cos(w), s = std::sin(w);
  // A point given in the bearing's local axes.
  struct P {
    double x, y;
  };
  // u runs along the bearing's x-axis, v towards the node side. At 90 degrees (c = 0, s = 1) the
  // local point (0, -2d) lands at (x + 2d, y).
  auto lok = [&](double u, double v) { return P{x + c * u - s * v, y + s * u + c * v}; };
  auto linie = [](std::initializer_list<P> p) {
    double px[6], py[6];
    I8 k = 0;
    for (const P& q : p) px[k] = q.x, py[k] = q.y, ++k;
    rahmen_linie(k, px, py);
  };
  const bool dreh = std::fabs(R) > kGehalten, hx = std::fabs(kx) > kGehalten, hy = std::fabs(ky) > kGehalten;
  if (dreh) {
    GSLN(R > kGehalten ? 6 : 1);
    const double e = d / 2;
    linie({lok(-e, -e), lok(e, -e), lok(e, e), lok(-e, e), lok(-e, -e)});
  }
  P b1{0, 0}, b2{0, 0};  // the base line from its first to its second point
  bool basis = false;
  if (hx || hy) {
    // Triangle with its tip in the node and its base 2d below. The two sides show the y fixity by
    // their line type, the base the x fixity; a second line below the base marks a bearing free in
    // x.
    const P A = lok(-d, -2 * d), B = lok(d, -2 * d);
    GSLN(linientyp(ky));
    linie({A, {x, y}, B});
    GSLN(linientyp(kx));
    linie({B, A});
    if (!hx) {
      GSLN(1);
      linie({lok(d, -2.5 * d), lok(-d, -2.5 * d)});
    }
    b1 = B, b2 = A, basis = true;
  } else if (dreh) {
    // With rotation alone held, the lower edge of the square serves as base line, so labels and
    // arrows still have a reference.
    b1 = lok(d / 2, -d / 2), b2 = lok(-d / 2, -d / 2), basis = true;
  }
  if (!basis) return 0;
  // Outside: away from the node; up: towards it.
  const P aus{s, -c}, hoch{-s, c};
  // t runs along the base line from b1 (0) to b2 (1) and may lie outside that range; weg is the
  // distance away from the node.
  auto basispunkt = [&](double t, double weg) {
    return P{b1.x + t * (b2.x - b1.x) + weg * aus.x, b1.y + t * (b2.y - b1.y) + weg * aus.y};
  };
  rahmen_text(b1.x, b1.y, std::to_string(n), hoch.x, hoch.y, kAlLinks, kAlUnten);
  if (lastfall < 0) {
    const double werte[3] = {kx, ky, R};
    const char* namen[3] = {"kx", "ky", "kd"};
    int k = 0;
    for (int i = 0; i < 3; ++i) {
      if (werte[i] <= kGehalten) continue;
      // k counts only the springs written, so the rows have no gaps: with kx and kd elastic but ky
      // rigid, kx stands at d and kd at 2d.
      const P q = basispunkt(0.5, double(++k) * d);
      rahmen_text(q.x, q.y, namen[i] + kzeichnen::zahltext(werte[i], 1), hoch.x, hoch.y, kAlMitte, kAlNormal);
    }
    return 0;
  }
  GSLN(1);
  std::string t;
  if (hy) {
    // From 6d below the base up to its middle, so the arrow points at the node.
    const P von = basispunkt(0.5, 6 * d), bis = basispunkt(0.5, 0);
    rl_text(a[0], b[0], lastfall, t);
    if (RA_PFEIL(t, von.x, von.y, bis.x, bis.y, d, 25.0) != 0) return 1;
  }
  if (hx) {
    // The base is 2d long and runs from u = d to u = -d, so t = 2.5 is u = -4d and t = -1.5 is u =
    // 4d: an arrow 8d long in the local x direction.
    const P von = basispunkt(2.5, 7 * d), bis = basispunkt(-1.5, 7 * d);
    // Cleared because rl_text would otherwise fit this label to the length of the previous one.
    t.clear();
    rl_text(a[1], b[1], lastfall, t);
    if (RA_PFEIL(t, von.x, von.y, bis.x, bis.y, d, 25.0) != 0) return 1;
  }
  if (dreh) {
    const P m = basispunkt(-1, 3 * d);
    t.clear();
    rl_text(a[2], b[2], lastfall, t);
    if (RA_MOMENTPFEIL(t, m.x, m.y, 2 * d, 90.0, d, 45.0) != 0) return 1;
  }
  return 0;
}

int RLAUS(I8& n) {
  if (n <= 0) return 1;
  SETATT(n);
  gint f = 0;
  double hc = 0;
  GQCHH(f, hc);
  const double d = 1.5 * hc;
  GCRSG(n);
  // A negative word 6 makes the segment both invisible and not pickable.
  const I8 an = E_FELD.I(n, 6) >= 0 ? 1 : 0;
  GSVIS(n, an);
  GSDTEC(n, an);
  GSSGP(n, kLagerPrioritaet);
  lastzeichnung_zeile(n);
  const auto& l = RL_AKTUELL;
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  I8 lastfall = -1;
  const I8 k = anzeige_kennung();
  if (k >= 5 && k <= 7) {
    const auto& p = RA_PARAMETER;
    const I8 q = k - 4;
    const I8 s = RA_AUSW_ZUSTAND.slot();
    // Three result rows per slot: slot 2 with display 6 gives q = 2 and row 5. Outside the table
    // the reactions stay 0, but the arrows are still drawn because lastfall is no longer -1.
    const int r = int(3 * (s - 1) + q);
    if (r >= 1 && r <= kLagerErgZeilen) {
      const auto& e = l.ergebnis;
      a[0] = -e(r, 2), a[1] = e(r, 1), a[2] = e(r, 3);
      b[0] = -e(r, 5), b[1] = e(r, 4), b[2] = e(r, 6);
    }
    lastfall = p.LASTAUSWAHL > 0 ? p.LASTAUSWAHL : 0;
  }
  const double federn[3] = {l.feder_phi, l.feder_x, l.feder_y};
  const auto& pkt = RS_AKTUELL;
  int st = RL_SYMBOL(pkt.X[1], pkt.Y[1], d, federn, l.winkel, a, b, lastfall, n);
  // A second node number above 0 means the bearing has two nodes, and both get the same symbol and
  // row number.
  if (st == 0 && pkt.P[2] > 0) st = RL_SYMBOL(pkt.X[2], pkt.Y[2], d, federn, l.winkel, a, b, lastfall, n);
  // Reached after a failed arrow too, so the segment is closed in either case and the status is
  // returned afterwards.
  GCLSG();
  lastzeichnung_zeile(0);
  return st;
}

int RL_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    auto& l = RL_AKTUELL;
    double dreh = l.feder_phi, fx = l.feder_x, fy = l.feder_y;
    dreh = drehhalterung(E.dreh, dreh);
    fx = halterung_x(E.x, fx);
    fy = halterung_y(E.y, fy);
    // Checked before anything is put into RL_AKTUELL, so a bearing free in all three directions
    // ends the command without a trace.
    if (E.dreh == 3 && E.x == 3 && E.y == 3) {
      kzeichnen::fehler(6345, "irgendwas muss fest sein !?");
      return 0;
    }
    const double w = winkel_frage(l.winkel);
    l.feder_phi = dreh, l.feder_x = fx, l.feder_y = fy, l.winkel = w;
    // One bearing per round with the same fixities. The loop has no exit of its own; it ends when
    // a called helper does not return normally.
    for (;;) {
      auto& a = RS_AKTUELL;
      double x = 0, y = 0;
      const I8 p = punkt_fangen(6347, "Lagerknoten", x, y);
      a.X[1] = x, a.Y[1] = y, a.P[1] = p, a.P[2] = 0;
      l.art = 1;
      // Set again in each round because RLLES has overwritten the record with the stored row.
      l.feder_phi = dreh, l.feder_x = fx, l.feder_y = fy, l.winkel = w;
      I8 n = 0;
      geschafft(RLEIN(n));
      geschafft(RLLES(n));
      geschafft(RLAUS(n));
    }
  });
}

int RL_AENDERN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    for (;;) {
      double px = 0, py = 0;
      I8 n = element_picken(6350, "welches Lager ändern ?", TYP_LAGER, px, py);
      gefragt(kzeichnen::wahl(6351, "Rahmenlager ändern",
                              {{6352, "Winkel"}, {6353, "Drehhalterung"}, {6354, "Festhaltung-x"},
                               {6355, "Festhaltung-y"}},
                              E.aendern));
      geschafft(RLLES(n));
      auto& l = RL_AKTUELL;
      switch (E.aendern) {
        // The new angle goes into the record and into the remembered answer alike.
        case 1: l.winkel = E.winkel = winkel_frage(E.winkel); break;
        case 2: l.feder_phi = drehhalterung(E.a_dreh, E.feder_dreh); break;
        case 3: l.feder_x = halterung_x(E.a_x, E.feder_x); break;
        case 4: l.feder_y = halterung_y(E.a_y, E.feder_y); break;
      }
      // The change so far exists only in RL_AKTUELL; going back to the pick drops it, as RLLES
      // reads the stored row again.
      if (std::fabs(l.feder_phi) < 1e-4 && std::fabs(l.feder_x) < 1e-4 && std::fabs(l.feder_y) < 1e-4) {
        kzeichnen::fehler(6345, "irgendwas muss fest sein !?");
        continue;
      }
      // The old segment has to go first, since RLAUS creates a new one under the same number n.
      GDSG(n);
      geschafft(RLEIN(n));
      geschafft(RLLES(n));
      geschafft(RLAUS(n));
      return 0;
    }
  });
}

namespace krahmen {

void lagerbefehle_anmelden() {
  kshell::befehl_eintragen(30, 5, &RL_ADDIEREN);
  kshell::befehl_eintragen(30, 7, &RL_AENDERN);
  // Starts from the entry already registered and replaces only the drawing routine, so the class
  // keeps its other routines.
  kdb::klassen_routinen r = kdb::KLASSEN[52];
  r.aus = &RLAUS;
  kdb::klasse_eintragen(52, r);
}

}  // namespace krahmen
