#include "platform/flaechen.h"

#include <algorithm>
#include <cmath>

#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/emf.h"
#include "platform/zeichnen.h"

namespace kshell {

BitmapSlot SCHIRM_SLOT;
BitmapSlot DRUCK_SLOT;
kraster::BmpBild MUSTER[kMusterAnzahl + 1];
void (*zwischenablage_emf_haken)(const std::vector<std::uint8_t>&) = nullptr;

namespace {
std::string emf_datei;  // target of the metafile being recorded (empty: clipboard)
bool emf_aktiv = false;

int helligkeit(std::uint32_t c) {
  return int(((c >> 16) & 0xff) * 30 + ((c >> 8) & 0xff) * 59 + (c & 0xff) * 11) / 100;
}
}  // namespace

void muster_laden(const std::string& ordner) {
  for (int i = 1; i <= kMusterAnzahl; ++i) {
    MUSTER[i] = kraster::BmpBild{};
    std::string name = ordner + "bmpw-" + std::to_string(i) + ".bmp";
    if (!kraster::bmp_lesen(nativ(name), MUSTER[i])) MUSTER[i] = kraster::BmpBild{};
  }
}

bool muster_kachel(int n, std::uint32_t vorne, std::uint32_t hinten, kraster::Pinsel& p) {
  if (n < 1 || n > kMusterAnzahl || MUSTER[n].breite <= 0) return false;
  const kraster::BmpBild& m = MUSTER[n];
  p.art = kraster::Pinsel::Muster;
  p.mw = m.breite;
  p.mh = m.hoehe;
  p.muster = m.rgb32();
  if (m.bpp == 1) {
    // Monochrome: the dark pixels take the foreground, the others the background.
    for (std::uint32_t& c : p.muster) c = helligkeit(c) < 128 ? vorne : hinten;
  }
  return true;
}

std::vector<kraster::Punkt> punkte(int anzahl, const double* x, const double* y, int hoehe_bezug) {
  std::vector<kraster::Punkt> p;
  if (anzahl <= 0 || !x || !y) return p;
  const int n = std::min(anzahl, kPolygonPunkte);
  p.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) p.push_back({kraster::R(x[i]), hoehe_bezug - kraster::R(y[i])});
  return p;
}

