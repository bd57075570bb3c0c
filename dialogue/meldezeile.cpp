/*
 * Shows prompts and messages at the bottom of the text grid and looks up numbered texts. With r
 * rows, the prompt stands in r - 2, the input in r - 1 and the message in r; when MELDEMODUS is
 * not 0, prompts use the message row. Prompt and message are kept in the blank-padded buffers of
 * P, and drawing goes through the BILD entries. The counter meldungen records each use of the
 * message row, by which Fortschritt sees whether its own text still stands there. The texts loaded
 * by texte_datei_lesen are found by ETXT, which leaves the caller's default when there is none.
 */
#include "dialogue/meldezeile.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/bild_haken.h"
#include "dialogue/lesen.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "platform/dienste.h"
#include "platform/sprache.h"

CSTRING_t CSTRING;
TEXTTABELLE_ETXT_t TEXTTABELLE_ETXT;

CSTRING_t::CSTRING_t() {
  std::memset(meldung, ' ', sizeof meldung);
  std::memset(eintrag, ' ', sizeof eintrag);
}
void CSTRING_t::setzen(std::string_view s) { kbase::put_fixed(meldung, kCstringMeldung, s); }
// j counts from 1; a number outside the table is ignored.
void CSTRING_t::eintrag_setzen(std::size_t j, std::string_view s) {
  if (j >= 1 && j <= kCstringEintraege) kbase::put_fixed(eintrag[j - 1], kCstringEintrag, s);
}

