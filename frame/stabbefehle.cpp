/*
 * Runs the commands that add, preset, change and split frame members and toggle their end
 * releases, and draws and copies a member. The commands work through one shared record,
 * RS_AKTUELL: RSLES loads a row into it, the code edits it, RSEIN stores it and RSAUS draws from
 * it, so loading another row replaces whatever was being edited. New rows take their section and
 * material data from the presets RS_VORGABE. Answers to prompts pass through gefragt and storage
 * calls through geschafft, inside befehl_ausfuehren. stabbefehle_anmelden connects the commands,
 * the drawing routine and the copy routine to the program's tables.
 */
#include "frame/stabbefehle.h"

#include "frame/stabergebnisse.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "core/system/fe_modell.h"
#include "construction/profiltabellen.h"
#include "design/betonwerte.h"
#include "design/querschnittswerte.h"
#include "design/stahl_holz.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "frame/befehlshilfe.h"
#include "frame/lastzeichnung.h"
#include "frame/rechenparameter.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

using namespace krahmen;
using I8 = std::int64_t;

namespace {

// Remembered answers (for the run).
struct Erinnert {
  // The menu answers count from 1, as the menus do: mechanismen 3 preselects the M release. teile
  // is the number of parts offered for a split, winkel is in degrees.
  I8 addieren = 1, fest = 1, vorbelegen = 1, aendern = 1, mechanismen = 3, teile = 8;
  double dx = 3.0, dy = 3.0, winkel = 30.0, laenge = 3.0;
};
Erinnert E;

using kzeichnen::txt;

// The drawing in RSAUS scales with this GKS character height: release symbols, the offset of the
// dashed fibre and the result labels.
double h_zeichen() {
  gint f = 0;
  double h = 0;
  GQCHH(f, h);
  return h;
}

// The prompt works on a copy of the value, so the caller's own number changes only through the
// returned result, after gefragt has let the answer pass.
double zahl_frage(I8 nr, std::string_view text, double wert, double unten, double oben, I8 dez) {
  gefragt(kzeichnen::zahl(nr, text, wert, unten, oben, dez));
  return wert;
}
void frage(Stabdaten& d, int slot, I8 nr, std::string_view text, double unten, double oben, I8 dez) {
  d.set_r(slot, zahl_frage(nr, text, d.r(slot), unten, oben, dez));
}

// The data record of a member row; false when it cannot be read.
bool stabdaten_lesen(I8 row, Stabdaten& d) {
  // Field 11 of the row leads to the data record. The words are read into a buffer first, so d
  // stays as it was when the read fails; the buffer counts from 0, the record's words from 1.
  I8 id1 = 0, id2 = 0, m = 0, k = 0;
  std::array<I8, kStabdatenWorte> w{};
  if (IDATLES(E_FELD.I(row, 11), id1, id2, kStabdatenWorte, m, k, w.data()) != 0) return false;
  for (int s = 1; s <= kStabdatenWorte; ++s) d.wort[std::size_t(s)] = w[std::size_t(s - 1)];
  return true;
}

// The first member (row order) with this section number, 0 for none.
I8 stab_mit_nummer(I8 nummer, Stabdaten* d = nullptr) {
  // Members whose record cannot be read are passed over. d is written only on a hit, so a caller
  // may use it only when the result is above 0.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_STAB) continue;
    Stabdaten s;
    if (stabdaten_lesen(r, s) && s.i(SD_QNR) == nummer) {
      if (d) *d = s;
      return r;
    }
  }
  return 0;
}

// Member n stored from RS_AKTUELL, read back and drawn again.
void neu_zeichnen(I8 n) {
  // The old segment is deleted before the member is drawn anew. RSAUS draws RS_AKTUELL, not the
  // row, so the record is read back after storing.
  GDSG(n);
  geschafft(RSEIN(n));
  geschafft(RSLES(n));
  geschafft(RSAUS(n));
}

// ------------------------------------------------------- section input

