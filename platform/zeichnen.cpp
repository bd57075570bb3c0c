#include "platform/zeichnen.h"

#include <algorithm>
#include <cmath>

#include "platform/ausgabe.h"

W_PALETTE_t W_PALETTE;

namespace kshell {

Zeichner Z;
FensterHaken HAKEN;

void fenster_geaendert(const kraster::Rechteck& r) {
  if (HAKEN.geaendert && !r.leer()) HAKEN.geaendert(r);
}

void fenster_ganz_geaendert() {
  fenster_geaendert({0, 0, Z.fenster.breite, Z.fenster.hoehe});
}

bool fenster_zeigt_rueckpuffer() {
  const kraster::Bild& f = Z.fenster;
  const kraster::Bild& r = Z.rueckpuffer;
  if (Z.direkt != 1 || !f.gleich_wie(r) || f.clip_an != r.clip_an) return false;
  return !f.clip_an || (f.clip.l == r.clip.l && f.clip.t == r.clip.t && f.clip.r == r.clip.r && f.clip.b == r.clip.b);
}

void flaeche_einrichten(int client_breite, int client_hoehe, int links, int oben) {
  Geraet& g = Z.geraet;
  g.client_breite = std::max(client_breite, 0);
  g.client_hoehe = std::max(client_hoehe, 0);
  g.links = std::max(links, 0);
  g.oben = std::max(oben, 0);
  g.letzte_spalte = g.client_breite - 1;
  g.letzte_zeile = g.client_hoehe - 1;
  Z.rueckpuffer.anlegen(g.client_breite, g.client_hoehe, Z.hintergrund);
  if (Z.fenster.breite != g.client_breite || Z.fenster.hoehe != g.client_hoehe)
    Z.fenster.anlegen(g.client_breite, g.client_hoehe, Z.hintergrund);
  Z.fenster.clip_an = false;
  fenster_ganz_geaendert();
}

}  // namespace kshell

using kshell::Z;

namespace {

bool gueltig(int farbe) { return farbe >= 0 && farbe < kPalettenEintraege; }

// Draws on the window (while direct drawing is on) and on the back buffer.
template <typename F>
void beide(F&& zeichne) {
  kshell::auf_beiden(zeichne);
}

kraster::Rechteck umriss(int x1, int y1, int x2, int y2, int breite) {
  int r = std::max(breite, 1) / 2 + 1;
  return {std::min(x1, x2) - r, std::min(y1, y2) - r, std::max(x1, x2) + r + 1,
          std::max(y1, y2) + r + 1};
}

void linie_zeichnen(const double& x1, const double& y1, const double& x2, const double& y2,
                    int farbe, int breite) {
  const int c1 = kraster::R(x1), c2 = kraster::R(x2);
  const int r1 = kshell::zeile(y1), r2 = kshell::zeile(y2);
  const std::uint32_t c = W_PALETTE.farbe(farbe);
  beide([&](kraster::Bild& b, bool fenster) {
    kraster::linie(b, c1, r1, c2, r2, c, breite, true);
    // The end pixel is set in the entry's colour on every surface.
    b.setze(c2, r2, c);
    if (fenster) kshell::fenster_geaendert(umriss(c1, r1, c2, r2, breite));
  });
}

}  // namespace

void W_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
             const int& farbe) {
  if (!gueltig(farbe)) return;
  linie_zeichnen(x1, y1, x2, y2, farbe, W_PALETTE.e[farbe].breite);
}

void W_PUNKT(const double& x, const double& y, const int& farbe) {
  if (!gueltig(farbe)) return;
  const int c = kraster::R(x), r = kshell::zeile(y);
  const std::uint32_t f = W_PALETTE.farbe(farbe);
  beide([&](kraster::Bild& b, bool fenster) {
    b.setze(c, r, f);
    if (fenster) kshell::fenster_geaendert({c, r, c + 1, r + 1});
  });
}

void W_XOR_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                 const int& farbe) {
  if (!gueltig(farbe)) return;
  const int c1 = kraster::R(x1), c2 = kraster::R(x2);
  const int r1 = kshell::zeile(y1), r2 = kshell::zeile(y2);
  const std::uint32_t c = W_PALETTE.farbe(farbe) & 0x00ffffffu;
  const int breite = W_PALETTE.e[farbe].breite;
  beide([&](kraster::Bild& b, bool fenster) {
    kraster::linie(b, c1, r1, c2, r2, c, breite, false, true);
    if (fenster) kshell::fenster_geaendert(umriss(c1, r1, c2, r2, breite));
  });
}

void W_DICKE_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                   const int& farbe, const double& breite) {
  if (!gueltig(farbe)) return;
  const int w = kraster::R(breite);
  if (Z.linienbreite_sim > 0 && w > 1) {
    linie_zeichnen(x1, y1, x2, y2, farbe, w);
  } else {
    W_LINIE(x1, y1, x2, y2, farbe);
  }
}

