// Shell services that need no window: folders and names, version, language,
// the registry stand-in, disk space, the program folder, and the rules of the
// open-file dialog (the dialog itself is shown by the window library).
//
// Texts passed in are a field and its length; trailing blanks are removed.
// Texts returned fill the caller's field and pad it with blanks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kshell {

constexpr int kVersionNummer = 2703;
constexpr const char* kVersionText = "27.03";
constexpr const char* kRegistryBasis = "Software\\VELUMTEC\\";
constexpr const char* kStandardInstallordner = "C:\\WinKALMO64\\";
constexpr std::size_t kTitelLaenge = 256;
constexpr std::size_t kPfadLaenge = 1024;

struct Pfade {
  std::string install = kStandardInstallordner;  // ends in a backslash
  int sprache = 1;
  std::string sprachordner = std::string(kStandardInstallordner) + "deu\\";
  std::string bsp = std::string(kStandardInstallordner) + "bsp\\";  // working folder
  std::string bitmapordner = std::string(kStandardInstallordner) + "user\\";
  std::string projektdatei;
  std::string planname;
  std::string titel = "WinKALMO64-w64";
  std::string programmdatei;  // full path of the program file (empty: /proc/self/exe)
};
extern Pfade P;

// The text of a field without trailing blanks (and cut at a NUL).
std::string feld_text(const char* text, int laenge);
// Copies the value into the field and pads it with blanks (cut to the field).
void feld_fuellen(char* feld, int laenge, const std::string& wert);

// Registry stand-in: the string value of a key below the maker's key, or
// nothing (result: 2, "file not found"). Keys and names are compared
// without regard to case. By default the base library's settings
// (environment, then the ini files); tests may put their own.
extern bool (*registry_haken)(const std::string& schluessel, const std::string& name,
                              std::string& wert);

// The install folder after the start-up rule: the registry value
// "InstallPath" with a final backslash, or the default when empty or missing.
std::string installordner_bestimmen();
// The folder used when the registry names none (the start-up sets it to the
// installation beside the program).
extern std::string standard_installordner;
// Sets the install folder and the folders derived from it.
void installordner_setzen(const std::string& ordner);

// The native form of a path as the program builds it.
std::string nativ(const std::string& pfad);

// Builds the title text from the project file and the plan name.
void titel_bauen();
extern void (*titel_haken)(const std::string& titel);  // the window shows it

// The open-file dialog's file types.
struct Dateityp {
  const char* filter;
  const char* muster;
  const char* endung;
  bool abschneiden;
};
const Dateityp& dateityp(int typ);
constexpr int kDateitypen = 14;
const Dateityp& dateityp_nr(int n);  // 1..14 in the order offered
// Asks the window for a file: start folder, title, filters (in order), the
// index (0-based) shown first, default extension; the chosen path as the
// system names it (native, UTF-8) or false when cancelled.
extern bool (*dateiwahl_haken)(const std::string& ordner, const std::string& titel, int erster,
                               const std::string& endung, std::string& gewaehlt);
// True while a command asks for a file it is going to write: the window's
// file dialog is then a save dialog. Set for one question by a Speicherwahl.
extern bool dateiwahl_speichern;
struct Speicherwahl {
  bool vorher = dateiwahl_speichern;
  Speicherwahl() { dateiwahl_speichern = true; }
  ~Speicherwahl() { dateiwahl_speichern = vorher; }
  Speicherwahl(const Speicherwahl&) = delete;
  Speicherwahl& operator=(const Speicherwahl&) = delete;
};

// Speech output hook target, message boxes and opening files are in the
// window library; their routines are declared here for the core.
extern void (*meldung_haken)(int art, const std::string& text);  // 0 info, 1 error

// Said beside the command's work: where it takes nothing from the
// keyboard, so that every key the user types goes on to the command line
// or the prompt and the command's own message stays in view. The window's
// status line shows every failure that still holds (the automatic backup,
// a settings, colour or font file that cannot be written), in the order
// they began, each marked and cut on its own, and behind them the last
// information; a failure that begins comes with a short sound. The
// transcript gets "STATUS: " and each text as it is said. Texts 8-bit.
//
// An information, or the end of something (art 0), or a failure that
// passes with it (art 1): shown until the next one. Said before the window
// shows its status line (no FA.statuszeile yet: the start-up's readers),
// each is kept and shown, one after the other, once it does.
void nebenbei_melden(int art, const std::string& text);
struct Statuseintrag;  // platform/fensterprozedur.h
// The window shows its status line from now on (FA.statuszeile := zeigen):
// what was said before stands in it, with a sound when a failure is among
// it.
void statuszeile_anschliessen(void (*zeigen)(const std::vector<Statuseintrag>& eintraege, bool piepsen));
// A failure of a source beside the work (a file's native path, or the
// name of a piece of work): it holds, under its source, until that source
// goes through again (nebenbei_behoben). When it begins, or its text
// changes, it is said and goes into the error file; said again as it was
// (the next try failing alike), nothing more. True when it began or changed.
bool nebenbei_fehler(const std::string& quelle, const std::string& text);
// The source went through: its failure leaves the status line, and where
// one held, `text` (when not empty) is said as an information and goes
// into the error file. True when a failure held.
bool nebenbei_behoben(const std::string& quelle, const std::string& text = {});
// The failures that hold, in the order they began: source and text.
struct Nebenbeifehler {
  std::string quelle, text, zeit;  // zeit: "HH:MM" when it began
};
const std::vector<Nebenbeifehler>& nebenbei_fehler_jetzt();
// One line into the error file, not counted (filled at start-up; empty:
// the line is lost).
extern void (*fehlerdatei_haken)(const std::string& text);

}  // namespace kshell

void W_Q_SYSPFAD(int& laenge_aus, char* feld, int feldlaenge);
void W_Q_VERSIONSTEXT(char* feld, int feldlaenge);
void W_Q_VERSION(int& nummer);
void W_S_SPRACHE(const int& nummer);
void W_S_BSPPFAD(const char* text, int laenge);
void W_S_PROJEKTDATEI(const char* text, int laenge);
void W_S_PLANNAME(const char* text, int laenge);
void W_Q_PROGRAMMPFAD(char* feld, int feldlaenge);
int W_REGISTRY_LESEN(const char* schluessel, int schluessel_laenge, const char* name,
                     int name_laenge, char* feld, int feldlaenge, int& laenge_aus);
void W_PLATTENPLATZ(const char* pfad, int laenge, int& gesamt, int& frei);
void W_INFO_BOX(const char* text, int laenge);
void W_FEHLER_BOX(const char* text, int laenge);
// The file dialog, starting in the folder in feld: the file chosen comes
// back in feld in the program's form (kbase::windows_path: "P:\..." under
// a drive's folder), its extension cut for the types that name files
// without it; blank when cancelled.
void W_DATEIWAHL(char* feld, int feldlaenge, const int& typ, const char* prompt, int prompt_laenge);
void W_TITEL();
