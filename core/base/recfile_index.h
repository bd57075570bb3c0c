// The index of the loaded directory: entry numbers by name (trailing blanks
// dropped), by first and by last record, and whether the directory is in
// order (what the tidying pass asks). Kept beside DB_DATEI and brought up to
// date before every use from the blocks of 64 entries written since (the
// table's index marks) and the entries between the old and the new count:
// the lookups and scans of a record operation then cost the same for a
// directory of 10 and of 2000 entries.
//
// Internal to the record-file sources.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile.h"

namespace kbase::detail {

class dir_index {
 public:
  // Takes in what was written in d since the last call.
  void refresh(DB_DATEI_t& d);
  // The first entry from 'from' on (1..n) whose name without trailing
  // blanks is 'key'; 0 for none.
  std::int64_t first_named(std::string_view key, std::int64_t from) const;
  // All entries of that name, ascending (entries beyond n not included).
  const std::vector<std::int64_t>& named(std::string_view key) const;
  // The first entry other than 'not_this' whose first (last) record is r; 0 for none.
  std::int64_t first_starting_at(std::int64_t r, std::int64_t not_this) const {
    return first_other(by_first_, r, not_this);
  }
  std::int64_t first_ending_at(std::int64_t r, std::int64_t not_this) const {
    return first_other(by_last_, r, not_this);
  }
  // True when every entry has a name and records and the first records
  // do not fall: the tidying pass has nothing to do.
  bool in_order() const { return bad_count_ == 0; }

 private:
  struct filed {
    bool present = false;
    std::string key;
    std::int64_t first = 0, last = 0;
    bool operator==(const filed&) const = default;
  };
  using list = std::vector<std::int64_t>;
  static void add(list& l, std::int64_t i) { l.insert(std::lower_bound(l.begin(), l.end(), i), i); }
  static void drop(list& l, std::int64_t i) {
    auto it = std::lower_bound(l.begin(), l.end(), i);
    if (it != l.end() && *it == i) l.erase(it);
  }
  static std::int64_t first_other(const std::unordered_map<std::int64_t, list>& m, std::int64_t r,
                                  std::int64_t not_this) {
    auto it = m.find(r);
    if (it == m.end()) return 0;
    for (std::int64_t j : it->second)
      if (j != not_this) return j;
    return 0;
  }
  void unfile(std::int64_t i);
  void file(std::int64_t i, filed f);
  void recheck(const DB_DATEI_t& d, std::int64_t i, std::vector<std::int64_t>& changed);
  bool bad(std::int64_t i) const;

  bool built_ = false;
  std::int64_t n_ = 0;
  std::vector<filed> entries_;        // index i: what entry i is filed under
  std::vector<unsigned char> bad_;    // index i: entry i breaks the order
  std::int64_t bad_count_ = 0;
  std::unordered_map<std::string, list> by_name_;
  std::unordered_map<std::int64_t, list> by_first_, by_last_;
};

}  // namespace kbase::detail
