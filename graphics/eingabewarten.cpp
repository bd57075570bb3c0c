#include "graphics/eingabewarten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/systime.h"
#include "core/drawdb/planblocks.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "graphics/bild_haken.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/layout.h"
#include "graphics/picking.h"
#include "graphics/zeileneditor.h"
#include "graphics/zoom.h"
#include "platform/eingabe.h"
#include "platform/panel.h"
#include "platform/raster.h"
#include "platform/zeichnen.h"

GKS_ECHO_t GKS_ECHO;
double kgks::WAHLFELD_OBEN = 0;
GKS_GUMMIBAND_t GKS_GUMMIBAND;

namespace {

GKS_BILDSCHIRM_t& B = GKS_BILDSCHIRM;
GKS_EINGABEZEILE_t& E = GKS_EINGABEZEILE;
GKS_GUMMIBAND_t& G = GKS_GUMMIBAND;

int i32(gint v) { return int(std::clamp<gint>(v, INT32_MIN, INT32_MAX)); }

std::string_view schnitt(std::string_view t, gint n) {
  if (n < 0) n = 0;
  return t.substr(0, std::min<std::size_t>(t.size(), std::size_t(n)));
}

double klemme(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

bool in_echogrenzen(double x, double y) {
  return x >= B.echo[0] && x <= B.echo[1] && y >= B.echo[2] && y <= B.echo[3];
}

void xor_linie(double x1, double y1, double x2, double y2, gint farbe) {
  W_XOR_LINIE(x1, y1, x2, y2, i32(farbe));
}

// The part of a line inside the rectangle r (left, right, bottom, top); false
// when none is.
bool im_rechteck(const double* r, double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1 - r[0], r[1] - x1, y1 - r[2], r[3] - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
  x1 += t0 * dx, y1 += t0 * dy;
  return true;
}

// The lowest row (device y) the echo and the text at the cursor may take:
// the graphics area's, or the first row above an open choice panel.
double frei_unten() {
  const double* g = B.grafik;
  const double w = kgks::WAHLFELD_OBEN;
  return w > g[2] && w < g[3] ? w + 1 : g[2];
}

// The graphics area the echo may take (left, right, bottom, top).
void echo_rechteck(double r[4]) {
  r[0] = B.grafik[0];
  r[1] = B.grafik[1];
  r[2] = frei_unten();
  r[3] = B.grafik[3];
}

// The echo stays in the graphics area: it never runs over the status
// panel, the dialogue lines, the menu column or an open choice panel (the
// pointer may move over them all the same).
void echo_linie(double x1, double y1, double x2, double y2, gint farbe) {
  double r[4];
  echo_rechteck(r);
  if (im_rechteck(r, x1, y1, x2, y2)) xor_linie(x1, y1, x2, y2, farbe);
}

void echo_zeichnen(const GKS_ECHO_t& e) {
  double r[4];
  echo_rechteck(r);
  const gint fk = B.fadenkreuzfarbe, gb = B.farben[9];
  echo_linie(e.x, r[2], e.x, r[3], fk);
  echo_linie(r[0], e.y, r[1], e.y, fk);
  if (e.typ == 1) {
    echo_linie(e.x0, e.y0, e.x, e.y, fk);
  } else if (e.typ == 2) {
    echo_linie(e.x0, e.y0, e.x, e.y0, fk);
    echo_linie(e.x0, e.y0, e.x0, e.y, fk);
  }
  gint start = 1;
  for (gint g = 1; g <= e.gruppen && g <= kGummiGruppen; ++g) {
    const gint k = G.punkte[g];
    for (gint i = start; i < start + k - 1; ++i) {
      if (i + 1 > G.gespeichert) break;
      const double xa = klemme(e.x + G.px[i], r[0], r[1]), ya = klemme(e.y + G.py[i], r[2], r[3]);
      const double xb = klemme(e.x + G.px[i + 1], r[0], r[1]),
                   yb = klemme(e.y + G.py[i + 1], r[2], r[3]);
      echo_linie(xa, ya, xb, yb, gb);
    }
    start += k;
  }
  if (e.aperturtyp > 0) {
    const gint f = e.aperturtyp == 1 ? fk : gb;
    const double xl = klemme(e.x - e.a, r[0], r[1]), xr = klemme(e.x + e.a, r[0], r[1]);
    const double yu = klemme(e.y - e.a, r[2], r[3]), yo = klemme(e.y + e.a, r[2], r[3]);
    echo_linie(xl, yu, xr, yu, f);
    echo_linie(xr, yu, xr, yo, f);
    echo_linie(xr, yo, xl, yo, f);
    echo_linie(xl, yo, xl, yu, f);
  }
}

std::string zahl(double v, int dez) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", dez, v);
  return b;
}

std::string meldetext() {
  if (!kdialog::HAKEN.meldung) return {};
  return std::string(kbase::trim_right(kdialog::HAKEN.meldung()));
}

void meldung_leeren() {
  if (kdialog::HAKEN.meldung_leeren) kdialog::HAKEN.meldung_leeren();
}

void textzeile(gint zeile, gint spalte, std::string_view text, gint farbe, gint hintergrund) {
  GKTXPO(zeile, spalte);
  GKTXCO(farbe);
  GKTXWR(hintergrund, 1, text, gint(text.size()));
}

// The cursor panel (overlay panel 1) at the pointer.
struct Cursorpanel {
  bool an = false, gezeigt = false;
  double hoehe = 0, breite = 0, x = 0, y = 0, dx = 5, dy = 0;
  void anlegen(double h) {
    an = true;
    hoehe = h;
    W_PANEL1_ANLEGEN(150 * B.cw, hoehe, 1);
    dy = hoehe + 4;
  }
  void weg() {
    if (an && gezeigt) W_PANEL1_WEG(x, y);
    gezeigt = false;
  }
  void zeigen(double px, double py, const std::vector<std::pair<std::string, gint>>& zeilen) {
    if (!an) return;
    W_PANEL1_LOESCHEN();
    std::size_t lang = 1;
    double zy = 0;
    for (const auto& z : zeilen) {
      W_PANEL1_TEXT(z.first.data(), int(z.first.size()), int(z.first.size()), 0.0, zy,
                    i32(z.second));
      lang = std::max(lang, z.first.size());
      zy += B.ch + B.g;
    }
    breite = double(lang) * B.cw;
    // Beside the pointer, but inside the graphics area: left of it where
    // the right edge is near, below it where the top edge is.
    const double* g = B.grafik;
    x = px + dx;
    if (x + breite > g[1]) x = px - dx - breite;
    x = std::max(x, g[0]);
    y = py + dy;
    if (y > g[3]) y = py - 4;
    y = std::max(y, frei_unten() + hoehe);
    W_PANEL1_ZEIGEN(x, y, breite, hoehe);
    gezeigt = true;
  }
};

// The readout of a locator wait: the panel lines or the two top rows.
struct Anzeige {
  gint echotyp = 0, modus = 0, tnr = 1, wkid = 1;
  double sx = 0, sy = 0;  // start point, world
  std::string prompt;
  Cursorpanel* panel = nullptr;
  bool zeilen_benutzt = false;

