#include "core/drawdb/plansets.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/references.h"

MATTEN_KATALOG_t MATTEN_KATALOG;
std::int64_t MATTEN_VERLEGEART = 0;

namespace kdb {

namespace {

constexpr std::int64_t kTypI8 = 5, kTypR8 = 4;

int fehler(std::string_view routine) {
  gksinfo(std::string("Fehler in ") + std::string(routine));
  return 1;
}

// What the directory says about one entry, checked against the field it is
// read into before anything is read: stored type, exact column count, rows
// within the field, and records that lie inside the file (a truncated file
// is refused here, not half read).
struct eintrag {
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
};

// The whole records a file of `groesse` bytes (0 or more) holds. Record
// numbers from the file are compared with this, never multiplied by the
// record size: a damaged number (5.8e17, say) would overflow the product.
std::int64_t saetze_in(std::int64_t groesse) { return groesse / static_cast<std::int64_t>(kbase::db_record_bytes); }

// A file whose directory is cut off would read every entry as missing; it
// is refused as a whole instead. An empty or new file is sound.
// The size is the file's as the unit table sees it (a change under way
// included).
int datei_pruefen(std::string_view file, std::int64_t& groesse) {
  if (DB_OEFFNEN(file) != 0) return 1;
  const std::int64_t n = DB_DATEI.n, l = DB_DATEI.l;
  groesse = kbase::unit_file_size(static_cast<int>(DB_EINHEIT));
  if (DB_SCHLIESSEN(DB_EINHEIT, file, "            ") != 0 || groesse < 0) return 1;
  if (n <= 0) return 0;
  constexpr std::int64_t je_satz = 4;  // directory entries per record
  // Header, data and directory must fit: compared in whole records, so
  // that no count of the header overflows a product or a sum.
  const std::int64_t verzeichnis = n / je_satz + (n % je_satz != 0 ? 1 : 0);
  return l > saetze_in(groesse) - 1 - verzeichnis ? 1 : 0;
}

int pruefen(std::string_view file, const std::string& key, std::int64_t typ, std::int64_t spalten,
            std::int64_t kapazitaet, eintrag& e) {
  e = {};
  std::int64_t groesse = 0;
  if (datei_pruefen(file, groesse) != 0) return 1;
  std::string name = key;
  std::int64_t pos = 1;
  const int r = DB_FINDEN(file, name, 1, pos);
  if (r == 1) return 0;  // missing: read as 0 rows
  if (r != 0) return 1;
  const auto& c = DB_AKTUELLER_EINTRAG;
  const std::int64_t z = c.wert(kbase::db_rows), s = c.wert(kbase::db_cols);
  e.extra = c.wert(kbase::db_extra);
  if (z == 0 || s == 0) return 0;
  if (c.wert(kbase::db_type) != typ || s != spalten || z < 0 || z > kapazitaet) return 1;
  const std::int64_t last = c.wert(kbase::db_last);
  if (last < 1 || last > saetze_in(groesse)) return 1;
  e.zeilen = z;
  e.spalten = s;
  return 0;
}

// Reads a checked entry straight into its field (leading dimension = the
// field's capacity). Only an input error can fail here.
int lesen(std::string_view file, const std::string& key, const eintrag& e, std::int64_t lda,
          std::span<std::int64_t> feld) {
  if (e.zeilen == 0) return 0;
  std::int64_t z = 0, c = 0, x = 0;
  return DB_LESEN_I8(file, key, lda, z, c, x, feld) != 0 || z != e.zeilen ? 1 : 0;
}
int lesen(std::string_view file, const std::string& key, const eintrag& e, std::int64_t lda,
          std::span<double> feld) {
  if (e.zeilen == 0) return 0;
  std::int64_t z = 0, c = 0, x = 0;
  return DB_LESEN_R8(file, key, lda, z, c, x, feld) != 0 || z != e.zeilen ? 1 : 0;
}
int lesen(std::string_view file, const std::string& key, const eintrag& e, std::int64_t n, std::int64_t lda,
          std::span<char> feld) {
  if (e.zeilen == 0) return 0;
  std::int64_t z = 0, c = 0, x = 0;
  return DB_LESEN_CH(file, key, n, lda, z, c, x, feld) != 0 || z != e.zeilen ? 1 : 0;
}

// Rows from..to of a column become 0.
template <class T>
void nullen(T* spalte, std::int64_t von, std::int64_t bis) {
  for (std::int64_t r = von; r <= bis; ++r) spalte[r - 1] = T{};
}

// Deletes an entry: written with 0 rows and columns.
template <class T>
int loeschen(std::string_view file, const std::string& key, std::int64_t n = 1) {
  T dummy[1] = {T{}};
  if constexpr (std::is_same_v<T, std::int64_t>)
    return DB_SCHREIBEN_I8(file, key, 0, 0, 0, 0, std::span<std::int64_t>(dummy, 1));
  else if constexpr (std::is_same_v<T, double>)
    return DB_SCHREIBEN_R8(file, key, 0, 0, 0, 0, std::span<double>(dummy, 1));
  else
    return DB_SCHREIBEN_CH(file, key, n, 0, 0, 0, 0, std::span<char>(dummy, 1));
}

std::string zweiter(std::string key) {
  key[1] = 'R';
  return key;
}

// Two entries of a pair with different row counts (left by an interrupted
// save of older versions) are read with the second entry's count; the
// difference is noted in the error file.
void paar_pruefen(std::string_view routine, const std::string& key, std::int64_t erste, std::int64_t zweite) {
  if (erste == zweite) return;
  gksinfo(std::string(routine) + ": " + std::string(kbase::trim_right(key)) + " " + std::to_string(erste) + " / " +
          std::string(kbase::trim_right(zweiter(key))) + " " + std::to_string(zweite) +
          kbase::L1(" Zeilen, gelesen wird die Zahl des zweiten"));
}

}  // namespace

std::string plan_key(std::string_view prefix, std::string_view plan) {
  std::size_t len = plan.size();
  while (len > 0 && (plan[len - 1] == ' ' || plan[len - 1] == '\0')) --len;
  if (static_cast<std::int64_t>(len) > kPlanNameMax) return {};
  std::string key(prefix);
  key.append(plan.substr(0, len));
  key.resize(kKeyLength, ' ');
  return key;
}

}  // namespace kdb

