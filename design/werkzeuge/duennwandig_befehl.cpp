/*
 * Runs the thin-walled profile command from its prompts to the texts in the drawing, and offers
 * the statics menu that leads to it and to its sister commands. The parameter record is read from
 * the plan, changed by the prompts and handed over again before the model is emptied. Selected
 * edges then become elements of the shared DW_MODELL, the kernel computes on that model, and the
 * result block is written from it line by line. The order matters: the load sums are formed during
 * the prompts and survive the reset, whereas elements may only be entered after it. A cancelled
 * prompt ends the command with 0, a failed step before the output with 1.
 */
#include "design/werkzeuge/duennwandig_befehl.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "design/werkzeuge/duennwandig.h"
#include "design/werkzeuge/werkzeuglauf.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/kanten.h"
#include "plans/check.h"

namespace kdw {
// Commands that the statics menu calls through slots. The menu tests a slot before the call, and
// an empty one yields a message and status 1.
StatikBefehle STATIK_BEFEHLE;
}

namespace {

using I8 = std::int64_t;
using kdw::kMaxLastsaetze;

// Key and length of the parameter record. kWorte has to equal the size of the arrays in satz_worte
// and satz_aus_worten, since the record is read straight into such an array.
constexpr I8 kGruppe = 119, kObjekt = 9998, kWorte = 150;
constexpr double kRadZuGrad = 57.29577951308232;

// Trailing blanks go, so that callers can append or pad. Leading blanks stay; the text for ym
// relies on them to keep its distance from the xm value before it.
std::string txt(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

// Copies the bit pattern, not the number, so an integer fits unchanged into a record of doubles.
// The integer 1 becomes a tiny denormal double, not 1.0, and only wort_in turns it back into 1.
double wort_aus(I8 v) {
  double d = 0;
  std::memcpy(&d, &v, sizeof d);
  return d;
}
I8 wort_in(double d) {
  I8 v = 0;
  std::memcpy(&v, &d, sizeof v);
  return v;
}

using kdw::freitext;
using kdw::textvorgabe;

// A number as the plan shows it (no blanks).
std::string nummer(I8 n) {
  // ITEXT reports the first and last place used, counted from 1, hence the shift for substr:
  // places 1 and 2 give substr(0, 2).
  std::string t(10, ' ');
  I8 a = 0, b = 0;
  ITEXT(n, t, a, b);
  return t.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

// The edges of the current scale with their selected bit set (wall edges
// selected first) become the model's elements. 0 done, 1 a limit was
// passed (message shown).
int kanten_uebernehmen(I8& genommen) {
  auto& M = DW_MODELL;
  const I8 massstab = kdb::current_scale();
  // This first pass only adds wall edges of the current scale to the existing selection. The
  // second pass then treats them and the user's own selected edges alike.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_KANTE || E_FELD.I(r, 6) <= 0) continue;
    I8 s = 0;
    INTGET(E_FELD.I(r, 2), 6, s);
    if (s == massstab && E_FELD.I(r, 9) == 9) kdb::selektieren(r);
  }
  genommen = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_KANTE || !kdb::selektiert(r)) continue;
    I8 s = 0;
    INTGET(E_FELD.I(r, 2), 6, s);
    // The scale is tested again because the user's selection may also hold edges of other scales.
    if (s != massstab) continue;
    I8 p[2]{}, iw[3]{};
    double x[2]{}, y[2]{}, rw[2]{};
    if (KALESW(r, p, x, y, iw, rw) != 0) continue;
    double winkel = 0;
    V2WINKEL(x[0], y[0], x[1], y[1], winkel);
    winkel *= kRadZuGrad;
    double ux = 0, uy = 0;
    I8 gedreht = 0;
    // The angle serves the number text only. If the direction is reported as turned, half a turn
    // is added: an edge at 180 degrees gets 360, so its number reads as at 0 degrees.
    CUPVEK(x[0], y[0], x[1], y[1], 0.0, 1.0, ux, uy, gedreht);
    if (gedreht != 0) winkel += 180.0;
    // Tested before counting up, so the index never passes the last row. With 100 elements
    // present, 101 > 100 stops the command before row 101 is touched.
    if (M.ne + 1 > kdw::kMaxElemente) {
      OUT24(txt(3159, "zu viele Kanten"));
      return 1;
    }
    const I8 e = ++M.ne;
    M.el[std::size_t(e)] = {};
    I8 punkte[2]{};
    for (int k = 0; k < 2; ++k) {
      bool neu = false;
      // Edges that share a drawing point get the same model point, and this is what joins the
      // elements to a profile. neu is true only at the first meeting, so a shared point is
      // numbered once in the drawing.
      const I8 m = kdw::modellpunkt(p[k], x[k], y[k], neu);
      if (m == 0) {
        OUT24(txt(3160, "zu viele Punkte"));
        return 1;
      }
      if (neu && textvorgabe(4, 1, 5, 1) == 0) freitext(x[k], y[k], 0.0, nummer(m));
      punkte[k] = m;
    }
    auto& el = M.el[std::size_t(e)];
    el.von = punkte[0];
    el.bis = punkte[1];
    el.t = 0.25;
    el.e = 0.0;
    const bool gesetzt = textvorgabe(5, 3, 5, 1) == 0 &&
                         freitext((x[0] + x[1]) / 2, (y[0] + y[1]) / 2, winkel, nummer(e)) == 0;
    // Counts the edge even if its number text was not placed, so the caller's message about no
    // selected edges appears only when none was entered.
    ++genommen;
    if (!gesetzt) continue;
    el.t = rw[0];
    el.e = rw[1];
    kdb::abwaehlen(r);
    kdb::markieren(r);
    AELEM(1);
  }
  return 0;
}

