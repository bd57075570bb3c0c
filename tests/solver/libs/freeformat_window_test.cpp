// Many values at once: a window of the lines ahead of a slot, cut into
// tokens and converted (its pieces on helper threads), taken by a cursor and
// handed back, against reading the same values one by one. Random files of
// every form the reader knows (labels, comments, long and cut lines, CR LF,
// blank lines, long tokens, out-of-range and bad values, a last line without
// its line end) and random requests: the values, return codes and messages
// of both ways agree, and wherever the window's values are handed back the
// slot stands exactly where the one-by-one reading stands (line, column,
// line count), so that reading goes on from there alike.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "solver/libs/freeformat_engine.h"

namespace fenster_test {

namespace ff = detail::ffread;

std::uint64_t g_zufall = 1;
std::uint64_t zufall() {
  g_zufall = g_zufall * 6364136223846793005ULL + 1442695040888963407ULL;
  return g_zufall >> 33;
}
std::size_t bis(std::size_t n) { return static_cast<std::size_t>(zufall() % n); }

// A file in memory behind a reader: its lines as the program's units give
// them (LF ends a line, a CR before it is dropped, the last line may lack
// its LF), its bytes ahead for a window, and three helper threads.
template <class Int>
struct Datei {
  std::string text;
  std::size_t pos = 0;
  std::vector<std::string> msgs;
  bool mit_helfern = true;
  std::vector<std::thread> faeden;
  ff::Reader<Int> r;

  Datei(std::string t, ff::Options opt) : text(std::move(t)), r(io(), opt) {}
  Datei(const Datei&) = delete;

  ff::Io io() {
    ff::Io io{[](std::int64_t, const std::string&) { return 0; },
          [this](std::int64_t, std::string& l) {
            if (pos >= text.size()) return -1;
            std::size_t e = text.find('\n', pos);
            const std::size_t weiter = e == std::string::npos ? text.size() : e + 1;
            if (e == std::string::npos) e = text.size();
            l = text.substr(pos, e - pos);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            pos = weiter;
            return 0;
          },
          [this](ff::Msg, const std::string& l, const std::string&) { msgs.push_back(l); },
          [this](std::string_view t) { msgs.emplace_back(t); },
          nullptr,
          [this](std::int64_t, std::size_t wenigstens, std::string_view& voraus) {
            // Sometimes more than asked for, never less where the file has it.
            const std::size_t n = bis(2) == 0 ? wenigstens : wenigstens + bis(3 * wenigstens + 1);
            voraus = std::string_view(text).substr(std::min(pos, text.size()), n);
            return true;
          },
          [this](std::int64_t, std::size_t n) { pos += n; },
          [this](const std::function<void()>& arbeit) -> std::size_t {
            if (!mit_helfern) return 0;
            for (int i = 0; i < 3; ++i) faeden.emplace_back([&arbeit] { arbeit(); });
            return 3;
          },
          [this] {
            for (auto& f : faeden) f.join();
            faeden.clear();
          }};
    return io;
  }
};

// One request: an integer of lo..hi or a real.
template <class Int>
struct Anfrage {
  bool ganz;
  Int lo, hi;
};

// What a request gave (the value's bits: -0 is not 0).
struct Antwort {
  int rc;
  std::uint64_t wert;
  std::vector<std::string> msgs;
  bool operator==(const Antwort&) const = default;
};

// Where a slot stands.
struct Stand {
  std::int64_t lines, pos, last;
  std::string zeile;  // its examined columns
  bool operator==(const Stand&) const = default;
};
template <class Int>
Stand stand(const ff::Reader<Int>& r) {
  const auto* s = r.slot(1);
  return {static_cast<std::int64_t>(s->lines), static_cast<std::int64_t>(s->pos), static_cast<std::int64_t>(s->last),
          s->line.substr(0, static_cast<std::size_t>(s->last))};
}

template <class Int>
Antwort einzeln(Datei<Int>& d, const Anfrage<Int>& a) {
  d.msgs.clear();
  Antwort w{};
  if (a.ganz) {
    Int v = 0;
    w.rc = d.r.geti(v, a.lo, a.hi, 1);
    w.wert = static_cast<std::uint64_t>(v);
  } else {
    double v = 0.0;
    w.rc = d.r.getd(v, 1);
    w.wert = std::bit_cast<std::uint64_t>(v);
  }
  if (w.rc != 0) w.wert = 0;  // the value of a failed request is not compared
  w.msgs = d.msgs;
  return w;
}

// A token of one of the forms the reader meets.
std::string token() {
  static const char* const kFormen[] = {
      "0", "-0", "+5", "12", "-123456", "999999999999999999", "1234567890123456", "-2147483648", "2147483648",
      "0000000000000000000000042", "0.2000000", "-1.5e3", "1.D-2", "2.5d+1", ".5", "5.", "-.25", "1e", "1e+",
      "-", "+", "1.2.3", "12345678901234567890123", "0.000000000000000000001", "1e400", "1e-400", "abc", "1,5",
      "\"t\"", "7\t8", "3#4", "1234567.8901234567", "90.0000000", "0.0300000", "4", "1", "-1"};
  if (bis(3) == 0) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", static_cast<int>(bis(8)), (static_cast<double>(zufall()) - 1e9) / 1e5);
    return b;
  }
  return kFormen[bis(std::size(kFormen))];
}