void querschnitt_eingeben(Stabdaten& d, bool aendern) {
  // Kind 1 takes its section values from the user, kind 6 from the profile table, and kinds 2 to 5
  // have them computed at the end from the dimensions. In the slots lengths are in m, A in cm²,
  // I_y in cm4 and S_y in cm³.
  I8 art = d.i(SD_QART);
  gefragt(kzeichnen::wahl(aendern ? 6332 : 6294, aendern ? "Querschnitt ändern" : "Querschnitt",
                          {{6295, "allgemein"},
                           {6296, "Rechteck"},
                           {6297, "T-oben"},
                           {6298, "T-unten"},
                           {6299, "I-Querschnitt"},
                           {6300, "Stahlprofil"}},
                          art));
  d.set_i(SD_QART, art);
  const double klein = aendern ? 0.001 : 0.01;
  auto b = [&](double unten) { frage(d, SD_B, 6301, "Stegbreite b (m)", unten, 10, 3); };
  auto h = [&] { frage(d, SD_H, 6302, "Gesamthöhe h (m)", 0.001, 10, 3); };
  // The flange heights: their lower limit in the change, and h as the upper.
  auto oben = [&](double hmin) {
    // The web width is the lower limit of the plate width and, in a change, the total height is
    // the upper limit of the plate height, so b() and h() must have been asked before.
    frage(d, SD_BO, 6303, "obere Plattenbreite b (m)", d.r(SD_B), 10, 3);
    frage(d, SD_HO, 6304, "obere Plattenhöhe h (m)", aendern ? hmin : 0.01, aendern ? d.r(SD_H) : 10, 3);
  };
  auto unten = [&] {
    frage(d, SD_BU, 6305, "untere Plattenbreite b (m)", d.r(SD_B), 10, 3);
    frage(d, SD_HU, 6306, "untere Plattenhöhe h (m)", aendern ? 0.001 : 0.01, aendern ? d.r(SD_H) : 10, 3);
  };
  // Clears the dimensions the chosen kind does not have. Otherwise plates of the earlier kind
  // would stay in the record and enter the computation of the section values below.
  auto null = [&](std::initializer_list<int> slots) {
    for (int s : slots) d.set_r(s, 0.0);
  };
  switch (art) {
    case 1:
      frage(d, SD_IY, 6307, "Trägheitsmoment I_y (cm4)", 0.01, 1e10, 1);
      frage(d, SD_SY, 6308, aendern ? "Maximales Statisches Moment S_y (cm³)" : "maximales Statisches Moment S_y (cm³)",
            0.01, 1e10, 1);
      frage(d, SD_A, 6309, "Querschnittsfläche A (cm²)", aendern ? 0.01 : 0.001, 1e10, 1);
      h();
      frage(d, SD_BMIN, 6310,
            aendern ? "Minimale Querschnittsbreite min b (m)" : "minimale Querschnittsbreite min b (m)", 0.001, 10,
            3);
      frage(d, SD_ZSP, 6311, "Schwerpunktlage von oben z_sp (m)", 0.01, d.r(SD_H), 3);
      null({SD_B, SD_BO, SD_HO, SD_BU, SD_HU});
      return;
    case 2:
      b(klein);
      h();
      null({SD_BO, SD_HO, SD_BU, SD_HU});
      break;
    case 3:
      b(0.001);
      h();
      oben(0.01);
      null({SD_BU, SD_HU});
      break;
    case 4:
      b(0.001);
      h();
      unten();
      null({SD_BO, SD_HO});
      break;
    case 5:
      b(0.001);
      h();
      oben(0.001);
      unten();
      break;
    case 6: {
      // The slot SD_KLASSE carries the profile code for this kind; material_eingeben uses the same
      // slot for the concrete or timber class.
      I8 code = d.i(SD_KLASSE);
      // Cancelled, or no profile table: the message is shown, the command ends.
      if (PROFIL_LESEN(code) != 0) throw Befehlsende{0};
      d.set_i(SD_KLASSE, code);
      auto wert = [](I8 k) {
        double v = 0;
        PROFIL_WERT(k, v);
        return v;
      };
      // The dimensions are divided by 1000 to reach the metres of the slots: a table height of 300
      // becomes 0.3.
      const double hp = wert(1) / 1000, bf = wert(2) / 1000, tw = wert(3) / 1000, tf = wert(4) / 1000;
      d.set_r(SD_H, hp);
      d.set_r(SD_B, tw);
      d.set_r(SD_BMIN, tw);
      d.set_r(SD_BO, bf);
      d.set_r(SD_HO, tf);
      d.set_r(SD_BU, bf);
      d.set_r(SD_HU, tf);
      // These values go in unscaled, in the units that the questions of kind 1 name.
      d.set_r(SD_A, wert(7));
      d.set_r(SD_IY, wert(8));
      d.set_r(SD_SY, wert(14));
      // Top and bottom plate are equal here, so the centroid lies at half the height.
      d.set_r(SD_ZSP, hp / 2);
      return;
    }
    default:
      return;
  }
  // Kinds 2 to 5: the gross section values.
  const double bw = d.r(SD_B), bo = d.r(SD_BO), bu = d.r(SD_BU);
  // Only the parts the kind has may enter the minimum: the cleared plates are 0 and would make the
  // smallest width 0. A T section with plate 1.0 and web 0.3 gives 0.3.
  d.set_r(SD_BMIN, art == 2 ? bw : art == 3 ? std::min(bo, bw) : art == 4 ? std::min(bu, bw) : std::min({bo, bu, bw}));
  double zs = 0, a = 0, i = 0, s = 0;
  // The section routine counts its kinds from 1, hence art - 1. It works in metres, and the
  // factors below convert: a rectangle 0.3 by 0.5 has A = 0.15 m² = 1500 cm² and I = 0.003125 m4 =
  // 312500 cm4.
  STB_I_QUERSCHNITT(art - 1, bw, d.r(SD_H), bo, d.r(SD_HO), bu, d.r(SD_HU), zs, a, i, s);
  d.set_r(SD_ZSP, zs);
  d.set_r(SD_A, a * 1e4);
  d.set_r(SD_IY, i * 1e8);
  d.set_r(SD_SY, s * 1e6);
}

