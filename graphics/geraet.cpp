/*
 * Turns output in device coordinates into driver calls for the screen, a printer page or a
 * metafile, and brings keyboard and mouse input back. GKDOPN opens a device and reports its pixel
 * range and its size in metres; the plan drawing routines then ask ausgabeziel where the current
 * workstation type leads and pass their arguments on, narrowed to the driver's int. GKPGBG and
 * GKPGEN bracket a page, and GKDCLS ends a print job. GKS_GERAET carries the flag, the page
 * counter and the failure mark between these calls. The key waits at the end rest on GKWAIT.
 */
#include "graphics/geraet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/sysservice.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "graphics/bildschirm.h"
#include "graphics/farben.h"
#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "platform/ausgabe.h"
#include "platform/flaechen.h"
#include "platform/raster.h"
#include "platform/zeichnen.h"

GKS_GERAET_t GKS_GERAET;

namespace kgks {

gint GKS_NEUSTART = 0;

void textmass(const char* text, int laenge, const int& code, const int& fett, const int& kursiv,
              const int& unterstrichen, const double& breitenfaktor, const double& abstandsfaktor,
              const double& winkel, const double& groesse, double& breite, double& hoehe,
              double& abstieg, double& versal) {
  int b = 0, h = 0, a = 0, v = 0;
  W_TEXTMASS(text, laenge, 0, b, h, a, v, code, fett, kursiv, unterstrichen, breitenfaktor,
             abstandsfaktor, winkel, groesse);
  breite = b;
  hoehe = h;
  abstieg = a;
  versal = v;
}

// Type 21 opens like a screen in GKDOPN but draws nothing here. GOPWK puts akt_typ back after
// opening a printer or metafile, so output moves there only once akt_typ itself has become 22 or
// 23.
int ausgabeziel() {
  const gint t = GKS_ARBEITSPLATZ.akt_typ;
  if (t == 8) return 1;
  if (t == 22 || t == 23) return 2;
  return 0;
}

// Everything of a plan stays inside the graphics area: the screen's plan
// output sets the driver's clip to it (the text panels around it switch
// the clip to the client area for their own texts and back). Without a
// layout yet (an empty area) the clip is left alone.
void grafik_clip() {
  const double* g = GKS_BILDSCHIRM.grafik;
  if (g[1] > g[0] && g[3] > g[2]) GKCLGR();
}

}  // namespace kgks

namespace {

// Limits instead of cutting off high bits: 3000000000 becomes 2147483647, where a plain conversion
// would turn it into a negative number.
int i32(gint v) {
  return int(std::clamp<gint>(v, INT32_MIN, INT32_MAX));
}

// A negative length has to become 0 first, since as std::size_t it would be huge and let the whole
// text through. The result is a view into the caller's text without a closing zero, which is why
// the length always travels with it.
std::string_view schnitt(std::string_view text, gint laenge) {
  if (laenge < 0) laenge = 0;
  return text.substr(0, std::min<std::size_t>(text.size(), std::size_t(laenge)));
}

}  // namespace

