#include "fe/berechnung/sulm_schicht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/gelenke.h"
#include "fe/berechnung/kinematik.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/berechnung/rahmen_export.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/schichtplatte.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "plans/check.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

constexpr I8 kTypNetz = 310, kTypBalken = 340;
constexpr int kEin = A::einheit_eingabe, kBegleit = A::einheit_begleit;
// Centre node of mesh element k at index kMitte + k of the node table.
constexpr I8 kMitte = kfe::kKnotentabelle;
// Reinforcement directions of one element must cross at least at this angle.
constexpr double kRichtungMin = 30.0;

std::string text(I8 nr, std::string_view eingebaut) { return kfe::sulm_text(nr, eingebaut); }
void prompt(I8 nr, std::string_view eingebaut) { OUT22(0, text(nr, eingebaut)); }
void meldung(I8 nr, std::string_view eingebaut) { OUT24(text(nr, eingebaut)); }

using kfe::slm::formatiert;
int zeilen(int e, std::initializer_list<std::string_view> texte) {
  for (const auto t : texte)
    if (kbase::unit_write_line(e, t) != 0) return 1;
  return 0;
}

int modellart_pruefen() {
  if (FE_MODELL.FE_MODELLART == kfe::slm::kPlatte || FE_MODELL.FE_MODELLART == kfe::slm::kScheibe) return 0;
  meldung(6817, "Elementtyp Scheibe/Platte nicht definiert");
  return 1;
}

// ------------------------------------------------- the layered plate group

// Fixed constants of the material record: concrete strength and modulus,
// the strains at the peak and at the end of the compression curve, steel
// modulus and yield stress (kN, m), two steel layers, each 0.06 m high in
// the tension zone.
constexpr double kBetonFestigkeit = -25000.0, kBetonModul = 30500000.0;
constexpr double kEpsC1 = -0.0022, kEpsCu = -0.0033;
constexpr double kStahlModul = 210000000.0, kFliessgrenze = 500000.0, kZugzone = 0.06;

int gruppe_kopf(int e, I8 nume, I8 nummat, I8 neloads, I8 mxy) {
  if (zeilen(e, {" ;", " ;-----------------------------------------------------",
                 " ; geschichtete DKLAY  Platten-Elemente",
                 " ;-----------------------------------------------------", " ;"}) != 0 ||
      formatiert(e, "(\" ; DKLAY Elemente : 19 ; nume : \",I5,\" ; nummat : \",I5,\" ;nzh :\",I2,\" ; mxnods : 5\")",
                 {nume, nummat, I8{5}}) != 0 ||
      zeilen(e, {" ; nint : 2 ; model : 3 ; indnl : 0 ; dummy : 0 ; maxStLagen : 2"}) != 0 ||
      formatiert(e, "(\" ; pr_group : 0 ; neloads :\",I5,\" ; dummy : 0 ; Mxy : \",I2,\" ; dummy : 0 \")",
                 {neloads, mxy}) != 0)
    return 1;
  return zeilen(e, {" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ", " 1 2 3 4 5 6",
                    " ; Materialmodell  E-modul  Querdehnung  Elast_bettung gamma"});
}

// The values of a layered-plate record that make its material; two
// elements in a row with equal values share one material number.
struct Material {
  I8 typ = 0;
  double z_oben = 0, asx_oben = 0, asx_unten = 0, asy_oben = 0, asy_unten = 0, z_unten = 0;
  bool operator==(const Material&) const = default;
};

Material material_von(const kfe::SchichtSatz& s) {
  return {s.material, s.z_oben, s.asx_oben, s.asx_unten, s.asy_oben, s.asy_unten, s.z_unten};
}

int material_schreiben(int e, I8 nummer, const Material& m) {
  // The subgrade modulus has no place in the layered-plate record: none.
  const double bettung = 0.0;
  const kfe::slm::Bezug bezug{"Material", nummer};
  if (formatiert(e, "(I5,3X,F10.0,F15.0,F15.2,F10.4,F10.4)",
                 {nummer, kBetonFestigkeit, kBetonModul, bettung, kEpsC1, kEpsCu}) != 0 ||
      formatiert(e, "(F15.0,F15.0)", {kStahlModul, kFliessgrenze}) != 0 || formatiert(e, "(I5)", {I8{2}}) != 0)
    return 1;
  if (formatiert(e, "(F10.4,F15.7,F15.7,F10.3)", {m.z_unten, m.asx_unten / 10000.0, m.asy_unten / 10000.0, kZugzone},
                 bezug) != 0)
    return 1;
  return formatiert(e, "(F10.4,F15.7,F15.7,F10.3)", {m.z_oben, m.asx_oben / 10000.0, m.asy_oben / 10000.0, kZugzone},
                    bezug);
}