// Leaves E, G and the temperature coefficient in the record for whichever material is chosen. What
// SD_KLASSE and SD_STAHL mean depends on SD_MATERIAL, so both must be read together with it.
void material_eingeben(Stabdaten& d, bool aendern) {
  I8 m = d.i(SD_MATERIAL);
  gefragt(kzeichnen::wahl(aendern ? 6334 : 6285, aendern ? "Material ändern" : "Material",
                          {{6286, "allgemein"}, {6287, "Stahlbeton"}, {6288, "Stahl"}, {6289, "Holz"}}, m));
  d.set_i(SD_MATERIAL, m);
  switch (m) {
    case 1: {
      const double unten = aendern ? 10 : 100;
      frage(d, SD_E, 6290, "E-Modul (MN/m2)", unten, 1e10, 1);
      frage(d, SD_G, 6291, "G-Modul (MN/m2)", unten, 1e10, 1);
      frage(d, SD_ALFA_T, 6292, "Temperaturdehnzahl alfa_t (1/K)", 1e-7, 0.01, 7);
      break;
    }
    case 2: {
      I8 beton = d.i(SD_KLASSE), stahl = d.i(SD_STAHL);
      gefragt(STBQ_BETON(txt(6293, "Beton"), beton));
      gefragt(STBQ_BETONSTAHL(stahl));
      d.set_i(SD_KLASSE, beton);
      d.set_i(SD_STAHL, stahl);
      const auto& p = RA_PARAMETER;
      // The three queries that follow take no class as argument; they answer for the material set
      // here, so this call must come first.
      STB_SET_MATERIAL(beton, stahl, p.KURVE_BETON, p.KURVE_STAHL, 1.5, 1.15, p.BETONZUG);
      double e = 0, g = 0, a = 0;
      STB_ECM(e);
      STB_GMOD(g);
      STB_ALFA_T(a);
      d.set_r(SD_E, e);
      d.set_r(SD_G, g);
      d.set_r(SD_ALFA_T, a);
      break;
    }
    case 3: {
      I8 sorte = d.i(SD_STAHL);
      gefragt(STAHL_Q_STAHL(sorte));
      d.set_i(SD_STAHL, sorte);
      double e = 0, g = 0, a = 0;
      STAHL_GET_RECHENWERT(3, sorte, e);
      STAHL_GET_RECHENWERT(4, sorte, g);
      STAHL_GET_RECHENWERT(5, sorte, a);
      d.set_r(SD_E, e);
      d.set_r(SD_G, g);
      d.set_r(SD_ALFA_T, a);
      break;
    }
    case 4: {
      // For timber SD_STAHL takes the answer of HOLZ_Q_NKL and SD_KLASSE that of HOLZ_Q_FKLASSE.
      // Only the latter selects E and G; the temperature coefficient is a fixed value.
      I8 nkl = d.i(SD_STAHL), klasse = d.i(SD_KLASSE);
      gefragt(HOLZ_Q_NKL(nkl));
      d.set_i(SD_STAHL, nkl);
      gefragt(HOLZ_Q_FKLASSE(klasse));
      d.set_i(SD_KLASSE, klasse);
      double e = 0, g = 0;
      HOLZ_GET_RECHENWERT(11, klasse, e);
      HOLZ_GET_RECHENWERT(13, klasse, g);
      d.set_r(SD_E, e);
      d.set_r(SD_G, g);
      d.set_r(SD_ALFA_T, 1.2e-5);
      break;
    }
  }
}

// The reinforcement data of an RC member of section kind 2 to 5.
void stahlbeton_eingeben(Stabdaten& d) {
  // Returns without a question for other materials and kinds. Material, kind and height must
  // already be in the record, since the height limits the steel positions: h = 0.5 allows them up
  // to 0.2 m.
  const I8 art = d.i(SD_QART);
  if (d.i(SD_MATERIAL) != 2 || art < 2 || art > 5) return;
  const double h4 = 0.4 * d.r(SD_H);
  frage(d, SD_C_UNTEN, 6312, "Stahlschwerpunktlage unten (strichlierte Faser) (m)", 0.01, h4, 3);
  frage(d, SD_C_OBEN, 6313, "Stahlschwerpunktlage oben (m)", 0.01, h4, 3);
  frage(d, SD_XI_GRENZE, 6314, "Faktor xi Druckzonenhöhe (-)", 0.35, 0.617, 3);
  frage(d, SD_AS_MIN_U, 6315, "min. As,unten (strichlierte Faser) (cm2)", 0, 1000, 2);
  frage(d, SD_AS_MIN_O, 6316, "min. As,oben (cm2)", 0, 1000, 2);
  // The minimum just entered is the lower limit of the maximum, which keeps the pair in order; the
  // minima therefore have to be asked first.
  frage(d, SD_AS_MAX_U, 6317, "max. As,unten (strichlierte Faser) (cm2)", d.r(SD_AS_MIN_U), 10000, 2);
  frage(d, SD_AS_MAX_O, 6318, "max. As,oben (cm2)", d.r(SD_AS_MIN_O), 10000, 2);
  // The record holds 0 or 1, the menu counts 1 or 2.
  I8 anordnung = d.i(SD_SYMMETRISCH) + 1;
  gefragt(kzeichnen::wahl(6319, "Anordnung der Bewehrung", {{6320, "unsymmetrisch"}, {6321, "symmetrisch"}},
                          anordnung));
  d.set_i(SD_SYMMETRISCH, anordnung - 1);
}

void faktoren_eingeben(Stabdaten& d) {
  frage(d, SD_FAKTOR_EI, 6431, "Faktor Biegesteifigkeit", 0.1, 100, 2);
  frage(d, SD_FAKTOR_EA, 6432, "Faktor Dehnsteifigkeit", 0.1, 1e30, 2);
}

// ------------------------------------------------------------- commands

// The end of a new member: two points, or the same point caught twice, or
// the same place typed twice.
bool gleich(double x1, double y1, double x2, double y2) {
  // Compares each axis by itself rather than the distance, and both differences must lie below the
  // tolerance.
  return std::fabs(x2 - x1) < kzeichnen::kGleich && std::fabs(y2 - y1) < kzeichnen::kGleich;
}

