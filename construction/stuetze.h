// The RC column command (construction group 28, number 18): a rectangular
// cast-in-place column between a member above and a member below, asked,
// drawn and dimensioned, its bar layouts offered and its reinforcement
// detailed as bar elements of the plan. The routines take no arguments: they
// share the module state STUETZE_ZUSTAND, which the command resets at every
// start. Lengths m, areas cm², diameters mm.
#pragma once
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kStuePunkte = 60;  // room of the drawing's point table
inline constexpr int kStueLagen = 6;    // candidate diameters of a layout table

struct STUETZE_ZUSTAND_t {
  // Input (geometry).
  std::int64_t STUE_ART = 0, STUE_KRAG_UNTEN = 0, STUE_RAND = 0, STUE_OBEN = 0, STUE_UZ_RICHTUNG_OBEN = 0;
  double STUE_BREITE = 0, STUE_DICKE = 0, STUE_HOEHE = 0;
  double STUE_UZ_OBEN = 0, STUE_UZ_OBEN_Y = 0, STUE_UZ_OBEN_Z = 0, STUE_DECKE_OBEN = 0;
  std::int64_t STUE_WEITER = 0, STUE_UNTEN = 0, STUE_UEZ_RICHTUNG = 0, STUE_UZ_RICHTUNG_UNTEN = 0;
  double STUE_UEZ = 0, STUE_DECKE_UEZ = 0, STUE_DECKE_UNTEN = 0, STUE_FUNDAMENT = 0;
  double STUE_UZ_UNTEN = 0, STUE_UZ_UNTEN_Y = 0, STUE_UZ_UNTEN_Z = 0;
  std::int64_t STUE_DARSTELLUNG = 0;
  double STUE_X0 = 0, STUE_Y0 = 0;
  // Input (material, loading, starter bars).
  std::int64_t STUE_BETON = 0, STUE_STAHL = 0, STUE_MOMENT = 0;
  double STUE_DECKUNG = 0, STUE_AS_Y = 0, STUE_AS_Z = 0, STUE_AS_G = 0;
  std::int64_t STUE_WSB_Y = 0, STUE_N_Y_OBEN = 0, STUE_WSB_Z = 0, STUE_N_Z_OBEN = 0, STUE_N_UNTEN = 0;
  double STUE_DM_Y_OBEN = 0, STUE_SCHENKEL_H_Y = 0, STUE_SCHENKEL_V_Y = 0;
  double STUE_DM_Z_OBEN = 0, STUE_SCHENKEL_H_Z = 0, STUE_SCHENKEL_V_Z = 0;
  double STUE_DM_UNTEN = 0;
  // Working values of the command.
  double STUE_TEXTHOEHE = 0;
  std::int64_t STUE_ATT_VOLL = 0, STUE_ATT_STRICH = 0;
  std::int64_t STUE_GRUPPE = 0;  // the group of the drawing of this pass
  // Drawing points (1-based) and their point numbers (0: not drawn).
  std::array<double, kStuePunkte + 1> STUE_PX{}, STUE_PY{};
  std::array<std::int64_t, kStuePunkte + 1> STUE_PUNKT{};
  // Bar layouts (1-based) and the choices.
  std::array<std::int64_t, kStueLagen + 1> STUE_Y_ANZ{}, STUE_Z_ANZ{}, STUE_G_ANZ{};
  std::array<double, kStueLagen + 1> STUE_Y_DM{}, STUE_Y_BUEDM{}, STUE_Z_DM{}, STUE_Z_BUEDM{}, STUE_G_DM{},
      STUE_G_BUEDM{};
  std::int64_t STUE_Y_WAHL = 0, STUE_Z_WAHL = 0, STUE_G_WAHL = 0, STUE_OHNE_Z = 0;
  std::int64_t STUE_Y_ZAHL = 0, STUE_Z_ZAHL = 0, STUE_G_ZAHL = 0;  // entries in the tables
  double STUE_A_Y_OBEN = 0, STUE_A_Z_OBEN = 0, STUE_A_UNTEN = 0;
  double STUE_AS_Y_VORH = 0, STUE_AS_Z_VORH = 0, STUE_AS_G_VORH = 0;
  double STUE_MUE = 0, STUE_MUE_MAX = 0;
  // Choice lists, rebuilt at every start (entries of fixed width).
  std::string L_ART, L_KRAG, L_RAND, L_OBEN, L_RICHTUNG, L_UNTEN, L_UEZ_RICHTUNG, L_RICHTUNG_UNTEN, L_MOMENT;
};
extern STUETZE_ZUSTAND_t STUETZE_ZUSTAND;

// The command; 0 done (also ended at the corner point or the confirmation),
// 1 cancelled or failed.
int STUETZE();
void STUETZE_INIT();
int STUETZE_GEOMETRIE();
// Cross-section and elevation with the members above and below.
int STUETZE_ZEICHNEN();
int STUETZE_BEMASSEN();
// Bar layouts for the required areas, provided areas, ratio check.
int STUETZE_BEWEHRUNG_WAEHLEN();
void STUETZE_FLAECHEN();
int STUETZE_BEWEHRUNGSGRAD();
// The detailing: zone dialogue, cross-section bars, elevation, added bars
// and ties.
int STUETZE_BEWEHREN();

namespace kbau {
// The candidate diameters of the layouts: diameter (mm), clear spacing
// (cm), stirrup diameter (mm).
struct StueKandidat {
  double d, s, buegel;
};
inline constexpr StueKandidat kStueKandidaten[kStueLagen] = {
    {12, 2.0, 6}, {14, 2.0, 6}, {16, 2.0, 6}, {20, 2.0, 8}, {25, 2.5, 10}, {28, 2.8, 10}};
// The layout tables from the required areas without asking (the choice
// entries are what the dialogue offers); 1 when a direction has none. The
// z table needs the chosen y layout: stue_z_lagen.
int stue_y_lagen();
int stue_z_lagen();
int stue_g_lagen();
// A choice entry of 20 characters: count right-aligned in 3, "/",
// diameter with one decimal in 4.
std::string stue_eintrag(std::int64_t anzahl, double d);
}  // namespace kbau