  void zeigen(double px, double py) {
    double wx = 0, wy = 0;
    GKDCWC(px, py, wx, wy, tnr, wkid);
    const bool rel = echotyp == 1 || echotyp == 2;
    const double vx = rel ? wx - sx : wx, vy = rel ? wy - sy : wy;
    if (panel && panel->an) {
      std::string z = rel ? "dx:" : "x:";
      z += zahl(vx, 4) + (rel ? " dy:" : " y:") + zahl(vy, 4);
      if (rel) {
        double d = 0, w = 0;
        d = std::hypot(vx, vy);
        w = std::atan2(vy, vx);
        if (w < 0) w += 6.283185307179586;
        if (std::fabs(vx) < 1e-30 && std::fabs(vy) < 1e-30) w = 0;
        z += " " + zahl(d, 4) + " " + zahl(w * 57.29577951308232, 1) + "\xb0";
      }
      const gint m = kgks::aktueller_massstab();
      const double nenner =
          m >= 1 && m <= kdb::kScales ? PLAN_MASSSTAEBE.nenner[std::size_t(m)] : 1.0;
      z += " M1:" + zahl(nenner, 1);
      std::vector<std::pair<std::string, gint>> zeilen;
      zeilen.push_back({prompt, B.farben[11]});
      if (modus == 0) zeilen.push_back({z, B.farben[11]});
      const std::string m2 = meldetext();
      if (!m2.empty()) zeilen.push_back({m2, B.farben[12]});
      panel->zeigen(px, py, zeilen);
      return;
    }
    if (B.w <= 1024) return;
    zeilen_benutzt = true;
    std::string kopf(25, ' ');
    if (rel) {
      kopf[10] = 'D', kopf[11] = 'X', kopf[23] = 'D', kopf[24] = 'Y';
    } else {
      kopf[11] = 'X', kopf[24] = 'Y';
    }
    char werte[64];
    std::snprintf(werte, sizeof werte, "%12.3f %12.3f", vx, vy);
    std::string w(werte);
    w = kbase::pad(w, 25);
    textzeile(1, B.spalten - 24, kopf, B.farben[10], 1);
    textzeile(2, B.spalten - 24, w, B.farben[11], 1);
  }
  void leeren() {
    if (!zeilen_benutzt) return;
    const std::string leer(25, ' ');
    textzeile(1, B.spalten - 24, leer, B.farben[11], 1);
    textzeile(2, B.spalten - 24, leer, B.farben[11], 1);
    zeilen_benutzt = false;
  }
};

void warten(gint art, gint verb, gint& taste, double& x, double& y, gint& knopf, gint& rad) {
  GKWAIT(1, art, verb, taste, x, y, knopf, rad);
}

// Waits for the next event; false when the screen build asked for a restart
// meanwhile, whose word then goes to neustart.
bool warten_ohne_neustart(gint art, gint verb, gint& taste, double& x, double& y, gint& knopf,
                          gint& rad, int& neustart) {
  warten(art, verb, taste, x, y, knopf, rad);
  if (kgks::GKS_NEUSTART == 0) return true;
  neustart = int(kgks::GKS_NEUSTART);
  return false;
}

gint art_von(gint wkid) { return GKS_ARBEITSPLATZ.wk[wkid].art; }
gint verb_von(gint wkid) { return GKS_ARBEITSPLATZ.wk[wkid].verbindung; }

}  // namespace

