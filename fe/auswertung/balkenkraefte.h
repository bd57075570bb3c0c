// Force diagrams of the three-dimensional beams (element type 12): a diagram
// along every beam in its local axes for a load case, an extreme of the
// superposition or the beam design (command 22), and one number per beam
// (command 50). The diagram lines are edges carrying their end values
// (edge data 1, 0, 0), so that the edge-value command shows them.
//
// Also enters the section diagram (28) and the sheet labels (35).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Command 22 and 50; 0 done or cancelled, 1 failed ("<AUSW> AWBTHSKRAFT ").
int AWBTHSKRAFT();
int AWBTHSKRAFT2();
// The choices, the scan for the largest value and the drawing pass.
int BTHKRAFT();
// One element: reads every station of the element from the open result
// file on unit 2 (the counters move by the records read) and draws its
// diagram. Arrays with entry k at [k]. `element` counts over all groups
// (gpoint), `fall` is a load case, nlstep + 1 the superposition, nlstep + 2
// the design; `art` the kind (1..8), `extrem` 1..12.
int BTHKRAFT1(std::int64_t& mom_satz, std::int64_t& blu_satz, const double* x, const double* y, const double* z,
              const std::int64_t* gpoint, const std::int64_t* ipoint, const std::int64_t* inz,
              const std::int64_t& gruppe, const std::int64_t& komponente, const double& maximum,
              const std::int64_t& element, const std::int64_t& art, const std::int64_t& extrem,
              const std::int64_t& fall, const double& faktor);
int BTHKRAFT2();

namespace kausw {

// The choices kept for the run.
struct BalkenWahl {
  std::int64_t fall_eintrag = 1;  // entry of the first list of command 22
  std::int64_t extrem = 9;        // max My
  std::int64_t art = 5;           // direction or design value, one word
  std::int64_t lastfall2 = 1;     // command 50
  std::int64_t richtung2 = 1;
};
extern BalkenWahl BALKEN_WAHL;

// The unit the result files are read on.
inline constexpr int kBalkenEinheit = 2;
// The beam design file: base name + "." + this extension, records of 96
// bytes (the stamp in records 1 and 2, then 12 records per station).
inline constexpr std::string_view BLU_DATEI = "blu";
inline constexpr std::size_t kBluSatz = 96;

// The component of the station record drawn for a kind (1..8): Mye takes
// My, Mze takes Mz (the beam data hold no y eccentricity).
std::int64_t balken_komponente(std::int64_t art);
// True when the ordinate of the kind lies along local y (Vy, Mz, Mze).
bool ordinate_lokal_y(std::int64_t art);
// The title of a load-case diagram ("Balkenmomente My(kNm), Lastfall 1
// ,GZG") or of an extreme of the superposition.
std::string titel_lastfall(std::int64_t art, std::int64_t lastfall);
std::string titel_ueberlagerung(std::int64_t extrem, std::int64_t art);

// One piece of a diagram interval between the stations with values v1, v2:
// from fraction t1 to t2 of the interval, with its end values; an interval
// whose values have opposite signs is split at the zero into two pieces.
struct Intervallstueck {
  double t1 = 0.0, t2 = 1.0, w1 = 0.0, w2 = 0.0;
};
int intervall_teilen(double v1, double v2, Intervallstueck* stuecke);

// Registers commands 22, 50 (beam forces), 28 (section diagram) and 35
// (sheet labels) in the evaluation's command table.
void balken_schnitt_beschriftung_anmelden();

}  // namespace kausw
