/*
 * Holds a table of user text variables and replaces "{{name}}" in 80-character texts by the
 * variable's value. A name is compared with ten built-in ones first, whose values are worked out
 * on demand, and only then looked up in the table. The project file keeps the table as two
 * parallel character arrays, and text files exchange it in three-line records. The dialogue at the
 * end calls these routines and writes the table back to the project file after a change. Slots are
 * counted from 1, and a deleted one stays as a blank gap until a new variable fills it.
 */
#include "dialogue/textvariablen.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "platform/dienste.h"

TEXTVARIABLEN_t TEXTVARIABLEN;

// A blank name marks a free slot, so the arrays must start as blanks and not as zero bytes.
TEXTVARIABLEN_t::TEXTVARIABLEN_t() {
  std::memset(name, ' ', sizeof name);
  std::memset(text, ' ', sizeof text);
}

namespace kdialog {
TxvUmgebung TXV_UMGEBUNG;
}

using namespace kdialog;

namespace {

auto& T = TEXTVARIABLEN;

// k runs from 1 to kTxvMax and is not checked here. The view covers the full blank-padded field
// and shows later changes of the slot.
std::string_view name_von(std::int64_t k) { return {T.name[k - 1], kTxvName}; }
std::string_view text_von(std::int64_t k) { return {T.text[k - 1], kTxvText}; }
bool frei(std::int64_t k) { return kbase::used_length(name_von(k)) == 0; }

// The position in this list is the case number in vordefiniert(). A new name needs its case there
// and a higher loop bound.
const char* const kVordefiniert[] = {"current_date", "current_time", "save_date",
                                     "save_time",    "create_date",  "create_time",
                                     "programname",  "programversion", "filename",
                                     "filepath"};

// The value of a predefined variable; false when the name is none.
bool vordefiniert(std::string_view name, std::string& wert) {
  // Both sides are compared exactly, upper and lower case being different, after the cut to 30
  // characters.
  std::string n(kbase::trim_right(name.substr(0, std::min<std::size_t>(name.size(), kTxvName))));
  int i = -1;
  for (int k = 0; k < 10; ++k)
    if (n == kVordefiniert[k]) i = k;
  if (i < 0) return false;
  // The date and time routines write into these 80 blanks through s. The other cases assign a new
  // string to f, after which s must not be used.
  std::string f(80, ' ');
  std::span<char> s(f.data(), f.size());
  const auto& U = TXV_UMGEBUNG;
  // Elements 0 to 2 hold the date and 3 to 5 the time, in the order the converters take them.
  const auto& G = PLAN_ZEITSTEMPEL.aenderung;
  const auto& E = PLAN_ZEITSTEMPEL.erstellung;
  switch (i) {
    case 0: DATET(s); break;
    case 1: TIMET(s); break;
    case 2: DATE_TO_TEXT(G[0], G[1], G[2], s); break;
    case 3: TIME_TO_TEXT(G[3], G[4], G[5], s); break;
    case 4: DATE_TO_TEXT(E[0], E[1], E[2], s); break;
    case 5: TIME_TO_TEXT(E[3], E[4], E[5], s); break;
    case 6: f = "WinKALMO"; break;
    // The version is held in hundredths: 2703 becomes 27.03.
    case 7: f = kern(rtext(double(CSYSI4.version) / 100.0, 2)); break;
    case 8: {
      const std::string& p = U.projektdatei;
      // Only the part behind the last backslash is taken; a path without one is used whole.
      auto b = p.find_last_of('\\');
      f = b == std::string::npos ? p : p.substr(b + 1);
      break;
    }
    case 9: f = std::string(kbase::trim_right({CSYSCH.installordner, kCsyschPfad})); break;
  }
  // The value can be empty, for instance with no project path set. The name still counts as
  // predefined, so the result is true.
  wert = std::string(kbase::trim_right(f));
  return true;
}

// The first user slot whose name equals (trailing blanks not counted).
std::int64_t suchen(std::string_view name) {
  // An all-blank name equals the first freed slot, which is why TXV_ERSETZEN and TXV_WERT turn
  // blank names away before they call this.
  std::string_view n = kbase::trim_right(name.substr(0, std::min(name.size(), kTxvName)));
  for (std::int64_t k = 1; k <= T.anzahl; ++k)
    if (kbase::trim_right(name_von(k)) == n) return k;
  return 0;
}

// Stores a new variable in the first free slot among 1..count + 1 (at most
// 200); false when there is none.
bool speichern_neu(std::string_view name, std::string_view text) {
  // Gaps are filled before the table grows. With 5 slots counted and slot 3 blank, the new
  // variable goes to 3 and the count stays 5; without a gap it goes to 6. With all 200 taken the
  // loop finds nothing. Whether the name already exists is for the caller to check beforehand.
  std::int64_t ende = std::min<std::int64_t>(T.anzahl + 1, kTxvMax);
  for (std::int64_t k = 1; k <= ende; ++k) {
    if (k <= T.anzahl && !frei(k)) continue;
    kbase::put_fixed(T.name[k - 1], kTxvName, name);
    kbase::put_fixed(T.text[k - 1], kTxvText, text);
    T.anzahl = std::max(T.anzahl, k);
    return true;
  }
  return false;
}

void anzahl_melden(std::int64_t nr, const char* text, std::int64_t n) {
  std::string m = text_nr(nr, text);
  std::string z = std::string(kbase::trim_right(m)) + "  " + std::to_string(n);
  OUT24I(0, z);
}

// The last name and text entered under "neu", offered again as the default answers for the rest of
// the run.
std::string txv_name_default = "var1", txv_text_default = "text";
// "neu" until the user chooses otherwise: Enter at the first question
// deletes nothing.
std::int64_t txv_wahl = 1, txv_namenwahl = 1;

void speichern_und_zeigen() {
  TXV_SPEICHERN(TXV_UMGEBUNG.projektdatei);
  TYPSICHT(70);
}

// Returns 0 with a path that is not blank, 1 when cancelled. An empty field from the shell dialog
// counts as cancelled, while a blank path that the installed chooser reports as a success brings
// the message and a new question.
int datei_fragen(std::string& pfad) {
  for (;;) {
    pfad.clear();
    int st = 1;
    if (TXV_UMGEBUNG.qdatei) {
      st = TXV_UMGEBUNG.qdatei(104, pfad);
    } else {
      std::string feld(1024, ' ');
      W_DATEIWAHL(feld.data(), 1024, 12, "", 0);
      pfad = std::string(kbase::trim_right(feld));
      st = pfad.empty() ? 1 : 0;
    }
    if (st != 0) return 1;
    if (!kbase::trim_right(pfad).empty()) return 0;
    OUT24(text_nr(466, "Fehler im Dateinamen"));
  }
}

// Chooses a user variable by name from the list ("ändern", "löschen").
std::int64_t variable_waehlen() {
  for (;;) {
    // Gaps are listed too, so that the entry number chosen is the slot number itself.
    std::int64_t n = std::min<std::int64_t>(T.anzahl, kCstringEintraege);
    for (std::int64_t k = 1; k <= n; ++k) CSTRING.eintrag_setzen(std::size_t(k), name_von(k));
    // The remembered choice may lie beyond the list after deletions. The upper bound is at least 1
    // because clamp needs bounds in order.
    std::int64_t w = std::clamp<std::int64_t>(txv_namenwahl, 1, std::max<std::int64_t>(n, 1));
    if (bswahld_cstring(text_nr(3789, "Variablenname"), n, w) != 0) return 0;
    txv_namenwahl = w;
    // A gap was chosen: ask again.
    if (frei(w)) continue;
    return w;
  }
}

}  // namespace

