/*
 * Builds the two speech grammars as XML text in memory and hands the window the same list of
 * commands and macros. Both tables are joined into one numbering: entries from 1 up to the number
 * of commands are commands, the macros follow. Texts from the tables pass through the masking
 * before they enter the XML, so the command and macro tables must be filled before the grammars
 * are written. Each finished text is compared with the file on disk and written only when it
 * differs. The window's accessor reads the tables at the moment of the call and gets the texts
 * unmasked.
 */
#include "shell/sprachgrammatik.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "platform/sprache.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sysdatei.h"

namespace kshell {
namespace {

// The replacement of one character, or empty when it stays.
std::string ersatz(char c) {
  // Where char is signed, an umlaut is a negative number and would match none of the cases below;
  // hence the cast.
  const unsigned char u = static_cast<unsigned char>(c);
  switch (u) {
    case 0xC4: return "&#196;";
    case 0xD6: return "&#214;";
    case 0xDC: return "&#220;";
    case 0xE4: return "&#228;";
    case 0xF6: return "&#246;";
    case 0xFC: return "&#252;";
    case 0xDF: return "&#223;";
    case 0xB0: return " Grad";
    case '"': return "&quot;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    // An ampersand alone would make the file unreadable XML.
    case '&': return "&amp;";
    default: break;
  }
  // The code point is put together again from the UTF-8 bytes. With C3 A9 the two-byte branch
  // gives 3 * 64 + 41 = 233, so the result is "&#233;". Three bytes go the same way with one more
  // group of six bits.
  if (u >= 0x80) {
    // Any other 8-bit character as its character reference: the file has no
    // encoding declaration, so it must stay plain ASCII.
    const std::string s = kbase::to_utf8(std::string(1, c));
    unsigned cp = 0;
    if (s.size() == 2)
      cp = ((unsigned(static_cast<unsigned char>(s[0])) & 0x1F) << 6) | (static_cast<unsigned char>(s[1]) & 0x3F);
    else if (s.size() == 3)
      cp = ((unsigned(static_cast<unsigned char>(s[0])) & 0x0F) << 12) |
           ((unsigned(static_cast<unsigned char>(s[1])) & 0x3F) << 6) | (static_cast<unsigned char>(s[2]) & 0x3F);
    // The code point is still 0 when the conversion gave neither two nor three bytes; a question
    // mark keeps the place of the character.
    if (cp == 0) return "?";
    return "&#" + std::to_string(cp) + ";";
  }
  // XML 1.0 forbids most control characters even as references, so they become blanks.
  if (u < 0x20) return " ";
  return "";
}

// With 300 commands, entry 302 is macro 2. Callers keep n between 1 and the sum of both tables;
// there is no check here.
std::string name_von(std::int64_t n) {
  if (n <= KOMMANDOTABELLE.anzahl) return std::string(KOMMANDOTABELLE.name_von(n));
  return std::string(MAKROTABELLE.name_von(n - KOMMANDOTABELLE.anzahl));
}

// The phrase of entry n in its field: the description or speech text, else
// the text of a toolbar button for the name; masked; "leer" when blank.
std::string phrase_von(std::int64_t n) {
  std::string p;
  if (n <= KOMMANDOTABELLE.anzahl)
    p = std::string(KOMMANDOTABELLE.beschreibung_von(n));
  else
    p = std::string(MAKROTABELLE.sprache_von(n - KOMMANDOTABELLE.anzahl));
  const std::string name = name_von(n);
  // The button text is looked up only for an entry that has a name, so an unused entry ends up as
  // "leer".
  if (kbase::used_length(p) == 0 && kbase::used_length(name) != 0) p = toolbartext(name);
  p = kbase::pad(p, kSprachPhraseFeld);
  XML_MASKIEREN(p.data(), std::int64_t(p.size()));
  std::string t(kbase::trim_right(p));
  return t.empty() ? "leer" : t;
}

// Used for the ID definition and for the rule of the same entry, which have to carry exactly the
// same name to belong together.
std::string maskierter_name(std::int64_t n) {
  std::string f = kbase::pad(name_von(n), kSprachNameFeld);
  XML_MASKIEREN(f.data(), std::int64_t(f.size()));
  return std::string(kbase::trim_right(f));
}

// A word with a fixed number that does not depend on the tables: its name in the grammar, the
// phrase to be spoken and the ID value.
struct Festwort {
  const char* wort;
  const char* gesprochen;
  int id;
};
// The order counts: "auswahl.xml" takes the entries with index 12 to 15 (Eingabe, enter,
// abbrechen, stop) by position. The words go into the XML unmasked, so a new one must be plain
// ASCII without markup characters. The numbers lie between the choices (41001 to 41020) and the
// commands (from 42001).
constexpr Festwort kFestwoerter[] = {
    {"Zahl-0", "0", 41200}, {"Zahl-1", "1", 41201}, {"Zahl-2", "2", 41202}, {"Zahl-3", "3", 41203},
    {"Zahl-4", "4", 41204}, {"Zahl-5", "5", 41205}, {"Zahl-6", "6", 41206}, {"Zahl-7", "7", 41207},
    {"Zahl-8", "8", 41208}, {"Zahl-9", "9", 41209}, {"Komma", "Komma", 41210}, {"minus", "minus", 41211},
    {"Eingabe", "Eingabe", 41212}, {"enter", "enter", 41213}, {"abbrechen", "abbrechen", 41214},
    {"stop", "stop", 41215}};

// Leaves the DEFINE element open; the caller adds its ID lines and closes it before the first
// rule. Language 2 gets 409, every other number 407.
std::string kopf() {
  std::string s;
  s += "<!--  English-American (409) -->\n";
  s += "<!--  English-UK (809)       -->\n";
  s += "<!--  German (407)           -->\n";
  s += CSYSI4.sprache == 2 ? "<GRAMMAR LANGID=\"409\">\n" : "<GRAMMAR LANGID=\"407\">\n";
  s += "     <DEFINE>\n";
  return s;
}

const char* kEnde = "<!-- End of Grammar definition -->\n</GRAMMAR>\n";

// Name and phrase are inserted as they are, so the caller has to mask them first.
std::string regel(const std::string& name, const std::string& phrase) {
  return "     <RULE NAME=\"" + name + "\" ID=\"" + name + "\" TOPLEVEL=\"ACTIVE\">\n          <P>" + phrase +
         "</P>\n     </RULE>\n";
}

std::string id(const std::string& name, int wert) {
  return "          <ID NAME=\"" + name + "\" VAL=\"" + std::to_string(wert) + "\"/>\n";
}

// Every start writes the grammars again; a file that already holds the
// same text is left as it is (no new file, no wait for the disk).
bool schon_so(const std::string& pfad, const std::string& inhalt) {
  std::ifstream f(kbase::native_path(pfad), std::ios::binary);
  if (!f) return false;
  // One byte more than the expected text is requested, so that a longer file shows up: for 100
  // bytes of text a file of 101 or more yields 101 and counts as different.
  std::string da(inhalt.size() + 1, '\0');
  f.read(da.data(), std::streamsize(da.size()));
  return std::size_t(f.gcount()) == inhalt.size() && da.compare(0, inhalt.size(), inhalt) == 0;
}

int schreiben(const char* datei, const std::string& inhalt) {
  const std::string pfad = schreibpfad(sprachordner(), datei);
  // The write is attempted only when the comparison fails; either way 0 means that the file now
  // holds the text.
  if (schon_so(pfad, inhalt) || detail::textdatei_schreiben(pfad, inhalt) == 0) return 0;
  GKSTERR("sprache", std::string("Fehler beim Schreiben der Datei ") + datei);
  return 1;
}

}  // namespace

std::string xml_maskiert(std::string_view text) {
  std::string r;
  for (char c : text) {
    const std::string e = ersatz(c);
    if (e.empty())
      r += c;
    else
      r += e;
  }
  return r;
}

void sprachliste_anschliessen() {
  KERN_SPRACHE.anzahl = []() {
    int n = 0;
    Q_KOMMANDOANZAHL(n);
    return n;
  };
  KERN_SPRACHE.eintrag = [](int n, std::string& name, std::string& phrase) {
    char a[kKommandoname], b[kMakrosprache];
    int la = 0, lb = 0;
    // The lengths come back as the full field widths, so name and phrase reach the window with
    // their trailing blanks.
    Q_KOMMANDOTEXT(n, la, a, kKommandoname, lb, b, kMakrosprache);
    name.assign(a, std::size_t(la));
    phrase.assign(b, std::size_t(lb));
  };
}

}  // namespace kshell