// Leaves the two ends in X and Y and the caught points in P, where 0 means a free place. modus is
// the menu choice of RS_ADDIEREN: 1 free, 2 horizontal, 3 vertical.
void punkte_eingeben(I8 modus) {
  auto& a = RS_AKTUELL;
  a.P[1] = a.P[2] = 0;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  double x1 = x0, y1 = y0;
  gefragt(BSPKT(txt(6277, "Anfangspunkt"), x1, y1, a.P[1], x0, y0, 1));
  for (;;) {
    double x2 = x1, y2 = y1;
    a.P[2] = 0;
    gefragt(BSPKT(txt(6278, "Endpunkt"), x2, y2, a.P[2], x1, y1, 7));
    // The end is moved onto the horizontal or vertical through the start, so it no longer lies on
    // the caught point and the reference is dropped. Start (0, 0) and end (5, 0.2) give (5, 0) in
    // mode 2.
    if (modus == 2) y2 = y1, a.P[2] = 0;
    if (modus == 3) x2 = x1, a.P[2] = 0;
    // Tested after the move: in horizontal mode an end straight above the start collapses onto it
    // and is refused. Only the end is asked again, the start stays.
    if ((a.P[1] > 0 && a.P[1] == a.P[2]) || gleich(x1, y1, x2, y2)) {
      kzeichnen::fehler(6279, "Punkte identisch");
      continue;
    }
    a.X[1] = x1, a.Y[1] = y1, a.X[2] = x2, a.Y[2] = y2;
    return;
  }
}

void parallel_eingeben() {
  auto& a = RS_AKTUELL;
  double d = 0;
  gefragt(BSREAL(txt(6280, "Abstand"), d, 0, 1e20));
  double px = 0, py = 0;
  I8 s = element_picken(6281, "Rahmenelement picken", TYP_STAB, px, py);
  // Loading the picked member puts its ends into RS_AKTUELL, where they serve as the base line and
  // are then replaced by the shifted ends.
  geschafft(RSLES(s));
  double x = px, y = py;
  gefragt(BSLOC(txt(6282, "Seite"), x, y, px, py, 1));
  double xf = 0, yf = 0, e = 0, t = 0;
  V2LOTF(a.X[1], a.Y[1], a.X[2], a.Y[2], x, y, xf, yf, e, t);
  // The sign of e tells on which side of the member the chosen place lies; a negative one turns
  // the distance over. The same d at both ends keeps the new line parallel.
  if (e < 0) d = -d;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  V2LOTA2(a.X[1], a.Y[1], a.X[2], a.Y[2], d, d, x1, y1, x2, y2);
  a.X[1] = x1, a.Y[1] = y1, a.X[2] = x2, a.Y[2] = y2;
  // The shifted ends no longer lie on the points of the picked member.
  a.P[1] = a.P[2] = 0;
}

// Asks for the start and then computes the end from two fixed values. The values are kept in E and
// offered again next time; input that would give too short a member is asked again.
void fest_eingeben() {
  auto& a = RS_AKTUELL;
  gefragt(kzeichnen::wahl(7361, "Rahmen fest",
                          {{7362, "Länge/Winkel"}, {7363, "delta_x/delta_y"}, {7364, "delta_x/Winkel"},
                           {7365, "delta_y/Winkel"}},
                          E.fest));
  a.P[1] = 0;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  double x1 = x0, y1 = y0;
  gefragt(BSPKT(txt(6277, "Anfangspunkt"), x1, y1, a.P[1], x0, y0, 1));
  const double k = kzeichnen::kGleich;
  auto zu_klein = [] { kzeichnen::fehler(49, "Länge zu klein"); };
  auto winkel = [] { return E.winkel = zahl_frage(50, "Winkel (°)", E.winkel, -360, 360, 1); };
  double dx = 0, dy = 0;
  switch (E.fest) {
    case 1: {
      for (;;) {
        // A negative length is allowed and runs against the angle. Length 3 at 30° gives dx =
        // 2.598 and dy = 1.5.
        E.laenge = zahl_frage(48, "Länge", E.laenge, -1e10, 1e10, 3);
        if (std::fabs(E.laenge) >= k) break;
        zu_klein();
      }
      const double w = winkel() * kzeichnen::kGradBogen;
      dx = E.laenge * std::cos(w), dy = E.laenge * std::sin(w);
      break;
    }
    case 2:
      for (;;) {
        E.dx = zahl_frage(51, "delta_x", E.dx, -1e20, 1e20, 3);
        E.dy = zahl_frage(52, "delta_y", E.dy, -1e20, 1e20, 3);
        // One component of sufficient size is enough, so horizontal and vertical members pass.
        if (std::fabs(E.dx) >= k || std::fabs(E.dy) >= k) break;
        zu_klein();
      }
      dx = E.dx, dy = E.dy;
      break;
    case 3:
    case 4: {
      // A reference, so the answer is remembered in the field that belongs to the choice.
      double& v = E.fest == 3 ? E.dx : E.dy;
      for (;;) {
        v = E.fest == 3 ? zahl_frage(51, "delta_x", v, -1e20, 1e20, 3) : zahl_frage(52, "delta_y", v, -1e20, 1e20, 3);
        if (std::fabs(v) >= k) break;
        zu_klein();
      }
      const double w = winkel() * kzeichnen::kGradBogen;
      const double f = E.fest == 3 ? std::cos(w) : std::sin(w);
      // The length follows from its projection: delta_x = 3 at 60° gives L = 6 and dy = 5.196. L
      // is taken as positive, so the angle alone sets the direction. Where the cosine or sine is
      // almost 0 the division is avoided and the entered value itself becomes the length: delta_x
      // = 3 at 90° gives a vertical member of length 3.
      const double L = std::fabs(f) >= k ? std::fabs(v / f) : std::fabs(v);
      dx = L * std::cos(w), dy = L * std::sin(w);
      break;
    }
  }
  a.X[1] = x1, a.Y[1] = y1, a.X[2] = x1 + dx, a.Y[2] = y1 + dy;
  a.P[2] = 0;
}

