// Test support for the drawing database: clean fields and service table per
// test, recorded messages and error records, and builders for element rows.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace dbtest {

struct Log {
  std::vector<std::string> messages;  // message line
  std::vector<std::string> errors;    // error file records "tag a b c"
  std::vector<std::int64_t> gselnt;   // transformations selected
  std::vector<std::int64_t> gdsg;     // segments deleted
  int copies = 0;                     // back buffer copied to the window
  int error_counts_shown = 0;
};

inline Log* g_log = nullptr;

inline void install_recording_services() {
  kdb::svc = {};
  kdb::svc.out24 = [](std::string_view t) { g_log->messages.emplace_back(t); };
  kdb::svc.gkserr = [](std::string_view t) { g_log->errors.emplace_back(t); };
  kdb::svc.gksierr = [](std::string_view t, std::int64_t i) {
    g_log->errors.push_back(std::string(t) + " " + std::to_string(i));
  };
  kdb::svc.gks3ierr = [](std::string_view t, std::int64_t a, std::int64_t b, std::int64_t c) {
    g_log->errors.push_back(std::string(t) + " " + std::to_string(a) + " " + std::to_string(b) +
                            " " + std::to_string(c));
  };
  kdb::svc.gselnt = [](std::int64_t t) { g_log->gselnt.push_back(t); };
  kdb::svc.gdsg = [](std::int64_t s) { g_log->gdsg.push_back(s); };
  kdb::svc.w_bild_kopieren = [] { ++g_log->copies; };
  kdb::svc.fehleranzahl_aus = [] { ++g_log->error_counts_shown; };
}

class DrawdbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kdb::felder_leeren();
    COBJECT = {};
    CBIT = {};
    kdb::KLASSEN = {};
    kdb::ref_point() = 0;
    *kdb::planval.current_scale = 1;
    DXF_AUSGABE_AKTIV = 0;
    FEHLERZEILEN_FREIGEBEN = 0;
    g_log = &log;
    install_recording_services();
  }
  void TearDown() override {
    kdb::svc = {};
    kdb::KLASSEN = {};
    g_log = nullptr;
  }
  Log log;
};

// Attribute word with scale digit 6 = k.
inline std::int64_t att_scale(std::int64_t k) { return k * 100000; }

// A new head row of a type with the given columns (scale 1, layer 1).
inline std::int64_t element(std::int64_t type, std::initializer_list<std::pair<int, std::int64_t>> cols,
                            std::int64_t scale = 1) {
  std::int64_t n = 0;
  EXPECT_EQ(ELEMPLATZ(n), 0);
  E_FELD.I(n, 1) = type;
  E_FELD.I(n, 2) = att_scale(scale);
  E_FELD.I(n, 6) = 1;
  for (auto [c, v] : cols) E_FELD.I(n, c) = v;
  return n;
}

// A continuation row chained behind row `after`.
inline std::int64_t continuation(std::int64_t after, std::int64_t type,
                                 std::initializer_list<std::pair<int, std::int64_t>> cols) {
  std::int64_t n = after;
  EXPECT_EQ(ELEMPLATZ(n), 0);
  E_FELD.I(n, 1) = -type;
  E_FELD.I(after, 4) = n;
  for (auto [c, v] : cols) E_FELD.I(n, c) = v;
  return n;
}

// A new point at (x, y) in the current scale.
inline std::int64_t point(double x, double y) {
  std::int64_t n = -1;
  EXPECT_EQ(PKTEIN(n, x, y), 0);
  return n;
}

// A one-column data element listing points; returns its head row.
inline std::int64_t point_list(std::vector<std::int64_t> pts) {
  std::int64_t row = 0;
  const std::int64_t m = static_cast<std::int64_t>(pts.size()), one = 1, zero = 0;
  COBJECT.kennung = 99;
  EXPECT_EQ(IDATEIN(row, zero, zero, m, m, one, pts.data()), 0);
  return row;
}

inline std::int64_t text_line(const std::string& s) {
  std::int64_t n = 0;
  EXPECT_EQ(TEIN(n, s, static_cast<std::int64_t>(s.size())), 0);
  return n;
}

inline std::string line_text(std::int64_t n) {
  std::string s(T_FELD.text(n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace dbtest
