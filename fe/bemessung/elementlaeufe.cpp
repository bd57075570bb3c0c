// The element design runs of plates and walls: every result point of the
// design groups designed for the combinations of its method (single load
// cases, the first method's sums, the second method's extreme rows), the
// envelope of each point written to the design-result file, the lines of
// the run to the report. Plates and walls share the frame; they differ in
// the values of a point, the kernels and the record.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/unit_format.h"
#include "core/base/satzfenster.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "platform/eingabe.h"
#include "fe/bemessung/elementmomente.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/plattenbemessung.h"
#include "fe/bemessung/scheibenbemessung.h"
#include "fe/bemessung/schub.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/versagen.h"

BEMESS_ELEMENTE_t BEMESS_ELEMENTE;

std::int64_t BEMESS_ELEMENTE_t::knotenzahl(I8 g, I8 k) const {
  const auto& gp = BEMESS_MODELL.gpoint;
  if (g < 1 || std::size_t(g) >= gp.size()) return 0;
  const I8 e = gp[std::size_t(g)] + k - 1;
  if (e < 1 || std::size_t(e + 1) >= ipoint.size()) return 0;
  return ipoint[std::size_t(e + 1)] - ipoint[std::size_t(e)];
}

namespace kfebem {
namespace {

constexpr double kGrad = 57.2957795;  // degrees per radian

enum Lauf { kEinzel = 0, kMethode1 = 1, kMethode2 = 2 };
enum class Art { platte, scheibe };

// What tells the plate runs from the wall runs.
struct Familie {
  Art art;
  I8 n;       // values of a point: 6 plate values or the 3 stresses
  I8 zeilen;  // rows of the second method's table designed
  std::string_view kopf[3];
  const char* tag[3];
  std::string_view nicht_offen[3];  // the message when the file cannot be opened
  const char* ende;
  const char* rekursion;  // the first method's tag
};

constexpr Familie kPlatten = {
    Art::platte,
    6,
    12,
    {"Bemesse Platten (Bemess_Platte_einzel)", "Bemesse Platten (Bemess_Platte_Ueberlagerung1)",
     "Bemesse Platten (Bemess_Platte_Ueberlagerung2)"},
    {"<fedll>, BEMESS_PLATTE_EINZEL", "<GETRES>, BEMESS1", "<FEDLL>, Bemess_Platte_Ueberlagerung2"},
    {" Kann Datei nicht öffnen: ", " Kann nicht Datei öffnen: ", " Kann Datei nicht öffnen: "},
    "Bemessung Platten normal beendet",
    "<FEDLL>, LFKOMB1"};

constexpr Familie kScheiben = {
    Art::scheibe,
    3,
    6,
    {"Bemesse Scheiben (Bemess_Scheibe_einzel)", "Bemesse Scheiben (Bemess_Scheibe_Ueberlagerung1)",
     "Bemesse Scheiben (Bemess_Scheibe_Ueberlagerung2)"},
    {"<FEDLL>, Bemess_Scheibe_einzel", "<FEDLL>, Bemess_Scheibe_Ueberlagerung1",
     "<FEDLL>, Bemess_Scheibe_Ueberlagerung2"},
    {" Kann nicht Datei öffnen: ", " Kann Datei nicht öffnen: ", " Kann Datei nicht öffnen: "},
    "Bemessung Scheiben normal beendet",
    "<FEDLL>, LFKOMB2"};

// Where the values of a run come from: the in-memory copy of the
// element-result file or the file itself (unit 2).
class Elementwerte {
 public:
  // The copy of the whole file for values of n words a point; without
  // memory for it the values are read from the file (no message). Records
  // too short for those words are not copied either: read from the file
  // they are refused with the record named. 1 when the copy cannot be read.
  int kopieren(I8 n) {
    const auto& m = BEMESS_MODELL;
    w_ = m.mom_recl / 4;
    if (w_ < I8(kWorte[n - 1] + 1)) return 0;
    const I8 worte = w_ * m.nelemt * m.nlf;
    try {
      block_.assign(std::size_t(std::max<I8>(worte, 0)), 0.0f);
    } catch (const std::bad_alloc&) {
      block_.clear();
      block_.shrink_to_fit();
      return 0;
    }
    kopie_ = true;
    return bem_lesmom(block_.data(), w_, I8{kEinheitMom});
  }
  // The first n values of a point (6: the plate values, 3: the stresses)
  // of element-result record `satz`; 1 after the message.
  int lesen(I8 satz, I8 n, Wertvektor& v) {
    if (kopie_ && n == 3) return BEM_GETMOMS(block_.data(), w_, v[0], v[1], v[2], satz);
    if (kopie_) return BEM_GETMOM(block_.data(), w_, v[0], v[1], v[2], v[3], v[4], v[5], satz);
    const std::size_t l = std::size_t(std::max<I8>(BEMESS_MODELL.mom_recl, 0));
    const unsigned char* d = l < 4 * (kWorte[n - 1] + 1) ? nullptr : satz_lesen(satz, l);
    if (!d) {
      GKSIERR("<GETRES> Fehler beim Lesen der Elementergebnisse, Satz ", satz);
      return 1;
    }
    for (std::size_t i = 0; i < std::size_t(n); ++i) v[i] = kbase::get_f32(d + 4 * kWorte[i]);
    return 0;
  }

