/*
 * Loads the mesh catalogue from a text file, answers lookups by mesh number and derives the laps
 * of the current mesh type. A file is parsed into a separate block that replaces MATTEN_KATALOG
 * only after a full read. Lookups search the rows in use for the number kept as property 14, so a
 * mesh number is not a row index. MATTE_STOSS copies looked-up values into ML_VORBELEGUNG and
 * computes four laps from them, so it has to run after the catalogue is loaded and again after the
 * type or materials change.
 */
#include "reinforcement/meshes/mattenkatalog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/system/errorfile.h"
#include "plans/altdaten.h"

ML_VORBELEGUNG_t ML_VORBELEGUNG;

namespace kmatten {

MattenDienste DIENSTE;

namespace {

constexpr double kWurzel2 = 1.4142135623730951;

// Rows the file does not reach keep these defaults and the names "M1", "M2" and so on. Their mesh
// number stays 0, which katalogzeile refuses to look up.
void vorgaben(MATTEN_KATALOG_t& k) {
  for (std::int64_t i = 1; i <= kdb::kMeshTypes; ++i) {
    for (std::int64_t p = 1; p <= kdb::kMeshProps; ++p) k.wert(i, p) = kVorgabe[p - 1];
    const std::string n = "M" + std::to_string(i);
    kbase::put_fixed(&k.namen[std::size_t((i - 1) * kdb::kMeshNameLen)], std::size_t(kdb::kMeshNameLen), n);
  }
}

void lesefehler(const std::string& pfad, std::int64_t zeile, std::string_view grund) {
  GKSERR("Fehler in Mattendatei " + pfad + ", Zeile " + std::to_string(zeile) + ": " + std::string(grund));
}

}  // namespace

// The limit 9.0e15 lies below 2^53, so whole numbers are still exact in a double and llround
// cannot overflow. For example 39.6 gives 40, while NaN gives 0.
std::int64_t mattennummer(double w) {
  if (!std::isfinite(w) || std::fabs(w) > 9.0e15) return 0;
  return static_cast<std::int64_t>(std::llround(w));  // halves away from zero
}

std::int64_t katalogzeile(std::int64_t n) {
  if (n < 1) return 0;
  auto& k = MATTEN_KATALOG;
  // The count is clamped so that a bad value in the catalogue block cannot lead the search past
  // the last row.
  const std::int64_t anzahl = std::clamp<std::int64_t>(k.anzahl, 0, kdb::kMeshTypes);
  for (std::int64_t i = 1; i <= anzahl; ++i)
    if (mattennummer(k.wert(i, NUMMER)) == n) return i;
  return 0;
}

// k is overwritten from the start, so pass a block that may be lost on failure. k.anzahl rises
// only after a type is complete and checked, so it covers whole types even when 1 is returned.
int mattendatei_lesen(const std::string& pfad, MATTEN_KATALOG_t& k) {
  vorgaben(k);
  k.anzahl = 0;
  // The values are read in free form: their records are read to 1024
  // characters.
  kbase::Textleser q(kbase::native_path(pfad), 1024);
  if (!q.offen()) {
    GKSERR(kbase::L1("Mattendatei nicht zu öffnen: ") + pfad);
    kdialog::textdatei_notieren("Mattendatei", q, pfad);
    return 1;
  }
  for (std::int64_t n = 1; n <= kdb::kMeshTypes; ++n) {
    std::string name;
    if (!q.next(name, std::size_t(kdb::kMeshNameLen))) break;
    // The values may run over several lines, so the line of the name is kept to report a bad pitch
    // where the type begins.
    const std::int64_t namenszeile = q.zeilennummer();
    double w[kdb::kMeshProps];
    // list_read leaves values after a slash untouched, so the defaults have to be in place before
    // the call.
    for (std::int64_t p = 1; p <= kdb::kMeshProps; ++p) w[p - 1] = k.wert(n, p);
    std::string grund;
    const int s = kbase::list_read(q, {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11],
                                       w[12], w[13]},
                                   &grund);
    if (s < 0) break;  // a type whose values the file does not finish is left out
    if (s > 0) {
      lesefehler(pfad, q.zeilennummer(), grund.empty() ? "keine Zahl" : grund);
      return 1;
    }
    // A value can be read without error and still be infinite or NaN, which would spread into
    // every lap computed from it.
    for (double v : w)
      if (!std::isfinite(v)) {
        lesefehler(pfad, q.zeilennummer(), "keine Zahl");
        return 1;
      }
    // The mesh rule lays whole pitches: a pitch of 0 or less would never
    // reach a lap.
    if (!(w[ABSTAND_QUER - 1] > 0.0) || !(w[ABSTAND_LAENGS - 1] > 0.0)) {
      lesefehler(pfad, namenszeile, "Stababstand <= 0");
      return 1;
    }
    kbase::put_fixed(&k.namen[std::size_t((n - 1) * kdb::kMeshNameLen)], std::size_t(kdb::kMeshNameLen), name);
    for (std::int64_t p = 1; p <= kdb::kMeshProps; ++p) k.wert(n, p) = w[p - 1];
    k.anzahl = n;
  }
  kdialog::textdatei_notieren("Mattendatei", q, pfad);
  // A read error can end the loop just as the end of the file does, so only the reader's state
  // tells the two apart.
  return q.stand() == kbase::Textleser::Stand::lesefehler ? 1 : 0;
}

