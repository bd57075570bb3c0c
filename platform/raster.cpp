#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace kraster {

int R(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamp far outside values so that the integer conversion stays defined.
  if (v > 1e9) v = 1e9;
  if (v < -1e9) v = -1e9;
  double ganz = std::trunc(v);
  int i = static_cast<int>(ganz);
  // The fraction is compared as the decimal value it stands for: 2.4999999
  // rounds down although its binary form lies a hair above.
  const double toleranz = 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(v));
  if (v - ganz > 0.4999999 + toleranz) ++i;
  return i;
}

void Bild::anlegen(int w, int h, std::uint32_t farbe) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  // A store of another size or a shared one goes at once; one of this size
  // is kept for the next drawing (it is filled again then).
  if (px_ && (px_.use_count() > 1 || std::size_t(w) * std::size_t(h) != px_->capacity()))
    px_.reset();
  if (px_) px_->clear();
  breite = w;
  hoehe = h;
  grund_ = farbe;
  clip_an = false;
  clip = Rechteck{0, 0, w, h};
}

std::uint32_t* Bild::daten() {
  // A shared store is copied before the write.
  if (angelegt() && px_.use_count() > 1) px_ = std::make_shared<Pixelspeicher>(*px_);
  return const_cast<std::uint32_t*>(pixel().data());
}

const Pixelspeicher& Bild::pixel() const {
  if (!px_) px_ = std::make_shared<Pixelspeicher>();
  if (px_->empty()) px_->assign(std::size_t(breite) * std::size_t(hoehe), grund_);
  return *px_;
}

void Bild::teilen(const Bild& o) {
  if (o.breite != breite || o.hoehe != hoehe) return;
  grund_ = o.grund_;
  if (o.angelegt())
    px_ = o.px_;
  else if (px_ && px_.use_count() == 1)
    px_->clear();
  else
    px_.reset();
}

Rechteck Bild::schreibbar() const {
  Rechteck r{0, 0, breite, hoehe};
  if (clip_an) {
    r.l = std::max(r.l, clip.l);
    r.t = std::max(r.t, clip.t);
    r.r = std::min(r.r, clip.r);
    r.b = std::min(r.b, clip.b);
  }
  return r;
}

void Bild::setze(int x, int y, std::uint32_t c) {
  Rechteck r = schreibbar();
  if (x < r.l || x >= r.r || y < r.t || y >= r.b) return;
  daten()[std::size_t(y) * breite + x] = c;
}

void Bild::xor_setze(int x, int y, std::uint32_t c) {
  Rechteck r = schreibbar();
  if (x < r.l || x >= r.r || y < r.t || y >= r.b) return;
  std::uint32_t& p = daten()[std::size_t(y) * breite + x];
  p = (p ^ c) | 0xff000000u;
}

void Bild::spanne(int y, int x1, int x2, std::uint32_t c) {
  if (x1 > x2) std::swap(x1, x2);
  fuellen({x1, y, x2 + 1, y + 1}, c);
}

void Bild::fuellen(Rechteck r, std::uint32_t c, bool mit_clip) {
  const Rechteck g = mit_clip ? schreibbar() : Rechteck{0, 0, breite, hoehe};
  r.l = std::max(r.l, g.l);
  r.t = std::max(r.t, g.t);
  r.r = std::min(r.r, g.r);
  r.b = std::min(r.b, g.b);
  if (r.leer()) return;
  if (r.l == 0 && r.t == 0 && r.r == breite && r.b == hoehe) {
    // Every pixel: the ground colour alone (a store of its own is kept).
    if (px_ && px_.use_count() == 1)
      px_->clear();
    else
      px_.reset();
    grund_ = c;
    return;
  }
  std::uint32_t* p = daten();
  for (int y = r.t; y < r.b; ++y) {
    std::uint32_t* z = p + std::size_t(y) * breite;
    std::fill(z + r.l, z + r.r, c);
  }
}