// A reference to an unknown or empty name stays in the text and sets flag to 0. An opening "{{"
// without a closing "}}" ends the search and leaves flag as it is.
void TXV_ERSETZEN(char* text, std::int64_t& flag) {
  flag = 1;
  if (!text) return;
  std::int64_t start = 1;
  for (;;) {
    std::string_view t(text, kTxvText);
    // The length is taken anew in each round because the replacement before it has changed the
    // text.
    std::size_t ende = kbase::used_length(t);
    std::size_t a = t.substr(0, ende).find("{{", std::size_t(start - 1));
    if (a == std::string_view::npos) return;
    std::size_t e = t.substr(0, ende).find("}}", a);
    if (e == std::string_view::npos) return;
    // The search position grows in each round, so the loop ends even when a value contains a
    // reference to its own name.
    start = std::int64_t(a) + 3;
    std::string_view name = kbase::trim_right(t.substr(a + 2, e - a - 2));
    if (name.empty()) {
      flag = 0;
      continue;
    }
    std::string wert;
    if (!vordefiniert(name, wert)) {
      std::int64_t k = suchen(name);
      if (k == 0) {
        flag = 0;
        continue;
      }
      wert = std::string(kbase::trim_right(text_von(k)));
    }
    std::int64_t belegt = std::int64_t(ende);
    // name is a view into text, so the lookups must be finished before the text moves. In "A {{x}}
    // B" a is 2 and e is 5: characters 3 to 7 are removed and the value is inserted at 3. An empty
    // value just removes the reference.
    BSDEL(text, std::int64_t(kTxvText), std::int64_t(a) + 1, std::int64_t(e) + 2, belegt);
    if (!wert.empty())
      BSINS(text, std::int64_t(kTxvText), std::int64_t(a) + 1, belegt, wert.data(),
            std::int64_t(wert.size()), 1, std::int64_t(wert.size()));
  }
}