// All results are zeroed first, so a failed open leaves art 0 and empty ranges, and the printer
// and metafile branches need to set only the upper limits. The flag and the metafile page counter
// start afresh with every open, whatever the type.
void GKDOPN(gint& art, const gint& typ, double pixel[4], double meter[4], gint& fehler) {
  GKS_GERAET.flag = 0;
  GKS_GERAET.emf_seite = 1;
  art = 0;
  fehler = 0;
  for (int k = 0; k < 4; ++k) pixel[k] = meter[k] = 0;
  if (typ == 8 || typ == 21) {
    int links = 0, rechts = 0, unten = 0, oben = 0, cw = 8, ch = 16, g = 0, sb = 0, sh = 0;
    double px = 0, py = 0;
    W_Q_GERAET(links, rechts, unten, oben, cw, ch, g, px, py, sb, sh);
    // The driver gives the first and last pixel, so the difference is one less than the count: 0
    // to 1023 gives schirm_b 1023 and a width w of 1024. The absolute value makes the height
    // independent of which of unten and oben is larger.
    GKS_ARBEITSPLATZ.schirm_b = std::abs(rechts - links);
    GKS_ARBEITSPLATZ.schirm_h = std::abs(oben - unten);
    GKS_BILDSCHIRM.w = double(GKS_ARBEITSPLATZ.schirm_b + 1);
    GKS_BILDSCHIRM.h = double(GKS_ARBEITSPLATZ.schirm_h + 1);
    if (typ == 8) {
      GKS_BILDSCHIRM.x0 = links;
      GKS_BILDSCHIRM.y0 = 0;
    }
    GKS_BILDSCHIRM.cw = cw;
    GKS_BILDSCHIRM.ch = ch;
    GKS_BILDSCHIRM.g = g;
    GKS_GERAET.pixel_m[0] = px;
    GKS_GERAET.pixel_m[1] = py;
    pixel[0] = links;
    pixel[1] = unten;
    pixel[2] = rechts;
    pixel[3] = oben;
    meter[0] = links * px;
    meter[1] = unten * py;
    meter[2] = rechts * px;
    meter[3] = oben * py;
    art = typ;
    if (typ == 8) {
      GKS2RINFO("Screen resolution in pixel   x/y", double(sb), double(sh));
      GKS2RINFO("Pixelsize(m)                 x/y", px, py);
      GKS2RINFO("Winkalmo resolution in pixel x/y", GKS_BILDSCHIRM.w, GKS_BILDSCHIRM.h);
      GKS4RINFO("Winkalmo rectangle minx,miny,maxx,maxy(px)", pixel[0], pixel[1], pixel[2],
                pixel[3]);
      GKS4RINFO("Winkalmo rectangle minx,miny,maxx,maxy (m)", meter[0], meter[1], meter[2],
                meter[3]);
    }
    return;
  }
  if (typ == 22) {
    GKS_GERAET.ausgabe_fehler = false;
    // The pen file is read at every open of a printer or metafile and before the driver starts, so
    // changes made to it between two plots take effect.
    GKPFLS(1, kgks::stiftdatei(true), kPfarbenEinheit);
    double w = 0, h = 0, wm = 0, hm = 0, pw = 0, ph = 0;
    int kopien = 1;
    W_DRUCK_BEGINN(w, h, wm, hm, pw, ph, kopien);
    if (w < 1 || h < 1) {
      // No page came back: the printer could not be reached.
      fehler = 11;
      return;
    }
    GKS_GERAET.kopien = kopien;
    pixel[2] = w - 1;
    pixel[3] = h - 1;
    meter[2] = wm;
    meter[3] = hm;
    GKS_GERAET.orientierung = h <= w ? 1 : 2;
    art = 22;
    return;
  }
  if (typ == 23) {
    GKS_GERAET.ausgabe_fehler = false;
    GKPFLS(1, kgks::stiftdatei(true), kPfarbenEinheit);
    const double* f = GKS_TRANSFORMATION.fenster[1];
    // A scale of 0 counts as 1; an extent beyond the shell's pixel range is
    // limited to it.
    const double m = GKS_ARBEITSPLATZ.emf_massstab != 0 ? std::fabs(GKS_ARBEITSPLATZ.emf_massstab)
                                                        : 1.0;
    constexpr double kGrenze = 1e9;
    // One pixel stands for 0.0001 m, and the size comes from the window of transformation 1, which
    // must be set before the open. A window 420 wide at scale 100 gives 420 / 0.0001 / 100 = 42000
    // pixels and meter[2] = 4.2001.
    const double ex = std::min(std::round(std::fabs(f[1] - f[0]) / 0.0001 / m), kGrenze);
    const double ey = std::min(std::round(std::fabs(f[3] - f[2]) / 0.0001 / m), kGrenze);
    W_S_VIEWPORT(0, i32(gint(ex)), 0, i32(gint(ey)), 0.0001, 0.0001);
    pixel[2] = ex;
    pixel[3] = ey;
    meter[2] = (ex + 1) * 0.0001;
    meter[3] = (ey + 1) * 0.0001;
    art = 23;
    return;
  }
  fehler = kFehlerUnbekannterTyp;
}

