#include "shell/wartungsbefehle.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/system_blocks.h"
#include "core/drawdb/datacheck.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/references.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "graphics/bildaufbau.h"
#include "plans/dienstbefehle.h"
#include "plans/info.h"
#include "plans/projekt.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sysdatei.h"
#include "shell/voreinstellungen.h"

namespace {

std::string ordner_von(std::string_view text, std::int64_t laenge = -1) {
  if (laenge >= 0 && std::size_t(laenge) < text.size()) text = text.substr(0, std::size_t(laenge));
  std::string s(kbase::trim_right(text));
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

// The folder and name of entry k.
std::pair<std::string, std::string> eintrag(int k) {
  const std::string user = ordner_von(PROJEKTPFADE.userpfad.empty() ? CS_INSTALLPFAD() + "user\\"
                                                                     : PROJEKTPFADE.userpfad);
  const std::string sprache = kshell::sprachordner();
  const std::string temp = ordner_von(std::string_view(CSYSCH.tempordner, kCsyschPfad), CSYSCH.tempordner_laenge);
  switch (k) {
    case 1: return {user, VOREIN_A.stahlkopf};
    case 2: return {user, VOREIN_A.mattenkopf};
    case 3: return {user, "dinfmt.cad"};
    case 4: return {user, "aztexte.cad"};
    case 5: return {sprache, "makrousr.cad"};
    case 6: return {sprache, "menueusr.cad"};
    case 7: return {sprache, "kommando.cad"};
    case 8: return {user, VOREIN_A.mattenkatalog};
    case 9: return {sprache, "makro.cad"};
    case 10: return {sprache, "makrofem.cad"};
    case 11: return {sprache, "menue.cad"};
    case 12: return {sprache, "menuefem.cad"};
    case 13: return {temp, "winkalmo.err"};
    case 14: return {CS_INSTALLPFAD(), "bfarben.cad"};
    default: return {CS_INSTALLPFAD(), "pfarben.cad"};
  }
}

}  // namespace

namespace kshell {

std::string standarddatei(int k, std::string* fehler) {
  const auto [ordner, roh] = eintrag(k);
  const std::string name(kbase::trim_right(roh));
  // A list file the presets name by its full path is that file.
  if (kbase::last_separator(name) > 0) return kbase::windows_path(kbase::native_path(name));
  std::string pfad;
  if (SYSDATEI_SUCHEN(name, ordner, pfad) != 0) pfad.clear();
  if (benutzerdatei(name)) {
    // The user's own copy: made from the installation's when there is none,
    // whole or not at all (one that is there but could not be read, so
    // that the search gave the installation's, is never written over).
    const std::string ziel = schreibpfad(ordner, name);
    if (!pfad.empty() && pfad != ziel && !kbase::path_exists(ziel)) {
      const std::string f = systemdatei_kopieren(pfad, ziel);
      if (!f.empty()) {
        if (fehler) *fehler = f;
        return "";
      }
    }
    pfad = ziel;
  }
  // A file that does not exist is left to the editor.
  if (pfad.empty()) pfad = ordner + name;
  return kbase::windows_path(kbase::native_path(pfad));
}

std::string kommandoseite(std::int64_t k) {
  std::string t;
  for (std::int64_t i = 5 * (k - 1) + 1; i <= 5 * k; ++i) {
    const std::string_view n = i <= KOMMANDOTABELLE.anzahl ? KOMMANDOTABELLE.name_von(i) : std::string_view();
    if (!t.empty()) t += ' ';
    t += kbase::pad(n.substr(0, std::min<std::size_t>(15, n.size())), 15);
  }
  return t;
}

std::string elementzeile(std::int64_t row) {
  std::string t;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) t += (c > 1 ? " " : "") + std::to_string(E_FELD.I(row, c));
  return t;
}

}  // namespace kshell

namespace {

// Element inspection from a row: its columns, following the continuation
// link while the answer is JA; then the row deleted by the fields alone or
// through its type. Breaking off any question leaves the element.
void element_pruefen(std::int64_t start) {
  using kzeichnen::txt;
  std::int64_t row = start, ja = 1;
  for (int schritte = 0; E_FELD_t::in_field(row) && schritte < kdb::kElemRows; ++schritte) {
    OUT24(kshell::elementzeile(row));
    if (Q_JN(txt(0, "weiter ?"), ja) != 0) return;
    const std::int64_t weiter = E_FELD.I(row, 4);
    if (ja != 1 || weiter <= 0) break;
    row = weiter;
  }
  std::int64_t nur_zeilen = 1;
  if (Q_JN(txt(0, "nur Elementzeilen löschen ?"), nur_zeilen) != 0) return;
  if (nur_zeilen != 1 && LOEELEM(start, 1) != 0) {
    ELEMFREI(start);
    OUT24(txt(0, "Element mit Fehler gelöscht !"));
    return;
  }
  ELEMFREI(start);
  OUT24(txt(0, "Element ohne Fehler gelöscht !"));
}

// Blanks every text line equal to the text; the count of lines blanked.
std::int64_t texte_loeschen(std::string_view text) {
  std::int64_t n = 0;
  const std::string_view gesucht = kbase::trim_right(text);
  for (std::int64_t i = 1; i <= T_FELD.anzahl; ++i)
    if (!T_FELD.blank(i) && kbase::trim_right(T_FELD.text(i)) == gesucht) {
      std::memset(T_FELD.line(i), ' ', kdb::kTextLen);
      ++n;
    }
  return n;
}

}  // namespace

