#include "core/base/recfile_index.h"

namespace kbase::detail {

namespace {
const std::vector<std::int64_t> no_entries;
}

void dir_index::unfile(std::int64_t i) {
  filed& f = entries_[static_cast<std::size_t>(i)];
  if (!f.present) return;
  auto drop_from = [i](auto& m, const auto& k) {
    auto it = m.find(k);
    if (it == m.end()) return;
    drop(it->second, i);
    if (it->second.empty()) m.erase(it);
  };
  drop_from(by_name_, f.key);
  drop_from(by_first_, f.first);
  drop_from(by_last_, f.last);
  f = filed{};
}

void dir_index::file(std::int64_t i, filed f) {
  if (f.present) {
    add(by_name_[f.key], i);
    add(by_first_[f.first], i);
    add(by_last_[f.last], i);
  }
  entries_[static_cast<std::size_t>(i)] = std::move(f);
}

bool dir_index::bad(std::int64_t i) const {
  const filed& f = entries_[static_cast<std::size_t>(i)];
  if (!f.present) return false;
  if (f.key.empty() || (f.first <= 0 && f.last <= 0)) return true;
  return i > 1 && f.first < entries_[static_cast<std::size_t>(i - 1)].first;
}

void dir_index::recheck(const DB_DATEI_t& d, std::int64_t i, std::vector<std::int64_t>& changed) {
  filed now;
  if (i <= d.n) {
    now.present = true;
    now.key = std::string(trim_right(d.name(i)));
    now.first = d.wert(i, 1);
    now.last = d.wert(i, 2);
  }
  if (now == entries_[static_cast<std::size_t>(i)]) return;
  unfile(i);
  file(i, std::move(now));
  changed.push_back(i);
}

void dir_index::refresh(DB_DATEI_t& d) {
  constexpr std::int64_t block = DB_DATEI_t::block;
  const std::uint32_t marks = d.index_marken_nehmen();
  if (!built_) {
    entries_.assign(static_cast<std::size_t>(kbase::db_capacity) + 2, filed{});
    bad_.assign(entries_.size(), 0);
    bad_count_ = 0;
    by_name_.clear();
    by_first_.clear();
    by_last_.clear();
    n_ = 0;
    built_ = true;
  }
  static std::vector<std::int64_t> changed;
  changed.clear();
  const std::int64_t upto = std::max(n_, d.n);
  for (std::int64_t b = 0; b * block < upto; ++b) {
    if (!(marks >> b & 1u)) continue;
    for (std::int64_t i = b * block + 1; i <= std::min(upto, (b + 1) * block); ++i) recheck(d, i, changed);
  }
  // A count changed without a write of the entries (taken back, or grown
  // directly): the entries between the old and the new end.
  for (std::int64_t i = std::min(n_, d.n) + 1; i <= upto; ++i) recheck(d, i, changed);
  n_ = d.n;
  // An entry's order flag follows from it and its predecessor.
  for (std::int64_t i : changed) {
    for (std::int64_t j = i; j <= i + 1 && j <= kbase::db_capacity; ++j) {
      const unsigned char now = bad(j) ? 1 : 0;
      auto& was = bad_[static_cast<std::size_t>(j)];
      bad_count_ += now - was;
      was = now;
    }
  }
}

std::int64_t dir_index::first_named(std::string_view key, std::int64_t from) const {
  const auto& l = named(key);
  auto it = std::lower_bound(l.begin(), l.end(), std::max<std::int64_t>(from, 1));
  return it == l.end() ? 0 : *it;
}

const std::vector<std::int64_t>& dir_index::named(std::string_view key) const {
  // Heterogeneous lookup of std::unordered_map needs C++20 transparent
  // hashing; names are short, a key string is cheap.
  auto it = by_name_.find(std::string(key));
  return it == by_name_.end() ? no_entries : it->second;
}

}  // namespace kbase::detail
