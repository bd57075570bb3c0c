// The pixel rules of the drawing driver, on plain 32-bit buffers.
//
// Every pixel the shell draws on the screen goes through these routines:
// lines with their end pixel (or without, for XOR lines), thick lines with
// round ends, horizontal spans, polygon fills with the even-odd or the
// winding rule and a solid, hatch or pattern brush, and copies between
// buffers. A buffer holds 0xffRRGGBB words, rows from the top; it carries
// its own clip rectangle, which every write respects.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/speicher.h"

namespace kraster {

// Device value to pixel: the integer part (toward zero), plus 1 when the
// fraction exceeds 0.4999999. Negative values only truncate.
int R(double v);

constexpr std::uint32_t rgb(int r, int g, int b) {
  return 0xff000000u | (std::uint32_t(r & 0xff) << 16) | (std::uint32_t(g & 0xff) << 8) |
         std::uint32_t(b & 0xff);
}

// The pixel stores: a window's is mapped in large pages (kbase::Seitenallokator).
using Pixelspeicher = std::vector<std::uint32_t, kbase::Seitenallokator<std::uint32_t>>;

struct Punkt {
  int x = 0, y = 0;
};

// Left, top inclusive; right, bottom exclusive.
struct Rechteck {
  int l = 0, t = 0, r = 0, b = 0;
  bool leer() const { return r <= l || b <= t; }
};

// A buffer's pixels have no store until something is drawn into it: until
// then every pixel has the buffer's ground colour (the colour it was laid
// out with, or of the last fill of all its writable pixels), so that a
// buffer cleared or filled whole costs nothing and one never drawn into
// takes no memory. Buffers may share one store (copies, teilen()); the
// first write into a shared store gives the buffer a copy of its own.
class Bild {
 public:
  int breite = 0, hoehe = 0;
  Rechteck clip;          // effective only while clip_an
  bool clip_an = false;

  // w x h pixels, all of colour `farbe`; the clip is off.
  void anlegen(int w, int h, std::uint32_t farbe);
  bool gueltig() const { return breite > 0 && hoehe > 0; }
  // Whether the pixels have their store; without it all are grund().
  bool angelegt() const { return px_ && !px_->empty(); }
  std::uint32_t grund() const { return grund_; }
  std::uint32_t at(int x, int y) const {
    return angelegt() ? (*px_)[std::size_t(y) * std::size_t(breite) + std::size_t(x)] : grund_;
  }
  // Whether both have the same pixels by one store, or both none and one
  // ground colour.
  bool gleich_wie(const Bild& o) const {
    return breite == o.breite && hoehe == o.hoehe &&
           (angelegt() ? px_ == o.px_ : !o.angelegt() && grund_ == o.grund_);
  }
  // Takes the pixels of o (of the same size) by sharing its store.
  void teilen(const Bild& o);
  // Lets go of the store (a shared one stays with the others); the pixels
  // are the ground colour then.
  void loesen() { px_.reset(); }
  // The pixels for writing, rows from the top (the store comes into being,
  // in the ground colour, at the first call).
  std::uint32_t* daten();
  // All pixels, rows from the top (for comparisons; makes the store).
  const Pixelspeicher& pixel() const;
  // The writable rectangle: the buffer clipped by the clip rectangle.
  Rechteck schreibbar() const;
  void setze(int x, int y, std::uint32_t c);
  void xor_setze(int x, int y, std::uint32_t c);
  // Row y from x1 to x2, both included, in either order.
  void spanne(int y, int x1, int x2, std::uint32_t c);
  // Rectangle r in colour c, within the writable rectangle (mit_clip) or the
  // buffer; covering the whole buffer it only sets the ground colour.
  void fuellen(Rechteck r, std::uint32_t c, bool mit_clip = true);

 private:
  mutable std::shared_ptr<Pixelspeicher> px_;
  std::uint32_t grund_ = 0xff000000u;
};

// A line from (x1,y1) to (x2,y2) in pen width `breite` (1 or less: one
// pixel). With `endpunkt` the last pixel is drawn too; with `xor_mix` every
// pixel is XORed with the colour, each pixel once.
void linie(Bild& b, int x1, int y1, int x2, int y2, std::uint32_t c, int breite, bool endpunkt,
           bool xor_mix = false);

// Brushes for polygon fills.
struct Pinsel {
  enum Art { Voll, Schraffur, Muster };
  Art art = Voll;
  std::uint32_t farbe = 0xff000000u;
  int schraffur = 1;  // 1 horizontal, 2 vertical, 3 forward diagonal, 4 backward, 5 cross, else diagonal cross
  // Pattern tile (Art Muster): colours, rows from the top.
  int mw = 0, mh = 0;
  std::vector<std::uint32_t> muster;
  Punkt ursprung;  // brush origin: the tile's pixel (0,0) lies here
  std::uint32_t farbe_an(int x, int y, bool& setzen) const;
};

// Fills the polygon (device pixels, closed implicitly): a pixel is inside when
// its centre is, by the even-odd rule or (winding) the non-zero rule.
void polygon_fuellen(Bild& b, const std::vector<Punkt>& p, const Pinsel& pinsel, bool winding);
// The same test as a mask over the buffer's size (1 inside).
std::vector<std::uint8_t> polygon_maske(int w, int h, const std::vector<Punkt>& p, bool winding);

// Copies w x h pixels from (qx,qy) of `quelle` to (zx,zy) of `ziel`; the
// target's clip rectangle (unless mit_clip is false) and both buffers'
// bounds limit it.
void kopieren(Bild& ziel, int zx, int zy, const Bild& quelle, int qx, int qy, int w, int h,
              bool mit_clip = true);

// Stretches the whole source tile (sw x sh colours) to dw x dh: each target
// pixel averages the source area it covers (nearest pixel when enlarging).
std::vector<std::uint32_t> strecken(const std::vector<std::uint32_t>& q, int sw, int sh, int dw,
                                    int dh);

}  // namespace kraster