// ------------------------------------------------------------ one writer run

class Lauf {
 public:
  explicit Lauf(double fang) : fang_(fang) {}
  int ausfuehren(std::string_view basis);
  int grund() { return dateien_.grund(); }
  std::string fehlerdatei() const { return dateien_.fehlerdatei(); }

 private:
  int knoten_schreiben();
  int materialien_bestimmen();
  int netzgruppe();
  int balkengruppe();
  int schreiben();

  double fang_;
  bool platte_ = true;
  kfe::SulmDateien dateien_;
  // [1..points] node of a point, [kMitte + k] centre node of mesh element k.
  std::vector<I8> knoten_;
  std::vector<I8> fest_;  // [1..3 numnp] support codes
  kfe::Lastdurchgang lasten_;
  std::vector<kfe::DoppelKnoten> doppel_;
  std::vector<Material> materialien_;  // [k - 1] of mesh element k
  std::vector<I8> material_nr_;        // [k - 1]
  I8 materialzahl_ = 0;
  I8 numnp_ = 0, nume_ = 0, balken_ = 0, federn_ = 0, numeg_ = 0, mit_wichte_ = 0, nload_ = 0;
};


int Lauf::knoten_schreiben() {
  if (kfe::slm::knotenkopf(kEin) != 0) return 1;
  // Each node under the first index that holds it: points, then centres.
  std::vector<I8> index(static_cast<std::size_t>(numnp_ + 1), 0);
  for (I8 x = static_cast<I8>(knoten_.size()) - 1; x >= 1; --x)
    if (const I8 k = knoten_[static_cast<std::size_t>(x)]; k > 0) index[static_cast<std::size_t>(k)] = x;
  // Supports hold a plate only across its plane. The plane itself is held
  // statically determinate, without restraining it: the first node in x
  // and y, the node farthest from it across the line between them.
  I8 erster = 0, ferner = 0, quer = 0;
  if (platte_) {
    double weite = 0.0;
    for (I8 v = 1; v <= numnp_; ++v) {
      const I8 x = index[static_cast<std::size_t>(v)];
      if (x > kMitte) continue;
      if (erster == 0) {
        erster = x;
        continue;
      }
      const double dx = P_FELD.X(x) - P_FELD.X(erster), dy = P_FELD.Y(x) - P_FELD.Y(erster);
      if (dx * dx + dy * dy > weite) weite = dx * dx + dy * dy, ferner = x, quer = std::fabs(dx) >= std::fabs(dy) ? 2 : 1;
    }
  }
  for (I8 v = 1; v <= numnp_; ++v) {
    const I8 x = index[static_cast<std::size_t>(v)];
    int st = 0;
    if (x > kMitte) {
      // Free in ux, uy, uz and the rotation about x, held in the others.
      st = formatiert(kEin, "(I5,\" ;\",I5,\";\",\"    0    0    0    0    1    1\",3F10.3)", {v, x, 0.0, 0.0, 0.0},
                      {"Knoten", v});
    } else {
      I8 codes[4] = {0, 0, 0, 0};
      IDLAGER(fest_.data(), codes, numnp_, v);
      const I8 ux = x == erster || (x == ferner && quer == 1) ? 1 : 0;
      const I8 uy = x == erster || (x == ferner && quer == 2) ? 1 : 0;
      st = formatiert(kEin, "(I5,\" ;\",I5,\";\",2I5,3I5,\"    1\",3F10.3)",
                      {v, x, ux, uy, codes[1], codes[2], codes[3], P_FELD.X(x), P_FELD.Y(x), 0.0}, {"Knoten", v});
    }
    if (st != 0) return 1;
  }
  return 0;
}

int Lauf::materialien_bestimmen() {
  materialien_.clear();
  material_nr_.clear();
  materialzahl_ = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    kfe::SchichtSatz s;
    // Without a layered row every value counts as 0 (material type 0).
    if (kfe::schichtsatz_lesen(r, s) != 0) s = kfe::SchichtSatz{.material = 0};
    const Material m = material_von(s);
    if (materialien_.empty() || !(m == materialien_.back())) ++materialzahl_;
    materialien_.push_back(m);
    material_nr_.push_back(materialzahl_);
  }
  return 0;
}

