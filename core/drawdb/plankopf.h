// The plan header: 512 words of 8 bytes that carry everything about a plan
// that is not an element, point or text line (scale windows and
// denominators, grid and capture, current scale, reference point, layer and
// sheet format, the class presets, the module presets and settings, the
// dates). Packing copies the owners' variables into the buffer; unpacking
// copies them back with the repair rules and the data-version rules of each
// word. The buffer is the plan dataset "PL_", the plan presets entry and
// part of every undo copy.
//
// Each word lives in a variable of its owner. The drawing database binds the
// words whose variables it holds (presets, plan view, dates, drawing
// settings); the other words start in a store of this module and their
// owners bind their own variables at start-up with kdb::kopf_binden, so
// that the word map stays in one place.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace kdb {
inline constexpr int kKopfWorte = 512;
inline constexpr std::int64_t kProgrammVersion = 2703;
// A header of this many rows or fewer restores the plan view only.
inline constexpr std::int64_t kKopfKurz = 101;
// The save stamps in the header, kStempelWorte words each from their first
// word on: day, month, year, hour, minute, second, hundredth. The stamp of
// the last save, and that of the plan's creation, which plans carry from
// data version kErstellungAb on.
inline constexpr int kKopfStempel = 157;
inline constexpr int kErstellungStempel = 419;
inline constexpr int kStempelWorte = 7;
inline constexpr std::int64_t kErstellungAb = 2307;

// Binds header word w (1..512) to the 8 bytes of a variable.
void kopf_binden(int w, std::int64_t* var);
void kopf_binden(int w, double* var);
// The variable behind word w read or set as an integer or a real (the store
// of this module when nobody has bound the word).
std::int64_t kopf_wert_i8(int w);
double kopf_wert_r8(int w);
void kopf_setzen_i8(int w, std::int64_t v);
void kopf_setzen_r8(int w, double v);
// Puts every word back on its own binding and clears the store.
void kopf_bindungen_zuruecksetzen();
// Puts the preset words in memory (all but the plan view and the FE stamp)
// through the repair rules of unpacking, as saving and reading the plan
// would: a value that is not allowed (design code 0, partial factors 0)
// becomes its default (3, 1.5, 1.15, ...), every allowed value stays. The
// buffer and its data version stay as they were. A new plan starts from
// these before the stored presets are applied.
void kopf_vorgaben_setzen();
// Three mesh presets filled from the current mesh type when a header is
// unpacked (properties 1, 2, 3).
extern std::array<double, 3> matten_vorgaben;
}  // namespace kdb

// The buffer (word w at [w - 1]), the row count of the last header read and
// its data version.
struct PLANKOPF_t {
  std::array<double, kdb::kKopfWorte> wort{};
  std::int64_t zeilen = 0;
  std::int64_t datenversion = 0;
  std::int64_t i8(int w) const { return std::bit_cast<std::int64_t>(wort[static_cast<std::size_t>(w - 1)]); }
  double r8(int w) const { return wort[static_cast<std::size_t>(w - 1)]; }
  void set_i8(int w, std::int64_t v) { wort[static_cast<std::size_t>(w - 1)] = std::bit_cast<double>(v); }
  void set_r8(int w, double v) { wort[static_cast<std::size_t>(w - 1)] = v; }
};
extern PLANKOPF_t PLANKOPF;

void PLANKOPF_PACKEN(const std::int64_t& mode);
void PLANKOPF_ENTPACKEN(const std::int64_t& mode);
int LPLAN(std::string_view file, std::string_view plan);
int SPLAN(const std::int64_t& mode, std::string_view file, std::string_view plan);