void W_RECHTECK_FUELLEN(const double& xl, const double& xr, const double& yu, const double& yo,
                        const int& farbe) {
  if (!gueltig(farbe)) return;
  const int ro = kraster::R(yo), ru = kraster::R(yu);
  if (ro < ru) return;
  const int z1 = Z.geraet.letzte_zeile - ro, z2 = Z.geraet.letzte_zeile - ru;
  const int s1 = kraster::R(xl), s2 = kraster::R(xr);
  const std::uint32_t c = W_PALETTE.farbe(farbe);
  const int l = std::min(s1, s2), r = std::max(s1, s2);
  if (kshell::fenster_zeigt_rueckpuffer()) {
    kshell::auf_beiden([&](kraster::Bild& b, bool) { b.fuellen({l, z1, r + 1, z2 + 1}, c); });
    kshell::fenster_geaendert({l, z1, r + 1, z2 + 1});
    return;
  }
  Z.rueckpuffer.fuellen({l, z1, r + 1, z2 + 1}, c);
  if (Z.direkt == 1) {
    kraster::kopieren(Z.fenster, l, z1, Z.rueckpuffer, l, z1, r - l + 1, z2 - z1 + 1);
    kshell::fenster_geaendert({l, z1, r + 1, z2 + 1});
  }
}

void W_BILD_KOPIEREN() {
  const kshell::Geraet& g = Z.geraet;
  const int w = g.letzte_spalte - g.links + 1, h = g.letzte_zeile - g.oben + 1;
  kraster::kopieren(Z.fenster, g.links, g.oben, Z.rueckpuffer, g.links, g.oben, w, h, false);
  kshell::fenster_geaendert({g.links, g.oben, g.links + w, g.oben + h});
}

void W_S_DIREKT(const int& schalter) { Z.direkt = schalter; }

void W_S_LINIENBREITE(const int& schalter) { Z.linienbreite_sim = schalter; }

namespace {
kraster::Rechteck normiert(int l, int t, int r, int b) {
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}
}  // namespace

void W_CLIP(const int& modus, const double rechteck[4]) {
  const double xmin = rechteck[0], xmax = rechteck[1], ymin = rechteck[2], ymax = rechteck[3];
  if (modus != 1) {
    const int last = Z.geraet.letzte_zeile;
    kraster::Rechteck r = normiert(kraster::R(xmin), last - kraster::R(ymax), kraster::R(xmax) + 1,
                                   last - kraster::R(ymin) + 1);
    Z.clip_schirm = r;
    if (Z.direkt == 1) {
      Z.fenster.clip = r;
      Z.fenster.clip_an = true;
    }
    Z.rueckpuffer.clip = r;
    Z.rueckpuffer.clip_an = true;
  } else {
    // The output device gets the same inclusive rows as the screen, so that
    // the rows of y min and y max are printed too.
    const int h = Z.geraet_hoehe;
    kraster::Rechteck r = normiert(kraster::R(xmin), h - kraster::R(ymax), kraster::R(xmax) + 1,
                                   h - kraster::R(ymin) + 1);
    Z.clip_geraet = r;
    if (kshell::Ausgabegeraet* a = kshell::ausgabe()) a->clip(r);
  }
}

void W_Q_GERAET(int& links, int& letzte_spalte, int& null1, int& hoehe, int& zeichen_b,
                int& zeichen_h, int& null2, double& pixel_x, double& pixel_y, int& schirm_b,
                int& schirm_h) {
  const kshell::Geraet& g = Z.geraet;
  links = g.links;
  letzte_spalte = g.letzte_spalte;
  null1 = 0;
  hoehe = g.letzte_zeile - g.oben;
  zeichen_b = g.zeichen_breite;
  zeichen_h = g.zeichen_hoehe;
  null2 = 0;
  pixel_x = g.pixel_x_m;
  pixel_y = g.pixel_y_m;
  schirm_b = g.bildschirm_breite;
  schirm_h = g.bildschirm_hoehe;
}

void W_S_VIEWPORT(const int& a, const int& b, const int& unten, const int& oben,
                  const double& aufl_x, const double& aufl_y) {
  Z.geraet_hoehe = oben - unten + 1;
}

void W_S_FARBE(const int& eintrag, const int& rot, const int& gruen, const int& blau,
               const int& breite) {
  if (!gueltig(eintrag)) return;
  W_PALETTE_t::Eintrag& e = W_PALETTE.e[eintrag];
  e.rot = std::uint8_t(rot & 0xff);
  e.gruen = std::uint8_t(gruen & 0xff);
  e.blau = std::uint8_t(blau & 0xff);
  e.breite = breite;
  if (eintrag == kPaletteHintergrund) Z.hintergrund = W_PALETTE.farbe(eintrag);
  if (eintrag == kPalettePanel1) Z.panel_hintergrund = W_PALETTE.farbe(eintrag);
}

void W_FARBE_WAEHLEN(const int& eintrag, int& rot, int& gruen, int& blau, int& status) {
  int r = rot, g = gruen, b = blau;
  int s = kshell::HAKEN.farbdialog ? kshell::HAKEN.farbdialog(r, g, b) : 1;
  if (s != 0) {
    status = 1;
    return;
  }
  status = 0;
  rot = r & 0xff;
  gruen = g & 0xff;
  blau = b & 0xff;
  if (!gueltig(eintrag)) return;
  W_S_FARBE(eintrag, rot, gruen, blau, W_PALETTE.e[eintrag].breite);
}

void W_S_CURSOR(const double& x, const double& y) {
  const int spalte = static_cast<int>(std::isfinite(x) ? std::trunc(std::clamp(x, -1e9, 1e9)) : 0);
  const int z = Z.geraet.letzte_zeile -
                static_cast<int>(std::isfinite(y) ? std::trunc(std::clamp(y, -1e9, 1e9)) : 0);
  if (Z.direkt == 1 && kshell::HAKEN.cursor) kshell::HAKEN.cursor(spalte, z);
}
