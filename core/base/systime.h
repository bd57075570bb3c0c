// Date and time routines: the current date and time from the program's clock
// (clock.h) and their texts for stamps and listings.
//
// Texts are fixed fields given as spans of the caller's characters (a
// std::string or a char array); the routines fill the whole field.
#pragma once
#include <cstdint>
#include <span>

// The current date; all three are 0 first.
void DATE1(std::int64_t& day, std::int64_t& month, std::int64_t& year);
// The current date as text: "5.3.2024" from position 1, the rest blank; a
// field shorter than 12 characters stays blank.
void DATET(std::span<char> text);
// The given date as text, in the form of DATET.
void DATE_TO_TEXT(std::int64_t day, std::int64_t month, std::int64_t year, std::span<char> text);
// The current time; all four are 0 first.
void TIME1(std::int64_t& hour, std::int64_t& minute, std::int64_t& second, std::int64_t& hundredths);
// The current time as text: " 9:05:07" (hour right-aligned in two places,
// minute and second with leading zeros) from position 1, the rest blank; a
// field shorter than 12 characters stays blank.
void TIMET(std::span<char> text);
// The given time as text, in the form of TIMET.
void TIME_TO_TEXT(std::int64_t hour, std::int64_t minute, std::int64_t second, std::span<char> text);
// The time of day in hundredths of a second:
// hour * 360000 + minute * 6000 + second * 100 + hundredths.
void ZEIT_HS(std::int64_t& value);
