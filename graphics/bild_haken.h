// What the waits, the screen build and the zoom take from other subsystems:
// the general presets (values the start-up sets from the presets file), and
// the services of the plans, drawing, reinforcement and design subsystems
// and of the shell's side menu (a table each owner fills at start-up).
//
// An empty entry gives the behaviour named beside it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kgks {

using gint = std::int64_t;

// General presets read by the waits, the zoom and the screen build.
struct Vorgaben {
  gint cursortext = 0;        // 1: prompt and readout in a panel at the pointer
  gint wahl_pick = 0;         // 1: a click during a choice prompt also picks
  gint doppelklick = 20;      // hundredths of a second; 0 no double clicks
  double zoomfaktor = 0.25;   // "Zoom_Faktor_dynamisch"
  double panfaktor = 0.25;    // "Pan_Faktor_dynamisch"
  gint auswahl_anzeige = 0;   // 1: choice panel (the build does not redraw the choice line)
  gint menue_modus = 0;       // 0 side menu shown, 2 no menu column
};
extern Vorgaben VORGABEN;

// The values of the status panel that other subsystems own, already as the
// texts they show (the owners format them with their unit switch).
struct Statuswerte {
  std::string projektdatei, variantendatei, folie, norm, blattformat;
  std::string planzusatz;     // shown in brackets behind the plan name
  std::string arbeitsordner;  // handed to the shell (W_S_BSPPFAD)
  std::string beton_stab, stahl_stab, beton_matte, stahl_matte, matte;
  double durchmesser = 0, verhaeltnis_stab = 0, alfa1 = 0, alfa6 = 0;
  gint verbund_stab = 1, verbund_matte = 1, buendel = 1, zugdruck = 1;
  double matte_breite = 0, matte_hoehe = 0, verhaeltnis_matte = 0;
  double stoss_quer = 0, stoss_laengs = 0;
};

struct PlanDienste {
  // CHECK: 1 = the command must not run; empty: 1 when no plan is loaded.
  int (*check)(gint modus) = nullptr;
  // New-plan flag (1 while a new plan is not named); empty: 0.
  gint (*neuer_plan)() = nullptr;
  // Fits the windows of the plan's scales (calls SETFENSTER); empty: nothing.
  void (*plfenster)() = nullptr;
  // Sheet frame of a scale (0 all); empty: nothing.
  void (*rahmen)(gint k) = nullptr;
  // Draws the markers of the selected points; empty: nothing.
  void (*selpktaus)() = nullptr;
  // Draws the side menu; empty: nothing.
  void (*menuaus)() = nullptr;
  // Fills the values of the status panel; empty: all blank and zero.
  void (*statuswerte)(Statuswerte& w) = nullptr;
  // A length as the dimension text of the unit switch (MASSTEXT); empty:
  // fixed-point with the given decimals.
  void (*masstext)(double wert, gint dezimalen, std::string& text) = nullptr;
};
extern PlanDienste PLAN;

}  // namespace kgks
