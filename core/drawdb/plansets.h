// The datasets in which a plan's drawing database and mesh catalogue are
// kept in a record-file database (project file, backup, buffer database,
// variant file): one entry per field part, named by a three-character prefix
// and the plan name ("EI_", "ER_", "PI_", "PR_", "TX_", "MC_", "MR_", and
// "PL_" for the plan header). Every routine connects the file, works and
// disconnects through the typed entries of the record-file database; the
// order in which a whole plan is saved or read belongs to the plan commands.
//
// Reading is all or nothing per routine: both entries of a pair are checked
// (type, columns, rows within the field, equal row counts, records inside the
// file) before the field is touched, so a damaged dataset leaves the plan in
// memory as it was. Only an input error after the checks fails midway; the
// field is then left empty.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kdb {
inline constexpr std::int64_t kPlanNameMax = 37;  // significant characters of a plan name
inline constexpr std::size_t kKeyLength = 40;
inline constexpr std::int64_t kMeshTypes = 100;
inline constexpr std::int64_t kMeshProps = 14;
inline constexpr std::int64_t kMeshNameLen = 25;
// Key of a plan dataset: prefix + plan name without trailing blanks, padded
// to 40 characters. Empty when the plan name is too long.
std::string plan_key(std::string_view prefix, std::string_view plan);
}  // namespace kdb

// Mesh catalogue of the plan: up to 100 mesh types, a 25-character name and
// 14 properties each (column-major, leading dimension 100), with their count.
struct MATTEN_KATALOG_t {
  std::array<char, kdb::kMeshTypes * kdb::kMeshNameLen> namen;
  std::array<double, kdb::kMeshTypes * kdb::kMeshProps> werte{};
  std::int64_t anzahl = 0;
  MATTEN_KATALOG_t() { namen.fill(' '); }
  double& wert(std::int64_t typ, std::int64_t prop) {
    return werte[static_cast<std::size_t>((prop - 1) * kdb::kMeshTypes + (typ - 1))];
  }
  std::string_view name(std::int64_t typ) const {
    return {&namen[static_cast<std::size_t>((typ - 1) * kdb::kMeshNameLen)],
            static_cast<std::size_t>(kdb::kMeshNameLen)};
  }
};
extern MATTEN_KATALOG_t MATTEN_KATALOG;
// Mesh laying kind of the plan: 0 reinforcing steel meshes, 1 trapezoidal sheets.
extern std::int64_t MATTEN_VERLEGEART;

int LELEM(std::string_view file, std::string_view plan);
int SELEM(std::string_view file, std::string_view plan, const std::int64_t& mode);
int DELEM(std::string_view file, std::string_view plan);
int LPKTE(std::string_view file, std::string_view plan);
int SPKTE(std::string_view file, std::string_view plan, const std::int64_t& mode);
int DPKTE(std::string_view file, std::string_view plan);
int LES_TEXT(std::string_view file, std::string_view plan);
int SPE_TEXT(std::string_view file, std::string_view plan, const std::int64_t& mode);
int LOE_TEXT(std::string_view file, std::string_view plan);
int LES_MATTEN(std::string_view file, std::string_view plan);
int SPE_MATTEN(std::string_view file, std::string_view plan);
int LOE_MATTEN(std::string_view file, std::string_view plan);
int DPLAN(std::string_view file, std::string_view plan);
