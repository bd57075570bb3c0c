// The calculation parameters of the frame (RA_PARAMETER): theory order,
// partial factors, material laws, creep, fire, stiffness iteration and the
// settings of the driver and the evaluation that are saved with them. They
// belong to the plan: bound to words of the plan header, so that reading a
// plan and undo restore them. Frame command 17 (RA_RECHENPARAMETER) changes
// them through nested choices; RA_INIT gives them and the other frame
// presets their start-up values.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

struct RA_PARAMETER_t {
  std::int64_t THEORIE_ORDNUNG = 1;               // 1 first, 2 second order (word 398)
  std::array<double, 3> GAMMA_G_INF{}, GAMMA_G_SUP{}, GAMMA_Q{};  // per limit state
  double LASTBREITE = 1.0;                        // load width of the design (m)
  std::array<double, 4> KDEF{};                   // timber k_def, service class 1..3 ([0] unused)
  std::int64_t HOLZ_KRIECHEN = 0, BRAND = 0, BRANDSEITEN = 4;
  double BRANDDAUER = 30.0;
  std::int64_t KURVE_BETON = 5, KURVE_STAHL = 3, BIEGESTEIFIGKEIT = 2;
  double GAMMA_C_GZG = 1.0, GAMMA_C_GZT = 1.5, GAMMA_S_GZG = 1.0, GAMMA_S_GZT = 1.15;
  std::int64_t KRIECHEN = 0;
  double KRIECHBEIWERT = 2.6, RELAXATION = 1.0;
  std::int64_t SCHWINDEN = 0;
  double SCHWINDMASS = -0.6;
  std::int64_t BETONZUG = 1, QUERKRAFT_MIN = 2, ITERATIONSVERFAHREN = 1, STEIF_ITERATIONEN = 0,
               BERECHNUNGSART = 1;
  // The driver's load selection: kind (word 275), word and count of listed
  // load cases (kept for the run).
  std::int64_t LASTAUSWAHL_ART = 1, LASTAUSWAHL = 1, LASTFAELLE_GELISTET = 1;
};
extern RA_PARAMETER_t RA_PARAMETER;

// The evaluation state: what the members and bearings show after a
// calculation, the reference values of their diagrams and the place of the
// text block. Saved with the parameters in the plan header (words 270-274,
// 279, 289-290, 300-349).
struct RA_AUSW_ZUSTAND_t {
  std::int64_t KENNUNG = 1;       // item code: 1 the system, 2-32 a result (word 270)
  std::int64_t GROESSE = 3;       // last entry of the forces, reactions or deformations menu (271)
  std::int64_t GRENZZUSTAND = 1;  // 1 ultimate, 2 serviceability, 3 equilibrium (272)
  std::int64_t KOMBINATION = 1;   // serviceability: 1 rare, 2 frequent, 3 quasi-permanent (273)
  std::int64_t MATERIAL = 0;      // members found by the maxima: 1 RC, 2 steel, 4 timber (274)
  double SKALIERUNG = 1.0;        // display scale factor 0.1 .. 10 (279)
  double TEXT_X = -1e-30, TEXT_Y = -1e-30;  // upper left corner of the text block; -1e-30 not placed (289, 290)
  std::array<double, 51> MAXWERT{};         // scale maxima [1..50] (300-349)
  // The result slot of the chosen limit state and combination (1..5).
  std::int64_t slot() const {
    if (GRENZZUSTAND == 2) return 1 + std::clamp<std::int64_t>(KOMBINATION, 1, 3);
    return GRENZZUSTAND == 3 ? 5 : 1;
  }
};
extern RA_AUSW_ZUSTAND_t RA_AUSW_ZUSTAND;
inline constexpr std::int64_t kAuswStahlbeton = 1, kAuswStahl = 2, kAuswHolz = 4;

// Frame command 17; 1 only when the plan check fails.
int RA_RECHENPARAMETER();
// The start-up values of the parameters and of the frame presets, handed to
// the combination rules.
void RA_INIT();

namespace krahmen {
// Binds the parameters to their plan-header words (called at start-up).
void parameter_binden();
// The menus' remembered choices back to their start values (a new run).
void parameter_menues_zuruecksetzen();
}  // namespace krahmen