// One line of the result block at y (the line step after it is the
// caller's).
int zeile(double x, double y, const std::string& t) { return freitext(x, y, 0.0, t); }

// The label is padded to 80 places to give RTEXT_ANH room for the value, and the rest is trimmed.
// Label and number together have to fit into these 80 places.
std::string mit_wert(const std::string& label, double v, I8 stellen) {
  std::string t = kbase::pad(label, 80);
  I8 ende = 0;
  RTEXT_ANH(t, v, stellen, ende);
  return std::string(kbase::trim_right(t));
}

// The result block and, with stresses, the tables. 0 done (also when a text
// could not be made: what was written stays).
int ergebnisse(double x0, double y0) {
  const auto& M = DW_MODELL;
  if (textvorgabe(1, 0, 0, 1) != 0) return 0;
  const std::string erste = mit_wert(txt(3139, "Gesamt Ix (m4) ="), M.ixx, 6);
  if (zeile(x0, y0, erste) != 0) return 0;
  // The line step: the height of the first line's box on the screen (the
  // text height where there is no screen to measure on).
  double bx[5]{}, by[5]{}, h = 0;
  if (Q_TXBOX(erste, x0, y0, bx, by) == 0)
    h = std::fabs(by[2] - by[1]);
  else
    Q_TXHGT(h);
  // Step between lines in drawing units. A box height of 0.2 with factor 1.5 gives 0.3, and a step
  // of 1.5 lines then moves down by 0.45.
  const double R = h * M.parameter.textabstand;
  double y = y0;
  // Moves down before writing, so y stays at the line written last and the first line is not
  // overwritten. False means the text failed, and the callers then stop.
  auto naechste = [&](double schritt, const std::string& t) {
    y -= schritt * R;
    return zeile(x0, y, t) == 0;
  };
  I8 ende = 0;
  std::string z = kbase::pad(txt(3149, "Zellenanzahl ="), 80);
  TI_TEXT(z, M.nz, ende);
  const std::string zellen(kbase::trim_right(z));
  auto xy = [&](double x, double yy) {
    // The finished xm text serves as the label for the ym value, which puts both on one line.
    std::string t = mit_wert(txt(3151, "xm (m) ="), x, 3) + txt(3152, "  ym (m) =");
    return mit_wert(t, yy, 3);
  };
  // The && chain fixes the order of the lines and ends the block at the first text that fails.
  const bool alle =
      naechste(1, mit_wert(txt(3140, "Gesamt Iy (m4) ="), M.iyy, 6)) &&
      naechste(1, mit_wert(txt(3141, "Gesamt Ixy (m4) ="), M.ixy, 6)) &&
      naechste(1, mit_wert(txt(3142, "It offen (m4) ="), M.it_offen, 6)) &&
      naechste(1, mit_wert(txt(3143, "It geschlossen (m4) ="), M.it_geschlossen, 6)) &&
      naechste(1, mit_wert(txt(3144, "Gesamt_It (m4) ="), M.it_gesamt, 6)) &&
      naechste(1, mit_wert(txt(3145, "Gesamt C_M (m6) ="), M.cm, 6)) &&
      naechste(1.5, mit_wert(txt(3146, "Gesamt I1 (m4) ="), M.i11, 6)) &&
      naechste(1, mit_wert(txt(3147, "Gesamt I2 (m4) ="), M.i22, 6)) &&
      naechste(1, mit_wert(txt(3148, "Winkel alpha (°) ="), M.alpha, 6)) &&
      naechste(1.5, mit_wert(txt(3129, "Gesamtfläche (m²) ="), M.a, 6)) && naechste(1.5, zellen) &&
      naechste(1, txt(3150, "Schubmittelpunktskoordinaten bzgl. Bezugspunkt")) && naechste(1, xy(M.xm, M.ym)) &&
      naechste(1, txt(3153, "Schubmittelpunktskoordinaten bzgl. Schwerpunkt")) &&
      naechste(1, xy(M.xm - M.xs, M.ym - M.ys));
  if (!alle || M.parameter.spannungen != 1) return 0;
  const auto& s = M.parameter;
  if (!naechste(1.5, txt(3154, "lnr       N(kN)     ex(m)     ey(m)    Mx(kNm)    My(kNm)     Vx(kN)     Vy(kN)")))
    return 0;
  // The bound keeps k within 0 to 19, the rows of the load arrays.
  const I8 nl = std::clamp<I8>(s.lastsaetze, 0, kMaxLastsaetze);
  for (I8 i = 1; i <= nl; ++i) {
    const std::size_t k = std::size_t(i - 1);
    if (!naechste(1, kbase::fwrite("(I2,1X,F12.2,F10.3,F10.3,4F11.2)",
                                    {i, s.n[k], s.ex[k], s.ey[k], s.mx[k], s.my[k], s.vx[k], s.vy[k]})))
      return 0;
  }
  // T36 puts the sums under their columns: a load row uses 2+1+12 places up to N and 2 times 10
  // for the eccentricities, so Mx starts at place 36. Eccentricities have no sum.
  if (!naechste(1, kbase::fwrite("(A3,F12.2,T36,4F11.2)", {"Sum", M.sum_n, M.sum_mx, M.sum_my, M.sum_vx, M.sum_vy})) ||
      !naechste(1.5, txt(3155, "     M1(kNm)     M2(kNm)      V1(kN)      V2(kN)")) ||
      !naechste(1, kbase::fwrite("(4F12.2)", {M.m11, M.m22, M.v11, M.v22})) ||
      !naechste(1.5, txt(3156, "Pnr  Normalspannung(kN/m²) Dehnung(o/oo)")))
    return 0;
  for (I8 p = 1; p <= M.np; ++p) {
    const auto& pt = M.pt[std::size_t(p)];
    if (!naechste(1, kbase::fwrite("(I3,T6,F12.3,T30,F10.7)", {p, pt.sigma, pt.dehnung}))) return 0;
  }
  if (!naechste(1.5, txt(3157, "Enr   tau1(kN/m²) tau2(kN/m²)   V(kN)   l(m)   l_zug(m)    N_Zug(kN)  N_Druck(kN)")))
    return 0;
  for (I8 e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[std::size_t(e)];
    if (!naechste(1, kbase::fwrite("(I3,T6,3F11.2,2F9.3,2F12.3)",
                                    {e, el.taua, el.taue, el.v, el.l, el.lzug, el.nzug, el.ndruck})))
      return 0;
  }
  return 0;
}

}  // namespace

