// The DXF input command DXFIN and its presets DXFI_VORBELEGEN, the reader
// state, the group reader DXFI_READ and the header reader DXFI_VERSION
// (the lines of the file: lesen_zeilen.cpp).
#include "dxf/lesen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/base/abbruch.h"
#include "platform/eingabe.h"
#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/befehlstabelle.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/fonttabelle.h"
#include "drawing/folienbefehle.h"
#include "dxf/gruppen.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "core/drawdb/creators.h"

kdxf::DxfZeilen DXF_ZEILEN;
std::int64_t DXF_ZEILEN_GELESEN = 0;
std::int64_t DXF_ZEILENZAEHLER = 0;
double DXF_FAKTOR = 1.0;
std::array<double, 2> DXF_EXTMAX{}, DXF_EXTMIN{}, DXF_LIMMAX{}, DXF_LIMMIN{};
bool DXF_EXTENTS_GELESEN = false;
kdxf::Punkt3 DXF_MITTE, DXF_EINFUEGEPUNKT;
std::int64_t DXF_BEREICH = 2;
double DXF_GRENZWERT = 0.0005;
std::int64_t DXF_STARTFOLIE = 900;
std::int64_t DXF_BEMASSUNGSMODUS = 2;
std::int64_t DXF_AKTUELLE_FOLIE = 900;
std::int64_t DXF_VERSION = 0;
std::string DXF_VERSIONSTEXT;
std::int64_t DXF_FILLMODE = 0;
std::vector<kdxf::Lagen> DXF_LAYER_TABELLE;
std::vector<kdxf::Stil> DXF_STYLE_TABELLE;
std::vector<kdxf::Linientyp> DXF_LTYPE_TABELLE;
std::vector<kdxf::Block> DXF_BLOCK_TABELLE;
std::int64_t DXF_IN_BLOCKS = 0;

namespace kdxf {

Lesezustand LESEZUSTAND;
bool DXF_UTF8 = false;

void lesezustand_zuruecksetzen() { LESEZUSTAND = {}; }

bool anlegen() {
  return DXF_IN_BLOCKS == 0 && (DXF_BEREICH == 2 || DXF_BEREICH == LESEZUSTAND.bereich) &&
         LESEZUSTAND.lage_lesen != 0;
}

// Escape typed while the file is read: input typed ahead for the next
// command stays where it is.
bool abbruch() { return kshell::escape_abfragen(); }

}  // namespace kdxf

namespace {

using kdxf::Gruppe;

std::string txt(std::int64_t nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::from_utf8(eingebaut))));
}

enum class Art { text, reell, ganz, unbekannt };

Art art(std::int64_t c) {
  auto in = [c](std::int64_t a, std::int64_t b) { return c >= a && c <= b; };
  if (in(0, 9) || in(100, 102) || c == 105 || in(300, 369) || in(390, 399) || in(410, 419) || in(430, 439) ||
      in(470, 479) || in(999, 1009))
    return Art::text;
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return Art::reell;
  if (in(60, 79) || in(90, 99) || in(170, 179) || in(270, 289) || in(290, 299) || in(370, 389) ||
      in(400, 409) || in(420, 429) || in(440, 449) || in(450, 459) || in(1060, 1071))
    return Art::ganz;
  return Art::unbekannt;
}

// The first list-directed value of a line: blanks around it, ended by a
// blank, a comma or a slash. Empty when the line holds no value.
std::string_view erster_wert(std::string_view z) {
  std::size_t a = z.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  std::size_t e = z.find_first_of(" \t,/", a);
  if (e == std::string_view::npos) e = z.size();
  return z.substr(a, e - a);
}

// 0 read (an empty line leaves the value), 1 not a number.
int ganz_lesen(std::string_view z, std::int64_t& v) {
  const std::string t(erster_wert(z));
  if (t.empty()) return 0;
  char* e = nullptr;
  errno = 0;
  const long long w = std::strtoll(t.c_str(), &e, 10);
  if (errno != 0 || e != t.c_str() + t.size()) return 1;
  v = w;
  return 0;
}