void XML_MASKIEREN(char* text, std::int64_t laenge) {
  if (laenge <= 0) return;
  const std::string_view t(text, std::size_t(laenge));
  const std::size_t n = kbase::used_length(t);
  if (n == 0) return;
  // The masked text is cut at the field's end, never inside a replacement:
  // a cut character reference would make the file unreadable.
  std::string r;
  for (std::size_t i = 0; i < n; ++i) {
    std::string e = kshell::ersatz(text[i]);
    if (e.empty()) e = std::string(1, text[i]);
    // In a field of 20 with 18 characters filled, a quote would need six more, so the text ends at
    // 18. What follows is dropped too, even if it were short enough to fit.
    if (r.size() + e.size() > std::size_t(laenge)) break;
    r += e;
  }
  kbase::put_fixed(text, std::size_t(laenge), r);
}

int SPRACHGRAMMATIK_SCHREIBEN() {
  using namespace kshell;
  const std::int64_t anzahl = KOMMANDOTABELLE.anzahl + MAKROTABELLE.anzahl;
  std::string k = kopf();
  // Entry n gets the value 42000 + n, the number by which the window finds the command again. The
  // rules below must run over the same entries, since each refers to its definition by name.
  for (std::int64_t n = 1; n <= anzahl; ++n) k += id(maskierter_name(n), kSprachIdBasis + int(n));
  for (const Festwort& f : kFestwoerter) k += id(f.wort, f.id);
  k += "     </DEFINE>\n";
  // The rule names are masked like the definitions, so that a name with a
  // quote or an umlaut keeps the file well-formed.
  for (std::int64_t n = 1; n <= anzahl; ++n) k += regel(maskierter_name(n), phrase_von(n));
  for (const Festwort& f : kFestwoerter) k += regel(f.wort, f.gesprochen);
  k += kEnde;
  int status = schreiben("kommando.xml", k);

  std::string wort = kbase::pad(text_nr(3675, "Auswahl"), 80);
  XML_MASKIEREN(wort.data(), std::int64_t(wort.size()));
  const std::string w(kbase::trim_right(wort));
  // The name of a choice, such as "Auswahl 3", serves as ID, as rule name and as one of its five
  // phrases.
  auto wahl = [&](int i) { return w + " " + std::to_string(i); };
  std::string a = kopf();
  for (int i = 1; i <= kAuswahlEintraege; ++i) a += id(wahl(i), kAuswahlIdBasis + i);
  for (int j = 12; j < 16; ++j) a += id(kFestwoerter[j].wort, kFestwoerter[j].id);
  a += "     </DEFINE>\n";
  for (int i = 1; i <= kAuswahlEintraege; ++i) {
    const std::string s = std::to_string(i);
    a += "     <RULE NAME=\"" + wahl(i) + "\" ID=\"" + wahl(i) + "\" TOPLEVEL=\"ACTIVE\" DYNAMIC=\"TRUE\">\n";
    a += "          <LIST>\n";
    a += "               <P>" + s + "</P>\n";
    a += "               <P>" + wahl(i) + "</P>\n";
    a += "               <P>Wahl " + s + "</P>\n";
    a += "               <P>Option " + s + "</P>\n";
    a += "               <P>Nummer " + s + "</P>\n";
    a += "          </LIST>\n";
    a += "     </RULE>\n";
  }
  for (int j = 12; j < 16; ++j) a += regel(kFestwoerter[j].wort, kFestwoerter[j].gesprochen);
  a += kEnde;
  // The second file is written even if the first one failed, and the status stays 1 if either of
  // them did.
  status |= schreiben("auswahl.xml", a);
  return status;
}

