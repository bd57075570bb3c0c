/*
 * Keeps the workstation and transformation tables and converts between world, normalised (NDC) and
 * device coordinates (DC). GOPKS resets the state and must come first; GOPWK then opens a device
 * through GKDOPN and stores its pixel range and metres. GSWN and GSVP set the world to NDC step,
 * GSWKWN and GSWKVP the NDC to device step, each storing ready scale factors that the conversions
 * only multiply or divide by. Several of these calls also renew the clip rectangle, which is the
 * transformation's viewport cut with the workstation window.
 */
#include "graphics/gks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"

GksKonfiguration::GksKonfiguration() {
  std::memset(bezeichnung, ' ', sizeof bezeichnung);
  for (gint& w : liste) w = 1;
}
// The text fields have a fixed length and are filled with blanks, which the readers trim off; all
// blanks therefore mean an empty name.
GKS_ARBEITSPLATZ_t::GKS_ARBEITSPLATZ_t() {
  std::memset(fontordner, ' ', sizeof fontordner);
  std::memset(emf_basis, ' ', sizeof emf_basis);
}
// Transformation 0 maps the unit square onto itself with scale 1, so its conversions return their
// input. GSWN and GSVP refuse number 0 and GOPKS starts clearing at 1, which keeps it that way.
GKS_TRANSFORMATION_t::GKS_TRANSFORMATION_t() {
  fenster[0][1] = fenster[0][3] = 1;
  viewport[0][1] = viewport[0][3] = 1;
  sx[0] = sy[0] = 1;
}

GKS_ARBEITSPLATZ_t GKS_ARBEITSPLATZ;
GKS_TRANSFORMATION_t GKS_TRANSFORMATION;

namespace kgks {
KernHaken KERN;
ShellHaken SHELL;
}  // namespace kgks

namespace {

bool wk_gueltig(gint w) { return w >= 1 && w <= kArbeitsplaetze; }
bool t_gueltig(gint t) { return t >= 0 && t < kTransformationen; }

// Entry 0 is never opened: it stands in for a wrong identifier, so that a
// conversion with one gives zeros instead of reading outside the table.
GksArbeitsplatz& wk(gint w) { return GKS_ARBEITSPLATZ.wk[wk_gueltig(w) ? w : 0]; }
// A wrong number falls back to transformation 0, so a conversion with it returns the coordinates
// unchanged.
gint ti(gint t) { return t_gueltig(t) ? t : 0; }

// Clip rectangle of a workstation: the current transformation's viewport
// intersected with the workstation window (with the clipping indicator off,
// the workstation window alone); and its DC image as device clip.
void clip_setzen(gint w, const double* vp, bool geraeteclip) {
  if (!wk_gueltig(w)) return;
  GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[w];
  const bool an = GKS_ARBEITSPLATZ.clipping != 0;
  // The larger lower and the smaller upper limits give the intersection: a viewport from 0.2 to
  // 0.8 and a window from 0 to 0.5 leave 0.2 to 0.5.
  a.clip[0] = an ? std::max(vp[0], a.fenster[0]) : a.fenster[0];
  a.clip[1] = an ? std::min(vp[1], a.fenster[1]) : a.fenster[1];
  a.clip[2] = an ? std::max(vp[2], a.fenster[2]) : a.fenster[2];
  a.clip[3] = an ? std::min(vp[3], a.fenster[3]) : a.fenster[3];
  if (!geraeteclip) return;
  // There is a single device clip for all workstations, so the last call that asks for it
  // determines it. It is ordered xmin, xmax, ymin, ymax, and the conversion uses the entry's
  // window, viewport and scale, which must be up to date before this point.
  double* d = GKS_ARBEITSPLATZ.geraete_clip;
  GKNDDC(a.clip[0], a.clip[2], d[0], d[2], w);
  GKNDDC(a.clip[1], a.clip[3], d[1], d[3], w);
}

// Hands the device clip on: the screen clips to its graphics area, the
// printer and the metafile get the rectangle.
void clip_weitergeben(gint art) {
  if (art == kArtSchirm) {
    GKCLGR();
  } else if (art == kArtDrucker || art == kArtMetafile) {
    W_CLIP(1, GKS_ARBEITSPLATZ.geraete_clip);
  }
}

void skalieren(double faktor) {
  GKS_ATTRIBUTE.lt_skala = 1.0;
  GKS_ATTRIBUTE.schraffurskala = 1.0;
  if (kgks::KERN.gkltsc) kgks::KERN.gkltsc(faktor);
  if (kgks::KERN.gkhasc) kgks::KERN.gkhasc(faktor);
}

void melden(std::string_view text) {
  std::string t = kbase::L1(text);
  if (kdialog::HAKEN.out24) kdialog::HAKEN.out24(t);
}

}  // namespace