void slot_laden(BitmapSlot& slot, int& modus, const std::string& name, double massstab,
                double winkel, int planes, int bpp, int breite, int hoehe,
                const std::uint8_t* bits, std::size_t bits_bytes) {
  slot.leeren();
  slot.massstab = massstab;
  slot.winkel = winkel;
  if (modus == 1) {
    if (planes != 1 || breite <= 0 || hoehe <= 0 || breite > 16384 || hoehe > 16384 || !bits) return;
    if (bpp != 1 && bpp != 16 && bpp != 24 && bpp != 32) return;
    const std::size_t zeile = ((std::size_t(breite) * bpp + 15) / 16) * 2;
    if (bits_bytes < zeile * std::size_t(hoehe)) return;
    slot.px.resize(std::size_t(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y) {
      const std::uint8_t* r = bits + std::size_t(y) * zeile;
      for (int x = 0; x < breite; ++x) {
        std::uint32_t c;
        switch (bpp) {
          case 1: c = ((r[x >> 3] >> (7 - (x & 7))) & 1) ? 0xffffffffu : 0xff000000u; break;
          case 16: {
            std::uint32_t v = r[2 * x] | (std::uint32_t(r[2 * x + 1]) << 8);
            c = kraster::rgb(int(((v >> 10) & 31) * 255 / 31), int(((v >> 5) & 31) * 255 / 31),
                             int((v & 31) * 255 / 31));
            break;
          }
          case 24: c = kraster::rgb(r[3 * x + 2], r[3 * x + 1], r[3 * x]); break;
          default: c = kraster::rgb(r[4 * x + 2], r[4 * x + 1], r[4 * x]); break;
        }
        slot.px[std::size_t(y) * breite + x] = c;
      }
    }
    slot.breite = breite;
    slot.hoehe = hoehe;
  } else {
    std::string ordner = !P.bitmapordner.empty() ? P.bitmapordner : P.bsp;
    kraster::BmpBild b;
    if (name.empty() || !kraster::bmp_lesen(nativ(ordner + name), b)) return;
    slot.px = b.rgb32();
    slot.breite = b.breite;
    slot.hoehe = b.hoehe;
  }
  slot.voll = true;
  modus = 999;
}

namespace {

// The colour of the source area that target pixel (x, y) of a w x h
// stretch covers (averaged when shrinking, at most 8 x 8 samples).
std::uint32_t abtasten(const std::vector<std::uint32_t>& px, int bw, int bh, int w, int h, long long x,
                       long long y) {
  long long x0 = x * bw / w, x1 = std::max(x0 + 1, (x + 1) * bw / w);
  long long y0 = y * bh / h, y1 = std::max(y0 + 1, (y + 1) * bh / h);
  x1 = std::min<long long>(x1, bw);
  y1 = std::min<long long>(y1, bh);
  if (x1 - x0 == 1 && y1 - y0 == 1) return px[std::size_t(y0) * bw + x0];
  long long sx = std::max<long long>(1, (x1 - x0) / 8), sy = std::max<long long>(1, (y1 - y0) / 8);
  unsigned long long r = 0, g = 0, b = 0, n = 0;
  for (long long v = y0; v < y1; v += sy)
    for (long long u = x0; u < x1; u += sx) {
      std::uint32_t c = px[std::size_t(v) * bw + u];
      r += (c >> 16) & 0xff;
      g += (c >> 8) & 0xff;
      b += c & 0xff;
      ++n;
    }
  return kraster::rgb(int(r / n), int(g / n), int(b / n));
}

}  // namespace

void bild_zeichnen(kraster::Bild& b, const std::vector<kraster::Punkt>& polygon,
                   const std::vector<std::uint32_t>& px, int bw, int bh, double x0, double zeile0,
                   int w, int h, double winkel_grad) {
  if (!b.gueltig() || bw <= 0 || bh <= 0 || w <= 0 || h <= 0 || px.size() < std::size_t(bw) * bh)
    return;
  const std::vector<std::uint8_t> maske = kraster::polygon_maske(b.breite, b.hoehe, polygon, true);
  const kraster::Rechteck r = b.schreibbar();
  const double a = winkel_grad * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Bounding box of the turned rectangle on the device.
  double xs[4], ys[4];
  const double ex[4] = {0, double(w), double(w), 0}, ey[4] = {-double(h), -double(h), 0, 0};
  for (int i = 0; i < 4; ++i) {
    xs[i] = ex[i] * c + ey[i] * s + x0;
    ys[i] = -ex[i] * s + ey[i] * c + zeile0;
  }
  int l = int(std::floor(*std::min_element(xs, xs + 4))) - 1;
  int o = int(std::floor(*std::min_element(ys, ys + 4))) - 1;
  int rr = int(std::ceil(*std::max_element(xs, xs + 4))) + 1;
  int u = int(std::ceil(*std::max_element(ys, ys + 4))) + 1;
  l = std::max(l, r.l);
  o = std::max(o, r.t);
  rr = std::min(rr, r.r - 1);
  u = std::min(u, r.b - 1);
  for (int Y = o; Y <= u; ++Y) {
    for (int X = l; X <= rr; ++X) {
      if (!maske[std::size_t(Y) * b.breite + X]) continue;
      const double dx = X + 0.5 - x0, dy = Y + 0.5 - zeile0;
      const double lx = c * dx - s * dy, ly = s * dx + c * dy;
      if (lx < 0 || lx >= w || ly < -h || ly >= 0) continue;
      const long long qx = std::min<long long>((long long)std::floor(lx), w - 1);
      const long long qy = std::min<long long>((long long)std::floor(ly + h), h - 1);
      b.daten()[std::size_t(Y) * b.breite + X] = abtasten(px, bw, bh, w, h, qx, qy);
    }
  }
}

}  // namespace kshell

using kshell::Z;

void W_S_BITMAPPFAD(const char* ordner, int laenge) {
  kshell::P.bitmapordner = kshell::feld_text(ordner, laenge);
}

void W_BITMAP_LADEN(int& modus, const char* name, int laenge, const double& massstab,
                    const double& winkel, const int& planes, const int& bpp, const int& breite,
                    const int& hoehe, const std::uint8_t* bits, std::size_t bits_bytes) {
  kshell::slot_laden(kshell::SCHIRM_SLOT, modus, kshell::feld_text(name, laenge), massstab, winkel,
                     planes, bpp, breite, hoehe, bits, bits_bytes);
}

void W_BMP_LESEN(const char* name, int laenge, int& breite, int& hoehe, int& bpp, int& planes,
                 std::uint8_t* puffer, std::size_t kapazitaet) {
  const std::string pfad = kshell::nativ(kshell::feld_text(name, laenge));
  kraster::BmpBild kopf;
  if (!kraster::bmp_kopf_lesen(pfad, kopf)) return;
  breite = kopf.breite;
  hoehe = kopf.hoehe;
  bpp = kopf.bpp;
  planes = kopf.planes;
  if ((long long)kopf.breite * kopf.hoehe * kopf.planes * kopf.bpp >= kBmpLesenGrenze) return;
  kraster::BmpBild b;
  if (!kraster::bmp_lesen(pfad, b)) return;
  if (!puffer || b.zeilen.size() > kapazitaet) return;
  std::copy(b.zeilen.begin(), b.zeilen.end(), puffer);
}

