// The bar schedule presets: what a bar receives when it is positioned
// (diameter, steel grade, concrete class, bond condition, area ratio, lapped
// share) and the values of the anchorage and lap rules. One instance for the
// program; the reinforcement start-up sets the start values, part of it is
// kept in the plan header.
#pragma once
#include <cstdint>

struct SL_VORBELEGUNG_t {
  double durchmesser = 10.0;       // mm, given to newly positioned elements
  std::int64_t stahl = 1;          // 1 B500A-S .. 6 B500B-M
  std::int64_t verbund = 1;        // 1 VB_I, 2 VB_II
  std::int64_t beton = 25;         // concrete class code (fck)
  std::int64_t buendel = 1;        // bars per bundle, 1..100
  std::int64_t zaehlweise = 0;     // shapes without laying elements: 0 own counts added, 1 the largest
  std::int64_t lage = 1;           // position of the main reinforcement
  std::int64_t querstaebe = 0;     // welded cross bars
  double deckung = 0.04;           // governing concrete cover (m)
  double abstand = 0.15;           // clear bar spacing (m)
  std::int64_t bauteil = 0;        // 0 beam, 1 slab
  std::int64_t belastung = 1;      // 1 tension, 2 compression
  std::int64_t verankerung = 0;    // anchorage type (0 straight)
  double querbewehrung = 0.0;      // non-welded transverse reinforcement (cm2)
  double querdruck = 0.0;          // transverse pressure (MN/m2, compression positive)
  double as_verhaeltnis = 1.0;     // required / provided steel area
  double stossanteil = 100.0;      // lapped share (%)
  double alfa1 = 1.0;              // anchorage coefficient (computed)
  double alfa6 = 2.0;              // lap coefficient (computed)
  double faktor_texthoehe = 0.4;   // text size of the factor at laying lines and areas
};
extern SL_VORBELEGUNG_t SL_VORBELEGUNG;

namespace kbew {
// The start values (the reinforcement start-up).
void sl_vorbelegung_start();
// Binds the presets kept with the plan to their header words.
void sl_vorbelegung_binden();
}  // namespace kbew