namespace {

// One-pixel line by Bresenham's rule; `n` pixels from the start.
template <bool Geprueft, bool Xor>
void bresenham(Bild& b, const Rechteck& r, int x1, int y1, int x2, int y2, std::uint32_t c,
               bool endpunkt) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int n = std::max(dx, dy) + (endpunkt ? 1 : 0);
  int err = dx - dy;
  int x = x1, y = y1;
  std::uint32_t* const basis = b.daten();
  const int w = b.breite;
  for (int i = 0; i < n; ++i) {
    if (!Geprueft || (x >= r.l && x < r.r && y >= r.t && y < r.b)) {
      std::uint32_t& p = basis[std::size_t(y) * w + x];
      if (Xor)
        p = (p ^ c) | 0xff000000u;
      else
        p = c;
    }
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

struct Intervall {
  double lo = 1, hi = 0;
  bool leer() const { return lo > hi; }
};

// x with lo <= a*x + b <= hi.
Intervall loese(double a, double b, double lo, double hi) {
  if (a == 0) {
    if (b >= lo && b <= hi) return {-1e18, 1e18};
    return {};
  }
  double u = (lo - b) / a, v = (hi - b) / a;
  if (u > v) std::swap(u, v);
  return {u, v};
}

// Wide line with round ends: every pixel whose centre lies within width/2 of
// the segment. Even widths put the axis half a pixel up and to the left.
void kapsel(Bild& b, const Rechteck& clip, int x1, int y1, int x2, int y2, std::uint32_t c, int breite,
            bool xor_mix) {
  const double rad = breite / 2.0 + 1e-9;
  const double off = (breite % 2 == 0) ? 0.5 : 0.0;
  const double ax = x1 - off, ay = y1 - off, bx = x2 - off, by = y2 - off;
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy, l = std::sqrt(l2);
  int y0 = static_cast<int>(std::floor(std::min(ay, by) - rad));
  int yn = static_cast<int>(std::ceil(std::max(ay, by) + rad));
  y0 = std::max(y0, clip.t);
  yn = std::min(yn, clip.b - 1);
  for (int y = y0; y <= yn; ++y) {
    Intervall ges;
    auto dazu = [&](Intervall i) {
      if (i.leer()) return;
      if (ges.leer()) {
        ges = i;
      } else {
        ges.lo = std::min(ges.lo, i.lo);
        ges.hi = std::max(ges.hi, i.hi);
      }
    };
    for (int k = 0; k < 2; ++k) {
      double cx = k ? bx : ax, cy = k ? by : ay;
      double d = y - cy;
      if (d * d <= rad * rad) {
        double h = std::sqrt(rad * rad - d * d);
        dazu({cx - h, cx + h});
      }
    }
    if (l2 > 0) {
      double ry = y - ay;
      Intervall p = loese(dx, -ax * dx + ry * dy, 0, l2);
      Intervall q = loese(dy, -ax * dy - ry * dx, -rad * l, rad * l);
      Intervall s{std::max(p.lo, q.lo), std::min(p.hi, q.hi)};
      dazu(s);
    }
    if (ges.leer()) continue;
    int xa = static_cast<int>(std::ceil(ges.lo - 1e-9));
    int xb = static_cast<int>(std::floor(ges.hi + 1e-9));
    xa = std::max(xa, clip.l);
    xb = std::min(xb, clip.r - 1);
    std::uint32_t* z = b.daten() + std::size_t(y) * b.breite;
    for (int x = xa; x <= xb; ++x) z[x] = xor_mix ? ((z[x] ^ c) | 0xff000000u) : c;
  }
}

}  // namespace

void linie(Bild& b, int x1, int y1, int x2, int y2, std::uint32_t c, int breite, bool endpunkt,
           bool xor_mix) {
  if (!b.gueltig()) return;
  Rechteck r = b.schreibbar();
  if (r.leer()) return;
  if (breite > 1) {
    kapsel(b, r, x1, y1, x2, y2, c, breite, xor_mix);
    return;
  }
  bool innen = x1 >= r.l && x1 < r.r && x2 >= r.l && x2 < r.r && y1 >= r.t && y1 < r.b &&
               y2 >= r.t && y2 < r.b;
  if (innen) {
    if (xor_mix)
      bresenham<false, true>(b, r, x1, y1, x2, y2, c, endpunkt);
    else
      bresenham<false, false>(b, r, x1, y1, x2, y2, c, endpunkt);
  } else {
    // Far outside end points: walking millions of invisible pixels is a waste,
    // but the pixels chosen must stay those of the unclipped line, so the
    // walk is kept and only bounded for absurd lengths.
    long long laenge = std::max(std::llabs(static_cast<long long>(x2) - x1),
                                std::llabs(static_cast<long long>(y2) - y1));
    if (laenge > 4000000) return;
    if (xor_mix)
      bresenham<true, true>(b, r, x1, y1, x2, y2, c, endpunkt);
    else
      bresenham<true, false>(b, r, x1, y1, x2, y2, c, endpunkt);
  }
}

std::uint32_t Pinsel::farbe_an(int x, int y, bool& setzen) const {
  setzen = true;
  if (art == Voll) return farbe;
  int u = x - ursprung.x, v = y - ursprung.y;
  if (art == Muster) {
    if (mw <= 0 || mh <= 0) {
      setzen = false;
      return 0;
    }
    u %= mw;
    if (u < 0) u += mw;
    v %= mh;
    if (v < 0) v += mh;
    return muster[std::size_t(v) * mw + u];
  }
  u &= 7;
  v &= 7;
  bool an;
  switch (schraffur) {
    case 1: an = v == 0; break;
    case 2: an = u == 0; break;
    case 3: an = u == v; break;
    case 4: an = u + v == 7; break;
    case 5: an = u == 0 || v == 0; break;
    default: an = u == v || u + v == 7; break;
  }
  setzen = an;
  return farbe;
}

namespace {

template <typename F>
void scan(int w, int h, const std::vector<Punkt>& p, bool winding, int ylo, int yhi, F&& spanne) {
  if (p.size() < 3) return;
  int miny = p[0].y, maxy = p[0].y;
  for (const Punkt& q : p) {
    miny = std::min(miny, q.y);
    maxy = std::max(maxy, q.y);
  }
  ylo = std::max(ylo, miny);
  yhi = std::min(yhi, maxy);
  std::vector<std::pair<double, int>> xs;
  const std::size_t n = p.size();
  for (int y = ylo; y <= yhi; ++y) {
    double yc = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Punkt& a = p[i];
      const Punkt& e = p[(i + 1) % n];
      if (a.y == e.y) continue;
      double y0 = a.y, y1 = e.y;
      int dir = e.y > a.y ? 1 : -1;
      if (yc < std::min(y0, y1) || yc >= std::max(y0, y1)) continue;
      double x = a.x + (yc - y0) * double(e.x - a.x) / (y1 - y0);
      xs.push_back({x, dir});
    }
    std::sort(xs.begin(), xs.end(),
              [](const auto& u, const auto& v) { return u.first < v.first; });
    int wind = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
      bool innen;
      if (winding) {
        wind += xs[k].second;
        innen = wind != 0;
      } else {
        innen = (k % 2) == 0;
      }
      if (!innen || k + 1 >= xs.size()) continue;
      double xa = xs[k].first, xb = xs[k + 1].first;
      int a = static_cast<int>(std::ceil(xa - 0.5));
      int b = static_cast<int>(std::ceil(xb - 0.5)) - 1;
      a = std::max(a, 0);
      b = std::min(b, w - 1);
      if (a <= b) spanne(y, a, b);
    }
  }
  (void)h;
}

}  // namespace

