// The screen menus ("MENUE.CAD", "MENUEFEM.CAD", "MENUEUSR.CAD" and files
// loaded later): named menus of short labels shown in the menu column, each
// row typing a command, opening another menu (">" and its name) or stepping
// back ("#"). Every menu of the start-up files is also callable by name
// through a macro "MENU-n".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int64_t kMenuesBildschirmMax = 350;
constexpr std::int64_t kMenuezeilenMax = 70;  // rows 0..69
constexpr std::int64_t kMenueBlockZeilenMax = 1070;
constexpr std::int64_t kMenueVerlauf = 20;
constexpr std::size_t kMenueLabel = 25;
constexpr std::size_t kMenueBefehl = 20;
constexpr std::size_t kMenueLangtext = 59;

struct MENUETABELLE_t {
  std::int64_t anzahl = 0;
  std::int64_t aktuell = 1;
  std::int64_t verlauf[kMenueVerlauf + 1]{};  // places 1..20
  std::int64_t verlauf_pos = 1;
  std::int64_t zeilen[kMenuesBildschirmMax + 1]{};
  // Row r (0..69) of menu m at [m][r].
  char label[kMenuesBildschirmMax + 1][kMenuezeilenMax][kMenueLabel];
  char befehl[kMenuesBildschirmMax + 1][kMenuezeilenMax][kMenueBefehl];
  char langtext[kMenuesBildschirmMax + 1][kMenuezeilenMax][kMenueLangtext];
  // The back entry of the last file read.
  char rueck_label[kMenueLabel];
  char rueck_befehl[kMenueBefehl];
  char rueck_text[kMenueLangtext];
  // The remembered pointer position (device units, y upwards).
  double zeiger_x = 750.0, zeiger_y = 550.0;
  // The menu help switch of the device configuration ("wconfig.cad"): 1
  // makes a choice of a menu's first entry answer "Menu help not
  // implemented".
  std::int64_t hilfe = 0;
  MENUETABELLE_t();
  void leeren();
  std::string_view name_von(std::int64_t m) const { return {label[m][0], kMenueLabel}; }
};
extern MENUETABELLE_t MENUETABELLE;

int MENUE_LES();
int MENUEDATEI_LESEN(std::string_view pfad);
void MENUE_PRUEFEN();
// System command 24: shows a menu chosen by its name.
int MENUE_WAEHLEN();
void S_ZEIGERPOSITION(const double& x, const double& y);

namespace kshell {
// MENUEDATEI_LESEN for a file the user names (system command 10) and the
// user's MENUEUSR.CAD at start-up: with a message (not null) a file that
// holds what no record can (detail::formfehler: a control character or a
// tab where a record is read) is refused whole, its line and column named
// in the message and the error file; the message stays empty when the file
// was read or could not be opened, and what the reader did not take as
// written (kbase::lesehinweis) is said beside the work. Without one the
// file is read as far as it goes, as the start-up reads the installation's
// menu files. Either way a line's first 104 columns are read and nothing
// beyond them, a comment's first only.
int menuedatei_lesen(std::string_view pfad, std::string* meldung);
// Shows menu m: pushes it onto the history ring and makes it current.
void menue_vor(std::int64_t m);
// Steps back in the history ring.
void menue_zurueck();
}  // namespace kshell