int reell_lesen(std::string_view z, double& v) {
  std::string t(erster_wert(z));
  if (t.empty()) return 0;
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'E';
  // Only decimal numbers: no hexadecimal forms, no infinities or NaN.
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e')) return 1;
  char* e = nullptr;
  errno = 0;
  const double w = std::strtod(t.c_str(), &e);
  if (e != t.c_str() + t.size() || !std::isfinite(w)) return 1;
  v = w;
  return 0;
}

void diagnose(const Gruppe& g) {
  GKS2IERR("zeile code: ", DXF_ZEILENZAEHLER, g.code);
  GKSIERR("izahl: ", g.ganz);
  GKSRERR("rzahl: ", g.reell);
  GKSTERR("text: ", g.text);
}

std::string zahl(const char* form, long long v) {
  char b[64];
  std::snprintf(b, sizeof b, form, v);
  return b;
}

// True while the file is looked over before the questions: unknown codes
// are shown when the sections are read, not twice.
bool g_pruefung = false;

// The message of a line that cannot be read (the counter's line).
std::string fehler_in_zeile() { return "Fehler in Zeile " + zahl("%lld", DXF_ZEILENZAEHLER); }

}  // namespace

int DXFI_READ(Gruppe& g) {
  g.text.clear();
  g.ganz = 0;
  g.reell = 0.0;
  ++DXF_ZEILENZAEHLER;
  if (DXF_ZEILENZAEHLER > DXF_ZEILEN_GELESEN) {
    g.code = 0;
    g.text = "EOF";
    return 0;
  }
  // A code line without a number is damaged (a blank one would repeat the
  // code before it and read the value with the wrong meaning).
  const std::string_view codezeile = DXF_ZEILEN.zeile(DXF_ZEILENZAEHLER);
  if (erster_wert(codezeile).empty() || ganz_lesen(codezeile, g.code) != 0) {
    diagnose(g);
    return 1;
  }
  ++DXF_ZEILENZAEHLER;
  const std::string_view wert = DXF_ZEILEN.zeile(DXF_ZEILENZAEHLER);
  switch (art(g.code)) {
    case Art::text:
      g.text.assign(wert);
      if (kdxf::DXF_UTF8) g.text = kbase::from_utf8(g.text);
      return 0;
    case Art::reell:
      if (reell_lesen(wert, g.reell) != 0) {
        g.text.assign(wert);
        diagnose(g);
        return 1;
      }
      return 0;
    case Art::ganz:
      if (ganz_lesen(wert, g.ganz) != 0) {
        g.text.assign(wert);
        diagnose(g);
        return 1;
      }
      return 0;
    case Art::unbekannt:
      if (!g_pruefung)
        OUT24I(0, " Information: Zeile " + zahl("%9lld", DXF_ZEILENZAEHLER) + ": unbekannter Code " +
                      zahl("%6lld", g.code));
      g.text.assign(wert);
      return 0;
  }
  return 0;
}