using kdb::fehler;

int LELEM(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("EI_", plan);
  if (key.empty()) return fehler("lelem");
  const std::string key2 = kdb::zweiter(key);
  kdb::eintrag ei, er;
  if (kdb::pruefen(file, key, kdb::kTypI8, kdb::kElemIntCols, kdb::kElemRows, ei) != 0 ||
      kdb::pruefen(file, key2, kdb::kTypR8, kdb::kElemRealCols, kdb::kElemRows, er) != 0)
    return fehler("lelem");
  kdb::paar_pruefen("lelem", key, ei.zeilen, er.zeilen);
  const std::int64_t alt = std::clamp<std::int64_t>(E_FELD.anzahl, 0, kdb::kElemRows);
  if (kdb::lesen(file, key, ei, kdb::kElemRows, E_FELD.i) != 0 ||
      kdb::lesen(file, key2, er, kdb::kElemRows, E_FELD.r) != 0) {
    // An input error after the checks: the field is left empty, not mixed.
    E_FELD.clear();
    return fehler("lelem");
  }
  // The row count of the second entry is the element count.
  const std::int64_t n = er.zeilen;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) kdb::nullen(&E_FELD.I(1, c), std::min(ei.zeilen, n) + 1, std::max({alt, n, ei.zeilen}));
  for (int c = 1; c <= kdb::kElemRealCols; ++c) kdb::nullen(&E_FELD.R(1, c), n + 1, alt);
  E_FELD.anzahl = n;
  E_FELD.alles_geaendert();
  return 0;
}

