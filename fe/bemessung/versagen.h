// The designs a run could not carry out, said once per element: the
// bending tables' refusals and the shear limits exceeded are gathered while
// a run designs (every result point, every combination), the worst case of
// each element kept with the point and the combination where it happened
// and the count of its points; the run writes an element's entry to the
// design report when the element is done (the single-case run, which visits
// an element per load case, all at its end) and the counts at its end.
//
// Outside a run the tables write their lines at once, as the kernels did
// for each call (`verweigerung_schreiben`).
#pragma once
#include <bitset>
#include <cstdint>
#include <map>
#include <string>

#include "fe/bemessung/zustand.h"

namespace kfebem {

// The combination a result point is designed for: a single load case, the
// first method's sum of load cases, or an extreme row (2i - 1 the largest
// value of component i, 2i the smallest) of the second method or of a
// beam's envelope.
struct Kombination {
  enum class Art : unsigned char { keine, lastfall, summe, zeile };
  Art art = Art::keine;
  I8 nummer = 0;                                // lastfall: its number; zeile: the row
  std::bitset<kLastfaelleMax + 1> lastfaelle;   // summe: [l] load case l taken
};

// A refusal of the bending tables and the values its lines name.
struct Verweigerung {
  enum class Art : unsigned char {
    kd,              // kd below the tables
    kd_verhaeltnis,  // d2/d beyond the tables' classes
    kh,              // kh below the tables
    kh_verhaeltnis,  // d1/h beyond the tables' classes
  };
  Art art = Art::kd;
  double m = 0, n = 0;  // the strip's moment (kNm) and axial force (kN)
  double k = 0;         // kd or kh
  double d = 0, h = 0;  // effective depth (cm), thickness (m)
  double b = 0;         // strip width (m)
  double dt = 0, dc = 0;  // axis distances of the tension and compression layer (cm)
  double verhaeltnis = 0;
};

// The lines of one refusal on the unit: the kd refusal "kd-Bemessung nicht
// möglich, Element" k + `ort` with its moment and kd lines (after "Verhältnis
// d2/d nicht zulässig :" for the ratio), the kh refusal "kh-Bemessung für
// gewählten Querschnitt nicht möglich, Element" k + `ort` with its lines.
// `ort` is UTF-8. 1 when a line cannot be written.
int verweigerung_schreiben(int einheit, I8 element, const std::string& ort, const Verweigerung& v);

enum class Elementart : unsigned char { platte, balken };
// How a run checks shear: V_Rd,max (second method) or the tau0 limits.
enum class Schubart : unsigned char { vrd, tau };

class Versagensliste {
 public:
  // A run starts gathering (the list emptied); its points are plate result
  // points or beam stations.
  void beginnen(Elementart art, Schubart schub);
  bool sammelt() const { return sammelt_; }
  // The element now designed: its group, its number within the group and
  // its result points (plates) or stations (beams).
  void element(I8 gruppe, I8 nummer, I8 punkte);
  // The combination of the design under way; the run sets it.
  Kombination kombination;
  // A refusal of the tables at the current point of the design state
  // (BEMESS_ZUSTAND.punkt, int_punkte); the largest |M| stays the
  // element's worst case.
  void verweigert(const Verweigerung& v);
  // A shear limit exceeded at the current point: V_Rd,max (0 for tau) and
  // the largest shear force there; the largest force stays.
  void schub(double vrdmax, double ved);
  // The current element's entry written and given up, for a run that
  // visits each element once (the single-case run visits it per load case
  // and leaves its entries to `schreiben`). 1 when a line cannot be written.
  int element_schreiben();
  // The elements still gathered, in group and element order, then the
  // counts; gathering stops. 1 when a line cannot be written.
  int schreiben();
  void abbrechen() { sammelt_ = false; }
  // Elements with a refused bending design / a shear limit exceeded.
  I8 nicht_bemessbar() const { return biegung_; }
  I8 schub_ueberschritten() const { return schubelemente_; }
  // Over the runs of one design since `bilanz_beginnen`: the most elements
  // one run could not design, and the most with a shear limit exceeded
  // (the runs of a design go over the same elements).
  void bilanz_beginnen() { meiste_biegung_ = meiste_schub_ = 0; }
  I8 meiste_nicht_bemessbar() const { return meiste_biegung_; }
  I8 meiste_schub_ueberschritten() const { return meiste_schub_; }

 private:
  struct Ort {
    I8 punkt = 0, integrationspunkte = 0;
  };
  struct Eintrag {
    I8 nummer = 0, punkte = 0;
    bool biegung = false, schub = false;
    Verweigerung v;
    Ort biegung_ort, schub_ort;
    Kombination kombination;
    // Bit q - 1: point q refused (plates have at most 8 points, beams 2
    // stations; a point beyond 64 counts as the 64th).
    std::uint64_t biegung_punkte = 0, schub_punkte = 0;
    double vrdmax = 0, ved = 0;
  };
  Eintrag& eintrag();
  int eintrag_schreiben(const Eintrag& e) const;
  std::string ort(const Ort& o) const;
  std::string kombination_text(const Kombination& k) const;

  Elementart art_ = Elementart::platte;
  Schubart schubart_ = Schubart::vrd;
  bool sammelt_ = false;
  I8 gruppe_ = 0, nummer_ = 0, punkte_ = 0;
  Eintrag* aktuell_ = nullptr;  // the current element's entry once it has one
  std::map<std::pair<I8, I8>, Eintrag> eintraege_;
  I8 biegung_ = 0, schubelemente_ = 0;
  I8 meiste_biegung_ = 0, meiste_schub_ = 0;
};
extern Versagensliste VERSAGEN;

// Gathering for the time of a run: started with the run, stopped when the
// run leaves without writing (a failed run gives up what it gathered).
class Sammeln {
 public:
  Sammeln(Elementart art, Schubart schub) { VERSAGEN.beginnen(art, schub); }
  ~Sammeln() { VERSAGEN.abbrechen(); }
  Sammeln(const Sammeln&) = delete;
  Sammeln& operator=(const Sammeln&) = delete;
};

}  // namespace kfebem
