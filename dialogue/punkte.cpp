/*
 * Prompts for points and vectors of the plan. scan_punkt takes coordinates as tokens from the
 * type-ahead line; when the line runs out, it waits at the locator or the keyboard, writes what
 * comes into the line and scans again, so located and typed points take the same path. punkt()
 * then snaps, rounds or passes on the result, depending on the kind of prompt. LOCATOR_FLAG tells
 * it whether the point was located, and FANGART holds the snap mode. The start positions kept in
 * PLANSICHT link one prompt to the next.
 */
#include "dialogue/punkte.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/konstvek.h"
#include "core/drawdb/planblocks.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "graphics/gks.h"

namespace kdialog {

// 1 while BSPKT asks, 2 while BSFANG asks, 0 again when they end. BSPKT_KANTE reads it without
// setting it, so the value found there becomes its aperture type.
std::int64_t FANGART = 0;
// Set to 1 by a locator wait and to 0 by a typed reply. BSPKT and BSRAST move a point only when it
// is 1, so typed coordinates stay exactly as entered.
std::int64_t LOCATOR_FLAG = 0;

// Echo numbers are reduced to the types the locator event takes: 4 and 7 give 1, 5 and 8 give 2,
// the other positive ones 0, and zero or less gives -1.
std::int64_t echotyp(std::int64_t echo) {
  if (echo <= 0) return -1;
  if (echo == 4 || echo == 7) return 1;
  if (echo == 5 || echo == 8) return 2;
  return 0;
}

std::int64_t warte_wkid() { return warte_arbeitsplatz(); }

std::int64_t eingabezeile() {
  gint r = 0, c = 0;
  if (BILD.gktxgr) BILD.gktxgr(r, c);
  // Without the hook r stays 0, and the lower bound makes the result 1.
  return std::max<std::int64_t>(r - 1, 1);
}

void einfuegen_getrennt(std::string_view s) {
  auto& K = KOMMANDOZEILE;
  std::string a(kbase::trim_right(s));
  // The blank keeps the text apart from a token at the read position; "12" put directly before "7"
  // would be read as 127.
  if (K.lesepos <= K.laenge && !leer(K.at(K.lesepos))) a += ' ';
  if (K.lesepos + static_cast<std::int64_t>(kbase::trim_right(s).size()) > kKommandozeileNutzbar) {
    abbruch_einfuegen();
    return;
  }
  einfuegen(a);
}

namespace {

// Pi / 180, turning the typed angle from degrees into radians.
constexpr double kGrad = 0.01745329251994;
constexpr std::size_t kMeldung = 80;

enum class Art { pkt, fang, rast, loc, kante };
// What the scan needs next. After a polar length, Y stands for the angle.
enum Erwartet { X, Y };

std::string punkt_text(double x, double y) { return " " + g21_14(x) + " " + g21_14(y); }

// Inserts the abort marker after a cancelled locator wait: " ] " (" ]" near
// the end of the line). False when nothing can be inserted any more.
bool loc_abbruch() {
  auto& K = KOMMANDOZEILE;
  if (K.lesepos > kKommandozeileLaenge) return false;
  if (K.lesepos >= kKommandozeileLaenge - 3) return abbruch_einfuegen();
  einfuegen(" ] ");
  return true;
}

// The point scan. Returns 0 complete, 1 aborted.
int scan_punkt(std::string_view prompt, double& x, double& y, double x0, double y0,
               std::int64_t echo, std::int64_t aperturtyp) {
  auto& K = KOMMANDOZEILE;
  Erwartet erw = X;
  bool polar = false;
  double polar_l = 0;
  bool aus_fehler = false;
  Erwartet frage = X;  // coordinate of the keyboard prompt
  // Each pass either takes one token from the line or waits for input, which goes into the line
  // for the next pass to read. x and y are written as tokens arrive, so an abort can leave them
  // changed.
  for (;;) {
    bool warten = false;
    // A read position beyond the used length counts as an empty line; p > K.laenge then means that
    // nothing is left to read.
    std::int64_t p = K.lesepos <= K.laenge ? ifb(K.sicht(), K.lesepos, K.laenge) : K.laenge + 1;
    if (p > K.laenge) {
      warten = true;
    } else if (K.at(p) == '[') {
      // The bracket demands a wait even if more text follows. It is blanked so that the next pass
      // does not meet it again.
      K.at(p) = ' ';
      warten = true;
    }
    if (!warten) {
      char c = K.at(p);
      if (c == ']') {
        K.lesepos = p + 1;
        return 1;
      }
      std::int64_t fehler_nr = 0;
      std::string fehler_text;
      Erwartet fehler_bei = erw;
      // First position after the token, used to cut it out if it is refused. The branches that
      // read a real number replace it by the place where that reading stopped.
      std::int64_t weiter = token_weiter(p, false);
      auto nummer = [&](std::int64_t& n, std::int64_t& q) {
        q = p + 1;
        // The number must follow its letter directly: "V3" is taken, "V 3" is refused.
        if (q > K.laenge || leer(K.at(q))) return false;
        return readi(K.sicht(), q, K.laenge, n) == 0;
      };
      bool fertig = false;
      // A vector supplies both coordinates at once, so it is tested before the polar rule and may
      // replace a point that is only half entered.
      if (c == 'V' || c == 'v') {
        std::int64_t n = 0, q = 0;
        double vx = 0, vy = 0;
        fehler_bei = X;
        if (!nummer(n, q)) {
          fehler_nr = 737, fehler_text = "falsche Eingabe";
        } else if (VEKTOR_WERT(n, vx, vy) != 0) {
          fehler_nr = 739, fehler_text = "Vektor existiert nicht";
        } else {
          x = vx;
          y = vy;
          K.lesepos = q;
          fertig = true;
        }
      } else if (polar && !(c == 'l' || c == 'w')) {
        // After a polar length only the angle may follow.
        fehler_nr = 737, fehler_text = "falsche Eingabe", fehler_bei = X;
      } else if (c == 'K' || c == 'k') {
        std::int64_t n = 0, q = 0;
        double v = 0;
        if (!nummer(n, q)) {
          fehler_nr = 737, fehler_text = "falsche Eingabe";
        } else if (KONST_WERT(n, v) != 0) {
          fehler_nr = 736, fehler_text = "Konstante existiert nicht";
        } else {
          K.lesepos = q;
          // A constant fills just one coordinate, so it can be mixed with numbers: a constant for
          // x may be followed by a typed y.
          if (erw == X) {
            x = v;
            erw = Y;
          } else {
            y = v;
            fertig = true;
          }
        }
      } else if ((c == 'l' || c == 'w') && erw == X) {
        std::int64_t q = p;
        double l = 0;
        if (readr_z('l', K.sicht(), q, K.laenge, l) != 0) {
          fehler_nr = 737, fehler_text = "falsche Eingabe", weiter = q;
        } else {
          // Only the length is kept here; x and y cannot be computed before the angle is known.
          K.lesepos = q;
          polar = true;
          polar_l = l;
          erw = Y;
        }
      } else if ((c == 'l' || c == 'w') && erw == Y) {
        std::int64_t q = p;
        double w = 0;
        if (!polar || readr_z('w', K.sicht(), q, K.laenge, w) != 0) {
          // An angle without a length before it has no point to give.
          fehler_nr = 737, fehler_text = "falsche Eingabe", weiter = std::max(q, weiter);
          fehler_bei = polar ? Y : Y;
        } else {
          K.lesepos = q;
          // Length and angle count from the base point: base (10, 20), length 5 and angle 90 give
          // (10, 25), apart from rounding.
          x = x0 + polar_l * std::cos(w * kGrad);
          y = y0 + polar_l * std::sin(w * kGrad);
          fertig = true;
        }
      } else {
        std::int64_t q = p;
        double v = 0;
        if (readr_z('r', K.sicht(), q, K.laenge, v) != 0) {
          fehler_nr = 737, fehler_text = "falsche Eingabe", weiter = q;
        } else {
          K.lesepos = q;
          if (erw == X) {
            // With the letter r the value is an offset from the base point, otherwise the
            // coordinate itself: base x 10 and offset 3 give 13.
            x = c == 'r' ? x0 + v : v;
            erw = Y;
          } else {
            y = c == 'r' ? y0 + v : v;
            fertig = true;
          }
        }
      }
      // A coordinate beyond the plan's range is refused as the real prompts
      // refuse a value beyond their limits: the one typed, or the point that
      // a vector or a polar input gives (asked again from its x).
      std::string grenze;
      // An x is checked as soon as it is read, before y is asked for. A polar length alone is left
      // out because no coordinate exists yet.
      if (fehler_nr == 0 && (fertig || (erw == Y && !polar))) {
        // The negated comparison also refuses a NaN, which fabs(x) > limit would let through.
        const bool x_aus = !(std::fabs(x) <= kKoordinatenGrenze);
        const bool y_aus = fertig && !(std::fabs(y) <= kKoordinatenGrenze);
        if (x_aus || y_aus) {
          grenze = grenzen_meldung(-kKoordinatenGrenze, kKoordinatenGrenze, 3);
          // A bad y typed on its own is asked for again while x is kept. A vector or polar result
          // has no separate y to correct, so the whole point starts over.
          fehler_bei = x_aus || polar || c == 'V' || c == 'v' ? X : Y;
          fertig = false;
          K.lesepos = p;  // the token read goes again
        }
      }
      if (fertig) return 0;
      if (fehler_nr == 0 && grenze.empty()) continue;
      // Rejected: message, token removed and offered for correction.
      OUT24(grenze.empty() ? text_nr(fehler_nr, fehler_text, kMeldung) : grenze);
      // The token is copied before token_entfernen changes the line. Trailing blanks are dropped,
      // and p - 1 is needed because line positions count from 1 while the text array counts from
      // 0.
      std::int64_t e = weiter - 1;
      while (e >= p && (e > K.laenge || leer(K.at(e)))) --e;
      std::string token(K.text + p - 1, std::size_t(std::max<std::int64_t>(0, e - p + 1)));
      token_entfernen(p, weiter);
      std::memset(ANTWORTPUFFER, ' ', sizeof ANTWORTPUFFER);
      std::memcpy(ANTWORTPUFFER, token.data(), std::min<std::size_t>(token.size(), kAntwortLaenge));
      // Starting over from x must also forget the polar length, or the next plain number would be
      // refused.
      if (fehler_bei == X) {
        erw = X;
        polar = false;
      }
      frage = fehler_bei;
      // Sends even a refused x to the keyboard prompt, where the old token can be edited, instead
      // of to the locator.
      aus_fehler = true;
      warten = true;
    } else {
      frage = erw;
      aus_fehler = false;
    }
    // The locator gives a whole point, so it is used only when x is due. Once x has been read, a
    // missing y is asked for at the keyboard.
    if (frage == X && !aus_fehler) {
      // Locator wait.
      LOCATOR_FLAG = 1;
      OUT22(0, prompt);
      char puf[kAntwortLaenge];
      std::memset(puf, ' ', sizeof puf);
      gint laenge = 0, seg = 0, pickid = 0;
      double xr = x, yr = y;
      double apertur = PLAN_MASSSTAEBE.fangweite;
      // Without a current scale the aperture type is switched off.
      gint at = aktueller_massstab() < 1 ? 0 : aperturtyp;
      int st = BILD.loc_event ? BILD.loc_event(0, prompt, warte_wkid(), echotyp(echo), x0, y0, apertur, at,
                                               std::max<std::int64_t>(aktueller_massstab(), 0), xr, yr,
                                               seg, pickid, ">", eingabezeile(), 1, "PI", puf, kAntwortLaenge, laenge)
                              : 1;
      // A cancelled wait, or no event hook at all, goes into the line as a marker; the next pass
      // reads its "]" and returns 1 from there.
      if (st != 0) {
        if (!loc_abbruch()) return 1;
        continue;
      }
      if (laenge > 0) {
        LOCATOR_FLAG = 0;
        std::string a(kbase::trim_right({puf, std::size_t(std::min<gint>(laenge, kAntwortLaenge))}));
        if (K.lesepos >= kKommandozeileNutzbar ||
            K.lesepos + static_cast<std::int64_t>(a.size()) > kKommandozeileNutzbar) {
          if (!abbruch_einfuegen()) return 1;
        } else {
          einfuegen(a + " ");
        }
        continue;
      }
      // The located point is written out as text and scanned like typed input, so the range check
      // applies to it as well.
      std::string t(kbase::trim_right(punkt_text(xr, yr)));
      if (K.lesepos + static_cast<std::int64_t>(t.size()) > kKommandozeileNutzbar) {
        if (!abbruch_einfuegen()) return 1;
      } else {
        einfuegen(t);
      }
      continue;
    }
    // Keyboard prompt for the coordinate asked.
    if (!aus_fehler) std::memset(ANTWORTPUFFER, ' ', sizeof ANTWORTPUFFER);
    LOCATOR_FLAG = 0;
    OUT22(0, frage == X ? text_nr(734, "x-Koordinate") : text_nr(735, "y-Koordinate"));
    if (K.lesepos > kKommandozeileLaenge - 1) return 1;
    for (;;) {
      if (EDIT23(1, ANTWORTPUFFER, kAntwortLaenge, kAntwortLaenge) != 0) {
        if (!loc_abbruch()) return 1;
        break;
      }
      std::string_view a(ANTWORTPUFFER, kAntwortLaenge);
      // A blank reply is no answer; the same edit is offered again.
      if (kbase::used_length(a) == 0) continue;
      einfuegen_getrennt(a);
      break;
    }
  }
}

// Runs the scan and finishes the point as the prompt demands; only fang loops, until a point is
// caught. x0 and y0 are copies, so moving the base point here does not reach the caller.
int punkt(Art art, std::string_view prompt, double& x, double& y, std::int64_t* zeile, double x0,
          double y0, std::int64_t echo) {
  for (;;) {
    if (art == Art::pkt) FANGART = 1;
    else if (art == Art::fang) FANGART = 2;
    else if (art != Art::kante) FANGART = 0;
    // With WERTE.wiedergabe at 1, coordinates already waiting in the line count as located and are
    // snapped or rounded too.
    LOCATOR_FLAG = WERTE.wiedergabe == 1 ? 1 : 0;
    std::int64_t at = art == Art::pkt ? 1 : art == Art::fang ? 2 : art == Art::kante ? FANGART : 0;
    int st = scan_punkt(prompt, x, y, x0, y0, echo, at);
    if (st != 0) {
      if (art == Art::pkt || art == Art::fang) FANGART = 0;
      return 1;
    }
    switch (art) {
      case Art::pkt:
        // A located point goes to a plan point within reach, otherwise to the grid. For a typed
        // point zeile is not written, so the caller should set it beforehand.
        if (LOCATOR_FLAG == 1) {
          std::int64_t z = 0;
          PUNKT_FANGEN(x, y, z);
          if (zeile) *zeile = z;
          if (z == 0) RASTER_RUNDEN(x, y);
        }
        SET_INILOC(x, y);
        FANGART = 0;
        return 0;
      case Art::fang: {
        // Below echo 2 the next try takes the missed position as its base point; with higher
        // echoes the original base stays.
        if (echo < 2) {
          x0 = x;
          y0 = y;
        }
        std::int64_t z = 0;
        // Unlike pkt, fang also snaps typed coordinates, because its result must be an existing
        // plan point.
        PUNKT_FANGEN(x, y, z);
        if (z != 0) {
          if (zeile) *zeile = z;
          SET_INILOC(x, y);
          FANGART = 0;
          return 0;
        }
        OUT24(text_nr(740, "kein Punkt gefangen, nochmal !", kMeldung));
        continue;
      }
      case Art::rast:
        if (LOCATOR_FLAG == 1) RASTER_RUNDEN(x, y);
        SET_INILOC(x, y);
        return 0;
      case Art::loc:
        SET_INILOC(x, y);
        return 0;
      // Returned just as scanned, and not remembered as the next start position.
      case Art::kante:
        return 0;
    }
  }
}

// Window as x from, x to, y from, y to: that of the current scale if its number is valid,
// otherwise the zoom window.
void fenster(double f[4]) {
  std::int64_t m = aktueller_massstab();
  if (m >= 1 && m <= kdb::kScales) {
    for (int i = 0; i < 4; ++i) f[i] = PLAN_MASSSTAEBE.fenster[std::size_t(m)][std::size_t(i)];
  } else {
    for (int i = 0; i < 4; ++i) f[i] = zoomfenster()[i];
  }
}

// Keeps a remembered position only while it is visible, edges included. With a window of 0..100 by
// 0..50, a stored (120, 10) is replaced by the centre (50, 25).
void startpos(const double s[2], double& x, double& y) {
  double f[4];
  fenster(f);
  if (s[0] >= f[0] && s[0] <= f[1] && s[1] >= f[2] && s[1] <= f[3]) {
    x = s[0];
    y = s[1];
  } else {
    x = (f[0] + f[1]) / 2;
    y = (f[2] + f[3]) / 2;
  }
}

}  // namespace
}  // namespace kdialog

