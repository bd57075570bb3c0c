#include "platform/emf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/fixtext.h"

namespace kshell {

namespace {

void put32(std::vector<std::uint8_t>& d, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& d, std::uint32_t v) {
  d.push_back(std::uint8_t(v));
  d.push_back(std::uint8_t(v >> 8));
}
std::uint32_t get32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
std::uint32_t i32(int v) { return static_cast<std::uint32_t>(v); }
std::uint32_t f32(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
// 0x00BBGGRR
std::uint32_t colorref(std::uint32_t c) {
  return ((c >> 16) & 0xff) | (c & 0xff00) | ((c & 0xff) << 16);
}

// 8-bit text to UTF-16 code units.
std::u16string utf16(const std::string& latin) {
  std::string u8 = kbase::to_utf8(latin);
  std::u16string out;
  for (std::size_t i = 0; i < u8.size();) {
    unsigned char c = static_cast<unsigned char>(u8[i]);
    std::uint32_t cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
    else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n && i + k < u8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(u8[i + k]) & 0x3f);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3ff)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// UTF-16 code units packed into 32-bit words (padded with 0).
std::vector<std::uint32_t> worte16(const std::u16string& s) {
  std::vector<std::uint32_t> w;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    std::uint32_t a = s[i], b = i + 1 < s.size() ? s[i + 1] : 0;
    w.push_back(a | (b << 16));
  }
  return w;
}

}  // namespace

EmfGeraet::EmfGeraet(std::string beschreibung, int ref_b, int ref_h, double pm_x, double pm_y)
    : beschreibung_(std::move(beschreibung)), ref_b_(std::max(ref_b, 1)), ref_h_(std::max(ref_h, 1)),
      pm_x_(pm_x > 0 ? pm_x : 0.000264583), pm_y_(pm_y > 0 ? pm_y : 0.000264583) {
  rec(emr::SETMAPMODE, {1});       // one unit = one pixel
  rec(emr::SETBKMODE, {1});        // transparent
  rec(emr::SETPOLYFILLMODE, {2});  // winding
}

void EmfGeraet::rec(std::uint32_t typ, const std::vector<std::uint32_t>& worte) {
  put32(daten_, typ);
  put32(daten_, std::uint32_t(8 + 4 * worte.size()));
  for (std::uint32_t w : worte) put32(daten_, w);
  ++records_;
}

void EmfGeraet::grenzen(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!hat_grenzen_) {
    gl_ = x1; gt_ = y1; gr_ = x2; gb_ = y2;
    hat_grenzen_ = true;
    return;
  }
  gl_ = std::min(gl_, x1);
  gt_ = std::min(gt_, y1);
  gr_ = std::max(gr_, x2);
  gb_ = std::max(gb_, y2);
}

std::uint32_t EmfGeraet::objekt() {
  for (std::size_t i = 1; i < belegt_.size(); ++i)
    if (!belegt_[i]) {
      belegt_[i] = true;
      return std::uint32_t(i);
    }
  belegt_.push_back(true);
  handles_ = std::uint16_t(std::max<std::size_t>(handles_, belegt_.size()));
  return std::uint32_t(belegt_.size() - 1);
}

void EmfGeraet::objekt_frei(std::uint32_t ih) {
  rec(emr::DELETEOBJECT, {ih});
  if (ih < belegt_.size()) belegt_[ih] = false;
}

void EmfGeraet::clip(const kraster::Rechteck& r) {
  rec(emr::EXTSELECTCLIPRGN, {0, 5});  // RGN_COPY without region: no clip
  rec(emr::INTERSECTCLIPRECT, {i32(r.l), i32(r.t), i32(r.r), i32(r.b)});
}

