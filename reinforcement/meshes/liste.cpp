/*
 * Writes list pages with frame, header, texts, lines and circles, either as elements of the
 * drawing or straight to a GKS workstation. LISTE_TEXT, LISTE_LINIE and LISTE_KREIS choose between
 * the two by LISTE_MODUS at each call, so LISTE_KOPF is built on them almost without knowing the
 * target. LISTE_KOPF takes its sizes from LISTEN_LAYOUT and its upper lines from what
 * LISTE_KOPF_LESEN left. On a workstation, LISTE_SEITE_OEFFNEN and LISTE_SEITE_SCHLIESSEN enclose
 * the output of a page.
 */
#include "reinforcement/meshes/liste.h"

#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/gemeinsam.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "plans/plotten.h"
#include "reinforcement/meshes/mattenkatalog.h"

LISTEN_LAYOUT_t LISTEN_LAYOUT;
std::array<std::string, 3> LISTE_KOPFZEILEN{std::string(kListenzeile, ' '), std::string(kListenzeile, ' '),
                                            std::string(kListenzeile, ' ')};
std::string LISTE_PROJEKT(kListenzeile, ' '), LISTE_BAUTEIL(kListenzeile, ' '), LISTE_PLAN(kListenzeile, ' '),
    LISTE_UNTERTEXT(kListenzeile, ' ');

namespace kmatten {
ListenDienste LISTENDIENSTE;
}

namespace {

bool planmodus() { return LISTEN_LAYOUT.LISTE_MODUS == 1; }

std::int64_t massstab() { return CSYSI4.massstab; }

// Cuts or pads with blanks to the full line length, which the fixed-column replacement in
// LISTE_KOPF relies on.
std::string zeile80(std::string_view t) {
  std::string z(t.substr(0, std::min(t.size(), kListenzeile)));
  z.resize(kListenzeile, ' ');
  return z;
}

// The header texts: right-aligned (page number) or left-aligned, 0.0035 m
// on paper, colour 4, the header font.
void kopfschrift(gint horizontal) {
  const std::int64_t font = kmatten::LISTENDIENSTE.kopfschrift ? kmatten::LISTENDIENSTE.kopfschrift() : -1;
  SV_TXTATT(0, 0.0035, 4, horizontal, kAlHalb, font, 0, 1.0, 0.0, 4, 0, 0);
}

}  // namespace

namespace kmatten {
// Where a page of the given rectangle (m) lies on a device of Dx x Dy:
// centred when there is room, never left of or below the rectangle's own
// origin; only the right edge gets the factor 0.996.
void seite_platzieren(double dx, double dy, double xmin, double xmax, double ymin, double ymax, double vp[4]) {
  const double w = xmax - xmin, h = ymax - ymin;
  // With dx = 0.42, xmin = 0.01 and a width of 0.2 the left edge is 0.11 and the right 0.31 *
  // 0.996 = 0.30876. A page wider than the device starts at xmin and is cut at the device edge.
  vp[0] = std::max(xmin, (dx - w) / 2.0);
  vp[1] = std::min(dx, vp[0] + w) * 0.996;
  vp[2] = std::max(ymin, (dy - h) / 2.0);
  vp[3] = std::min(dy, vp[2] + h);
}
}  // namespace kmatten

void LISTE_TEXT(const double& x, const double& y, const double& winkel, std::string_view text) {
  const std::string_view t = kbase::trim_right(text);
  if (planmodus()) {
    if (t.empty()) return;
    std::int64_t iel = 0, ipkt = 0, iref = 0;
    double px = x, py = y, w = winkel;
    (void)TEXTE(iel, ipkt, px, py, w, iref, t);
    return;
  }
  // The up vector stands 90 degrees ahead of the writing direction: winkel 0 gives (0, 1).
  const double a = (winkel + 90.0) * kzeichnen::kGradBogen;
  GSCHUP(std::cos(a), std::sin(a));
  if (!t.empty()) GTX(x, y, t);
}

void LISTE_LINIE(const std::int64_t& n, const double* x, const double* y, const std::int64_t& farbe,
                 const std::int64_t& linientyp, const std::int64_t& breite) {
  if (planmodus()) {
    // A polyline of n points becomes n - 1 separate edges. The first edge that fails ends the
    // loop, and those stored before it remain.
    for (std::int64_t i = 0; i + 1 < n; ++i) {
      std::int64_t iel = 0, ipkt[2] = {0, 0};
      double px[2] = {x[i], x[i + 1]}, py[2] = {y[i], y[i + 1]};
      if (KANTE_MIT_ATT(iel, ipkt, px, py, farbe, linientyp, breite) != 0) return;
    }
    return;
  }
  SET_GKS_LINIE(linientyp, farbe, breite, massstab());
  if (n >= 2) GPL(gint(n), x, y);
}