// Carries the current record to every member of section number N, the
// picked one included, each redrawn.
void uebertragen_auf_nummer(I8 nummer) {
  // Must be a copy: the loop loads one member after another into RS_AKTUELL, which would overwrite
  // the edited data.
  const Stabdaten quelle = RS_AKTUELL.daten;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_STAB) continue;
    Stabdaten s;
    if (!stabdaten_lesen(r, s) || s.i(SD_QNR) != nummer) continue;
    geschafft(RSLES(r));
    // Loading the row first brings back its own ends and releases; only the remaining data words
    // are replaced.
    stabdaten_uebertragen(quelle, RS_AKTUELL.daten);
    neu_zeichnen(r);
  }
  kzeichnen::info(txt(6333, "Änderungen bei allen Querschn. gleicher Nr. übernommen"));
}

// Splits member m into parts with its loads.
void teilen(I8 m) {
  gefragt(kzeichnen::ganzzahl(6336, "Anzahl Rahmenteile", E.teile, 2, 60));
  const I8 n = E.teile;
  geschafft(RSLES(m));
  // Data and ends are saved now, because RS_AKTUELL is reused for the parts and the member's row
  // is deleted before they are created.
  const Stabdaten gesichert = RS_AKTUELL.daten;
  const double x1 = RS_AKTUELL.X[1], y1 = RS_AKTUELL.Y[1], x2 = RS_AKTUELL.X[2], y2 = RS_AKTUELL.Y[2];
  // The loads on the member are read and deleted first: no load then
  // refers to the freed row, and the new parts count only their own loads.
  struct Alt {
    I8 art, lastfall, kategorie;
    Lastwerte w;
  };
  std::vector<Alt> lasten;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_LAST || E_FELD.I(r, 8) != m) continue;
    geschafft(RPLES(r));
    lasten.push_back({RP_AKTUELL.art, RP_AKTUELL.lastfall, RP_AKTUELL.kategorie, RP_AKTUELL.werte});
    GDSG(r);
    geschafft(RPLOE(r));
  }
  GDSG(m);
  geschafft(RSLOE(m));
  const double L = std::hypot(x2 - x1, y2 - y1), h = L / double(n);
  // Indexed by part number from 1 to n; element 0 stays unused.
  std::vector<I8> teil(std::size_t(n + 1), 0);
  std::vector<double> xs(std::size_t(n + 1)), ys(std::size_t(n + 1));
  double xa = x1, ya = y1;
  for (I8 k = 1; k <= n; ++k) {
    double xe = x2, ye = y2;
    // The last part takes the stored end itself instead of a computed one, so rounding cannot
    // leave a gap there.
    if (k < n) V2EXTL1(x1, y1, x2, y2, double(k) * h, xe, ye);
    auto& a = RS_AKTUELL;
    a.X[1] = xa, a.Y[1] = ya, a.X[2] = xe, a.Y[2] = ye;
    a.P[1] = a.P[2] = 0;
    I8 r = 0;
    // r = 0 asks for a new row, which starts with the preset data. It is read back, given the data
    // of the split member and stored a second time under the row now in r.
    geschafft(RSEIN(r));
    geschafft(RSLES(r));
    a.daten = gesichert;
    // The first three releases belong to the start, the other three to the end. The first part
    // keeps only the start releases, the last only the end releases, and the joints in between
    // become rigid: with 8 parts, parts 2 to 7 have none.
    for (int s = SD_GELENK1; s < SD_GELENK1 + 6; ++s) {
      const bool anfang = s < SD_GELENK1 + 3;
      if ((anfang && k > 1) || (!anfang && k < n)) a.daten.set_i(s, 0);
    }
    a.ergebnis = {};
    geschafft(RSEIN(r));
    geschafft(RSLES(r));
    geschafft(RSAUS(r));
    teil[std::size_t(k)] = r;
    // The start of each part is kept for shifting the load offsets below.
    xs[std::size_t(k)] = xa, ys[std::size_t(k)] = ya;
    xa = xe, ya = ye;
  }
  for (const Alt& l : lasten) {
    for (I8 k = 1; k <= n; ++k) {
      Lastwerte w{};
      if (!teil_last(l.art, l.w, L, n, k, w)) continue;
      // For these kinds words 10 and 11 are offsets from the member's start. The shift keeps the
      // absolute place: old start x 0, part start 2 and offset 5 give the new offset 3.
      if (l.art > 300) {
        w[10] += x1 - xs[std::size_t(k)];
        w[11] += y1 - ys[std::size_t(k)];
      }
      // Reset for each new load, so nothing of the one stored before carries over; its values are
      // handed over through RP_NEU.
      RP_AKTUELL = {};
      RP_AKTUELL.art = l.art, RP_AKTUELL.lastfall = l.lastfall, RP_AKTUELL.kategorie = l.kategorie;
      RP_AKTUELL.stab = teil[std::size_t(k)];
      RP_NEU = w;
      I8 r = 0;
      geschafft(RPEIN(r));
      geschafft(RPLES(r));
      geschafft(RPAUS(r));
    }
  }
}