void EmfGeraet::linie(int x1, int y1, int x2, int y2, std::uint32_t farbe, int breite) {
  const int w = std::max(breite, 1);
  std::uint32_t ih = objekt();
  rec(emr::CREATEPEN, {ih, 0 /*PS_SOLID*/, i32(w), 0, colorref(farbe)});
  rec(emr::SELECTOBJECT, {ih});
  rec(emr::MOVETOEX, {i32(x1), i32(y1)});
  rec(emr::LINETO, {i32(x2), i32(y2)});
  rec(emr::SETPIXELV, {i32(x2), i32(y2), colorref(farbe)});
  rec(emr::SELECTOBJECT, {0x80000007u});  // black pen (stock)
  objekt_frei(ih);
  int r = w / 2;
  grenzen(x1 - r, y1 - r, x2 + r, y2 + r);
}

void EmfGeraet::flaeche(const std::vector<kraster::Punkt>& p, const kraster::Pinsel& pinsel) {
  if (p.size() < 2) return;
  std::uint32_t ih = objekt();
  if (pinsel.art == kraster::Pinsel::Muster && pinsel.mw > 0 && pinsel.mh > 0) {
    // DIB pattern brush: info header and 32-bit rows from the bottom.
    std::vector<std::uint32_t> w = {ih, 0 /*DIB_RGB_COLORS*/, 32, 40, 72,
                                    std::uint32_t(pinsel.mw * pinsel.mh * 4)};
    w.insert(w.end(), {40, i32(pinsel.mw), i32(pinsel.mh), 1u | (32u << 16), 0,
                       std::uint32_t(pinsel.mw * pinsel.mh * 4), 0, 0, 0, 0});
    for (int y = pinsel.mh - 1; y >= 0; --y)
      for (int x = 0; x < pinsel.mw; ++x) w.push_back(pinsel.muster[std::size_t(y) * pinsel.mw + x] & 0xffffff);
    rec(emr::CREATEDIBPATTERNBRUSHPT, w);
  } else if (pinsel.art == kraster::Pinsel::Schraffur) {
    static const std::uint32_t hs[] = {0, 0, 1, 2, 3, 4, 5};  // our number -> HS_ style
    std::uint32_t s = (pinsel.schraffur >= 1 && pinsel.schraffur <= 5) ? hs[pinsel.schraffur] : 5;
    rec(emr::CREATEBRUSHINDIRECT, {ih, 2 /*BS_HATCHED*/, colorref(pinsel.farbe), s});
  } else {
    rec(emr::CREATEBRUSHINDIRECT, {ih, 0 /*BS_SOLID*/, colorref(pinsel.farbe), 0});
  }
  rec(emr::SETBRUSHORGEX, {i32(p[0].x), i32(p[0].y)});
  rec(emr::SELECTOBJECT, {0x80000008u});  // NULL_PEN
  rec(emr::SELECTOBJECT, {ih});
  int l = p[0].x, t = p[0].y, r = p[0].x, b = p[0].y;
  for (const auto& q : p) {
    l = std::min(l, q.x); t = std::min(t, q.y);
    r = std::max(r, q.x); b = std::max(b, q.y);
  }
  std::vector<std::uint32_t> w = {i32(l), i32(t), i32(r), i32(b), std::uint32_t(p.size())};
  for (const auto& q : p) {
    w.push_back(i32(q.x));
    w.push_back(i32(q.y));
  }
  rec(emr::POLYGON, w);
  rec(emr::SELECTOBJECT, {0x80000000u});  // white brush (stock)
  objekt_frei(ih);
  grenzen(l, t, r, b);
}

