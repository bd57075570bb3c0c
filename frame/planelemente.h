// The frame elements of the plan: member (type 510), bearing (520), load
// (530 with one continuation row -530) and wall panel (540 with two
// continuation rows -540), their store, read and delete routines, the data
// record of a member (STABDATEN, 38 words) and the current records that the
// commands, the drawing and the model build read and fill.
#pragma once
#include <array>
#include <bit>
#include <cstdint>

namespace krahmen {

inline constexpr std::int64_t TYP_STAB = 510;
inline constexpr std::int64_t TYP_LAGER = 520;
inline constexpr std::int64_t TYP_LAST = 530;
inline constexpr std::int64_t TYP_WAND = 540;

// The member data record: 38 eight-byte words, integer or real by slot
// (1-based, as the record is stored).
inline constexpr int kStabdatenWorte = 38;
// Slots of the member data record.
enum Stabslot : int {
  SD_QART = 1,        // I section kind 1..6
  SD_QNR = 2,         // I section number
  SD_B = 3,           // R web width b (m)
  SD_H = 4,           // R total height h (m)
  SD_BO = 5,          // R upper flange width (m)
  SD_HO = 6,          // R upper flange height (m)
  SD_G = 7,           // R shear modulus (MN/m2)
  SD_E = 8,           // R modulus of elasticity (MN/m2)
  SD_BETTUNG = 9,     // R bedding modulus (kN/m3)
  SD_IT = 10,         // R torsion constant (cm4)
  SD_A = 11,          // R area (cm2)
  SD_IY = 12,         // R second moment of area (cm4)
  SD_GELENK1 = 13,    // I hinges N, V, M at node 1: 13, 14, 15; node 2: 16, 17, 18
  SD_ALFA_T = 19,     // R thermal expansion (1/K)
  SD_MATERIAL = 20,   // I 1 general, 2 RC, 3 steel, 4 timber
  SD_KLASSE = 21,     // I concrete or timber strength class
  SD_STAHL = 22,      // I reinforcing steel, steel grade or timber service class
  SD_C_UNTEN = 23,    // R steel centroid distance from the bottom (m)
  SD_C_OBEN = 24,     // R steel centroid distance from the top (m)
  SD_XI_GRENZE = 25,  // R limit of the relative compression zone depth
  SD_AS_MIN_U = 26,   // R minimum reinforcement bottom (cm2)
  SD_AS_MIN_O = 27,   // R minimum reinforcement top (cm2)
  SD_AS_MAX_U = 28,   // R maximum reinforcement bottom (cm2)
  SD_AS_MAX_O = 29,   // R maximum reinforcement top (cm2)
  SD_ZSP = 30,        // R centroid depth from the top (m)
  SD_SY = 31,         // R first moment of area (cm3)
  SD_BMIN = 32,       // R smallest width (m)
  SD_BU = 33,         // R lower flange width (m)
  SD_HU = 34,         // R lower flange height (m)
  SD_SYMMETRISCH = 35,  // I 1: symmetric reinforcement
  SD_FAKTOR_EI = 36,  // R factor on the bending stiffness
  SD_FAKTOR_EA = 37,  // R factor on the axial stiffness
  SD_FAKTOR_GA = 38,  // R factor on the shear stiffness
};

struct Stabdaten {
  std::array<std::int64_t, kStabdatenWorte + 1> wort{};  // [1..38], bit patterns
  std::int64_t i(int s) const { return wort[static_cast<std::size_t>(s)]; }
  double r(int s) const { return std::bit_cast<double>(wort[static_cast<std::size_t>(s)]); }
  void set_i(int s, std::int64_t v) { wort[static_cast<std::size_t>(s)] = v; }
  void set_r(int s, double v) { wort[static_cast<std::size_t>(s)] = std::bit_cast<std::int64_t>(v); }
};

// The result records of members (38 x 12) and bearings (45 x 6), column by
// column.
inline constexpr int kStabErgZeilen = 38, kStabErgSpalten = 12;
inline constexpr int kLagerErgZeilen = 45, kLagerErgSpalten = 6;
template <int Z, int S>
struct Ergebnisblock {
  std::array<double, static_cast<std::size_t>(Z * S)> w{};
  double& operator()(int zeile, int spalte) { return w[static_cast<std::size_t>((spalte - 1) * Z + zeile - 1)]; }
  double operator()(int zeile, int spalte) const {
    return w[static_cast<std::size_t>((spalte - 1) * Z + zeile - 1)];
  }
};
using Stabergebnis = Ergebnisblock<kStabErgZeilen, kStabErgSpalten>;
using Lagerergebnis = Ergebnisblock<kLagerErgZeilen, kLagerErgSpalten>;

// Load value slots 1..11 at [1..11].
using Lastwerte = std::array<double, 12>;
inline constexpr int kLastFaktor = 8;  // slot of the load factor

}  // namespace krahmen