void LOC_ECHO(const gint& modus, const gint& echotyp, const gint& aperturtyp, const double& x,
              const double& y, const double& a, const double& x0, const double& y0) {
  if (modus == 1) {
    GKS_ECHO_t e;
    e.x = x;
    e.y = y;
    e.x0 = x0;
    e.y0 = y0;
    e.a = a;
    e.typ = echotyp;
    e.aperturtyp = aperturtyp;
    e.gruppen = G.gruppen;
    echo_zeichnen(e);
    e.sichtbar = true;
    GKS_ECHO = e;
  } else if (modus == 0) {
    echo_zeichnen(GKS_ECHO);
    GKS_ECHO.sichtbar = false;
  }
}

void LOC_DEF(const gint& gruppen, const gint* punkte, const double* dx, const double* dy) {
  G.gruppen = std::clamp<gint>(gruppen, 0, kGummiGruppen);
  gint summe = 0;
  for (gint g = 1; g <= G.gruppen; ++g) {
    G.punkte[g] = std::max<gint>(punkte[g - 1], 0);
    summe += G.punkte[g];
  }
  for (gint g = G.gruppen + 1; g <= kGummiGruppen; ++g) G.punkte[g] = 0;
  G.gespeichert = std::min<gint>(summe, kGummiPunkte);
  for (gint i = 1; i <= G.gespeichert; ++i) {
    G.dx[i] = dx[i - 1];
    G.dy[i] = dy[i - 1];
  }
}

void LOC_SET_ZIEHEN(const gint& modus) { G.ziehen = modus; }
void LOC_GET_ZIEHEN(gint& modus) { modus = G.ziehen; }
void LOC_SET_ZIEHABSTAND(const double& weg) { G.mindestweg = weg; }
void GKSRST(const gint& wert) { kgks::GKS_NEUSTART = wert; }