void polygon_fuellen(Bild& b, const std::vector<Punkt>& p, const Pinsel& pinsel, bool winding) {
  if (!b.gueltig()) return;
  Rechteck r = b.schreibbar();
  if (r.leer()) return;
  scan(b.breite, b.hoehe, p, winding, r.t, r.b - 1, [&](int y, int xa, int xb) {
    xa = std::max(xa, r.l);
    xb = std::min(xb, r.r - 1);
    std::uint32_t* z = b.daten() + std::size_t(y) * b.breite;
    if (pinsel.art == Pinsel::Voll) {
      for (int x = xa; x <= xb; ++x) z[x] = pinsel.farbe;
      return;
    }
    for (int x = xa; x <= xb; ++x) {
      bool setzen;
      std::uint32_t c = pinsel.farbe_an(x, y, setzen);
      if (setzen) z[x] = c;
    }
  });
}

std::vector<std::uint8_t> polygon_maske(int w, int h, const std::vector<Punkt>& p, bool winding) {
  std::vector<std::uint8_t> m(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)), 0);
  if (w <= 0 || h <= 0) return m;
  scan(w, h, p, winding, 0, h - 1, [&](int y, int xa, int xb) {
    std::fill(m.begin() + std::size_t(y) * w + xa, m.begin() + std::size_t(y) * w + xb + 1, 1);
  });
  return m;
}