 private:
  // The words of the plate values m_x, m_y, m_xy, p, v_x, v_y in a record
  // (the stresses of walls: the first three).
  static constexpr std::size_t kWorte[6] = {0, 1, 2, 6, 7, 8};

  // Records read from the file ahead, a window per load case: the points
  // of an element and the elements after it follow one another within a
  // load case. At most 512 records and, for long records, about a
  // megabyte, never past the load case's end.
  static constexpr I8 kFensterSaetze = 512;
  static constexpr std::size_t kFensterBytes = std::size_t{1} << 20;

  // Record `satz` (its first l bytes) from its load case's window; nullptr
  // when the record cannot be read.
  const unsigned char* satz_lesen(I8 satz, std::size_t l) {
    const I8 r = BEMESS_MODELL.nelemt;
    const std::size_t abstand = kbase::unit_record_length(kEinheitMom);
    const I8 spalte = r > 0 && satz > 0 ? (satz - 1) / r : 0;
    if (std::size_t(spalte) >= fenster_.size()) fenster_.resize(std::size_t(spalte + 1));
    const I8 bis_spaltenende = r > 0 && satz > 0 ? (spalte + 1) * r - satz + 1 : 1;
    const I8 hoechstens = std::clamp<I8>(I8(kFensterBytes / std::max<std::size_t>(abstand, 1)), 1, kFensterSaetze);
    return fenster_[std::size_t(spalte)].lesen(kEinheitMom, satz, l, std::clamp<I8>(bis_spaltenende, 1, hoechstens));
  }

