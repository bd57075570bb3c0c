/*
 * Collects the printed lines of one kernel run in memory and puts them into the result file in one
 * go at the end. beginnen empties the list and opens the gathering, the step functions format what
 * the shared model holds at that moment, and schreiben closes the gathering and writes. Each step
 * function returns at once while gathering is off, so the kernel can call them unconditionally.
 * Because the steps read the model live, each must be called while its values still stand: the
 * warping ordinates, for example, are printed twice, about the centroid and later about the shear
 * centre.
 */
#include "design/werkzeuge/duennwandig_protokoll.h"

#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "design/werkzeuge/duennwandig.h"
#include "plans/projekt.h"

namespace kdw::protokoll {

namespace {

using kbase::FItem;
using kbase::L1;

// True only between beginnen and schreiben, and only when ein was set at the start.
bool laeuft = false;
// Stays filled after schreiben until the next beginnen, so the lines can still be read through
// zeilen when the run is over.
std::vector<std::string> Z;
const kdw::Modell& M = DW_MODELL;

// The arguments are built before the flag is tested here, so the step functions test it themselves
// first and spare the loops over the model.
void aus(std::string_view format, const std::vector<FItem>& werte) {
  if (laeuft) Z.push_back(kbase::fwrite(format, werte));
}
// The blank in front matches the 1X that opens the formats, so plain text and formatted lines
// start in the same column.
void text(std::string_view utf8) {
  if (laeuft) Z.push_back(" " + L1(utf8));
}
void strich() {
  if (laeuft) Z.push_back(" " + std::string(70, '-'));
}
// Label and integer in free format.
void frei(std::string_view utf8, std::int64_t n) {
  if (laeuft) Z.push_back(kbase::list_write({L1(utf8), n}));
}
// Label, value and unit: X A T(30) F(12.6) X A(6).
void wert(std::string_view utf8, double v, std::string_view einheit) {
  aus("(1X,A,T30,F12.6,1X,A6)", {L1(utf8), v, L1(einheit)});
}

// Relies on each cell adding exactly one temporary point behind the entered ones. With np = 10 and
// nz = 2, points 1 to 8 are entered and 9 and 10 are temporary.
std::int64_t eingegeben() { return M.np - M.nz; }
bool temporaer(std::int64_t p) { return p > eingegeben(); }

}  // namespace

void beginnen() {
  Z.clear();
  laeuft = ein;
}

bool aktiv() { return laeuft; }

const std::vector<std::string>& zeilen() { return Z; }

std::string pfad() {
  return kplan::arbeitsdatei("schubmpq.erg");
}

int schreiben() {
  // Cleared before the path is looked at, so a run without a usable path is ended as well and
  // later steps gather nothing.
  laeuft = false;
  const std::string p = pfad();
  if (p.empty()) return 1;
  std::string inhalt;
  for (const auto& z : Z) inhalt += z + "\n";
  return kbase::replace_file(kbase::native_path(p, kbase::PathUse::write), inhalt, true);
}

// Belongs before the cell search: the point list runs to np and takes all points as entered,
// without setting temporary ones apart.
void eingabe() {
  if (!laeuft) return;
  strich();
  text("BERECHNUNG VON SCHUBMITTELPUNKT UND SPANNUNGEN");
  text("VON DÜNNWANDIGEN OFFENEN UND GESCHLOSSENEN PROFILEN");
  strich();
  text("SYSTEMPARAMETER - EINGABEDATEN");
  strich();
  aus("(1X,A,T30,I12)", {L1("Anzahl Elemente\t :"), M.ne});
  aus("(1X,A,T30,I12)", {L1("Anzahl Punkte\t\t :"), M.np});
  strich();
  text("Element / Dicke / Laenge / A.punkt / E.punkt");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    aus("(1X,I8,1X,F8.3,1X,'[m]',1X,F8.3,1X,'[m]',1X,I4,1X,I4)", {e, el.t, el.l, el.von, el.bis});
  }
  strich();
  text("Punkt      x-Koordinate     y-Koordinate");
  strich();
  for (std::int64_t p = 1; p <= M.np; ++p)
    aus("(1X,I8,1X,F8.3,1X,'[m]',1X,F8.3,1X,'[m]')", {p, M.pt[std::size_t(p)].x, M.pt[std::size_t(p)].y});
  strich();
  text("Schnittgrößen");
  strich();
  text("lnr       N(kN)     ex(m)     ey(m)    Mx(kNm)    My(kNm)     Vx(kN)     Vy(kN)");
  const auto& s = M.parameter;
  // The load set arrays count from 0 and the printed numbers from 1. The clamp keeps a count out
  // of range from reading past the arrays; 3 sets read the indices 0 to 2.
  const std::int64_t nl = std::clamp<std::int64_t>(s.lastsaetze, 0, kMaxLastsaetze);
  for (std::int64_t i = 1; i <= nl; ++i) {
    const std::size_t k = std::size_t(i - 1);
    aus("(1X,I2,1X,F12.2,F10.3,F10.3,F11.2,F11.2,F11.2,F11.2)",
        {i, s.n[k], s.ex[k], s.ey[k], s.mx[k], s.my[k], s.vx[k], s.vy[k]});
  }
  // T37 skips the two eccentricity columns, which have no sum: number and N fill the line up to
  // column 16, ex and ey take 17 to 36, so the sum of Mx lands under its own column.
  aus("(1X,A3,F12.2,T37,4F11.2)", {"Sum", M.sum_n, M.sum_mx, M.sum_my, M.sum_vx, M.sum_vy});
  strich();
  text("Last- und werkstoffabhängige Parameter");
  strich();
  aus("(1X,A,T30,F12.5,1X,A)", {L1("Verdrillung theta_max ="), s.theta_max, "[1/m]"});
  aus("(1X,A,T30,F12.1,1X,A)", {L1("Schubmodul G ="), s.g, L1("[kN/m²]")});
  strich();
  text("QUERSCHNITT AUF ZELLEN PRÜFEN");
  strich();
}