int Lauf::netzgruppe() {
  const I8 neloads = mit_wichte_ + lasten_.el_saetze;
  const int kopf = platte_ ? gruppe_kopf(kEin, nume_, materialzahl_, neloads, FE_GLOBALS.FE_DRILLWEICH)
                           : kfe::slm::scheiben_kopf(kEin, nume_, neloads,
                                                     " ; Materialmodell  E-modul  Querdehnung      gamma");
  if (kopf != 0) return 1;
  // A record for each new material number of type 1; other types have
  // none.
  for (std::size_t i = 0; i < materialien_.size(); ++i) {
    if (i > 0 && material_nr_[i] == material_nr_[i - 1]) continue;
    if (materialien_[i].typ == 1 && material_schreiben(kEin, material_nr_[i], materialien_[i]) != 0) return 1;
  }
  I8 k = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++k;
    kfe::SchichtSatz s;
    if (kfe::schichtsatz_lesen(r, s) != 0) s = kfe::SchichtSatz{.material = 0};
    // Two steel directions closer than 30 degrees (as axes: 0 and 180
    // degrees are one axis) leave the plate without a second layer.
    if (kfe::bewehrungswinkel(s.richtung1, s.richtung2) < kRichtungMin) {
      OUT24(text(6825, "Überprüfe Bewehrungsrichtungen von Element") + " " + std::to_string(k));
      return 1;
    }
    I8 kn[4] = {0, 0, 0, 0};
    const I8 ecken = kfe::eckknoten(r, knoten_, kn);
    const I8 mat = material_nr_[static_cast<std::size_t>(k - 1)];
    int st = 0;
    if (ecken == 4) {
      st = formatiert(kEin, "(I5,I5,I5,\"    0\",F10.3,F10.3,5I5,F7.2,F7.2)",
                      {k, I8{5}, mat, s.hoehe_unten, s.hoehe_oben, kn[0], kn[1], kn[2], kn[3],
                       knoten_[static_cast<std::size_t>(kMitte + k)], s.richtung1, s.richtung2},
                      {"Element", k});
    } else {
      st = formatiert(kEin, "(I5,I5,I5,\"    0\",F10.3,F10.3,3I5,5X,F10.2,F10.2)",
                      {k, I8{3}, mat, s.hoehe_unten, s.hoehe_oben, kn[0], kn[1], kn[2], s.richtung1, s.richtung2},
                      {"Element", k});
    }
    if (st != 0) return 1;
  }
  if (mit_wichte_ > 0 && EIGENGEWICHT_SCHREIBEN(kEin) != 0) return 1;
  if (lasten_.el_saetze > 0 &&
      ELEMENTLASTEN_SCHREIBEN(lasten_.el_saetze, A::einheit_elementlasten, kEin, kTypNetz) != 0)
    return 1;
  return 0;
}

int Lauf::balkengruppe() {
  // The companion holds no heading here: each beam's number line and its
  // section record.
  if (kfe::slm::balken_kopf(kEin, balken_) != 0 || kfe::balken_materialien() != 0 ||
      kfe::slm::balken_spalten(kEin) != 0)
    return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    ++n;
    const I8 k1 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 7))], k2 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 8))];
    if (kfe::balkenelement_knoten(kEin, n, k1, k2) != 0) return 1;
  }
  return 0;
}

int Lauf::schreiben() {
  prompt(6824, "erstelle jetzt Eingabedatei");
  const I8 art = platte_ ? kfe::slm::kPlatte : kfe::slm::kScheibe;
  const I8* stempel = FE_GLOBALS.FE_STEMPEL.data();
  const I8 eload = lasten_.el_saetze > 0 || mit_wichte_ > 0 ? 1 : 0;
  if (kfe::slm::stempel(kBegleit, stempel) != 0 || kfe::slm::stempel(kEin, stempel) != 0 ||
      kfe::slm::kopf_nichtlinear(kEin, art, numnp_, numeg_, lasten_.nlstep) != 0 ||
      kfe::slm::steuerung_nichtlinear(kEin, art, FE_MODELL.FE_ISOLVER) != 0 ||
      kfe::slm::lastzahlen(kEin, lasten_.nlstep, nload_, eload) != 0 || knoten_schreiben() != 0)
    return 1;
  I8 ausgelassen = 0, zeilen_knotenlasten = 0;
  if (kfe::slm::nsupp_rot(kEin) != 0 ||
      kfe::doppelknoten_schreiben(kEin, doppel_, knoten_.data(), ausgelassen, " ; Anzahl doppelte Knoten :") != 0 ||
      kfe::slm::knotenlasten_kopf(kEin) != 0 ||
      kfe::knotenlasten_abschnitt(lasten_.nlstep, numnp_, knoten_.data(), false, zeilen_knotenlasten) != 0)
    return 1;
  if (nume_ > 0 && netzgruppe() != 0) return 1;
  if (balken_ > 0 && balkengruppe() != 0) return 1;
  if (federn_ > 0 && kfe::federn_abschnitt(federn_, knoten_.data()) != 0) return 1;
  return 0;
}

