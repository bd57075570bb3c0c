// What the column routines share besides the module state: the deletion of
// a rejected drawing (a seam the tests replace), and the working values of
// one detailing run that the cross-section, elevation and tie steps pass on.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/drawdb/objects.h"

namespace kbau {

struct StuetzeDienste {
  int (*objloe)(const std::int64_t& g, const std::int64_t& o) = &OBJLOE;
};
extern StuetzeDienste STUETZE_DIENSTE;

// A laying-line group of a face: its row, start and end distance, count.
struct StueGruppe {
  std::int64_t vl = 0;
  double start = 0, ende = 0;
  std::int64_t anzahl = 0;
};

// The faces of the cross-section and their start, base and end lines
// (cover lines 1 bottom, 2 right, 3 top, 4 left).
enum StueFlaeche { OBEN = 0, UNTEN = 1, RECHTS = 2, LINKS = 3 };
inline constexpr int kStueLinien[4][3] = {{2, 3, 4}, {4, 1, 2}, {1, 2, 3}, {3, 4, 1}};

// The values of one detailing run.
struct StueDetail {
  bool gesamt = false;             // total layout
  double ds_max = 0, ds_b = 0;     // largest bar, stirrup (mm)
  double ds_l = 0;                 // the bar diameter on the b faces (mm)
  double ds_z = 0;                 // the z bar diameter (mm; 0 without)
  std::int64_t k = 0;              // bars on a b face, corners included
  std::int64_t m = 0;              // z bars of an h face, or h bars between the corners (total)
  std::int64_t n = 0;              // total bars (total layout)
  double l_h = 0;                  // stirrup hook length
  // Zone dialogue.
  double s_zul = 0, s_bue = 0, l_o = 0, a_o = 0, l_e = 0, s_e = 0, l_u = 0, s_u = 0, s_k = 0;
  std::int64_t konz = 0;
  double hE = 0, hD = 0, e = 0;
  // Cross-section.
  std::int64_t L[5]{};             // cover lines L1..L4
  std::int64_t bs = 0, pb = 0;     // stirrup shape and position
  std::int64_t py = 0, pz = 0, pl = 0;
  // Face groups: [face][0 start, 1 end, 2 middle]; faces 0 top, 1 bottom, 2 right, 3 left.
  StueGruppe g[4][3]{};
  // Elevation.
  std::int64_t lvl = 0, lvr = 0, lf = 0, lk = 0, e_top = 0;
};

// What is added to the cross-section: R1 one 12 mm bar in the middle of
// each face of a pair, R2 two at the third points, R3 an S-hook across, R4
// an inner stirrup around the added bars (R4M around the middle groups),
// R5 a diamond through the four middle bars, R6 a hexagon through the R2
// bars of one pair (_B: the b faces) and the middle bars of the other.
enum class StueRezept { R1_B, R1_H, R2_B, R2_H, R3_B, R3_H, R4_B, R4_H, R4M_B, R4M_H, R5, R6_B, R6_H };
struct StueZulagen {
  std::vector<StueRezept> rezepte;
  double g_b = 0, g_h = 0;          // the gaps of the b and the h faces
  bool mitte_b = false, mitte_h = false;  // the faces have a middle bar of their own
  bool r1_h_oben = false;           // mark of the right face's R1 bar above the section's foot
  bool r4_b_text7 = false, r4_h_oben = false;
  int b_staebe = 0, h_staebe = 0;   // added bars per b / h face
};
StueZulagen stue_zulagen_waehlen(const StueDetail& d);

// The run's values, for the tests that follow a detailing.
extern StueDetail STUE_DETAIL;

// Steps of the detailing; 0 done, 1 a service failed.
int stue_querschnitt(StueDetail& d);
int stue_ansicht(StueDetail& d);
int stue_anschluss(StueDetail& d);
int stue_zulagen(StueDetail& d);
// The layout kind of the chosen layout, its diameters and counts.
void stue_auslegung(StueDetail& d);
// The zone dialogue; 0 answered, 1 / 2: cancelled with the status 1 / 0.
int stue_zonen(StueDetail& d);
// s_zul of the layout (m), with the 0.30 m cap; the spacing next to the
// members and in the laps, 0.6 s_zul cut to cm.
double stue_s_zul(const StueDetail& d);
double stue_s_reduziert(const StueDetail& d);
// A line through drawing points i and j at the distance to the left of
// i->j; a stirrup zone (laying area between the side lines, position P_B).
int stue_linie(std::int64_t& el, int i, int j, double abstand);
int stue_zone(const StueDetail& d, std::int64_t unten, std::int64_t oben, double start, double ende, double s,
              double x, double y);

}  // namespace kbau

namespace kbau {
// The text of number nr with the value appended (d decimals) as information
// on the message line.
void stue_info(std::int64_t nr, std::string_view text, double wert, std::int64_t d = 2);
}  // namespace kbau