void Q_KOMMANDOANZAHL(int& anzahl) { anzahl = int(KOMMANDOTABELLE.anzahl + MAKROTABELLE.anzahl); }

// The two width arguments are ignored: the buffers must hold kKommandoname and kMakrosprache
// characters. A number outside both tables gives blank fields, still with the full lengths.
void Q_KOMMANDOTEXT(const int& n, int& name_laenge, char* name, std::int64_t, int& phrase_laenge, char* phrase,
                    std::int64_t) {
  name_laenge = int(kKommandoname);
  phrase_laenge = int(kMakrosprache);
  std::memset(name, ' ', kKommandoname);
  std::memset(phrase, ' ', kMakrosprache);
  const std::int64_t nk = KOMMANDOTABELLE.anzahl;
  if (n >= 1 && n <= nk) {
    std::memcpy(name, KOMMANDOTABELLE.name[n], kKommandoname);
    // A description is copied into a field of the macro's speech width, so kKommandobeschreibung
    // must not exceed kMakrosprache; likewise kMakroname must not exceed kKommandoname.
    std::memcpy(phrase, KOMMANDOTABELLE.beschreibung[n], kKommandobeschreibung);
  } else if (n > nk && n - nk <= MAKROTABELLE.anzahl) {
    std::memcpy(name, MAKROTABELLE.name[n - nk], kMakroname);
    std::memcpy(phrase, MAKROTABELLE.sprache[n - nk], kMakrosprache);
  }
}