namespace kgks {

std::string_view fontordner() {
  return kbase::trim_right(std::string_view(
      GKS_ARBEITSPLATZ.fontordner,
      std::size_t(std::clamp<gint>(GKS_ARBEITSPLATZ.fontordner_laenge, 0, kFontordnerLaenge))));
}

// The pointer leads into the table itself, so it shows later clip changes. With no current
// workstation it points to entry 0.
const double* aktueller_clip() { return wk(GKS_ARBEITSPLATZ.aktuell).clip; }

}  // namespace kgks

// Brings all state back to its start values, so names, numbers and scales for metafiles must be
// set after it. Windows and viewports 1 and up become empty and need GSWN and GSVP before use.
void GOPKS(const gint& einheit, std::string_view fontordner) {
  GKS_ARBEITSPLATZ_t& s = GKS_ARBEITSPLATZ;
  for (auto& a : s.wk) a = GksArbeitsplatz{};
  s.aktuell = s.akt_art = s.akt_typ = 0;
  for (double& d : s.geraete_clip) d = 0;
  s.schirm_b = 639;
  s.schirm_h = 479;
  s.clipping = 1;
  const std::string_view f = kbase::trim_right(fontordner);
  kbase::put_fixed(s.fontordner, kFontordnerLaenge, f);
  s.fontordner_laenge = gint(std::min(f.size(), kFontordnerLaenge));
  s.emf_nummer = 0;
  std::memset(s.emf_basis, ' ', kEmfNameLaenge);
  s.emf_massstab = 1.0;
  s.geraetefaktor = 0;
  s.orientierung = s.kopien = s.wort3 = 0;
  // The pick aperture is a general preset read before the open: kept.

  GKS_TRANSFORMATION_t& t = GKS_TRANSFORMATION;
  t.aktuell = 0;
  for (int k = 1; k < kTransformationen; ++k)
    for (int j = 0; j < 4; ++j) t.fenster[k][j] = t.viewport[k][j] = 0;

  kgks::attribute_standard();

  // Device layer: screen metrics until a screen is opened.
  GKS_GERAET = GKS_GERAET_t{};
  GKS_BILDSCHIRM.w = 640;
  GKS_BILDSCHIRM.h = 480;
  GKS_BILDSCHIRM.cw = 8;
  GKS_BILDSCHIRM.ch = 8;
  GKS_BILDSCHIRM.g = 2;
  GKS_BILDSCHIRM.menuspalten = 18;
  GKS_BILDSCHIRM.textzeilen_unten = 3;
  GKS_BILDSCHIRM.wort1 = 1;
  GKS_BILDSCHIRM.wort2 = 5;
  GKS_BILDSCHIRM.wort3 = 5;
  GKS_BILDSCHIRM.farben[8] = 311;
  GKS_BILDSCHIRM.farben[9] = 310;
  GKS_BILDSCHIRM.farben[10] = 308;
  GKS_BILDSCHIRM.farben[11] = 1;
  GKS_BILDSCHIRM.fadenkreuzfarbe = 306;
  kgks::GKS_NEUSTART = 0;

  if (kgks::KERN.fonts_init) {
    // f still refers to the caller's text, so the font start-up gets the full folder name even
    // where the stored field had to cut it. A failure is only logged and the open goes on.
    const gint fehler = kgks::KERN.fonts_init(einheit, f);
    if (fehler > 0) GKSERR("error initialising fonts");
  }
}