// Clears the table in memory only; the project file keeps its variables until TXV_SPEICHERN runs.
void TXV_ALLE_LOESCHEN() {
  T.anzahl = 0;
  std::memset(T.name, ' ', sizeof T.name);
  std::memset(T.text, ' ', sizeof T.text);
}

// The texts are read first and supply the count, then the names. If either read fails the table is
// left empty, so that no texts stand without their names.
void TXV_LESEN(std::string_view projektdatei) {
  TXV_ALLE_LOESCHEN();
  std::int64_t z = 0, s = 0, x = 0;
  std::span<char> texte(&T.text[0][0], sizeof T.text);
  if (DB_LESEN_CH(projektdatei, "txv_texte", std::int64_t(kTxvText), kTxvMax, z, s, x, texte) != 0) {
    TXV_ALLE_LOESCHEN();
    GKSINFO("Fehler in txv_lesen");
    return;
  }
  // The count comes from the file and later bounds the loops over the slots, so it is held within
  // the arrays.
  T.anzahl = std::clamp<std::int64_t>(z, 0, kTxvMax);
  std::span<char> namen(&T.name[0][0], sizeof T.name);
  if (DB_LESEN_CH(projektdatei, "txv_variablen", std::int64_t(kTxvName), kTxvMax, z, s, x, namen) != 0) {
    TXV_ALLE_LOESCHEN();
    GKSINFO("Fehler in txv_lesen");
  }
}

void TXV_SPEICHERN(std::string_view projektdatei) {
  // The writers use the arrays as work areas: write copies.
  std::vector<char> texte(&T.text[0][0], &T.text[0][0] + sizeof T.text);
  std::vector<char> namen(&T.name[0][0], &T.name[0][0] + sizeof T.name);
  std::int64_t n = std::clamp<std::int64_t>(T.anzahl, 0, kTxvMax);
  // Gaps are written as they stand, which keeps the slot numbers the same after reading. When the
  // texts cannot be written, the names are not tried.
  if (DB_SCHREIBEN_CH(projektdatei, "txv_texte", std::int64_t(kTxvText), kTxvMax, n, 1, 0, texte) != 0 ||
      DB_SCHREIBEN_CH(projektdatei, "txv_variablen", std::int64_t(kTxvName), kTxvMax, n, 1, 0, namen) != 0)
    GKSINFO("Fehler in txv_speichern");
}

// slot is 0 both for a predefined and for an unknown name; only the value tells them apart. wert
// gets no terminating zero, and a value longer than laenge is cut.
void TXV_WERT(std::string_view name, std::int64_t& slot, char* wert, std::int64_t laenge) {
  slot = 0;
  if (wert && laenge > 0) std::memset(wert, ' ', std::size_t(laenge));
  if (kbase::trim_right(name).empty()) return;
  std::string v;
  if (!vordefiniert(name, v)) {
    slot = suchen(name);
    if (slot == 0) return;
    v = std::string(text_von(slot));
  }
  if (wert && laenge > 0)
    std::memcpy(wert, v.data(), std::min<std::size_t>({v.size(), std::size_t(laenge), kTxvText}));
}

