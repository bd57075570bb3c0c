// The FE globals: the values of a plan's FE model that no single element
// holds (solver options, tolerances, display settings, the presets of new
// mesh elements, beams, supports and loads) and the FE stamp. The model
// kind, the FE design code, the equation solver and the load-case mode are
// the shared block FE_MODELL (core/system/fe_modell.h), which the frame
// analysis writes too.
//
// Saved words travel in the plan header (docs/DESIGN.md has the map); the
// others keep their values for the run.
#pragma once
#include <array>
#include <cstdint>

#include "core/system/fe_modell.h"

// Positions in the element presets, in the order the property record is
// copied into them (FE_VORGABEN_UEBERNEHMEN) and out of them
// (FED_VORBELEGEN).
namespace kfe {
enum Vorgabe : int {
  V_EMODUL = 1,       // kN/m²
  V_HX = 2,           // m
  V_BETTUNG = 3,      // kN/m³
  V_QUERDEHNUNG = 4,  // -
  V_HY = 5,           // m
  V_EIGENGEWICHT = 6, // kN/m³
  V_RICHTUNG_X = 7,   // degrees
  V_RICHTUNG_Y = 8,   // degrees
  V_D2X = 9,          // m, top
  V_D2Y = 10,
  V_D1X = 11,         // m, bottom
  V_D1Y = 12,
  V_ANZAHL = 12       // then the concrete and the steel number
};
}  // namespace kfe

struct FE_GLOBALS_t {
  // Division counts of the current mesh-element record (not saved).
  std::int64_t FE_TEILUNG1 = 6, FE_TEILUNG2 = 3;
  std::int64_t elementform = 1;        // 1 triangle, 2 quadrilateral
  std::int64_t netz_darstellung = 1;   // 2: the mesh elements show their FE numbers
  std::int64_t FE_DRILLWEICH = 0;      // 0 torsion-stiff, 1 torsion-soft
  std::int64_t darstellungsschalter = 1;  // edges of the mesh elements drawn (not saved)
  std::int64_t FE_POLY_VIERECKE = 1, FE_POLY_VERSCHMELZEN = 1;  // not saved
  // Day, month, year, hour, minute, second, hundredths of the last change
  // of an FE or frame element.
  std::array<std::int64_t, 7> FE_STEMPEL{};
  // Concrete and steel number of the design read back last (not saved).
  std::int64_t bemessung_beton = 0, bemessung_stahl = 0;
  // Size factors of the numbers drawn with FE elements.
  double zf_netz = 1.0, zf_lager = 1.0, zf_lasten = 1.0, zf_balken = 1.0;
  double FE_SEITENLAENGE = 0.5;        // m
  double FE_MIN_ASX = 0.0, FE_MIN_ASY = 0.0;  // cm²/m
  double FE_MIN_BODENPRESSUNG = 0.0;   // kN/m²
  std::array<std::int64_t, 3> reserviert{};  // saved, read by nobody
  // Words of the mesh generators' presets, kept with the plan for them.
  std::array<std::int64_t, 3> vernetzung{};
  double FE_GRUNDBEWEHRUNG = 1.88;     // cm²/m
  // Element presets, 1-based (kfe::Vorgabe), then the concrete number
  // (position in the dialogs' concrete list) and the steel number.
  std::array<double, kfe::V_ANZAHL + 1> vorgabe{};
  std::int64_t vorgabe_beton = 4, vorgabe_stahl = 1;
  double FE_LINIENLAST_ABSTAND = 0.1;  // m
  double FE_GENAUIGKEIT = 0.001;       // m
  double FE_SCHEIBENDRUCK_FAKTOR = 0.8;
  std::int64_t FE_GEMERKTE_FOLIE = 0;  // not saved
  // Beam presets.
  double balken_traegheit = 0.003;     // equivalent moment of inertia, m⁴
  std::array<double, 2> balken_querschnitt{};  // two further section values
  double balken_emodul = 0.0;          // kN/m²
  double balken_gmodul = 0.0;          // kN/m²
  double balken_querdehnung = 0.2;
  double balken_wichte = 25.0;         // web, kN/m³
  double balken_h0 = 0.4, balken_h1 = 0.2, balken_h2 = 0.2;   // m
  double balken_bw = 0.3, balken_b1 = 0.5, balken_b2 = 0.5;   // m
  double balken_d1 = 0.05, balken_d2 = 0.05;                  // m
  double balken_ueberzug = 0.0;        // 1: beam above the plate
  std::int64_t balken_beton = 4, balken_stahl = 1;
  std::int64_t balken_darstellung = 1; // 2: the beams show their FE numbers
  // Support presets (not saved): preselected entries of the support input
  // and the nodes of the current support record.
  std::int64_t lager_verschiebung = 2, lager_drehung_x = 1, lager_drehung_y = 1;
  std::int64_t lager_knoten1 = 0, lager_knoten2 = 0;
  // Load presets.
  std::int64_t FE_LASTSCHRAFFUR = 0;   // 1: area loads hatched
  // Unit on which the solver-input reader opens its files (not saved).
  std::int64_t leseeinheit = 190;
};
extern FE_GLOBALS_t FE_GLOBALS;

namespace kfe {
// Every FE global, FE_MODELL included, to its start value under the design
// code `norm` (FE_NORM); the E moduli from the mean modulus of the preset
// concrete under that code (MN/m² times 1000), the concrete presets 2
// ("B 25") under the old code 1, else 4; the beams' shear modulus from that
// E modulus and the Poisson ratio 0.2.
void fe_globals_startwerte(std::int64_t norm = 3);
// Binds the saved words to their plan header words.
void fe_globals_binden();
// The FE stamp renewed from the clock.
void fe_stempel_erneuern();
}  // namespace kfe
