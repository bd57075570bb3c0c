#include "platform/bmp.h"

#include <fstream>
#include <iterator>

#include "platform/raster.h"

namespace kraster {

namespace {

constexpr std::int64_t kMaxPixel = std::int64_t(1) << 25;  // refuse larger images (32 M pixels)
constexpr int kMaxSeite = 1 << 16;

std::uint32_t u16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
std::uint32_t u32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

int bitpos(std::uint32_t m) {
  if (!m) return 0;
  int s = 0;
  while (!(m & 1)) {
    m >>= 1;
    ++s;
  }
  return s;
}

// The masked component scaled to 0..255.
int komponente(std::uint32_t v, std::uint32_t m) {
  if (!m) return 0;
  int s = bitpos(m);
  std::uint32_t mm = m >> s;
  std::uint32_t x = (v & m) >> s;
  return int(x * 255u / mm);
}

bool datei_lesen(const std::string& pfad, std::vector<std::uint8_t>& d) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  d.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

bool bmp_dekodieren(const std::uint8_t* d, std::size_t n, BmpBild& b, bool nur_kopf) {
  if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M') return false;
  std::uint32_t off = u32(d + 10);
  std::uint32_t hs = u32(d + 14);
  if (hs < 12 || 14 + std::size_t(hs) > n) return false;
  std::int64_t w, h;
  int planes, bpp;
  std::uint32_t comp = 0, used = 0;
  int tabelleneintrag = 4;
  if (hs == 12) {
    w = u16(d + 18);
    h = u16(d + 20);
    planes = int(u16(d + 22));
    bpp = int(u16(d + 24));
    tabelleneintrag = 3;
  } else {
    if (hs < 40) return false;
    w = std::int32_t(u32(d + 18));
    h = std::int32_t(u32(d + 22));
    planes = int(u16(d + 26));
    bpp = int(u16(d + 28));
    comp = u32(d + 30);
    used = u32(d + 46);
  }
  bool von_oben = h < 0;
  if (h < 0) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxSeite || h > kMaxSeite) return false;
  if (planes != 1) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (comp != 0 && !(comp == 3 && (bpp == 16 || bpp == 32))) return false;
  b = BmpBild{};
  b.breite = int(w);
  b.hoehe = int(h);
  b.bpp = bpp;
  b.planes = planes;
  if (nur_kopf) return true;
  if (w * h > kMaxPixel) return false;

  std::size_t pos = 14 + std::size_t(hs);
  if (comp == 3) {
    if (hs == 40) {
      if (pos + 12 > n) return false;
      b.maske[0] = u32(d + pos);
      b.maske[1] = u32(d + pos + 4);
      b.maske[2] = u32(d + pos + 8);
      pos += 12;
    } else if (hs >= 52) {
      b.maske[0] = u32(d + 54);
      b.maske[1] = u32(d + 58);
      b.maske[2] = u32(d + 62);
    }
  } else if (bpp == 16) {
    b.maske[0] = 0x7c00;
    b.maske[1] = 0x03e0;
    b.maske[2] = 0x001f;
  } else if (bpp == 32) {
    b.maske[0] = 0xff0000;
    b.maske[1] = 0x00ff00;
    b.maske[2] = 0x0000ff;
  }
  if (bpp <= 8) {
    std::size_t anzahl = used ? used : (std::size_t(1) << bpp);
    if (anzahl > 256) return false;
    if (pos + anzahl * tabelleneintrag > n) return false;
    b.farben.resize(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
      const std::uint8_t* e = d + pos + i * tabelleneintrag;
      b.farben[i] = rgb(e[2], e[1], e[0]);
    }
  }
  b.zeilenbytes = int(((w * bpp + 31) / 32) * 4);
  std::size_t bytes = std::size_t(b.zeilenbytes) * std::size_t(h);
  if (off < pos || off > n || n - off < bytes) return false;
  b.zeilen.resize(bytes);
  for (std::int64_t j = 0; j < h; ++j) {
    std::int64_t quelle = von_oben ? j : h - 1 - j;
    std::copy(d + off + quelle * b.zeilenbytes, d + off + (quelle + 1) * b.zeilenbytes,
              b.zeilen.begin() + j * b.zeilenbytes);
  }
  return true;
}

bool bmp_kopf_lesen(const std::string& pfad, BmpBild& kopf) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  std::uint8_t d[64] = {};
  f.read(reinterpret_cast<char*>(d), sizeof d);
  return bmp_dekodieren(d, std::size_t(f.gcount()), kopf, true);
}

