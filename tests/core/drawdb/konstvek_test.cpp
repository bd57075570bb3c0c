/*
 * Exercises numbered constants and vectors, which both take rows of the point field. The tests go
 * from the direct set and read calls, through the fixed-column text lines, to the interactive
 * commands. Those take their input from callbacks put into kdb::svc and report through the message
 * log, so the answers are scripted before a command runs.
 */
#include "core/drawdb/konstvek.h"

#include "drawdb_support.h"

using namespace dbtest;

namespace {

class ConstantsVectors : public DrawdbTest {};

TEST_F(ConstantsVectors, DefinitionsAreUniquePerKind) {
  ASSERT_EQ(KONST_SETZEN(3, 1.0), 0);
  ASSERT_EQ(KONST_SETZEN(3, 2.0), 0);
  ASSERT_EQ(VEKTOR_SETZEN(3, 4.0, 5.0), 0);
  // Three definitions leave two rows: the second KONST_SETZEN(3) overwrites the first, while
  // vector 3 has its own row because numbers are unique only within a kind.
  EXPECT_EQ(P_FELD.anzahl, 2);
  double v = 0, x = 0, y = 0;
  ASSERT_EQ(KONST_WERT(3, v), 0);
  EXPECT_EQ(v, 2.0);
  ASSERT_EQ(VEKTOR_WERT(3, x, y), 0);
  EXPECT_EQ(x, 4.0);
  EXPECT_EQ(y, 5.0);
  EXPECT_EQ(P_FELD.typ(1), 30);
  EXPECT_EQ(P_FELD.I(1, 4), 0);
  v = 9;
  EXPECT_EQ(KONST_WERT(0, v), 1);
  EXPECT_EQ(KONST_WERT(4, v), 1);
  // A failed lookup leaves the output argument as it was, here 9.
  EXPECT_EQ(v, 9);
  EXPECT_EQ(VEKTOR_WERT(-3, x, y), 1);
  EXPECT_EQ(KONST_SETZEN(0, 1.0), 1);
  EXPECT_EQ(P_FELD.anzahl, 2);
}

TEST_F(ConstantsVectors, ShowLinesHaveTheirColumns) {
  const std::string k = kdb::konst_zeile(12, 2.5);
  EXPECT_EQ(k.size(), 256u);
  EXPECT_EQ(k.substr(0, 16), " constant   12 =");
  EXPECT_EQ(k.substr(12, 2), "12");
  EXPECT_EQ(k.substr(26, 5), "2.500");
  EXPECT_EQ(k.substr(16, 10), std::string(10, ' '));
  const std::string v = kdb::vektor_zeile(7, 1, -2);
  EXPECT_EQ(v.substr(0, 18), " Vector    7 : x =");
  EXPECT_EQ(v.substr(28, 5), "1.000");
  EXPECT_EQ(v.substr(33, 5), " y = ");
  EXPECT_EQ(v.substr(47, 6), "-2.000");
  // 1e20 does not fit the 15-column number field, which is then filled with asterisks.
  EXPECT_EQ(kdb::konst_zeile(1, 1e20).substr(16, 15), std::string(15, '*'));
}

TEST_F(ConstantsVectors, CommandsPromptDefineAndShow) {
  static std::vector<std::int64_t> numbers;
  // Answers are used up in order: 12 to define, 12 to show, 13 for the unknown number. The fourth
  // prompt finds the list empty and returns 1.
  numbers = {12, 12, 13};
  kdb::svc.bsint = [](std::string_view, std::int64_t& v, std::int64_t lo, std::int64_t hi) {
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 32000);
    if (numbers.empty()) return 1;
    v = numbers.front();
    numbers.erase(numbers.begin());
    return 0;
  };
  kdb::svc.bsreal = [](std::string_view, double& v, double, double) {
    v = 2.5;
    return 0;
  };
  EXPECT_EQ(KONST_ANGEBEN(), 0);
  EXPECT_EQ(KONST_ZEIGEN(), 0);
  EXPECT_EQ(KONST_ZEIGEN(), 1);
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[0], kdb::konst_zeile(12, 2.5));
  EXPECT_EQ(log.messages[1], "Konstante existiert nicht");
  EXPECT_EQ(KONST_ZEIGEN(), 1);  // cancelled
}

TEST_F(ConstantsVectors, VectorCommands) {
  kdb::svc.bsint = [](std::string_view p, std::int64_t& v, std::int64_t, std::int64_t) {
    EXPECT_EQ(p, "Vektornummer");
    v = 7;
    return 0;
  };
  kdb::svc.iniloc = [](double& x, double& y) { x = 1, y = 1; };
  kdb::svc.bspkt = [](std::string_view p, double& x, double& y, double x0, double) {
    EXPECT_EQ(p, "PUNKT ANGEBEN");
    // iniloc supplies the start point (1, 1), so x0 is 1 and the vector becomes (1 + 2, -3) = (3,
    // -3).
    x = x0 + 2, y = -3;
    return 0;
  };
  EXPECT_EQ(VEKTOR_AUS_PUNKT(), 0);
  double x = 0, y = 0;
  ASSERT_EQ(VEKTOR_WERT(7, x, y), 0);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, -3.0);
  kdb::svc.bsvek = [](double& dx, double& dy, double, double) {
    dx = 1, dy = -2;
    return 0;
  };
  EXPECT_EQ(VEKTOR_ANGEBEN(), 0);
  // Redefining vector 7 reuses its row.
  EXPECT_EQ(P_FELD.anzahl, 1);
  EXPECT_EQ(VEKTOR_ZEIGEN(), 0);
  EXPECT_EQ(log.messages.back(), kdb::vektor_zeile(7, 1, -2));
  kdb::svc.bsvek = nullptr;  // no answer: cancelled
  EXPECT_EQ(VEKTOR_ANGEBEN(), 0);
  kdb::svc.check = [](std::int64_t) { return 1; };
  EXPECT_EQ(VEKTOR_ZEIGEN(), 1);
}

}  // namespace
