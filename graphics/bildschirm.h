// The screen layout block: client area, text areas, menu column, graphics
// area, text grid and the layout colours. The device open of the screen
// fills the metrics; the layout routine computes the areas and colours.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kLayoutFarben = 12;
constexpr int kSchaltflaechen = 20;

struct GKS_BILDSCHIRM_t {
  double x0 = 0, y0 = 0;        // left and bottom pixel of the client area
  double w = 640, h = 480;      // width and height in pixels
  double cw = 8, ch = 8, g = 2; // fixed font: cell width, character height, gap
  double b = 3;                 // border width
  std::int64_t menuspalten = 18, textzeilen_unten = 3;
  std::int64_t wort1 = 1, wort2 = 5, wort3 = 5;
  double client[4]{};           // xmin, xmax, ymin, ymax
  double text_oben[4]{}, text_unten[4]{}, menue[4]{};
  double grafik[4]{}, grafik_gesichert[4]{};
  double echo[4]{};
  std::int64_t zeilen = 0, spalten = 0;     // text grid R, C
  double cursor_x = 0, cursor_y = 0;
  std::int64_t textfarbe = 1;
  // In the order the layout routine takes them: text-area fill, light and
  // dark edge, menu fill, light and dark edge, window fill, input colour
  // (erase and clear colour), rubber band (highlight colour), emphasis,
  // text colour, panel message colour.
  std::int64_t farben[kLayoutFarben + 1]{};  // [1..12]
  std::int64_t fadenkreuzfarbe = 306;
  double letzte_menuepos[2]{};
  std::int64_t schaltflaechen = 0;
  double sf_breite = 0, sf_hoehe = 0;  // size of the three built-in hot areas
};
extern GKS_BILDSCHIRM_t GKS_BILDSCHIRM;

// The hot areas: count (0..20) and per entry its action (1 zoom window,
// 2 rezoom one step, 3 pan), position and size in device pixels and label.
constexpr std::size_t kSchaltflaechenText = 30;
struct GKS_SCHALTFLAECHEN_t {
  std::int64_t anzahl = 0;
  std::int64_t aktion[kSchaltflaechen + 1]{};
  double x0[kSchaltflaechen + 1]{}, y0[kSchaltflaechen + 1]{};
  double breite[kSchaltflaechen + 1]{}, hoehe[kSchaltflaechen + 1]{};
  char text[kSchaltflaechen + 1][kSchaltflaechenText]{};
};
extern GKS_SCHALTFLAECHEN_t GKS_SCHALTFLAECHEN;

namespace kgks {
// Erase colour of the replay and clear colour (the eighth layout colour).
inline std::int64_t loeschfarbe() { return GKS_BILDSCHIRM.farben[8]; }
// Highlight colour of the replay (the ninth layout colour).
inline std::int64_t hervorhebfarbe() { return GKS_BILDSCHIRM.farben[9]; }
}  // namespace kgks

// The screen clip (W_CLIP mode 0): to the graphics area / the whole client area.
void GKCLGR();
void GKCLWI();
