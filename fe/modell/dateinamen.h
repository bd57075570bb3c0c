// Small services of the FE files and checks: file names from the base name
// of a plan's FE files, the work-storage overflow message, clearing an
// integer array, and the arrow that points at a faulty FE element.
#pragma once
#include <cstdint>
#include <string_view>

// out (laenge characters) = base name without trailing blanks, ".",
// extension without trailing blanks; blank when that is longer than the
// limit or the output.
void TEXTUM(std::string_view basis, char* out, std::int64_t laenge, std::string_view endung,
            const std::int64_t& grenze);
// Shows the message of code 1..3 with the value on the message line; 1.
int FE_ERROR(const std::int64_t& wert, const std::int64_t& code);
// a[1..n] = 0 (a[0] is not touched); nothing for n <= 0.
void IZERO(std::int64_t* a, const std::int64_t& n);
// An arrow of edges in an object of its own whose tip is (x, y); 0 stored.
int FE_FEHLERELEMENT(const double& x, const double& y);
