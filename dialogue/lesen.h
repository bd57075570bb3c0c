// The readers that take numbers and tokens from a text at a position (the
// type-ahead line, a typed answer), and the number texts of the prompts and
// the message line. Positions count from 1; a text is a string_view whose
// size is its length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kdialog {

// Blanks: every character with a code of 32 or less.
inline bool leer(char c) { return static_cast<unsigned char>(c) <= 32; }

// First position from `von` to `bis` whose character is no blank; bis + 1
// when there is none.
std::int64_t ifb(std::string_view t, std::int64_t von, std::int64_t bis);

// An integer token up to the next blank or comma; further blanks and one
// comma behind it are consumed. 0 read, 1 rejected (12 characters or more,
// or no integer). A position beyond `ende` reads nothing and gives 0.
int readi(std::string_view t, std::int64_t& pos, std::int64_t ende, std::int64_t& wert);
// A real token up to the next blank (at most 50 characters count); its first
// comma is the decimal point; the position ends two behind the token.
int readr(std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert);
// As readr, but a leading skip character at the item is stepped over; 1
// when nothing is left.
int readr_z(char skip, std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert);
// A text token up to the next blank, at most n characters and the result's
// size; the result is blank-padded to its size. Nothing left: unchanged.
void readt(std::string_view t, std::int64_t& pos, std::int64_t ende, std::string& ergebnis,
           std::int64_t n);

// The integer right-aligned in 10 characters (ten asterisks when it does
// not fit).
std::string itext(std::int64_t wert);
// A real as a text field: 0 decimals rounded to a whole number in 10
// characters; 1..9 decimals in 20 characters; negative: 7 decimals with the
// trailing zeros blanked down to |decimals|. "???" for more than 9 decimals.
std::string rtext(double wert, std::int64_t dezimalen);
// The text from its first to its last non-blank character.
std::string kern(std::string_view t);
// Nearest whole number, halves away from zero.
std::int64_t nint(double x);
// x with 14 significant digits in a field of 21 characters (Fortran
// G21.14 form: fixed notation for magnitudes 0.1 .. 1e14, else exponent).
std::string g21_14(double x);

}  // namespace kdialog