int DXFI_VERSION(Gruppe& g) {
  DXF_VERSIONSTEXT = "unknown";
  DXF_VERSION = 0;
  DXF_FILLMODE = 1;
  DXF_EXTMAX = {0.0, 0.0};
  DXF_EXTMIN = {0.0, 0.0};
  DXF_EXTENTS_GELESEN = false;
  kdxf::DXF_UTF8 = false;
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
    if (g.code == 9 && g.ist("$ACADVER")) {
      if (DXFI_READ(g) != 0) return 1;
      static const struct {
        const char* kennung;
        std::int64_t nr;
        const char* name;
      } versionen[] = {{"AC1012", 1012, "AutoCAD R13"},  {"AC1013", 1013, "AutoCAD R14"},
                       {"AC1015", 1015, "AutoCAD 2000"}, {"AC1018", 1018, "AutoCAD 2004"},
                       {"AC1021", 1021, "AutoCAD 2007"}, {"AC1024", 1024, "AutoCAD 2010"}};
      DXF_VERSION = 1009;
      DXF_VERSIONSTEXT = "AutoCAD R12";
      for (const auto& v : versionen)
        if (g.ist(v.kennung)) {
          DXF_VERSION = v.nr;
          DXF_VERSIONSTEXT = v.name;
        }
      // Files from AC1021 on hold their texts in UTF-8, the later versions
      // (not in the table) too.
      kdxf::DXF_UTF8 = g.text.size() >= 6 && g.text.compare(0, 2, "AC") == 0 &&
                       std::atoi(g.text.substr(2, 4).c_str()) >= 1021;
    } else if (g.code == 9 && (g.ist("$EXTMAX") || g.ist("$EXTMIN") || g.ist("$LIMMAX") || g.ist("$LIMMIN"))) {
      DXF_EXTENTS_GELESEN = true;
      auto& v = g.ist("$EXTMAX") ? DXF_EXTMAX : g.ist("$EXTMIN") ? DXF_EXTMIN : g.ist("$LIMMAX") ? DXF_LIMMAX
                                                                                               : DXF_LIMMIN;
      for (int k = 0; k < 2; ++k) {
        if (DXFI_READ(g) != 0) return 1;
        if (g.code == 10) v[0] = g.reell;
        if (g.code == 20) v[1] = g.reell;
      }
    } else if (g.code == 9 && g.ist("$FILLMODE")) {
      if (DXFI_READ(g) != 0) return 1;
      DXF_FILLMODE = g.ganz;
    } else if (g.null("ENDSEC")) {
      return 0;
    } else if (g.null("EOF")) {
      return 1;  // the file ends inside the section
    }
  }
}

