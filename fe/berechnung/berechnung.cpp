#include "fe/berechnung/berechnung.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/sysservice.h"
#include "core/base/textdatei.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/bewehrung_lesen.h"
#include "fe/berechnung/kinematik.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/start.h"
#include "plans/check.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"

namespace {

void fehlerbox(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

// The name of the base name's file with the extension, as the program
// builds it (8-bit); empty when it does not fit.
std::string dateiname(std::string_view basis, std::string_view endung) {
  char name[1024];
  TEXTUM(basis, name, sizeof name, endung, 1024);
  return std::string(kbase::trim_right(std::string_view(name, sizeof name)));
}

// The same file, native; empty when the name does not fit.
std::string datei(std::string_view basis, std::string_view endung) {
  const std::string n = dateiname(basis, endung);
  return n.empty() ? std::string() : kbase::native_path(n);
}

// A routine's tag in the solver's protocol ("<ROOT> CUTHIL"): the folder
// tag in angle brackets and one word.
bool routinenmarke(std::string_view z) {
  if (z.empty() || z.front() != '<') return false;
  const std::size_t zu = z.find('>');
  if (zu == std::string_view::npos) return false;
  const std::string_view rest = kbase::trim_right(z.substr(zu + 1));
  const std::size_t wort = rest.find_first_not_of(' ');
  return wort != std::string_view::npos && rest.find(' ', wort) == std::string_view::npos;
}

bool enthaelt_gross(std::string_view z, std::string_view was) {
  std::string g(z);
  for (char& c : g) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return g.find(was) != std::string::npos;
}

// The stops the solver writes into its protocol before it ends with a
// failure, by a text of the stop's line, and what they mean to the user.
// The first that the protocol holds is the reason.
struct Stopptext {
  const char* protokoll;  // the solver's text (8-bit as it writes it)
  const char* grund;      // the reason in the user's words (UTF-8)
};
// WinSULM runs only on a model whose rigid movements the program's own
// check found held (kinematik_melden refuses the others first): where its
// factorisation or its equilibrium check stops, the drawn model stands, and
// it is so slender or so softly held that its stiffness lies within the
// rounding (a wall on a pin and a spring of 1e-7 kN/m), not kinematic.
constexpr const char* kSchlank =
    "Das System steht, ist aber so schlank oder so weich gelagert, dass WinSULM seine Steifigkeit nicht von "
    "Rundungsfehlern unterscheiden kann";
constexpr const char* kNichtDefinit =
    "Das System steht, ist aber so schlank oder so weich gelagert, dass WinSULM seine Steifigkeit nicht von "
    "Rundungsfehlern unterscheiden kann, oder es hat eine negative Steifigkeit";
constexpr const char* kSpeicher = "Der Arbeitsspeicher von WinSULM reicht nicht aus";
constexpr const char* kVerzerrt = "Ein FE-Element ist zu stark verzerrt (Jacobi-Determinante nicht positiv)";
constexpr const char* kNichtLesbar = "WinSULM kann seine Eingabedatei nicht lesen";
constexpr const char* kEModul = "Der E-Modul eines Elements ist nicht größer als 0";
constexpr Stopptext kStopptexte[] = {
    // the factorisations of the stiffness matrix: a pivot of 0, or one
    // within the rounding
    {"STOP - Stiffness matrix not positve definite", kSchlank},
    {"ZERO PIVOT EQUATION", kSchlank},
    // a small dense matrix (an element's inner modes, displacement control)
    {"S I N G U L A E R E   M A T R I X",
     "WinSULM findet eine singuläre Matrix: ein FE-Element ist entartet, oder das System ist zu weich gelagert"},
    // those that cannot tell 0 from below 0
    {"STOP - Steifigkeitsmartix nicht pos.definit", kNichtDefinit},
    {"Matrix nicht pos.  definit", kNichtDefinit},
    {"Matrizen nicht positiv definit", kNichtDefinit},
    {"nicht pos. pivot in Gleichung", kNichtDefinit},
    // a clearly negative pivot after the factorisation: a negative
    // stiffness, or a stiffness that rounding made negative
    {"nicht positiv definit: negatives Pivot", kNichtDefinit},
    // the linear run's check of its load cases: forces that do not balance
    // the loads are the rounding of a movement that hardly anything holds
    // (the node that moves most follows)
    {"Lasten und Lagerkraefte nicht im Gleichgewicht",
     "Die Lagerkräfte stehen nicht im Gleichgewicht mit den Lasten: das System steht, ist aber so schlank oder so "
     "weich gelagert, dass Rundungsfehler die Kräfte verfälschen"},
    // numbering: nodes that no element joins to the rest
    {"Knoten ohne Verbindung zum Startknoten", "Das FE-Netz besteht aus Teilen, die sich nicht berühren"},
    {"Stufen ab Startknoten", "Das FE-Netz ist zu lang für die Knotennummerierung"},
    // storage and files
    {"Storage exceeded by", kSpeicher},
    {"Speicher ist nicht ausreichend", kSpeicher},
    {"wahrscheinlich ist die Platte voll", "Die Festplatte ist wahrscheinlich voll"},
    // reading the input: no number where one is read, or one out of its
    // range (the lines after it name the line and the range)
    {"ERROR: reading file", kNichtLesbar},
    {"number out of range", kNichtLesbar},
    // geometry and material of the elements
    {"Elementflaeche < 0.0", "Ein FE-Element hat keine positive Fläche"},
    // a material set's E modulus not above 0 (the input's line after it)
    {": E-Modul ", kEModul},
    // an element's Jacobian determinant not above 0 at a point or at its
    // centre (plates, layered plates, walls)
    {"nnode, det, r, s", kVerzerrt},
    {"det0, r, s", kVerzerrt},
    {"zero or negative jacobian determinant", kVerzerrt},
    {"Elementseite 1 ist < 1.d-7", "Ein FE-Element hat eine Seite der Länge null"},
    {"Stablaenge Null", "Ein Stab hat die Länge null"},
    {"Stablänge von Element", "Ein Stab ist zu kurz"},
    // the nonlinear runs
    {"Verschiebungen nicht endlich (Mechanismus)", "Das System wird durch Fließgelenke zum Mechanismus"},
    {"Konvergenzmass nicht endlich", "Die Gleichgewichtsiteration konvergiert nicht"},
    {"Stab an seiner Knicklast", "Ein Stab erreicht seine Knicklast"},
};

// The equation a stop names: " Gleichung n: Knoten k, Richtung j".
bool gleichung_lesen(std::string_view z, std::int64_t& knoten, int& richtung) {
  long long n = 0, k = 0;
  int j = 0;
  const std::string t(z);
  if (std::sscanf(t.c_str(), " Gleichung %lld: Knoten %lld, Richtung %d", &n, &k, &j) != 3 || k < 1) return false;
  knoten = k;
  richtung = j;
  return true;
}

// The corner of an element in the lines after its Jacobian stop: its
// number 1 first, its x and y last ("  1  0.0446582 ... 0.0000000
// 0.0000000").
bool erste_ecke_lesen(std::string_view z, double& x, double& y) {
  std::vector<double> w;
  std::string t(z);
  const char* p = t.c_str();
  for (char* e = nullptr;; p = e) {
    const double v = std::strtod(p, &e);
    if (e == p) break;
    w.push_back(v);
  }
  while (*p == ' ') ++p;
  if (*p != '\0' || w.size() < 5 || w.front() != 1.0) return false;
  x = w[w.size() - 2];
  y = w[w.size() - 1];
  return true;
}

// What the solver's protocol (native path) says of a failed run: the first
// kBerichtZeilenMax lines that say ERROR, "E R R O R" or FEHLER in any case
// (without their leading blanks, not the tags of the failing routines nor
// the line of a normal end), and its first stop of the table with what the
// lines after it name: the node and direction of a pivot's equation, the
// input's line and a number out of its range of a reading stop, the first
// corner of a distorted element.
struct Protokollbefund {
  std::vector<std::string> fehlerzeilen;
  const char* grund = nullptr;
  std::int64_t knoten = 0;
  int richtung = 0;
  long long zeile = 0;                  // reading: the input's line
  std::string wert, unten, oben;        // reading: the number and its range
  bool ecke = false;                    // distorted: its first corner
  double x = 0.0, y = 0.0;
};

// The lines after a stop: what they name of it.
void stopp_einzelheiten(std::string_view t, Protokollbefund& b) {
  if (b.grund == kNichtLesbar) {
    char a[32], o[32];
    long long n = 0;
    if (b.zeile == 0 && std::sscanf(std::string(t).c_str(), "line %lld", &n) == 1) b.zeile = n;
    if (const auto p = t.find("number out of range :"); p != std::string_view::npos) {
      const std::string_view w = kbase::trim_right(t.substr(p + 21));
      b.wert = w.substr(std::min(w.size(), w.find_first_not_of(' ')));
    }
    if (std::sscanf(std::string(t).c_str(), "number should be between %31s and %31s", a, o) == 2) b.unten = a, b.oben = o;
  } else if (b.grund == kEModul) {
    // "ERROR Materialsatz 3: E-Modul -5 nicht zulaessig (> 0), Eingabezeile 57"
    const auto p = t.find(": E-Modul "), z = t.find("Eingabezeile ");
    if (p != std::string_view::npos && b.wert.empty()) {
      const std::string_view w = t.substr(p + 10);
      b.wert = w.substr(0, w.find(' '));
    }
    if (z != std::string_view::npos && b.zeile == 0) b.zeile = std::atoll(std::string(t.substr(z + 13)).c_str());
  } else if (b.grund == kVerzerrt) {
    if (!b.ecke) b.ecke = erste_ecke_lesen(t, b.x, b.y);
  } else if (b.knoten == 0) {
    gleichung_lesen(t, b.knoten, b.richtung);
  }
}

Protokollbefund protokoll_lesen(const std::string& protokoll) {
  Protokollbefund b;
  static const std::vector<std::string> texte = [] {
    std::vector<std::string> t;
    for (const Stopptext& s : kStopptexte) t.push_back(kbase::L1(s.protokoll));
    return t;
  }();
  kbase::Textleser leser(protokoll, 1024);
  for (std::string z; leser.next(z);) {
    const std::size_t a = z.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    const std::string_view t = kbase::trim_right(std::string_view(z).substr(a));
    if (!b.grund) {
      for (std::size_t i = 0; i < texte.size() && !b.grund; ++i)
        if (t.find(texte[i]) != std::string_view::npos) b.grund = kStopptexte[i].grund;
    }
    // The stop's own line may name the number out of range too.
    if (b.grund) stopp_einzelheiten(t, b);
    if (b.fehlerzeilen.size() >= kfe::kBerichtZeilenMax || routinenmarke(t) || enthaelt_gross(t, "OHNE FEHLER"))
      continue;
    if (enthaelt_gross(t, "ERROR") || enthaelt_gross(t, "E R R O R") || enthaelt_gross(t, "FEHLER"))
      b.fehlerzeilen.emplace_back(t);
  }
  return b;
}

// The place of node k in the solver input (native path): the lines of its
// node table (after the line with "KNOTENKOORDINATEN"), the node's number
// first and its x, y, z last. false when the table does not hold it.
bool knotenort(const std::string& eingabe, std::int64_t k, double& x, double& y) {
  kbase::Textleser leser(eingabe, 1024);
  bool tabelle = false;
  for (std::string z; leser.next(z);) {
    if (!tabelle) {
      tabelle = z.find("KNOTENKOORDINATEN") != std::string::npos;
      continue;
    }
    std::vector<std::string> w;
    std::size_t a = 0;
    while ((a = z.find_first_not_of(" ;", a)) != std::string::npos) {
      const std::size_t e = z.find_first_of(" ;", a);
      w.push_back(z.substr(a, e == std::string::npos ? std::string::npos : e - a));
      a = e;
    }
    char* ende = nullptr;
    if (w.size() < 4) return false;
    const long long n = std::strtoll(w[0].c_str(), &ende, 10);
    if (*ende != '\0') return false;
    if (n != k) continue;
    char* ex = nullptr;
    char* ey = nullptr;
    x = std::strtod(w[w.size() - 3].c_str(), &ex);
    y = std::strtod(w[w.size() - 2].c_str(), &ey);
    return *ex == '\0' && *ey == '\0';
  }
  return false;
}

bool ausfuehrbar(const std::string& pfad) {
  struct stat st {};
  return !pfad.empty() && ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(pfad.c_str(), X_OK) == 0;
}

// The result files of the base name deleted (before a calculation, before
// a run, and after a run that was broken off). 0; 1 when one of them is
// there and cannot be deleted: its name (8-bit) and the system's reason in
// `nicht` and `fehler` (the first such file).
int ergebnisse_loeschen(std::string_view basis, std::string* nicht = nullptr, int* fehler = nullptr) {
  int r = 0;
  for (const char* e : kfe::kErgebnisEndungen) {
    const std::string d = datei(basis, e);
    if (d.empty() || ::unlink(d.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) continue;
    if (r == 0 && nicht) *nicht = dateiname(basis, e);
    if (r == 0 && fehler) *fehler = errno;
    r = 1;
  }
  return r;
}

// The files a calculation of the base name writes besides the results:
// the solver input, its companion, the load record and load-case files and
// the solver's log, written again; its protocol, listing and data file,
// removed before the run as the results are.
constexpr const char* kEingabeEndungen[] = {"slm", "slmz", "str", "lvg", "log"};
constexpr const char* kLaufEndungen[] = {"inf", "aus", "dat"};

// Before anything of an earlier run is deleted: every file the calculation
// writes can be put in place (kbase::replace_refused: a file that is there
// this user may write or replace in its folder, one that goes first he may
// remove; a new one he may make). 0; 1 with the first file that cannot
// and the system's reason on the message line, in the error file and in a
// box: nothing is deleted then, so a colleague's refused calculation
// leaves another's results as they were.
int dateien_pruefen(std::string_view basis) {
  std::vector<std::pair<const char*, bool>> endungen;
  for (const char* e : kEingabeEndungen) endungen.emplace_back(e, false);
  for (const char* e : kLaufEndungen) endungen.emplace_back(e, true);
  for (const char* e : kfe::kErgebnisEndungen) endungen.emplace_back(e, true);
  for (const auto& [e, entfernt] : endungen) {
    const std::string d = datei(basis, e);
    const int grund = d.empty() ? 0 : kbase::replace_refused(d, entfernt);
    if (grund == 0) continue;
    struct stat st {};
    const std::string t = kbase::failure_text(::stat(d.c_str(), &st) == 0
                                                  ? "Keine Berechnung: Datei kann nicht ersetzt werden"
                                                  : "Keine Berechnung: Datei kann nicht angelegt werden",
                                              grund, dateiname(basis, e));
    OUT24(t);
    GKSERR(t);
    fehlerbox(t);
    return 1;
  }
  return 0;
}

// The evaluation lets go of the files it holds open. 0; 1 with the box that
// names the file that could not be closed and the reason.
int auswertung_schliessen() {
  std::string name;
  int grund = 0;
  if (!kfe::AUSWERTUNG.dateien_schliessen || kfe::AUSWERTUNG.dateien_schliessen(&name, &grund) == 0) return 0;
  std::string warum(kbase::write_failure_reason(grund));
  if (warum.empty() && grund != 0) warum = std::strerror(grund);
  const std::string t =
      kbase::failure_text_words(kbase::L1("Es trat ein Fehler beim Schliessen der Datei auf"), warum, name);
  GKSERR(t);
  fehlerbox(t);
  return 1;
}

// The solver input the writer made (the input, its companion, the load
// record and load-case files), for a model that is not calculated.
void eingabe_loeschen(std::string_view basis) {
  for (const char* e : {"slm", "slmz", "str", "lvg"})
    if (const std::string d = datei(basis, e); !d.empty()) ::unlink(d.c_str());
}

constexpr const char* kAbgebrochen = "Die Berechnung durch WinSULM wurde abgebrochen.";

std::string text_ohne_null(std::string_view feld) {
  const std::size_t null = feld.find('\0');
  return std::string(kbase::trim_right(feld.substr(0, null)));
}

}  // namespace

namespace kfe {

std::string stoppgrund_text(std::string_view grund, std::int64_t knoten, int richtung, bool ort, double x, double y) {
  static constexpr const char* kRichtungen[7] = {"",
                                                 "Verschiebung x",
                                                 "Verschiebung y",
                                                 "Verschiebung z",
                                                 "Verdrehung um x",
                                                 "Verdrehung um y",
                                                 "Verdrehung um z"};
  std::string t = kbase::L1(grund);
  if (knoten >= 1) {
    t += ": Knoten " + std::to_string(knoten);
    if (richtung >= 1) {
      t += ", Richtung " + std::to_string(richtung);
      if (richtung <= 6) t += std::string(" (") + kRichtungen[richtung] + ")";
    }
  }
  if (ort) {
    char z[80];
    std::snprintf(z, sizeof z, " bei x=%.3f y=%.3f", x, y);
    t += z;
  }
  return t;
}

int basisname_pruefen(std::string_view basis) {
  const std::string_view name = kbase::file_part(kbase::trim_right(basis));
  if (!name.empty() && name != "." && name != "..") return 0;
  const std::string t = kbase::L1("Ungültiger Name der WinSULM Eingabedatei: ") + std::string(kbase::trim_right(basis));
  OUT24(t);
  fehlerbox(t);
  return 1;
}

std::vector<std::string> winsulm_kandidaten() {
  std::vector<std::string> k;
  // 1. the folder of the running program
  char feld[kshell::kPfadLaenge];
  std::memset(feld, ' ', sizeof feld);
  W_Q_PROGRAMMPFAD(feld, static_cast<int>(sizeof feld));
  const std::string programmordner = text_ohne_null(std::string_view(feld, sizeof feld));
  if (!programmordner.empty()) k.push_back(programmordner + kWinsulmDatei);
  std::string ordner;
  // 2. the FE folder of the installation
  ordner = text_ohne_null(std::string_view(CSYSCH.installordner, kCsyschPfad));
  if (!ordner.empty()) k.push_back(kbase::join_path(kbase::join_path(ordner, "fem\\"), kWinsulmDatei));
  // 3. the registry value, its text followed directly by the file name
  std::memset(feld, ' ', sizeof feld);
  int laenge = 0;
  const std::string schluessel = kWinsulmDatei, wert = "WSULM";
  if (W_REGISTRY_LESEN(schluessel.data(), static_cast<int>(schluessel.size()), wert.data(),
                       static_cast<int>(wert.size()), feld, static_cast<int>(sizeof feld), laenge) == 0 &&
      laenge > 0) {
    ordner = text_ohne_null(std::string_view(feld, std::size_t(laenge)));
    if (!ordner.empty()) k.push_back(ordner + kWinsulmDatei);
  }
  // 4. the environment variable, up to its first blank
  char umgebung[kshell::kPfadLaenge];
  if (UMGEBUNG_LESEN(kWinsulmDatei, umgebung) > 0 && umgebung[0] != ' ') {
    const std::string_view u(umgebung, sizeof umgebung);
    k.push_back(std::string(u.substr(0, u.find(' '))) + kWinsulmDatei);
  }
  // 5. the solver's folder of the build beside the running program: a
  // program started from its build tree finds its own solver without any
  // setting, and every setting above still goes first
  if (!programmordner.empty()) k.push_back(programmordner + "solver/" + kWinsulmDatei);
  return k;
}

std::string winsulm_finden() {
  for (const std::string& k : winsulm_kandidaten()) {
    const std::string pfad = kbase::native_path(k);
    if (ausfuehrbar(pfad)) return pfad;
  }
  return {};
}

namespace {

// The end of a solver run judged, without the protocol.
WinsulmLauf lauf_beurteilen(const std::string& programm, std::string_view basis, const kbase::ProgramBreak& abbruch) {
  WinsulmLauf lauf;
  ergebnisse_loeschen(basis);
  const std::string log = datei(basis, "log");
  const std::string sul = datei(basis, "sul");
  if (log.empty() || sul.empty()) {
    lauf.ergebnis = -1;
    lauf.grund = "Dateiname zu lang";
    return lauf;
  }
  kbase::ProgramEnd ende;
  // The solver is given the system's name of its input: its start takes
  // the program's name of it, so that the name is converted once each way.
  if (kbase::run_program_logged({programm, kbase::native_path(basis)}, log, ende, abbruch) != 0) {
    lauf.ergebnis = -1;
    lauf.grund = ende.log_failed ? kbase::failure_text("Fehler beim Schreiben der Datei", ende.error,
                                                       dateiname(basis, "log"))
                                 : kbase::L1("WinSULM konnte nicht gestartet werden: ") +
                                       kbase::from_utf8(std::strerror(ende.error));
    return lauf;
  }
  if (ende.broken) {
    // Whatever the stopped solver had written is no result.
    ergebnisse_loeschen(basis);
    lauf.ergebnis = -1;
    lauf.abgebrochen = true;
    lauf.grund = kAbgebrochen;
    return lauf;
  }
  if (ende.signal != 0) {
    lauf.ergebnis = -1;
    lauf.grund = "WinSULM wurde durch das Signal " + std::to_string(ende.signal) + " beendet";
    return lauf;
  }
  // The exit code as the signed 8-bit number it was given as.
  const int code = ende.exit_code > 127 ? ende.exit_code - 256 : ende.exit_code;
  if (code != 0) {
    lauf.ergebnis = code == -2 ? -2 : -1;
    lauf.grund = "WinSULM endete mit dem Code " + std::to_string(code);
    return lauf;
  }
  struct stat st {};
  if (::stat(sul.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    lauf.ergebnis = -1;
    lauf.grund = "WinSULM hat keine Modelldatei geschrieben: " + dateiname(basis, "sul");
  }
  return lauf;
}

}  // namespace

WinsulmLauf winsulm_lauf(const std::string& programm, std::string_view basis, const kbase::ProgramBreak& abbruch) {
  // The protocol, listing and data file of an earlier run are not this
  // run's: a solver that fails before it writes its own leaves none, and
  // each is made anew with the rights of the input.
  const std::string protokoll = datei(basis, "inf");
  for (const char* e : kLaufEndungen)
    if (const std::string d = datei(basis, e); !d.empty()) std::remove(d.c_str());
  WinsulmLauf lauf = lauf_beurteilen(programm, basis, abbruch);
  if (lauf.ergebnis != 0 && !lauf.abgebrochen && !protokoll.empty()) {
    lauf.protokoll = dateiname(basis, "inf");
    Protokollbefund b = protokoll_lesen(protokoll);
    lauf.fehlerzeilen = std::move(b.fehlerzeilen);
    if (b.grund) {
      bool ort = b.ecke;
      double x = b.x, y = b.y;
      if (b.knoten > 0) {
        const std::string eingabe = datei(basis, "slm");
        ort = !eingabe.empty() && knotenort(eingabe, b.knoten, x, y);
      }
      lauf.stoppgrund = stoppgrund_text(b.grund, b.knoten, b.richtung, ort, x, y);
      if (b.zeile > 0) lauf.stoppgrund += ": Zeile " + std::to_string(b.zeile);
      if (!b.wert.empty()) {
        lauf.stoppgrund += (b.zeile > 0 ? ", Wert " : ": Wert ") + b.wert;
        if (!b.unten.empty()) lauf.stoppgrund += " nicht zwischen " + b.unten + " und " + b.oben;
      }
    }
  }
  return lauf;
}

int ergebnisse_entfernen(std::string_view basis) {
  std::string nicht;
  int fehler = 0;
  if (ergebnisse_loeschen(basis, &nicht, &fehler) == 0) return 0;
  const std::string t =
      kbase::failure_text(kbase::L1("Ergebnisse einer früheren Berechnung können nicht gelöscht werden"), fehler, nicht);
  OUT24(t);
  GKSERR(t);
  fehlerbox(t);
  return 1;
}

int winsulm_rechnen(std::string_view basis) {
  const std::string programm = winsulm_finden();
  if (programm.empty()) {
    fehlerbox("Es gibt keinen Pfad zu WinSULM");
    return 1;
  }
  if (auswertung_schliessen() != 0) return 1;
  kbase::ProgramBreak abbruch;
  abbruch.asked = [] { return kshell::escape_abfragen(); };
  const WinsulmLauf lauf = winsulm_lauf(programm, basis, abbruch);
  if (lauf.abgebrochen) {
    OUT24I(0, lauf.grund);
    return 1;
  }
  if (lauf.ergebnis != 0) {
    const std::string pfad = "Pfad: " + kbase::windows_path(programm) + "  Dateiname: \"" +
                             std::string(kbase::trim_right(basis)) + "\"";
    OUT24(pfad);
    GKSERR(pfad);
    OUT24(lauf.grund);
    GKSERR(lauf.grund);
    // Why, in the solver's words: the error lines of its protocol, each
    // with the protocol's name.
    for (const std::string& z : lauf.fehlerzeilen) {
      const std::string t = lauf.protokoll + ": " + z;
      OUT24I(0, t);
      GKSERR(t);
    }
    // And in the user's words, last, so that the message line keeps it
    // beside the box.
    if (!lauf.stoppgrund.empty()) {
      OUT24I(0, lauf.stoppgrund);
      GKSERR(lauf.stoppgrund);
    }
    fehlerbox("Fehler bei der Berechnung durch WinSULM!");
    return 1;
  }
  letzte_berechnung() = std::string(kbase::trim_right(basis));
  OUT24I(0, "Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen.");
  return 0;
}

std::string& letzte_berechnung() {
  static std::string basis;
  return basis;
}

}  // namespace kfe

namespace kfe {

BerechnungOptionen BERECHNUNG_OPTIONEN;

std::string fangweite_text(double fangweite) {
  std::string t = kbase::fwrite("(F20.3)", {fangweite});
  while (t.size() >= 2 && t.compare(t.size() - 2, 2, "00") == 0) t.pop_back();
  const std::size_t anfang = t.find_first_not_of(' ');
  return anfang == std::string::npos ? std::string() : t.substr(anfang);
}

bool fangweite_lesen(std::string_view text, double& fangweite) {
  std::string t(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.find_first_not_of(' ') == std::string::npos) return false;
  double w = 0.0;
  if (kbase::list_read(t, {kbase::FRef(w)}) != 0) return false;
  fangweite = w;
  return true;
}

namespace {

constexpr std::size_t kNamenslaenge = 1024;  // the name buffer
constexpr std::size_t kFangweitenfeld = 256;  // the text of 1049 read back

struct Haken {
  int element;
  bool BerechnungOptionen::*wert;
};
constexpr Haken kHaken[] = {
    {1004, &BerechnungOptionen::rechnen},     {1006, &BerechnungOptionen::bemessen},
    {1008, &BerechnungOptionen::bewehrung},   {1012, &BerechnungOptionen::auswert},
    {1014, &BerechnungOptionen::leerer_plan}, {1069, &BerechnungOptionen::ausblenden},
};

std::string feldtext(const std::string& t, std::size_t laenge) {
  return std::string(kbase::trim_right(std::string_view(t).substr(0, std::min(t.size(), laenge))));
}

// Dialog 502 filled from the options and the name, run until OK with a
// catch distance that reads as a number. 0 OK (name and options taken),
// 1 cancelled.
int dialog_fuehren(kdlg::Dialog& d, std::string& name) {
  auto& o = BERECHNUNG_OPTIONEN;
  d.text_setzen(1010, name);
  for (const Haken& h : kHaken) d.haken_setzen(h.element, o.*h.wert ? 1 : 0);
  // The stored value is the one shown.
  const std::string weite = fangweite_text(o.fangweite);
  d.text_setzen(1049, weite);
  fangweite_lesen(weite, o.fangweite);
  for (const int e : {1003, 1014, 1069}) d.rueckruf(e, [&d](int element) { BERECHNUNGSDIALOG_AKTION(d, element); });
  for (;;) {
    if (d.ausfuehren() != 0) return 1;
    name = feldtext(d.text(1010), kNamenslaenge);
    for (const Haken& h : kHaken) o.*h.wert = d.haken(h.element) != 0;
    o.fangweite = 0.0;
    if (fangweite_lesen(feldtext(d.text(1049), kFangweitenfeld), o.fangweite)) return 0;
    fehlerbox("Eingabefehler");
  }
}

// The steps after the solver run: results opened, design, reinforcement
// read back. 0 / 1 (message shown).
int auswerten(const std::string& name) {
  const auto& o = BERECHNUNG_OPTIONEN;
  bool bemessen = false;
  if (o.bemessen) {
    if (!AUSWERTUNG.ausw_oeffnen || AUSWERTUNG.ausw_oeffnen(name) != 0) {
      fehlerbox("Es trat ein Fehler beim Einlesen von AusWERT auf.");
      return 1;
    }
    OUT24I(0, "Die Berechnungsergebnisse wurden erfolgreich eingelesen.");
    if (!AUSWERTUNG.bemess_fe || AUSWERTUNG.bemess_fe() < 0) {
      fehlerbox("Fehler bei der Bemessung!");
      return 1;
    }
    bemessen = true;
  }
  if (!o.bewehrung) return 0;
  if (!bemessen) {
    fehlerbox("Vor dem Einlesen der Bewehrung muss bemessen werden!");
    return 0;
  }
  std::string puffer = kbase::pad(name, kNamenslaenge);
  const std::int64_t laenge = static_cast<std::int64_t>(puffer.size()), ohne_frage = 1;
  if (FEBEWLES(puffer.data(), laenge, ohne_frage) != 0) {
    fehlerbox("Es trat ein Fehler beim Einlesen der Bewehrung auf.");
    return 1;
  }
  return 0;
}

}  // namespace

void berechnung_anmelden() { FE_BEFEHLE[6].routine = &FE_BERECHNUNG; }

}  // namespace kfe

void BERECHNUNGSDIALOG_AKTION(kdlg::Dialog& d, int element) {
  switch (element) {
    case 1003: {
      char feld[kfe::kNamenslaenge];
      std::memset(feld, ' ', sizeof feld);
      const std::string titel = "SULM-Datei festlegen";
      W_DATEIWAHL(feld, static_cast<int>(sizeof feld), 4, titel.data(), static_cast<int>(titel.size()));
      const std::string gewaehlt = text_ohne_null(std::string_view(feld, sizeof feld));
      if (!gewaehlt.empty()) d.text_setzen(1010, gewaehlt);
      break;
    }
    case 1069:
      if (d.haken(1069)) d.haken_setzen(1014, 0);
      break;
    case 1014:
      if (d.haken(1014)) d.haken_setzen(1069, 0);
      break;
    default: break;
  }
}

int FE_BERECHNUNG() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  auto& o = BERECHNUNG_OPTIONEN;
  std::string name = fe_basisname();
  for (;;) {
    const auto d = kdlg::dialog_anlegen(kBerechnungsdialog);
    if (d && dialog_fuehren(*d, name) != 0) return 1;
    const bool leer = kbase::trim_right(name).empty();
    if (!leer && TDATNAM(name) == 0 && basisname_pruefen(name) == 0) break;
    // Without the dialog the name cannot change: asking again would refuse
    // it for ever.
    if (!d) return 1;
  }
  if (o.rechnen) {
    // A project this program only reads (another program holds it, or this
    // user may not write it) keeps the files beside it: an earlier run's
    // results are its writers'. A base name in another folder (one of the
    // user's own) touches none of them.
    if (const std::string t = kplan::nicht_neben_projekt(kbase::L1("Keine Berechnung"), dateiname(name, "slm"), true);
        !t.empty()) {
      OUT24(t);
      GKSERR(t);
      fehlerbox(t);
      return 1;
    }
    OUT22(0, "FEM-Berechnung.....");
    // Every file of the calculation can be put in place, the evaluation
    // lets go of the model it has open, and then the results of an earlier
    // run go: whatever step fails after that, nothing of an earlier run is
    // shown as this model's, and a calculation refused before it deletes
    // nothing.
    if (dateien_pruefen(name) != 0) return 1;
    if (auswertung_schliessen() != 0) return 1;
    if (ergebnisse_entfernen(name) != 0) return 1;
    if (SCHREIBE_SULM_EINGABE(name, o.fangweite) != 0) return 1;
    // A model that cannot stand as drawn is not calculated: the solver
    // input holds the nodes to the millimetre, and a turned line support
    // whose nodes no longer lie on one line there would be taken for a
    // support that holds. Its input goes too: nothing of the refused
    // model stays beside the plan for a later reading to take for a
    // calculation.
    if (kinematik_melden(true)) {
      eingabe_loeschen(name);
      return 1;
    }
    if (winsulm_rechnen(name) != 0) return 1;
    if (auswerten(name) != 0) return 1;
  } else {
    OUT24I(0, kbase::L1("Ohne Berechnung ist keine Bemessung möglich."));
  }
  // The input hidden, layer 2001 current; evaluation command 57 brings
  // back the layer kept in FE_GEMERKTE_FOLIE.
  if (o.ausblenden && FE_FOLIEN_VERSTECKEN() != 0) return 1;
  const int gesichert = o.leerer_plan ? FE_NEUER_PLAN() : PLSICH();
  return gesichert == 1 ? 1 : 0;
}
