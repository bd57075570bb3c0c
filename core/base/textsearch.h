// Text search and editing on fixed-length 8-bit texts: upper-casing,
// searching characters and substrings in a position range, comparing,
// replacing and filling characters, moving parts of texts and filling the
// placeholders of page-header templates.
//
// Texts are blank-padded; a std::string's size is its fixed length; positions
// count from 1. Ranges are kept inside the texts (positions outside are not
// touched).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Largest text the routines that work on a copy accept.
constexpr std::int64_t kTextWorkLength = 1024;

// Upper-cases positions max(first, 1) .. min(last, length): a-z and the
// Latin-1 umlauts ä ö ü; the sharp s and everything else stay.
void UPCHAR(std::string& text, std::int64_t first, std::int64_t last);
// Position of the k-th character of chars within text first..last; 0 if none.
std::int64_t INDEX1(std::string_view text, std::int64_t first, std::int64_t last, std::string_view chars,
                    std::int64_t k);
// Position where pattern ka..kb starts wholly inside text first..last; 0 if none.
std::int64_t INDEXX(std::string_view text, std::int64_t first, std::int64_t last, std::string_view pattern,
                    std::int64_t ka, std::int64_t kb);
// -1, 0 or 1 as the first m characters of a compare to the first n of b, both
// blank-padded (to 1024 characters), by unsigned character code.
void CMPST(std::string_view a, std::int64_t m, std::string_view b, std::int64_t n, std::int64_t& result);
// Every old character in first..min(last, length) becomes the new one.
void RPCHAR(char old_char, char new_char, std::string& text, std::int64_t first, std::int64_t last);
// Positions first..last receive the character.
void RPTST(char c, std::string& text, std::int64_t first, std::int64_t last);
// The first occurrence of the key in text 1..searched is replaced in place
// (the text behind it is not moved).
void TEXT_ERSETZEN(std::string_view key, std::int64_t key_length, std::string_view replacement,
                   std::int64_t replacement_length, std::string& text, std::int64_t searched_length);
// The first placeholder in text 1..used is replaced by a value and the rest
// of the text moved behind it. Key "#i": the value as an integer; key "#f":
// the placeholder "#f<w>.<d>" gives the format of the value; any other key:
// the replacement, at most value characters of it.
void TEXT_PLATZHALTER(std::string_view key, std::int64_t key_length, std::string_view replacement, double value,
                      std::string& text, std::int64_t used_length);
// Source a..b to target from c; the target blank behind it up to d.
void TEXT_TEIL_SETZEN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target, std::int64_t c,
                      std::int64_t d);
// Source a..b to target from c, cut at the target's end.
void TEXT_TEIL_KOPIEREN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target,
                        std::int64_t c);
// Source a..b to target from c with a-z upper-cased.
void TEXT_GROSS_KOPIEREN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target,
                         std::int64_t c);
// Source put into target a..b; b shortened to the source's length.
void TEXT_EINSETZEN(std::string_view source, std::string& target, std::int64_t a, std::int64_t& b);