void GCLKS() {}

// The segment storage (type 2) has no device and returns early with its scale factors at 0. A
// screen becomes the current workstation, while a printer or metafile is only entered in the
// table. A device that does not open is announced on the message line unless it is a screen, whose
// message could not be relied on to appear.
void GOPWK(const gint& wkid, const gint& verbindung, const gint& typ) {
  if (!wk_gueltig(wkid)) return;
  GKS_ARBEITSPLATZ_t& s = GKS_ARBEITSPLATZ;
  GksArbeitsplatz& a = s.wk[wkid];
  if (typ == 2) {
    GKSGIN();
    a.art = kArtSegmentspeicher;
    a.verbindung = verbindung;
    a.typ = typ;
    a.lt_faktor = a.sr_faktor = a.marker_faktor = 0;
    return;
  }
  const bool schirm = typ == 1 || typ == 3 || typ == 8;
  const gint alter_typ = s.akt_typ;
  s.akt_typ = typ;
  gint art = 0, fehler = 0;
  double px[4], m[4];
  if (typ == 1 || typ == 3)
    fehler = kFehlerUnbekannterTyp;  // the device layer opens only kind 8
  else
    GKDOPN(art, typ, px, m, fehler);
  if (fehler > 0) {
    if (!schirm) {
      switch (fehler) {
        case 8: melden("Problem mit rb_getmem"); break;
        case 9: melden("Speicher nicht ausreichend für Ausdruck"); break;
        case 10: melden("Dateifehler"); break;
        default: melden("Drucker/Plotter nicht ansprechbar"); break;
      }
    }
    for (int k = 0; k < 4; ++k) a.geraet[k] = a.meter[k] = 0;
    s.akt_typ = 0;
    return;
  }
  // The device layer delivers xmin, ymin, xmax, ymax, but the tables hold xmin, xmax, ymin, ymax;
  // the two middle values therefore change places, here and for the metres.
  a.geraet[0] = px[0];
  a.geraet[1] = px[2];
  a.geraet[2] = px[1];
  a.geraet[3] = px[3];
  for (int k = 0; k < 4; ++k) a.viewport[k] = a.geraet[k];
  a.meter[0] = m[0];
  a.meter[1] = m[2];
  a.meter[2] = m[1];
  a.meter[3] = m[3];
  a.lt_faktor = a.sr_faktor = 0.01;
  const double breite_m = a.meter[1] - a.meter[0];
  a.art = art;
  a.verbindung = verbindung;
  a.typ = typ;
  if (schirm) {
    s.aktuell = wkid;
    s.akt_art = art;
    skalieren(0.01);
    // Pixels per metre of the screen: 1280 pixels over 0.32 m give 4000. Further devices use a
    // tenth of their pixels per metre, and a device of width 0 gets 0 instead of a division by it.
    a.marker_faktor = breite_m != 0 ? double(s.schirm_b + 1) / breite_m : 0;
  } else {
    // A further device: the current workstation and its type stay.
    s.akt_typ = alter_typ;
    a.marker_faktor = breite_m != 0 ? 0.1 * (a.geraet[1] - a.geraet[0]) / breite_m : 0;
  }
}

void GCLWK(const gint& wkid) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gclwk: wkid wrong", wkid);
    return;
  }
  GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[wkid];
  // The device is closed before the entry is cleared, because GKDCLS needs the type to recognise a
  // print job.
  GKDCLS(a.art, a.typ);
  a.art = a.verbindung = a.typ = a.aktiv = 0;
}