// The current member; its point slots and coordinates serve the bearing and
// the wall panel too (P1..P4 at [1..4]).
struct RS_AKTUELL_t {
  std::array<std::int64_t, 5> P{};
  std::array<double, 5> X{}, Y{};
  krahmen::Stabdaten daten;
  krahmen::Stabergebnis ergebnis;
};
extern RS_AKTUELL_t RS_AKTUELL;
// The member presets (a new member is stored from them) and the room for one
// copy of them.
extern krahmen::Stabdaten RS_VORGABE;
extern krahmen::Stabdaten RS_SICHERUNG;

// The current bearing: kind (1 one node, 2 given by two nodes), the springs
// (-1 fixed, 0 free, > 0 stiffness), the angle in degrees, the identifier
// word of the result record and the result block. The node points are P1 and
// P2 of RS_AKTUELL.
struct RL_AKTUELL_t {
  std::int64_t art = 1;
  double feder_x = 0, feder_y = 0, feder_phi = 0, winkel = 0;
  std::int64_t kennung = 0;
  krahmen::Lagerergebnis ergebnis;
};
extern RL_AKTUELL_t RL_AKTUELL;

// The current load: node point, member row, action category, load case, load
// kind, value slots 1..11 and the load's reference point.
struct RP_AKTUELL_t {
  std::int64_t punkt = 0, stab = 0, kategorie = 0, lastfall = 0, art = 0;
  krahmen::Lastwerte werte{};
  double x = 0, y = 0;
};
extern RP_AKTUELL_t RP_AKTUELL;
// The value slots a new load is stored from.
extern krahmen::Lastwerte RP_NEU;

// The current wall panel (at the same time the wall-panel presets).
struct WS_AKTUELL_t {
  double ho = 0, hu = 0, fakt_ho = 1.0, fakt_hu = 1.0;
  double breite_w = 0.2, breite_ho = 0.2, breite_hu = 0.2;
  double reserve = 0, e_modul = 30000;
};
extern WS_AKTUELL_t WS_AKTUELL;

// Store (row <= 0: new, the row returned), read and delete; status 0 / 1.
int RSEIN(std::int64_t& n);
int RSLES(std::int64_t& n);
int RSLOE(std::int64_t& n);
int RLEIN(std::int64_t& n);
int RLLES(std::int64_t& n);
int RLLOE(std::int64_t& n);
int RPEIN(std::int64_t& n);
int RPLES(std::int64_t& n);
int RPLOE(std::int64_t& n);
int WSEIN(std::int64_t& n);
int WSLES(std::int64_t& n);
int WSLOE(std::int64_t& n);
// The member presets saved and restored around copy, rotate and mirror.
void RS_SICHERN();
void RS_ZURUECK();

namespace krahmen {
// The start-up values of the member presets, the new-load record and the
// wall panel.
void vorgaben_startwerte();
// Enters the classes 51-54 and the presets' save and restore into the
// tables of the drawing database and the drawing; called at start-up.
void planelemente_anmelden();
}  // namespace krahmen