using namespace kdialog;

int BSPKT(std::string_view prompt, double& x, double& y, std::int64_t& zeile, const double& x0,
          const double& y0, const std::int64_t& echo) {
  return punkt(Art::pkt, prompt, x, y, &zeile, x0, y0, echo);
}
int BSFANG(std::string_view prompt, double& x, double& y, std::int64_t& zeile, const double& x0,
           const double& y0, const std::int64_t& echo) {
  return punkt(Art::fang, prompt, x, y, &zeile, x0, y0, echo);
}
int BSRAST(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
           const std::int64_t& echo) {
  return punkt(Art::rast, prompt, x, y, nullptr, x0, y0, echo);
}
int BSLOC(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
          const std::int64_t& echo) {
  return punkt(Art::loc, prompt, x, y, nullptr, x0, y0, echo);
}
int BSPKT_KANTE(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
                const std::int64_t& echo) {
  return punkt(Art::kante, prompt, x, y, nullptr, x0, y0, echo);
}

// The vector comes from a stored vector number or from two points: (10, 5) and (14, 2) give (4,
// -3). After an abort vx and vy are 0.
int BSVEK(double& vx, double& vy, double& x0, double& y0) {
  auto& K = KOMMANDOZEILE;
  vx = vy = 0;
  for (;;) {
    std::int64_t p = K.lesepos <= K.laenge ? ifb(K.sicht(), K.lesepos, K.laenge) : K.laenge + 1;
    if (p <= K.laenge && K.at(p) == ']') {
      K.lesepos = p + 1;
      return 1;
    }
    if (p <= K.laenge && K.at(p) == '[') {
      // The bracket is blanked and control goes straight on to the two points, without looking for
      // a vector number behind it.
      K.at(p) = ' ';
    } else if (p <= K.laenge && (K.at(p) == 'V' || K.at(p) == 'v')) {
      std::int64_t q = p + 1, n = 0;
      double a = 0, b = 0;
      bool zahl = q <= K.laenge && !leer(K.at(q)) && readi(K.sicht(), q, K.laenge, n) == 0;
      if (zahl && VEKTOR_WERT(n, a, b) == 0) {
        vx = a;
        vy = b;
        // The read position moves only on success, so a refused token is still at p when it is
        // removed below.
        K.lesepos = q;
        return 0;
      }
      OUT24(zahl ? text_nr(755, "Vektor existiert nicht", 50) : text_nr(754, "falsche Eingabe", 50));
      token_entfernen(p, token_weiter(p, false));
      OUT22(0, text_nr(753, "Vektornummer", 50));
      std::memset(ANTWORTPUFFER, ' ', sizeof ANTWORTPUFFER);
      if (K.lesepos > kKommandozeileLaenge - 1) return 1;
      if (EDIT23(1, ANTWORTPUFFER, kAntwortLaenge, kAntwortLaenge) != 0) {
        if (!abbruch_einfuegen()) return 1;
      } else {
        antwort_einfuegen({ANTWORTPUFFER, kAntwortLaenge - 1});
      }
      continue;
    }
    // Two points.
    std::int64_t z = 0;
    double x1 = x0, y1 = y0;
    if (BSPKT(text_nr(751, "Punkt 1 des Vektors", 50), x1, y1, z, x0, y0, 1) != 0) return 1;
    // Point 1 becomes the caller's new base point, even if point 2 is then aborted. A stored
    // vector leaves the base point alone.
    x0 = x1;
    y0 = y1;
    double x2 = x1, y2 = y1;
    // Point 1 is the base here, so relative input for point 2 gives the vector's components
    // directly. Echo 4 selects echo type 1.
    if (BSPKT(text_nr(752, "Punkt 2 des Vektors", 50), x2, y2, z, x1, y1, 4) != 0) return 1;
    vx = x2 - x1;
    vy = y2 - y1;
    return 0;
  }
}

