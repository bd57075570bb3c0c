// The type-ahead line: the line of pending input that every prompt reads its
// answer from before it waits. Typed answers, aborts (" ]") and chosen
// numbers are inserted at the read position and read back from there, so one
// parser serves typed lines, macros, recordings and interactive answers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

constexpr std::int64_t kKommandozeileLaenge = 10000;
constexpr std::int64_t kAntwortLaenge = 256;
// An answer whose end would lie beyond this position is replaced by " ]".
constexpr std::int64_t kKommandozeileNutzbar = 9999;

struct KOMMANDOZEILE_t {
  char text[kKommandozeileLaenge];
  std::int64_t lesepos = 1;  // next character to be read
  std::int64_t laenge = 0;   // last non-blank character, 0 = empty
  KOMMANDOZEILE_t();
  char& at(std::int64_t p) { return text[p - 1]; }  // 1-based
  std::string_view sicht() const { return {text, std::size_t(kKommandozeileLaenge)}; }
  // What the command loop does with a new line: text, read position 1, used
  // length = the last non-blank character.
  void setzen(std::string_view zeile);
  // The used part (positions 1..laenge).
  std::string belegt() const { return std::string(text, std::size_t(laenge)); }
};
extern KOMMANDOZEILE_t KOMMANDOZEILE;

// The answer buffer shared by all prompts.
extern char ANTWORTPUFFER[kAntwortLaenge];

// Removes positions erste..letzte; the rest moves left, the used length goes
// down by their number.
void BSDEL(char* text, std::int64_t laenge, const std::int64_t& erste, const std::int64_t& letzte,
           std::int64_t& belegt);
// Inserts quelle[erste..letzte] at pos (" ]" instead when it reaches the
// text's end); the used length becomes the last non-blank position.
void BSINS(char* text, std::int64_t laenge, const std::int64_t& pos, std::int64_t& belegt,
           const char* quelle, std::int64_t quell_laenge, const std::int64_t& erste,
           const std::int64_t& letzte);
// Looks at the next item: 1 used up or "[" (blanked), 3 "]" (consumed), 4 K,
// 5 V, 6 r, 7 l, 8 w, 0 anything else; with its position.
void BSVORSCHAU(std::int64_t& art, std::int64_t& pos);

namespace kdialog {

// Inserts a text at the read position (BSINS rules).
void einfuegen(std::string_view s);
// Inserts " ]" at the read position; false when the line has no room left
// even for that (the prompt must then end aborted).
bool abbruch_einfuegen();
// Puts one blank in front of an answer and inserts it (" ]" when the read
// position plus its length exceeds 9999).
void antwort_einfuegen(std::string_view antwort);
// Drops what is typed ahead behind the read position (answers meant for
// prompts that a command no longer asks).
void rest_verwerfen();
// Removes a rejected token starting at p: up to the first character of the
// next item behind position weiter.
void token_entfernen(std::int64_t p, std::int64_t weiter);
// The position behind a token starting at p: its end (blank, or also comma
// when komma), then for komma the blanks and one comma behind it.
std::int64_t token_weiter(std::int64_t p, bool komma);

// What a prompt's reader returns for the item at position p.
struct Lesung {
  bool ok = false;
  std::int64_t weiter = 0;   // read position behind the item (also on rejection)
  std::string meldung;       // the message of a rejected item
  bool rest_weg = false;     // remove the whole rest of the line
};
enum class Leer { nochmal, leerer_text };
// The prompt loop: reads the next item with `lesen`, waits in the line editor
// with the default that `vorgabe` writes into the answer buffer (returning
// the cursor position). With `ganz` (the whole default as one item of the
// line, which the answer buffer may hold only in part), an answer line that
// comes back as it was offered puts `ganz` into the line instead of the
// buffer. 0 answered, 1 aborted.
int scan(std::string_view prompt, const std::function<Lesung(std::int64_t)>& lesen,
         const std::function<std::int64_t(char*)>& vorgabe, Leer leer, std::string_view ganz = {});

}  // namespace kdialog