// slot returns -1 for a predefined name, 0 for an unknown one, otherwise the number of the slot
// freed.
void TXV_LOESCHEN(std::string_view name, std::int64_t& slot) {
  std::string v;
  if (vordefiniert(name, v)) {
    slot = -1;
    return;
  }
  slot = suchen(name);
  if (slot == 0) return;
  std::memset(T.name[slot - 1], ' ', kTxvName);
  std::memset(T.text[slot - 1], ' ', kTxvText);
  // The other slots keep their numbers, and the count drops by one at most. If slot 4 is already
  // blank, deleting slot 5 of 5 leaves a count of 4, so loops over the count still have to test
  // frei().
  if (slot == T.anzahl) T.anzahl = std::max<std::int64_t>(0, T.anzahl - 1);
}

int TXV_EXPORTIEREN(std::string_view pfad) {
  const char* const kopf[] = {
      "&&&  dies ist ein kommentar, der beim einlesen weggelassen wird.",
      "&&&  alle variablennamen koennen maximal 30 zeichen haben.",
      "&&&  die variablen texte koennen maximal 80 zeichen haben.",
      "&&&  es gibt einige fest vorgegebene variablen fuer winkalmo.",
      "&&&",
      "&&&  current_date current_time programversion programname",
      "&&&  save_date save_time create_date create_time",
      "&&&  filename   filepath",
      "&&&",
      "&&&  die daten muessen immer in 3 zeilen hintereinander stehen.",
      "&&&",
      "&&&  eigene variablen ################################"};
  std::string inhalt;
  for (const char* z : kopf) inhalt += std::string(z) + "\r\n";
  std::int64_t n = 0;
  for (std::int64_t k = 1; k <= T.anzahl; ++k) {
    if (frei(k)) continue;
    // Name and text go out at full width with their trailing blanks. The import looks for
    // "#start#" and so passes over the heading lines.
    inhalt += "#start#\r\n" + std::string(name_von(k)) + "\r\n" + std::string(text_von(k)) + "\r\n";
    ++n;
  }
  // The file replaces the old one only when it is whole; the count is shown
  // only then.
  if (datei_ausgeben(pfad, inhalt) != 0) return 1;
  anzahl_melden(3780, "Anzahl exportierter Variablen:", n);
  return 0;
}

int TXV_IMPORTIEREN(const std::int64_t& ueberschreiben, std::string_view pfad) {
  const std::string datei(kbase::trim_right(pfad));
  kbase::Textleser f(kbase::native_path(datei), kTxvText);
  // A file that is missing or may not be read: why, and its name.
  if (f.stand() == kbase::Textleser::Stand::fehlt || f.stand() == kbase::Textleser::Stand::unlesbar) {
    OUT24(kbase::lesefehler_text(text_nr(476, kbase::L1("Fehler beim Öffnen der Datei")), f, datei));
    return 1;
  }
  // A folder, a FIFO or a device is not read; a read error ends the import
  // at once, and nothing is stored.
  auto lesefehler = [&]() {
    OUT24(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), f, datei));
    return 1;
  };
  if (!f.offen()) return lesefehler();
  // Kept to undo the whole import should a read error come up after some records are stored.
  const TEXTVARIABLEN_t vorher = T;
  std::int64_t n = 0;
  std::string z, name, text;
  while (f.next(z)) {
    // Only the first seven characters count; lines outside a record are skipped.
    if (z.compare(0, 7, "#start#") != 0) continue;
    // A record cut off by the end of the file is dropped.
    if (!f.next(name, kTxvName) || !f.next(text)) break;
    name = kbase::pad(name, kTxvName);
    text = kbase::pad(text, kTxvText);
    if (kbase::used_length(name) == 0 || kbase::used_length(text) == 0) continue;
    std::int64_t k = suchen(name);
    if (k != 0) {
      // Without permission to overwrite, an existing variable keeps its text and is not counted.
      if (ueberschreiben == 1) {
        kbase::put_fixed(T.text[k - 1], kTxvText, text);
        ++n;
      }
      continue;
    }
    // A full table ends the import; the records stored so far stay and are counted.
    if (!speichern_neu(name, text)) break;
    ++n;
  }
  lesehinweise_melden(f, datei);
  // next() also ends the loop on a read error, so the state of the file has to be asked here
  // before the result is accepted.
  if (!f.offen()) {
    T = vorher;
    return lesefehler();
  }
  anzahl_melden(3781, "Anzahl importierter Variablen:", n);
  return 0;
}

int Q_TXVAR_DATEI(char* pfad, std::int64_t laenge) {
  std::string p;
  if (datei_fragen(p) != 0) return 1;
  if (pfad && laenge > 0) kbase::put_fixed(pfad, std::size_t(laenge), p);
  return 0;
}

