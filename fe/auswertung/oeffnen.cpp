/*
 * Opens a model for the evaluation, releases it again and lets the user choose the groups to draw.
 * AUSW_OEFFNEN empties the old model, closes its files, reads the new one through RINPUT, takes
 * the diagonal from the coordinate ranges and creates the plot arrays with all groups selected.
 * The steps share AUSW_MODELL, AUSW_FLAGS and AUSW_ZUSTAND. The open flags of the files must
 * outlive AUSW_FREIGEBEN, because dateien_schliessen goes by them afterwards.
 */
#include "fe/auswertung/oeffnen.h"

#include <cerrno>
#include <cmath>
#include <new>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/auswertung/eingabe_lesen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/zustand.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"

namespace {

using I8 = std::int64_t;

// The name of a group in the group choice: by its solver element type,
// followed by the group number.
std::string gruppenname(I8 g) {
  const I8 typ = AUSW_GRUPPEN.npar[std::size_t(g)][1];
  const char* name = nullptr;
  switch (typ) {
    case 1: name = "D2BEAM"; break;
    case 2: name = "MEMBRANE"; break;
    case 4: name = "TRUSS"; break;
    case 6: name = "VIGA"; break;
    case 7: name = "KONTAKT"; break;
    case 12: name = "Balken-II"; break;
    case 13: name = "Platte"; break;
    case 14: name = "Wand"; break;
    case 15: name = "PL-Feder"; break;
    case 16: name = "Scheibe"; break;
    case 17: name = "H-Scheibe"; break;
    case 18: name = "FA"; break;
    default: break;
  }
  // Group 3 of type 2 reads MEMBRANE3, while group 4 of a type without a name reads 4.
  if (name) return std::string(name) + std::to_string(g);
  return g <= 9 ? std::to_string(g) : std::string("G");
}

void box(std::int64_t nr, std::string_view eingebaut) {
  const std::string t(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut), 256)));
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

}  // namespace

namespace kausw {

// A failure does not stop the run: the second file is still closed and both flags are cleared.
// Either pointer may be null if the caller does not want the detail.
int dateien_schliessen(std::string* datei, int* grund) {
  auto& f = AUSW_FLAGS;
  int r = 0;
  // The first file that could not be closed, and why.
  const auto fehler = [&](std::string name) {
    if (r == 0 && datei) *datei = std::move(name);
    if (r == 0 && grund) *grund = errno;
    // Set last, because both tests above use r == 0 to recognize the first failure.
    r = 1;
  };
  if (f.sul_offen) {
    // Cleared beforehand, so that the reason reported does not stem from an earlier call.
    errno = 0;
    if (FMCLOS(kSulDatei) != 0) fehler(arbeitsname("sul"));
    f.sul_offen = false;
  }
  if (f.fedtape_offen) {
    errno = 0;
    if (kbase::unit_close(kEinheitFedtape) != 0) fehler("FEDTAPE");
    f.fedtape_offen = false;
  }
  AUSW_MODELL.fedtape_saetze = 0;
  // The model's files are gone: no command reads them before it is opened
  // again.
  AUSW_ZUSTAND.modell_geladen = 0;
  return r;
}

int modell_oeffnen_befehl() {
  AUSW_DATEINAMEN.basis.assign(1024, ' ');
  // The view passed on refers to AUSW_DATEINAMEN.basis itself; if that string were reallocated
  // during the opening, the view would dangle.
  return AUSW_OEFFNEN(AUSW_DATEINAMEN.basis);
}

}  // namespace kausw

// Needs n of at least 1, since v[0] is read before the loop. Unlike the model's vectors, v counts
// from 0.
int MINMAX(const double* v, double& vmin, double& vmax, const std::int64_t& n) {
  vmin = vmax = v[0];
  for (I8 k = 1; k < n; ++k) {
    vmin = std::min(vmin, v[k]);
    vmax = std::max(vmax, v[k]);
  }
  return 0;
}

// The four vectors are the load-case attributes of the design (LF_MERKMALE).
int UEB_VEKTOREN_ANLEGEN(const std::int64_t& n) { return kfebem::LF_ANLEGEN(n); }

int UEB_VEKTOREN_FREIGEBEN() { return kfebem::LF_FREIGEBEN(); }

