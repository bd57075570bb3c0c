// The bar schedule on paper and in the plan: the page set-up and the page-end
// query "plotten ?" shared by every printed list, the bending-shape sketch,
// the bending list with its summary, the compact bar list, the small bending
// list on the plan, and the output command that chooses between them.
//
// Lists are laid out in list units (1 cm on paper; LISTEN_LAYOUT.LISTE_FAKTOR
// metres in the plan) and read the schedule table STAHLLISTE, which the
// output command builds before it calls them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The answer of the page-end query kept from page to page: 1 "nein",
// 2 "diese Seite", 3 "alle Seiten". Back to 1 when a printed list ends.
extern std::int64_t LISTENSEITE_ANTWORT;

// Ends the printer page held in segment 400099 (open): asks "plotten ?"
// (unless "alle Seiten" was answered), prints or drops the page, and with
// mehr = 1 opens the segment for the next page, else closes the printer.
// 0 done, 1 cancelled (the print job is abandoned).
int LISTENSEITE_ENDE(const std::int64_t& mehr);

// The sketch of the bending shape read last (BFLES, BF_GEOMETRIE) fitted
// into the box (lower left corner x, y; list coordinates) with its leg
// lengths, radii, x-length names and, by the plan preset, bend angles. The
// shape state's points are changed in place.
void BIEGEFORM_SKIZZE(const double& breite, const double& hoehe, const double& x, const double& y,
                      const double& texthoehe, const double& luecke);

// The stirrup-mesh table "BÜGELMATTEN" of the mesh list: rows first..last
// of the schedule of bent meshes (SL_ERSTELLEN mode 2) below the upper left
// corner (x, y) in list coordinates; count x LISTEN_LAYOUT.ML_FAKTOR, type,
// length and a sketch of the shape per row.
void BUEGELMATTEN_TABELLE(const double& x, const double& y, const std::int64_t& erste, const std::int64_t& letzte);

// The bending list and the compact bar list: mode < 0 into the plan at the
// corner the caller stored (LISTEN_LAYOUT), else on the printer given by
// the workstation type, id and connection. 0 done, 1 ended early (cancel,
// scale, group or an unreadable shape).
int BIEGELISTE_AUSGEBEN(const std::int64_t& modus, const std::int64_t& typ, const std::int64_t& wkid,
                        const std::int64_t& verbindung);
int STAHLLISTE_AUSGEBEN(const std::int64_t& modus, const std::int64_t& typ, const std::int64_t& wkid,
                        const std::int64_t& verbindung);
// The pieces of the two lists on the current page.
void BIEGELISTE_SPALTEN();
void BIEGELISTE_ZEILE(const std::int64_t& k, const std::int64_t& i);
void BIEGELISTE_ZEILE_SKIZZE(const std::int64_t& k, const std::int64_t& i);
void SL_ZUSAMMENSTELLUNG(const double& x, const double& y);
void STAHLLISTE_SPALTEN();
void STAHLLISTE_ZEILE(const std::int64_t& i, const std::int64_t& j);
void STAHLLISTE_SUMME(const double& x, const double& y);

// The small bending list in the plan: one cell per position in the given
// number of columns below the corner (plan metres); builds the schedule
// itself. 0 done, 1 failed.
int BIEGELISTE_KLEIN(const std::int64_t& spalten, const double& x, const double& y);

// Command 25/5 "Stahlliste ausgeben".
int SL_AUSGEBEN();

namespace kstb {

// Printer set-up of a list: output mode 0, factor 1, the scaled window,
// transformation 10, the printer page opened and segment 400099 begun.
// 1 when the printer could not be opened.
int druckseite_einrichten(std::int64_t typ, std::int64_t wkid, std::int64_t verbindung);
// Plan set-up: output mode 1, factor n/100 of the plan's scale; the scaled
// window. 1 when the plan has no scale.
int planseite_einrichten();
// A printed list that ends without its last page end (failure, nothing to
// print): the open segment dropped, the printer closed without output.
void druck_abbrechen();

// The list texts: font, unit switch, and the number texts of the columns
// (trimmed): diameter (mm), length (m, dimension style and decimals),
// weight (kg), unit weight (kg/m), an integer.
std::int64_t listenschrift();
bool imperial();
std::string zahl_text(double mm, std::int64_t dezimalen);
std::string laenge_text(double m, std::int64_t stil, std::int64_t dezimalen);
std::string gewicht_text(double kg, std::int64_t dezimalen);
std::string metergewicht_text(double kg_m, std::int64_t dezimalen);
std::string ganz_text(double wert);

// The layer and group of a list being written: the current layer is
// remembered and the list's layer set; on leaving, the group (when begun)
// is ended and the layer restored, also after a failure or cancel.
class ListenFolie {
 public:
  explicit ListenFolie(std::int64_t folie);
  ~ListenFolie();
  ListenFolie(const ListenFolie&) = delete;
  ListenFolie& operator=(const ListenFolie&) = delete;
  // Deletes the elements of the list's group and begins it anew, so the
  // list replaces the previous one of its kind; false when that fails.
  bool gruppe_beginnen(std::int64_t gruppe);

 private:
  std::int64_t alt_ = 1;
  bool gruppe_ = false;
};

// A header text of printed lists: the stored text (or the fallback when it
// is blank) offered in double quotes; the answer replaces the stored text.
// 1 cancelled.
int kopftext(std::int64_t nr, std::string_view eingebaut, std::string& feld, std::string_view ersatz);
// A list output command's frame: the attribute presets saved; on leaving
// they are restored and the list mode is back to direct output.
class ListenAusgabe {
 public:
  ListenAusgabe();
  ~ListenAusgabe();
  ListenAusgabe(const ListenAusgabe&) = delete;
  ListenAusgabe& operator=(const ListenAusgabe&) = delete;
};
// A list on printer pages: the screen shows each page at scale 10 while it
// is built, and gets the plan back afterwards.
void druckklammer(const std::function<void()>& liste);

// What the list output needs of the shell; filled at start-up.
struct SlAusgabeDienste {
  // The project designation of the general presets (empty: blank).
  std::string_view (*projekttext)() = nullptr;
  // The font number of list texts (empty: 1).
  std::int64_t (*listenschrift)() = nullptr;
};
extern SlAusgabeDienste SL_AUSGABE_DIENSTE;

// Enters the output command (25/5).
void sl_ausgabe_anmelden();

}  // namespace kstb