int LOC_EVENT(const gint& modus, std::string_view prompt, const gint& prompt_laenge,
              const gint& wkid, const gint& echotyp, const double& x0, const double& y0,
              const double& apertur, const gint& aperturtyp, const gint& tnr, double& x,
              double& y, gint& segment, gint& pickid, std::string_view zeilenprompt,
              const gint& zp_laenge, const gint& zeile, const gint& cursor,
              std::string_view optionen, const gint& opt_laenge, char* antwort,
              const gint& kapazitaet, gint& antwortlaenge) {
  if (wkid < 1 || wkid > kArbeitsplaetze) {
    GKSERR("loc_event: wk_id wrong");
    GKCLGR();
    return 1;
  }
  const gint art = art_von(wkid), verb = verb_von(wkid);
  GKCLWI();
  gint R = 0, C = 0;
  GKTXGR(R, C);
  const gint cap = std::max<gint>(kapazitaet, 0);
  kgks::eingabezeile_einrichten(zeilenprompt, zp_laenge, zeile, cap, schnitt(optionen, opt_laenge),
                                antwort, cap, cursor, antwortlaenge, false);
  bool erste_regel = antwortlaenge >= 1;
  Cursorpanel panel;
  Anzeige anzeige;
  anzeige.echotyp = echotyp;
  anzeige.modus = modus;
  anzeige.tnr = tnr;
  anzeige.wkid = wkid;
  anzeige.sx = x0;
  anzeige.sy = y0;
  anzeige.prompt = std::string(kbase::trim_right(schnitt(prompt, prompt_laenge)));
  anzeige.panel = &panel;
  if (kgks::VORGABEN.cursortext == 1) {
    double h = B.ch + B.g;
    if (modus == 0) h *= 2;
    if (!meldetext().empty()) h += B.ch + B.g;
    panel.anlegen(h);
  }
  const GksArbeitsplatz& wk = GKS_ARBEITSPLATZ.wk[wkid];
  enum Ende { Annehmen, Getippt, Abbruch, Zoom, Pan };
  double px = 0, py = 0, sdx = 0, sdy = 0;
  gint rad_ende = 0;
  auto start = [&]() {
    GKWCDC(x0, y0, sdx, sdy, tnr, wkid);
    double vx = sdx, vy = sdy;
    if (vx < wk.viewport[0] || vx > wk.viewport[1]) vx = (wk.viewport[1] - wk.viewport[0]) / 2;
    if (vy < wk.viewport[2] || vy > wk.viewport[3]) vy = (wk.viewport[3] - wk.viewport[2]) / 2;
    px = vx;
    py = vy;
  };
  start();
  for (;;) {
    // Show (step 5).
    GKCLWI();
    GKCURS(art, verb, px, py);
    kgks::GKS_NEUSTART = 0;
    const gint t = tnr >= 0 && tnr < kTransformationen ? tnr : 0;
    double a = apertur >= 0 ? apertur * GKS_TRANSFORMATION.sx[t] * wk.ndcdc[0]
                            : std::fabs(apertur) / std::max(GKS_GERAET.pixel_m[0], 1e-12);
    if (panel.an) panel.dx = 5 + (aperturtyp > 0 ? a : 0);
    const bool echo = echotyp != -1;
    auto echo_an = [&]() {
      if (!echo) return;
      anzeige.zeigen(px, py);
      LOC_ECHO(1, echotyp, aperturtyp, px, py, a, sdx, sdy);
    };
    auto echo_weg = [&]() {
      if (echo && GKS_ECHO.sichtbar) LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
      panel.weg();
    };
    auto bewegen = [&](double nx, double ny) {
      if (!in_echogrenzen(nx, ny)) return;
      if (nx == px && ny == py) return;
      echo_weg();
      px = nx;
      py = ny;
      echo_an();
    };
    if (echo) {
      const double sx_ = GKS_TRANSFORMATION.sx[t] * wk.ndcdc[0];
      const double sy_ = GKS_TRANSFORMATION.sy[t] * wk.ndcdc[1];
      for (gint i = 1; i <= G.gespeichert; ++i) {
        G.px[i] = G.dx[i] * sx_;
        G.py[i] = G.dy[i] * sy_;
      }
    }
    echo_an();
    // Waiting (steps 7 and 8).
    Ende ende = Annehmen;
    int neustart = 0;
    // Follows the pointer until no button is reported; false on a restart.
    auto verfolgen = [&](bool ziehen) -> bool {
      for (;;) {
        gint tk = 0, kn = 0, rd = 0;
        double ex = 0, ey = 0;
        if (!warten_ohne_neustart(art, verb, tk, ex, ey, kn, rd, neustart)) return false;
        if (tk != 0) continue;
        if (ziehen && G.ziehen == kZiehen) {
          double wx = 0, wy = 0;
          GKDCWC(ex, ey, wx, wy, tnr, wkid);
          if (std::hypot(wx - x0, wy - y0) >= G.mindestweg) {
            bewegen(ex, ey);
            px = ex;
            py = ey;
            return true;
          }
        }
        if (kn != 0 || rd != 0) {
          bewegen(ex, ey);
          continue;
        }
        if (ziehen) G.ziehen = kZiehenAus;
        bewegen(ex, ey);
        px = ex;
        py = ey;
        return true;
      }
    };
    bool fertig = false;
    while (!fertig) {
      gint taste = 0, knopf = 0, rad = 0;
      double ex = 0, ey = 0;
      if (!warten_ohne_neustart(art, verb, taste, ex, ey, knopf, rad, neustart)) break;
      if (modus == 10 && taste == 0 && (knopf == 2 || rad != 0)) {
        knopf = 0;
        rad = 0;
      }
      if (taste != 0) {
        if (erste_regel && kgks::ersetzt_vorgabe(taste)) kgks::vorgabe_verwerfen();
        erste_regel = false;
        const int r = GKEDKY(taste, E.zeile, E.erste_spalte, E.feldbreite, E.eintrag[0],
                             gint(kEditpuffer), E.cursor, E.laenge, E.versatz);
        if (r == 1) {
          if (E.laenge > 0) {
            if (antwort && cap > 0)
              std::memcpy(antwort, E.eintrag[0],
                          std::size_t(std::min<gint>(cap, gint(kEditpuffer))));
            antwortlaenge = std::min(E.laenge, cap);
            ende = Getippt;
          } else {
            ende = Annehmen;
          }
          fertig = true;
        } else if (r == 2) {
          antwortlaenge = 0;
          if (antwort && cap > 0) std::memset(antwort, ' ', std::size_t(cap));
          ende = Abbruch;
          fertig = true;
        }
        continue;
      }
      if (rad != 0) {
        px = ex;
        py = ey;
        rad_ende = rad;
        ende = Zoom;
        fertig = true;
      } else if (knopf == 1) {
        echo_weg();
        px = ex;
        py = ey;
        echo_an();
        if (G.ziehen == kZiehen) {
          if (!verfolgen(true)) break;
        }
        ende = Annehmen;
        fertig = true;
      } else if (knopf == 2) {
        px = ex;
        py = ey;
        ende = Pan;
        fertig = true;
      } else if (knopf == 3 || knopf == 4) {
        if (!verfolgen(false)) break;
        ende = Abbruch;
        fertig = true;
      } else {
        if (echo) {
          bewegen(ex, ey);
        } else if (in_echogrenzen(ex, ey)) {
          px = ex;
          py = ey;
        }
      }
    }
    if (neustart != 0) {
      // The screen was rebuilt or redrawn: the echo went with the old picture.
      GKS_ECHO.sichtbar = false;
      panel.gezeigt = false;
      if (neustart == 1) start();
      continue;
    }
    // End of the wait (step 9).
    echo_weg();
    if (ende == Abbruch) {
      anzeige.leeren();
      GKCLGR();
      return 1;
    }
    if (ende != Getippt && modus != 8) {
      // The hot areas lie outside the graphics area: tested before the refusal.
      if (GKHOTT(double(kraster::R(px)), double(kraster::R(py))) == 1) {
        start();
        continue;
      }
      gint klasse = 0;
      GKGRIN(px, py, klasse);
      if (klasse != 0) {
        GKBEEP();
        anzeige.leeren();
        GKCLGR();
        return 1;
      }
    }
    GKDCWC(px, py, x, y, tnr, wkid);
    anzeige.leeren();
    if (ende == Zoom) {
      double xn = 0, yn = 0;
      GKDCND(px, py, xn, yn, wkid);
      const double f = double(rad_ende) / 120.0 * kgks::VORGABEN.zoomfaktor;
      ZOOM_DYNAMISCH(0, f, xn, yn, xn, yn);
      const double wx = x, wy = y;
      GKWCDC(wx, wy, px, py, tnr, wkid);
      GKWCDC(x0, y0, sdx, sdy, tnr, wkid);
      continue;
    }
    if (ende == Pan) {
      double xn = 0, yn = 0;
      GKDCND(px, py, xn, yn, wkid);
      PAN_DYNAMISCH(kgks::VORGABEN.panfaktor, xn, yn);
      kshell::warte_hs(2);
      continue;
    }
    segment = 0;
    pickid = 0;
    if (modus == 9 || modus == 10) {
      double xn = 0, yn = 0;
      GKDCND(px, py, xn, yn, wkid);
      GKPICK(xn, yn, segment, pickid);
    }
    GKCLGR();
    meldung_leeren();
    return 0;
  }
}

