// The shared state of the FE design: what the evaluation took from the
// solved model (BEMESS_MODELL, filled by the evaluation before a design
// run), the design state of the current element and result point with its
// envelope and the exclusion groups (BEMESS_ZUSTAND), the choice of the
// runs by the design code, the reading of the load-case definitions
// (LVG_LESEN) and the opening of the element-result file (OPDIAC).
//
// Numbering from 1: per-load-case arrays hold entry k at [k], per-group
// arrays entry g at [g].
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kfebem {
using I8 = std::int64_t;

inline constexpr I8 kLastfaelleMax = 100;  // load cases of the method-1 and single-case arrays
inline constexpr I8 kGruppenMax = 99;      // exclusion groups
inline constexpr int kEinheitLvg = 77;     // the load-case definition file
inline constexpr int kEinheitMom = 2;      // the element-result file during the design
inline constexpr int kEinheitLfu = 4;      // the design result file
inline constexpr int kEinheitBericht = 14; // the design report
inline constexpr I8 kPlattenmodell = 3;
// Extensions of the design's files beside the solver input: the load-case
// definitions, the design results of plates and walls, the design report.
inline constexpr std::string_view LVG_DATEI = "lvg";
inline constexpr std::string_view LFU_DATEI = "lfu";
inline constexpr std::string_view BEMESSINFO_DATEI = "BemessInfo";
inline constexpr I8 kScheibenmodell = 4;
}  // namespace kfebem

// The solved model as the evaluation read it. The evaluation fills this
// block before a design run (kausw::bemess_modell_uebernehmen); the design
// routines read nothing of the evaluation but this.
struct BEMESS_MODELL_t {
  using I8 = std::int64_t;
  std::string basis;       // solver input without extension, no trailing blanks
  I8 isys = 0;             // 3 plate, 4 wall; any other kind: nothing to design
  I8 nlf = 0;              // N, load cases of the result files (control word 5)
  I8 lager_knoten = 0;     // support nodes (word 7)
  I8 numeg = 0;            // element groups (word 9)
  I8 nelemt = 0;           // R, element-result records per load case (word 14)
  I8 mom_recl = 0;         // L, record length of the element-result file in bytes (word 32)
  I8 mom_saetze = 0;       // most element-result records the model's run writes (0: no bound known)
  I8 neq = 0;              // equations (word 2): values per displacement record
  I8 numnp = 0;            // nodes
  I8 ndf = 0;              // directions per node
  I8 fm_datei = 0;         // record-file number of the model store
  bool sul_offen = false;  // the model store is open
  I8 einheit_ergebnis = 11;  // the evaluation's unit for result files
  std::array<I8, 8> stempel{};  // [1..7] FE stamp the solver input carried
  // Equation numbers of the node directions id(i, k) (>= 1: the equation,
  // else no free displacement), column-major: [(k - 1) * ndf + i].
  std::vector<I8> id;
  // Per group [1..numeg]: element type (word 1 of its parameter words),
  // material model (word 7); gpoint, numegr [1..numeg + 1].
  std::vector<I8> gruppen_typ, gruppen_material, gpoint, numegr;

  I8 knotencode(I8 i, I8 k) const { return id[std::size_t((k - 1) * ndf + i)]; }
};
extern BEMESS_MODELL_t BEMESS_MODELL;

// The exclusion groups of the loaded model: G groups, per group its
// members, per load case (1..100) a mark that it belongs to some group.
struct AUSSCHLUSSGRUPPEN_t {
  using I8 = std::int64_t;
  I8 anzahl = 0;
  std::array<I8, kfebem::kGruppenMax + 1> mitglieder{};  // [j]: member count of group j
  // [j][1..mitglieder[j]]: the member load cases of group j.
  std::array<std::array<I8, kfebem::kLastfaelleMax + 1>, kfebem::kGruppenMax + 1> liste{};
  std::array<bool, kfebem::kLastfaelleMax + 1> markiert{};  // [k]: k is in some group

  // Whether group j lists load case k.
  bool enthaelt(I8 j, I8 k) const;
};