namespace {

// After a document ended: one that did not reach its file (or the printer)
// whole is said on the message line, the system's reason first (the line
// of a narrow window cuts the file's name), as the plan saves say theirs;
// the file it was to replace stays as it was.
void ausgabe_pruefen() {
  // e refers to the shell's own record. It is emptied once the message text is built, so that the
  // next document does not report the same failure again, while ausgabe_fehler stays set until a
  // printer or metafile is opened or GOPKS resets the device.
  kshell::Ausgabeergebnis& e = kshell::D.ergebnis;
  if (!e.fehler) return;
  GKS_GERAET.ausgabe_fehler = true;
  std::string t = kbase::L1("Fehler beim Plotten");
  const std::string_view warum = kbase::write_failure_reason(e.grund);
  if (!warum.empty()) t += " (" + kbase::from_utf8(warum) + ")";
  if (!e.datei.empty()) t += ": " + kbase::windows_path(e.datei);
  e = {};
  if (kdialog::HAKEN.out24) kdialog::HAKEN.out24(t);
}

}  // namespace

// Only the print job spans several pages and ends here. Each metafile page is a document of its
// own, ended and checked in GKPGEN, so nothing remains to be done for type 23.
void GKDCLS(const gint&, const gint& typ) {
  if (typ != 22) return;
  W_DRUCK_ENDE(GKS_GERAET.flag);
  ausgabe_pruefen();
}

namespace {
// The type of a page's workstation (the current one for a wrong identifier).
gint seitentyp(gint wkid) {
  if (wkid >= 1 && wkid <= kArbeitsplaetze) return GKS_ARBEITSPLATZ.wk[wkid].typ;
  return GKS_ARBEITSPLATZ.akt_typ;
}
}  // namespace

void GKPGBG(const gint& wkid) {
  const gint typ = seitentyp(wkid);
  if (typ == 22) {
    W_SEITE_BEGINN();
  } else if (typ == 23) {
    std::string basis(kbase::trim_right(std::string_view(GKS_ARBEITSPLATZ.emf_basis,
                                                          kEmfNameLaenge)));
    // An empty name is replaced by one blank, so the driver receives a length of at least 1.
    if (basis.empty()) basis = " ";
    W_EMF_BEGINN(i32(GKS_ARBEITSPLATZ.emf_nummer), basis.data(), int(basis.size()),
                 i32(GKS_GERAET.emf_seite));
  }
}

void GKPGEN(const gint& wkid) {
  const gint typ = seitentyp(wkid);
  if (typ == 22) {
    W_SEITE_ENDE(GKS_GERAET.flag);
  } else if (typ == 23) {
    // The counter moves on for the next GKPGBG, which has already handed the current number to the
    // driver: the pages after an open are numbered 1, 2, 3.
    GKS_GERAET.emf_seite += 1;
    W_EMF_ENDE(GKS_GERAET.flag);
    ausgabe_pruefen();
  }
}

// The flag is read when a page or job ends, so it must be set before GKPGEN or GKDCLS; set before
// GKDOPN it would be lost, because the open clears it.
void GKSDEV(const gint& wert) { GKS_GERAET.flag = std::int32_t(wert); }

int GKDSTR(const double& x1, const double& y1, const double& x2, const double& y2,
           const gint& farbe, const double& breite) {
  switch (kgks::ausgabeziel()) {
    case 1:
      kgks::grafik_clip();
      W_DICKE_LINIE(x1, y1, x2, y2, i32(farbe), breite);
      break;
    case 2:
      W_DR_DICKE_LINIE(x1, y1, x2, y2, i32(farbe), breite);
      break;
    default:
      break;
  }
  return 0;
}

// n points give n - 1 segments, so a closed outline must repeat its first point, and fewer than
// two points draw nothing. The target is found and the clip set once for the whole chain, since
// neither changes between its segments.
int GKDLIN(const gint& n, const double* x, const double* y, const gint& farbe,
           const double& breite) {
  const int ziel = kgks::ausgabeziel();
  if (ziel == 0) return 0;
  const int f = i32(farbe);
  if (ziel == 1) kgks::grafik_clip();
  for (gint i = 1; i < n; ++i) {
    if (ziel == 1)
      W_DICKE_LINIE(x[i - 1], y[i - 1], x[i], y[i], f, breite);
    else
      W_DR_DICKE_LINIE(x[i - 1], y[i - 1], x[i], y[i], f, breite);
  }
  return 0;
}