int CHOICE_EVENT(const gint& modus, std::string_view prompt, const gint& prompt_laenge,
                 std::string_view eintraege, const gint& eintrag_laenge, const gint& anzahl,
                 std::string_view zeilenprompt, const gint& zp_laenge, const gint& zeile,
                 const gint& cursor, std::string_view optionen, const gint& opt_laenge,
                 char* antwort, const gint& kapazitaet, gint& antwortlaenge, const gint& wkid,
                 const double& x0, const double& y0, double& x, double& y, gint& wahl,
                 gint& segment, gint& pickid) {
  auto abbruch = [&]() {
    if (modus != 1) {
      meldung_leeren();
      if (kdialog::HAKEN.cout24) kdialog::HAKEN.cout24();
    }
    GKCLGR();
    return 1;
  };
  if (wkid < 1 || wkid > kArbeitsplaetze) return abbruch();
  const gint art = art_von(wkid), verb = verb_von(wkid);
  GKCLWI();
  gint R = 0, C = 0;
  GKTXGR(R, C);
  const gint cap = std::max<gint>(kapazitaet, 0);
  kgks::eingabezeile_einrichten(zeilenprompt, zp_laenge, zeile, cap, schnitt(optionen, opt_laenge),
                                antwort, cap, cursor, antwortlaenge, false);
  std::string hover;
  gint hover_eintrag = 0;
  wahl = 0;
  segment = 0;
  pickid = 0;
  antwortlaenge = 0;
  Cursorpanel panel;
  std::vector<std::pair<std::string, gint>> panelzeilen;
  if (modus == 1 && kgks::VORGABEN.cursortext == 1) {
    const std::string m = meldetext();
    double h = B.ch + B.g;
    if (!m.empty()) h *= 2;
    panel.anlegen(h);
    panelzeilen.push_back({std::string(kbase::trim_right(schnitt(prompt, prompt_laenge))),
                           B.farben[11]});
    if (!m.empty()) panelzeilen.push_back({m, B.farben[12]});
  }
  const bool doppel_aktiv = modus == 0 || modus == -1;
  auto eintrag = [&](gint n) -> std::string_view {
    const gint l = std::max<gint>(eintrag_laenge, 0);
    const std::size_t a = std::size_t((n - 1) * l);
    if (a >= eintraege.size()) return {};
    return eintraege.substr(a, std::min<std::size_t>(std::size_t(l), eintraege.size() - a));
  };
  auto hover_zeigen = [&](std::string_view text) {
    const std::string leer(59, ' ');
    textzeile(6, 2, leer, B.farben[11], 1);
    if (!text.empty())
      textzeile(6, 2, text.substr(0, std::size_t(std::max<gint>(C - 2, 0))), B.farben[11], 0);
  };
  double px = x0, py = y0;
  // Not on the choice panel: its alternatives stay readable.
  if (frei_unten() > B.grafik[2] && py < frei_unten()) py = std::min(frei_unten() + B.ch + B.g, B.grafik[3]);
  for (;;) {
    GKCURS(art, verb, px, py);
    kgks::GKS_NEUSTART = 0;
    auto zeigen = [&]() {
      panel.zeigen(px, py, panelzeilen);
      LOC_ECHO(1, 0, 0, px, py, 0, 0, 0);
    };
    auto weg = [&]() {
      if (GKS_ECHO.sichtbar) LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
      panel.weg();
    };
    auto bewegen = [&](double nx, double ny) {
      if (!in_echogrenzen(nx, ny) || (nx == px && ny == py)) return;
      weg();
      px = nx;
      py = ny;
      zeigen();
    };
    zeigen();
    enum Ende { Klick, Getippt, Abbruch, Zoom, Pan };
    Ende ende = Klick;
    bool rechts = false;
    gint rad_ende = 0, losgelassen = 0;
    int neustart = 0;
    auto verfolgen = [&]() -> bool {
      for (;;) {
        gint tk = 0, kn = 0, rd = 0;
        double ex = 0, ey = 0;
        if (!warten_ohne_neustart(art, verb, tk, ex, ey, kn, rd, neustart)) return false;
        if (tk != 0) continue;
        bewegen(ex, ey);
        if (kn == 0 && rd == 0) return true;
      }
    };
    bool fertig = false;
    while (!fertig) {
      gint taste = 0, knopf = 0, rad = 0;
      double ex = 0, ey = 0;
      if (!warten_ohne_neustart(art, verb, taste, ex, ey, knopf, rad, neustart)) break;
      if (taste != 0) {
        const int r = GKEDKY(taste, E.zeile, E.erste_spalte, E.feldbreite, E.eintrag[0],
                             gint(kEditpuffer), E.cursor, E.laenge, E.versatz);
        if (r == 1) {
          ende = E.laenge > 0 ? Getippt : Klick;
          fertig = true;
        } else if (r == 2) {
          x = px;
          y = py;
          weg();
          antwortlaenge = 0;
          return abbruch();
        }
        continue;
      }
      if (modus == 0 && rad != 0) {
        rad_ende = rad;
        px = ex;
        py = ey;
        ende = Zoom;
        fertig = true;
      } else if ((modus == 0 || modus == -1) && knopf == 2) {
        px = ex;
        py = ey;
        ende = Pan;
        fertig = true;
      } else if (knopf == 1) {
        bewegen(ex, ey);
        if (!verfolgen()) break;
        losgelassen = 1;
        fertig = true;
      } else if (knopf == 3 || knopf == 4) {
        rechts = true;
        bewegen(ex, ey);
        if (!verfolgen()) break;
        losgelassen = knopf == 3 ? 3 : 4;
        fertig = true;
      } else if (knopf == 0 && rad == 0) {
        bewegen(ex, ey);
        if (modus == 0) {
          gint z = 0;
          const bool im_menue = GKMEHI(px, py, z) == 1;
          std::string_view t;
          if (im_menue && z >= 1 && z <= anzahl) t = kbase::trim_right(eintrag(z));
          if (!t.empty()) {
            if (z != hover_eintrag) {
              hover_zeigen(t);
              hover_eintrag = z;
            }
          } else if (hover_eintrag != 0) {
            hover_zeigen({});
            hover_eintrag = 0;
          }
        }
      }
    }
    if (neustart != 0) {
      GKS_ECHO.sichtbar = false;
      panel.gezeigt = false;
      if (neustart == 1) {
        px = x0;
        py = y0;
      }
      continue;
    }
    weg();
    if (ende == Zoom || ende == Pan) {
      double xn = 0, yn = 0;
      GKDCND(px, py, xn, yn, wkid);
      if (ende == Zoom) {
        const double f = double(rad_ende) / 120.0 * kgks::VORGABEN.zoomfaktor;
        double wx = 0, wy = 0;
        const gint t = GKS_TRANSFORMATION.aktuell;
        GKDCWC(px, py, wx, wy, t, wkid);
        ZOOM_DYNAMISCH(0, f, xn, yn, xn, yn);
        GKWCDC(wx, wy, px, py, t, wkid);
      } else {
        PAN_DYNAMISCH(kgks::VORGABEN.panfaktor, xn, yn);
        kshell::warte_hs(2);
      }
      continue;
    }
    if (ende == Getippt) {
      if (rechts) {
        antwortlaenge = 0;
        if (antwort && cap > 0) std::memset(antwort, ' ', std::size_t(cap));
        wahl = -999;
      } else {
        if (antwort && cap > 0)
          std::memcpy(antwort, E.eintrag[0], std::size_t(std::min<gint>(cap, gint(kEditpuffer))));
        antwortlaenge = std::min(E.laenge, cap);
      }
      x = px;
      y = py;
    } else {
      x = px;
      y = py;
      bool doppel_links = false, doppel_rechts = false;
      if (doppel_aktiv && (losgelassen == 1 || losgelassen == 3) &&
          kgks::VORGABEN.doppelklick >= 1) {
        const std::int64_t t0 = kbase::monotonic_hundredths();
        for (long n = 0; n < 10000000; ++n) {
          gint tk = 0, kn = 0, rd = 0;
          double ex = 0, ey = 0;
          GKWAIT(0, art, verb, tk, ex, ey, kn, rd);
          if (tk != 0 || rd != 0 || (kn != 0 && kn != 1 && kn != 3)) {
            // A key, a wheel turn or another button within the double-click
            // time is no second click: it ends the polling and stays for the
            // next wait instead of being lost.
            kgks::ereignis_zurueckstellen(tk, ex, ey, kn, rd);
            break;
          }
          if (kn == 1 || kn == 3) {
            if (kn == 1)
              doppel_links = true;
            else {
              doppel_rechts = true;
              rechts = false;
            }
            // The second click's release.
            for (int m = 0; m < 100000; ++m) {
              GKWAIT(1, art, verb, tk, ex, ey, kn, rd);
              if (tk == 0 && kn == 0 && rd == 0) break;
            }
            break;
          }
          if (kbase::monotonic_hundredths() - t0 >= kgks::VORGABEN.doppelklick) break;
          // Nothing came: sleep a hundredth instead of spinning.
          kbase::monotonic_sleep(1);
        }
      }
      auto picken = [&]() {
        double xn = 0, yn = 0;
        GKDCND(px, py, xn, yn, wkid);
        GKPICK(xn, yn, segment, pickid);
        return segment > 0;
      };
      const double rx = double(kraster::R(px)), ry = double(kraster::R(py));
      if (modus == 0) {
        gint z = 0;
        if (GKHOTT(rx, ry) == 1) {
          wahl = -1;
        } else if (GKMEHI(px, py, z) == 1) {
          wahl = rechts ? -999 : z;
        } else if (picken()) {
          wahl = rechts ? -3 : doppel_links ? -4 : doppel_rechts ? -5 : -2;
        } else {
          wahl = doppel_links ? -991 : doppel_rechts ? -992 : -999;
        }
      } else if (modus == 1) {
        if (rechts) {
          GKCLGR();
          return 1;
        }
        if (kgks::VORGABEN.wahl_pick == 1) {
          picken();
          wahl = -2;
        } else {
          wahl = 0;
        }
      } else {
        if (GKHOTT(rx, ry) == 1)
          wahl = -1;
        else if (!rechts)
          wahl = 0;
        else
          wahl = picken() ? -3 : -999;
      }
    }
    GKCLGR();
    if (modus != 1) {
      meldung_leeren();
      if (kdialog::HAKEN.cout24) kdialog::HAKEN.cout24();
    }
    return 0;
  }
}

