// The attribute word of element rows (column 2 of E_FELD): display
// attributes held in decimal digits, digit k = (word mod 10^k) div 10^(k-1),
// k = 1..10. The presets of the element classes (ATT_VOREINSTELLUNG), the
// attribute tables read at start-up (CIIVOR), the plan presets that steer
// colours and fonts (PLANVOREINSTELLUNG), and the routines that turn a word
// into the graphics kernel's drawing state (SETATT) or answer single
// attribute questions (GETATTRIB).
#pragma once
#include <array>
#include <cstdint>

namespace kdb {
inline constexpr int kPresetSlots = 35;       // preset words of the classes
inline constexpr std::int64_t kMaxClass = 54;  // classes 1..54 may have a slot
inline constexpr std::int64_t kSelectionColour = 980;
// Slot of a class (0 = the class has no slot).
int preset_slot(std::int64_t klasse);
}  // namespace kdb

// 35 preset words (slot 1..35 at [1..35]) and the seven text preset values.
struct ATT_VOREINSTELLUNG_t {
  std::array<std::int64_t, kdb::kPresetSlots + 1> wort{};
  double hoehe = 0.0;       // text height (m), used when digit 3 is 0
  double expansion = 0.9;   // character expansion
  double abstand = 0.0;     // character spacing
  std::int64_t font = 1;
  std::int64_t fett = 0;
  std::int64_t kursiv = 0;
  std::int64_t unterstrichen = 0;
};
extern ATT_VOREINSTELLUNG_t ATT_VOREINSTELLUNG;

// Attribute tables, indexed by a digit value 0..9 ([0..9]).
struct CIIVOR_t {
  std::array<std::int64_t, 10> MT{};  // GKS marker type per marker-type digit
  std::array<double, 10> WF{};        // line width factor
  std::array<double, 10> MS{};        // marker size
  std::array<double, 10> TH{};        // text height
  std::array<std::int64_t, 10> IS{};  // fill interior style per hatch kind
  std::array<std::int64_t, 10> T6{};  // sixth table of the file (integers)
  CIIVOR_t();
};
extern CIIVOR_t CIIVOR;

// Plan presets and drawing settings that SETATT and GETATTRIB read.
struct PLANVOREINSTELLUNG_t {
  std::int64_t linienfarbe = 0;      // 1 = draw lines in the element colour
  std::int64_t textfarbe = 0;        // 1 = texts of elements in the element colour
  std::int64_t textelementfarbe = 0; // 1 = text elements in their colour
  std::int64_t font_2d = -1;
  std::int64_t font_bew = -1;
  std::int64_t font_fe = -1;
  double expansion = 0.8;            // XF: expansion of texts that are not text elements
  double linientyp_skal = 1.0;       // LTS: line-type pattern scale
  double schraffur_skal = 1.0;       // HS: hatch line spacing factor
  std::int64_t textdarstellung = 0;  // 0 normal, 1 symbolic
  std::int64_t nlt = 1;              // line types known to the graphics kernel
  std::int64_t nhp = 1;              // hatch patterns loaded (valid 0..nhp-1)
  std::int64_t nwp = 6;              // Windows patterns offered (1..nwp)
  double textrichtung_x = 0.0;       // character up vector of the text being drawn
  double textrichtung_y = 1.0;
  std::int64_t selektionsfarbe = kdb::kSelectionColour;  // H
};
extern PLANVOREINSTELLUNG_t PLANVOREINSTELLUNG;

void INTSET(std::int64_t& word, const std::int64_t& k, const std::int64_t& v);
void INTGET(const std::int64_t& word, const std::int64_t& k, std::int64_t& v);
void ATT_ZERLEGEN(const std::int64_t& word, std::int64_t& d1, std::int64_t& d2, std::int64_t& d3,
                  std::int64_t& d4, std::int64_t& d5, std::int64_t& d6, std::int64_t& d7,
                  std::int64_t& d8, std::int64_t& d9, std::int64_t& d10);
void ZIFFERN2_ZERLEGEN(const std::int64_t& n, std::int64_t& einer, std::int64_t& zehner);
void ZIFFERN3_ZERLEGEN(const std::int64_t& n, std::int64_t& einer, std::int64_t& zehner,
                       std::int64_t& hunderter);
void ZIFFERN2_BILDEN(const std::int64_t& einer, const std::int64_t& zehner, std::int64_t& n);
void ZIFFERN3_BILDEN(const std::int64_t& einer, const std::int64_t& zehner,
                     const std::int64_t& hunderter, std::int64_t& n);

int ATT_VOREINST(const std::int64_t& mode, const std::int64_t& type, std::int64_t& word,
                 double& height, double& expansion, double& spacing, std::int64_t& font,
                 std::int64_t& bold, std::int64_t& italic, std::int64_t& underline);
void ATT_VOREINST_INIT();

void SETATT(const std::int64_t& n);
void GETATTRIB(const std::int64_t& n, const std::int64_t& what, std::int64_t& value);
void SET_GKS_LINIE(const std::int64_t& linetype, const std::int64_t& colour,
                   const std::int64_t& width, const std::int64_t& scale);
void SET_GKS_MARKE(const std::int64_t& type, const std::int64_t& colour, const std::int64_t& width,
                   const std::int64_t& size, const std::int64_t& scale);