void GKDTXT(std::string_view text, const gint& laenge, const double& x, const double& y,
            const gint& farbe, const gint& font, const double& groesse,
            const double& breitenfaktor, const double& winkel, const gint& fett,
            const gint& kursiv, const gint& unterstrichen, const double& abstand,
            const gint& h_ausr, const gint& v_ausr) {
  const std::string_view t = schnitt(text, laenge);
  const int n = int(t.size());
  const int ha = i32(h_ausr), va = i32(v_ausr), fa = i32(farbe), fo = i32(font);
  const int b = i32(fett), k = i32(kursiv), u = i32(unterstrichen);
  switch (kgks::ausgabeziel()) {
    case 1:
      kgks::grafik_clip();
      if (kgks::SHELL.w_text)
        kgks::SHELL.w_text(t.data(), n, n, x, y, fa, fo, b, k, u, ha, va, breitenfaktor, abstand,
                           winkel, groesse);
      break;
    case 2:
      W_DR_TEXT(t.data(), n, n, x, y, fa, fo, b, k, u, ha, va, breitenfaktor, abstand, winkel,
                groesse);
      break;
    default:
      break;
  }
}

// Measures the text unrotated in device units, places the box by the alignment and then turns it
// about the reference point (x, y). The corners come out as lower left, lower right, upper right,
// upper left, and (sx, sy) is the left end of the baseline. Without a measuring hook the size is 0
// and all points fall on (x, y).
void GKTXBX(const double& x, const double& y, std::string_view text, const gint& laenge,
            double& sx, double& sy, double ex[4], double ey[4]) {
  const GKS_ATTRIBUTE_t& a = GKS_ATTRIBUTE;
  double hoehe = 0;
  GKLNDC(1, a.zeichenhoehe, hoehe, GKS_ARBEITSPLATZ.aktuell);
  const double grad = a.textwinkel / 0.01745329251994;
  double w = 0, t = 0, d = 0, c = 0;
  const std::string_view s = schnitt(text, laenge);
  if (kgks::SHELL.w_textmass)
    kgks::SHELL.w_textmass(s.data(), int(s.size()), i32(a.font), i32(a.fett), i32(a.kursiv),
                           i32(a.unterstrichen), a.expansion, a.zeichenabstand, grad, hoehe, w, t,
                           d, c);
  double links;
  if (a.h_ausrichtung == kAlMitte)
    links = x - w / 2;
  else if (a.h_ausrichtung == kAlRechts)
    links = x - w;
  else
    links = x;
  double unten;
  // t is the full height, d the descent and c the capital height, with y growing upwards. For t
  // 20, d 4 and c 12 the lower edge lies at y - 20 (box top at y), y - 16 (capital top at y), y -
  // 10 (middle of the capitals at y) or y - 4 (baseline at y).
  switch (a.v_ausrichtung) {
    case 1: unten = y - t; break;
    case 2: unten = y - d - c; break;
    case 3: unten = y - d - c / 2; break;
    case 0:
    case 4: unten = y - d; break;
    default: unten = y; break;
  }
  const double oben = unten + t;
  const double px[4] = {links, links + w, links + w, links};
  const double py[4] = {unten, unten, oben, oben};
  const double cs = std::cos(a.textwinkel), sn = std::sin(a.textwinkel);
  auto drehen = [&](double qx, double qy, double& rx, double& ry) {
    const double dx = qx - x, dy = qy - y;
    rx = x + dx * cs - dy * sn;
    ry = y + dx * sn + dy * cs;
  };
  for (int k = 0; k < 4; ++k) drehen(px[k], py[k], ex[k], ey[k]);
  drehen(links, unten + d, sx, sy);
}

