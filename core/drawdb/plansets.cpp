#include "core/drawdb/plansets.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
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

// Work areas of the readers, one per element type, kept from read to read:
// a plan is read often, and fresh memory of this size costs more to map than
// the read itself. No reader holds two entries of the same type at once.
template <class T>
std::vector<T>& arbeitsfeld() {
  static std::vector<T> v;
  return v;
}

// One entry read into a work area of exactly rows x columns (x n characters).
template <class T>
struct stufe {
  std::vector<T>& daten = arbeitsfeld<T>();
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  T at(std::int64_t r, std::int64_t c, std::int64_t k = 1, std::int64_t j = 0) const {
    return daten[static_cast<std::size_t>(((c - 1) * zeilen + (r - 1)) * k + j)];
  }
};

// Checks the entry's stored type, columns and rows against the field before
// anything is read. A missing entry reads as 0 rows.
template <class T>
int einlesen(std::string_view file, const std::string& key, std::int64_t typ, std::int64_t n,
             std::int64_t spalten, std::int64_t kapazitaet, stufe<T>& s) {
  std::int64_t t = 0, z = 0, c = 0, e = 0;
  if (DB_EINTRAG_INFO(file, key, t, z, c, e) != 0) return 1;
  s.zeilen = s.spalten = s.extra = 0;
  if (z == 0) {
    s.extra = e;
    return 0;
  }
  if (t != typ || c != spalten || z < 0 || z > kapazitaet) return 1;
  s.daten.resize(static_cast<std::size_t>(z * c * n));
  std::int64_t zr = 0, cr = 0, er = 0;
  int r;
  if constexpr (std::is_same_v<T, std::int64_t>)
    r = DB_LESEN_I8(file, key, z, zr, cr, er, s.daten);
  else if constexpr (std::is_same_v<T, double>)
    r = DB_LESEN_R8(file, key, z, zr, cr, er, s.daten);
  else
    r = DB_LESEN_CH(file, key, n, z, zr, cr, er, s.daten);
  if (r != 0 || zr != z || cr != c) return 1;
  s.zeilen = z;
  s.spalten = c;
  s.extra = er;
  return 0;
}

// Rows 1..n of column c of a work area into a field column; rows the entry
// does not have become 0.
template <class T>
void spalte_setzen(T* ziel, const stufe<T>& s, std::int64_t c, std::int64_t n) {
  const std::int64_t da = std::min(n, s.zeilen);
  if (da > 0) std::memcpy(ziel, &s.daten[static_cast<std::size_t>((c - 1) * s.zeilen)], sizeof(T) * da);
  for (std::int64_t r = da; r < n; ++r) ziel[r] = T{};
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
  kdb::stufe<std::int64_t> ei;
  kdb::stufe<double> er;
  if (kdb::einlesen(file, key, kdb::kTypI8, 1, kdb::kElemIntCols, kdb::kElemRows, ei) != 0)
    return fehler("lelem");
  if (kdb::einlesen(file, kdb::zweiter(key), kdb::kTypR8, 1, kdb::kElemRealCols, kdb::kElemRows, er) != 0)
    return fehler("lelem");
  if (ei.zeilen > 0 && er.zeilen > 0 && ei.zeilen != er.zeilen) return fehler("lelem");
  // The row count of the second entry is the element count.
  const std::int64_t alt = E_FELD.anzahl, n = er.zeilen;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) {
    kdb::spalte_setzen(&E_FELD.I(1, c), ei, c, n);
    for (std::int64_t r = n + 1; r <= alt; ++r) E_FELD.I(r, c) = 0;
  }
  for (int c = 1; c <= kdb::kElemRealCols; ++c) {
    kdb::spalte_setzen(&E_FELD.R(1, c), er, c, n);
    for (std::int64_t r = n + 1; r <= alt; ++r) E_FELD.R(r, c) = 0.0;
  }
  E_FELD.anzahl = n;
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
  kdb::stufe<std::int64_t> pi;
  kdb::stufe<double> pr;
  if (kdb::einlesen(file, key, kdb::kTypI8, 1, kdb::kPointIntCols, kdb::kPointRows, pi) != 0)
    return fehler("lpkte");
  if (kdb::einlesen(file, kdb::zweiter(key), kdb::kTypR8, 1, 2, kdb::kPointRows, pr) != 0)
    return fehler("lpkte");
  if (pi.zeilen > 0 && pr.zeilen > 0 && pi.zeilen != pr.zeilen) return fehler("lpkte");
  const std::int64_t alt = P_FELD.anzahl, n = pr.zeilen;
  for (int c = 1; c <= kdb::kPointIntCols; ++c) {
    kdb::spalte_setzen(&P_FELD.I(1, c), pi, c, n);
    for (std::int64_t r = n + 1; r <= alt; ++r) P_FELD.I(r, c) = 0;
  }
  kdb::spalte_setzen(&P_FELD.X(1), pr, 1, n);
  kdb::spalte_setzen(&P_FELD.Y(1), pr, 2, n);
  for (std::int64_t r = n + 1; r <= alt; ++r) P_FELD.X(r) = P_FELD.Y(r) = 0.0;
  P_FELD.anzahl = n;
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
  kdb::stufe<char> tx;
  if (kdb::einlesen(file, key, -kdb::kTextLen, kdb::kTextLen, 1, kdb::kTextLines, tx) != 0)
    return fehler("les_text");
  const std::int64_t alt = T_FELD.anzahl, n = tx.zeilen;
  for (std::int64_t r = 1; r <= n; ++r)
    std::memcpy(T_FELD.line(r), &tx.daten[static_cast<std::size_t>((r - 1) * kdb::kTextLen)],
                static_cast<std::size_t>(kdb::kTextLen));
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
// named in the presets). Without the mesh subsystem the catalogue stays.
int katalog_neu() {
  if (!kdb::psvc.matten_katalog_init) return 0;
  return kdb::psvc.matten_katalog_init(0, std::string(80, ' '));
}
}  // namespace

int LES_MATTEN(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("MC_", plan);
  if (key.empty()) return fehler("les_matten");
  kdb::stufe<char> mc;
  kdb::stufe<double> mr;
  if (kdb::einlesen(file, key, -kdb::kMeshNameLen, kdb::kMeshNameLen, 1, kdb::kMeshTypes, mc) != 0)
    return fehler("les_matten");
  if (mc.zeilen < 1) return katalog_neu() == 0 ? 0 : fehler("les_matten");
  if (kdb::einlesen(file, kdb::zweiter(key), kdb::kTypR8, 1, kdb::kMeshProps, kdb::kMeshTypes, mr) != 0)
    return fehler("les_matten");
  if (mr.zeilen > 0 && mr.zeilen != mc.zeilen) return fehler("les_matten");
  auto& k = MATTEN_KATALOG;
  for (std::int64_t t = 1; t <= mc.zeilen; ++t)
    std::memcpy(&k.namen[static_cast<std::size_t>((t - 1) * kdb::kMeshNameLen)],
                &mc.daten[static_cast<std::size_t>((t - 1) * kdb::kMeshNameLen)],
                static_cast<std::size_t>(kdb::kMeshNameLen));
  for (std::int64_t p = 1; p <= kdb::kMeshProps; ++p)
    for (std::int64_t t = 1; t <= mr.zeilen; ++t) k.wert(t, p) = mr.at(t, p);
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