int Lauf::ausfuehren(std::string_view basis) {
  if (CHECK(1) != 0) return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypNetz) ++n;
  try {
    knoten_.assign(static_cast<std::size_t>(kMitte + n + 1), 0);
  } catch (const std::bad_alloc&) {
    meldung(6838, "Nicht genügend Kernspeicher für Ausgabe (FEDAT)");
    return 1;
  }
  if (modellart_pruefen() != 0) return 1;
  platte_ = FE_MODELL.FE_MODELLART == kfe::slm::kPlatte;
  if (dateien_.oeffnen(basis) != 0) return 1;
  if (kfe::netz_pruefen() != 0) return 1;

  if (kfe::gelenke_vorbereiten(knoten_, fang_, FE_GLOBALS.FE_GENAUIGKEIT, doppel_) != 0) return 1;

  prompt(6821, "bestimme Anzahl Elemente und Gleichnungen");
  if (kfe::netz_pruefen() != 0) return 1;
  // Triangles too get a centre node (no element line uses it).
  kfe::knoten_nummerieren(knoten_, true, numnp_, nume_, balken_);
  if (kfe::knotenzahl_pruefen(numnp_) != 0) return 1;

  if (kfe::lager_sammeln(fest_, federn_, numnp_, fang_, knoten_) != 0) return 1;
  kfe::kinematik_pruefen(knoten_, numnp_, fest_, doppel_, platte_, fang_);
  numeg_ = (nume_ > 0) + (balken_ > 0) + (federn_ > 0);

  lasten_.platte = platte_;
  lasten_.fang = fang_;
  // A single load over no element has its message and its line in the box
  // of loads left out, nothing in the error file.
  lasten_.protokoll = false;
  if (lasten_.ausfuehren(knoten_) != 0) return 1;
  if (kfe::elemente_mit_wichte(mit_wichte_) != 0) return 1;
  if (kfe::knotenlasten_abschnitt(lasten_.nlstep, numnp_, knoten_.data(), true, nload_) != 0) return 1;
  if (materialien_bestimmen() != 0) return 1;
  if (schreiben() != 0) return 1;
  return dateien_.abschliessen();
}

}  // namespace

namespace kfe {

int knotenzahl_pruefen(I8 n) {
  if (n <= kMaxKnotenAuswertung) return 0;
  OUT24(kbase::L1("Zu viele FE-Knoten: ") + std::to_string(n) + kbase::L1(" (höchstens ") +
        std::to_string(kMaxKnotenAuswertung) + kbase::L1(" für die Auswertung)"));
  return 1;
}

int schichtplatte_schreiben(std::string_view basis, double fangweite) {
  {
    Lauf lauf(fangweite);
    if (lauf.ausfuehren(basis) != 0) {
      // The run's files go with it (its destructor deletes all six).
      const int grund = lauf.grund();
      kfe::sulm_fehlerbox(grund, lauf.fehlerdatei());
      return 1;
    }
  }
  // Loads left out are listed; the input is not reported as complete then.
  const bool vollstaendig = lasten_ohne_element_melden();
  // Written as drawn all the same: the file is for a run outside the
  // program, where the user may still change what holds the model, and
  // it is what the command was asked for. That the model cannot stand is
  // said after it, last, and the input is not called a success.
  if (!kinematik_text().empty()) {
    OUT24I(0, kbase::L1("MicroSULM Eingabedatei erstellt"));
    kinematik_melden(false);
  } else if (vollstaendig) {
    OUT24I(0, kbase::L1("MicroSULM Eingabedatei erfolgreich erstellt"));
  }
  return 0;
}

int balkenelement_knoten(int e, I8 nummer, I8 k1, I8 k2) {
  return formatiert(e, "(I7,I6,\"  1 1 1 1 1 1 1 1 1 1 1 1\",I7,I7,\"      0.0       0.0     0.0\")",
                    {nummer, nummer, k1, k2});
}

void sulm_schicht_anmelden() { FE_BEFEHLE[35].routine = &SCHREIBE_SULM_DKLAY; }

}  // namespace kfe

int SCHREIBE_SULM_DKLAY() {
  if (CHECK(1) != 0) return 1;
  if (modellart_pruefen() != 0 || kfe::elemente_pruefen() != 0) return 1;
  std::string name(kbase::trim_right(kdb::plan_name().substr(0, 8)));
  if (kfe::dateiname_fragen(name) != 0) return 0;
  double fangweite = 0.02;
  if (BSREALD(kbase::L1("Fangweite für Linienlager etc. in (m)"), fangweite, 0.001, 1.0, 2) != 0) return 0;
  return kfe::schichtplatte_schreiben(kfe::projektdatei_name(name), fangweite) == 0 ? 0 : 1;
}