// The member's release word toggled at the end nearest the pick.
void freigabe_umschalten(I8 n, double px, double py) {
  // The caller must have loaded member n into RS_AKTUELL. The three releases of an end follow each
  // other in menu order: answer 3 nearer to the second end gives the offset 3 + 2 = 5. At equal
  // distances the second end is taken.
  auto& a = RS_AKTUELL;
  const double d1 = std::hypot(px - a.X[1], py - a.Y[1]), d2 = std::hypot(px - a.X[2], py - a.Y[2]);
  const int s = SD_GELENK1 + (d1 < d2 ? 0 : 3) + int(E.mechanismen - 1);
  a.daten.set_i(s, a.daten.i(s) == 1 ? 0 : 1);
  GDSG(n);
  geschafft(RSEIN(n));
  geschafft(RSAUS(n));
}

// A copy of a member for copy, rotate and mirror: its record through the
// presets (saved around the whole command by the caller).
int stab_kopieren(I8 row, const kzeichnen::Abbildung& abb) {
  // RSLES takes its row by reference, so it gets a copy and row remains the source for the
  // attributes.
  I8 r = row;
  if (RSLES(r) != 0) return 1;
  auto& a = RS_AKTUELL;
  abb.punkt(a.X[1], a.Y[1]);
  abb.punkt(a.X[2], a.Y[2]);
  a.P[1] = a.P[2] = 0;
  // The new row draws its data from the presets, so the source's data, releases included, must be
  // there before RSEIN.
  RS_VORGABE = a.daten;
  I8 n = 0;
  if (RSEIN(n) != 0) return 1;
  // The attributes are carried over before the new row is read and drawn. Failures are returned as
  // codes here, not passed through geschafft.
  kzeichnen::attribute_uebernehmen(row, n);
  if (RSLES(n) != 0) return 1;
  return RSAUS(n);
}

}  // namespace

// ------------------------------------------------------------ interface

namespace krahmen {

// The six release words stay with the target, since they describe the ends of that one member.
// Everything else goes across, the section number included.
void stabdaten_uebertragen(const Stabdaten& von, Stabdaten& nach) {
  for (int s = 1; s <= kStabdatenWorte; ++s)
    if (s < SD_GELENK1 || s >= SD_GELENK1 + 6) nach.wort[std::size_t(s)] = von.wort[std::size_t(s)];
}

// Computes what part k of n gets of a load on a member of length L. On false the part carries
// nothing of it and neu must not be used.
bool teil_last(I8 art, const Lastwerte& alt, double L, I8 n, I8 k, Lastwerte& neu) {
  neu = alt;
  const double h = L / double(n), U = double(k - 1) * h, R = double(k) * h;
  const double w1 = alt[1], w2 = alt[2];
  switch (art) {
    case 202:
    case 302: {
      // alt[3] is the distance of the load's start from the member's start, alt[4] its length,
      // which is cut off at the member's end. A load that merely touches the part's boundary gives
      // it nothing.
      const double a = alt[3], c = std::min(alt[4], L - a);
      if (a >= R || a + c <= U) return false;
      const double g = c != 0.0 ? (w2 - w1) / c : 0.0;
      // f and e are the load's start and end seen from the part, in part lengths; d and o are the
      // start and length of the loaded stretch within the part, u its distance from the load's
      // start. With L = 8, n = 4, a = 1, c = 4 and values 10 to 30, part 2 has f = -0.5 and e =
      // 1.5, so d = 0, o = 2, u = 1, and its values run from 15 to 25.
      const double f = (a - U) / h, e = (a + c - U) / h;
      const double d = f >= 0 ? f * h : 0.0;
      const double o = e >= 1 ? h - d : e * h - d;
      const double u = U - a + d;
      neu[1] = w1 + u * g;
      neu[2] = w1 + (u + o) * g;
      neu[3] = d;
      neu[4] = o;
      return true;
    }
    case 203:
    case 204:
    case 209:
    case 210:
    case 303: {
      const double b = std::clamp(w2, 0.0, L);
      // The first part holding the place: a place on a boundary goes to the
      // lower part.
      for (I8 j = 1; j <= n; ++j) {
        if (double(j - 1) * h <= b && b <= double(j) * h) {
          if (j != k) return false;
          // The place is measured from the part's own start. With L = 8 and n = 4 a load at 4 goes
          // to part 2 with the new place 2, and part 3 gets nothing.
          neu[2] = b - U;
          return true;
        }
      }
      return false;
    }
    default:
      // Other kinds act on every part with unchanged values.
      return true;
  }
}

void stabbefehle_zuruecksetzen() { E = {}; }

}  // namespace krahmen

int RS_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  FE_MODELL.FE_MODELLART = 2;
  return befehl_ausfuehren([]() -> int {
    gefragt(kzeichnen::wahl(6272, "Rahmen addieren",
                            {{6273, "beliebig"}, {6274, "horizontal"}, {6275, "vertikal"}, {6276, "parallel"},
                             {7360, "fest"}},
                            E.addieren));
    // The first three menu entries double as the modus of punkte_eingeben.
    if (E.addieren <= 3) punkte_eingeben(E.addieren);
    else if (E.addieren == 4) parallel_eingeben();
    else fest_eingeben();
    // 0 asks for a new row, whose number comes back in n. Reading it back puts the stored record
    // into RS_AKTUELL, from which RSAUS draws.
    I8 n = 0;
    geschafft(RSEIN(n));
    geschafft(RSLES(n));
    geschafft(RSAUS(n));
    return 0;
  });
}

