// The menu bar ("menue-sys.cad") and the toolbars ("toolbar-hor.cad",
// "toolbar-ver.cad") of the main window as tables, the accessors through
// which the window builds its real menus and toolbars, and the maintenance
// writer of the toolbar files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kMenuesMax = 10;
constexpr int kMenueEintraegeMax = 10;
constexpr std::size_t kMenuetext = 25;
constexpr int kToolbarsHorMax = 7;
constexpr int kKnoepfeHorMax = 100;
constexpr int kToolbarsVerMax = 9;
constexpr int kKnoepfeVerMax = 50;
constexpr std::size_t kToolbartext = 60;

struct MENUELEISTE_t {
  std::int64_t anzahl = 0;
  std::int64_t eintraege[kMenuesMax + 1]{};
  char titel[kMenuesMax + 1][kMenuetext];
  char text[kMenuesMax + 1][kMenueEintraegeMax + 1][kMenuetext];
  char befehl[kMenuesMax + 1][kMenueEintraegeMax + 1][kMenuetext];
  MENUELEISTE_t();
  void leeren();
};
extern MENUELEISTE_t MENUELEISTE;

// One toolbar table; the horizontal and the vertical instance differ in
// their capacities.
struct TOOLBARTABELLE_t {
  static constexpr int kToolbars = kToolbarsVerMax;  // largest capacity
  static constexpr int kKnoepfe = kKnoepfeHorMax;
  int toolbars_max;
  int knoepfe_max;
  std::int64_t anzahl = 0;
  std::int64_t knoepfe[kToolbars + 1]{};
  char titel[kToolbars + 1][kToolbartext];
  char text[kToolbars + 1][kKnoepfe + 1][kToolbartext];
  char befehl[kToolbars + 1][kKnoepfe + 1][kToolbartext];
  char icon[kToolbars + 1][kKnoepfe + 1][kToolbartext];
  TOOLBARTABELLE_t(int toolbars, int knoepfe);
  void leeren();
};
extern TOOLBARTABELLE_t TOOLBAR_HOR;
extern TOOLBARTABELLE_t TOOLBAR_VER;

int MENUESYS_LES();
int TOOLBARH_LES();
int TOOLBARV_LES();

void Q_MENUEANZAHL(int& anzahl);
void Q_MENUE(const int& m, int& eintraege, int& laenge, char* titel, std::int64_t titel_laenge);
void Q_MENUEPUNKT(const int& m, const int& k, int& laenge, char* text, std::int64_t text_laenge,
                  char* befehl, std::int64_t befehl_laenge);
void Q_TOOLBARH_ANZAHL(int& anzahl);
void Q_TOOLBARV_ANZAHL(int& anzahl);
// The title buffer receives 60 characters.
void Q_TOOLBARH(const int& t, int& knoepfe, int& laenge, char* titel);
void Q_TOOLBARV(const int& t, int& knoepfe, int& laenge, char* titel);
// The three buffers receive 60 characters each.
void Q_TOOLBARH_KNOPF(const int& t, const int& k, int& laenge, char* text, std::int64_t,
                      char* befehl, std::int64_t, char* icon);
void Q_TOOLBARV_KNOPF(const int& t, const int& k, int& laenge, char* text, std::int64_t,
                      char* befehl, std::int64_t, char* icon);
// The text of the first button whose command begins with the name.
void Q_TOOLBARTEXT(std::string_view name, char* ergebnis, std::int64_t laenge);
// Writes both toolbar tables back, command names in the current language.
void TOOLBARS_SCHREIBEN();

namespace kshell {
// Fills the window's menu, toolbar and speech-list accessors with this
// system's tables (the window builds its menus from them).
void menue_zugang_anschliessen();
// The button text of the first button whose command begins with the name
// (vertical toolbars first); empty when there is none.
std::string toolbartext(std::string_view name);
}  // namespace kshell
