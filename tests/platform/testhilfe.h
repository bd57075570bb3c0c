// Shared set-up of the platform tests: a small client area, a known palette,
// no window hooks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ausgabe.h"
#include "platform/fensterprozedur.h"
#include "platform/flaechen.h"
#include "platform/zeichnen.h"
#include "tests/testordner.h"

namespace testhilfe {

constexpr std::uint32_t kSchwarz = 0xff000000u;
constexpr std::uint32_t kRot = 0xffff0000u;
constexpr std::uint32_t kGruen = 0xff00ff00u;
constexpr std::uint32_t kBlau = 0xff0000ffu;

// Client area w x h with the drawing area filling it; entry 1 red, 2 green,
// 3 blue (width 1), 981 black; direct drawing on, thick lines off.
inline void einrichten(int w, int h) {
  kshell::HAKEN = kshell::FensterHaken{};
  W_S_FARBE(kPaletteHintergrund, 0, 0, 0, 1);
  W_S_FARBE(1, 255, 0, 0, 1);
  W_S_FARBE(2, 0, 255, 0, 1);
  W_S_FARBE(3, 0, 0, 255, 1);
  kshell::flaeche_einrichten(w, h, 0, 0);
  kshell::Z.fenster.anlegen(w, h, kSchwarz);
  W_S_DIREKT(1);
  W_S_LINIENBREITE(0);
  kshell::SCHIRM_SLOT.leeren();
  kshell::DRUCK_SLOT.leeren();
}

// Pixels of colour c in the buffer as (x, y) pairs.
inline std::vector<std::pair<int, int>> pixel_von(const kraster::Bild& b, std::uint32_t c) {
  std::vector<std::pair<int, int>> v;
  for (int y = 0; y < b.hoehe; ++y)
    for (int x = 0; x < b.breite; ++x)
      if (b.at(x, y) == c) v.push_back({x, y});
  return v;
}

// What the window's status line shows while the object lives: its
// informations (not the failures that hold), one after the other, as said.
struct Statuszeile {
  static inline std::vector<std::string> texte;
  Statuszeile() {
    texte.clear();
    kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) {
      for (const kshell::Statuseintrag& x : e)
        if (x.art == 0) texte.push_back(x.text);
    };
  }
  ~Statuszeile() { kshell::FA.statuszeile = nullptr; }
  Statuszeile(const Statuszeile&) = delete;
  Statuszeile& operator=(const Statuszeile&) = delete;
};

}  // namespace testhilfe