void GACWK(const gint& wkid) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gacwk: wkid wrong", wkid);
    return;
  }
  // Only the entry's own mark changes; the current workstation, which output and clipping go by,
  // stays as it is.
  GKS_ARBEITSPLATZ.wk[wkid].aktiv = 1;
}

void GDAWK(const gint& wkid) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gdawk: wkid wrong", wkid);
    return;
  }
  GKS_ARBEITSPLATZ.wk[wkid].aktiv = 0;
}

void GCLRWK(const gint& wkid, const gint&) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gclrwk: wkid wrong", wkid);
    return;
  }
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[wkid];
  if (a.typ == 2) {
    // The same call that GOPWK makes on opening the segment storage; there is no surface to paint
    // over.
    GKSGIN();
    return;
  }
  W_RECHTECK_FUELLEN(a.viewport[0], a.viewport[1], a.viewport[2], a.viewport[3],
                     int(kgks::loeschfarbe()));
}

// Sets the part of NDC space that fills the workstation viewport. A window from 0 to 0.5 on 1000
// pixels gives a scale of 2000 pixels per unit. An extent below 1e-20 is logged and one up to 1e-6
// is passed over silently; either way the stored window stays. A workstation whose viewport has no
// width takes the window but keeps its scale.
void GSWKWN(const gint& wkid, const double& xmin, const double& xmax, const double& ymin,
            const double& ymax) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gswkwn: wkid wrong", wkid);
    GKSIERR("gswkwn id ", wkid);
    return;
  }
  GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[wkid];
  if (a.viewport[1] - a.viewport[0] > 1e-20) {
    const double dx = xmax - xmin;
    if (dx < 1e-20) {
      GKSERR("gswkwn: dx_wkwn=0");
      GKSIERR("gswkwn id ", wkid);
      return;
    }
    if (dx <= 1e-6) return;
    a.ndcdc[0] = (a.viewport[1] - a.viewport[0]) / dx;
    const double dy = ymax - ymin;
    if (dy < 1e-20) {
      GKSERR("gswkwn: dy_wkwn=0");
      GKSIERR("gswkwn id ", wkid);
      return;
    }
    if (dy <= 1e-6) return;
    a.ndcdc[1] = (a.viewport[3] - a.viewport[2]) / dy;
  }
  a.fenster[0] = xmin;
  a.fenster[1] = xmax;
  a.fenster[2] = ymin;
  a.fenster[3] = ymax;
  // Must follow the new window and scale, because the device clip is calculated from both.
  clip_setzen(wkid, GKS_TRANSFORMATION.viewport[GKS_TRANSFORMATION.aktuell], true);
  clip_weitergeben(a.art);
}

// The limits are given in metres from the device's lower limits and stored in pixels. A range of
// 1000 pixels over 0.25 m gives 4000 pixels per metre, so xmin 0.1 becomes pixel 400 on a device
// starting at 0. The lower bound 1e-6 keeps an empty window from causing a division by zero. The
// clip is not renewed here; a following GSWKWN does that.
void GSWKVP(const gint& wkid, const double& xmin, const double& xmax, const double& ymin,
            const double& ymax) {
  if (!wk_gueltig(wkid)) {
    GKSIERR("gwkvp: wkid wrong", wkid);
    GKSIERR("gswkvp id ", wkid);
    return;
  }
  GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[wkid];
  const double mx = a.meter[1] - a.meter[0], my = a.meter[3] - a.meter[2];
  // A device without a size in metres (the segment storage) keeps its scale.
  if (std::fabs(mx) > 1e-20) a.pixel_pro_m[0] = (a.geraet[1] - a.geraet[0]) / mx;
  if (std::fabs(my) > 1e-20) a.pixel_pro_m[1] = (a.geraet[3] - a.geraet[2]) / my;
  const double px = a.pixel_pro_m[0], py = a.pixel_pro_m[1];
  a.viewport[0] = xmin * px + a.geraet[0];
  a.viewport[1] = xmax * px + a.geraet[0];
  a.viewport[2] = ymin * py + a.geraet[2];
  a.viewport[3] = ymax * py + a.geraet[2];
  a.ndcdc[0] = (a.viewport[1] - a.viewport[0]) / std::max(a.fenster[1] - a.fenster[0], 1e-6);
  a.ndcdc[1] = (a.viewport[3] - a.viewport[2]) / std::max(a.fenster[3] - a.fenster[2], 1e-6);
}

