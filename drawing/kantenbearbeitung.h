// Editing of existing edges: "Kante_ändern" with its six operations -
// lengthen, split, join, trim or extend, fillet and chamfer. Every operation
// changes an edge by rebuilding it between its kept end and a new end.
#pragma once
#include <cstdint>

int KA_AENDERN();
int KA_VERKNUEPFEN();
int KA_VERKNUEPFEN_AUTO(std::int64_t& row1, std::int64_t& row2, const double& xs1, const double& ys1,
                        const double& xs2, const double& ys2);
int KA_STOSSEN();
int KA_AUSRUNDEN();
int KA_ABFASEN();
int KA_VERLAENGERN();
int KA_TEILEN();

namespace kzeichnen {
// Kept for the run.
struct KantenBearbeitung {
  std::int64_t wahl = 3;
  double fase = 0.05, radius = 0.05;
  std::int64_t verlaengern = 1;
  double zuwachs = 0.1, gesamt = 1.0;
  std::int64_t teilen = 1;
  double strecke = 0.1;
};
extern KantenBearbeitung KANTEN_BEARBEITUNG;

// The columns an edge rebuilt in place of another keeps: attribute word,
// layer, object and group.
struct KantenSpalten {
  std::int64_t wort = 0, folie = 0, objekt = 0, gruppe = 0;
};
KantenSpalten kanten_spalten(std::int64_t row);
// A new edge from (xa, ya) to (xb, yb) (points by number where > 0, else by
// place) stored like the edge store, given the columns and drawn; the point
// numbers and the row come back.
int kante_mit(const KantenSpalten& s, std::int64_t* p, double xa, double ya, double xb, double yb,
              std::int64_t& row);

// Rebuilds edge row from end (xa, ya) to end (xb, yb), both entered by
// coordinates; attribute word, layer, object and group stay, the rest (status,
// dependants, wall values) starts at 0. row and the point numbers come back.
int kante_neu_bauen(std::int64_t& row, double xa, double ya, double xb, double yb, std::int64_t* punkte);
}  // namespace kzeichnen
