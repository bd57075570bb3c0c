#include "shell/tablett.h"

#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/services.h"
#include "core/system/errorfile.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks.h"
#include "graphics/layout.h"
#include "graphics/zoom.h"
#include "plans/projekt.h"
#include "platform/skript.h"
#include "platform/zeichnen.h"
#include "shell/bildschirmmenue_aus.h"
#include "shell/kommandoschleife.h"
#include "shell/sysdatei.h"

TABLETT_FELDER_t TABLETT_FELDER;
TABLETT_ZUSTAND_t TABLETT_ZUSTAND;

TABLETT_FELDER_t::TABLETT_FELDER_t() { leeren(); }

void TABLETT_FELDER_t::leeren() { std::memset(text, ' ', sizeof text); }

void TABLETT_FELDER_t::setzen(std::int64_t zeile, std::int64_t spalte, std::string_view s) {
  kbase::put_fixed(feld(zeile, spalte), kTablettText, s);
}

TABLETT_ZUSTAND_t::TABLETT_ZUSTAND_t() { std::memset(name, ' ', sizeof name); }

std::string TABLETT_ZUSTAND_t::name_text() const {
  return std::string(kbase::trim_right(std::string_view(name, kTablettName)));
}

void TABLETT_ZUSTAND_t::name_setzen(std::string_view s) { kbase::put_fixed(name, kTablettName, s); }

namespace kshell {
TablettDienste TABLETT;
}