int SELEM(std::string_view file, std::string_view plan, const std::int64_t& mode) {
  if (mode == 1) EFELD_VERDICHTEN();
  const std::string key = kdb::plan_key("EI_", plan);
  if (key.empty()) return fehler("selem");
  const std::int64_t n = E_FELD.anzahl, frei = E_FELD.frei;
  if (DB_SCHREIBEN_I8(file, key, kdb::kElemRows, n, kdb::kElemIntCols, frei, E_FELD.i) != 0)
    return fehler("selem");
  if (DB_SCHREIBEN_R8(file, kdb::zweiter(key), kdb::kElemRows, n, kdb::kElemRealCols, frei, E_FELD.r) != 0)
    return fehler("selem");
  return 0;
}

int DELEM(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("EI_", plan);
  if (key.empty()) return fehler("delem");
  if (kdb::loeschen<std::int64_t>(file, key) != 0) return fehler("delem");
  if (kdb::loeschen<double>(file, kdb::zweiter(key)) != 0) return fehler("delem");
  return 0;
}

int LPKTE(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("PI_", plan);
  if (key.empty()) return fehler("lpkte");
  const std::string key2 = kdb::zweiter(key);
  kdb::eintrag pi, pr;
  if (kdb::pruefen(file, key, kdb::kTypI8, kdb::kPointIntCols, kdb::kPointRows, pi) != 0 ||
      kdb::pruefen(file, key2, kdb::kTypR8, 2, kdb::kPointRows, pr) != 0)
    return fehler("lpkte");
  kdb::paar_pruefen("lpkte", key, pi.zeilen, pr.zeilen);
  const std::int64_t alt = std::clamp<std::int64_t>(P_FELD.anzahl, 0, kdb::kPointRows);
  if (kdb::lesen(file, key, pi, kdb::kPointRows, P_FELD.i) != 0 ||
      kdb::lesen(file, key2, pr, kdb::kPointRows, P_FELD.r) != 0) {
    P_FELD.clear();
    return fehler("lpkte");
  }
  const std::int64_t n = pr.zeilen;
  for (int c = 1; c <= kdb::kPointIntCols; ++c) kdb::nullen(&P_FELD.I(1, c), std::min(pi.zeilen, n) + 1, std::max({alt, n, pi.zeilen}));
  kdb::nullen(&P_FELD.X(1), n + 1, alt);
  kdb::nullen(&P_FELD.Y(1), n + 1, alt);
  P_FELD.anzahl = n;
  P_FELD.alles_geaendert();
  kdb::punktfeld_geaendert();
  return 0;
}

int SPKTE(std::string_view file, std::string_view plan, const std::int64_t& mode) {
  if (mode == 1) PFELD_VERDICHTEN();
  const std::string key = kdb::plan_key("PI_", plan);
  if (key.empty()) return fehler("spkte");
  const std::int64_t n = P_FELD.anzahl, frei = P_FELD.frei;
  if (DB_SCHREIBEN_I8(file, key, kdb::kPointRows, n, kdb::kPointIntCols, frei, P_FELD.i) != 0)
    return fehler("spkte");
  if (DB_SCHREIBEN_R8(file, kdb::zweiter(key), kdb::kPointRows, n, 2, frei, P_FELD.r) != 0)
    return fehler("spkte");
  return 0;
}

int DPKTE(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("PI_", plan);
  if (key.empty()) return fehler("dpkte");
  if (kdb::loeschen<std::int64_t>(file, key) != 0) return fehler("dpkte");
  if (kdb::loeschen<double>(file, kdb::zweiter(key)) != 0) return fehler("dpkte");
  return 0;
}

int LES_TEXT(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("TX_", plan);
  if (key.empty()) return fehler("les_text");
  kdb::eintrag tx;
  if (kdb::pruefen(file, key, -kdb::kTextLen, 1, kdb::kTextLines, tx) != 0) return fehler("les_text");
  const std::int64_t alt = std::clamp<std::int64_t>(T_FELD.anzahl, 0, kdb::kTextLines);
  if (kdb::lesen(file, key, tx, kdb::kTextLen, kdb::kTextLines, T_FELD.t) != 0) {
    T_FELD.clear();
    return fehler("les_text");
  }
  const std::int64_t n = tx.zeilen;
  for (std::int64_t r = n + 1; r <= alt; ++r) std::memset(T_FELD.line(r), ' ', kdb::kTextLen);
  T_FELD.anzahl = n;
  return 0;
}