// Expects M.nz to count this cell already and the path records j to k to be still in place, since
// both are read from the model.
void zelle(std::int64_t element, std::int64_t punkt, std::int64_t j, std::int64_t k, std::int64_t neu,
           double flaeche) {
  if (!laeuft) return;
  aus("(1X,A6,1X,I3)", {"Zelle", M.nz});
  strich();
  aus("(1X,A25,1X,I3)", {"Bruchelement ---> ", element});
  aus("(1X,A25,1X,I3)", {"Bruchpunkt ---> ", punkt});
  strich();
  for (std::int64_t i = j; i <= k; ++i) aus("(1X,A25,1X,I3)", {"Element --->", M.pfad[std::size_t(i)].element});
  strich();
  // Each record gives only the point where its element starts, so the closing point is added after
  // the loop. For j = 2 and k = 4 that makes three elements and four points.
  for (std::int64_t i = j; i <= k; ++i) aus("(1X,A25,1X,I3)", {"Punkt --->", M.pfad[std::size_t(i)].von});
  aus("(1X,A25,1X,I3)", {"Punkt --->", punkt});
  strich();
  aus("(1X,A25,1X,I3)", {"temp. Bruchpunkt --->", neu});
  strich();
  aus("(1X,A25,1X,F9.3,1X,A)", {L1("Fläche :"), flaeche, L1("[m²]")});
  strich();
}

void zellen_ende(const double* a, const double* b, std::int64_t ld, bool geloest) {
  if (!laeuft) return;
  strich();
  frei("Anzahl Zellen: ", M.nz);
  strich();
  // Without cells there is no system of equations, so a and b are not touched and the temporary
  // points are left out too.
  if (M.nz == 0) return;
  text("BESTIMMUNG DER KREISSCHUBFLÜSSE Ti");
  strich();
  // Printed row by row although a lies in columns: with ld = 3 the term for i = 2, j = 3 is at
  // index 2 * 3 + 1 = 7.
  for (std::int64_t i = 1; i <= M.nz; ++i)
    for (std::int64_t j = 1; j <= M.nz; ++j)
      aus("(1X,'a (',I2,',',I2,' )',1X,'=',1X,F7.3)", {i, j, a[std::size_t((j - 1) * ld + (i - 1))]});
  strich();
  for (std::int64_t i = 1; i <= M.nz; ++i) aus("(1X,'b (',I2,' )   ',1X,'=',1X,F7.3)", {i, b[std::size_t(i - 1)]});
  strich();
  // An unsolved system still shows its coefficients above, but no flows, as M.tz then has no
  // solution to show.
  if (geloest)
    for (std::int64_t z = 1; z <= M.nz; ++z)
      aus("(1X,'T (',I2,' )   ',1X,'=',1X,F9.6,1X,A)", {z, M.tz[std::size_t(z)], L1("[m²]")});
  strich();
  text("Resultierende Schubflüsse (Bzgl. G * THETA_MAX)");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    // Elements without a circulating flow are left out; the test is for exactly zero.
    if (el.q != 0.0)
      aus("(1X,'Element',I3,1X,F12.6,1X,A,1X,I3,1X,'--->',1X,I3)", {e, el.q, L1("[m²]"), el.umlauf_von, el.umlauf_bis});
  }
  strich();
  text("ERGÄNZENDE SYSTEMINFORMATIONEN");
  strich();
  frei("Temporäre Punkte :", M.nz);
  strich();
  text("Element  /  pindex1  /  pindex2");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    if (temporaer(el.von)) aus("(1X,I3,1X,I12,1X,I12)", {e, el.von, el.bis});
    if (temporaer(el.bis)) aus("(1X,I3,1X,I12,1X,I12)", {e, el.von, el.bis});
  }
  strich();
  text("Punkt    x-Koordinate    y-Koordinate");
  strich();
  for (std::int64_t p = eingegeben() + 1; p <= M.np; ++p)
    aus("(1X,I3,1X,F12.3,1X,'[m]',1X,F12.3,1X,'[m]')", {p, M.pt[std::size_t(p)].x, M.pt[std::size_t(p)].y});
}