int RS_VORBELEGEN() {
  return befehl_ausfuehren([]() -> int {
    // "Bettung" (the bedding modulus) is offered as the last entry.
    gefragt(kzeichnen::wahl(7353, "Rahmen vorbelegen",
                            {{6324, "alles"}, {6325, "Querschnitt"}, {6326, "Material"}, {6327, "Querschnittsnummer"},
                             {6430, "Steifigkeitsfaktoren"}, {6330, "Bettung"}},
                            E.vorbelegen));
    // A reference, so each answer goes straight into the presets for new members. Members already
    // stored are not touched.
    auto& v = RS_VORGABE;
    const I8 b = E.vorbelegen;
    if (b == 1 || b == 4) {
      I8 nr = v.i(SD_QNR);
      gefragt(kzeichnen::ganzzahl(6283, "Querschnitts-Nummer", nr, 1, 200));
      Stabdaten d;
      if (stab_mit_nummer(nr, &d) > 0) {
        // A number already in use answers everything at once: the record of the first member with
        // it becomes the preset, and no further question follows.
        v = d;
        kzeichnen::info(txt(6284, "Querschnitt wurde in die Vorbelegung übernommen"));
        return 0;
      }
      v.set_i(SD_QNR, nr);
      // A number not yet in use needs a full description, so the command goes on as "alles", which
      // is also offered next time. This is why the choice is read again below.
      E.vorbelegen = 1;
    }
    const I8 c = E.vorbelegen;
    // The order matters: the reinforcement questions need the material and the section height
    // already in the record.
    if (c == 1 || c == 3) material_eingeben(v, false);
    if (c == 1 || c == 2) {
      querschnitt_eingeben(v, false);
      stahlbeton_eingeben(v);
    }
    if (c == 1 || c == 5) faktoren_eingeben(v);
    if (c == 6) {
      const std::string t = txt(6330, "Bettung") + " = " + kzeichnen::zahltext(v.r(SD_BETTUNG), 1) +
                            kbase::from_utf8(" kN/m³  neue Bettung ?");
      double w = v.r(SD_BETTUNG);
      gefragt(BSREALD(t, w, 0, 1e10, 1));
      v.set_r(SD_BETTUNG, w);
    }
    return 0;
  });
}

int RS_AENDERN() {
  return befehl_ausfuehren([]() -> int {
    double px = 0, py = 0;
    const I8 m = element_picken(6322, "welchen Rahmen ändern ?", TYP_STAB, px, py);
    gefragt(kzeichnen::wahl(6323, "Rahmen ändern",
                            {{6324, "alles"}, {6325, "Querschnitt"}, {6326, "Material"}, {6327, "Querschnittsnummer"},
                             {6328, "Querschnitt kopieren"}, {6329, "Rahmen teilen"}, {6430, "Steifigkeitsfaktoren"},
                             {6330, "Bettung"}},
                            E.aendern));
    I8 n = m;
    geschafft(RSLES(n));
    I8 nummer = RS_AKTUELL.daten.i(SD_QNR);
    I8 b = E.aendern;
    // d refers into RS_AKTUELL, so every RSLES below changes what it shows. Data that must outlive
    // a load has to be copied, as quelle is.
    auto& d = RS_AKTUELL.daten;
    if (b == 1 || b == 4) {
      gefragt(kzeichnen::ganzzahl(6283, "Querschnittsnummer", nummer, 1, 20));
      Stabdaten quelle;
      // Only the choice of a section number takes over an existing section. With "alles" an
      // existing number is kept, and the input that follows then reaches all members that carry
      // it.
      if (b == 4 && stab_mit_nummer(nummer, &quelle) > 0) {
        geschafft(RSLES(n));
        stabdaten_uebertragen(quelle, d);
        neu_zeichnen(m);
        kzeichnen::info(txt(6331, "Vorhandener Querschnitt wurde übernommen"));
        return 0;
      }
      geschafft(RSLES(n));
      d.set_i(SD_QNR, nummer);
      // The new number must be stored before the input, because uebertragen_auf_nummer finds its
      // members by the stored number. A number without a member continues as "alles".
      neu_zeichnen(m);
      E.aendern = b = 1;
    }
    if (b == 1 || b == 2) {
      geschafft(RSLES(n));
      querschnitt_eingeben(d, true);
      stahlbeton_eingeben(d);
      uebertragen_auf_nummer(nummer);
    }
    if (b == 1 || b == 3) {
      // After the section input RS_AKTUELL holds the last member that was updated, so the picked
      // one is loaded again before its material is asked.
      geschafft(RSLES(n));
      material_eingeben(d, true);
      uebertragen_auf_nummer(nummer);
    }
    if (b == 5) {
      const Stabdaten quelle = d;
      // The loop has no exit of its own; it takes target after target until one of the calls in it
      // ends the command.
      for (;;) {
        I8 z = element_picken(6335, "Querschnittswerte auf welchen Rahmen kopieren ?", TYP_STAB, px, py);
        geschafft(RSLES(z));
        stabdaten_uebertragen(quelle, RS_AKTUELL.daten);
        neu_zeichnen(z);
      }
    }
    if (b == 6) teilen(m);
    if (b == 7) {
      geschafft(RSLES(n));
      faktoren_eingeben(d);
      uebertragen_auf_nummer(nummer);
    }
    if (b == 8) {
      geschafft(RSLES(n));
      frage(d, SD_BETTUNG, 6330, "Bettung (kN/m³)", 0, 1e10, 1);
      uebertragen_auf_nummer(nummer);
    }
    return 0;
  });
}