// The catalogue comes first because the laps are computed from its values. If loading fails, the
// derived fields stay as they were.
int katalog_start() {
  if (MATTEN_KATALOG_INIT(0, "") != 0) return 1;
  MATTE_STOSS();
  return 0;
}

// The header words are bound to the addresses of the fields in the global ML_VORBELEGUNG, which
// lives as long as the program does.
void anmelden() {
  auto& m = ML_VORBELEGUNG;
  kdb::kopf_binden(149, &m.ML_MATTENART);
  kdb::kopf_binden(360, &m.ML_BETON);
  kdb::kopf_binden(361, &m.ML_STAHL);
  kdb::kopf_binden(362, &m.ML_VERBUND);
  kdb::kopf_binden(363, &m.ML_AS_VERHAELTNIS);
  kdb::psvc.matten_katalog_init = [](std::int64_t modus, std::string_view datei) {
    return MATTEN_KATALOG_INIT(modus, datei);
  };
  kdb::psvc.matte_wert = [](std::int64_t n, std::int64_t p) {
    double w = 0.0;
    MATTE_WERT(n, p, w);
    return w;
  };
  kplan::ALTDATEN.matte_stoss = &MATTE_STOSS;
}

}  // namespace kmatten

int MATTEN_KATALOG_INIT(const std::int64_t& modus, std::string_view datei) {
  std::string name(kbase::trim_right(datei));
  // In any mode but 1 the given name is ignored and the preset decides.
  if (modus != 1) name = kmatten::DIENSTE.mattendatei ? kmatten::DIENSTE.mattendatei() : "matten.mt";
  name = std::string(kbase::trim_right(name));
  std::string pfad;
  // An empty name, an unset search service and a failed search all end in the same message, with
  // the catalogue untouched.
  if (name.empty() || !kmatten::DIENSTE.datei_suchen || kmatten::DIENSTE.datei_suchen(name, pfad) != 0) {
    GKSERR("Mattendatei nicht gefunden: " + name);
    return 1;
  }
  // Read aside: the catalogue in use changes only when the whole file was
  // read.
  auto neu = std::make_unique<MATTEN_KATALOG_t>();
  if (kmatten::mattendatei_lesen(pfad, *neu) != 0) return 1;
  MATTEN_KATALOG = *neu;
  return 0;
}

void MATTE_WERT(const std::int64_t& n, const std::int64_t& p, double& wert, bool* gefunden) {
  if (gefunden) *gefunden = false;
  wert = 0.0;
  if (n < 1 || p < 1 || p > kdb::kMeshProps) return;
  const std::int64_t i = kmatten::katalogzeile(n);
  if (i == 0) {
    // An unknown number gets the stored value of row 1 without the double-bar conversion below.
    // Only gefunden tells the caller that it is a substitute.
    wert = MATTEN_KATALOG.wert(1, p);
    return;
  }
  if (gefunden) *gefunden = true;
  wert = MATTEN_KATALOG.wert(i, p);
  // Two bars of diameter d have the area of one bar of d times the root of 2. A stored -7.0
  // therefore gives about 9.90.
  if ((p == kmatten::DM_QUER || p == kmatten::DM_LAENGS) && wert < 0.0) wert = -wert * kmatten::kWurzel2;
}