void EmfGeraet::bild(const std::vector<kraster::Punkt>& polygon, const std::vector<std::uint32_t>& px,
                     int bw, int bh, double x0, double zeile0, int w, int h, double winkel_grad) {
  if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0 || px.size() < std::size_t(bw) * bh) return;
  rec(emr::SAVEDC, {});
  if (polygon.size() >= 3) {
    rec(emr::BEGINPATH, {});
    std::vector<std::uint32_t> pw = {0, 0, 0, 0, std::uint32_t(polygon.size())};
    for (const auto& q : polygon) {
      pw.push_back(i32(q.x));
      pw.push_back(i32(q.y));
    }
    rec(emr::POLYGON, pw);
    rec(emr::ENDPATH, {});
    rec(emr::SELECTCLIPPATH, {1 /*RGN_AND*/});
  }
  const double a = winkel_grad * 3.14159265358979323846 / 180.0;
  const float c = float(std::cos(a)), s = float(std::sin(a));
  rec(emr::SETWORLDTRANSFORM, {f32(c), f32(-s), f32(s), f32(c), f32(float(x0)), f32(float(zeile0))});
  const std::uint32_t bits = std::uint32_t(bw) * std::uint32_t(bh) * 4;
  std::vector<std::uint32_t> wd = {0, 0, i32(w), i32(h),          // bounds
                                   0, i32(-h),                    // destination
                                   0, 0, i32(bw), i32(bh),        // source
                                   80, 40, 120, bits, 0, 0x00CC0020u, i32(w), i32(h)};
  wd.insert(wd.end(), {40, i32(bw), i32(bh), 1u | (32u << 16), 0, bits, 0, 0, 0, 0});
  for (int y = bh - 1; y >= 0; --y)
    for (int x = 0; x < bw; ++x) wd.push_back(px[std::size_t(y) * bw + x] & 0xffffff);
  rec(emr::STRETCHDIBITS, wd);
  rec(emr::MODIFYWORLDTRANSFORM, {f32(1), 0, 0, f32(1), 0, 0, 1 /*MWT_IDENTITY*/});
  rec(emr::RESTOREDC, {i32(-1)});
  const int xi = int(std::floor(x0)), yi = int(std::floor(zeile0));
  const int r = int(std::ceil(std::hypot(double(w), double(h))));
  grenzen(xi - r, yi - r, xi + r, yi + r);
}

void EmfGeraet::text(const TextAuftrag& t) {
  std::u16string s = utf16(t.text);
  if (s.empty()) return;
  std::uint32_t ih = objekt();
  std::vector<std::uint32_t> lf = {ih,
                                   i32(t.schrift.hoehe),
                                   i32(t.schrift.mittlere_breite),
                                   i32(t.schrift.winkel_zehntel),
                                   i32(t.schrift.winkel_zehntel),
                                   i32(t.schrift.gewicht),
                                   // italic, underline, strike-out, charset
                                   (t.schrift.kursiv ? 1u : 0u) | ((t.schrift.unterstrichen ? 1u : 0u) << 8) | (1u << 24),
                                   // out precision TT_ONLY 7, clip 0, quality ANTIALIASED 4, pitch 0
                                   7u | (0u << 8) | (4u << 16)};
  std::u16string face = utf16(t.schrift.gesicht);
  if (face.size() > 31) face.resize(31);
  face.resize(32, u'\0');
  std::vector<std::uint32_t> fw = worte16(face);
  lf.insert(lf.end(), fw.begin(), fw.end());
  rec(emr::EXTCREATEFONTINDIRECTW, lf);
  rec(emr::SELECTOBJECT, {ih});
  std::uint32_t ta = t.h_ausrichtung == 2 ? 6u : (t.h_ausrichtung >= 3 ? 2u : 0u);
  ta |= t.v_ausrichtung == 1 ? 0u : (t.v_ausrichtung >= 5 ? 8u : 24u);
  rec(emr::SETTEXTALIGN, {ta});
  rec(emr::SETTEXTCOLOR, {colorref(t.farbe)});
  const int hoehe = std::abs(t.schrift.hoehe);
  const int breite = int(s.size()) * std::max(t.schrift.mittlere_breite, 1);
  const int l = t.spalte - breite - hoehe, o = t.zeile - breite - hoehe;
  const int r = t.spalte + breite + hoehe, u = t.zeile + breite + hoehe;
  std::vector<std::uint32_t> w = {i32(l), i32(o), i32(r), i32(u), 1 /*GM_COMPATIBLE*/, f32(1), f32(1),
                                  i32(t.spalte), i32(t.zeile), std::uint32_t(s.size()),
                                  76, 0, 0, 0, 0, 0, 0 /*no spacing array*/};
  std::vector<std::uint32_t> sw = worte16(s);
  w.insert(w.end(), sw.begin(), sw.end());
  rec(emr::EXTTEXTOUTW, w);
  rec(emr::SELECTOBJECT, {0x8000000Du});  // SYSTEM_FONT (stock)
  objekt_frei(ih);
  grenzen(l, o, r, u);
}

