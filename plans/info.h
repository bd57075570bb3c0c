// The information command: fill of the plan's tables, the project file's
// datasets, a picked element or point, a character code, the disk space,
// and a small performance test; the trace switch.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>

// Command group 10: the information (13) and the trace switch (5).
int INFO();
int TRACE_KMD();
int PLATTENSPEICHER_INFO();

// A text file of address blocks (a blank line, a name line, lines of which
// the first with "@" is the address) into "name,address" lines; both files
// chosen in the file dialog. 1 when one cannot be opened.
int TEXTDATEI_UMSPEICHERN();

namespace kplan {
// One slot of the performance test: repetitions, time of the last look, result.
struct LeistungsSlot {
  std::int64_t zaehler = 0, zeit = 0;
  double ergebnis = 0;
  std::int64_t ganz = 0;
};
using Leistungsslots = std::array<LeistungsSlot, 8>;

// The conversion of TEXTDATEI_UMSPEICHERN on open streams.
void adressen_umspeichern(std::istream& ein, std::ostream& aus);
}  // namespace kplan

// The bodies of the performance loops for slot k (1..8): repeat while the
// time since start is below the limit.
void LEISTUNG_GLEITKOMMA(int k, std::int64_t start, std::int64_t grenze, double operand, kplan::LeistungsSlot& s);
void LEISTUNG_GANZZAHL(int k, std::int64_t start, std::int64_t grenze, std::int64_t prozessoren,
                       kplan::LeistungsSlot& s);
// The line test: repetitions of 1000 lines from (x-min, y-min) to (x-max,
// y-max) of the rectangle (x-min, x-max, y-min, y-max, device units) into
// the back buffer, all drawn on the calling thread, counted in turn in the
// slots 1..processors.
void LEISTUNG_LINIEN(std::int64_t start, std::int64_t grenze, std::int64_t prozessoren, const double rechteck[4],
                     kplan::Leistungsslots& slots);