std::string zeile() {
  std::string z;
  const std::size_t n = bis(9);
  for (std::size_t k = 0; k < n; ++k) {
    switch (bis(14)) {
      case 0: z += " ; Marke :"; break;
      case 1: z += ";:"; break;
      case 2: z += " ; offen"; break;
      case 3: z += " #Rest 1 2"; break;
      default: z += std::string(1 + bis(3), ' ') + token();
    }
  }
  switch (bis(12)) {
    case 0: z.resize(std::max<std::size_t>(z.size(), 125 + bis(12)), ' '), z += " 77 88"; break;  // beyond column 132
    case 1: z += std::string(260, ' ') + "5"; break;                                         // beyond the buffer
    case 2: z.clear(); break;
    case 3: z = "   "; break;
    default: break;
  }
  if (bis(10) == 0) z += "   ";
  return z + (bis(15) == 0 ? "\r\n" : "\n");
}

std::string datei(std::size_t zeilen) {
  std::string t;
  for (std::size_t i = 0; i < zeilen; ++i) t += zeile();
  if (bis(2) == 0 && !t.empty()) t.pop_back();  // the last line without its line end
  return t;
}

template <class Int>
std::vector<Anfrage<Int>> anfragen(std::size_t n) {
  std::vector<Anfrage<Int>> a;
  const Int lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
  for (std::size_t i = 0; i < n; ++i) {
    switch (bis(5)) {
      case 0: a.push_back({true, lo, hi}); break;
      case 1: a.push_back({true, -1, 5}); break;
      case 2: a.push_back({true, 0, 1000000}); break;
      default: a.push_back({false, 0, 0}); break;
    }
  }
  return a;
}

// Both ways over one file and one list of requests.
template <class Int>
std::size_t vergleichen(const std::string& text, ff::Options opt, const std::vector<Anfrage<Int>>& a, bool helfer) {
  Datei<Int> ref(text, opt), neu(text, opt);
  neu.mit_helfern = helfer;
  ref.msgs.clear();
  neu.msgs.clear();
  EXPECT_EQ(ref.r.start("f", 3, 1), neu.r.start("f", 3, 1));
  EXPECT_EQ(ref.msgs, neu.msgs);
  std::vector<Antwort> erwartet;
  std::vector<Stand> staende;
  for (const auto& x : a) {
    erwartet.push_back(einzeln(ref, x));
    staende.push_back(stand(ref.r));
  }
  ff::Vorlauf<Int> v;
  std::size_t i = 0, fenster = 0;
  while (i < a.size()) {
    // A window where one can be made, its values as far as they go.
    const std::size_t bytes = bis(4) == 0 ? 1 + bis(64) : bis(2) == 0 ? 1 + bis(4096) : 100000 + bis(100000);
    if (neu.r.vorlauf(1, bytes, v)) {
      ++fenster;
      typename ff::Vorlauf<Int>::Cursor c(v);
      const std::size_t von = i;
      while (i < a.size()) {
        Antwort w{0, 0, {}};
        bool ok;
        if (a[i].ganz) {
          Int g = 0;
          ok = c.ganz(g, a[i].lo, a[i].hi);
          w.wert = static_cast<std::uint64_t>(g);
        } else {
          double r = 0.0;
          ok = c.reell(r);
          w.wert = std::bit_cast<std::uint64_t>(r);
        }
        if (!ok) break;
        EXPECT_EQ(w, erwartet[i]) << "request " << i;
        if (!(w == erwartet[i])) return fenster;
        ++i;
      }
      // Sometimes fewer values are handed back than were taken.
      typename ff::Vorlauf<Int>::Stelle genommen = c.stelle();
      if (i > von && bis(4) == 0) {
        typename ff::Vorlauf<Int>::Cursor d(v);
        const std::size_t n = bis(i - von);
        for (std::size_t k = 0; k < n; ++k) {
          Int g = 0;
          double r = 0.0;
          EXPECT_TRUE(a[von + k].ganz ? d.ganz(g, a[von + k].lo, a[von + k].hi) : d.reell(r));
        }
        genommen = d.stelle();
        i = von + n;
      }
      EXPECT_TRUE(neu.r.genommen(1, v, genommen));
      if (i > 0 && !(stand(neu.r) == staende[i - 1])) {
        ADD_FAILURE() << "after request " << i - 1;
        return fenster;
      }
      if (i == a.size()) break;
    }
    // The next value one by one (the window stopped at it, or none could
    // be made).
    const Antwort w = einzeln(neu, a[i]);
    if (!(w == erwartet[i]) || !(stand(neu.r) == staende[i])) {
      ADD_FAILURE() << "request " << i << " one by one";
      return fenster;
    }
    ++i;
  }
  return fenster;
}

