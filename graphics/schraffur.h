// Hatch patterns and fill-area hatching: the pattern table read from
// "HATCHES.CAD" (with a built-in table of 34 patterns when the file cannot
// be read), the fill-area generator of every filled area, and the resumable
// generator of the hatch lines of a pattern.
//
// Interior styles of GKHATC: 1 outline, 2 solid, 3 hatch lines of the pattern
// table (pattern = |index|; a negative index hatches a second time turned by
// 90 degrees), 4 pattern bitmap, 5 device hatch, 6 named pattern bitmap,
// 7 named bitmap placed in the turned frame, 8 line families of the fill
// pattern state, 9 a sample of the line families.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

constexpr int kSchraffurmuster = 99;
constexpr int kMusterLinientypen = 4;
constexpr int kSchraffurpunkte = 3999;   // clipped boundary, strokes, dashes
constexpr int kScanzeilenProStapel = 1000;

struct GKS_SCHRAFFURMUSTER_t {
  gint anzahl = 0;
  gint nummer[kSchraffurmuster + 1]{};
  double winkel[kSchraffurmuster + 1]{};
  double abstand[kSchraffurmuster + 1]{};
  double arbeit[kSchraffurmuster + 1]{};
  gint linien[kSchraffurmuster + 1]{};
  gint typen[kSchraffurmuster + 1][kMusterLinientypen + 1]{};
};
extern GKS_SCHRAFFURMUSTER_t GKS_SCHRAFFURMUSTER;

void GKHALS(std::string_view datei, const gint& einheit, gint& anzahl);
void GKHASC(const double& faktor);
void GKHADF(const gint& nummer, double& winkel, double& abstand, gint& linien, gint* typen);
void GKHATC(const gint& n, double* x, double* y, const gint& farbe, const gint& stil,
            const gint& index, const double& breite);
// Arrays are pointers to point 1 (0-based in C++); state 0 start, 1 pattern
// not in the table, 2 call again for the next batch, 3 done.
void GKHALI(const gint& zweiter, const gint& muster, const gint& n, const double* x,
            const double* y, const gint& m, gint& anzahl, double* xo, double* yo, gint& zustand);

namespace kgks {
// The built-in table (patterns 1..34).
void schraffuren_standard();
// Strokes per scan line of the last GKHALI batch (entries 1..zeilen).
struct Scanzeilen {
  gint zeilen = 0;
  gint striche[kScanzeilenProStapel + 1]{};
};
const Scanzeilen& letzte_scanzeilen();
}  // namespace kgks