  std::vector<float> block_;
  std::vector<kbase::Satzfenster> fenster_;
  I8 w_ = 0;
  bool kopie_ = false;
};

// An element of a design group: its group, its number in the group, its
// result-point count and the element-result record of its first point in
// load case 1.
struct Element {
  I8 g = 0, k = 0, punkte = 0, erster_satz = 0;
  I8 satz(I8 q, I8 l) const { return erster_satz + q - 1 + (l - 1) * BEMESS_MODELL.nelemt; }
};

bool besucht(const Familie& f, I8 g) {
  const I8 t = BEMESS_MODELL.gruppen_typ[std::size_t(g)];
  return f.art == Art::platte ? t == kTypPlatte : t == kTypScheibe || t == kTypScheibe4;
}

I8 elemente(I8 g) { return BEMESS_MODELL.gpoint[std::size_t(g + 1)] - BEMESS_MODELL.gpoint[std::size_t(g)]; }

const std::array<double, 22>* elementdaten(I8 g, I8 k) {
  const auto& f = BEMESS_ELEMENTE.flaechen;
  if (std::size_t(g) >= f.size() || k < 1 || std::size_t(k) >= f[std::size_t(g)].size()) return nullptr;
  return &f[std::size_t(g)][std::size_t(k)];
}

int ohne_daten(const Element& e) {
  GKS2IERR("Element ohne Bemessungsdaten, Gruppe, Element = ", e.g, e.k);
  return 1;
}

// A plate element's data into the design state, its directions checked.
int platte_vorbereiten(Element& e, Lauf lauf) {
  auto& z = BEMESS_ZUSTAND;
  const I8 n = BEMESS_ELEMENTE.knotenzahl(e.g, e.k);
  const auto* w = elementdaten(e.g, e.k);
  if ((n != 3 && n != 4) || !w) return ohne_daten(e);
  e.punkte = n == 3 ? 7 : 8;
  z.int_punkte = 4;
  z.h = (*w)[1];
  z.winkel1 = (*w)[7];
  z.winkel2 = (*w)[8];
  z.d2x = (*w)[9];
  z.d2y = (*w)[10];
  z.d1x = (*w)[11];
  z.d1y = (*w)[12];
  z.beton = I8(std::lround((*w)[13]));
  z.stahl = I8(std::lround((*w)[14]));
  z.d = z.h - (z.d2x + z.d2y + z.d1x + z.d1y) / 4.0;
  // Directions whose acute angle is below 30 degrees, parallel ones (0 and
  // 180) among them, cannot be designed.
  if (richtungen_fast_parallel(z.winkel1, z.winkel2)) {
    GKSERR("Bewehrungsrichtungen fast parallel");
    GKSRERR("Bewehrungsrichtung 1 : ", z.winkel1);
    GKSRERR("Bewehrungsrichtung 2 : ", z.winkel2);
    return 1;
  }
  const double eps = lauf == kMethode2 ? 1e-5 : 1e-4;
  const bool orthogonal = std::fabs(z.winkel1) < eps && std::fabs(z.winkel2 - 90.0) < eps;
  z.schief = orthogonal ? 0 : 1;
  z.psi = orthogonal ? 0.0 : (z.winkel1 + 180.0 - z.winkel2) / kGrad;
  return 0;
}

// A wall element's thickness and materials; walls have no axis distances,
// so a wall file's header carries none.
int scheibe_vorbereiten(Element& e) {
  auto& z = BEMESS_ZUSTAND;
  const auto& p = BEMESS_ELEMENTE.wandpunkte;
  const auto* w = elementdaten(e.g, e.k);
  if (!w || std::size_t(e.g) >= p.size() || std::size_t(e.k) >= p[std::size_t(e.g)].size()) return ohne_daten(e);
  e.punkte = p[std::size_t(e.g)][std::size_t(e.k)][0];
  z.int_punkte = p[std::size_t(e.g)][std::size_t(e.k)][1];
  z.h = (*w)[1];
  z.beton = I8(std::lround((*w)[13]));
  z.stahl = I8(std::lround((*w)[14]));
  z.d2x = z.d2y = z.d1x = z.d1y = 0.0;
  return 0;
}

int vorbereiten(const Familie& f, Element& e, Lauf lauf) {
  auto& z = BEMESS_ZUSTAND;
  z.element = e.k;
  const int r = f.art == Art::platte ? platte_vorbereiten(e, lauf) : scheibe_vorbereiten(e);
  z.punkt = 1;
  return r;
}

void zuruecksetzen(const Familie& f) {
  auto& z = BEMESS_ZUSTAND;
  if (f.art == Art::platte) {
    umhuellende_zuruecksetzen();
    return;
  }
  z.as_max = {};
  z.as_moment = {};
  z.sigma1_max = -1.0E30;
  z.sigma2_min = 1.0E30;
}

// One state of the point designed: plates bending and shear (the second
// method by V_Rd, the others by the shear stress limits), walls the
// membrane design.
int bemessen(const Familie& f, const double* v, Lauf lauf) {
  auto& z = BEMESS_ZUSTAND;
  if (f.art == Art::scheibe) return BEM_SCHEIBE(v[0], v[1], v[2]);
  if (BEM_PLATTE(v[0], v[1], v[2]) != 0) return 1;
  if (lauf != kMethode2) return BEM_SCHUB_TAU(v[3], v[4], v[5]);
  const double c = (z.d2x + z.d2y + z.d1x + z.d1y) / 4.0;
  return BEM_SCHUB_VRD(z.d, c, v[3], v[4], v[5]);
}

// The envelope of the point as its record; for plates a shear limit
// exceeded in any combination gives the (negative) smallest shear value,
// and the point goes to the run's list (one line per element at the end).
int punkt_schreiben(const Familie& f, Lauf lauf, I8 satz) {
  auto& z = BEMESS_ZUSTAND;
  if (f.art == Art::scheibe) {
    const double w[kScheibenWerte] = {z.as_max[1],    z.as_max[3], z.as_moment[1],
                                      z.as_moment[3], z.sigma1_max, z.sigma2_min};
    return lfu_scheibe_schreiben(satz, w);
  }
  if (z.schub_min < 0.0) {
    VERSAGEN.schub(lauf == kMethode2 ? std::fabs(z.schub_min) : 0.0, z.v_max);
    z.schub_max = z.schub_min;
  }
  const double w[kPlattenWerte] = {z.as_max[1],    z.as_max[2],    z.as_max[3], z.as_max[4], z.as_moment[1],
                                   z.as_moment[2], z.as_moment[3], z.as_moment[4], z.p_min, z.v_max,
                                   z.v_max_vx,     z.v_max_vy,     z.schub_max};
  return lfu_platte_schreiben(satz, w);
}

// Names the element whose design failed in the report.
void nicht_bemessen(const Familie& f, I8 k) {
  const char* t = f.art == Art::platte ? "Bemessung nicht möglich, Plattenelement" : "Bemessung nicht möglich, Scheibenelement";
  kbase::unit_fwrite(kEinheitBericht, "(A,I5)", {kbase::L1(t), k});
}

Wertvektor lastfall(I8 l) {
  const auto& z = BEMESS_ZUSTAND;
  const auto i = std::size_t(l);
  return {z.mx[i], z.my[i], z.mxy[i], z.p[i], z.vx[i], z.vy[i]};
}

void summe(Wertvektor& c, I8 l) {
  const Wertvektor v = lastfall(l);
  for (std::size_t i = 0; i < 6; ++i) c[i] += v[i];
}

// The values of load cases von..bis of the current point into the design
// state's load-case arrays.
int lastfaelle_lesen(const Familie& f, Elementwerte& quelle, const Element& e, I8 q, I8 von, I8 bis) {
  auto& z = BEMESS_ZUSTAND;
  for (I8 l = von; l <= bis; ++l) {
    Wertvektor v{};
    if (quelle.lesen(e.satz(q, l), f.n, v) != 0) return 1;
    const auto i = std::size_t(l);
    z.mx[i] = v[0];
    z.my[i] = v[1];
    z.mxy[i] = v[2];
    z.p[i] = v[3];
    z.vx[i] = v[4];
    z.vy[i] = v[5];
  }
  return 0;
}

// The first method's enumeration below combination c, which ends with
// load case k: every later load case admitted by the exclusion groups
// added, designed and extended in turn.
int erweitern(const Familie& f, I8 k, const Wertvektor& c, const Gruppenmarken& marken) {
  const auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  for (I8 o = k + 1; o <= BEMESS_MODELL.nlf; ++o) {
    Gruppenmarken kopie = marken;
    bool frei = true;
    if (o <= kLastfaelleMax && g.markiert[std::size_t(o)])
      for (I8 j = 1; j <= g.anzahl && frei; ++j) {
        if (!g.enthaelt(j, o)) continue;
        if (kopie[std::size_t(j)]) frei = false;
        else kopie[std::size_t(j)] = true;
      }
    if (!frei) continue;
    Wertvektor s = c;
    summe(s, o);
    auto& genommen = VERSAGEN.kombination.lastfaelle;
    genommen.set(std::size_t(o));
    if (bemessen(f, s.data(), kMethode1) != 0 || erweitern(f, o, s, kopie) != 0) {
      GKSERR(f.rekursion);
      return 1;
    }
    genommen.reset(std::size_t(o));
  }
  return 0;
}

// Every combination of the first method at the current point: load case 1
// alone, then with each later load case and its extensions.
int methode1_punkt(const Familie& f) {
  auto& k = VERSAGEN.kombination;
  k.art = Kombination::Art::summe;
  k.lastfaelle.reset();
  k.lastfaelle.set(1);
  const Wertvektor eins = lastfall(1);
  if (bemessen(f, eins.data(), kMethode1) != 0) return 1;
  const auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  for (I8 n = 2; n <= BEMESS_MODELL.nlf; ++n) {
    Wertvektor c = eins;
    summe(c, n);
    Gruppenmarken marken{};
    if (n <= kLastfaelleMax && g.markiert[std::size_t(n)])
      for (I8 j = 1; j <= g.anzahl; ++j) marken[std::size_t(j)] = g.enthaelt(j, n);
    k.lastfaelle.set(std::size_t(n));
    if (bemessen(f, c.data(), kMethode1) != 0 || erweitern(f, n, c, marken) != 0) return 1;
    k.lastfaelle.reset(std::size_t(n));
  }
  return 0;
}

bool tabellen_passen() {
  const auto& m = BEMESS_MODELL;
  const auto g = std::size_t(std::max<I8>(m.numeg, 0));
  return m.gruppen_typ.size() > g && m.gruppen_material.size() > g && m.gpoint.size() > g + 1 &&
         m.numegr.size() > g;
}

// One run of a family.
class Lauf_ {
 public:
  Lauf_(const Familie& f, Lauf l) : f_(f), lauf_(l) {}