int LISTE_KREIS(const std::int64_t& n, const double* x, const double* y, const std::int64_t& art,
                const std::int64_t& farbe, const std::int64_t& linientyp, const std::int64_t& breite) {
  if (planmodus()) {
    // In plan mode the entries are read by fixed index and not by n: x up to x[3], and y up to
    // y[3] for art <= 1, otherwise up to y[2].
    std::int64_t iel = 0, ipkt[3] = {0, 0, 0};
    if (art <= 1) {
      double px[4] = {x[0], x[1], x[2], x[3]}, py[4] = {y[0], y[1], y[2], y[3]};
      return KREIS1(iel, ipkt, px, py, art, farbe, linientyp, breite);
    }
    // An arc from point 2 to point 3 with the caller's angle value.
    double px[4] = {x[1], x[2], 0.0, x[3]}, py[4] = {y[1], y[2], 0.0, 0.0};
    return KREIS1(iel, ipkt, px, py, 4, farbe, linientyp, breite);
  }
  SET_GKS_LINIE(linientyp, farbe, breite, massstab());
  GKCIRC(gint(n), x, y, gint(art), 0);
  return 0;
}

int LISTE_SEITE_OEFFNEN(const std::int64_t& wkid, const std::int64_t& verbindung, const std::int64_t& typ,
                        const std::int64_t& t, const double& xmin, const double& xmax, const double& ymin,
                        const double& ymax) {
  GOPWK(wkid, verbindung, typ);
  // GOPWK has said why on the message line; a page on a workstation that is
  // not open would go nowhere.
  if (wkid < 1 || wkid > kArbeitsplaetze || GKS_ARBEITSPLATZ.wk[wkid].art == 0) {
    GKSIERR("Listenseite: Arbeitsplatz nicht offen", wkid);
    return 1;
  }
  GACWK(wkid);
  GCLRWK(wkid, 1);
  gint fehler = 0, einheit = 0, bpx = 0, hpx = 0;
  double dx = 0, dy = 0;
  GQWKSZ(typ, fehler, einheit, dx, dy, bpx, hpx);
  gint tr = gint(t);
  double fenster[4], vp[4];
  GQNT(tr, fehler, fenster, vp);
  // The viewport of transformation t becomes the workstation window, so that the part the page is
  // drawn into is what gets mapped onto the placed rectangle.
  GSWKWN(wkid, vp[0], vp[1], vp[2], vp[3]);
  double p[4];
  kmatten::seite_platzieren(dx, dy, xmin, xmax, ymin, ymax, p);
  GSWKVP(wkid, p[0], p[1], p[2], p[3]);
  GKPGBG(wkid);
  return 0;
}

// GKS does not close an active workstation, so it is deactivated first; the page begun by GKPGBG
// is ended before both.
void LISTE_SEITE_SCHLIESSEN(const std::int64_t& wkid) {
  GKPGEN(wkid);
  GDAWK(wkid);
  GCLWK(wkid);
}

void LISTE_KOPF_LESEN(const std::int64_t& art) {
  // Blanked first, so that a file that is not found, or has fewer than three lines, leaves blank
  // lines and not those of an earlier list.
  for (auto& z : LISTE_KOPFZEILEN) z.assign(kListenzeile, ' ');
  std::string name = art == 1 ? "mlkopf.kop" : "slkopf.kop";
  if (kmatten::LISTENDIENSTE.kopfdatei) name = kmatten::LISTENDIENSTE.kopfdatei(art);
  std::string pfad;
  if (!kmatten::DIENSTE.datei_suchen || kmatten::DIENSTE.datei_suchen(kbase::trim_right(name), pfad) != 0) return;
  kbase::Textleser in(kbase::native_path(pfad), kListenzeile);
  std::string z;
  for (auto& k : LISTE_KOPFZEILEN) {
    if (!in.next(z)) break;
    k = zeile80(z);
  }
  kdialog::textdatei_notieren("liste_kopf_lesen", in, pfad);
}

void LISTE_INIT() {
  LISTEN_LAYOUT_t& l = LISTEN_LAYOUT;
  const LISTEN_LAYOUT_t start;
  // What other routines set stays.
  const double faktor = l.LISTE_FAKTOR, massstab = l.LISTE_MASSSTAB, sb = l.SKIZZE_BREITE, sh = l.SKIZZE_HOEHE;
  l = start;
  l.LISTE_FAKTOR = faktor;
  l.LISTE_MASSSTAB = massstab;
  l.SKIZZE_BREITE = sb;
  l.SKIZZE_HOEHE = sh;
}