// Layout of the record: words 0 to 4 hold the settings, 5 to 9 stay zero, and from 10 on follow
// seven blocks of 20 values. The last value of ey lands in word 130 + 19 = 149, the end of the
// record. A larger kMaxLastsaetze would make the blocks overlap, and any change here needs the
// same change in satz_aus_worten.
std::array<double, 150> kdw::satz_worte() {
  const auto& s = DW_MODELL.parameter;
  std::array<double, 150> w{};
  w[0] = wort_aus(s.spannungen);
  w[1] = s.g;
  w[2] = s.theta_max;
  w[3] = s.textabstand;
  w[4] = wort_aus(s.lastsaetze);
  for (std::size_t i = 0; i < std::size_t(kMaxLastsaetze); ++i) {
    w[10 + i] = s.n[i];
    w[30 + i] = s.mx[i];
    w[50 + i] = s.my[i];
    w[70 + i] = s.vx[i];
    w[90 + i] = s.vy[i];
    w[110 + i] = s.ex[i];
    w[130 + i] = s.ey[i];
  }
  return w;
}

// Reverses satz_worte word by word and checks no ranges. The number of load sets is therefore
// limited where it is used.
void kdw::satz_aus_worten(const std::array<double, 150>& w) {
  auto& s = DW_MODELL.parameter;
  s.spannungen = wort_in(w[0]);
  s.g = w[1];
  s.theta_max = w[2];
  s.textabstand = w[3];
  s.lastsaetze = wort_in(w[4]);
  for (std::size_t i = 0; i < std::size_t(kMaxLastsaetze); ++i) {
    s.n[i] = w[10 + i];
    s.mx[i] = w[30 + i];
    s.my[i] = w[50 + i];
    s.vx[i] = w[70 + i];
    s.vy[i] = w[90 + i];
    s.ex[i] = w[110 + i];
    s.ey[i] = w[130 + i];
  }
}

