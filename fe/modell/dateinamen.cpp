/*
 * Independent helpers for the FE code: composing a blank-padded file name, filling a storage
 * message with its number, clearing an array counted from 1, and drawing a marker arrow. The
 * message is built in the shared buffer CSTRING; the arrow is drawn between saving and restoring
 * the drawing attributes.
 */
#include "fe/modell/dateinamen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"

void TEXTUM(std::string_view basis, char* out, std::int64_t laenge, std::string_view endung,
            const std::int64_t& grenze) {
  if (!out || laenge <= 0) return;
  std::memset(out, ' ', static_cast<std::size_t>(laenge));
  const std::string_view b = kbase::trim_right(basis);
  const std::string_view e = kbase::trim_right(endung);
  const std::int64_t n = static_cast<std::int64_t>(b.size() + 1 + e.size());
  // n counts the point too: a base of 8 and an extension of 3 need 12 characters. When they don't
  // fit, out stays all blank rather than holding a cut name.
  if (n > std::min(grenze, laenge)) return;
  std::memcpy(out, b.data(), b.size());
  out[b.size()] = '.';
  std::memcpy(out + b.size() + 1, e.data(), e.size());
}

int FE_ERROR(const std::int64_t& wert, const std::int64_t& code) {
  static constexpr const char* texte[] = {"Speicherüberschreitung vor PRKNLAST um:",
                                          "Speicherüberschreitung xxxx um:", "erforderlicher Speicher LWORK ="};
  if (code < 1 || code > 3) return 1;
  CSTRING.setzen(kbase::L1(texte[code - 1]));
  ETXT(7012 + code, CSTRING.meldung, static_cast<std::int64_t>(kCstringMeldung));
  std::string t(CSTRING.text());
  std::int64_t ende = 0;
  TI_TEXT(t, wert, ende);
  std::memcpy(CSTRING.meldung, t.data(), kCstringMeldung);
  OUT24(kbase::trim_right(CSTRING.text()));
  return 1;
}

void IZERO(std::int64_t* a, const std::int64_t& n) {
  if (!a || n <= 0) return;
  // Clears a[1] to a[n] inclusive, so the array needs n + 1 places.
  std::fill(a + 1, a + n + 1, 0);
}

int FE_FEHLERELEMENT(const double& x, const double& y) {
  SAVE_ATTRIBUTES();
  double s = 0.0;
  if (Q_ACTMAS(s) != 0 || s <= 0.0) {
    RESTORE_ATTRIBUTES();
    return 1;
  }
  SV_KAATT(1, 965, 9);
  std::int64_t objekt = 0;
  if (OBJBEG(objekt) != 0) {
    RESTORE_ATTRIBUTES();
    return 1;
  }
  // Sizes follow the plan scale s: at s = 100 the arrow is 1.0 long, its head 0.2 high and its
  // shaft 0.1 wide.
  const double l = 0.01 * s, h = l / 5.0, w = 0.0005 * s;
  const double px[8] = {x, x + h, x + w, x + w, x - w, x - w, x - h, x};
  const double py[8] = {y, y + h, y + h, y + l, y + l, y + h, y + h, y};
  std::array<double, 8> rx{}, ry{};
  // Turning about (x, y) leaves the tip, first and last point of the closed outline, where it is.
  V2ROTPI(x, y, -0.35, 8, px, py, rx.data(), ry.data());
  std::array<std::int64_t, 8> el{}, pk{};
  const int st = KANTE_POLY(8, el.data(), pk.data(), rx.data(), ry.data());
  // Runs even when the edges failed, so the object is closed in either case.
  OBJEND();
  RESTORE_ATTRIBUTES();
  return st == 0 ? 0 : 1;
}