void W_FLAECHE(const int& anzahl, const double* x, const double* y, const int& art, int& muster,
               const int& farbe) {
  const std::vector<kraster::Punkt> p = kshell::punkte(anzahl, x, y, Z.geraet.letzte_zeile);
  const std::uint32_t c = W_PALETTE.farbe(farbe);
  kraster::Pinsel pinsel;
  pinsel.farbe = c;
  bool zeichnen = true;
  if (art == 2) {
    muster = std::min(muster, kMusterAnzahl);
    zeichnen = kshell::muster_kachel(muster, c, Z.hintergrund, pinsel);
  } else if (art == 3) {
    pinsel.art = kraster::Pinsel::Schraffur;
    pinsel.schraffur = muster;
  } else if (art == 4) {
    muster = std::min(muster, kMusterAnzahl);
    kshell::BitmapSlot& s = kshell::SCHIRM_SLOT;
    if (s.voll) {
      pinsel.art = kraster::Pinsel::Muster;
      if (std::fabs(s.massstab - 1) > 0.001) {
        const double mw = std::trunc(s.breite * s.massstab), mh = std::trunc(s.hoehe * s.massstab);
        if (mw >= 1 && mh >= 1 && mw <= kMaxKachel && mh <= kMaxKachel) {
          pinsel.mw = int(mw);
          pinsel.mh = int(mh);
          pinsel.muster = kraster::strecken(s.px, s.breite, s.hoehe, pinsel.mw, pinsel.mh);
        } else {
          zeichnen = false;
        }
      } else {
        pinsel.mw = s.breite;
        pinsel.mh = s.hoehe;
        pinsel.muster = s.px;
      }
    } else {
      zeichnen = kshell::muster_kachel(muster, c, Z.hintergrund, pinsel);
    }
  }
  if (zeichnen && p.size() >= 3) {
    pinsel.ursprung = p[0];
    kraster::Rechteck um{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
      um.l = std::min(um.l, q.x);
      um.t = std::min(um.t, q.y);
      um.r = std::max(um.r, q.x + 1);
      um.b = std::max(um.b, q.y + 1);
    }
    kshell::auf_beiden([&](kraster::Bild& b, bool fenster) {
      kraster::polygon_fuellen(b, p, pinsel, false);
      if (fenster) kshell::fenster_geaendert(um);
    });
  }
  kshell::SCHIRM_SLOT.leeren();
}

void W_BITMAP_POLYGON(const int& anzahl, const double* x, const double* y, const double& x0,
                      const double& y0, const double& breite, const double& hoehe) {
  kshell::BitmapSlot& s = kshell::SCHIRM_SLOT;
  const int last = Z.geraet.letzte_zeile;
  const std::vector<kraster::Punkt> p = kshell::punkte(anzahl, x, y, last);
  const int w = int(std::isfinite(breite) ? std::trunc(std::clamp(breite, -1e9, 1e9)) : 0);
  const int h = int(std::isfinite(hoehe) ? std::trunc(std::clamp(hoehe, -1e9, 1e9)) : 0);
  if (!s.voll) return;
  double xa, za, winkel;
  if (std::fabs(s.winkel) < 0.0001) {
    xa = kraster::R(x0);
    za = last - kraster::R(y0);
    winkel = 0;
  } else {
    // Far too large an enlargement is not drawn; the slot keeps its bitmap.
    if (breite / s.breite > 50 || hoehe / s.hoehe > 50) return;
    xa = x0;
    za = last - y0;
    winkel = s.winkel;
  }
  kshell::auf_beiden([&](kraster::Bild& b, bool fenster) {
    kshell::bild_zeichnen(b, p, s.px, s.breite, s.hoehe, xa, za, w, h, winkel);
    if (fenster) kshell::fenster_ganz_geaendert();
  });
  s.leeren();
}

void W_EMF_BEGINN(const int& modus, const char* name, int laenge, const int& nummer) {
  using namespace kshell;
  std::string beschreibung = "WinKALMO64";
  beschreibung += '\0';
  beschreibung += P.planname + "-" + std::to_string(nummer);
  beschreibung += '\0';
  beschreibung += '\0';
  emf_datei.clear();
  if (modus != 0)
    emf_datei = feld_text(name, laenge) + "-" + P.planname + "-" + std::to_string(nummer) + ".EMF";
  D.geraet = std::make_unique<EmfGeraet>(beschreibung, Z.geraet.bildschirm_breite,
                                         Z.geraet.bildschirm_hoehe, Z.geraet.pixel_x_m,
                                         Z.geraet.pixel_y_m);
  emf_aktiv = true;
}

namespace kshell {
// The file name the current or last metafile is written to (for tests).
const std::string& emf_dateiname() { return emf_datei; }
}  // namespace kshell

void W_EMF_ENDE(const int& modus) {
  using namespace kshell;
  if (!emf_aktiv) return;
  emf_aktiv = false;
  auto* emf = dynamic_cast<EmfGeraet*>(D.geraet.get());
  if (!emf) return;
  std::vector<std::uint8_t> bytes = emf->datei();
  D.geraet.reset();
  if (modus == 0 && zwischenablage_emf_haken) zwischenablage_emf_haken(bytes);
  if (emf_datei.empty()) return;
  // Written to a temporary file beside the target and put in place only when
  // it is complete on the disk; otherwise the old file stays as it was.
  kbase::WholeFile f(kbase::native_path(emf_datei, kbase::PathUse::write));
  (void)f.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  (void)f.commit();
}