int GKLOCD(const gint& wkid, const gint&, const double& x0, const double& y0, double& x,
           double& y) {
  if (wkid < 1 || wkid > kArbeitsplaetze) return 1;
  const gint art = art_von(wkid), verb = verb_von(wkid);
  double px = x0, py = y0;
  for (;;) {
    GKCLWI();
    GKCURS(art, verb, px, py);
    kgks::GKS_NEUSTART = 0;
    LOC_ECHO(1, 0, 0, px, py, 0, 0, 0);
    auto weg = [&]() {
      if (GKS_ECHO.sichtbar) LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
    };
    bool neu = false;
    for (;;) {
      gint taste = 0, knopf = 0, rad = 0;
      double ex = 0, ey = 0;
      warten(art, verb, taste, ex, ey, knopf, rad);
      if (kgks::GKS_NEUSTART != 0) {
        if (kgks::GKS_NEUSTART == 1) {
          px = x0;
          py = y0;
        }
        GKS_ECHO.sichtbar = false;
        neu = true;
        break;
      }
      if (taste == 27) {
        weg();
        return 1;
      }
      if (taste == 13) {
        weg();
        x = px;
        y = py;
        return 0;
      }
      if (taste != 0) continue;
      if (knopf == 1 || knopf == 3) {
        const gint k = knopf;
        auto folgen = [&](double nx, double ny) {
          if (!in_echogrenzen(nx, ny) || (nx == px && ny == py)) return;
          weg();
          px = nx;
          py = ny;
          LOC_ECHO(1, 0, 0, px, py, 0, 0, 0);
        };
        folgen(ex, ey);
        for (;;) {
          warten(art, verb, taste, ex, ey, knopf, rad);
          if (taste != 0) continue;
          folgen(ex, ey);
          if (knopf == 0) break;
        }
        weg();
        x = px;
        y = py;
        return k == 1 ? 0 : 1;
      }
      if (in_echogrenzen(ex, ey) && (ex != px || ey != py)) {
        weg();
        px = ex;
        py = ey;
        LOC_ECHO(1, 0, 0, px, py, 0, 0, 0);
      }
    }
    if (neu) continue;
  }
}