void kopieren(Bild& ziel, int zx, int zy, const Bild& quelle, int qx, int qy, int w, int h,
              bool mit_clip) {
  if (!ziel.gueltig() || !quelle.gueltig() || w <= 0 || h <= 0) return;
  Rechteck r = mit_clip ? ziel.schreibbar() : Rechteck{0, 0, ziel.breite, ziel.hoehe};
  // Clip the source rectangle to the source and move the target with it.
  if (qx < 0) { zx -= qx; w += qx; qx = 0; }
  if (qy < 0) { zy -= qy; h += qy; qy = 0; }
  w = std::min(w, quelle.breite - qx);
  h = std::min(h, quelle.hoehe - qy);
  // Then the target.
  if (zx < r.l) { int d = r.l - zx; zx += d; qx += d; w -= d; }
  if (zy < r.t) { int d = r.t - zy; zy += d; qy += d; h -= d; }
  w = std::min(w, r.r - zx);
  h = std::min(h, r.b - zy);
  if (w <= 0 || h <= 0) return;
  // The same pixels at the same place: nothing to copy.
  if (zx == qx && zy == qy && ziel.gleich_wie(quelle)) return;
  // A source without a store is its ground colour.
  if (!quelle.angelegt()) {
    ziel.fuellen({zx, zy, zx + w, zy + h}, quelle.grund(), false);
    return;
  }
  const std::uint32_t* q = quelle.pixel().data();
  std::uint32_t* z = ziel.daten();
  for (int j = 0; j < h; ++j) {
    const std::uint32_t* s = q + std::size_t(qy + j) * quelle.breite + qx;
    std::copy(s, s + w, z + std::size_t(zy + j) * ziel.breite + zx);
  }
}

std::vector<std::uint32_t> strecken(const std::vector<std::uint32_t>& q, int sw, int sh, int dw,
                                    int dh) {
  std::vector<std::uint32_t> z;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return z;
  z.resize(std::size_t(dw) * dh);
  for (int y = 0; y < dh; ++y) {
    long long y0 = (long long)y * sh / dh;
    long long y1 = std::max(y0 + 1, (long long)(y + 1) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      long long x0 = (long long)x * sw / dw;
      long long x1 = std::max(x0 + 1, (long long)(x + 1) * sw / dw);
      if (y1 - y0 == 1 && x1 - x0 == 1) {
        z[std::size_t(y) * dw + x] = q[std::size_t(y0) * sw + x0];
        continue;
      }
      unsigned long long r = 0, g = 0, b = 0, n = 0;
      for (long long v = y0; v < y1; ++v)
        for (long long u = x0; u < x1; ++u) {
          std::uint32_t c = q[std::size_t(v) * sw + u];
          r += (c >> 16) & 0xff;
          g += (c >> 8) & 0xff;
          b += c & 0xff;
          ++n;
        }
      z[std::size_t(y) * dw + x] = rgb(int(r / n), int(g / n), int(b / n));
    }
  }
  return z;
}

}  // namespace kraster
