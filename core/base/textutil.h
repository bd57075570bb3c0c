// Text, number and bit-field utilities: measuring fixed-length texts, writing
// numbers into texts, reading numbers and words from input lines, bits of
// 8-byte status words and decimal-digit patterns.
//
// Texts are blank-padded 8-bit strings whose size is their fixed length;
// positions count from 1. (NBLANK lives in nblank.h.)
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Last position in last down to first that is not a blank; 0 if none.
std::int64_t LENG(std::string_view text, std::int64_t first, std::int64_t last);
// First position from first on whose character code is above 32; last + 1
// if none. Positions outside the text count as blanks.
std::int64_t IFB(std::string_view text, std::int64_t first, std::int64_t last);

// The integer right-aligned in columns 1..10 of the text (10 asterisks if it
// does not fit); first and last non-blank. A text shorter than 10 is left
// alone.
void ITEXT(std::int64_t value, std::string& text, std::int64_t& first, std::int64_t& last);
// The real with n decimals: n = 0 rounded to an integer in columns 1..10;
// n = 1..9 fixed-point right-aligned in columns 1..19; n < 0 with 7 decimals
// of which trailing zeros are dropped down to |n|. "???" when the text is
// shorter than 20 or n > 9; magnitudes above 1.0e10 show as 99999999.9999.
void RTEXT(double value, std::int64_t n, std::string& text, std::int64_t& first, std::int64_t& last);
// The integer appended behind the last non-blank and one blank; end = last
// position written (NBLANK + 1 when nothing fits).
void TI_TEXT(std::string& text, std::int64_t value, std::int64_t& end);
// The real (as RTEXT) appended behind the last non-blank and one blank.
void RTEXT_ANH(std::string& text, double value, std::int64_t n, std::int64_t& end);
// Source first..last appended directly behind position end (from 1 when end
// <= 0), cut at the text's end; end = last position written.
void ATEXT(std::string& text, std::int64_t& end, std::string_view source, std::int64_t first, std::int64_t last);
// The digits of the real with n decimals (n limited to -7..7; negative n
// drops integer digits below 10^(|n|-1)) from column 1; length = characters
// written. The rest of the text is left as it was.
void ZAHL_ZU_TEXT(double value, std::int64_t n, std::string& text, std::int64_t& length);
// value = d1 + 10 d2 + 100 d3 + ... + 10^9 d10.
void ZIFFERN_ZU_INT(std::int64_t& value, std::int64_t d1, std::int64_t d2, std::int64_t d3, std::int64_t d4,
                    std::int64_t d5, std::int64_t d6, std::int64_t d7, std::int64_t d8, std::int64_t d9,
                    std::int64_t d10);

// Readers: the cursor pos and the end are updated. Result 0 read or nothing
// there, 1 invalid token.
int READI(std::string_view text, std::int64_t& pos, std::int64_t& end, std::int64_t& value);
int READR(std::string_view text, std::int64_t& pos, std::int64_t& end, double& value);
int READR8(std::string_view text, std::int64_t& pos, std::int64_t& end, double& value);
// A real behind an optional marker character ("r" for relative input and
// the like): 0 read, 1 nothing there or invalid.
int READR_Z(char marker, std::string_view text, std::int64_t& pos, std::int64_t& end, double& value);
// The next blank-delimited word into word (its size is its fixed length), at
// most maxlen characters of it.
void READT(std::string_view text, std::int64_t& pos, std::int64_t& end, std::string& word, std::int64_t maxlen);
// The text from pos up to the delimiter (blanks belong to it).
void TEXT_BIS_ZEICHEN(char delimiter, std::string_view text, std::int64_t& pos, std::int64_t& end, std::string& word,
                      std::int64_t maxlen);

// a modulo b with the sign of b (MODU(-7, 3) = 2). b = 0 gives 0.
std::int64_t MODU(std::int64_t a, std::int64_t b);

// Bits 0..63 from the least significant (bit numbers taken modulo 64);
// true is -1, false 0.
std::int64_t VBITF(std::int64_t word, std::int64_t bit);
std::int64_t VBITS(std::int64_t word, std::int64_t bit);
std::int64_t VBITL(std::int64_t word, std::int64_t bit);
std::int64_t VBITFL(std::int64_t& word, std::int64_t bit);
std::int64_t VBITFS(std::int64_t& word, std::int64_t bit);
std::int64_t VBITU(std::int64_t& word, std::int64_t bit);
// Bits 1..n set for the non-zero decimal digits of |v| (n digits, the most
// significant to bit 1).
std::int64_t IDECBIT(std::int64_t n, std::int64_t v);