int PROGRAMMIERER() {
  using kzeichnen::txt;
  using kzeichnen::wahl;
  // The tool menu is preselected: Enter deletes no line.
  std::int64_t k = 2;
  if (wahl(0, "Xinfo:", {{0, "lö_Linien_ohne_Bezug"}, {0, " "}}, k) != 0) return 0;
  if (k == 1) {
    LINIEN_OHNE_BEZUG_LOESCHEN();
    PLANAUS();
    return 0;
  }
  if (k != 2) return 1;
  static std::int64_t werkzeug = 1;
  for (;;) {
    if (wahl(0, "nur_Programmierer!",
             {{0, "lö_Element_picken"}, {0, "lö_Element_Index"}, {0, "lö_Punkte"}, {0, "Maßstab_setzen"},
              {0, "lö_999_Vektoren"}, {0, "lö_TX"}, {0, "fehl._EI-Elemente_lö"}, {0, "Textdatei_umspeichern"},
              {0, "Kommandos_übersetzen"}},
             werkzeug) != 0)
      return 0;
    switch (werkzeug) {
      case 1: {
        std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
        if (BSPICK(txt(0, "Element picken"), row, typ, id, ob, gr) == 0) element_pruefen(row);
        break;
      }
      case 2: {
        std::int64_t row = 1;
        if (E_FELD.anzahl >= 1 && BSINTD(txt(0, "Index"), row, 1, E_FELD.anzahl) == 0) element_pruefen(row);
        break;
      }
      case 3: {
        OUT22(0, txt(0, "Bitte warten, es kann etwas länger dauern"));
        std::int64_t n = 0;
        DATKOMPR(n);
        OUT24(txt(0, "Anzahl gelöschter Punkte:") + " " + std::to_string(n));
        break;
      }
      case 4:
        kdb::massstab_reparieren();
        PLANAUS();
        OUT24(txt(0, "Maßstab überarbeitet"));
        break;
      case 5:
        DATEL_PRUEFEN();
        break;
      case 6: {
        std::string t(80, ' ');
        if (kdialog::bstext(txt(0, "welchen text löschen"), t, 80) == 0) {
          texte_loeschen(t);
          kzeichnen::info(txt(0, "Texte gelöscht"));
        }
        break;
      }
      case 7:
        // The whole plan drawn with the repair switch: a row whose
        // structure is broken is freed without its type's delete.
        FEHLERZEILEN_FREIGEBEN = 1;
        AELEM(0);
        FEHLERZEILEN_FREIGEBEN = 0;
        kzeichnen::info(txt(0, "Alle fehlerhaften EI-Zeilen gelöscht"));
        return 0;
      case 8:
        TEXTDATEI_UMSPEICHERN();
        return 0;
      case 9:
        TOOLBARS_SCHREIBEN();
        return 0;
      default:
        return 1;
    }
  }
}

int KOMMANDOLISTE() {
  const std::string frage = kzeichnen::txt(429, "vorhandene Kommandos, weiter ?").substr(0, 40);
  std::int64_t antwort = 1;
  for (std::int64_t k = 1; 5 * (k - 1) < KOMMANDOTABELLE.anzahl; ++k) {
    OUT24(kshell::kommandoseite(k));
    if (Q_JN(frage, antwort) != 0 || antwort != 1) break;
  }
  return 0;
}

int STANDARDDATEI_EDITIEREN() {
  using kzeichnen::wahl;
  static std::int64_t gewaehlt = 1;
  std::int64_t k = gewaehlt;
  if (wahl(3713, "Standard-Datei editieren",
           {{3714, "SL-Kopf"}, {3715, "ML-Kopf"}, {3716, "Planformate"}, {3717, "Standardtexte"},
            {3718, "User-Makros"}, {3719, "User-Menüs"}, {3720, "Kommandos"}, {3721, "Matten"},
            {3722, "Makros"}, {3723, "FEM-Makros"}, {3724, "Menue"}, {3725, "FEM-Menue"},
            {3726, "Fehlerdatei"}, {3727, "Bildschirmfarben"}, {3728, "Druckerfarben"}},
           k) != 0)
    return 0;
  gewaehlt = k;
  std::string fehler;
  const std::string datei = kshell::standarddatei(int(k), &fehler);
  if (datei.empty()) {
    // No copy of the user's to edit: the editor is not started on a file
    // that the program would then read as the whole of it.
    OUT24(fehler);
    return 1;
  }
  DATEI_EDITIEREN(datei);
  return 0;
}
