// The dialog-box layer: templates held as data in code, the model of a
// running dialog (one value per control, callbacks per control) and its
// runners. The window library's runner builds a window from the template;
// without a display the dialog follows the input script:
//
//   antwort DIALOG text ID WERT      the text of an edit field
//   antwort DIALOG haken ID 0|1      a check box cleared or ticked
//   antwort DIALOG wahl ID N [N...]  entries N of a list or combo box
//                                    selected (from 1; 0 selects none)
//   antwort DIALOG reiter ID N       tab N of a tab control
//   antwort DIALOG knopf ID          a button pressed
//   antwort DIALOG foto PFAD         a picture of the dialog (PNG; with the
//                                    window library's runner only)
//   antwort DIALOG ok | abbrechen    the dialog closed
//
// DIALOG is the number of the dialog that runs (the controls of its tab
// pages included). Changing a control calls its callback, as the user's
// change would. When the next script line is no answer for the dialog, the
// dialog is cancelled. The transcript gets the controls with their texts,
// values and list entries when the dialog opens and when it closes (then
// "DIALOG NR ABBRUCH" after a cancel).
//
// Texts are 8-bit (code page 1252). Positions and sizes are pixels.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kdlg {

enum class Art {
  text,       // a label
  gruppe,     // a group frame with its title
  feld,       // an edit field
  anzeige,    // an edit field that shows a result only
  knopf,      // a push button
  haken,      // a check box
  auswahl,    // a combo box (one entry chosen)
  liste,      // a list box (several entries may be selected)
  reiter,     // a tab control; its pages are dialogs of their own
  ok,         // closes the dialog with OK
  abbrechen,  // closes it with cancel
};

struct Element {
  int id = 0;
  Art art = Art::text;
  std::string text;
  int x = 0, y = 0, b = 0, h = 0;
};

struct Vorlage {
  int id = 0;
  std::string titel;
  int b = 0, h = 0;
  std::vector<Element> elemente;
};

// Templates by number. The subsystems enter theirs at start-up.
void vorlage_eintragen(Vorlage v);
void vorlage_entfernen(int id);
const Vorlage* vorlage(int id);

// The value of one control.
struct Wert {
  std::string text;                    // edit field, label, button
  std::vector<std::string> eintraege;  // list, combo box, tab control
  std::vector<int> auswahl;            // selected entries (1-based, ascending)
  int haken = 0;
  bool aktiv = true;
};

// A dialog made from its template; its tab pages are dialogs it owns.
class Dialog {
 public:
  explicit Dialog(const Vorlage& v);
  int id() const { return vorlage_->id; }
  const Vorlage& vorlage() const { return *vorlage_; }

  // Controls are found in the dialog and in its pages. A control that
  // exists nowhere: the getters give empty values, the setters do nothing.
  bool hat(int element) const;
  void anzahl_setzen(int element, int n);  // n entries, empty texts
  int anzahl(int element) const;
  void eintrag_setzen(int element, int pos, std::string_view text);  // pos from 1
  void eintrag_anfuegen(int element, std::string_view text);
  void eintrag_loeschen(int element, int pos);
  std::string eintrag(int element, int pos) const;
  void auswahl_setzen(int element, int pos);  // one entry, 0 none
  void auswahl_setzen(int element, std::vector<int> pos);
  int auswahl(int element) const;  // the first selected entry, 0 none
  const std::vector<int>& auswahlen(int element) const;
  void aktiv_setzen(int element, bool aktiv);
  bool aktiv(int element) const;
  void text_setzen(int element, std::string_view text);
  std::string text(int element) const;
  void zahl_setzen(int element, long long zahl);
  void haken_setzen(int element, int haken);
  int haken(int element) const;

  // The callback of a control, called with the control's number after the
  // user changed or pressed it; and the one called when the dialog opens.
  void rueckruf(int element, std::function<void(int)> f);
  void beim_start(std::function<void()> f);
  // Puts the page into tab control `reiter` (of this dialog) as tab
  // `titel`; the first page is shown first.
  Dialog& seite_einfuegen(int reiter, std::unique_ptr<Dialog> seite, std::string_view titel);

  // Runs the dialog modally: 0 OK, 1 cancelled.
  int ausfuehren();

  // For the runners: the value and the dialog (this or a page) that holds
  // a control, and calling its callback.
  Wert* wert(int element);
  const Wert* wert(int element) const;
  Dialog* besitzer(int element);
  void ausloesen(int element);
  void starten();
  struct Seite {
    int reiter;
    std::string titel;
    std::unique_ptr<Dialog> dialog;
  };
  const std::vector<Seite>& seiten() const { return seiten_; }

 private:
  const Vorlage* vorlage_;
  std::map<int, Wert> werte_;
  std::map<int, std::function<void(int)>> rueckrufe_;
  std::function<void()> start_;
  std::vector<Seite> seiten_;
};

// A dialog from template `id`; empty when there is none.
std::unique_ptr<Dialog> dialog_anlegen(int id);

// The runner (the window library fills it at start); empty: the script's.
extern int (*LAEUFER)(Dialog& d);

// The script's runner. `foto` takes a "foto" answer (false: not taken),
// `danach` is called after every answer that changed a value (the window
// runner shows the change).
int skript_ausfuehren(Dialog& d, const std::function<bool(const std::string&)>& foto = {},
                      const std::function<void()>& danach = {});
// The controls with their values into the transcript.
void protokollieren(const Dialog& d, std::string_view wann);

}  // namespace kdlg