int RA_MECHANISMEN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    gefragt(kzeichnen::wahl(6266, "Mechanismen", {{6267, "N-Gelenk"}, {6268, "V-Gelenk"}, {6269, "M-Gelenk"}},
                            E.mechanismen));
    for (;;) {
      double px = 0, py = 0;
      I8 n = element_picken(6270, "Stab nahe dem betroffenen Knoten picken", TYP_STAB, px, py, false);
      geschafft(RSLES(n));
      const auto& a = RS_AKTUELL;
      // The same limit as in RSAUS, which deletes a shorter member instead of drawing it; the
      // command stops before the toggle gets that far.
      if (std::hypot(a.X[2] - a.X[1], a.Y[2] - a.Y[1]) < 1e-5) {
        kzeichnen::fehler(6271, "Irgendwas faul mit dem gepickten Stab !");
        return 1;
      }
      freigabe_umschalten(n, px, py);
    }
  });
}

// ------------------------------------------------------------- drawing

int RSAUS(I8& n) {
  // Draws the contents of RS_AKTUELL into the segment of row n, so the caller must have that row's
  // record loaded. A member without usable length has no direction to divide out; its row is
  // deleted and 1 returned.
  if (n < 1) return 1;
  const auto& a = RS_AKTUELL;
  const double L = std::hypot(a.X[2] - a.X[1], a.Y[2] - a.Y[1]);
  if (L < 1e-5) {
    RSLOE(n);
    return 1;
  }
  // Everything up to segment_zu belongs to this member's segment; the row given to
  // lastzeichnung_zeile is set back to 0 after it closes.
  kzeichnen::segment_auf(n, kRahmenPrioritaet);
  lastzeichnung_zeile(n);
  const double hc = h_zeichen();
  const double ux = (a.X[2] - a.X[1]) / L, uy = (a.Y[2] - a.Y[1]) / L;
  // Point at distance s along the member from P1 and t to its left.
  auto P = [&](double s, double t, double& x, double& y) {
    x = a.X[1] + s * ux - t * uy;
    y = a.Y[1] + s * uy + t * ux;
  };
  auto strich = [&](double s1, double t1, double s2, double t2) {
    double x[2], y[2];
    P(s1, t1, x[0], y[0]);
    P(s2, t2, x[1], y[1]);
    rahmen_linie(2, x, y);
  };
  const auto& d = a.daten;
  for (int ende = 0; ende < 2; ++ende) {
    const int s0 = SD_GELENK1 + 3 * ende;
    // Distances measured from the node of this end towards the other.
    auto ab = [&](double s) { return ende == 0 ? s : L - s; };
    // The N release is drawn as two short lines along the member, the V release as two lines
    // across it.
    if (d.i(s0) > 0) {
      strich(ab(1.5 * hc), 0.5 * hc, ab(2.5 * hc), 0.5 * hc);
      strich(ab(1.5 * hc), -0.5 * hc, ab(2.5 * hc), -0.5 * hc);
    }
    if (d.i(s0 + 1) > 0) {
      strich(ab(hc), -hc, ab(hc), hc);
      strich(ab(1.5 * hc), -hc, ab(1.5 * hc), hc);
    }
    if (d.i(s0 + 2) > 0) {
      double xm, ym;
      // The centre lies half a character height inside the member, and the node is passed as the
      // second point, so the M release circle sits at the node.
      P(ab(0.5 * hc), 0, xm, ym);
      rahmen_kreis(xm, ym, ende == 0 ? a.X[1] : a.X[2], ende == 0 ? a.Y[1] : a.Y[2]);
    }
  }
  {
    const double x[2] = {a.X[1], a.X[2]}, y[2] = {a.Y[1], a.Y[2]};
    rahmen_linie(2, x, y);
  }
  // The dashed fibre on the right, thick and coloured on a bedded member.
  const bool bettung = d.r(SD_BETTUNG) > 0.1;
  // A modulus up to 0.1 is drawn as no bedding.
  SET_GKS_LINIE(2, bettung ? 965 : 961, bettung ? 4 : 1, kdb::current_scale());
  // This side is the one the reinforcement questions call the lower, dashed fibre. It lies to the
  // right when looking from the first end to the second, so swapping the ends moves it.
  strich(0.1 * L, -0.5 * hc, 0.9 * L, -0.5 * hc);
  double tx, ty;
  P(0.5 * L, -0.5 * hc, tx, ty);
  rahmen_text(tx, ty, std::to_string(d.i(SD_QNR)), -uy, ux, kAlMitte, kAlOben);
  // Labels appear only when a results display is active and a labelling routine has been entered;
  // they are drawn while the segment is still open.
  if (anzeige_kennung() > 1 && ERGEBNIS_ANZEIGE.stab_beschriften) {
    SET_GKS_LINIE(1, 961, 1, kdb::current_scale());
    ERGEBNIS_ANZEIGE.stab_beschriften(n, 15 * hc);
  }
  kzeichnen::segment_zu();
  lastzeichnung_zeile(0);
  return 0;
}

namespace krahmen {

void stabbefehle_anmelden() {
  kshell::befehl_eintragen(30, 1, &RS_ADDIEREN);
  kshell::befehl_eintragen(30, 2, &RS_VORBELEGEN);
  kshell::befehl_eintragen(30, 3, &RS_AENDERN);
  kshell::befehl_eintragen(30, 14, &RA_MECHANISMEN);
  // The class entry is copied and only its drawing routine replaced, so the other routines already
  // entered for the class stay in force.
  kdb::klassen_routinen r = kdb::KLASSEN[51];
  r.aus = &RSAUS;
  kdb::klasse_eintragen(51, r);
  kzeichnen::kopierklasse_eintragen(TYP_STAB, &stab_kopieren);
}

}  // namespace krahmen