void LISTE_KOPF(const std::int64_t& untertext, const std::int64_t& seite) {
  const LISTEN_LAYOUT_t& l = LISTEN_LAYOUT;
  const auto& f = l.SEITE_FENSTER;
  const double x0 = l.SEITE_URSPRUNG[0] + f[0], x1 = l.SEITE_URSPRUNG[0] + f[1];
  const double y0 = l.SEITE_URSPRUNG[1] + f[2], y1 = l.SEITE_URSPRUNG[1] + f[3];
  // a is the height of a text line and h half of it: LISTE_FAKTOR = 0.01 gives a = 0.0035, the
  // paper height that kopfschrift sets.
  const double hk = l.KOPF_HOEHE, d = l.KOPF_ZEILENABSTAND, a = 0.35 * l.LISTE_FAKTOR, h = a / 2.0;
  kopfschrift(kAlRechts);
  {
    const double rx[5] = {x0, x0 + f[1], x0 + f[1], x0, x0}, ry[5] = {y0, y0, y0 + f[3], y0 + f[3], y0};
    LISTE_LINIE(5, rx, ry, 5, 1, 5);
    const double mx[2] = {x0, x1}, my[2] = {y1 - hk / 2.0, y1 - hk / 2.0};
    LISTE_LINIE(2, mx, my, 5, 1, 5);
    const double ux[2] = {x0, x1}, uy[2] = {y1 - hk, y1 - hk};
    LISTE_LINIE(2, ux, uy, 5, 1, 5);
  }
  // Kept in the layout for whatever is placed below the header.
  LISTEN_LAYOUT.KOPF_UNTERKANTE = y1 - hk;
  LISTE_TEXT(x1 - h, y1 - d - h, 0.0, kzeichnen::txt(1795, "Seite") + " " + std::to_string(seite));
  kopfschrift(kAlLinks);
  for (int i = 1; i <= 3; ++i) {
    // Texts are centred on their height, so line i sits half a line below its gap: with d = 0.001
    // and a = 0.0035 the first lies 0.00275 below y1 and the second 0.00725.
    const std::string& z = LISTE_KOPFZEILEN[std::size_t(i - 1)];
    if (!kbase::trim_right(z).empty()) LISTE_TEXT(x0 + h, y1 - i * d - (i - 0.5) * a, 0.0, z);
  }
  // The labelled lines from the bottom of the box upwards.
  struct Beschriftet {
    std::int64_t nr;
    const char* text;
    const std::string& wert;
  };
  const Beschriftet zeilen[3] = {
      {1796, "Plan:", LISTE_PLAN}, {1797, "Bauteil:", LISTE_BAUTEIL}, {1798, "Projekt:", LISTE_PROJEKT}};
  // Centre of the lowest line. The loop climbs by d + a, so the first entry of zeilen ends up at
  // the bottom and the last on top.
  double y = y1 - hk + d + h;
  for (const auto& b : zeilen) {
    std::string z = zeile80(kzeichnen::txt(b.nr, b.text));
    // The label keeps the first nine columns and the value starts in the tenth. Limiting the value
    // to 71 characters keeps the line at its length.
    z.replace(9, 71, zeile80(b.wert).substr(0, 71));
    LISTE_TEXT(x0 + h, y, 0.0, z);
    y += d + a;
  }
  if (untertext == 1 && !kbase::trim_right(LISTE_UNTERTEXT).empty())
    LISTE_TEXT(x0 + h, y1 - hk - d - a, 0.0, LISTE_UNTERTEXT);
  const double sx = x0 + f[1] - a / 4.0, sy = y0 + a / 4.0;
  if (planmodus()) {
    // Plan texts take their height on paper, hence the division by the scale: factor 1 and scale
    // 100 give 0.0015. A scale of 0 gives height 0 instead of a division by zero.
    const double hoehe = l.LISTE_MASSSTAB != 0.0 ? 0.15 * l.LISTE_FAKTOR / l.LISTE_MASSSTAB : 0.0;
    SV_TXTATT(0, hoehe, 961, kAlRechts, kAlUnten, -1, 0, 0.8, 0.0, 7, 0, 0);
    PLOTSTEMPEL(1, sx, sy);
  } else {
    GSCHH(0.15 * l.LISTE_FAKTOR);
    GSTXAL(kAlRechts, kAlUnten);
    PLOTSTEMPEL(0, sx, sy);
  }
}