// Answers for the first workstation of the type in table order, and gives zeros when none is open.
// The pixel sizes are last minus first, so a screen from 0 to 1023 reports 1023.
void GQWKSZ(const gint& typ, gint& fehler, gint& einheit, double& breite_m, double& hoehe_m,
            gint& breite_px, gint& hoehe_px) {
  fehler = 0;
  einheit = 0;
  breite_m = hoehe_m = 0;
  breite_px = hoehe_px = 0;
  for (int w = 1; w <= kArbeitsplaetze; ++w) {
    const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[w];
    if (a.typ != typ) continue;
    breite_m = a.meter[1] - a.meter[0];
    hoehe_m = a.meter[3] - a.meter[2];
    breite_px = gint(std::lround(a.geraet[1] - a.geraet[0]));
    hoehe_px = gint(std::lround(a.geraet[3] - a.geraet[2]));
    return;
  }
}

void GSWN(const gint& t, const double& xmin, const double& xmax, const double& ymin,
          const double& ymax) {
  if (t < 1 || t > 12) {
    GKSIERR("gswn: tnr wrong", t);
    GKSIERR("gswn tnr", t);
    return;
  }
  GKS_TRANSFORMATION_t& s = GKS_TRANSFORMATION;
  const double dx = xmax - xmin;
  // Written as a negation so that an extent that is not a number is refused along with zero and
  // negative ones.
  if (!(dx > 0)) {
    GKSERR("gswn: dx_wn = 0");
    GKSIERR("gswn tnr", t);
    return;
  }
  s.sx[t] = (s.viewport[t][1] - s.viewport[t][0]) / dx;
  const double dy = ymax - ymin;
  if (!(dy > 0)) {
    GKSERR("gswn: dy_wn = 0");
    GKSIERR("gswn tnr", t);
    return;
  }
  s.fenster[t][0] = xmin;
  s.fenster[t][1] = xmax;
  s.fenster[t][2] = ymin;
  s.fenster[t][3] = ymax;
  s.sy[t] = (s.viewport[t][3] - s.viewport[t][2]) / dy;
}

void GSVP(const gint& t, const double& xmin, const double& xmax, const double& ymin,
          const double& ymax) {
  if (t < 1 || t > 12) {
    GKSIERR("gsvp: tnr wrong", t);
    GKSIERR("gsvp tnr ", t);
    return;
  }
  GKS_TRANSFORMATION_t& s = GKS_TRANSFORMATION;
  double* v = s.viewport[t];
  v[0] = xmin;
  v[1] = xmax;
  v[2] = ymin;
  v[3] = ymax;
  const double* f = s.fenster[t];
  // An unset window has no extent; the scale is then left for GSWN, which reads the viewport
  // stored here. Window and viewport can thus be set in either order.
  if (f[1] - f[0] > 0) s.sx[t] = (v[1] - v[0]) / (f[1] - f[0]);
  if (f[3] - f[2] > 0) s.sy[t] = (v[3] - v[2]) / (f[3] - f[2]);
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  if (!wk_gueltig(w)) return;
  clip_setzen(w, v, true);
  clip_weitergeben(GKS_ARBEITSPLATZ.wk[w].art);
}