std::vector<std::uint8_t> EmfGeraet::datei() const {
  std::u16string desc = utf16(beschreibung_);
  std::vector<std::uint32_t> dw = worte16(desc);
  const std::uint32_t kopf = 108 + std::uint32_t(dw.size()) * 4;
  const std::uint32_t gesamt = kopf + std::uint32_t(daten_.size()) + 20;
  int l = gl_, t = gt_, r = gr_, b = gb_;
  if (!hat_grenzen_) l = t = r = b = 0;
  std::vector<std::uint8_t> d;
  d.reserve(gesamt);
  put32(d, emr::HEADER);
  put32(d, kopf);
  put32(d, i32(l)); put32(d, i32(t)); put32(d, i32(r)); put32(d, i32(b));
  // Frame in hundredths of a millimetre.
  auto hmm_x = [&](int v) { return i32(int(std::lround(v * pm_x_ * 100000.0))); };
  auto hmm_y = [&](int v) { return i32(int(std::lround(v * pm_y_ * 100000.0))); };
  put32(d, hmm_x(l)); put32(d, hmm_y(t)); put32(d, hmm_x(r + 1)); put32(d, hmm_y(b + 1));
  put32(d, emr::SIGNATUR);
  put32(d, 0x00010000);
  put32(d, gesamt);
  put32(d, std::uint32_t(records_ + 2));
  put16(d, handles_);
  put16(d, 0);
  put32(d, std::uint32_t(desc.size()));
  put32(d, desc.empty() ? 0 : 108);
  put32(d, 0);  // palette entries
  put32(d, i32(ref_b_)); put32(d, i32(ref_h_));
  const int mm_b = int(std::lround(ref_b_ * pm_x_ * 1000.0)), mm_h = int(std::lround(ref_h_ * pm_y_ * 1000.0));
  put32(d, i32(mm_b)); put32(d, i32(mm_h));
  put32(d, 0); put32(d, 0); put32(d, 0);  // no pixel format, no OpenGL
  put32(d, i32(int(std::lround(ref_b_ * pm_x_ * 1e6))));
  put32(d, i32(int(std::lround(ref_h_ * pm_y_ * 1e6))));
  for (std::uint32_t w : dw) put32(d, w);
  d.insert(d.end(), daten_.begin(), daten_.end());
  put32(d, emr::EOF_);
  put32(d, 20);
  put32(d, 0);
  put32(d, 16);
  put32(d, 20);
  return d;
}

bool emf_pruefen(const std::vector<std::uint8_t>& d, std::vector<std::uint32_t>* typen) {
  if (d.size() < 108) return false;
  if (get32(d.data()) != emr::HEADER || get32(d.data() + 40) != emr::SIGNATUR) return false;
  const std::uint32_t gesamt = get32(d.data() + 48), anzahl = get32(d.data() + 52);
  if (gesamt != d.size()) return false;
  std::size_t pos = 0;
  std::uint32_t n = 0, letzter = 0;
  while (pos < d.size()) {
    if (d.size() - pos < 8) return false;
    std::uint32_t typ = get32(d.data() + pos), groesse = get32(d.data() + pos + 4);
    if (groesse < 8 || groesse % 4 != 0 || groesse > d.size() - pos) return false;
    if (typen) typen->push_back(typ);
    letzter = typ;
    pos += groesse;
    ++n;
  }
  return n == anzahl && letzter == emr::EOF_;
}

}  // namespace kshell