void GKDSYS(const gint& hintergrund, const gint& selektor, std::string_view text,
            const gint& laenge, const double& x, const double& y, const gint& farbe) {
  const std::string_view t = schnitt(text, laenge);
  const int n = int(t.size());
  if (hintergrund == 1) {
    const double cw = std::round(GKS_BILDSCHIRM.cw), ch = std::round(GKS_BILDSCHIRM.ch);
    // Both ends of the ranges are painted, hence the corrections by 1: 5 characters of 8 by 16
    // pixels at (100, 200) cover x 100 to 139 and y 185 to 200.
    W_RECHTECK_FUELLEN(x, x - 1 + cw * n, y + 1 - ch, y, i32(GKS_BILDSCHIRM.farben[1]));
  }
  if (kgks::SHELL.w_systext)
    kgks::SHELL.w_systext(i32(selektor), t.data(), n, n, x, y, i32(farbe));
}

// The steps build on each other: alignment uses the full text length, then the position is moved
// inside the lower limits, and only then is the text cut to the room left on the right. Cutting
// earlier would align a shorter text than the one asked for.
void GKDSYA(const gint& hintergrund, std::string_view text, const gint& laenge, const double& x0,
            const double& y0, const gint& selektor, const gint& farbe, const gint& h_ausr,
            const gint& v_ausr) {
  const std::string_view t = schnitt(text, laenge);
  gint n = gint(t.size());
  const gint cw = std::max<gint>(1, gint(std::lround(GKS_BILDSCHIRM.cw)));
  const gint ch = gint(std::lround(GKS_BILDSCHIRM.ch));
  double x = x0, y = y0;
  if (h_ausr == 2)
    x -= double((cw * n) / 2);
  else if (h_ausr == 3)
    x -= double(cw * n);
  if (v_ausr == 3)
    y += double(ch / 2);
  else if (v_ausr != 1 && v_ausr != 2)
    y += double(ch);
  x = std::max(x, 0.0);
  y = std::max(y, 0.0);
  // Three pixels are kept free at the right edge. With the area ending at 640, x 600 and a
  // character width of 8, 37 pixels remain and 4 characters are drawn; no room gives n <= 0 and no
  // output. The lower limit of 1 for cw keeps the division defined.
  const gint platz = gint(kraster::R(GKS_BILDSCHIRM.x0 + GKS_BILDSCHIRM.w - x)) - 3;
  n = std::min(n, platz / cw);
  if (n <= 0) return;
  if (hintergrund == 1) {
    const double rechts = std::min(x - 1 + double(cw * n), GKS_BILDSCHIRM.x0 + GKS_BILDSCHIRM.w - 1);
    const double unten = std::max(y + 1 - double(ch), 0.0);
    W_RECHTECK_FUELLEN(x, rechts, unten, y, i32(GKS_BILDSCHIRM.farben[1]));
  }
  if (kgks::SHELL.w_systext)
    kgks::SHELL.w_systext(i32(selektor), t.data(), int(n), int(n), x, y, i32(farbe));
}

// index goes in and comes back: the driver works on an int copy that may be changed, and the
// caller's value is replaced only when something was sent to a driver. Points beyond
// kPolygonPunkte are dropped.
void GKDFLA(const gint& n, const double* x, const double* y, const gint& stil, gint& index,
            const gint& farbe) {
  int idx = i32(index);
  const int nn = i32(std::min<gint>(n, kPolygonPunkte));
  if (nn < 1) return;
  switch (kgks::ausgabeziel()) {
    case 1:
      kgks::grafik_clip();
      W_FLAECHE(nn, x, y, i32(stil), idx, i32(farbe));
      index = idx;
      break;
    case 2:
      W_DR_FLAECHE(nn, x, y, i32(stil), idx, i32(farbe));
      index = idx;
      break;
    default:
      break;
  }
}

void GKDBIP(const gint& n, const double* x, const double* y, const double& x0, const double& y0,
            const double& breite, const double& hoehe) {
  const int nn = i32(std::min<gint>(n, kPolygonPunkte));
  if (nn < 1) return;
  switch (kgks::ausgabeziel()) {
    case 1:
      kgks::grafik_clip();
      W_BITMAP_POLYGON(nn, x, y, x0, y0, breite, hoehe);
      break;
    case 2:
      W_DR_BITMAP_POLYGON(nn, x, y, x0, y0, breite, hoehe);
      break;
    default:
      break;
  }
}