void INILOC(double& x, double& y) { startpos(PLANSICHT.start_punkt, x, y); }
void SET_INILOC(const double& x, const double& y) {
  PLANSICHT.start_punkt[0] = x;
  PLANSICHT.start_punkt[1] = y;
}
// Picks keep their own start position, so picking an element does not move the start of the next
// point prompt.
void INILOC_PICK(double& x, double& y) { startpos(PLANSICHT.start_pick, x, y); }
void SET_INILOC_PICK(const double& x, const double& y) {
  PLANSICHT.start_pick[0] = x;
  PLANSICHT.start_pick[1] = y;
}

// Moves x and y onto the nearest plan point of the current scale within reach and returns its row.
// If none is caught, zeile is 0 and the coordinates stay unchanged.
void PUNKT_FANGEN(double& x, double& y, std::int64_t& zeile) {
  zeile = 0;
  double d = std::fabs(PLAN_MASSSTAEBE.fangweite);
  // A negative width is passed through GKLDCW first, since d is compared with differences of plan
  // coordinates below.
  if (PLAN_MASSSTAEBE.fangweite < 0) {
    double l = d;
    GKLDCW(0, l, d, std::max<std::int64_t>(aktueller_massstab(), 0));
    d = std::fabs(d);
  }
  const auto& P = P_FELD;
  if (P.anzahl <= 0) return;
  std::int64_t m = aktueller_massstab();
  double beste = 0;
  for (std::int64_t n = 1; n <= P.anzahl && n <= kdb::kPointRows; ++n) {
    if (P.typ(n) != kdb::PT_PUNKT || P.I(n, 2) != m || P.I(n, 5) <= 0) continue;
    double dx = P.X(n) - x, dy = P.Y(n) - y;
    // The reach is a square, not a circle: with d = 5 a point 4 away in both x and y still counts,
    // although its distance is about 5.66.
    if (std::fabs(dx) > d || std::fabs(dy) > d) continue;
    double a = std::sqrt(dx * dx + dy * dy);
    // The test on zeile admits the first candidate while beste is still 0. With equal distances
    // the later row wins.
    if (zeile == 0 || a <= beste) {
      zeile = n;
      beste = a;
    }
  }
  if (zeile != 0) {
    x = P.X(zeile);
    y = P.Y(zeile);
  }
}

void RASTER_RUNDEN(double& x, double& y) {
  // A grid width of 0 (no plan values yet) leaves the coordinate alone.
  const auto& S = PLAN_MASSSTAEBE;
  // With width 5 and offset 1, x = 12 gives nint(2.4) = 2, then 2 * 5 + 1 = 11. The two axes are
  // handled independently.
  if (S.raster_x > 0) x = double(nint(x / S.raster_x)) * S.raster_x + S.raster_dx;
  if (S.raster_y > 0) y = double(nint(y / S.raster_y)) * S.raster_y + S.raster_dy;
}