void MATTE_NAME(const std::int64_t& n, std::string& name) {
  // The incoming length of name sets the field width: longer names are cut and shorter ones padded
  // with blanks. At width 25, number 77 without a row gives "TYP77" and 20 blanks.
  const std::size_t laenge = name.empty() ? std::size_t(kdb::kMeshNameLen) : name.size();
  std::string t;
  if (n >= 1) {
    const std::int64_t i = kmatten::katalogzeile(n);
    t = i > 0 ? std::string(MATTEN_KATALOG.name(i)) : "TYP" + std::to_string(n);
  }
  t.resize(laenge, ' ');
  name = t;
}

void MATTE_STOSS_RICHTUNG(const std::int64_t& richtung, const std::int64_t& regel, const std::int64_t& n,
                          const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& verbund,
                          const double& verhaeltnis, double& stoss) {
  using namespace kmatten;
  const bool quer = richtung == 1;
  double d = 0, as = 0, s = 0, u = 0, m = 0;
  MATTE_WERT(n, quer ? DM_QUER : DM_LAENGS, d);
  MATTE_WERT(n, quer ? AS_QUER : AS_LAENGS, as);
  // The pitch is taken from the opposite direction to the diameter, the steel area and the
  // overhang.
  MATTE_WERT(n, quer ? ABSTAND_LAENGS : ABSTAND_QUER, s);
  MATTE_WERT(n, quer ? UEBERSTAND_QUER : UEBERSTAND_LAENGS, u);
  MATTE_WERT(n, quer ? STOSS_QUER_MIN : STOSS_LAENGS_MIN, m);
  double ls = 0.0;
  if (DIENSTE.ls_mat) DIENSTE.ls_mat(beton, stahl, d, verbund, as, verhaeltnis, s, ls);
  // Without the mesh rule the computed lap is returned as it is, and the type's least lap is not
  // applied.
  if (regel != 1) {
    stoss = ls;
    return;
  }
  // Two overhangs are the result when no rule service is set. With the default properties across,
  // 2 * 0.025 = 0.05 is then raised to the least lap of 0.20.
  double b = 2.0 * u;
  if (DIENSTE.ls_mat_masche) DIENSTE.ls_mat_masche(ls, s, u, b);
  stoss = std::max(b, m);
}

void MATTE_STOSS() {
  auto& v = ML_VORBELEGUNG;
  // Properties 5 (weight) and 14 (number) are left out, so from index 4 on the array position no
  // longer matches the property number: index 4 holds property 6.
  static constexpr std::int64_t kKopien[12] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
  for (int i = 0; i < 12; ++i) MATTE_WERT(v.ML_MATTENART, kKopien[i], v.ML_MATTENWERTE[i]);
  MATTE_STOSS_RICHTUNG(1, 1, v.ML_MATTENART, v.ML_BETON, v.ML_STAHL, v.ML_VERBUND, v.ML_AS_VERHAELTNIS,
                       v.ML_MASCHENSTOSS_QUER);
  MATTE_STOSS_RICHTUNG(2, 1, v.ML_MATTENART, v.ML_BETON, v.ML_STAHL, v.ML_VERBUND, v.ML_AS_VERHAELTNIS,
                       v.ML_MASCHENSTOSS_LAENGS);
  MATTE_STOSS_RICHTUNG(1, 0, v.ML_MATTENART, v.ML_BETON, v.ML_STAHL, v.ML_VERBUND, v.ML_AS_VERHAELTNIS,
                       v.ML_STOSS_QUER);
  MATTE_STOSS_RICHTUNG(2, 0, v.ML_MATTENART, v.ML_BETON, v.ML_STAHL, v.ML_VERBUND, v.ML_AS_VERHAELTNIS,
                       v.ML_STOSS_LAENGS);
}
