// The edge (type 20): the straight segment between two shared points; a wall
// edge (9 in column 9) carries a thickness and an E-modulus and shows them.
// And the command that draws edges in its ten input methods.
#pragma once
#include <cstdint>

// Arrays of two entries from entry 0.
int KAEIN(std::int64_t& n, std::int64_t* ipkt, double* x, double* y);
int KALES(const std::int64_t& n, std::int64_t* ipkt, double* x, double* y);
int KALESW(const std::int64_t& n, std::int64_t* ipkt, double* x, double* y, std::int64_t* iw, double* rw);
int KAEINW(const std::int64_t& n, const std::int64_t* iw, const double* rw);
int KAAUS(const std::int64_t& n, const double* x, const double* y);
int KALOE(const std::int64_t& n);
int KA_WAND();
int KA_ADDIEREN();

namespace kzeichnen {
struct KantenArbeit {
  std::int64_t punkte[2]{};
  double x[2]{}, y[2]{};
};
extern KantenArbeit KANTEN_ARBEIT;
int kante_lesen(std::int64_t& row);
int kante_zeichnen(std::int64_t& row);
int kante_loeschen(std::int64_t& row);

// Kept values of the wall-edge command and of the edge command.
struct KantenVorgaben {
  double wanddicke = 0.25, emodul = 30000.0;
  std::int64_t methode = 1, parallel = 1, festmodus = 1;
  double abstand = 0.3, lotlaenge = 1.0, laenge = 0.1, winkel = 30.0, dx = 0.0, dy = 0.0, minimal = 0.1;
};
extern KantenVorgaben KANTEN_VORGABEN;
}  // namespace kzeichnen
