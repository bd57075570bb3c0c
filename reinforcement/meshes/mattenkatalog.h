// The mesh catalogue: what a mesh number stands for (name, size, bars,
// weight), read from the mesh file ("matten.mt") at start-up and whenever a
// plan is created or read without a catalogue of its own, and the mesh
// fields of the schedule presets that follow the current mesh type (the
// laps of the mesh rule and of the computed lap).
//
// The catalogue block itself (MATTEN_KATALOG) belongs to the plan storage
// (core/drawdb/plansets.h), which saves it with every plan.
//
// Mesh file: per type one line whose first 25 characters are the name, then
// the 14 properties as free-form numbers (blanks, commas, line ends; a slash
// ends them early and leaves the rest at their defaults; the rest of the
// line of the 14th value is ignored). No header, no count; at most 100
// types are read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawdb/plansets.h"

// The mesh fields of the schedule presets. The first five are chosen by the
// user and kept in the plan header (words 149 and 360..363 counted from 1);
// the others are derived from the current mesh type by MATTE_STOSS.
struct ML_VORBELEGUNG_t {
  std::int64_t ML_MATTENART = 40;  // current mesh type (a mesh number)
  std::int64_t ML_BETON = 25;      // concrete class code ("C25/30")
  std::int64_t ML_STAHL = 5;       // steel code ("B500A-M")
  std::int64_t ML_VERBUND = 1;     // 1 "VB_I", else "VB_II"
  double ML_AS_VERHAELTNIS = 1.0;  // "erf./vorh.as"
  // Properties 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13 of the current type.
  double ML_MATTENWERTE[12]{};
  double ML_MASCHENSTOSS_QUER = 0.0;   // lap across after the mesh rule (m)
  double ML_MASCHENSTOSS_LAENGS = 0.0; // lap along after the mesh rule (m)
  double ML_STOSS_QUER = 0.0;          // computed lap across (m)
  double ML_STOSS_LAENGS = 0.0;        // computed lap along (m)
};
extern ML_VORBELEGUNG_t ML_VORBELEGUNG;

// Property numbers of a catalogue row.
namespace kmatten {
enum Eigenschaft : std::int64_t {
  BREITE = 1, HOEHE = 2, STOSS_QUER_MIN = 3, STOSS_LAENGS_MIN = 4, GEWICHT = 5, AS_QUER = 6, AS_LAENGS = 7,
  ABSTAND_QUER = 8, ABSTAND_LAENGS = 9, UEBERSTAND_QUER = 10, UEBERSTAND_LAENGS = 11, DM_QUER = 12,
  DM_LAENGS = 13, NUMMER = 14
};
// The default properties of a row before the mesh file fills it.
inline constexpr double kVorgabe[14] = {2.30, 6.00, 0.20, 0.20, 3.02, 1.88, 1.88,
                                        0.15, 0.15, 0.025, 0.075, 6.0, 6.0, 0.0};

// A stored mesh number as the integer it stands for: rounded half away from
// zero; not finite or beyond any mesh number: 0.
std::int64_t mattennummer(double wert);
// The first catalogue row 1..count whose mesh number equals n; 0 when none.
std::int64_t katalogzeile(std::int64_t n);

// Reads a mesh file into cat (defaults in all 100 rows first). 0 read to its
// end or to the 100th type, 1 not openable, no regular file, a read error
// or a bad record: the line and the reason then go to the error file and cat
// holds what was read before. The file is read as the user's editor wrote
// it (UTF-8 or Latin-1); lines with characters the 8-bit texts cannot hold
// are noted in the error file.
int mattendatei_lesen(const std::string& pfad, MATTEN_KATALOG_t& cat);

// What the catalogue needs of the shell; filled at start-up.
struct MattenDienste {
  // Finds a file among the system files with the user folder of the
  // installation as the given folder; 0 found (path), 1 not found. Empty:
  // not found.
  int (*datei_suchen)(std::string_view name, std::string& pfad) = nullptr;
  // The mesh file named by the general presets ("matten.mt"); empty: that
  // default name.
  std::string (*mattendatei)() = nullptr;
  // The RC code values: the computed lap of lapped mesh bars (STB_LS_MAT of
  // kind 0, single bars) and the mesh rule (STB_LS_MAT_MASCHE); empty: a lap
  // of 0 and a rule of two overhangs.
  void (*ls_mat)(std::int64_t beton, std::int64_t stahl, double d, std::int64_t verbund, double as,
                 double verhaeltnis, double s, double& l) = nullptr;
  void (*ls_mat_masche)(double l, double masche, double ueberstand, double& b) = nullptr;
};
extern MattenDienste DIENSTE;

// The start-up's catalogue: the mesh file of the presets, then the laps of
// the current mesh type. 0 read, 1 the mesh file is missing or bad.
int katalog_start();

// Binds the plan-header words of the mesh presets and fills the drawing
// database's and the plans' entries of the catalogue.
void anmelden();
}  // namespace kmatten

// Defaults into all 100 rows, then the mesh file (mode 1: the given name,
// else the mesh-file preset) found among the system files. 0 read, 1 not
// found, not openable or a bad record. The catalogue is replaced only when
// the file was read: a failure leaves the catalogue in use as it was.
int MATTEN_KATALOG_INIT(const std::int64_t& modus, std::string_view datei);

// Property p (1..14) of mesh number n: of the first row carrying n
// (properties 12 and 13 negative, a double bar, give the diameter of one bar
// of the same area); no such row: row 1's stored value, *gefunden false;
// n < 1 or p outside 1..14: 0.
void MATTE_WERT(const std::int64_t& n, const std::int64_t& p, double& wert, bool* gefunden = nullptr);
// The name of mesh number n in a text of name.size() characters (empty: 25):
// the catalogue's name, "TYP" and the number when no row carries it, blanks
// for n < 1.
void MATTE_NAME(const std::int64_t& n, std::string& name);
// Lap (m) of mesh type n in one direction (1 across, else along) with the
// given materials; regel 1 applies the mesh rule (2 overhangs plus whole
// pitches, at least the type's least lap).
void MATTE_STOSS_RICHTUNG(const std::int64_t& richtung, const std::int64_t& regel, const std::int64_t& n,
                          const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& verbund,
                          const double& verhaeltnis, double& stoss);
// Refreshes the derived mesh fields of ML_VORBELEGUNG.
void MATTE_STOSS();
