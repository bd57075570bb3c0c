/*
 * Turns the element, point and text fields into text listings and opens them in the editor. Each
 * command first runs CHECK(1), so it needs a project file and a plan, then builds its whole
 * listing as one string and hands it to schreiben, which stores it and starts the editor. Headers
 * and rows are formatted separately, so their column widths have to be changed together.
 */
#include "plans/feldlisten.h"

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/system/system_blocks.h"
#include "plans/check.h"
#include "plans/dienstbefehle.h"
#include "plans/plandienste.h"

namespace kplan {

namespace {

using kbase::detail::edit_fixed;
using kbase::detail::edit_integer;

std::string zahl_zeile(std::string_view label, std::int64_t v) {
  return kbase::pad(label, 12) + edit_integer(v, 12, -1, false) + "\n";
}

// A header line: each label starting in its column (1-based).
std::string kopf(std::initializer_list<std::pair<int, const char*>> spalten) {
  std::string z;
  for (const auto& [s, t] : spalten) {
    // Columns have to ascend without overlap, since resize would cut off text already there. With
    // INDX at 3 and ETYP at 8, INDX fills columns 3 to 6, the padding reaches 7 and ETYP starts in
    // 8.
    z.resize(static_cast<std::size_t>(s - 1), ' ');
    z += t;
  }
  return z + "\n";
}

std::string elem_kopf() {
  return kopf({{3, "INDX"}, {8, "ETYP"}, {29, "EATT"}, {49, "EKEN"}, {69, "ECON"}, {89, "EBZU"},
               {109, "ELEV"}, {131, "E1"}, {151, "E2"}, {171, "E3"}, {191, "E4"}, {211, "E5"},
               {229, "EOBJ"}, {249, "EGRP"}, {271, "EX"}, {291, "EY"}});
}

std::string pkte_kopf() {
  return kopf({{3, "INDX"}, {8, "PTYP"}, {29, "PATT"}, {49, "PKEN"}, {69, "PBZU"}, {89, "PFOL"},
               {111, "PX"}, {131, "PY"}});
}

// Widths 6 and 5 and a blank make 12 characters, then each value takes 20: the first ends in
// column 32, as does its label EATT, which starts at 29.
std::string elem_zeile(std::int64_t r) {
  std::string z = edit_integer(r, 6, -1, false) + edit_integer(E_FELD.I(r, 1), 5, -1, false) + " ";
  for (int c = 2; c <= 13; ++c) z += edit_integer(E_FELD.I(r, c), 20, -1, false);
  for (int c = 1; c <= 2; ++c) z += edit_fixed(E_FELD.R(r, c), 20, 5, 0, false);
  return z + "\n";
}

// Writes a listing into the user's temp folder and names where it went.
int schreiben(const std::string& name, const std::string& text, std::string_view was) {
  const std::string pfad = temp_ordner() + name;
  // A failed write ends here with 1, before a path is announced or the editor started.
  if (kbase::replace_file(kbase::native_path(pfad, kbase::PathUse::write), text, true) != 0) return 1;
  info(std::string(was) + " steht in " + pfad);
  DATEI_EDITIEREN(pfad);
  return 0;
}

}  // namespace

// The result has to end in a separator, because schreiben appends the file name directly.
std::string temp_ordner() {
  const std::string d = kbase::user_data_path("temp/");
  if (!d.empty()) return kbase::windows_path(d);
  // No user folder: the program's temp folder.
  return kbase::join_path(kshell::tempordner(), "");
}

std::string elem_liste(std::int64_t auswahl) {
  std::string t = zahl_zeile("max_elem = ", kdb::kElemRows) + zahl_zeile("melem = ", kdb::kElemRows) +
                  zahl_zeile("nelem = ", E_FELD.anzahl) + zahl_zeile("felem = ", E_FELD.frei) + elem_kopf();
  std::int64_t zeilen = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    // Rows without a positive type start no block; they are listed only where a chain leads to
    // them.
    if (E_FELD.I(r, 1) <= 0) continue;
    const bool sel = kdb::selektiert(r);
    // The main row's selection decides for its whole chain. Values other than 2 and 3 list
    // everything.
    if ((auswahl == 2 && !sel) || (auswahl == 3 && sel)) continue;
    // The main row, then its continuation chain (bounded: a broken chain
    // that loops is not followed for ever).
    std::int64_t k = r, schritte = 0;
    while (k >= 1 && k <= E_FELD.anzahl && schritte <= E_FELD.anzahl) {
      t += elem_zeile(k);
      if (++zeilen % 20 == 0) t += elem_kopf();
      // Column 4 (ECON) names the next row; 0 or a number outside the field ends the chain.
      k = E_FELD.I(k, 4);
      ++schritte;
    }
  }
  return t;
}

std::string pkte_liste() {
  std::string t = zahl_zeile("max_pkte = ", kdb::kPointRows) + zahl_zeile("npkte = ", P_FELD.anzahl) +
                  zahl_zeile("fpkte = ", P_FELD.frei) + pkte_kopf();
  for (std::int64_t i = 1; i <= P_FELD.anzahl; ++i) {
    t += edit_integer(i, 6, -1, false) + edit_integer(P_FELD.I(i, 1), 5, -1, false) + " ";
    for (int c = 2; c <= 5; ++c) t += edit_integer(P_FELD.I(i, c), 20, -1, false);
    t += edit_fixed(P_FELD.X(i), 20, 5, 0, false) + edit_fixed(P_FELD.Y(i), 20, 5, 0, false) + "\n";
    // No row is skipped in this list, so the row number itself can time the repeated header.
    if (i % 20 == 0) t += pkte_kopf();
  }
  return t;
}

std::string txt_liste() {
  std::string t = zahl_zeile("max_txt = ", kdb::kTextLines) + zahl_zeile("ntxt = ", T_FELD.anzahl) +
                  zahl_zeile("fpkte = ", T_FELD.frei) + "  ind  text\n";
  for (std::int64_t i = 1; i <= T_FELD.anzahl; ++i)
    t += edit_integer(i, 5, -1, false) + "  " + std::string(T_FELD.text(i)) + "\n";
  return t;
}

}  // namespace kplan

using namespace kplan;

namespace {
std::int64_t elem_wahl = 1;
}

int ELEM_DEB() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = elem_wahl;
  if (wahl("Ausgabe Elementfeld", {"alles", "selektierte", "nicht selektierte"}, w) != 0 || w < 1 || w > 3)
    return 0;
  // Stored before writing, so the choice is the next default even if the file cannot be written; a
  // cancelled prompt leaves the old one.
  elem_wahl = w;
  return schreiben("ELEM.DEB", elem_liste(w), "Elementfeld");
}

int PKTE_DEB() {
  if (CHECK(1) != 0) return 1;
  return schreiben("PKTE.DEB", pkte_liste(), "Punktfeld");
}

int TXT_DEB() {
  if (CHECK(1) != 0) return 1;
  return schreiben("TXT.DEB", txt_liste(), "Textfeld");
}