namespace {

// The choice "was einlesen" and the presets choice, kept for the run.
std::int64_t g_was = 3;
std::int64_t g_vorbelegen = 1;
std::string g_name = "plan_xy.dxf";

// Every end of the command: the buffer freed, the preview off, the presets
// back.
int ende(int status, bool zaehlen) {
  DXF_ZEILEN.leeren();
  LOC_DEF(0, nullptr, nullptr, nullptr);
  if (zaehlen) {
    OUT24I(1, "Anzahl ausgewertete Zeilen: " + zahl("%9lld", DXF_ZEILENZAEHLER));
    if (kdxf::LESEZUSTAND.abgewiesen > 0)
      OUT24I(1, kbase::from_utf8("Anzahl außerhalb ±1e10 ausgelassen:") +
                    zahl("%9lld", kdxf::LESEZUSTAND.abgewiesen));
    if (kdxf::LESEZUSTAND.angehoben > 0)
      OUT24I(1, kbase::from_utf8("Anzahl Texte auf 1e-5 m Höhe angehoben:") +
                    zahl("%9lld", kdxf::LESEZUSTAND.angehoben));
  }
  RESTORE_ATTRIBUTES();
  return status;
}

int fehlerende() {
  const std::string t = fehler_in_zeile();
  OUT24I(0, t);
  GKSTERR("dxfin: ", t);
  return ende(1, false);
}

// Opens the file (the user's name) in DXF_ZEILEN and counts its lines; 0
// ready, 1 not opened (message shown with why and the name), 2 not read or
// no memory.
int laden(const std::string& name) {
  if (DXF_ZEILEN.oeffnen(kbase::native_path(name)) != 0) {
    OUT24(kbase::read_failure_text(txt(476, "Fehler beim Öffnen der Datei"), DXF_ZEILEN.grund(), name));
    return 1;
  }
  try {
    // A binary DXF file has no lines to read: refused before any group.
    if (DXF_ZEILEN.beginnt_mit("AutoCAD Binary DXF")) {
      DXF_ZEILEN.leeren();
      OUT24(kbase::from_utf8("Binäre DXF-Datei: nur ASCII-DXF wird gelesen"));
      return 1;
    }
    if (DXF_ZEILEN.zaehlen() != 0) {
      DXF_ZEILEN.leeren();
      return 2;
    }
  } catch (const std::bad_alloc&) {
    DXF_ZEILEN.leeren();
    OUT24("Nicht genug Hauptspeicher vorhanden");
    return 2;
  }
  DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
  char b[64];
  std::snprintf(b, sizeof b, "%-25s %9lld", "Anzahl gelesene Zeilen:", static_cast<long long>(DXF_ZEILEN_GELESEN));
  OUT24I(1, b);
  return 0;
}

std::string zwei(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The placement after a HEADER section with extents: 0 go on, 1 normal end.
int platzieren() {
  std::array<double, 2> mx = DXF_EXTMAX, mn = DXF_EXTMIN;
  if (mx[0] - mn[0] <= 0.0 || mx[1] - mn[1] <= 0.0) {
    mx = DXF_LIMMAX;
    mn = DXF_LIMMIN;
  }
  DXF_MITTE = {(mx[0] + mn[0]) / 2, (mx[1] + mn[1]) / 2, 0.0};
  DXF_EXTMAX = {mx[0] - DXF_MITTE.x, mx[1] - DXF_MITTE.y};
  DXF_EXTMIN = {mn[0] - DXF_MITTE.x, mn[1] - DXF_MITTE.y};
  OUT24I(0, "DXF-Version: " + std::string(kbase::trim_right(DXF_VERSIONSTEXT)) + "  min_x=" + zwei(DXF_EXTMIN[0]) +
                "  min_y=" + zwei(DXF_EXTMIN[1]) + "  max_x=" + zwei(DXF_EXTMAX[0]) + "  max_y=" +
                zwei(DXF_EXTMAX[1]));
  std::int64_t ja = 1;
  if (Q_JN("DXF-Zeichnung jetzt ausgeben ?", ja) != 0 || ja == 0) return 1;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Q_WINDOW(x0, y0, x1, y1);
  const double b = (DXF_EXTMAX[0] - DXF_EXTMIN[0]) * DXF_FAKTOR, h = (DXF_EXTMAX[1] - DXF_EXTMIN[1]) * DXF_FAKTOR;
  if (b > x1 - x0 || h > y1 - y0) OUT24("Achtung: Plan zu klein !");
  const gint n = 5;
  const double dx[5] = {DXF_EXTMIN[0] * DXF_FAKTOR, DXF_EXTMAX[0] * DXF_FAKTOR, DXF_EXTMAX[0] * DXF_FAKTOR,
                        DXF_EXTMIN[0] * DXF_FAKTOR, DXF_EXTMIN[0] * DXF_FAKTOR};
  const double dy[5] = {DXF_EXTMIN[1] * DXF_FAKTOR, DXF_EXTMIN[1] * DXF_FAKTOR, DXF_EXTMAX[1] * DXF_FAKTOR,
                        DXF_EXTMAX[1] * DXF_FAKTOR, DXF_EXTMIN[1] * DXF_FAKTOR};
  LOC_DEF(1, &n, dx, dy);
  double x = 0, y = 0;
  INILOC(x, y);
  std::int64_t zeile = 0;
  const int st = BSPKT(txt(474, "Einfügepunkt"), x, y, zeile, x, y, 1);
  LOC_DEF(0, nullptr, nullptr, nullptr);
  if (st != 0) return 1;
  DXF_EINFUEGEPUNKT = {x, y, 0.0};
  return 0;
}

// The table dialogue after a TABLES section: 0 go on, 1 normal end.
int tabellendialog() {
  for (auto& l : DXF_LAYER_TABELLE) l.lesen = 1;
  std::int64_t ja = 1;
  if (Q_JN(txt(475, "alle Layer einlesen ?"), ja) != 0) return 1;
  if (ja == 0) {
    for (auto& l : DXF_LAYER_TABELLE) {
      std::int64_t a = 1;
      if (Q_JN("Layer  " + kbase::pad(l.name, 50), a) != 0) break;
      l.lesen = a;
    }
  }
  ja = 0;
  if (Q_JN("Fonts austauschen ?", ja) != 0) return 1;
  if (ja == 1) {
    std::int64_t font = 1;
    for (auto& s : DXF_STYLE_TABELLE) {
      if (LISTE_WAHL("Style/Font: " + std::string(kbase::trim_right(s.name)) + "/" + kbase::pad(s.font, 32), font) != 0)
        return 1;
      char name[32];
      Q_FONTNAME(font, name, 32);
      s.font.assign(name, 32);
    }
  }
  ja = 0;
  if (Q_JN("Linientypen zuordnen ?", ja) != 0) return 1;
  if (ja == 1) {
    std::int64_t typ = 1;
    for (auto& t : DXF_LTYPE_TABELLE) {
      if (BSATTWAHL("LType/Name: " + std::string(kbase::trim_right(t.name)) + "/" + kbase::pad(t.beschreibung, 40), 2,
                    typ) != 0)
        return 1;
      t.programm = typ;
    }
  }
  OUT22(0, "Bitte warten, die Zeichnung wird ausgegeben.");
  return 0;
}

}  // namespace

int DXFIN() {
  SAVE_ATTRIBUTES();
  if (CHECK(1) != 0) return ende(1, false);
  S_LCOLMODE(1);
  S_TXCOLMODE(1);
  S_TXELCOLMODE(1);
  OUT24I(1, "Es werden nur ASCII-DXF-Dateien bevorzugt in Version R12 oder R2004 eingelesen!");
  std::string name = g_name;
  for (;;) {
    if (QDATEI(3, name) != 0) return ende(0, true);
    g_name = name;
    if (!name.empty() && name[0] != ' ') break;
    OUT24(txt(466, "Fehler im Dateinamen"));
  }
  // The file is loaded and looked over before the questions: an empty file,
  // one that is not DXF or one with a damaged value is refused at once.
  OUT22(0, "Bitte warten, die Datei wird eingelesen.");
  kdxf::lesen_beginnen();
  if (laden(std::string(kbase::trim_right(name))) != 0) return ende(1, false);
  if (kdxf::datei_pruefen() != 0) return ende(1, false);

  DXF_BEREICH = 2;
  kdxf::LESEZUSTAND.bereich = 0;
  static constexpr char bereiche[] = "Modelspace Paperspace alles      ";
  std::int64_t was = g_was;
  if (BSWAHLD(txt(467, "was einlesen"), bereiche, 11, 3, was) != 0) return ende(0, true);
  g_was = was;
  DXF_BEREICH = was - 1;

  double f = DXF_FAKTOR;
  if (BSREALD(txt(473, "Faktor für Koordinaten"), f, 1e-10, 1e10, 3) != 0) return ende(0, true);
  DXF_FAKTOR = f;

  switch (kdxf::abschnitte_lesen(true)) {
    case kdxf::Ende::normal: return ende(0, true);
    case kdxf::Ende::gruppe: return ende(1, false);
    case kdxf::Ende::voll: return ende(1, true);
    default: return fehlerende();
  }
}

namespace kdxf {

int datei_pruefen() {
  Gruppe g;
  DXF_ZEILENZAEHLER = 0;
  g_pruefung = true;
  int st = 0;
  bool erste = true, leer = true;
  for (std::int64_t k = 1; k <= DXF_ZEILEN_GELESEN && leer; ++k)
    leer = DXF_ZEILEN.zeile(k).find_first_not_of(" \t") == std::string_view::npos;
  if (leer) {
    OUT24("Leere Datei: keine DXF-Daten");
    st = 1;
  }
  // Up to the end of the lines or the group 0/EOF, where every reader stops.
  while (st == 0 && DXF_ZEILENZAEHLER < DXF_ZEILEN_GELESEN) {
    const int r = DXFI_READ(g);
    if (erste && g.code == 999 && r == 0) continue;
    if (erste && (r != 0 || !(g.null("SECTION") || g.null("EOF")))) {
      st = 1;
      OUT24("Keine DXF-Datei: sie beginnt nicht mit 0/SECTION");
      break;
    }
    erste = false;
    if (r != 0) {
      st = 1;
      const std::string t = fehler_in_zeile();
      OUT24(t);
      GKSTERR("dxfin: ", t);
    } else if (g.null("EOF")) {
      break;
    }
  }
  g_pruefung = false;
  DXF_ZEILENZAEHLER = 0;
  return st;
}

Ende abschnitte_lesen(bool dialoge) {
  Gruppe g;
  // Inside a section that is passed over (CLASSES, OBJECTS, ...): the end
  // of the file there is a cut file, read as far as it goes.
  bool offen = false;
  for (;;) {
    if (DXFI_READ(g) != 0) return Ende::gruppe;
    if (g.null("EOF")) return offen ? Ende::fehler : Ende::normal;
    if (g.null("ENDSEC")) offen = false;
    if (!g.null("SECTION")) continue;
    if (DXFI_READ(g) != 0) return Ende::gruppe;
    offen = true;
    if (g.code != 2) continue;
    offen = !(g.ist("HEADER") || g.ist("TABLES") || g.ist("BLOCKS") || g.ist("ENTITIES"));
    if (g.ist("HEADER")) {
      if (DXFI_VERSION(g) != 0) return Ende::fehler;
      if (dialoge && DXF_EXTENTS_GELESEN && platzieren() != 0) return Ende::normal;
    } else if (g.ist("TABLES")) {
      if (DXFI_TABLES(g) != 0) return Ende::fehler;
      if (dialoge && tabellendialog() != 0) return Ende::normal;
    } else if (g.ist("BLOCKS")) {
      if (DXFI_BLOCKS(g) != 0) return Ende::fehler;
    } else if (g.ist("ENTITIES")) {
      if (DXFI_ENTITIES(g) != 0) return LESEZUSTAND.voll ? Ende::voll : Ende::fehler;
      if (g.null("EOF")) return Ende::fehler;  // the file ends inside the section
    }
  }
}

void lesen_beginnen() {
  DXF_IN_BLOCKS = 0;
  bloecke_leeren();
  lesezustand_zuruecksetzen();
  LESEZUSTAND.zeilen_vorher = E_FELD.anzahl;
  LESEZUSTAND.punkte_vorher = P_FELD.anzahl;
  LESEZUSTAND.texte_vorher = T_FELD.anzahl;
  DXF_ZEILENZAEHLER = 0;
  DXF_ZEILEN_GELESEN = 0;
  DXF_AKTUELLE_FOLIE = DXF_STARTFOLIE;
  DXF_LAYER_TABELLE.clear();
  DXF_STYLE_TABELLE.clear();
  DXF_LTYPE_TABELLE.clear();
  DXF_ACI_LESEN();
}

}  // namespace kdxf

int DXFI_VORBELEGEN() {
  const std::string alt = kbase::pad("alles", 10) + kbase::pad("Grenzwert", 10) +
                          kbase::pad(kbase::from_utf8("Bemaßungen"), 10) + kbase::pad("Startfolie", 10);
  std::int64_t w = g_vorbelegen;
  if (BSWAHLD(kbase::from_utf8("Voreinstellung für DXF lesen"), alt.c_str(), 10, 4, w) != 0) return 0;
  g_vorbelegen = w;
  if (w == 1 || w == 2) {
    double v = DXF_GRENZWERT;
    if (BSREALD(kbase::from_utf8("Grenzwert für das Weglassen von Elementen (m)"), v, 1e-10, 10.0, 6) != 0)
      return 0;
    DXF_GRENZWERT = v;
  }
  if (w == 1 || w == 3) {
    const std::string modi = kbase::pad(kbase::from_utf8("möglichst als WinKALMO-Bemaßungen"), 36) +
                             kbase::pad("als Elemente wie im Block definiert", 36);
    std::int64_t m = DXF_BEMASSUNGSMODUS;
    if (BSWAHLD(kbase::from_utf8("Bemaßungen"), modi.c_str(), 36, 2, m) != 0) return 0;
    DXF_BEMASSUNGSMODUS = m;
  }
  if (w == 1 || w == 4) {
    std::int64_t s = DXF_STARTFOLIE;
    if (QFOLIE(0, kbase::from_utf8("Nr. der Startfolie für die Einsortierung der Layer"), s) == 0) DXF_STARTFOLIE = s;
  }
  return 0;
}

namespace kdxf {
void leser_anmelden() {
  kshell::befehl_eintragen(28, 15, &DXFIN);
  kshell::befehl_eintragen(28, 27, &DXFI_VORBELEGEN);
}
}  // namespace kdxf
