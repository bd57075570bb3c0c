#include "core/drawdb/konvert.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/base/recfile.h"
#include "core/base/recfile_old.h"
#include "core/base/recfile_typed.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"

namespace kdb {
namespace {

constexpr std::int64_t kAltLda = 500000;        // leading dimension of the work areas
constexpr int kAltIntCols = 13;
constexpr int kAltRealCols = 2;
constexpr std::int64_t kGrossWert = 1000000;    // at or above: a 4-byte real pattern
const std::string_view kBehalten = "            ";

// Header words that hold integers in the older header.
bool kopf_ganzzahl(std::int64_t w) {
  static constexpr std::int64_t bereiche[][2] = {
      {76, 131}, {137, 140}, {142, 142}, {145, 146}, {149, 150}, {152, 155}, {157, 171}, {175, 176},
      {179, 194}, {203, 203}, {206, 206}, {218, 220}, {225, 226}, {230, 238}, {263, 265}};
  for (const auto& b : bereiche)
    if (w >= b[0] && w <= b[1]) return true;
  return false;
}

double real_von(std::int32_t s) { return static_cast<double>(std::bit_cast<float>(s)); }
std::int64_t muster(double d) { return std::bit_cast<std::int64_t>(d); }

// An element row value: integer sign-extended, or a 4-byte real pattern
// turned into the 64-bit pattern of the same real.
std::int64_t element_wert(std::int32_t typ, int c, std::int32_t s) {
  const std::int64_t betrag = s < 0 ? -static_cast<std::int64_t>(s) : s;
  if (typ == 0) return 0;
  if (typ < 0) return (c >= 2 && betrag >= kGrossWert) ? muster(real_von(s)) : s;
  return (c >= 7 && c <= 11 && betrag >= kGrossWert) ? muster(real_von(s)) : s;
}

// Whether the older file holds a record 1 at all.
bool datei_leer(std::string_view datei) {
  struct stat st {};
  const std::string p = kbase::native_path(datei);
  return ::stat(p.c_str(), &st) == 0 && st.st_size == 0;
}

}  // namespace
}  // namespace kdb

int DB_KONVERTIEREN(std::string_view alt, std::string_view neu) {
  using namespace kdb;
  // The older file's record 1, read as a current-format header.
  if (DB_DATEI_OEFFNEN(DB_EINHEIT, alt, "old", "o") != 0) return 1;
  std::vector<char> satz(kbase::db_record_bytes);
  if (DB_SATZ_LESEN_CH(DB_EINHEIT, 1, static_cast<std::int64_t>(satz.size()), satz) != 0) {
    DB_SCHLIESSEN(DB_EINHEIT, alt, kBehalten);
    return datei_leer(alt) ? 0 : 1;
  }
  if (DB_SCHLIESSEN(DB_EINHEIT, alt, kBehalten) != 0) return 1;
  const std::string_view titel(&satz[40], kbase::db_name_length);
  std::string t(titel);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  if (t == kbase::db_title) return 0;

  std::vector<std::int32_t> ganz;
  std::vector<float> reell;
  try {
    ganz.assign(static_cast<std::size_t>(kAltLda * kAltIntCols), 0);
    reell.assign(static_cast<std::size_t>(kAltLda * kAltRealCols), 0.0f);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  auto gi = [&](std::int64_t r, int c) { return ganz[static_cast<std::size_t>((c - 1) * kAltLda + (r - 1))]; };
  auto gr = [&](std::int64_t r, int c) { return reell[static_cast<std::size_t>((c - 1) * kAltLda + (r - 1))]; };

  std::int64_t position = 1;
  for (;;) {
    std::string name(kbase::db_name_length, ' ');
    const int f = DBALT_FINDEN(alt, name, 0, position);
    if (f != 0) break;
    const std::string_view praefix = std::string_view(name).substr(0, 3);
    std::int64_t z = 0, c = 0, e = 0;
    if (praefix == "EI_") {
      if (DBALT_LESEN_I4(alt, name, kAltLda, z, c, e, ganz) != 0) continue;
      // Entries beyond the field or the work area are skipped.
      if (z > kElemRows || c < 1 || c > kElemIntCols) continue;
      for (std::int64_t r = 1; r <= z; ++r) {
        const std::int32_t typ = gi(r, 1);
        for (int k = 1; k <= c; ++k) E_FELD.I(r, k) = element_wert(typ, k, gi(r, k));
      }
      DB_SCHREIBEN_I8(neu, name, kElemRows, z, c, e, E_FELD.i);
    } else if (praefix == "PI_") {
      if (DBALT_LESEN_I4(alt, name, kAltLda, z, c, e, ganz) != 0) continue;
      if (z > kPointRows || c < 1 || c > kPointIntCols) continue;
      for (int k = 1; k <= c; ++k)
        for (std::int64_t r = 1; r <= z; ++r) P_FELD.I(r, k) = gi(r, k);
      DB_SCHREIBEN_I8(neu, name, kPointRows, z, c, e, P_FELD.i);
      kdb::punktfeld_geaendert();
    } else if (praefix == "ER_") {
      if (DBALT_LESEN_R4(alt, name, kAltLda, z, c, e, reell) != 0) continue;
      if (z > kElemRows || c < 1 || c > kElemRealCols) continue;
      for (int k = 1; k <= c; ++k)
        for (std::int64_t r = 1; r <= z; ++r) E_FELD.R(r, k) = gr(r, k);
      DB_SCHREIBEN_R8(neu, name, kElemRows, z, c, e, E_FELD.r);
    } else if (praefix == "PR_") {
      if (DBALT_LESEN_R4(alt, name, kAltLda, z, c, e, reell) != 0) continue;
      if (z > kPointRows || c < 1 || c > 2) continue;
      for (std::int64_t r = 1; r <= z; ++r) {
        P_FELD.X(r) = gr(r, 1);
        if (c >= 2) P_FELD.Y(r) = gr(r, 2);
      }
      DB_SCHREIBEN_R8(neu, name, kPointRows, z, c, e, P_FELD.r);
      kdb::punktfeld_geaendert();
    } else if (praefix == "PL_") {
      if (DBALT_LESEN_R4(alt, name, kAltLda, z, c, e, reell) != 0) continue;
      if (z > kKopfWorte || c != 1) continue;
      for (std::int64_t w = 1; w <= z; ++w) {
        const float v = gr(w, 1);
        if (kopf_ganzzahl(w))
          PLANKOPF.set_i8(static_cast<int>(w), std::bit_cast<std::int32_t>(v));
        else
          PLANKOPF.set_r8(static_cast<int>(w), static_cast<double>(v));
      }
      DB_SCHREIBEN_R8(neu, name, kKopfWorte, z, c, e, PLANKOPF.wort);
    } else if (praefix == "TX_") {
      // Read straight into the text field; the reader refuses what the
      // field cannot hold.
      if (DBALT_LESEN_CH(alt, name, kTextLen, kTextLines, z, c, e, T_FELD.t) != 0) continue;
      DB_SCHREIBEN_CH(neu, name, kTextLen, kTextLines, z, c, e, T_FELD.t);
    } else if (praefix == "VA_") {
      if (DBALT_LESEN_CH(alt, name, kParamNameLen, kParamsMax, z, c, e, PARAMETERFELD.namen) != 0) continue;
      DB_SCHREIBEN_CH(neu, name, kParamNameLen, kParamsMax, z, c, e, PARAMETERFELD.namen);
    }
  }
  return 0;
}
