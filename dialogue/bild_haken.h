// What the prompts and the dialogue lines use of the screen layout, the line
// editor and the input waits of the graphics kernel, of the shell's start-up
// values and presets, and of the plan's view state. The owners fill these
// tables at start-up. Until the screen-layout owner fills its entries the
// dialogue uses its own plain versions (dialogue/warten.cpp): the text grid
// from GKS_BILDSCHIRM, texts through the device output, a one-line editor and
// point/choice waits on the shell's input pump.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

namespace kdialog {

struct BildHaken {
  // Text grid R rows, C columns of the client area.
  void (*gktxgr)(gint& zeilen, gint& spalten) = nullptr;
  void (*gktxco)(const gint& farbe) = nullptr;
  void (*gktxpm)(const gint& zeile, const gint& spalte) = nullptr;
  void (*gktxwr)(const gint& hintergrund, const gint& selektor, std::string_view text,
                 const gint& laenge) = nullptr;
  // The line editor on the input line: the buffer holds the default and
  // receives the answer (blank-padded to kapazitaet). 0 confirmed, 1 aborted.
  int (*gkedit)(const gint& wkid, std::string_view prompt, std::string_view optionen,
                const gint& zeile, const gint& breite, char* puffer, const gint& kapazitaet,
                const gint& cursor) = nullptr;
  // The locator wait (mode 0 point, 9 pick, 10 attribute swatch pick).
  int (*loc_event)(const gint& modus, std::string_view prompt, const gint& wkid,
                   const gint& echo, const double& x0, const double& y0, const double& apertur,
                   const gint& apertur_typ, const gint& tnr, double& x, double& y, gint& segment,
                   gint& pickid, std::string_view eprompt, const gint& zeile, const gint& cursor,
                   std::string_view optionen, char* puffer, const gint& kapazitaet,
                   gint& laenge) = nullptr;
  // The choice wait (mode 1 choice prompt); positions in device coordinates.
  int (*choice_event)(const gint& modus, std::string_view prompt, const char* eintraege,
                      const gint& eintraglaenge, const gint& anzahl, std::string_view eprompt,
                      const gint& zeile, const gint& cursor, std::string_view optionen,
                      char* puffer, const gint& kapazitaet, gint& laenge, const gint& wkid,
                      const double& x0, const double& y0, double& x, double& y, gint& code,
                      gint& segment, gint& pickid) = nullptr;
};
extern BildHaken BILD;

// Start-up values and general presets that the dialogue reads.
struct DialogWerte {
  char titel[50];               // "WinKALMO64 " and the version text
  std::int64_t titel_laenge = 0;
  std::int64_t promptfarbe = 978, meldefarbe = 977;
  std::int64_t auswahlmodus = 1;     // 1 exact hit, 2 horizontal only
  std::int64_t font_auswahltext = 1;
  double faktor_texthoehe_auswahl = 1.0;
  std::int64_t wiedergabe = 0;       // 1 while a recording file is played back
  DialogWerte();
};
extern DialogWerte WERTE;

// The two start positions the point and pick prompts own (the plan's view
// values come from PLAN_MASSSTAEBE, the zoom window from ZOOMSTUFEN).
struct PlanSicht {
  double start_punkt[2] = {0.0, 0.0};
  double start_pick[2] = {0.0, 0.0};
};
extern PlanSicht PLANSICHT;

// The current scale number; below 1 when none.
std::int64_t aktueller_massstab();
// The window of the current zoom step (NDC bounds x-min, x-max, y-min, y-max).
const double* zoomfenster();
// "Auswahl-Anzeige" of the general presets: 0 choice line, 1 choice panel.
std::int64_t auswahl_anzeige();
// The workstation of the waits: the second entry of the workstation
// configuration when there is one, else the first (1 when none is set).
std::int64_t warte_arbeitsplatz();

}  // namespace kdialog