  int ausfuehren() {
    const auto& m = BEMESS_MODELL;
    auto& z = BEMESS_ZUSTAND;
    // Refused designs and exceeded shear limits are said once per element,
    // after the elements.
    const Sammeln sammeln(Elementart::platte, lauf_ == kMethode2 ? Schubart::vrd : Schubart::tau);
    if (f_.art == Art::scheibe && lauf_ == kEinzel) OUT22(0, "Bemessung der Scheibenelemente");
    if (bericht_kopf(f_.kopf[lauf_]) != 0) return 1;
    if (!tabellen_passen()) return fehler();
    if (lauf_ != kMethode2 && m.nlf > kLastfaelleMax) {
      GKSIERR(kbase::L1("Zu viele Lastfälle für die Bemessung: "), m.nlf);
      return fehler();
    }
    if (lfu_oeffnen(f_.nicht_offen[lauf_]) != 0) return fehler();
    offen_ = true;
    z.b = 1.0;
    if (lauf_ == kEinzel) z.AUSSCHLUSSGRUPPEN.anzahl = 0;
    if (lfu_stempel_schreiben() != 0) return fehler();
    if (lauf_ != kEinzel && lfu_kopf_schreiben(m.nelemt, m.nlf) != 0) return fehler();
    if (lauf_ != kMethode2 && quelle_.kopieren(f_.n) != 0) return fehler();
    I8 schritt = 0;
    for (I8 lf = 1; lf <= (lauf_ == kEinzel ? m.nlf : 1); ++lf) {
      z.lastfall = lf;
      if (gruppen(lf) != 0) return fehler();
      if (lf == 1) schritt = satz_ - 2;
    }
    UEB_FREIGEBEN();
    // Record 2 at the end, with the data of the last element designed, as
    // the single-case file carries them.
    if (lfu_kopf_schreiben(lauf_ == kEinzel ? schritt : m.nelemt, m.nlf) != 0) return fehler();
    offen_ = false;
    if (lfu_abschliessen() != 0) return fehler();
    if (VERSAGEN.schreiben() != 0) return fehler();
    bericht_liste(f_.ende);
    return 0;
  }