void ST_SCHUBMITTELPUNKT_VORBELEGEN() {
  auto& s = DW_MODELL.parameter;
  s = {};
  s.spannungen = 1;
  s.g = 8300000.0;
  s.theta_max = 0.00001;
  s.textabstand = 1.0;
  s.lastsaetze = 1;
  // All 20 load sets get -500 kN, not just the first, so a set added later at the prompt also
  // starts from this value. Moments, shear forces and eccentricities start at zero.
  s.n.fill(-500.0);
}

int ST_DUENNWANDIGE_PROFILE() {
  kdw::Werkzeuglauf lauf;
  // Every return below passes through lauf.ende, so the run is closed with its status on cancelled
  // and failed paths too.
  auto ende = [&lauf](int st) { return lauf.ende(st); };
  if (CHECK(1) != 0) return ende(1);
  auto& M = DW_MODELL;
  auto& s = M.parameter;
  {
    std::array<double, 150> w = kdw::satz_worte();
    if (kdw::Werkzeuglauf::block_lesen(kGruppe, kObjekt, w.data(), kWorte) != 0) return ende(1);
    kdw::satz_aus_worten(w);
  }
  I8 ja = s.spannungen == 0 ? 0 : 1;
  if (Q_JN(txt(3131, "Spannungen berechnen ?"), ja) != 0) return ende(0);
  s.spannungen = ja;
  if (ja == 1) {
    // Brings a stored count into the range of the prompt: 0 becomes 1, and 25 becomes 20.
    I8 nl = std::clamp<I8>(s.lastsaetze, 1, kMaxLastsaetze);
    if (BSINTD(kbase::L1("Anzahl Schnittgrößen"), nl, 1, kMaxLastsaetze) != 0) return ende(0);
    s.lastsaetze = nl;
    // The sums are built up with += below and DW_MODELL_RESET leaves them alone, so without this
    // line the loads of an earlier run would be added in.
    M.sum_n = M.sum_mx = M.sum_my = M.sum_vx = M.sum_vy = 0.0;
    for (I8 i = 1; i <= nl; ++i) {
      const std::size_t k = std::size_t(i - 1);
      const std::string nr = " " + std::to_string(i);
      auto wert = [&](const std::string& prompt, double& v, double grenze, I8 stellen) {
        return BSREALD(prompt + nr, v, -grenze, grenze, stellen) == 0;
      };
      if (!wert(txt(3132, "Normalkraft (kN)"), s.n[k], 1e10, 2) ||
          !wert(kbase::L1("Exzentrizität der Normalkraft ex bzgl. SP(m)"), s.ex[k], 10000, 3) ||
          !wert(kbase::L1("Exzentrizität der Normalkraft ey bzgl. SP(m)"), s.ey[k], 10000, 3) ||
          !wert(txt(3133, "Moment um die x-Achse Mx (kNm)"), s.mx[k], 1e10, 2) ||
          !wert(txt(3134, "Moment um die y-Achse My (kNm)"), s.my[k], 1e10, 2) ||
          !wert(txt(3135, "Querkraft in x-Richtung Qx (kN)"), s.vx[k], 1e10, 2) ||
          !wert(txt(3136, "Querkraft in y-Richtung Qy (kN)"), s.vy[k], 1e10, 2))
        return ende(0);
      M.sum_n += s.n[k];
      // Moves the eccentric normal force to the centroid. With N = -500, ex = 0.1, ey = 0.2 and no
      // entered moments, Mx gets -100 and My gets +50 kNm.
      M.sum_mx += s.mx[k] + s.n[k] * s.ey[k];
      M.sum_my += s.my[k] - s.n[k] * s.ex[k];
      M.sum_vx += s.vx[k];
      M.sum_vy += s.vy[k];
    }
    // G is stored in kN/m² but prompted in MN/m²: 8300000 appears as 8300 and is multiplied by
    // 1000 again after the entry.
    double g = s.g / 1000.0;
    if (BSREALD(txt(3137, "Schubmodul G (MN/m²)"), g, 1.0, 1e10, 1) != 0) return ende(0);
    s.g = g * 1000.0;
    if (BSREALD(txt(3138, "maximale Verdrillung theta (1/m)"), s.theta_max, -1e10, 1e10, 5) != 0) return ende(0);
  }
  if (BSREALD(txt(1236, "Faktor für Textabstand (1.0=Textboxhöhe)"), s.textabstand, 0.1, 10.0, 2) != 0)
    return ende(0);
  double x0 = 0, y0 = 0, ix = 0, iy = 0;
  I8 pk = 0;
  INILOC(ix, iy);
  if (BSPKT(txt(1237, "linker oberer Textpunkt"), x0, y0, pk, ix, iy, 1) != 0) return ende(0);

  {
    // Packed anew after the last prompt, so that the record carries the values just entered.
    const std::array<double, 150> w = kdw::satz_worte();
    if (lauf.beginnen(kGruppe, kObjekt, w.data(), kWorte) != 0) return ende(1);
  }
  // Has to come before the edges are taken over, since elements and points are appended to what
  // the model already holds.
  DW_MODELL_RESET();
  I8 genommen = 0;
  if (kanten_uebernehmen(genommen) != 0) return ende(1);
  if (genommen == 0) {
    OUT24(txt(3158, "Keine selektierten Kanten vorhanden"));
    return ende(1);
  }
  const I8 spannungen = s.spannungen;
  if (DW_SCHUBMITTELPUNKT(spannungen) != 0) return ende(1);
  if (textvorgabe(2, 2, 1, 2) == 0) {
    if (freitext(M.xs, M.ys, 0.0, "SP") != 0 || freitext(M.xm, M.ym, 0.0, "SM") != 0) return ende(0);
  }
  return ende(ergebnisse(x0, y0));
}