// status carries the mode in and the result out. With no output target it is not touched, so the
// caller still finds the mode in it and must compare with 999 to know that the bitmap was loaded.
void GKDBLD(gint& status, std::string_view name, const double& massstab, const double& winkel,
            const gint& planes, const gint& bpp, const gint& breite, const gint& hoehe,
            const std::uint8_t* bits, std::size_t bits_bytes) {
  int modus = i32(status);
  const std::string_view n = kbase::trim_right(name);
  switch (kgks::ausgabeziel()) {
    case 1:
      kgks::grafik_clip();
      W_BITMAP_LADEN(modus, n.data(), int(n.size()), massstab, winkel, i32(planes), i32(bpp),
                     i32(breite), i32(hoehe), bits, bits_bytes);
      status = modus;
      break;
    case 2:
      W_DR_BITMAP_LADEN(modus, n.data(), int(n.size()), massstab, winkel, i32(planes), i32(bpp),
                        i32(breite), i32(hoehe), bits, bits_bytes);
      status = modus;
      break;
    default:
      break;
  }
}

namespace {
// A key, button or wheel event that came together with a screen rebuild: the
// waiting routines start over after a rebuild and would lose it, so it is
// handed out by the next wait instead.
struct Zurueckgestellt {
  bool da = false;
  int taste = 0, knopf = 0, rad = 0;
  double x = 0, y = 0;
} zurueckgestellt;
}  // namespace

void kgks::ereignis_zurueckstellen(gint taste, double x, double y, gint knopf, gint rad) {
  zurueckgestellt = {true, int(taste), int(knopf), int(rad), x, y};
}

void GKWAIT(const gint& warten, const gint&, const gint&, gint& taste, double& x, double& y,
            gint& knopf, gint& rad) {
  // A held event is delivered before the input pump is asked, even when the caller does not want
  // to wait. The slot is emptied first, so each event is handed out once.
  if (zurueckgestellt.da) {
    const Zurueckgestellt e = zurueckgestellt;
    zurueckgestellt = {};
    taste = e.taste;
    knopf = e.knopf;
    rad = e.rad;
    x = e.x;
    y = e.y;
    return;
  }
  int t = 0, k = 0, r = 0;
  x = y = 0;
  const gint vorher = kgks::GKS_NEUSTART;
  if (kgks::SHELL.w_eingabe) kgks::SHELL.w_eingabe(i32(warten), t, x, y, k, r);
  // Only a change of the restart word from 0 during this very call counts as a rebuild. The event
  // is then kept and the caller sees no key, button or wheel, though x and y are still returned.
  // If a restart was already pending, the event goes straight through.
  if (vorher == 0 && kgks::GKS_NEUSTART != 0 && (t != 0 || k != 0 || r != 0)) {
    zurueckgestellt = {true, t, k, r, x, y};
    t = k = r = 0;
  }
  taste = t;
  knopf = k;
  rad = r;
}

void GKCURS(const gint&, const gint&, const double& x, const double& y) {
  if (kgks::GKS_NEUSTART != 2) W_S_CURSOR(x, y);
}

void DRV_KEYPR(gint& taste) {
  gint k = 0, r = 0;
  double x = 0, y = 0;
  GKWAIT(0, 0, 0, taste, x, y, k, r);
}

// Button and wheel events end a wait with taste 0 and simply lead to another round. So does a key
// held back by a rebuild, which the next round then receives from GKWAIT.
void DRV_INKEY(gint& taste) {
  do {
    gint k = 0, r = 0;
    double x = 0, y = 0;
    GKWAIT(1, 0, 0, taste, x, y, k, r);
  } while (taste == 0);
}

void GKBEEP() {
  PIEPS(GKS_GERAET.piepmodus == 2 ? 200 : 100);
}

void GKSBEP(const gint& modus) { GKS_GERAET.piepmodus = modus; }

void GKSCRN(gint& breite, gint& hoehe) {
  breite = kraster::R(GKS_BILDSCHIRM.w);
  hoehe = kraster::R(GKS_BILDSCHIRM.h);
}
