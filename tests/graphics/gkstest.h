// Shared set-up of the graphics kernel tests: a small client area whose
// drawing area fills it, a known palette, the error file in a temporary
// folder, the GKS layer open with the screen workstation 1 and the segment
// storage 3, and transformation 1 mapping the world (0..20, 0..10) onto the
// whole workstation window (0..1, 0..0.5). Shared state that a test may
// leave behind (hooks, palette, fill pattern, font faces) is set afresh.
//
// Workstation 1 then maps NDC x by 200 and y by 200 pixels: world metre m
// lies at device pixel 10 m.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/ausgabe.h"
#include "platform/zeichnen.h"

namespace gkstest {

constexpr std::uint32_t kSchwarz = 0xff000000u;
constexpr std::uint32_t kRot = 0xffff0000u;
constexpr std::uint32_t kGruen = 0xff00ff00u;
constexpr std::uint32_t kBlau = 0xff0000ffu;
constexpr std::uint32_t kWeiss = 0xffffffffu;
constexpr int kBreite = 201, kHoehe = 101;

inline std::filesystem::path ordner() {
  return std::filesystem::path("/tmp") / ("kg" + std::to_string(::getpid()));
}

inline void einrichten(bool gks_oeffnen = true) {
  kshell::HAKEN = kshell::FensterHaken{};
  kgks::KERN = kgks::KernHaken{};
  kgks::SHELL = kgks::ShellHaken{};
  kdialog::HAKEN = kdialog::Haken{};
  // The fill pattern stays loaded from one fill to the next: every test
  // starts without one, as the program does.
  GKS_FUELLMUSTER = GKS_FUELLMUSTER_t{};
  std::fill_n(GKS_FUELLMUSTER.worte, kMusterworte, 0);
  // No font faces registered yet.
  for (auto& f : kshell::SCHRIFTEN) f = kshell::SchriftSlot{};
  kshell::schrift_anzahl = 0;
  W_S_FARBE(kPaletteHintergrund, 0, 0, 0, 1);
  W_S_FARBE(1, 255, 0, 0, 1);
  W_S_FARBE(2, 0, 255, 0, 1);
  W_S_FARBE(3, 0, 0, 255, 1);
  W_S_FARBE(311, 0, 0, 0, 1);      // erase colour until the layout sets it
  W_S_FARBE(310, 255, 255, 255, 1);  // highlight colour
  kshell::flaeche_einrichten(kBreite, kHoehe, 0, 0);
  W_S_DIREKT(0);
  W_S_LINIENBREITE(0);
  std::filesystem::remove_all(ordner());
  std::filesystem::create_directories(ordner() / "temp");
  kshell::ordner_setzen(ordner().string() + "/");
  FEHLERDATEI_START();
  if (!gks_oeffnen) return;
  GOPKS(0, ordner().string() + "/");
  GKS_BILDSCHIRM.grafik[0] = 0;
  GKS_BILDSCHIRM.grafik[1] = kBreite - 1;
  GKS_BILDSCHIRM.grafik[2] = 0;
  GKS_BILDSCHIRM.grafik[3] = kHoehe - 1;
  GOPWK(1, 0, 8);
  GACWK(1);
  GOPWK(3, 0, 2);
  GSWKWN(1, 0, 1, 0, 0.5);
  GSVP(1, 0, 1, 0, 0.5);
  GSWN(1, 0, 20, 0, 10);
  GSELNT(1);
  // The open itself wrote information lines: start the file afresh.
  FEHLERDATEI_START();
}

// Text measures of a fixed face: 10 units a character wide, height and cap
// height the text size, no descent.
inline void feste_textmasse() {
  kgks::SHELL.w_textmass = [](const char*, int n, const int&, const int&, const int&, const int&,
                              const double&, const double&, const double&, const double& h,
                              double& w, double& t, double& d, double& c) {
    w = 10.0 * n;
    t = h;
    d = 0;
    c = h;
  };
}

inline void aufraeumen() { std::filesystem::remove_all(ordner()); }

// Lines of the error file after its three header lines.
inline std::vector<std::string> fehlerzeilen() {
  std::ifstream f(ordner() / "temp" / "WinKALMO.err");
  std::vector<std::string> v;
  int n = 0;
  for (std::string z; std::getline(f, z); ++n)
    if (n >= 3) v.push_back(z);
  return v;
}

// The back buffer pixel at device (x, y), y up.
inline std::uint32_t pixel(int x, int y) {
  return kshell::Z.rueckpuffer.at(x, kshell::Z.geraet.letzte_zeile - y);
}

inline int anzahl(std::uint32_t farbe) {
  int n = 0;
  for (std::uint32_t p : kshell::Z.rueckpuffer.pixel()) n += p == farbe;
  return n;
}

// The free list of a store is whole: walking it from the free head reaches
// every record that is not in use exactly once and ends in -99.
template <class Naechster>
inline bool freiliste_ganz(const Speicherkopf& k, std::int32_t kapazitaet, Naechster next) {
  std::vector<char> gesehen(std::size_t(kapazitaet) + 1, 0);
  std::int32_t r = k.frei, n = 0;
  while (r != kEnde) {
    if (r < 1 || r > kapazitaet || gesehen[r]) return false;
    gesehen[r] = 1;
    ++n;
    r = next(r);
  }
  return n == kapazitaet - k.anzahl;
}

}  // namespace gkstest
