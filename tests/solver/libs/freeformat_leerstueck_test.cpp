// A window whose first piece holds no token at all (a comment line longer
// than a piece), taken by a fresh window: the cursor passes over the empty
// piece to the values behind it, and the slot goes on behind them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "solver/libs/freeformat_engine.h"

namespace {

namespace ffl = detail::ffread;

// A file in memory behind a reader, without helper threads.
struct FfLeerDatei {
  std::string text;
  std::size_t pos = 0;
  std::vector<std::string> msgs;
  ffl::Reader<std::int64_t> r;

  explicit FfLeerDatei(std::string t) : text(std::move(t)), r(io(), ffl::Options{256, false}) {}
  FfLeerDatei(const FfLeerDatei&) = delete;

  ffl::Io io() {
    return ffl::Io{[](std::int64_t, const std::string&) { return 0; },
                   [this](std::int64_t, std::string& l) {
                     if (pos >= text.size()) return -1;
                     std::size_t e = text.find('\n', pos);
                     const std::size_t weiter = e == std::string::npos ? text.size() : e + 1;
                     if (e == std::string::npos) e = text.size();
                     l = text.substr(pos, e - pos);
                     pos = weiter;
                     return 0;
                   },
                   [this](ffl::Msg, const std::string& l, const std::string&) { msgs.push_back(l); },
                   [this](std::string_view t) { msgs.emplace_back(t); },
                   nullptr,
                   [this](std::int64_t, std::size_t wenigstens, std::string_view& voraus) {
                     voraus = std::string_view(text).substr(std::min(pos, text.size()), wenigstens);
                     return true;
                   },
                   [this](std::int64_t, std::size_t n) { pos += n; },
                   nullptr,
                   nullptr};
  }
};

}  // namespace

TEST(FfLeerstueck, CursorPassesAPieceWithoutTokens) {
  std::string t = "7\n ; Bemerkung";
  while (t.size() < 40000) t += " bla";
  t += "\n";
  const std::size_t werte = 9000;
  for (std::size_t i = 1; i <= werte; ++i) t += std::to_string(i % 100) + "\n";
  t += "123\n";
  FfLeerDatei d(t);
  ASSERT_EQ(d.r.start("leer.txt", 1, 1), 0);
  std::int64_t v = 0;
  ASSERT_EQ(d.r.geti(v, 0, 10, 1), 0);
  ASSERT_EQ(v, 7);
  // A fresh window: the storage of its pieces never used before.
  ffl::Vorlauf<std::int64_t> fenster;
  ASSERT_TRUE(d.r.vorlauf(1, 1 << 20, fenster));
  ffl::Vorlauf<std::int64_t>::Cursor c(fenster);
  ffl::Vorlauf<std::int64_t>::Stelle bis;
  for (std::size_t i = 1; i <= werte; ++i) {
    ASSERT_TRUE(c.ganz(v, 0, 99)) << i;
    ASSERT_EQ(v, std::int64_t(i % 100));
    bis = c.stelle();
  }
  ASSERT_TRUE(d.r.genommen(1, fenster, bis));
  ASSERT_EQ(d.r.geti(v, 0, 1000, 1), 0);
  EXPECT_EQ(v, 123);
  EXPECT_TRUE(d.msgs.empty());
}