namespace {

TABLETT_ZUSTAND_t& TZ = TABLETT_ZUSTAND;

// The looked-up text of a number (built-in text in UTF-8), trimmed.
std::string text(std::int64_t nr, std::string_view eingebaut) {
  const std::string t = kdialog::text_nr(nr, kbase::L1(eingebaut), 90);
  return std::string(kbase::trim_right(t));
}

void melden(std::int64_t nr, std::string_view eingebaut) { OUT24(text(nr, eingebaut)); }

// ---- view: transformation 0 and the windows of zoom step 1 ----

// The transformation in force when a tablet routine starts; set again with
// the windows of the current zoom step when it ends (the current scale
// number follows the transformation).
struct Sicht {
  gint tnr = 0;
  Sicht() {
    gint fehler = 0;
    GQCNTN(fehler, tnr);
  }
  static void massstab(gint t) {
    if (kdb::planval.current_scale) *kdb::planval.current_scale = t;
  }
  // Transformation 0 (normalised coordinates) with the windows of step 1.
  void stufe1() const {
    GSELNT(0);
    massstab(0);
    kgks::stufenfenster_setzen(1);
  }
  void zurueck() const {
    kgks::stufenfenster_setzen(ZOOMSTUFEN.stufe);
    GSELNT(tnr);
    massstab(tnr);
  }
};

// The drawing area over the menu column (tablet mode) or back to the
// layout's graphics area, the viewport fitted and the plan redrawn.
int flaeche_setzen(bool breit) {
  if (breit)
    GKGRVO();
  else
    GKGRRS();
  const auto& k = kgks::KONFIG[1];
  if (SET_WKVIEWPORT(k.wkid, k.typ) == 1) return 1;
  PLANFENSTERAUS();
  return 0;
}

// The window's picture rebuild, followed in tablet mode by the drawing area
// over the menu column.
void (*bildaufbau_vorher)(int) = nullptr;
void bild_mit_tablett(int modus) {
  if (bildaufbau_vorher) bildaufbau_vorher(modus);
  if (TABLETT_MODUS == 2) flaeche_setzen(true);
}

// Device position to normalised coordinates under the windows of step 1.
void nach_ndc(double x, double y, double& xn, double& yn) {
  kgks::stufenfenster_setzen(1);
  GKDCND(x, y, xn, yn, kdialog::warte_wkid());
  kgks::stufenfenster_setzen(ZOOMSTUFEN.stufe);
}

bool in_flaeche(double xn, double yn) {
  return TZ.flaeche_definiert && xn >= TZ.xmin && xn <= TZ.xmax && yn >= TZ.ymin && yn <= TZ.ymax;
}

// A line for the interpreter: it goes in at the read position, in front of
// whatever was typed ahead; a used-up line starts afresh at position 1.
void in_zeile(std::string_view t) {
  auto& z = KOMMANDOZEILE;
  if (z.lesepos > z.laenge) z.setzen("");
  const std::string_view s = kbase::trim_right(t);
  if (!s.empty()) kshell::protokoll("EINGABE: " + std::string(s));
  kdialog::einfuegen_getrennt(s);
}

bool zeile_offen() { return KOMMANDOZEILE.lesepos <= KOMMANDOZEILE.laenge; }

enum class Warten { abbruch, zeile, pick };
enum class Zweck { kommando, feldwahl };

// One wait in the choice input in its tablet mode, repeated until a typed
// line, a context command line, a pick inside the tablet area or a cancel.
// Picks give the normalised position.
Warten warten(Zweck zweck, double& xn, double& yn) {
  const auto& B = kdialog::BILD;
  if (!B.choice_event) return Warten::abbruch;
  for (;;) {
    std::string puf(std::size_t(kKommandozeileLaenge), ' ');
    gint r = 0, c = 0;
    if (B.gktxgr) B.gktxgr(r, c);
    gint laenge = 0, code = 0, seg = 0, pickid = 0;
    double x = TZ.letzter_x, y = TZ.letzter_y;
    const char leer = ' ';
    const int st = B.choice_event(-1, ">", &leer, 0, 0, ">", r - 1, 1, "PI", puf.data(),
                                  kKommandozeileLaenge, laenge, kdialog::warte_wkid(), TZ.letzter_x,
                                  TZ.letzter_y, x, y, code, seg, pickid);
    if (st != 0) return Warten::abbruch;
    if (laenge > 0) {
      // A typed line carries no tablet position; the field choice waits on.
      if (zweck == Zweck::feldwahl) continue;
      in_zeile(std::string_view(puf).substr(0, std::size_t(std::min<gint>(laenge, kKommandozeileLaenge))));
      if (zeile_offen()) return Warten::zeile;
      continue;
    }
    TZ.letzter_x = x;
    TZ.letzter_y = y;
    if (code == -999) continue;
    if (code == -1) return Warten::abbruch;
    if (code == -3) {
      if (zweck == Zweck::feldwahl || !kshell::TABLETT.kontextbefehl) continue;
      if (kshell::TABLETT.kontextbefehl(code, x, y, seg, pickid) == 1) continue;
      if (zeile_offen()) return Warten::zeile;
      continue;
    }
    nach_ndc(x, y, xn, yn);
    if (!in_flaeche(xn, yn)) continue;
    return Warten::pick;
  }
}

// ---- files ----

std::string mit_trenner(std::string s) {
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

std::string dateiname(std::string_view name) {
  std::string n(kbase::trim_right(name));
  if (n.size() > kTablettNameMax) n.resize(kTablettNameMax);
  return n + ".CAD";
}

// The user's copy of a file below the installation folder ("" when the file
// does not lie there).
std::string benutzerkopie(const std::string& pfad) {
  const std::string inst = mit_trenner(kshell::installordner());
  if (inst.size() <= 1 || pfad.size() <= inst.size()) return "";
  if (!kbase::equal_nocase(std::string_view(pfad).substr(0, inst.size()), inst)) return "";
  std::string rest = pfad.substr(inst.size());
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return kbase::windows_path(kbase::user_data_path(rest));
}

bool ist_datei(const std::string& native) {
  struct stat s {};
  return !native.empty() && stat(native.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Whether the file can be created or replaced: its folder exists and is
// writable, and the name is not a folder.
bool schreibbar(const std::string& native) {
  if (native.empty() || native.back() == '/') return false;
  struct stat s {};
  if (stat(native.c_str(), &s) == 0 && !S_ISREG(s.st_mode)) return false;
  const std::size_t cut = native.find_last_of('/');
  const std::string ordner = cut == std::string::npos ? "." : native.substr(0, cut == 0 ? 1 : cut);
  return stat(ordner.c_str(), &s) == 0 && S_ISDIR(s.st_mode) && ::access(ordner.c_str(), W_OK) == 0;
}

enum class Lesen { gelesen, nicht_offen, lesefehler };

// Reads the current tablet file into the fields. Records naming a row or a
// column outside the table are skipped; the largest row and column taken are
// returned.
Lesen datei_lesen(std::int64_t& max_zeile, std::int64_t& max_spalte) {
  max_zeile = max_spalte = 0;
  const std::string pfad = kshell::tablett_lesepfad(TZ.name_text());
  kshell::detail::Textdatei d;
  if (kshell::detail::benutzertext_lesen(pfad, kshell::detail::kZeileGanz, "tablett", d) != 0) {
    melden(712, "Falscher Dateiname");
    return Lesen::nicht_offen;
  }
  kbase::LineSource quelle(d.zeilen);
  for (;;) {
    std::int64_t zeile = 0, spalte = 0;
    const int s = kbase::list_read(quelle, {zeile, spalte});
    if (s == -1) break;
    if (s != 0) return Lesen::lesefehler;
    std::string t;
    if (!quelle.next(t)) break;
    if (t.size() > kTablettText) t.resize(kTablettText);
    t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
    if (zeile > kTablettZeilen) {
      OUT24(kbase::L1("Zeilennr. zu groß"));
      continue;
    }
    if (spalte > kTablettSpalten) {
      OUT24(kbase::L1("Spaltennr. zu groß"));
      continue;
    }
    // A row or column below 1 names no field.
    if (zeile < 1 || spalte < 1) continue;
    max_zeile = std::max(max_zeile, zeile);
    max_spalte = std::max(max_spalte, spalte);
    TABLETT_FELDER.setzen(zeile, spalte, t);
  }
  if (d.lesefehler) return Lesen::lesefehler;
  return Lesen::gelesen;
}

// The end of a read: the message, or 1.
int lesen_abschliessen(Lesen l, std::int64_t max_zeile, std::int64_t max_spalte) {
  if (l == Lesen::nicht_offen) return 1;
  // A damaged file ends the read without a message; the error log keeps
  // which file it was.
  if (l == Lesen::lesefehler) {
    GKSERR(kbase::L1("Fehler beim Lesen der Datei ") + kshell::tablett_lesepfad(TZ.name_text()));
    return 1;
  }
  OUT24I(0, text(711, "Tablett gelesen, max. Zeilen/Spaltennr.:") + "  " + std::to_string(max_zeile) + "  " +
                std::to_string(max_spalte));
  return 0;
}

// Writes the non-blank fields of the rectangle into the tablet file of that
// name: a new file replaces the old one only when it is complete.
int datei_schreiben(std::string_view name, std::int64_t vz, std::int64_t bz, std::int64_t vs, std::int64_t bs) {
  const std::string pfad = kshell::tablett_schreibpfad(name);
  const std::string native = kbase::native_path(pfad, kbase::PathUse::write);
  if (!benutzerkopie(dateiname(name)).empty()) {
    const std::size_t cut = native.find_last_of('/');
    if (cut != std::string::npos) kbase::make_folders(native.substr(0, cut));
  }
  if (!schreibbar(native)) {
    melden(712, "Falscher Dateiname");
    return 1;
  }
  std::string inhalt;
  for (std::int64_t r = vz; r <= bz; ++r)
    for (std::int64_t c = vs; c <= bs; ++c) {
      const std::string_view t = kbase::trim_right(TABLETT_FELDER.sicht(r, c));
      if (t.empty()) continue;
      inhalt += kbase::fwrite("(2I3)", {r, c});
      inhalt += '\n';
      inhalt.append(t);
      inhalt += '\n';
    }
  if (kbase::replace_file(native, inhalt) != 0) {
    melden(720, "Fehler beim Speichern");
    return 1;
  }
  melden(719, "Tablett gespeichert");
  return 0;
}

// The file-name prompt, repeated while the name check refuses the name;
// the answer is stored at once. 0 answered, 1 cancelled.
int name_fragen(std::int64_t nr) {
  for (;;) {
    std::string n = TZ.name_text();
    if (kdialog::bsname(text(nr, "Dateiname (ohne Extension)"), n, std::int64_t(kTablettNameMax)) != 0) return 1;
    TZ.name_setzen(n);
    if (TDATNAM(n) == 0) return 0;
  }
}

// Step back from a failed definition: tablet mode off, the normal drawing
// area and the screen menu again.
int definition_fehlgeschlagen(const Sicht& s) {
  s.zurueck();
  TABLETT_MODUS = 0;
  flaeche_setzen(false);
  if (kshell::SCHLEIFE.menueaus) kshell::SCHLEIFE.menueaus();
  return 1;
}

std::int64_t begrenzt(std::int64_t v, std::int64_t oben) { return std::clamp<std::int64_t>(v, 1, oben); }

}  // namespace

namespace kshell {

void tablett_bildaufbau_anschliessen() {
  if (!HAKEN.bildinit || HAKEN.bildinit == &bild_mit_tablett) return;
  bildaufbau_vorher = HAKEN.bildinit;
  HAKEN.bildinit = &bild_mit_tablett;
}

std::string tablett_lesepfad(std::string_view name) {
  const std::string pfad = dateiname(name);
  const std::string kopie = benutzerkopie(pfad);
  if (!kopie.empty() && ist_datei(kbase::native_path(kopie))) return kopie;
  return pfad;
}

std::string tablett_schreibpfad(std::string_view name) {
  const std::string pfad = dateiname(name);
  const std::string kopie = benutzerkopie(pfad);
  return kopie.empty() ? pfad : kopie;
}

bool tablett_feld_an(double xn, double yn, std::int64_t& zeile, std::int64_t& spalte) {
  if (!in_flaeche(xn, yn) || !(TZ.breite > 0) || !(TZ.hoehe > 0)) return false;
  const std::int64_t zn = begrenzt(TZ.zeilen, kTablettZeilen), sn = begrenzt(TZ.spalten, kTablettSpalten);
  const double h = TZ.hoehe / double(zn), w = TZ.breite / double(sn);
  const double r = std::trunc(std::fabs(TZ.ymax - yn) / h) + 1;
  const double c = std::trunc(std::fabs(xn - TZ.xmin) / w) + 1;
  // The bottom and right edges belong to no field.
  if (!(r >= 1 && r <= double(zn) && c >= 1 && c <= double(sn))) return false;
  zeile = std::int64_t(r);
  spalte = std::int64_t(c);
  return true;
}

void tablett_anmelden() {
  SCHLEIFE.tablett_zeile = &TABLETT_KOMMANDO;
  SCHLEIFE.tablett_menue = &TABLETT_DEFINIEREN;
  SCHLEIFE.tablett_sichern = &TABLETT_SICHERN;
  SCHLEIFE.tablett_feld = &TABLETT_FELD_EDITIEREN;
  SCHLEIFE.bild_neu = [] { flaeche_setzen(TABLETT_MODUS == 2); };
  TABLETT.kontextbefehl = [](std::int64_t code, double x, double y, std::int64_t segment, std::int64_t pickid) {
    return kontext_eingabe(code, segment, pickid, x, y);
  };
}

}  // namespace kshell

void TABLETT_INIT() {
  TZ.zeilen = kTablettZeilen;
  TZ.spalten = kTablettSpalten;
  TZ.name_setzen(kshell::sprachordner() + "tablett");
  TABLETT_FELDER.leeren();
}

int TABLETT_KOMMANDO() {
  for (;;) {
    double xn = 0, yn = 0;
    const Warten w = warten(Zweck::kommando, xn, yn);
    if (w == Warten::abbruch) return 1;
    if (w == Warten::zeile) return 0;
    std::int64_t r = 0, c = 0;
    if (!kshell::tablett_feld_an(xn, yn, r, c)) continue;
    const std::string_view t = kbase::trim_right(TABLETT_FELDER.sicht(r, c));
    if (t.empty()) continue;
    in_zeile(t);
    return 0;
  }
}

int TABLETT_DEFINIEREN() {
  const Sicht s;
  if (name_fragen(706) != 0) return s.zurueck(), 0;
  std::int64_t n = begrenzt(TZ.zeilen, kTablettZeilen);
  if (BSINTD(text(707, "Anzahl Zeilen"), n, 1, kTablettZeilen) != 0) return s.zurueck(), 0;
  TZ.zeilen = n;
  n = begrenzt(TZ.spalten, kTablettSpalten);
  if (BSINTD(text(708, "Anzahl Spalten"), n, 1, kTablettSpalten) != 0) return s.zurueck(), 0;
  TZ.spalten = n;

  if (flaeche_setzen(true) != 0) return definition_fehlgeschlagen(s);
  TABLETT_MODUS = 2;
  s.stufe1();
  const double* f = ZOOMSTUFEN.fenster[1];
  const double mx = f[0] + (f[1] - f[0]) * 0.5, my = f[2] + (f[3] - f[2]) * 0.5;
  double x1 = mx, y1 = my;
  if (BSLOC(text(709, "Tab_Eckpunkt_1"), x1, y1, mx, my, 1) != 0) return definition_fehlgeschlagen(s);
  double x2 = x1, y2 = y1;
  if (BSLOC(text(710, "Tab_Eckpunkt_2"), x2, y2, x1, y1, 5) != 0) return definition_fehlgeschlagen(s);
  TZ.xmin = std::min(x1, x2);
  TZ.xmax = std::max(x1, x2);
  TZ.ymin = std::min(y1, y2);
  TZ.ymax = std::max(y1, y2);
  TZ.breite = TZ.xmax - TZ.xmin;
  TZ.hoehe = TZ.ymax - TZ.ymin;
  TZ.flaeche_definiert = true;
  if (!(TZ.breite >= kTablettMindestmass) || !(TZ.hoehe >= kTablettMindestmass)) {
    melden(713, "Fläche zu klein");
    return definition_fehlgeschlagen(s);
  }
  std::int64_t mz = 0, ms = 0;
  const Lesen l = datei_lesen(mz, ms);
  if (lesen_abschliessen(l, mz, ms) != 0) return definition_fehlgeschlagen(s);
  s.zurueck();
  return 0;
}

int TABLETT_SICHERN() {
  std::int64_t vz = 1, bz = kTablettZeilen, vs = 1, bs = kTablettSpalten;
  if (BSINTD(text(714, "von Zeile"), vz, 1, kTablettZeilen) != 0) return 0;
  if (BSINTD(text(715, "bis Zeile"), bz, 1, kTablettZeilen) != 0) return 0;
  if (BSINTD(text(716, "von Spalte"), vs, 1, kTablettSpalten) != 0) return 0;
  if (BSINTD(text(717, "bis Spalte"), bs, 1, kTablettSpalten) != 0) return 0;
  if (name_fragen(718) != 0) return 0;
  return datei_schreiben(TZ.name_text(), vz, bz, vs, bs);
}

int TABLETT_FELD_EDITIEREN() {
  for (;;) {
    std::int64_t r = 1, c = 1;
    if (TABLETT_MODUS == 2) {
      OUT22(1, text(723, "Welches Tablettfeld editieren ?"));
      bool gefunden = false;
      while (!gefunden) {
        double xn = 0, yn = 0;
        if (warten(Zweck::feldwahl, xn, yn) != Warten::pick) {
          COUT22();
          return 0;
        }
        gefunden = kshell::tablett_feld_an(xn, yn, r, c);
      }
      COUT22();
    } else {
      if (BSINTD(text(721, "Zeilennr."), r, 1, kTablettZeilen) != 0) return 0;
      if (BSINTD(text(722, "Spaltennr."), c, 1, kTablettSpalten) != 0) return 0;
    }
    // The old text quoted as one item, so that a text with blanks or quotes
    // is one answer.
    std::string t(kTablettText + 2, ' ');
    kbase::put_fixed(t.data(), t.size(), kbase::quoted_item(TABLETT_FELDER.sicht(r, c), t.size()));
    if (kdialog::bstext(text(724, "Kommando/Makro"), t, std::int64_t(kTablettText)) != 0) return 0;
    TABLETT_FELDER.setzen(r, c, t);
  }
}

int TABLETT_LESEN() {
  std::int64_t mz = 0, ms = 0;
  const Lesen l = datei_lesen(mz, ms);
  return lesen_abschliessen(l, mz, ms);
}

int TABLETT_SCHREIBEN(const std::int64_t& von_zeile, const std::int64_t& bis_zeile, const std::int64_t& von_spalte,
                      const std::int64_t& bis_spalte) {
  return datei_schreiben(TZ.name_text(), std::max<std::int64_t>(von_zeile, 1),
                         std::min<std::int64_t>(bis_zeile, kTablettZeilen), std::max<std::int64_t>(von_spalte, 1),
                         std::min<std::int64_t>(bis_spalte, kTablettSpalten));
}

int TABLETT_POSITION(double& x, double& y) {
  const auto& B = kdialog::BILD;
  const Sicht s;
  s.stufe1();
  const double* f = ZOOMSTUFEN.fenster[1];
  const double x0 = f[0] + (f[1] - f[0]) * 0.5, y0 = f[2] + (f[3] - f[2]) * 0.5;
  int ergebnis = 1;
  for (;;) {
    if (!B.loc_event) break;
    std::string puf(std::size_t(kAntwortLaenge), ' ');
    gint laenge = 0, seg = 0, pickid = 0;
    double xr = x0, yr = y0;
    const int st = B.loc_event(8, ">", kdialog::warte_wkid(), 0, x0, y0, 0.0, 0, 0, xr, yr, seg, pickid, ">",
                               kdialog::eingabezeile(), 1, "PI", puf.data(), kAntwortLaenge, laenge);
    if (st != 0) break;
    if (laenge > 0) {
      in_zeile(std::string_view(puf).substr(0, std::size_t(std::min<gint>(laenge, kAntwortLaenge))));
      ergebnis = 0;
      break;
    }
    if (!in_flaeche(xr, yr)) continue;
    x = xr;
    y = yr;
    ergebnis = 0;
    break;
  }
  s.zurueck();
  return ergebnis;
}

int TABLETT_PICK(double& x, double& y) {
  double xn = 0, yn = 0;
  const Warten w = warten(Zweck::kommando, xn, yn);
  if (w == Warten::abbruch) return 1;
  if (w == Warten::pick) {
    x = xn;
    y = yn;
  }
  return 0;
}
