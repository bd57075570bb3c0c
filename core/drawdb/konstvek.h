// Numbered constants (point rows of type 30) and vectors (type 20) of the
// typed input, and the five commands that define and show them.
#pragma once
#include <cstdint>
#include <string>

int KONST_WERT(const std::int64_t& n, double& value);
int VEKTOR_WERT(const std::int64_t& n, double& x, double& y);
int KONST_SETZEN(const std::int64_t& n, const double& value);
int VEKTOR_SETZEN(const std::int64_t& n, const double& x, const double& y);
// Commands of command group 7 (numbers 5, 4, 3, 2, 1).
int KONST_ZEIGEN();
int KONST_ANGEBEN();
int VEKTOR_ZEIGEN();
int VEKTOR_AUS_PUNKT();
int VEKTOR_ANGEBEN();

namespace kdb {
// The message lines that the show commands put out (256 characters).
std::string konst_zeile(std::int64_t n, double value);
std::string vektor_zeile(std::int64_t n, double x, double y);
}  // namespace kdb