int ST_STATIK_MENUE() {
  std::string alt;
  // The choices lie end to end in fields of 80 bytes, and BSWAHLD gets this width and the count 4.
  // A new choice needs a padded field, a higher count and its own case below.
  alt += kbase::pad(txt(1231, "Schubmittelpunkt"), 80);
  alt += kbase::pad(txt(1232, "Querschnittswerte+Spannungen"), 80);
  alt += kbase::pad(txt(3764, "Schubmittelpunkt_dünnwandige_Profile"), 80);
  alt += kbase::pad(txt(3765, "Kanten_für_Schubmittelpunkt_festlegen"), 80);
  I8 wahl = 1;
  if (BSWAHLD(txt(1230, "Statik:"), alt.data(), 80, 4, wahl) != 0) return 0;
  auto nicht_da = [](std::string_view was) {
    OUT24(kbase::L1(std::string(was) + " ist in dieser Version nicht verfügbar"));
    return 1;
  };
  int st = 0;
  switch (wahl) {
    case 1:
      st = kdw::STATIK_BEFEHLE.aussteifung ? kdw::STATIK_BEFEHLE.aussteifung() : nicht_da("Schubmittelpunkt");
      break;
    case 2:
      st = kdw::STATIK_BEFEHLE.querschnittswerte ? kdw::STATIK_BEFEHLE.querschnittswerte()
                                                 : nicht_da("Querschnittswerte+Spannungen");
      break;
    case 3: st = ST_DUENNWANDIGE_PROFILE(); break;
    case 4: st = KA_WAND(); break;
    default: return 0;
  }
  // Only status 1 is passed on; any other result of a command counts as 0.
  return st == 1 ? 1 : 0;
}
