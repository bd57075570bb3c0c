// The locator and choice waits: every interactive wait of the program ends
// in LOC_EVENT (a point or a pick, with crosshair, rubber band and a
// coordinate readout) or CHOICE_EVENT (a choice or a command: menu column,
// hot areas, elements, empty space, double clicks). Both accept typed text
// in the input line, zoom with the wheel and pan with the middle button
// without leaving the wait, and keep the window alive through the input pump.
//
// Echoes are drawn in XOR (LOC_ECHO) so that drawing them twice removes
// them; no wait leaves one on the screen. Status: 0 done, 1 cancelled.
#pragma once
#include <string_view>

#include "graphics/gks.h"

constexpr int kGummiGruppen = 8;
constexpr int kGummiPunkte = 100;
constexpr gint kZiehenAus = 33, kZiehen = 34;

// What LOC_ECHO drew last (device values).
struct GKS_ECHO_t {
  double x = 0, y = 0, x0 = 0, y0 = 0, a = 0;
  gint typ = -1, gruppen = 0, aperturtyp = 0;
  bool sichtbar = false;
};
extern GKS_ECHO_t GKS_ECHO;

// The rubber-band template of LOC_DEF (world offsets) and its pixel form for
// the running wait.
struct GKS_GUMMIBAND_t {
  gint gruppen = 0;
  gint punkte[kGummiGruppen + 1]{};
  double dx[kGummiPunkte + 1]{}, dy[kGummiPunkte + 1]{};
  double px[kGummiPunkte + 1]{}, py[kGummiPunkte + 1]{};
  gint gespeichert = 0;  // offsets stored (at most 100)
  gint ziehen = kZiehenAus;
  double mindestweg = 0;
};
extern GKS_GUMMIBAND_t GKS_GUMMIBAND;

int LOC_EVENT(const gint& modus, std::string_view prompt, const gint& prompt_laenge,
              const gint& wkid, const gint& echotyp, const double& x0, const double& y0,
              const double& apertur, const gint& aperturtyp, const gint& tnr, double& x,
              double& y, gint& segment, gint& pickid, std::string_view zeilenprompt,
              const gint& zp_laenge, const gint& zeile, const gint& cursor,
              std::string_view optionen, const gint& opt_laenge, char* antwort,
              const gint& kapazitaet, gint& antwortlaenge);

// eintraege: `anzahl` entries of `eintrag_laenge` characters each, one after
// the other.
int CHOICE_EVENT(const gint& modus, std::string_view prompt, const gint& prompt_laenge,
                 std::string_view eintraege, const gint& eintrag_laenge, const gint& anzahl,
                 std::string_view zeilenprompt, const gint& zp_laenge, const gint& zeile,
                 const gint& cursor, std::string_view optionen, const gint& opt_laenge,
                 char* antwort, const gint& kapazitaet, gint& antwortlaenge, const gint& wkid,
                 const double& x0, const double& y0, double& x, double& y, gint& wahl,
                 gint& segment, gint& pickid);

namespace kgks {
// The top edge (device y) of the choice panel while one lies over the lower
// part of the graphics area, 0 while none is open: the crosshair and the
// text at the cursor keep above it, and a choice wait that would start on
// it starts just above it, so that neither covers an alternative.
extern double WAHLFELD_OBEN;
}  // namespace kgks

void LOC_ECHO(const gint& modus, const gint& echotyp, const gint& aperturtyp, const double& x,
              const double& y, const double& a, const double& x0, const double& y0);
void LOC_DEF(const gint& gruppen, const gint* punkte, const double* dx, const double* dy);
void LOC_SET_ZIEHEN(const gint& modus);
void LOC_GET_ZIEHEN(gint& modus);
void LOC_SET_ZIEHABSTAND(const double& weg);
void GKSRST(const gint& wert);
