// The bearings of a plane frame (type 520): frame commands 5 (add) and 7
// (change), the bearing drawing (class 52) with its symbol and, while the
// evaluation shows support reactions, the reaction arrows and labels.
#pragma once
#include <cstdint>
#include <string>

int RL_ADDIEREN();
int RL_AENDERN();
// Draws bearing n from RL_AKTUELL and RS_AKTUELL (the caller has read it);
// 1 for n <= 0.
int RLAUS(std::int64_t& n);
// The symbol of one bearing node at (x, y) of size d into the open segment:
// springs in the order rotation, x, y; the bearing's angle (degrees); the
// reactions Ay, Ax, Ma of the combinations with the smallest (a) and largest
// (b) value; lastfall -1 without reactions, else the label's load case (0:
// the second value); n the bearing's row, written as its number. 1 when an
// arrow fails, else 0.
int RL_SYMBOL(const double& x, const double& y, const double& d, const double federn[3], const double& winkel,
              const double a[3], const double b[3], const std::int64_t& lastfall, const std::int64_t& n);

extern "C" {
// A reaction label: a, "/", then k when k > 0, else b (3 decimals below 1
// in magnitude, 2 below 10, else 1), blank-padded to the text's length.
void RL_TEXT(const double& a, const double& b, const std::int64_t& k, char* text, std::int64_t laenge);
}

namespace krahmen {
// RL_TEXT into a std::string (its size is the text's length; empty: the
// label unpadded).
void rl_text(double a, double b, std::int64_t k, std::string& text);
// The bearing commands' remembered answers back to their start values.
void lagerbefehle_zuruecksetzen();
// Enters the bearing commands (group 30) and the bearing drawing (class
// 52); called at start-up.
void lagerbefehle_anmelden();
}  // namespace krahmen