bool bmp_lesen(const std::string& pfad, BmpBild& bild) {
  std::vector<std::uint8_t> d;
  if (!datei_lesen(pfad, d)) return false;
  return bmp_dekodieren(d.data(), d.size(), bild);
}

std::vector<std::uint32_t> BmpBild::rgb32() const {
  std::vector<std::uint32_t> z(std::size_t(breite) * std::size_t(hoehe), 0xff000000u);
  if (zeilen.size() < std::size_t(zeilenbytes) * std::size_t(hoehe)) return z;
  for (int y = 0; y < hoehe; ++y) {
    const std::uint8_t* r = zeilen.data() + std::size_t(y) * zeilenbytes;
    std::uint32_t* o = &z[std::size_t(y) * breite];
    for (int x = 0; x < breite; ++x) {
      std::uint32_t idx = 0;
      switch (bpp) {
        case 1: idx = (r[x >> 3] >> (7 - (x & 7))) & 1; break;
        case 4: idx = (r[x >> 1] >> ((x & 1) ? 0 : 4)) & 15; break;
        case 8: idx = r[x]; break;
        case 16: {
          std::uint32_t v = u16(r + 2 * x);
          o[x] = rgb(komponente(v, maske[0]), komponente(v, maske[1]), komponente(v, maske[2]));
          continue;
        }
        case 24: o[x] = rgb(r[3 * x + 2], r[3 * x + 1], r[3 * x]); continue;
        case 32: {
          std::uint32_t v = u32(r + 4 * x);
          o[x] = rgb(komponente(v, maske[0]), komponente(v, maske[1]), komponente(v, maske[2]));
          continue;
        }
      }
      o[x] = idx < farben.size() ? farben[idx] : 0xff000000u;
    }
  }
  return z;
}

std::vector<std::uint8_t> bmp_kodieren(int w, int h, const std::vector<std::uint32_t>& px) {
  std::vector<std::uint8_t> d;
  if (w <= 0 || h <= 0 || px.size() < std::size_t(w) * h) return d;
  std::uint32_t zb = std::uint32_t((w * 3 + 3) / 4 * 4);
  std::uint32_t groesse = 54 + zb * std::uint32_t(h);
  d.resize(groesse, 0);
  auto put16 = [&](std::size_t p, std::uint32_t v) {
    d[p] = std::uint8_t(v);
    d[p + 1] = std::uint8_t(v >> 8);
  };
  auto put32 = [&](std::size_t p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[p + i] = std::uint8_t(v >> (8 * i));
  };
  d[0] = 'B';
  d[1] = 'M';
  put32(2, groesse);
  put32(10, 54);
  put32(14, 40);
  put32(18, std::uint32_t(w));
  put32(22, std::uint32_t(h));
  put16(26, 1);
  put16(28, 24);
  put32(34, zb * std::uint32_t(h));
  put32(38, 3780);
  put32(42, 3780);
  for (int y = 0; y < h; ++y) {
    std::size_t zeile = 54 + std::size_t(h - 1 - y) * zb;
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = px[std::size_t(y) * w + x];
      d[zeile + 3 * x] = std::uint8_t(c);
      d[zeile + 3 * x + 1] = std::uint8_t(c >> 8);
      d[zeile + 3 * x + 2] = std::uint8_t(c >> 16);
    }
  }
  return d;
}

}  // namespace kraster