int AUSW_FREIGEBEN() {
  auto& m = AUSW_MODELL;
  auto& f = AUSW_FLAGS;
  // Vectors release without failure; the flags follow them.
  m.group = {};
  m.group_angelegt = false;
  m.id = {};
  m.element_typ = {};
  m.element_typ_ld = 0;
  m.x = {};
  m.y = {};
  m.z = {};
  m.gpoint = {};
  m.ipoint = {};
  m.inz = {};
  m.numegr = {};
  m.groups_to_plot = {};
  m.numegrb = {};
  m.elemt_ltype = {};
  m.xp = {};
  m.yp = {};
  m.dispx = {};
  m.dispy = {};
  m.dispz = {};
  m.uges = {};
  m.elemt_el = {};
  m.elemt_lhist = {};
  m.elemt_load = {};
  m.gruppen_schluessel = {};
  m.ladeband_saetze = 0;
  // Resetting the flags must not forget files that are still open: without these copies
  // dateien_schliessen would take FEDTAPE and the sul file for closed and leave them connected.
  const bool fedtape = f.fedtape_offen, sul = f.sul_offen, slmz = f.slmz_offen;
  f = {};
  f.fedtape_offen = fedtape;
  f.sul_offen = sul;
  f.slmz_offen = slmz;
  UEB_VEKTOREN_FREIGEBEN();
  return 0;
}

int AUSW_OEFFNEN(std::string_view basis) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  if (AUSW_FREIGEBEN() != 0) return 1;
  // No file of the previous model stays connected.
  kausw::dateien_schliessen();
  z.modell_geladen = 0;
  AUSW_INIT();
  if (RINPUT(basis) != 0) return 1;
  const I8 n = z.numnp();
  double x0, x1, y0, y1, z0, z1;
  // Starts at entry 1, as entry 0 of the model's vectors holds no node.
  MINMAX(&m.x[1], x0, x1, n);
  MINMAX(&m.y[1], y0, y1, n);
  MINMAX(&m.z[1], z0, z1, n);
  // Coordinate ranges of 3, 4 and 12 give a diagonal of 13.
  z.diagonale = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
  try {
    m.xp.assign(static_cast<std::size_t>(n + 1), 0.0);
    // Each flag follows its own allocation, so after a bad_alloc the flags tell which arrays
    // exist.
    AUSW_FLAGS.xp = true;
    m.yp.assign(static_cast<std::size_t>(n + 1), 0.0);
    AUSW_FLAGS.yp = true;
    m.groups_to_plot.assign(static_cast<std::size_t>(z.numeg() + 1), 0);
    AUSW_FLAGS.groups_to_plot = true;
  } catch (const std::bad_alloc&) {
    OUT24("Speicher reicht nicht aus");
    return 1;
  }
  for (I8 g = 1; g <= z.numeg(); ++g) m.groups_to_plot[std::size_t(g)] = g;
  z.ngroups_to_plot = z.numeg();
  // The last step: a failed read or allocation returns before it, and the model does not count as
  // loaded.
  z.modell_geladen = 1;
  return 0;
}

// Fills `liste` from entry 1, so it needs room for numeg + 1 entries, and at least 2 because entry
// 1 is written in any case. With a single group there is no dialogue.
int AW_GRUPPENWAHL(std::int64_t* liste) {
  auto& z = AUSW_ZUSTAND;
  const I8 numeg = z.numeg();
  z.ngroups_to_plot = 1;
  liste[1] = 1;
  if (numeg <= 1) return 0;
  CSTRING.eintrag_setzen(1, kbase::L1("Ausführen"));
  CSTRING.eintrag_setzen(2, "Alle");
  // Entries 1 and 2 are commands, so group g is choice g + 2. Names are given up to group 33;
  // later entries stay blank.
  for (I8 g = 1; g <= numeg; ++g) CSTRING.eintrag_setzen(std::size_t(g + 2), g <= 33 ? gruppenname(g) : "");
  for (I8 g = 1; g <= numeg; ++g) liste[g] = 0;
  const std::string titel = kdialog::text_nr(6440, "Welche Gruppen sollen gezeichnet werden ?");
  I8 wahl = 2, picks = 0;
  for (;;) {
    if (kdialog::bswahld_cstring(titel, numeg + 2, wahl) != 0) return 1;
    // Replaces whatever was picked before with the full list.
    if (wahl == 2) {
      for (I8 g = 1; g <= numeg; ++g) liste[g] = g;
      z.ngroups_to_plot = numeg;
      return 0;
    }
    if (wahl >= 3) {
      if (picks >= numeg) return 1;
      // Groups are kept in the order picked, and repeats are not filtered: choices 5, then 4 store
      // groups 3 and 2. Picks beyond numeg end the choice with 1.
      liste[++picks] = wahl - 2;
      wahl = 1;
      continue;
    }
    if (picks > 0) {
      z.ngroups_to_plot = picks;
      return 0;
    }
    // Reached when execution is chosen with nothing picked; the loop then asks again.
    box(6441, "Es wurde noch keine Elementgruppe ausgewählt");
  }
}
