// The detailing calculator "Hilfsprogramme Konstruktion": thirteen small tools
// (anchorage and lap lengths, mandrel diameter, hook length, bar count, bar
// areas, bar and stirrup spacing, cover and minimum concrete class, allowable
// soil pressure), each run once per call with its result on the message line.
#pragma once

// 0 after a tool and on cancel; 1 when the soil-pressure table refuses.
int STB_HILFSPROGRAMME();

namespace kstb {
// The remembered inputs back to their start values.
void hilfsprogramme_zuruecksetzen();
}  // namespace kstb