void querschnittswerte() {
  if (!laeuft) return;
  strich();
  text("FLÄCHENMOMENTE 2. GRADES JE ELEMENT  [m4]");
  strich();
  text("Element / Ixx / Iyy / Ixy / I1 / I2");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    // The last two values are worked out here, about the element's own axes. With t = 0.01 and l =
    // 0.2 they are 1.7e-8 and 6.7e-6 m4, so the first prints as 0.000000 and the second as
    // 0.000007.
    aus("(1X,I3,5(1X,F9.6))",
        {e, el.ixx, el.iyy, el.ixy, el.t * el.t * el.t * el.l / 12.0, el.t * el.l * el.l * el.l / 12.0});
  }
  strich();
  text("KOORDINATEN DES SCHWERPUNKTES");
  strich();
  wert("Gesamtflaeche :", M.a, "[m²]");
  strich();
  wert("Schwerachse xs :", M.xs, "[m]");
  wert("Schwerachse ys :", M.ys, "[m]");
  strich();
  text("TORSIONSWIDERSTAND It :");
  strich();
  aus("(1X,A,T30,F16.10,1X,'[m4]')", {"offenen :", M.it_offen});
  aus("(1X,A,T30,F16.10,1X,'[m4]')", {"geschlossen :", M.it_geschlossen});
  aus("(1X,A,T30,F16.10,1X,'[m4]')", {"gesamt :", M.it_gesamt});
  strich();
  text("FLÄCHENMOMENTE 2. GRADES :");
  strich();
  text("Schwerachsen");
  strich();
  wert("Gesamt Ixx :", M.ixx, "[m4]");
  wert("Gesamt Iyy :", M.iyy, "[m4]");
  wert("Gesamt Ixy :", M.ixy, "[m4]");
  strich();
  text("Hauptachsen");
  strich();
  wert("Gesamt I11 :", M.i11, "[m4]");
  wert("Gesamt I22 :", M.i22, "[m4]");
  wert("Hauptrichtung :", M.alpha, "[Grad]");
  strich();
  text("RT - ABSTANDSFLÄCHE");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e)
    aus("(1X,'Element',1X,I3,1X,F12.6,1X,'[m]')", {e, M.el[std::size_t(e)].rt});
}

void anfangselement(std::int64_t element) {
  if (!laeuft) return;
  strich();
  aus("(1X,A,I12)", {"SYSTEMDURCHLAUF-Anfangselement: ", element});
}

void grundverwoelbung(bool woelbfrei) {
  if (!laeuft) return;
  strich();
  text("ANFANGSVERWÖLBUNG [m²] BZGL. DES SCHWERPUNKTES");
  strich();
  wert("Gesamtflaeche: ", M.a, "[m²]");
  wert("omega0 (gesamt): ", M.omega_quer, "[m²]");
  strich();
  // A warping-free section ends here, without ordinates and without the warping moments.
  if (woelbfrei) {
    text("Der Querschnitt ist wölbfrei");
    return;
  }
  text("GRUNDVERWÖLBUNGEN [m²] BZGL, DES SCHWERPUNKTES");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    aus("(1X,I3,' omega1: ',F12.6,' omega2: ',F12.6)", {e, el.wa, el.we});
  }
  strich();
  text("HAUPTVERWOELBUNGEN [m²] BZGL. DES SCHWERPUNKTES");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    // The mean warping is added for the print only and the model keeps the basic ordinates: wa =
    // 0.020 with omega_quer = -0.005 prints 0.015.
    aus("(1X,I3,' omega1: ',F12.6,' omega2: ',F12.6)", {e, el.wa + M.omega_quer, el.we + M.omega_quer});
  }
  strich();
  text("WÖLBMOMENTE");
  strich();
  aus("(1X,A,T30,F20.10,1X,'[m5]')", {"RxD :", M.rxd});
  aus("(1X,A,T30,F20.10,1X,'[m5]')", {"RyD :", M.ryd});
}

