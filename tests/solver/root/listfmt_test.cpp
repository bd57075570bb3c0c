// Number fields of the listing.
#include "solver/root/listfmt.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFields, EditDescriptors) {
  using namespace detail::lf;
  struct Case { std::string got, want; };
  const std::vector<Case> cases = {
      {fI(42, 5), "   42"}, {fI(-7, 3), " -7"}, {fI(123456, 5), "*****"},
      {fF(1.5, 13, 3), "        1.500"}, {fF(-0.0004, 8, 3), "   0.000"}, {fF(0.0100000, 12, 7), "   0.0100000"},
      {fF(12345.6, 5, 0), "12346"}, {fF(123456.0, 5, 0), "*****"},
      {fE(1.0e5, 12, 4), "  0.1000E+06"}, {fE(-0.00123456, 12, 4), " -0.1235E-02"}, {fE(0.0, 12, 4), "  0.0000E+00"},
      {fG(0.5, 12, 4), "  0.5000    "}, {fG(123.456, 12, 4), "   123.5    "}, {fG(0.0, 12, 4), "   0.000    "},
      {fG(1.0e5, 12, 4), "  0.1000E+06"}, {fG(9999.9, 12, 4), "  0.1000E+05"}, {fG(0.001, 12, 4), "  0.1000E-02"},
      {fG(-0.25, 12, 4), " -0.2500    "}, {fG(0.099999, 12, 4), "  0.1000    "},
      // counts of the headers: whole when wider than their field
      {fN(42, 5), "   42"}, {fN(99999, 5), "99999"}, {fN(100000, 5), "100000"}, {fN(2147483647, 9), "2147483647"},
      {fN(-12345, 5), "-12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
