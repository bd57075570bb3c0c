// The plan presets: the settings a user wants in every new plan (fonts,
// expansion and line-type factors, colour output, units, design code, the
// angle dimensioning of bending lists and the other preset words of the plan
// header). They are kept once per installation as the entry "v_plan" of the
// record database "system.cad"; every new plan starts with them.
//
// The installation folder may be read-only: the presets are written into
// the user's settings folder ($XDG_CONFIG_HOME/winkalmo64/system.cad) and
// read from there first, then from the installation folder.
#pragma once
#include <cstdint>
#include <string>

namespace kshell {

inline constexpr const char* kSystemDatenbank = "system.cad";
inline constexpr const char* kPlanvoreinEintrag = "v_plan";

// The database the presets are read from: the user's copy, else the one of
// the installation folder; empty when there is none.
std::string planvorein_lesepfad();
// The database the presets are written to (the user's settings folder).
std::string planvorein_schreibpfad();

// Routines of other subsystems the dialog calls; an empty entry behaves as
// noted.
struct PlanvoreinDienste {
  // The precondition check (mode 1: a plan must be open); empty: refused.
  int (*check)(std::int64_t modus) = nullptr;
  // Redraw of the status panel; empty: nothing.
  void (*statusaus)() = nullptr;
  // Sets the unit-dependent special characters again; empty: nothing.
  void (*einheitzeichen)() = nullptr;
  // Chooses a design code (in: the current one); 0 chosen, 1 aborted.
  // Empty: the entry is not available and the dialog ends.
  int (*stbq_norm)(std::int64_t& norm) = nullptr;
  // Makes a design code current; empty: only the header word changes.
  void (*stb_set_norm)(std::int64_t norm) = nullptr;
};
extern PlanvoreinDienste PLANVOREIN;

// Fills the interpreter's entry for system command 21, the new-plan
// command's presets entry and the dialog's services (called at start).
void planvoreinstellungen_anmelden();

// The header words (numbered from 1) that the dialog changes.
namespace kopfwort {
inline constexpr int kExpansion = 174;
inline constexpr int kFont2d = 179;
inline constexpr int kFontBew = 180;
inline constexpr int kFontFe = 181;
inline constexpr int kBiegelisteWinkel = 183;
inline constexpr int kLinientypSkal = 383;
inline constexpr int kLinienfarbe = 386;
inline constexpr int kNorm = 394;
inline constexpr int kEinheit = 399;
inline constexpr int kZollAnzeige = 401;
inline constexpr int kTextelementfarbe = 414;
inline constexpr int kTextfarbe = 415;
}  // namespace kopfwort

}  // namespace kshell

// Loads the stored presets into the plan in memory. Without a stored entry
// only the data version changes (to 0).
void PLANVOREIN_LESEN();
// Stores the presets of the plan in memory. 0 written, 1 failed (the error
// file notes it; an older database stays as it was).
int PLANVOREIN_SCHREIBEN();
// System command 21. 0, or 1 when the precondition check refuses loading or
// storing the presets failed.
int PLANVOREIN_DIALOG();