 private:
  const Familie& f_;
  Lauf lauf_;
  Elementwerte quelle_;
  I8 satz_ = 2;
  bool offen_ = false;

  int fehler() {
    // What was gathered up to the failure is said as well.
    if (VERSAGEN.sammelt()) VERSAGEN.schreiben();
    if (offen_) lfu_verwerfen();
    offen_ = false;
    GKSERR(f_.tag[lauf_]);
    UEB_FREIGEBEN();
    return 1;
  }

  // The walk over the groups, elements and points for load case lf (the
  // single-case run) or all load cases.
  int gruppen(I8 lf) {
    const auto& m = BEMESS_MODELL;
    // The methods over all load cases say the element on the message line.
    kdialog::Fortschritt fortschritt;
    for (I8 g = 1; g <= m.numeg; ++g) {
      if (!besucht(f_, g)) continue;
      if (f_.art == Art::scheibe && lauf_ != kEinzel) OUT22(0, "Bemessung der Scheibenelemente");
      if (lauf_ == kMethode2) {
        UEB_FREIGEBEN();
        if (UEB_SETZE_GROESSEN(f_.n) != 0 || UEB_ALLOKIEREN() != 0) return 1;
      }
      if (m.gruppen_material[std::size_t(g)] != 1) continue;
      I8 erster = m.numegr[std::size_t(g)];
      for (I8 k = 1; k <= elemente(g); ++k) {
        kshell::fenster_bedienen();
        if (lauf_ != kEinzel) fortschritt.zeigen(nummer_text("Element Nr.", k));
        Element e{g, k, 0, erster};
        if (vorbereiten(f_, e, lauf_) != 0) return 1;
        VERSAGEN.element(g, k, e.punkte);
        for (I8 q = 1; q <= e.punkte; ++q, ++BEMESS_ZUSTAND.punkt)
          if (punkt(e, q, lf) != 0) {
            nicht_bemessen(f_, k);
            return 1;
          }
        if (lauf_ != kEinzel && VERSAGEN.element_schreiben() != 0) return 1;
        erster += e.punkte;
      }
    }
    return 0;
  }

