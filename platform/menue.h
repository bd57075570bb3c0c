// Menu bar and toolbars as data: the command texts behind the menu items and
// toolbar buttons, the toolbar settings ("toolbars.ini"), the recent files
// ("recent_files.ini") and the core's menu and toolbar tables, reached
// through accessors the command system fills at start-up. The window library
// builds its menu bar and toolbars from these tables.
#pragma once
#include <string>
#include <string_view>
#include <vector>

constexpr int kMenuePunkteMax = 899;
constexpr int kToolbarKnoepfeMax = 899;
constexpr int kToolbarsMax = 16;  // 7 horizontal, 9 vertical
constexpr int kToolbarsHorizontal = 7;
constexpr int kToolbarsVertikal = 9;
constexpr int kLetzteDateienMax = 20;
constexpr int kBefehlstextLaenge = 29;
constexpr int kTooltipLaenge = 69;

constexpr int kIdMenuePunkt = 40100;    // + k
constexpr int kIdKnopf = 40300;         // + k
constexpr int kIdToolbar = 40200;       // + i (from 0)
constexpr int kIdLetzteDatei = 40050;   // + i (from 0)
constexpr int kIdSprachbefehl = 42000;  // + n

namespace kshell {

// One menu of the menu bar and one toolbar as the window builds them.
struct Menuepunkt {
  std::string text;  // "#separator" marks a separator
  int id = 0;        // 0 for separators
  bool haken = false;
};
struct Menue {
  std::string titel;
  std::vector<Menuepunkt> punkte;
};
struct Knopf {
  std::string tooltip;  // "#separator" marks a separator
  std::string icon;     // icon file name (in the icons folder)
  int id = 0;
};
struct Toolbar {
  std::string titel;
  bool vertikal = false;
  int flag_index = 0;  // 0-based index of its visibility flag
  std::vector<Knopf> knoepfe;
};

struct MenueTabellen {
  std::string menue_befehl[kMenuePunkteMax + 1];  // 1..899
  int menue_anzahl = 0;                           // items counted (also beyond 899)
  std::string knopf_befehl[kToolbarKnoepfeMax + 1];
  std::string knopf_tooltip[kToolbarKnoepfeMax + 1];
  int knopf_anzahl = 0;
  int knopfgroesse = 16;
  int sichtbar[kToolbarsMax + 1];  // 1..16
  int n_horizontal = 0, n_vertikal = 0;
  std::vector<Menue> leiste;        // the whole menu bar (file menus, then the built-in ones)
  std::vector<Toolbar> toolbars;    // shown toolbars, horizontal first
  MenueTabellen() {
    for (int& s : sichtbar) s = 1;
  }
};
extern MenueTabellen M;

// The core's menu and toolbar tables (command system). Empty entries: the
// built-in minimum menu is used.
struct KernMenue {
  int (*menue_anzahl)() = nullptr;
  void (*menue)(int m, std::string& titel, int& punkte) = nullptr;
  void (*menuepunkt)(int m, int j, std::string& text, std::string& befehl) = nullptr;
  int (*toolbar_anzahl)(bool vertikal) = nullptr;
  void (*toolbar)(bool vertikal, int t, std::string& titel, int& knoepfe) = nullptr;
  void (*knopf)(bool vertikal, int t, int b, std::string& tooltip, std::string& befehl,
                std::string& icon) = nullptr;
};
extern KernMenue KERN_MENUE;

// Translation of a text number (the dialogue's text table); the default stays
// when there is no hook or no entry.
extern bool (*etxt_haken)(int nummer, std::string& text);
std::string etxt(int nummer, const std::string& standard);

// Settings files: the user's configuration folder first, then the
// installation folder; written into the user's folder.
std::string einstellungsdatei_lesen(const std::string& name);
std::string einstellungsdatei_schreiben(const std::string& name);

// The toolbar settings file.
constexpr const char* TOOLBARS_INI = "toolbars.ini";
// "toolbars.ini": button size and 16 flags; missing or damaged values keep
// the defaults; a size below 16 becomes 16.
void toolbars_ini_lesen();
bool toolbars_ini_schreiben();
// A settings file (native path) that could not be written, with the
// system's reason: a failure beside the command's work (nebenbei_fehler,
// under the file's path), which takes no key of the user's, neither hides
// the message of the command under way nor is hidden by the next one or by
// another file's failure, and breaks nothing off; it holds until the file
// is written again (einstellung_geschrieben).
void einstellung_nicht_geschrieben(const std::string& pfad, int grund);
// Such a file was written: a failure of it that held ends, and that is said.
void einstellung_geschrieben(const std::string& pfad);
// Writes such a file whole (kbase::replace_file, its folders made when
// `ordner`): the old file stays as it was when the new one cannot be
// written, and the failure is said as above. False then.
bool einstellung_schreiben(const std::string& pfad, std::string_view inhalt, bool ordner = false);

// Builds the menu bar tables (file menus and the built-in menus).
void menue_tabellen_bauen();
// Builds the toolbar tables.
void toolbar_tabellen_bauen();
// The recent-files popup (last menu); false when the file cannot be read.
bool letzte_dateien_lesen(std::vector<Menuepunkt>& punkte);

}  // namespace kshell
