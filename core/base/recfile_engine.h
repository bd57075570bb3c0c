// The directory engine shared by the current and the older record-file
// format: lookup, reservation, freeing with merging, tidying. Both formats
// follow the same steps and differ in name length, capacity, free-slot name
// and how the directory is kept on disk; a format is a small policy class F:
//
//   F::blk()   the in-memory directory (n, l, name(i), wert(i, c))
//   F::cur()   the current entry (index, name, wert(c))
//   F::state() the engine's own bookkeeping (loaded, damaged)
//   F::name_len, F::capacity, F::free_name()
//   F::connect(file)  connects and loads; 0 / 1
//   F::set_value(i, c, v) stores one directory value as the format keeps it
//
// Internal to the record-file sources.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/fixtext.h"

namespace kbase::detail {

// What the engine knows about the database loaded last, beside the directory.
struct db_engine_state {
  bool loaded = false;   // connected and loaded without refusal
  bool damaged = false;  // the directory could not be read whole or is inconsistent
  bool refused = false;  // the header cannot be held by the table: not connected
};

// True when the bytes from 'from' to the end of a fixed name are blanks.
inline bool blank_from(std::string_view stored, std::size_t from) {
  for (std::size_t k = from; k < stored.size(); ++k)
    if (stored[k] != ' ') return false;
  return true;
}

// True when a fixed name holds anything but blanks (looked at from the
// front: a used name ends the scan at its first character).
inline bool has_text(std::string_view stored) { return !blank_from(stored, 0); }

// A fixed, blank-padded name equals a text (trailing blanks ignored); cheap
// when they differ early, as most names of a directory do.
inline bool fixed_equals(std::string_view stored, std::string_view text) {
  text = trim_right(text);
  if (text.size() > stored.size()) return false;
  return std::memcmp(stored.data(), text.data(), text.size()) == 0 && blank_from(stored, text.size());
}

// The directory for reading: reads through it leave the change marks of the
// current format alone.
template <class F>
const auto& view() {
  return std::as_const(F::blk());
}

// The name index of a format that keeps one (F::index()), brought up to
// date with the directory; formats without one scan the directory.
template <class F>
constexpr bool has_index = requires { F::index(); };

template <class F>
const auto& index_now() {
  auto& x = F::index();
  x.refresh(F::blk());
  return x;
}

template <class F>
bool is_free_slot(std::int64_t i) {
  return fixed_equals(F::blk().name(i), F::free_name());
}

template <class F>
void clear_current() {
  auto& c = F::cur();
  c.index = 0;
  std::memset(c.name, ' ', F::name_len);
  for (int k = 1; k <= 6; ++k) c.wert(k) = 0;
}

template <class F>
void take_current(std::int64_t i) {
  auto& c = F::cur();
  c.index = i;
  const auto& b = view<F>();
  std::memcpy(c.name, b.name(i).data(), F::name_len);
  for (int k = 1; k <= 6; ++k) c.wert(k) = b.wert(i, k);
}

// The caller's name argument receives a stored name: cut or blank-padded to
// the caller's length, or without trailing blanks for an empty argument.
inline void give_name(std::string& arg, std::string_view stored) {
  if (arg.empty()) arg = std::string(trim_right(stored));
  else arg = pad(stored, arg.size());
}

// Lookup on the loaded directory (steps after connecting).
template <class F>
int search_loaded(std::string& name, std::int64_t mode, std::int64_t& pos) {
  const auto& b = view<F>();
  std::string_view given = name;
  std::size_t bl = std::min(used_length(given), F::search_cap);
  if (bl == 0) {
    // A position of 0 or less counts as 1; an empty directory has nothing
    // to step to.
    std::int64_t i = std::max<std::int64_t>(pos, 1);
    if (i > b.n) {
      clear_current<F>();
      return 1;
    }
    give_name(name, b.name(i));
    take_current<F>(i);
    pos = i + 1;
    return 0;
  }
  if (trim_right(given) == F::free_name()) return 2;
  if (pos > b.n) {
    clear_current<F>();
    return 1;
  }
  if constexpr (has_index<F>) {
    if (mode >= 1) {
      // Exact: the stored name without trailing blanks is the given one
      // (cut to the compared length) without trailing blanks.
      const std::int64_t i = index_now<F>().first_named(trim_right(given.substr(0, bl)), pos);
      if (i == 0 || i > b.n) {
        clear_current<F>();
        return 1;
      }
      give_name(name, b.name(i));
      pos = i + 1;
      take_current<F>(i);
      return 0;
    }
  }
  for (std::int64_t i = std::max<std::int64_t>(pos, 1); i <= b.n; ++i) {
    std::string_view stored = b.name(i);
    // d = length of the stored name without trailing blanks. Exact: d = b
    // and the first d characters equal. Prefix: the first min(d, b)
    // characters equal, i.e. the names agree up to the first difference
    // and the stored name holds only blanks from there on.
    bool match;
    const std::size_t cmp = std::min(bl, stored.size());
    if (mode >= 1) {
      // The first characters first: most names differ there.
      match = bl <= stored.size() && stored[0] == given[0] && std::memcmp(stored.data(), given.data(), bl) == 0 &&
              blank_from(stored, bl);
    } else {
      std::size_t p = 0;
      while (p < cmp && stored[p] == given[p]) ++p;
      match = p == cmp || blank_from(stored, p);
    }
    if (match) {
      give_name(name, stored);
      pos = i + 1;
      take_current<F>(i);
      return 0;
    }
  }
  clear_current<F>();
  return 1;
}

template <class F>
int search(std::string_view file, std::string& name, std::int64_t mode, std::int64_t& pos) {
  if (F::connect(file) != 0) {
    clear_current<F>();
    return 1;
  }
  return search_loaded<F>(name, mode, pos);
}

template <class F>
void set_entry(std::int64_t i, std::string_view name, const std::int64_t (&v)[6]) {
  put_fixed(F::blk().name_ptr(i), F::name_len, name);
  for (int c = 1; c <= 6; ++c) F::set_value(i, c, v[c - 1]);
}

template <class F>
void swap_entries(std::int64_t a, std::int64_t b) {
  auto& d = F::blk();
  char tmp[F::name_len];
  std::memcpy(tmp, d.name_ptr(a), F::name_len);
  std::memcpy(d.name_ptr(a), d.name_ptr(b), F::name_len);
  std::memcpy(d.name_ptr(b), tmp, F::name_len);
  for (int c = 1; c <= 6; ++c) {
    std::int64_t t = d.wert(a, c);
    F::set_value(a, c, d.wert(b, c));
    F::set_value(b, c, t);
  }
}

// Removes directory entry j: the entries behind it close up; the current
// entry's index and *k follow.
template <class F>
void remove_entry(std::int64_t j, std::int64_t* k) {
  auto& d = F::blk();
  if (j < 1 || j > d.n) return;
  for (std::int64_t i = j; i < d.n; ++i) {
    std::memcpy(d.name_ptr(i), d.name_ptr(i + 1), F::name_len);
    for (int c = 1; c <= 6; ++c) F::set_value(i, c, d.wert(i + 1, c));
  }
  std::memset(d.name_ptr(d.n), ' ', F::name_len);
  for (int c = 1; c <= 6; ++c) F::set_value(d.n, c, 0);
  d.n = std::max<std::int64_t>(d.n - 1, 0);
  if (F::cur().index > j) --F::cur().index;
  if (k && *k > j) --*k;
}

// The first entry other than k whose first (c = 1) or last (c = 2) record
// is r; 0 for none.
template <class F>
std::int64_t entry_with_record(int c, std::int64_t r, std::int64_t k) {
  if constexpr (has_index<F>) {
    const auto& x = index_now<F>();
    return c == 1 ? x.first_starting_at(r, k) : x.first_ending_at(r, k);
  } else {
    const auto& d = view<F>();
    for (std::int64_t j = 1; j <= d.n; ++j)
      if (j != k && d.wert(j, c) == r) return j;
    return 0;
  }
}

template <class F>
void free_entry(std::int64_t& k) {
  auto& w = F::blk();
  const auto& d = view<F>();
  if (k < 1 || k > d.n || d.wert(k, 1) < 1) return;
  for (;;) {
    std::int64_t first = d.wert(k, 1), last = d.wert(k, 2);
    if (last < first) return;
    bool merged = false;
    // Only the first neighbour found is looked at, free or not.
    if (first > 2) {
      const std::int64_t j = entry_with_record<F>(2, first - 1, k);
      if (j > 0 && is_free_slot<F>(j)) {
        F::set_value(k, 1, d.wert(j, 1));
        remove_entry<F>(j, &k);
        merged = true;
      }
    }
    last = d.wert(k, 2);
    if (last + 1 <= d.l + 1) {
      const std::int64_t j = entry_with_record<F>(1, last + 1, k);
      if (j > 0 && is_free_slot<F>(j)) {
        F::set_value(k, 2, d.wert(j, 2));
        remove_entry<F>(j, &k);
        merged = true;
      }
    }
    put_fixed(w.name_ptr(k), F::name_len, F::free_name());
    if (!merged) return;
  }
}

template <class F>
void tidy(std::int64_t* follow = nullptr) {
  const auto& d = view<F>();
  // A directory with nothing to remove and already in order stays as it is
  // (the sort below would swap nothing): one pass instead of n^2 / 2 steps.
  bool in_order = true;
  if constexpr (has_index<F>) {
    in_order = index_now<F>().in_order();
  } else {
    for (std::int64_t i = 1; i <= d.n && in_order; ++i)
      in_order = has_text(d.name(i)) && !(d.wert(i, 1) <= 0 && d.wert(i, 2) <= 0) &&
                 (i == 1 || d.wert(i, 1) >= d.wert(i - 1, 1));
  }
  if (in_order) return;
  for (std::int64_t i = d.n; i >= 1; --i) {
    if (!has_text(d.name(i)) || (d.wert(i, 1) <= 0 && d.wert(i, 2) <= 0)) remove_entry<F>(i, follow);
  }
  for (std::int64_t i = 1; i < d.n; ++i) {
    std::int64_t m = i + 1;
    for (std::int64_t j = i + 2; j <= d.n; ++j)
      if (d.wert(j, 1) < d.wert(m, 1)) m = j;
    if (d.wert(m, 1) < d.wert(i, 1)) {
      swap_entries<F>(i, m);
      auto& c = F::cur().index;
      if (c == i) c = m;
      else if (c == m) c = i;
    }
  }
}

// Reservation of the records of an entry (after the file is connected).
template <class F>
int reserve(std::string_view file, std::string_view name, std::int64_t bytes, std::int64_t type,
            std::int64_t extra, std::int64_t rows, std::int64_t cols) {
  if (F::connect(file) != 0) return 1;
  if (F::state().damaged) return 1;
  // A blank name would step to entry 1 and overwrite it: refused.
  if (used_length(name) == 0) return 2;
  std::string nm(name);
  std::int64_t pos = 1;
  int r = search_loaded<F>(nm, 1, pos);
  if (r == 2) return 2;
  auto& w = F::blk();
  const auto& d = view<F>();
  auto& cur = F::cur();
  if (r == 0) tidy<F>();
  if (bytes <= 0) {
    std::int64_t k = cur.index;
    if (k > 0) {
      free_entry<F>(k);
      cur.index = k;
    }
    return 1;
  }
  const std::int64_t nrec = (bytes - 1) / static_cast<std::int64_t>(F::record_bytes) + 1;
  std::int64_t first = 0, last = 0;
  bool same = cur.index >= 1 && d.wert(cur.index, 1) >= 1 && d.wert(cur.index, 2) >= d.wert(cur.index, 1) &&
              d.wert(cur.index, 2) - d.wert(cur.index, 1) + 1 == nrec;
  if (same) {
    first = d.wert(cur.index, 1);
    last = d.wert(cur.index, 2);
  } else {
    if (cur.index > 0) {
      std::int64_t k = cur.index;
      free_entry<F>(k);
      cur.index = k;
    }
    std::int64_t slot = 0;
    auto fits = [&](std::int64_t i) { return d.wert(i, 2) - d.wert(i, 1) + 1 >= nrec; };
    if constexpr (has_index<F>) {
      for (std::int64_t i : index_now<F>().named(F::free_name()))
        if (fits(i)) {
          slot = i;
          break;
        }
    } else {
      for (std::int64_t i = 1; i <= d.n; ++i)
        if (is_free_slot<F>(i) && fits(i)) {
          slot = i;
          break;
        }
    }
    if (slot > 0) {
      if (slot >= F::capacity) return 2;
      first = d.wert(slot, 1);
      std::int64_t slot_last = d.wert(slot, 2);
      last = first + nrec - 1;
      cur.index = slot;
      if (slot_last > last && d.n + 1 > F::capacity) {
        // No directory index is left for the remainder: the entry keeps the
        // whole slot rather than losing track of its tail.
        last = slot_last;
      }
      const std::int64_t taken[6] = {first, last, type, extra, rows, cols};
      set_entry<F>(slot, name, taken);
      if (slot_last > last) {
        w.n += 1;
        const std::int64_t rest[6] = {last + 1, slot_last, 0, 0, 0, 0};
        set_entry<F>(d.n, F::free_name(), rest);
        std::int64_t k = d.n;
        free_entry<F>(k);
      }
    } else {
      if (d.n + 1 >= F::capacity) return 2;
      first = d.l + 2;
      last = d.l + 1 + nrec;
      w.n += 1;
      cur.index = d.n;
    }
  }
  if (cur.index >= F::capacity) return 2;
  w.l = std::max(d.l, last - 1);
  const std::int64_t vals[6] = {first, last, type, extra, rows, cols};
  set_entry<F>(cur.index, name, vals);
  take_current<F>(cur.index);
  return 0;
}

}  // namespace kbase::detail