void GSELNT(const gint& t) {
  if (!t_gueltig(t)) {
    GKSIERR("gselnt: tnr wrong", t);
    return;
  }
  GKS_TRANSFORMATION.aktuell = t;
  // Only the NDC clip follows the selection; the device clip and the driver's clip stay as they
  // were.
  clip_setzen(GKS_ARBEITSPLATZ.aktuell, GKS_TRANSFORMATION.viewport[t], false);
}

void GSVPIP(const gint&, const gint&, const gint&) {}

void GQCNTN(gint& fehler, gint& t) {
  fehler = 0;
  t = GKS_TRANSFORMATION.aktuell;
}

void GSCLIP(const gint& schalter) {
  GKS_ARBEITSPLATZ.clipping = schalter != 0 ? 1 : 0;
  clip_setzen(GKS_ARBEITSPLATZ.aktuell, GKS_TRANSFORMATION.viewport[GKS_TRANSFORMATION.aktuell], false);
}

// The rectangle returned is the world window of the current transformation, not the workstation's
// clip, in the order xmin, xmax, ymin, ymax.
void GQCLIP(gint& fehler, gint& anzeiger, double rechteck[4]) {
  fehler = 0;
  anzeiger = GKS_ARBEITSPLATZ.clipping;
  for (int k = 0; k < 4; ++k) rechteck[k] = GKS_TRANSFORMATION.fenster[GKS_TRANSFORMATION.aktuell][k];
}

void GQNT(gint& t, gint& fehler, double fenster[4], double viewport[4]) {
  if (t > 12) {
    fehler = 1;
    return;
  }
  fehler = 0;
  t = GKS_TRANSFORMATION.aktuell;
  for (int k = 0; k < 4; ++k) {
    fenster[k] = GKS_TRANSFORMATION.fenster[t][k];
    viewport[k] = GKS_TRANSFORMATION.viewport[t][k];
  }
}

void GQENTN(const gint& n, gint& fehler, gint& anzahl, gint& n_aus) {
  if (n > 12) {
    fehler = 1;
    return;
  }
  anzahl = 0;
  // A transformation counts as set up when its x scale differs from 0 by more than 1e-5; number 0
  // is not counted.
  for (int k = 1; k <= 12; ++k)
    if (std::fabs(GKS_TRANSFORMATION.sx[k]) > 1e-5) ++anzahl;
  n_aus = n;
}

void GKWCND(const double& x, const double& y, double& xn, double& yn, const gint& t) {
  const gint k = ti(t);
  const GKS_TRANSFORMATION_t& s = GKS_TRANSFORMATION;
  // With a window from 0 to 200 on a viewport from 0 to 0.5 the scale is 0.0025, and x 100 becomes
  // 0.25.
  xn = (x - s.fenster[k][0]) * s.sx[k] + s.viewport[k][0];
  yn = (y - s.fenster[k][2]) * s.sy[k] + s.viewport[k][2];
}

// Reverse of GKWCND. It divides by the scale, so the transformation needs a window and a viewport
// with an extent.
void GKNDWC(const double& xn, const double& yn, double& x, double& y, const gint& t) {
  const gint k = ti(t);
  const GKS_TRANSFORMATION_t& s = GKS_TRANSFORMATION;
  x = (xn - s.viewport[k][0]) / s.sx[k] + s.fenster[k][0];
  y = (yn - s.viewport[k][2]) / s.sy[k] + s.fenster[k][2];
}

void GKNDDC(const double& xn, const double& yn, double& xd, double& yd, const gint& wkid) {
  const GksArbeitsplatz& a = wk(wkid);
  xd = (xn - a.fenster[0]) * a.ndcdc[0] + a.viewport[0];
  yd = (yn - a.fenster[2]) * a.ndcdc[1] + a.viewport[2];
}

void GKDCND(const double& xd, const double& yd, double& xn, double& yn, const gint& wkid) {
  const GksArbeitsplatz& a = wk(wkid);
  xn = (xd - a.viewport[0]) / a.ndcdc[0] + a.fenster[0];
  yn = (yd - a.viewport[2]) / a.ndcdc[1] + a.fenster[2];
}