// The design state. Zero at program start and never reset as a whole: the
// runs set the element data before each element and reset the envelope
// before each result point; the kernels read the element data and update
// the envelope.
struct BEMESS_ZUSTAND_t {
  using I8 = std::int64_t;
  using Lastfallwerte = std::array<double, kfebem::kLastfaelleMax + 1>;  // [1..100]

  I8 element = 0;         // current element within its group (1-based)
  I8 punkt = 0;           // current result point of the element
  I8 lastfall = 0;        // load case of the method-1 and single-case loops
  I8 methode = 0;         // plate and wall method; 2 at the start of every run
  I8 schief = 0;          // 0: directions 0 and 90 degrees; 1 skew reinforcement
  I8 int_punkte = 0;      // leading result points that are integration points
  I8 stahl = 0;           // reinforcing-steel code
  I8 beton = 0;           // concrete class index
  double h = 0.0;         // thickness (m)
  double b = 0.0;         // strip width (m)
  double d2x = 0.0, d2y = 0.0;  // axis distance of the top reinforcement (m)
  double d1x = 0.0, d1y = 0.0;  // axis distance of the bottom reinforcement (m)
  double psi = 0.0;       // angle between the directions, skew (radians)
  double winkel1 = 0.0, winkel2 = 0.0;  // reinforcement directions (degrees)
  double d = 0.0;         // effective depth h - (d2x + d2y + d1x + d1y) / 4 (m)

  // Method 1 and single cases: the values of the current result point in
  // load cases 1..100.
  Lastfallwerte mx{}, my{}, mxy{}, p{}, vx{}, vy{};

  // The envelope of the current result point.
  double v_max = 0.0, v_max_vx = 0.0, v_max_vy = 0.0;  // largest resultant shear force
  // [1..4] reinforcement maxima (plates: top x, bottom x, top y, bottom y;
  // walls: A_x in 1, A_y in 3) and the design moment or stress of each.
  std::array<double, 5> as_max{}, as_moment{};
  double schub_max = 0.0, schub_min = 0.0;  // shear design values
  double p_min = 0.0;                       // smallest foundation pressure
  double sigma1_max = 0.0, sigma2_min = 0.0;  // walls: principal stresses

  double as_resultierend = 0.0;  // of the last plate design (cm²/m)
  double z = 0.0, x = 0.0;       // lever arm, compression depth of the last bending design

  AUSSCHLUSSGRUPPEN_t AUSSCHLUSSGRUPPEN;
};
extern BEMESS_ZUSTAND_t BEMESS_ZUSTAND;

namespace kfebem {

// The runs the design code chooses (FE_BEMESSUNGSNORM, the FE model's design
// code): the element design (plates or walls) by single load cases, method
// 1 or method 2, and the superposition of supports, displacements, beams
// and springs by method 1 or 2. keiner: nothing is designed.
enum class Verfahren { keiner, einzeln, methode1, methode2 };
Verfahren elementverfahren(I8 norm, I8 lastfaelle);
Verfahren ueberlagerungsverfahren(I8 norm);
// The design code of the FE design: the plan's FE model's code FE_NORM
// (1 "DIN1045 7/1988", 2 "DIN1045-1 8/2008", 3 "EC2-GER 1/2011", 4 "EC2 1/2011").
I8 FE_BEMESSUNGSNORM();

// The plate envelope before the first combination of a result point:
// maxima, shear values, v and the design moments 0, the smallest p 1e38.
void umhuellende_zuruecksetzen();

// The model store on disk brought up to date while the evaluation keeps it
// open: its 500-key directory and first record written through the
// record-file library both programs share (FMSAVE), so that a solver run or
// a later opening finds the keys the design added. 0 also when no store is
// open; 1 after the library's message.
int modellspeicher_sichern();

// base + "." + extension for the loaded model (no trailing blanks).
std::string dateiname(std::string_view endung);

}  // namespace kfebem

// Reads the load-case definition file of the loaded model into LF_MERKMALE
// and the exclusion groups; 0, or 1 after the error box when the file is
// missing, short or holds values outside their ranges (then nothing held
// before is changed).
int LVG_LESEN();
// Opens an existing element-result file for direct unformatted access with
// records of `satzlaenge` bytes on the unit; 0 or 1.
int OPDIAC(std::string_view name, const std::int64_t& einheit, const std::int64_t& satzlaenge);