namespace kdialog {

std::int64_t MELDEMODUS = 0;

namespace {

struct Puffer {
  char prompt[kZeilenpuffer];
  char meldung[kZeilenpuffer];
  Puffer() {
    std::memset(prompt, ' ', sizeof prompt);
    std::memset(meldung, ' ', sizeof meldung);
  }
} P;

std::int64_t nb(std::string_view s) { return static_cast<std::int64_t>(kbase::used_length(s)); }

// Without a grid, rows and columns are 0. The widths computed from them are then negative, and
// schreiben and leeren return at once.
void raster(gint& r, gint& c) {
  r = 0;
  c = 0;
  if (BILD.gktxgr) BILD.gktxgr(r, c);
}

// Writes n characters of text at (row, column) in a colour, with the clip
// switched to the whole client area.
void schreiben(gint zeile, gint spalte, std::int64_t farbe, std::string_view text, std::int64_t n) {
  if (n <= 0) return;
  n = std::min<std::int64_t>(n, static_cast<std::int64_t>(text.size()));
  GKCLWI();
  if (BILD.gktxco) BILD.gktxco(farbe);
  if (BILD.gktxpm) BILD.gktxpm(zeile, spalte);
  if (BILD.gktxwr) BILD.gktxwr(1, 2, text.substr(0, std::size_t(n)), n);
  GKCLGR();
}

void leeren(gint zeile, std::int64_t n) {
  if (n <= 0) return;
  std::string leer(std::size_t(n), ' ');
  schreiben(zeile, 2, 1, leer, n);
}

void sprechen(std::string_view text, std::int64_t n) {
  if (n > 0) W_SPRACHAUSGABE(text.data(), int(n));
}

// The title shares the message row, so its columns are left out: 80 columns with a title of 20
// leave 58 for messages.
std::int64_t meldebreite(gint c) { return c - WERTE.titel_laenge - 2; }

// Blanks the whole buffer first, so a short text leaves no tail of a longer one before it.
void kopieren(char* ziel, std::string_view quelle) {
  std::memset(ziel, ' ', kZeilenpuffer);
  std::memcpy(ziel, quelle.data(), std::min(quelle.size(), kZeilenpuffer));
}

// Writes to the message line, counted: a progress line leaves alone a line
// that another message has taken.
std::uint64_t meldungen = 0;

// Shows a message (steps 2 to 4 of the message display).
void melden(std::string_view text, bool sprache) {
  ++meldungen;
  gint r, c;
  raster(r, c);
  std::int64_t breite = meldebreite(c);
  if (nb(text) > 0) {
    leeren(r, breite);
    kopieren(P.meldung, text);
  }
  std::int64_t n = std::max<std::int64_t>(0, std::min(nb({P.meldung, kZeilenpuffer}), breite));
  schreiben(r, 2, WERTE.meldefarbe, {P.meldung, kZeilenpuffer}, n);
  if (sprache) sprechen({P.meldung, kZeilenpuffer}, n);
}

std::int64_t jetzt_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Within kFortschrittMs of the last text shown, a new one is just kept, and a later one replaces
// it. A negative zuletzt_ means none was shown yet, so the first appears at once. stand_ is read
// after melden has counted up, so a different value later means that another message came.
void Fortschritt::zeigen(std::string_view text) {
  const std::int64_t jetzt = jetzt_ms();
  if (zuletzt_ >= 0 && jetzt - zuletzt_ < kFortschrittMs) {
    offen_.assign(text);
    return;
  }
  zuletzt_ = jetzt;
  offen_.clear();
  melden(text, false);
  stand_ = meldungen;
}

// Brings up the last text held back, so the row ends on the final state, unless another message
// has taken the row meanwhile.
Fortschritt::~Fortschritt() {
  if (!offen_.empty() && meldungen == stand_) melden(offen_, false);
}

std::string_view prompt_puffer() { return {P.prompt, kZeilenpuffer}; }
std::string_view melde_puffer() { return {P.meldung, kZeilenpuffer}; }
void melde_puffer_leeren() { std::memset(P.meldung, ' ', kZeilenpuffer); }

// The size of text is the field width, so an empty string has no room for a result.
void etxt(std::int64_t nummer, std::string& text) {
  if (!text.empty()) ETXT(nummer, text.data(), static_cast<std::int64_t>(text.size()));
}

// The built-in text is padded to n first. ETXT then overwrites the whole field, or leaves the
// default when the number is unknown or its entry blank.
std::string text_nr(std::int64_t nr, std::string_view eingebaut, std::size_t n) {
  std::string t = kbase::pad(eingebaut, n);
  etxt(nr, t);
  return t;
}

// Setting the count to 0 is enough, since ETXT searches up to it; the old entries are overwritten
// by the next load.
void texte_leeren() { TEXTTABELLE_ETXT.anzahl = 0; }

void lesehinweise_melden(const kbase::Textleser& leser, std::string_view name) {
  const std::string t = kbase::lesehinweis(leser, name);
  if (!t.empty()) kshell::nebenbei_melden(0, t);
}

namespace {

// The number stands in columns 1 to 5 and the text starts in column 7: "  476 Fehler" stores
// "Fehler" under 476. New entries go behind those present, and ETXT takes the first match, so a
// file loaded earlier wins over a later one.
int texte_lesen(kbase::Textleser& f) {
  if (!f.offen()) return 1;
  auto& T = TEXTTABELLE_ETXT;
  std::string z;
  while (f.next(z)) {
    std::string feld = kern(z.substr(0, std::min<std::size_t>(5, z.size())));
    std::int64_t nr = 0;
    std::int64_t p = 1;
    if (feld.empty()) break;  // a blank number reads as 0: end of the file
    if (readi(feld, p, static_cast<std::int64_t>(feld.size()), nr) != 0) {
      // A damaged line ends the file like a blank one: the texts before it
      // stay and the next file is still read. Noted for the maintainer.
      GKSERR("Fehler beim Lesen der Datei TEXTE.CAD");
      break;
    }
    if (nr < 1) break;
    // Counted up before storing, so entries start at index 1, where ETXT begins its search.
    ++T.anzahl;
    T.nummer[T.anzahl] = nr;
    kbase::put_fixed(T.text[T.anzahl], kTextLaenge, z.size() > 6 ? std::string_view(z).substr(6) : "");
    // The table's last entry stays free: storing it ends the load as
    // failed (the texts read so far stay usable).
    if (T.anzahl >= static_cast<std::int64_t>(kTexteMax)) {
      GKSERR("Fehler beim Lesen der Datei TEXTE.CAD");
      return 1;
    }
  }
  return 0;
}

}  // namespace

int texte_datei_lesen(const std::string& pfad) {
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  kbase::Textleser f(pfad, 6 + kTextLaenge);
  const int e = texte_lesen(f);
  textdatei_notieren("texte", f, kbase::windows_path(pfad));
  return e;
}

}  // namespace kdialog

using namespace kdialog;

// The beep comes before the text, and the text is spoken as well.
void OUT24(std::string_view meldung) {
  GKBEEP();
  melden(meldung, true);
}

void OUT24I(const std::int64_t& sprache, std::string_view meldung) { melden(meldung, sprache == 1); }

namespace {
// Writes into the caller's field, so the text keeps the number afterwards: "Anzahl" and 5 become
// "Anzahl 5". The value's own padding is removed first, and what passes the end of the field is
// cut.
void anhaengen(char* text, std::int64_t laenge, const std::string& wert) {
  if (!text || laenge <= 0) return;
  std::string_view t(text, std::size_t(laenge));
  std::int64_t ende = nb(t);
  std::string w = kern(wert);
  // One blank after the last non-blank character (position 1 when empty).
  std::int64_t ab = ende == 0 ? 0 : ende + 1;
  if (ende >= laenge) ab = laenge - 1;
  for (std::size_t i = 0; i < w.size() && ab + std::int64_t(i) < laenge; ++i)
    text[ab + std::int64_t(i)] = w[i];
}
}  // namespace

void OUT24I_INT(char* text, std::int64_t laenge, const std::int64_t& wert) {
  anhaengen(text, laenge, itext(wert));
  OUT24I(0, {text, std::size_t(std::max<std::int64_t>(laenge, 0))});
}

void OUT24I_REAL(char* text, std::int64_t laenge, const double& wert, const std::int64_t& dezimalen) {
  anhaengen(text, laenge, rtext(wert, dezimalen));
  OUT24I(0, {text, std::size_t(std::max<std::int64_t>(laenge, 0))});
}

// A blank prompt draws the stored one again. In the message row a prompt counts as a message, so a
// progress text held back before it is not brought up over it.
void OUT22(const std::int64_t& sprache, std::string_view prompt) {
  gint r, c;
  raster(r, c);
  std::int64_t breite = meldebreite(c);
  if (nb(prompt) > 0) {
    if (MELDEMODUS == 0) {
      leeren(r - 2, c - 2);
    } else {
      std::memset(P.meldung, ' ', kZeilenpuffer);
      leeren(r, breite);
    }
    kopieren(P.prompt, prompt);
  }
  std::int64_t n = 0;
  if (MELDEMODUS == 0) {
    n = std::max<std::int64_t>(0, std::min(nb({P.prompt, kZeilenpuffer}), c - 2));
    schreiben(r - 2, 2, WERTE.promptfarbe, {P.prompt, kZeilenpuffer}, n);
    if (sprache == 1) sprechen({P.prompt, kZeilenpuffer}, n);
  } else {
    ++meldungen;
    // Done for a blank prompt too: the last prompt comes back over a message shown since.
    if (nb({P.prompt, kZeilenpuffer}) > 0) {
      leeren(r, breite);
      std::memcpy(P.meldung, P.prompt, kZeilenpuffer);
    }
    n = std::max<std::int64_t>(0, std::min(nb({P.meldung, kZeilenpuffer}), breite));
    schreiben(r, 2, WERTE.meldefarbe, {P.meldung, kZeilenpuffer}, n);
    if (sprache == 1) sprechen({P.meldung, kZeilenpuffer}, n);
  }
}

// Clears the row that OUT22 used under the current mode. On the message row P.prompt stays filled,
// so a later OUT22 with a blank text can show that prompt again.
void COUT22() {
  gint r, c;
  raster(r, c);
  if (MELDEMODUS != 0) {
    ++meldungen;
    std::memset(P.meldung, ' ', kZeilenpuffer);
    leeren(r, meldebreite(c));
  } else {
    std::memset(P.prompt, ' ', kZeilenpuffer);
    leeren(r - 2, c - 2);
  }
}

// The input row has no buffer here, so wiping the screen is enough.
void COUT23() {
  gint r, c;
  raster(r, c);
  leeren(r - 1, c - 2);
}

void COUT24() {
  ++meldungen;
  gint r, c;
  raster(r, c);
  std::memset(P.meldung, ' ', kZeilenpuffer);
  leeren(r, meldebreite(c));
}

// Turns whatever the editor returns other than 0 into 1, and gives 1 as well when there is no
// editor or no buffer; scan answers that with " ]".
int EDIT23(const std::int64_t& cursor, char* text, std::int64_t laenge, std::int64_t textlaenge) {
  gint r, c;
  raster(r, c);
  if (!BILD.gkedit || !text) return 1;
  // The smaller length counts, so the editor stays inside the buffer.
  gint kap = std::min(laenge, textlaenge);
  return BILD.gkedit(warte_arbeitsplatz(), ">", "PD", r - 1, c, text, kap, cursor) == 0 ? 0 : 1;
}

void ETXT(const std::int64_t& nummer, char* text, std::int64_t laenge) {
  auto& T = TEXTTABELLE_ETXT;
  if (T.anzahl <= 0 || !text || laenge <= 0) return;
  std::int32_t nr = static_cast<std::int32_t>(nummer);
  for (std::int64_t i = 1; i <= T.anzahl; ++i) {
    if (static_cast<std::int32_t>(T.nummer[i]) != nr) continue;
    std::string_view e(T.text[i], kTextLaenge);
    // A blank entry counts as no text and keeps the caller's default.
    if (nb(e) == 0) return;
    // The field is blanked first, so a short text leaves no tail of the default behind it.
    std::memset(text, ' ', std::size_t(laenge));
    std::memcpy(text, e.data(), std::size_t(std::min<std::int64_t>(laenge, kTextLaenge)));
    return;
  }
}
