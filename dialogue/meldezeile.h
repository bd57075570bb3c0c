// The three dialogue lines at the bottom of the main window (prompt line,
// input line, message line), the one-line input, and the text table that
// replaces a built-in German text by the text of the current language.
//
// Texts are fixed-length 8-bit texts given with their length; a text that is
// entirely blank is "empty". A speech flag of 1 also speaks the text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/textdatei.h"

constexpr std::size_t kCstringMeldung = 256;
constexpr std::size_t kCstringEintrag = 80;
constexpr std::size_t kCstringEintraege = 200;

// The dialogue buffer: a 256-character message buffer and the 80-character
// entries of choice titles and alternatives.
struct CSTRING_t {
  char meldung[kCstringMeldung];
  char eintrag[kCstringEintraege][kCstringEintrag];  // entry j at [j - 1]
  CSTRING_t();
  std::string_view text() const { return {meldung, kCstringMeldung}; }
  void setzen(std::string_view s);                    // blank-padded
  void eintrag_setzen(std::size_t j, std::string_view s);
};
extern CSTRING_t CSTRING;

constexpr std::size_t kTexteMax = 7000;
constexpr std::size_t kTextLaenge = 90;

struct TEXTTABELLE_ETXT_t {
  std::int64_t anzahl = 0;
  std::int64_t nummer[kTexteMax + 1]{};         // [1..anzahl]
  char text[kTexteMax + 1][kTextLaenge]{};
};
extern TEXTTABELLE_ETXT_t TEXTTABELLE_ETXT;

constexpr std::size_t kZeilenpuffer = 1024;

void OUT22(const std::int64_t& sprache, std::string_view prompt);
void OUT24(std::string_view meldung);
void OUT24I(const std::int64_t& sprache, std::string_view meldung);
// Append a blank and the value to the caller's text (changed in place), then
// show it like OUT24I without speech.
void OUT24I_INT(char* text, std::int64_t laenge, const std::int64_t& wert);
void OUT24I_REAL(char* text, std::int64_t laenge, const double& wert, const std::int64_t& dezimalen);
void COUT22();
void COUT23();
void COUT24();
// Edits one line on the input line: 0 confirmed, 1 aborted.
int EDIT23(const std::int64_t& cursor, char* text, std::int64_t laenge, std::int64_t textlaenge);
// Replaces the text by the table's non-blank text of that number.
void ETXT(const std::int64_t& nummer, char* text, std::int64_t laenge);

namespace kdialog {
// The progress of a long loop on the message line ("Element Nr. 17"), at
// the rate an eye follows instead of once an item: the first text at once,
// then at most every kFortschrittMs of the steady clock; the text given
// last is shown when the loop ends (the object goes), unless another
// message has taken the line since, so that the line says how far the work
// came.
inline constexpr int kFortschrittMs = 200;
class Fortschritt {
 public:
  Fortschritt() = default;
  Fortschritt(const Fortschritt&) = delete;
  Fortschritt& operator=(const Fortschritt&) = delete;
  ~Fortschritt();
  // The loop's state now (8-bit text, shown as OUT24I without speech).
  void zeigen(std::string_view text);

 private:
  std::string offen_;  // given after the text shown last
  std::int64_t zuletzt_ = -1;  // when a text was shown last (ms of the steady clock)
  std::uint64_t stand_ = 0;    // the message line's writes up to then
};

// ETXT on a std::string (its size is its length).
void etxt(std::int64_t nummer, std::string& text);
// The looked-up text of number nr, built-in text otherwise, blank-padded to n.
std::string text_nr(std::int64_t nr, std::string_view eingebaut, std::size_t n = 80);

// The line buffers (1024 characters) and the message-line mode word.
std::string_view prompt_puffer();
std::string_view melde_puffer();
// Blanks the message buffer (the waits do so before they write the line).
void melde_puffer_leeren();
extern std::int64_t MELDEMODUS;

// Reads one text file ("TEXTE.CAD" layout: number in 5 columns, one blank,
// the text in 90 columns; ends at its end or at a number below 1) and appends
// its entries to the table. 0 read, 1 missing file or more than 7000 entries
// (then the error "Fehler beim Lesen der Datei TEXTE.CAD" is logged).
int texte_datei_lesen(const std::string& pfad);
// Empties the table.
void texte_leeren();

// What a reader could not take as written (kbase::lesehinweis: replaced
// characters, control characters, lines read as Latin-1), said in one text
// in the status line beside the command's own message (its count or its
// failure), which neither replaces the other. Nothing when every line was
// taken as written.
void lesehinweise_melden(const kbase::Textleser& leser, std::string_view name);

// Fills the dialogue's entries of the base library's, kernel's, drawing
// database's and error file's hook tables (called once at start-up;
// idempotent).
void dialog_einhaengen();
}  // namespace kdialog