void GKWCDC(const double& x, const double& y, double& xd, double& yd, const gint& t,
            const gint& wkid) {
  double xn, yn;
  GKWCND(x, y, xn, yn, t);
  GKNDDC(xn, yn, xd, yd, wkid);
}

void GKDCWC(const double& xd, const double& yd, double& x, double& y, const gint& t,
            const gint& wkid) {
  double xn, yn;
  GKDCND(xd, yd, xn, yn, wkid);
  GKNDWC(xn, yn, x, y, t);
}

// Lengths take only the scale and no offset. r 1 selects the y direction and any other value x, as
// in the other length conversions.
void GKLWCN(const gint& r, const double& l, double& l_aus, const gint& t) {
  const gint k = ti(t);
  l_aus = l * (r == 1 ? GKS_TRANSFORMATION.sy[k] : GKS_TRANSFORMATION.sx[k]);
}

void GKLNWC(const gint& r, const double& l, double& l_aus, const gint& t) {
  const gint k = ti(t);
  l_aus = l / (r == 1 ? GKS_TRANSFORMATION.sy[k] : GKS_TRANSFORMATION.sx[k]);
}

void GKLNDC(const gint& r, const double& l, double& l_aus, const gint& wkid) {
  l_aus = l * wk(wkid).ndcdc[r == 1 ? 1 : 0];
}

void GKLDCN(const gint& r, const double& l, double& l_aus, const gint& wkid) {
  l_aus = l / wk(wkid).ndcdc[r == 1 ? 1 : 0];
}

void GKLDCW(const gint& r, const double& l, double& l_aus, const gint& t) {
  const int j = r == 1 ? 1 : 0;
  const gint k = ti(t);
  const double s = j == 1 ? GKS_TRANSFORMATION.sy[k] : GKS_TRANSFORMATION.sx[k];
  // From metres through screen pixels and NDC to world units: 0.0339 m at 0.000339 m per pixel are
  // 100 pixels, with 1000 pixels per NDC unit 0.1, and with a scale of 0.0025 finally 40.
  l_aus = l / GKS_GERAET.pixel_m[j] / s / wk(GKS_ARBEITSPLATZ.aktuell).ndcdc[j];
}

void GKSEMF(const gint& nummer, std::string_view dateiname) {
  GKS_ARBEITSPLATZ.emf_nummer = nummer;
  std::string_view n = kbase::trim_right(dateiname);
  const std::size_t p = n.rfind('.');
  // Only the last extension goes, so "plan.a.emf" leaves "plan.a"; a name whose only dot is its
  // first character stays whole.
  if (p != std::string_view::npos && p >= 1) n = n.substr(0, p);
  kbase::put_fixed(GKS_ARBEITSPLATZ.emf_basis, kEmfNameLaenge, n);
}

// Read when a metafile is opened, so it must be set before that; GKDOPN drops the sign.
void GKSEMS(const double& massstab) { GKS_ARBEITSPLATZ.emf_massstab = massstab; }

void GKSFAK(const double& faktor) {
  // std::clamp would let a value that is not a number through, so that case is caught first.
  // Otherwise 12 becomes 10 and -1 becomes 0.
  GKS_ARBEITSPLATZ.geraetefaktor = std::isnan(faktor) ? 0 : std::clamp(faktor, 0.0, 10.0);
}

gint GKNULL() { return 0; }
void kgks::orientierung_setzen(const gint& wert) { GKS_ARBEITSPLATZ.orientierung = wert; }
void kgks::kopien_setzen(const gint& wert) { GKS_ARBEITSPLATZ.kopien = wert; }
void kgks::wort3_setzen(const gint& wert) { GKS_ARBEITSPLATZ.wort3 = wert; }
