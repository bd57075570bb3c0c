// The older record-file format of the earlier generation's project files
// ("*.PRO"). Same plan as the current format (512-byte records, data first,
// directory behind the data, free runs reused), but header and directory hold
// 4-byte integers, names have 12 characters, a directory record holds 14
// entries of 36 bytes, the directory has 1000 slots, free runs are named
// "leer" and there is no 8-byte integer type.
//
//   record 1   N, L (4 bytes each) four times, version 13.01 (8-byte real)
//   records L+2 .. L+1+ceil(N/14): name (12), first, last, type, extra,
//              rows, columns (4 bytes each)
//
// The file is connected on unit 18 like a current-format file; every routine
// connects, works and disconnects.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/base/recfile.h"

namespace kbase {
constexpr std::int64_t dbalt_capacity = 1000;
constexpr std::size_t dbalt_name_length = 12;
constexpr double dbalt_version = 13.01;
inline constexpr std::string_view dbalt_free_name = "leer";
}  // namespace kbase

// The in-memory directory of the older format.
struct DBALT_DATEI_t {
  char namen[kbase::dbalt_capacity][kbase::dbalt_name_length];
  // Values as the file keeps them (4 bytes), column by column, leading
  // dimension kbase::dbalt_capacity; columns kbase::db_first .. kbase::db_cols.
  std::int32_t tabelle[6 * kbase::dbalt_capacity];
  std::int64_t n = 0;
  std::int64_t l = 0;
  char leer_name[kbase::dbalt_name_length];
  char blank_name[kbase::dbalt_name_length];

  std::int64_t wert(std::int64_t i, int c) const { return tabelle[(c - 1) * kbase::dbalt_capacity + (i - 1)]; }
  void setze(std::int64_t i, int c, std::int64_t v) {
    tabelle[(c - 1) * kbase::dbalt_capacity + (i - 1)] = static_cast<std::int32_t>(v);
  }
  char* name_ptr(std::int64_t i) { return namen[i - 1]; }
  std::string_view name(std::int64_t i) const { return {namen[i - 1], kbase::dbalt_name_length}; }
};
extern DBALT_DATEI_t DBALT_DATEI;

namespace kbase {
// The older counterpart of DB_AKTUELLER_EINTRAG.
struct dbalt_current_t {
  std::int64_t index = 0;
  char name[dbalt_name_length];
  std::int64_t werte[6] = {0, 0, 0, 0, 0, 0};
  std::int64_t& wert(int c) { return werte[c - 1]; }
  std::int64_t wert(int c) const { return werte[c - 1]; }
};
extern dbalt_current_t dbalt_current;
}  // namespace kbase

// Engine: connect and load (0; 1 blank name, connect failed, or a header the
// 1000 slots cannot hold), load from unit 18 (always 0), write header and
// directory (0; 1 write error or a damaged directory), look up, reserve,
// free with merging; as the current format.
int DBALT_OEFFNEN(std::string_view datei);
int DBALT_KOPF_LESEN();
int DBALT_KOPF_SCHREIBEN();
int DBALT_EINTRAG_SUCHEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position);
int DBALT_EINTRAG_ANLEGEN(std::string_view datei, std::string_view name, std::int64_t bytes, std::int64_t typ,
                          std::int64_t extra, std::int64_t zeilen, std::int64_t spalten);
void DBALT_EINTRAG_FREIGEBEN(std::int64_t& k);

// Typed reading and writing (types 2, 3, 4 and -n).
int DBALT_LESEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<std::int32_t> feld);
int DBALT_LESEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<float> feld);
int DBALT_LESEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<double> feld);
int DBALT_LESEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                   std::int64_t& zeilen, std::int64_t& spalten, std::int64_t& extra, std::span<char> feld);
int DBALT_SCHREIBEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<std::int32_t> feld);
int DBALT_SCHREIBEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<float> feld);
int DBALT_SCHREIBEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<double> feld);
int DBALT_SCHREIBEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                       std::int64_t zeilen, std::int64_t spalten, std::int64_t extra, std::span<char> feld);

// 0 found; 1 not found; 2 the name "leer" or disconnecting failed.
int DBALT_FINDEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position);
int DBALT_EINTRAG_INFO(std::string_view datei, std::string_view name, std::int64_t& typ, std::int64_t& zeilen,
                       std::int64_t& spalten, std::int64_t& extra);
int DBALT_OEFFNEN_INFO(std::string_view datei, std::int64_t& kapazitaet, std::int64_t& anzahl);
int DBALT_LISTE(std::string_view datei, std::int64_t einheit);