int TXV_DIALOG() {
  // The order gives the choice number 1 to 6 that the switch below uses.
  const struct {
    int nr;
    const char* text;
  } wahl[] = {{3783, "neu"},         {3784, "ändern"},      {3785, "löschen"},
              {3786, "importieren"}, {3787, "exportieren"}, {3788, "alle löschen"}};
  for (int k = 0; k < 6; ++k) {
    CSTRING.eintrag_setzen(std::size_t(k + 1), kbase::L1(wahl[k].text));
    ETXT(wahl[k].nr, CSTRING.eintrag[k], kCstringEintrag);
  }
  std::int64_t w = txv_wahl;
  if (bswahld_cstring(text_nr(3782, "Textvariable"), 6, w) != 0) return 0;
  txv_wahl = w;
  switch (w) {
    case 1: {  // neu
      for (;;) {
        std::string name = kbase::pad(txv_name_default, kTxvName);
        do {
          if (kdialog::bstext(text_nr(3789, "Variablenname"), name, kTxvName) != 0) return 0;
        } while (kbase::used_length(name) == 0);
        // Remembered before the check for an existing name, so a refused entry is offered again
        // for correction.
        txv_name_default = std::string(kbase::trim_right(name));
        std::string text = kbase::pad(txv_text_default, kTxvText);
        do {
          if (kdialog::bstext(text_nr(3790, "Variablentext"), text, kTxvText) != 0) return 0;
        } while (kbase::used_length(text) == 0);
        txv_text_default = std::string(kbase::trim_right(text));
        if (suchen(name) != 0) {
          OUT24(text_nr(3791, "Variable existiert schon"));
          continue;
        }
        if (!speichern_neu(name, text)) {
          OUT24("Variablenfeld ist voll");
          return 1;
        }
        break;
      }
      break;
    }
    case 2:
    case 3: {  // ändern, löschen
      if (T.anzahl <= 0) {
        OUT24("Keine Variablen vorhanden");
        return 1;
      }
      for (;;) {
        std::int64_t k = variable_waehlen();
        if (k == 0) return 0;
        std::string name(name_von(k));
        if (w == 3) {
          std::int64_t slot = 0;
          TXV_LOESCHEN(name, slot);
          if (slot <= 0) {
            OUT24(text_nr(3792, "Variable nicht gefunden"));
            continue;
          }
          break;
        }
        std::string v;
        // Lookups take predefined names first and then the first slot of that name. A slot they
        // would not reach is therefore not offered for change.
        if (vordefiniert(name, v) || suchen(name) != k) {
          OUT24(text_nr(3792, "Variable nicht gefunden"));
          continue;
        }
        // Quoted, because the answer is otherwise read only up to its first blank; the two extra
        // places are for the quotes.
        std::string text = kbase::pad(kbase::quoted_item(text_von(k), kTxvText + 2), kTxvText + 2);
        do {
          if (kdialog::bstext(text_nr(3790, "Variablentext"), text, kTxvText + 2) != 0) return 0;
        } while (kbase::used_length(text) == 0);
        kbase::put_fixed(T.text[k - 1], kTxvText, text.substr(0, kTxvText));
        break;
      }
      break;
    }
    case 4: {  // importieren
      std::string p;
      if (datei_fragen(p) != 0) return 1;
      std::int64_t jn = 0;
      if (Q_JN(text_nr(3793, kbase::L1("vorhandene Variablen überschreiben ?")), jn) != 0) return 0;
      // On failure nothing is saved to the project file.
      if (TXV_IMPORTIEREN(jn, p) != 0) return 1;
      break;
    }
    case 5: {  // exportieren
      if (T.anzahl <= 0) {
        OUT24("Keine Variablen vorhanden");
        return 1;
      }
      std::string p;
      if (datei_fragen(p) != 0) return 1;
      // Exporting changes no variable, so it returns without the save below.
      return TXV_EXPORTIEREN(p);
    }
    case 6: {  // alle löschen, only when the user says so
      std::int64_t jn = 0;
      if (Q_JN(kbase::L1("alle Variablen löschen ?"), jn) != 0 || jn != 1) return 0;
      TXV_ALLE_LOESCHEN();
      break;
    }
  }
  // Reached only by the branches that may have changed the table; cancelled and failed ones have
  // returned before.
  speichern_und_zeigen();
  return 0;
}