int SPE_TEXT(std::string_view file, std::string_view plan, const std::int64_t& mode) {
  if (mode == 1) TFELD_VERDICHTEN();
  const std::string key = kdb::plan_key("TX_", plan);
  if (key.empty()) return fehler("spe_text");
  if (DB_SCHREIBEN_CH(file, key, kdb::kTextLen, kdb::kTextLines, T_FELD.anzahl, 1, 0, T_FELD.t) != 0)
    return fehler("spe_text");
  return 0;
}

int LOE_TEXT(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("TX_", plan);
  if (key.empty()) return fehler("loe_text");
  if (kdb::loeschen<char>(file, key, 1) != 0) return fehler("loe_text");
  return 0;
}

namespace {
// Rebuilds the catalogue from the installation's mesh file (kind 0, the file
// named in the presets). Without the mesh subsystem the catalogue is
// emptied: the previous plan's must not be saved into this one.
int katalog_neu() {
  if (!kdb::psvc.matten_katalog_init) {
    MATTEN_KATALOG = MATTEN_KATALOG_t{};
    return 0;
  }
  return kdb::psvc.matten_katalog_init(0, std::string(80, ' '));
}
}  // namespace

int LES_MATTEN(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("MC_", plan);
  if (key.empty()) return fehler("les_matten");
  const std::string key2 = kdb::zweiter(key);
  kdb::eintrag mc, mr;
  if (kdb::pruefen(file, key, -kdb::kMeshNameLen, 1, kdb::kMeshTypes, mc) != 0) return fehler("les_matten");
  if (mc.zeilen < 1) return katalog_neu() == 0 ? 0 : fehler("les_matten");
  if (kdb::pruefen(file, key2, kdb::kTypR8, kdb::kMeshProps, kdb::kMeshTypes, mr) != 0 ||
      (mr.zeilen > 0 && mr.zeilen != mc.zeilen))
    return fehler("les_matten");
  auto& k = MATTEN_KATALOG;
  if (kdb::lesen(file, key, mc, kdb::kMeshNameLen, kdb::kMeshTypes, k.namen) != 0 ||
      kdb::lesen(file, key2, mr, kdb::kMeshTypes, k.werte) != 0) {
    k = MATTEN_KATALOG_t{};
    return fehler("les_matten");
  }
  k.anzahl = mr.zeilen;
  MATTEN_VERLEGEART = mr.extra;
  if (k.anzahl < 1) return katalog_neu() == 0 ? 0 : fehler("les_matten");
  return 0;
}

int SPE_MATTEN(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("MC_", plan);
  if (key.empty()) return fehler("spe_matten");
  auto& k = MATTEN_KATALOG;
  const std::int64_t n = std::clamp<std::int64_t>(k.anzahl, 0, kdb::kMeshTypes);
  if (DB_SCHREIBEN_CH(file, key, kdb::kMeshNameLen, kdb::kMeshTypes, n, 1, 0, k.namen) != 0)
    return fehler("spe_matten");
  if (DB_SCHREIBEN_R8(file, kdb::zweiter(key), kdb::kMeshTypes, n, kdb::kMeshProps, MATTEN_VERLEGEART,
                      k.werte) != 0)
    return fehler("spe_matten");
  return 0;
}

int LOE_MATTEN(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("MC_", plan);
  if (key.empty()) return fehler("loe_matten");
  if (kdb::loeschen<char>(file, key, kdb::kMeshNameLen) != 0) return fehler("loe_matten");
  if (kdb::loeschen<std::int64_t>(file, kdb::zweiter(key)) != 0) return fehler("loe_matten");
  return 0;
}

int DPLAN(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("PL_", plan);
  if (key.empty()) return fehler("dplan");
  if (kdb::loeschen<double>(file, key) != 0) return fehler("dplan");
  return 0;
}