void schubmittelpunkt(bool woelbfrei) {
  if (!laeuft) return;
  strich();
  text("KOORDINATEN DES SCHUBMITTELPUNKTES (SM) :");
  strich();
  const char* f = "(1X,A5,1X,' xm =',F12.5,1X,'[m]',1X,' ym =',F12.5,1X,'[m]')";
  aus(f, {"BP", M.xm, M.ym});
  // The same point measured from the centroid: xm = -0.03 and xs = 0.05 give -0.08. The line
  // before it counts from the origin of the entered coordinates.
  aus(f, {"SP", M.xm - M.xs, M.ym - M.ys});
  if (!woelbfrei) {
    strich();
    text("HAUPTVERWÖLBUNGEN [m²] BZGL. SCHUBMITTELPUNKT");
    strich();
    for (std::int64_t e = 1; e <= M.ne; ++e) {
      const auto& el = M.el[std::size_t(e)];
      // The same fields as in grundverwoelbung, but by now they must hold the ordinates about the
      // shear centre; nothing is added to them here.
      aus("(1X,I3,A8,F12.5,A8,F12.5)", {e, "omega1:", el.wa, "omega2:", el.we});
    }
    strich();
    text("WÖLBWIDERSTAND");
    strich();
    wert("C_M:", M.cm, "[m6]");
  }
  strich();
  text("SYSTEMPUNKTKOORDINATEN BZGL. DER HAUPTACHSEN");
  strich();
  // Stops at the entered points, so the temporary points of the cells do not appear.
  for (std::int64_t p = 1; p <= eingegeben(); ++p)
    aus("(1X,I5,1X,F12.3,1X,'[m]',1X,F12.3,1X,'[m]')", {p, M.pt[std::size_t(p)].xi, M.pt[std::size_t(p)].eta});
}

void spannungen() {
  if (!laeuft) return;
  strich();
  text("SCHNITTGRÖSSEN BZGL. DER HAUPTACHSEN");
  strich();
  aus("(1X,A7,F12.3,1X,'[kNm]')", {"M11 =", M.m11});
  aus("(1X,A7,F12.3,1X,'[kNm]')", {"M22 =", M.m22});
  aus("(1X,A,T30,F12.3,1X,'[kN]')", {"V11 =", M.v11});
  aus("(1X,A,T30,F12.3,1X,'[kN]')", {"V22 =", M.v22});
  strich();
  text("BIEGESPANNUNGEN UND ZUG. DEHNUNGEN");
  strich();
  for (std::int64_t p = 1; p <= eingegeben(); ++p) {
    const auto& pt = M.pt[std::size_t(p)];
    aus("(1X,'Punkt',1X,I3,F20.3,1X,'[KN/m2]',F10.7,1X,'[o/oo]')", {p, pt.sigma, pt.dehnung});
  }
  strich();
  text("STATISCHE MOMENTE JE ELEMENT  1x/2x/1y/2y [m³]");
  strich();
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    aus("(1X,I3,4(1X,F9.6))", {e, el.s1a, el.s1e, el.s2a, el.s2e});
  }
  // The shear stresses per element end: direction 1, direction 2, total.
  const char* f = "(1X,A8,I3,A6,F12.3,A6,F12.3)";
  // Three passes over the elements, one per table. The model stores only the total stresses, taua
  // and taue; the shares of the two directions come from schub_richtungen, asked once for the
  // start (0) and once for the end (1).
  for (int art = 1; art <= 3; ++art) {
    strich();
    text(art == 1   ? "QUERKRAFTSCHUBSPANNUNGEN - HAUPTRICHTUNG 1 [kN/m²]:"
         : art == 2 ? "QUERKRAFTSCHUBSPANNUNGEN - HAUPTRICHTUNG 2 [kN/m²]:"
                    : "QUERKRAFTSCHUBSPANNUNGEN - TAU [kN/m²] :");
    strich();
    for (std::int64_t e = 1; e <= M.ne; ++e) {
      double a = 0, b = 0;
      if (art == 3) {
        a = M.el[std::size_t(e)].taua;
        b = M.el[std::size_t(e)].taue;
      } else {
        double t1 = 0, t2 = 0;
        // Each call delivers both directions and the pass keeps one of them, so t1 and t2 can be
        // reused for the other end.
        kdw::schub_richtungen(e, 0, t1, t2);
        a = art == 1 ? t1 : t2;
        kdw::schub_richtungen(e, 1, t1, t2);
        b = art == 1 ? t1 : t2;
      }
      aus(f, {"Element", e, "tau1:", a, " tau2:", b});
    }
  }
  strich();
}

}  // namespace kdw::protokoll
