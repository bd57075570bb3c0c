// Beam cross-sections drawn in one go: the concrete outline of a rectangle
// or T-beam with hatch, dimensions and title, and its bars as laying lines
// and a closed stirrup under new schedule positions (construction group,
// command 5).
#pragma once
#include <cstdint>
#include <string>

// The answers of the last run, offered by the next one.
struct QUERSCHNITT_VORBELEGUNG_t {
  std::int64_t typ = 1;  // 1 rectangle, 2 symmetric, 3 unsymmetric T-beam
  double bw = 0.3, h = 0.6, b = 1.0, hf = 0.2;
  double dm_oben = 12.0, anzahl_oben = -2.0;
  double dm_unten = 20.0, anzahl_unten = -3.0;
  double dm_buegel = 6.0, dm_konstruktiv = 10.0, anzahl_konstruktiv = -2.0;
  double c = 0.03;
  std::string titel = "SCHNITT 1-1";
  double x0 = 0.0, y0 = 0.0;
};
extern QUERSCHNITT_VORBELEGUNG_t QUERSCHNITT_VORBELEGUNG;

int QUERSCHNITT();
// Outline, hatch, dimensions and title with (x0, y0) the lower left corner
// of the web; the ten corners P0..P9 with their point numbers. 0 drawn, 1
// refused (nothing drawn) or an element failed. The element presets come
// back on every way out.
int QUERSCHNITT_UMRISS(double x0, double y0, const std::string& titel, std::int64_t typ, double b, double hf,
                       double bw, double h, std::int64_t* punkte, double* x, double* y);
void QUERSCHNITT_INIT();