// The program's reader (8-byte integers, no comments) and the solver's
// (4-byte integers, "#" comments, 255 characters), small files and files
// of many pieces, with and without helper threads.
TEST(ReaderWindow, ValuesMessagesAndPlacesAsReadOneByOne) {
  g_zufall = 20261215;
  std::size_t fenster = 0;
  for (int fall = 0; fall < 60; ++fall) {
    SCOPED_TRACE(fall);
    const std::size_t zeilen = fall % 10 == 9 ? 3000 + bis(3000) : 1 + bis(80);
    const std::string text = datei(zeilen);
    const bool helfer = fall % 2 == 0;
    if (fall % 3 == 0)
      fenster += vergleichen<int>(text, ff::Options{255, true}, anfragen<int>(zeilen * 5 + 20), helfer);
    else
      fenster += vergleichen<std::int64_t>(text, ff::Options{256, false}, anfragen<std::int64_t>(zeilen * 5 + 20), helfer);
    if (HasFailure()) return;
  }
  EXPECT_GT(fenster, 500u);
}

// A window is refused while the slot's line still holds a token, and a
// window's values are not handed to another slot state.
TEST(ReaderWindow, OnlyAtALineEnd) {
  Datei<std::int64_t> d("1 2\n3 4\n5 6\n", ff::Options{256, false});
  ASSERT_EQ(d.r.start("f", 3, 1), 0);
  ff::Vorlauf<std::int64_t> v;
  std::int64_t g = 0;
  ASSERT_EQ(d.r.geti(g, 0, 9, 1), 0);
  EXPECT_FALSE(d.r.vorlauf(1, 100, v));  // "2" is still to come
  ASSERT_EQ(d.r.geti(g, 0, 9, 1), 0);
  ASSERT_TRUE(d.r.vorlauf(1, 100, v));
  ff::Vorlauf<std::int64_t>::Cursor c(v);
  ASSERT_TRUE(c.ganz(g, 0, 9));
  EXPECT_EQ(g, 3);
  const auto s = c.stelle();
  ASSERT_EQ(d.r.geti(g, 0, 9, 1), 0);  // read past the window's start
  EXPECT_EQ(g, 3);
  EXPECT_FALSE(d.r.genommen(1, v, s));
  ASSERT_EQ(d.r.geti(g, 0, 9, 1), 0);
  EXPECT_EQ(g, 4);
}

// A fresh window whose first piece holds no token at all (a comment line
// longer than a piece): the cursor passes over the empty piece to the
// values behind it, and the slot goes on behind them.
TEST(ReaderWindow, FreshWindowPassesAPieceWithoutTokens) {
  std::string t = "7\n ; Bemerkung";
  while (t.size() < 40000) t += " bla";
  t += "\n";
  const std::size_t werte = 9000;
  for (std::size_t i = 1; i <= werte; ++i) t += std::to_string(i % 100) + "\n";
  t += "123\n";
  Datei<std::int64_t> d(t, ff::Options{256, false});
  d.mit_helfern = false;
  ASSERT_EQ(d.r.start("leer.txt", 1, 1), 0);
  std::int64_t v = 0;
  ASSERT_EQ(d.r.geti(v, 0, 10, 1), 0);
  ASSERT_EQ(v, 7);
  // A fresh window: the storage of its pieces never used before.
  ff::Vorlauf<std::int64_t> fenster;
  ASSERT_TRUE(d.r.vorlauf(1, 1 << 20, fenster));
  ff::Vorlauf<std::int64_t>::Cursor c(fenster);
  ff::Vorlauf<std::int64_t>::Stelle stelle;
  for (std::size_t i = 1; i <= werte; ++i) {
    ASSERT_TRUE(c.ganz(v, 0, 99)) << i;
    ASSERT_EQ(v, std::int64_t(i % 100));
    stelle = c.stelle();
  }
  ASSERT_TRUE(d.r.genommen(1, fenster, stelle));
  ASSERT_EQ(d.r.geti(v, 0, 1000, 1), 0);
  EXPECT_EQ(v, 123);
  EXPECT_TRUE(d.msgs.empty());
}

}  // namespace fenster_test