  int punkt(const Element& e, I8 q, I8 lf) {
    const auto& m = BEMESS_MODELL;
    auto& t = UEB_TABELLEN;
    if (lauf_ == kMethode2) {
      for (I8 l = 1; l <= m.nlf; ++l) {
        Wertvektor v{};
        if (quelle_.lesen(e.satz(q, l), f_.n, v) != 0) return 1;
        for (I8 i = 1; i <= f_.n; ++i) t.UEB_WERTE(i, l) = v[std::size_t(i - 1)];
      }
      zuruecksetzen(f_);
      if (UEB_KOMBINIERE() != 0) return 1;
      auto& k = VERSAGEN.kombination;
      k.art = Kombination::Art::zeile;
      for (I8 j = 1; j <= f_.zeilen; ++j) {
        k.nummer = j;
        if (bemessen(f_, t.UEB_ERGEBNIS.zeile(j), lauf_) != 0) return 1;
      }
    } else if (lauf_ == kEinzel) {
      if (lastfaelle_lesen(f_, quelle_, e, q, lf, lf) != 0) return 1;
      zuruecksetzen(f_);
      VERSAGEN.kombination.art = Kombination::Art::lastfall;
      VERSAGEN.kombination.nummer = lf;
      if (bemessen(f_, lastfall(lf).data(), lauf_) != 0) return 1;
    } else {
      if (lastfaelle_lesen(f_, quelle_, e, q, 1, m.nlf) != 0) return 1;
      zuruecksetzen(f_);
      if (methode1_punkt(f_) != 0) return 1;
    }
    return punkt_schreiben(f_, lauf_, ++satz_);
  }
};

int nach_verfahren(const Familie& f) {
  BEMESS_ZUSTAND.methode = 2;
  switch (elementverfahren(FE_BEMESSUNGSNORM(), BEMESS_MODELL.nlf)) {
    case Verfahren::methode2: return Lauf_(f, kMethode2).ausfuehren();
    case Verfahren::methode1: return Lauf_(f, kMethode1).ausfuehren();
    case Verfahren::einzeln: return Lauf_(f, kEinzel).ausfuehren();
    case Verfahren::keiner: return 0;
  }
  return 0;
}

}  // namespace

int platten_bemessen() { return nach_verfahren(kPlatten); }
int scheiben_bemessen() { return nach_verfahren(kScheiben); }

}  // namespace kfebem

int LFKOMB1(const std::int64_t& k, const kfebem::Wertvektor& c, const kfebem::Gruppenmarken& marken) {
  return kfebem::erweitern(kfebem::kPlatten, k, c, marken);
}
int LFKOMB2(const std::int64_t& k, const kfebem::Wertvektor& c, const kfebem::Gruppenmarken& marken) {
  return kfebem::erweitern(kfebem::kScheiben, k, c, marken);
}

int Bemess_Platte_Ueberlagerung2() { return kfebem::Lauf_(kfebem::kPlatten, kfebem::kMethode2).ausfuehren(); }
int Bemess_Platte_Ueberlagerung1() { return kfebem::Lauf_(kfebem::kPlatten, kfebem::kMethode1).ausfuehren(); }
int Bemess_Platte_einzel() { return kfebem::Lauf_(kfebem::kPlatten, kfebem::kEinzel).ausfuehren(); }
int Bemess_Scheibe_Ueberlagerung2() { return kfebem::Lauf_(kfebem::kScheiben, kfebem::kMethode2).ausfuehren(); }
int Bemess_Scheibe_Ueberlagerung1() { return kfebem::Lauf_(kfebem::kScheiben, kfebem::kMethode1).ausfuehren(); }
int Bemess_Scheibe_einzel() { return kfebem::Lauf_(kfebem::kScheiben, kfebem::kEinzel).ausfuehren(); }
