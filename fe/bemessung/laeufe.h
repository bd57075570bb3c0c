// The design runs over the loaded model: the plate and wall runs (single
// load cases, first method, second method), the design run that strings the element
// designs and the superpositions together (BEMESS_FE) and the report shown
// at its end (BEMESSINFO_ZEIGEN).
//
// The runs read the element data of the evaluated model from
// BEMESS_ELEMENTE, which the evaluation fills beside BEMESS_MODELL before a
// design run (kausw::bemess_elemente_uebernehmen).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fe/bemessung/umhuellende.h"
#include "fe/bemessung/zustand.h"

// The element data of the design groups.
struct BEMESS_ELEMENTE_t {
  using I8 = std::int64_t;
  // [1..elements + 1]: the first node entry of each element; the difference
  // of two neighbours is the element's node count.
  std::vector<I8> ipoint;
  // Per group [1..numeg], per element [1..] its design words [1..21]:
  // plates word 1 thickness h, words 7, 8 the reinforcement directions
  // (degrees), words 9..12 d2x, d2y, d1x, d1y (m), word 13 the concrete
  // class index, word 14 the steel code; walls words 1, 13 and 14 likewise.
  // Empty for groups without such data.
  std::vector<std::vector<std::array<double, 22>>> flaechen;
  // Per wall group (types 2 and 16), per element: its result points Q and
  // how many of them are integration points; empty for other groups.
  std::vector<std::vector<std::array<I8, 2>>> wandpunkte;
  // Per beam group (type 12), per element its section record [1..22]:
  // widths b_w, b_1, b_2 (1-3), h (4), flange thicknesses (5, 6), force
  // factor (11), A_c (15), d_1, d_2 (17, 18), orientation flag (19),
  // concrete class index (20), steel code (21), z_u (22).
  std::vector<std::vector<std::array<double, 23>>> balken;

  I8 knotenzahl(I8 g, I8 k) const;
};
extern BEMESS_ELEMENTE_t BEMESS_ELEMENTE;

namespace kfebem {
inline constexpr I8 kTypPlatte = 13;
inline constexpr I8 kTypScheibe = 2, kTypScheibe4 = 16;
inline constexpr I8 kTypBalken = 12;
inline constexpr std::string_view BLU_DATEI = "blu";
// The six plate values of a result point: m_x, m_y, m_xy, p, v_x, v_y.
using Wertvektor = std::array<double, 6>;
// Marks of the exclusion groups taken by a combination ([j]: group j).
using Gruppenmarken = std::array<bool, kGruppenMax + 1>;

// The plate or wall design of the loaded model by the design code; 0 done
// or nothing asked for, 1 failed.
int platten_bemessen();
int scheiben_bemessen();

// The text of the progress line of item k ("Element Nr." and k).
std::string nummer_text(std::string_view was, I8 k);
}  // namespace kfebem

// The plate runs: 0 done, 1 failed (their tag in the error file).
int Bemess_Platte_Ueberlagerung2();
int Bemess_Platte_Ueberlagerung1();
int Bemess_Platte_einzel();
// The first method's extensions of combination c (which ends with load case
// k and has the exclusion groups in `marken` taken) by the load cases after
// k, each designed, depth first. 0, or 1 when a design failed.
int LFKOMB1(const std::int64_t& k, const kfebem::Wertvektor& c, const kfebem::Gruppenmarken& marken);
// The wall runs, alike; LFKOMB2 the first method's step on the stresses
// (the first three values of c).
int Bemess_Scheibe_Ueberlagerung2();
int Bemess_Scheibe_Ueberlagerung1();
int Bemess_Scheibe_einzel();
int LFKOMB2(const std::int64_t& k, const kfebem::Wertvektor& c, const kfebem::Gruppenmarken& marken);

// The beam runs of a plate model (first method, second method): 0 done, 1
// failed. BALKUEB forms the first method's twelve rows of one station
// (1 or 2) from the beam's load-case table (N x 12).
int BemBThIIUeberlagerung1();
int BemBThIIUeberlagerung2();
int BALKUEB(const kfebem::Tabelle& v, const std::int64_t& station, UMHUELLENDEN_TABELLE& t);
// One level deeper of the station's enumeration (as LAGUEB1); always 0.
int BALKUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
             const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n);

// The design of the loaded model: 0 done, -1 failed (a damaged result file
// of the solver refused before anything is designed or written).
int BEMESS_FE();
// Shows the design report (open on its unit and rewound) in dialog 508;
// 0, or 1 when the report cannot be rewound.
int BEMESSINFO_ZEIGEN();
