// What the result plots share: the element result file of the loaded model
// ("<base>.mom") on unit 2 (direct access by the model's record length,
// 4-byte reals, read only) and the choice among a few entries.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/satzfenster.h"

namespace kausw {

inline constexpr int kEinheitMom = 2;

// Opens the file on unit 2 for the life of the object and closes it on
// every way out.
class ErgebnisDatei {
 public:
  ErgebnisDatei() = default;
  ~ErgebnisDatei();
  ErgebnisDatei(const ErgebnisDatei&) = delete;
  ErgebnisDatei& operator=(const ErgebnisDatei&) = delete;
  // 0 opened, 1 missing or not readable.
  int oeffnen();

 private:
  bool offen_ = false;
};

// The first n (at most the record's) 4-byte reals of record `satz` of unit 2
// into v; the rest of v zero. 0 read, 1 when the record is not whole.
int mom_lesen(std::int64_t satz, float* v, int n);

// The same answers as mom_lesen for a reader that walks the file forward
// while unit 2 stays as it is: whole records are read a window (8192
// records) at a time; a record the window cannot hold (the file's end, a
// read that fails) is read alone by mom_lesen.
class MomFenster {
 public:
  int lesen(std::int64_t satz, float* v, int n);

 private:
  kbase::Satzfenster fenster_;
};

// A choice with the title and the entries (8-bit texts, as `txt` gives
// them); `wahl` the preselection (limited to the entries) and the answer.
// 1 when cancelled (wahl unchanged).
int plot_wahl(const std::string& titel, std::initializer_list<std::string> eintraege, std::int64_t& wahl);

}  // namespace kausw
