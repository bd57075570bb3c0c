/*
 * Moves a plan's header between the variables of the running program and its dataset, by way of
 * the global buffer PLANKOPF. Saving runs SPLAN, PLANKOPF_PACKEN and the database write; loading
 * runs the database read in LPLAN, then PLANKOPF_ENTPACKEN, which repairs values and adapts older
 * data versions. A table of pointers, one per word, links both directions to the variables and is
 * filled on first use. Unpacking depends on the row count and data version held in PLANKOPF, so
 * both must be set before it is called.
 */
#include "core/drawdb/plankopf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/base/recfile_typed.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"

PLANKOPF_t PLANKOPF;

namespace kdb {

std::array<double, 3> matten_vorgaben{};

namespace {

// Index 0 is unused here and in the two tables below, so that the word numbers 1 to 512 index
// directly.
std::array<std::uint64_t, kKopfWorte + 1> vorrat{};
std::array<void*, kKopfWorte + 1> ort{};
// Words bound to an 8-byte real variable.
std::array<bool, kKopfWorte + 1> reell{};
// Set once the default bindings stand; every access through this table checks it first, so binding
// does not depend on start-up order.
bool gebunden = false;

void eigene_bindungen() {
  // Each word first points at its own store slot; the bindings below then replace some of these,
  // so this loop has to come first.
  for (int w = 1; w <= kKopfWorte; ++w) ort[static_cast<std::size_t>(w)] = &vorrat[static_cast<std::size_t>(w)];
  reell.fill(false);
  auto b = [](int w, auto* v) {
    ort[static_cast<std::size_t>(w)] = v;
    // The real flag follows from the type of the pointer, so a binding cannot disagree with its
    // variable.
    reell[static_cast<std::size_t>(w)] = std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(v)>>, double>;
  };
  auto& pm = PLAN_MASSSTAEBE;
  for (int k = 1; k <= kScales; ++k) {
    // Six window values per scale, then one denominator each from word 55 on: scale 2 has its
    // window in words 7 to 12 and its denominator in word 56.
    for (int j = 0; j < 6; ++j) b(6 * (k - 1) + j + 1, &pm.fenster[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
    b(54 + k, &pm.nenner[static_cast<std::size_t>(k)]);
  }
  b(64, &pm.raster_x);
  b(65, &pm.raster_y);
  b(66, &pm.raster_dx);
  b(67, &pm.raster_dy);
  b(68, &pm.fangweite);
  b(69, &pm.raster_an);
  // Class preset words: words 76..94 and 106..116 in the order of their slots.
  static constexpr int slots_a[] = {1, 2, 3, 4, 5, 6, 7, 11, 10, 9, 12, 13, 14, 15, 16, 17, 19, 18, 8};
  static constexpr int slots_b[] = {23, 24, 25, 26, 27, 28, 29, 30, 20, 22, 21};
  auto& av = ATT_VOREINSTELLUNG;
  // The tables map position to slot and are not sorted: i = 7 binds word 83 to slot 11.
  for (int i = 0; i < 19; ++i) b(76 + i, &av.wort[static_cast<std::size_t>(slots_a[i])]);
  for (int i = 0; i < 11; ++i) b(106 + i, &av.wort[static_cast<std::size_t>(slots_b[i])]);
  b(134, &av.hoehe);
  b(135, &av.expansion);
  b(136, &av.abstand);
  b(169, &av.font);
  b(170, &av.fett);
  b(171, &av.kursiv);
  b(200, &av.unterstrichen);
  auto& pv = PLANVOREINSTELLUNG;
  b(137, &pv.textdarstellung);
  b(174, &pv.expansion);
  b(179, &pv.font_2d);
  b(180, &pv.font_bew);
  b(181, &pv.font_fe);
  b(383, &pv.linientyp_skal);
  b(384, &pv.schraffur_skal);
  b(386, &pv.linienfarbe);
  b(414, &pv.textelementfarbe);
  b(415, &pv.textfarbe);
  for (int i = 0; i < kStempelWorte; ++i) {
    b(kKopfStempel + i, &PLAN_ZEITSTEMPEL.aenderung[static_cast<std::size_t>(i)]);
    b(kErstellungStempel + i, &PLAN_ZEITSTEMPEL.erstellung[static_cast<std::size_t>(i)]);
  }
  gebunden = true;
}

// Does no range check; callers must pass a word from 1 to 512.
void* stelle(int w) {
  if (!gebunden) eigene_bindungen();
  return ort[static_cast<std::size_t>(w)];
}

std::uint64_t roh(int w) {
  std::uint64_t v;
  // Copying bytes lets one path serve integer and real variables without converting the value.
  std::memcpy(&v, stelle(w), 8);
  return v;
}
void roh_setzen(int w, std::uint64_t v) { std::memcpy(stelle(w), &v, 8); }

// Buffer word <-> variable, 8 bytes unchanged.
void packen(int w) {
  // The double is a mere container here: for an integer word it carries the integer's bit pattern
  // and means nothing as a number.
  PLANKOPF.wort[static_cast<std::size_t>(w - 1)] = std::bit_cast<double>(roh(w));
}
void packen(int von, int bis) {
  for (int w = von; w <= bis; ++w) packen(w);
}
void kopieren(int w) { roh_setzen(w, std::bit_cast<std::uint64_t>(PLANKOPF.wort[static_cast<std::size_t>(w - 1)])); }
void kopieren(int von, int bis) {
  for (int w = von; w <= bis; ++w) kopieren(w);
}

// Repair rules on the decoded value.
void i_unter(int w, std::int64_t grenze, std::int64_t wert) {
  const std::int64_t v = PLANKOPF.i8(w);
  // The limit itself is allowed: with limit 1 and default 3, a stored 0 becomes 3 and a stored 1
  // stays.
  kopf_setzen_i8(w, v < grenze ? wert : v);
}
// Unlike r_unter, this also replaces the limit itself: with limit 0.0 and default 0.2, a stored
// 0.0 becomes 0.2.
void r_hoechstens(int w, double grenze, double wert) {
  const double v = PLANKOPF.r8(w);
  kopf_setzen_r8(w, v <= grenze ? wert : v);
}
void r_unter(int w, double grenze, double wert) {
  const double v = PLANKOPF.r8(w);
  kopf_setzen_r8(w, v < grenze ? wert : v);
}

// Nearest integer, halves away from zero, of a real word; NaN and absurd
// magnitudes give 0 instead of an undefined conversion.
std::int64_t runden(double v) {
  // 9.0e18 lies just below the largest 64-bit integer, about 9.22e18, so whatever passes can be
  // converted.
  if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
  return static_cast<std::int64_t>(std::llround(v));
}

void stempel_jetzt(std::array<std::int64_t, 7>& ziel) {
  std::int64_t t[7];
  jetzt(t);
  for (int i = 0; i < 7; ++i) ziel[static_cast<std::size_t>(i)] = t[i];
}

}  // namespace

void kopf_binden(int w, std::int64_t* var) {
  if (w < 1 || w > kKopfWorte || !var) return;
  // The defaults must be in place before the owner's pointer is stored; otherwise the first later
  // access would fill the table and overwrite it. The pointer is kept, so the variable has to
  // outlive its use here, and the word's previous value is not carried over to it.
  if (!gebunden) eigene_bindungen();
  ort[static_cast<std::size_t>(w)] = var;
  reell[static_cast<std::size_t>(w)] = false;
}
void kopf_binden(int w, double* var) {
  if (w < 1 || w > kKopfWorte || !var) return;
  if (!gebunden) eigene_bindungen();
  ort[static_cast<std::size_t>(w)] = var;
  reell[static_cast<std::size_t>(w)] = true;
}
bool kopfwort_reell(int w) {
  if (w < 1 || w > kKopfWorte) return false;
  if (!gebunden) eigene_bindungen();
  return reell[static_cast<std::size_t>(w)];
}
// These four reinterpret bits and do not convert, so the caller must use the word's own type: a
// real 1.0 read as an integer gives 4607182418800017408.
std::int64_t kopf_wert_i8(int w) { return std::bit_cast<std::int64_t>(roh(w)); }
double kopf_wert_r8(int w) { return std::bit_cast<double>(roh(w)); }
void kopf_setzen_i8(int w, std::int64_t v) { roh_setzen(w, std::bit_cast<std::uint64_t>(v)); }
void kopf_setzen_r8(int w, double v) { roh_setzen(w, std::bit_cast<std::uint64_t>(v)); }
// Bindings made by other owners are dropped too, so they must call kopf_binden again afterwards.
void kopf_bindungen_zuruecksetzen() {
  vorrat.fill(0);
  eigene_bindungen();
}

}  // namespace kdb

// Mode 0 packs the whole header; other modes leave the plan view words 1 to 63 and 70 to 75 and
// the FE stamp 230 to 236 in the buffer as they were. Words 229, 266 to 269, 350 and 437 to 512
// are not written in either case.
void PLANKOPF_PACKEN(const std::int64_t& mode) {
  using namespace kdb;
  auto& k = PLANKOPF;
  if (mode == 0) {
    packen(1, 63);
    // Words 70 to 73 are not packed through the table: they are stored as real numbers, and
    // unpacking rounds them back to integers.
    k.set_r8(70, static_cast<double>(current_scale()));
    k.set_r8(71, static_cast<double>(ref_point()));
    k.set_r8(72, static_cast<double>(PLAN_MASSSTAEBE.folie));
    k.set_r8(73, static_cast<double>(PLAN_MASSSTAEBE.blattformat));
    k.set_i8(74, 0);
    k.set_i8(75, 0);
  }
  packen(64, 69);
  packen(76, 94);
  packen(106, 116);
  packen(126, 228);
  packen(237, 265);
  packen(270, 349);
  packen(351, 436);
  for (int w = 95; w <= 105; ++w) k.set_i8(w, 0);
  for (int w = 117; w <= 125; ++w) k.set_i8(w, 0);
  if (mode == 0) packen(230, 236);
}

void PLANKOPF_ENTPACKEN(const std::int64_t& mode) {
  using namespace kdb;
  const auto& k = PLANKOPF;
  const std::int64_t dv = k.datenversion;
  if (psvc.ws_zustand_ruecksetzen) psvc.ws_zustand_ruecksetzen();
  if (mode == 0) {
    kopieren(1, 63);
    auto& pm = PLAN_MASSSTAEBE;
    for (int s = 1; s <= kScales; ++s) {
      auto& f = pm.fenster[static_cast<std::size_t>(s)];
      // The negated comparisons here and below also catch NaN. A scale without a positive
      // denominator is skipped; a window of no width, such as 5 to 5, becomes -10 to 10.
      if (!(pm.nenner[static_cast<std::size_t>(s)] > 1e-8)) continue;
      if (!(f[1] - f[0] >= 1e-8)) {
        f[0] = -10.0;
        f[1] = 10.0;
      }
      if (!(f[3] - f[2] >= 1e-8)) {
        f[2] = -10.0;
        f[3] = 10.0;
      }
    }
    *planval.current_scale = std::clamp<std::int64_t>(runden(k.r8(70)), 1, kScales);
    ref_point() = runden(k.r8(71));
    pm.folie = runden(k.r8(72));
    pm.blattformat = std::clamp<std::int64_t>(runden(k.r8(73)), 0, 30);
  }
  kopieren(64, 69);
  // At 101 rows unpacking ends here and the presets in memory keep their values; 102 rows go on.
  if (k.zeilen <= kKopfKurz) return;

  kopieren(76, 94);
  kopieren(106, 116);
  kopieren(126, 148);
  i_unter(149, 2, 1);
  kopieren(150, 156);
  {
    // Reads the variable and not the buffer, so that the mesh type is the one already repaired by
    // the rule for word 149.
    const std::int64_t matte = kopf_wert_i8(149);
    for (int p = 1; p <= 3; ++p)
      matten_vorgaben[static_cast<std::size_t>(p - 1)] = psvc.matte_wert ? psvc.matte_wert(matte, p) : 0.0;
  }
  kopieren(kKopfStempel, kKopfStempel + kStempelWorte - 1);
  i_unter(164, 1, 1);
  i_unter(165, 1, 2);
  i_unter(166, 1, 2);
  i_unter(167, 1, 1);
  i_unter(168, 1, 1);
  i_unter(169, 1, -1);
  kopieren(170, 171);
  r_hoechstens(172, 0.0, 0.2);
  kopieren(173);
  r_hoechstens(174, 0.01, 0.8);
  i_unter(175, 1, 1);
  kopieren(176);
  {
    const double v = k.r8(177);
    // The upper bound is allowed: 2.0 stays, while 2.5 and 0.0 become 0.75.
    kopf_setzen_r8(177, (v <= 0.0 || v > 2.0) ? 0.75 : v);
    const double u = k.r8(178);
    kopf_setzen_r8(178, (u <= 0.0 || u > 1.0) ? 0.4 : u);
  }
  for (int w = 179; w <= 181; ++w) kopf_setzen_i8(w, k.i8(w) == 0 ? -1 : k.i8(w));
  i_unter(182, 1, 2);
  kopieren(183, 195);
  i_unter(196, 2, 1);
  i_unter(197, 2, 1);
  kopieren(198, 220);
  // For older versions, a skipped copy such as this leaves the variable at its present value;
  // where that will not do, an else branch sets one.
  if (dv > 614) kopieren(221, 222);
  kopieren(223, 228);
  // The FE stamp belongs to the plan: the plan presets (other modes) never
  // carry it, so that they cannot stamp the open plan's FE model.
  if (mode == 0) kopieren(230, 236);
  kopieren(237, 242);
  r_hoechstens(243, 0.0, 1.0);
  r_hoechstens(244, 0.0, 1.0);
  r_hoechstens(245, 0.0, 1.0);
  // The replacement is word 201 of the same header, not a fixed number.
  r_hoechstens(246, 0.0, k.r8(201));
  kopieren(247);
  r_hoechstens(248, 0.0, 0.001);
  r_hoechstens(249, 0.0, 0.1);
  kopieren(250, 262);
  if (dv < 1112) {
    // Headers before version 1112 get these two words from words 225 and 226; word 265 below is
    // likewise taken from word 206 before version 1211.
    kopf_setzen_i8(263, k.i8(225));
    kopf_setzen_i8(264, k.i8(226));
  } else {
    kopieren(263, 264);
  }
  kopf_setzen_i8(265, dv < 1211 ? k.i8(206) : k.i8(265));
  if (dv > 1502) {
    kopieren(270, 295);
    r_unter(296, 0.01, 1.0);
    r_unter(297, 0.01, 1.5);
    r_unter(298, 0.01, 1.0);
    r_unter(299, 0.01, 1.15);
    kopieren(300, 349);
    r_unter(351, 0.01, 1.0);
    kopieren(352, 355);
    r_unter(356, 1.0, 1.0);
    kopieren(357, 359);
    if (psvc.lfk_set_sicherheit) {
      // These nine words lie within 270 to 295, which were copied unchanged, so the buffer and the
      // variables agree here.
      const double gsup[3] = {k.r8(277), k.r8(284), k.r8(287)};
      const double ginf[3] = {k.r8(276), k.r8(283), k.r8(286)};
      const double gq[3] = {k.r8(278), k.r8(285), k.r8(288)};
      psvc.lfk_set_sicherheit(gsup, ginf, gq);
    }
    if (psvc.lfk_set_norm) psvc.lfk_set_norm(1, k.i8(272), k.i8(273));
  }
  if (dv > 1510) kopieren(360, 363);
  if (dv > 1515) kopieren(364, 375);
  if (dv >= 1518) kopieren(376, 382);
  if (dv >= 1603) {
    kopieren(383, 385);
  } else {
    kopf_setzen_r8(383, 1.0);
    kopf_setzen_r8(384, 1.0);
    kopf_setzen_r8(385, 0.0);
  }
  if (dv >= 1606)
    kopieren(386);
  else
    kopf_setzen_i8(386, 0);
  if (dv < 1604) {
    // Before version 1604 the factor is squared on loading: 0.9 becomes 0.81. It must follow the
    // repair of word 174, so a missing factor becomes 0.8 and then 0.64. That repair starts from
    // the buffer again, so unpacking twice does not square twice.
    const double xf = kopf_wert_r8(174);
    kopf_setzen_r8(174, xf * xf);
  }
  if (dv >= 1607) {
    kopieren(387, 389);
  } else {
    kopf_setzen_i8(387, 2);
    kopf_setzen_i8(388, 1);
    kopf_setzen_i8(389, 1);
  }
  kopieren(390);
  r_unter(391, 0.0001, 0.8);
  r_unter(392, 0.0001, 1.0);
  r_unter(393, 0.0001, 1.0);
  i_unter(394, 1, 3);
  if (psvc.stb_set_norm) {
    // Takes the repaired value, so a stored 0 reaches the hook as 3.
    std::int64_t code = kopf_wert_i8(394);
    psvc.stb_set_norm(code);
  }
  kopf_setzen_i8(395, dv > 1613 ? k.i8(395) : 1);
  r_unter(396, 0.1, 1.88);
  kopieren(397);
  i_unter(398, 2, 1);
  i_unter(399, 2, 1);
  if (psvc.einheitzeichen) psvc.einheitzeichen();
  i_unter(400, 2, 1);
  kopieren(401, 402);
  kopf_setzen_r8(403, dv > 1802 ? k.r8(403) : 1.0);
  kopieren(404);
  kopf_setzen_i8(405, dv > 1803 ? k.i8(405) : 1);
  kopieren(406);
  kopf_setzen_i8(407, k.i8(407) <= 7 ? 36 : k.i8(407));
  kopieren(408, 413);
  kopf_setzen_i8(414, dv > 2102 ? k.i8(414) : 1);
  kopieren(415);
  i_unter(416, 1, 3);
  i_unter(417, 1, 3);
  {
    // The start values sum to 750, so without the hook the colour is kept. With it, a nearly black
    // colour, say 3, 3, 3 with sum 9, is replaced by 965.
    std::int64_t farbe = k.i8(418), r = 250, g = 250, b = 250;
    if (psvc.farbrgb) psvc.farbrgb(farbe, r, g, b);
    kopf_setzen_i8(418, r + g + b < 10 ? 965 : farbe);
  }
  if (dv >= kErstellungAb) {
    kopieren(kErstellungStempel, kErstellungStempel + kStempelWorte - 1);
  } else {
    // Older plans have no creation stamp and take that of the last save, which was copied into its
    // variables further up.
    for (int i = 0; i < kStempelWorte; ++i) kopf_setzen_i8(kErstellungStempel + i, kopf_wert_i8(kKopfStempel + i));
  }
  if (dv > 2401) kopieren(426, 435);
  i_unter(436, 2, 1);
}

int SPLAN(const std::int64_t& mode, std::string_view file, std::string_view plan) {
  using namespace kdb;
  const std::string key = plan_key("PL_", plan);
  if (key.empty()) {
    gksinfo("Fehler in splan");
    return 1;
  }
  // Words that packing does not write thus go to the file as 0 and not as remains of an earlier
  // plan.
  PLANKOPF.wort.fill(0.0);
  // Mode 1 leaves the stamp in memory alone and puts the current time into the buffer alone. That
  // has to wait until after packing, which would overwrite it.
  if (mode != 1) stempel_jetzt(PLAN_ZEITSTEMPEL.aenderung);
  PLANKOPF_PACKEN(0);
  if (mode == 1) {
    std::int64_t t[kStempelWorte];
    jetzt(t);
    for (int i = 0; i < kStempelWorte; ++i) PLANKOPF.set_i8(kKopfStempel + i, t[i]);
  }
  // The program version goes into the entry's extra value, from which LPLAN takes the data
  // version.
  if (DB_SCHREIBEN_R8(file, key, kKopfWorte, kKopfWorte, 1, kProgrammVersion, PLANKOPF.wort) != 0) {
    gksinfo("Fehler in splan");
    return 1;
  }
  return 0;
}

void kdb::kopf_vorgaben_setzen() {
  const PLANKOPF_t alt = PLANKOPF;
  PLANKOPF_PACKEN(1);
  PLANKOPF.zeilen = kKopfWorte;
  // The current version and full row count keep unpacking from returning early or applying rules
  // for older data, such as squaring word 174.
  PLANKOPF.datenversion = kProgrammVersion;
  PLANKOPF_ENTPACKEN(1);
  PLANKOPF = alt;
}

int LPLAN(std::string_view file, std::string_view plan) {
  using namespace kdb;
  const std::string key = plan_key("PL_", plan);
  if (key.empty()) return 1;
  // Read into a work copy first, so that a refused entry changes nothing.
  PLANKOPF_t neu;
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  const int r = DB_LESEN_R8(file, key, kKopfWorte, zeilen, spalten, extra, neu.wort);
  if (r != 0) return 1;
  // An empty entry clears the buffer but is not unpacked, so the variables keep their values.
  if (zeilen < 1 || extra < 1) {
    PLANKOPF.wort.fill(0.0);
    PLANKOPF.zeilen = 0;
    PLANKOPF.datenversion = 0;
    return 1;
  }
  PLANKOPF.wort = neu.wort;
  PLANKOPF.zeilen = zeilen;
  PLANKOPF.datenversion = extra;
  PLANKOPF_ENTPACKEN(0);
  return 0;
}
