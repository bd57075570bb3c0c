/*
 * Designs a reinforced concrete section under biaxial bending and writes the listing into plan and
 * file. SCHIEFE_BIEGUNG loads the stored blocks into the global SB_EINHEIT, takes new input from a
 * hatch with markers, from a file or from picks on the old listing, stores the blocks, prints the
 * input, calls SB_RECHNEN and prints the results. The object numbers given to the listing lines
 * are the ones objekt_aendern understands, so both must change together. SB_KONTROLLLISTE opens
 * the listing file and SB_ERGEBNISLISTE completes it; in between, SB_ZEILE advances a common text
 * position.
 */
#include "modules/schiefe_biegung_modul.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/freiformat.h"
#include "design/stahlwerte.h"
#include "design/stb_dialog.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/marken.h"
#include "drawing/schraffur.h"
#include "graphics/primitive.h"
#include "modules/skizze.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/projekt.h"

namespace {

using I8 = std::int64_t;
using ksbm::kGruppe;

constexpr I8 kListe = 102;  // unit of the listing file
constexpr I8 kEingabe = 15;  // unit of the input file

// Kept between runs as the preselected entry of the choice dialogue: 1 from the plan, 2 from a
// file, otherwise changing the stored values.
I8 letzte_wahl = 1;        // the data source chosen last
// Starts at -1, so that a first display with counter 0 or more clears what an earlier session left
// in object 501.
I8 letzter_zaehler = -1;   // iteration counter of the last display
I8 schraffurfarbe = 2;     // alternates 2, 5 from one display to the next
// True from a successful open in SB_KONTROLLLISTE until the file is closed in SB_ERGEBNISLISTE, or
// dropped in ende. While it is false, SB_ZEILE writes to the plan alone.
bool liste_offen = false;

std::string txt(I8 nr, std::string_view deutsch) { return kstb::text(nr, deutsch); }

// Plan point of section coordinates (metres).
struct P {
  double x, y;
};
// The section's y axis points to the left and its z axis downwards, hence both subtractions. With
// the origin at (10, 20), the section point y = 0.3, z = 0.5 lies at (9.7, 19.5). aus_plan uses
// the same relation the other way round.
P planpunkt(double y, double z) {
  const auto& p = SB_EINHEIT.par;
  return {p.ursprung_x - y, p.ursprung_y - z};
}

// The parameter record as 50 stored words (the integer words keep their bit
// patterns) and back.
std::array<double, 50> satzworte() {
  // SB_PARAMETER_t must not grow beyond 50 × 8 = 400 bytes, or the copy overruns the array; unused
  // words stay 0. Its field order is the storage format, so a field inserted in the middle would
  // shift the values of plans already stored.
  std::array<double, 50> w{};
  std::memcpy(w.data(), &SB_EINHEIT.par, sizeof(SB_PARAMETER_t));
  return w;
}
void aus_satzworten(const std::array<double, 50>& w) {
  std::memcpy(static_cast<void*>(&SB_EINHEIT.par), w.data(), sizeof(SB_PARAMETER_t));
}

// One stored block of group 123 into a (at most ld rows). A block that is
// not there leaves a and the count as they are. 0, 1 failed.
int block_lesen(I8 objekt, double* a, I8 ld, I8* anzahl) {
  I8 start = 0, l = 0, m = 0, n = 0;
  if (DATFIND(start, kGruppe, objekt, 0, 0, l, m, n) != 0) return 1;
  if (start <= 0) return 0;
  if (m > ld || n != 1) return 1;
  I8 id1 = 0, id2 = 0;
  // Read through a buffer, so that a failed read leaves a untouched. The rows were checked against
  // ld before, which bounds the copy below.
  std::vector<double> puffer(std::size_t(ld), 0.0);
  if (RDATLES(start, id1, id2, ld, m, n, puffer.data()) != 0) return 1;
  std::copy(puffer.begin(), puffer.begin() + m, a);
  if (anzahl) *anzahl = m;
  return 0;
}

// Reads into local copies and takes them over only after all seven blocks were read, so a failure
// leaves SB_EINHEIT unchanged. The copies start with the present values because block_lesen leaves
// the target alone when a block is missing; starting from zeros would wipe the values in that
// case.
int bloecke_lesen() {
  auto& u = SB_EINHEIT;
  std::array<double, kSbPunkte> y{}, z{};
  std::array<double, kSbStaebe> sy{}, sz{}, ss{}, sm{};
  for (I8 k = 0; k < kSbPunkte; ++k) {
    y[std::size_t(k)] = u.y[std::size_t(k)];
    z[std::size_t(k)] = u.z[std::size_t(k)];
  }
  for (I8 j = 0; j < kSbStaebe; ++j) {
    const auto& s = u.stab[std::size_t(j)];
    sy[std::size_t(j)] = s.y;
    sz[std::size_t(j)] = s.z;
    ss[std::size_t(j)] = s.start;
    sm[std::size_t(j)] = s.max;
  }
  std::array<double, 50> w = satzworte();
  I8 n = u.n, m = u.m;
  // Blocks of one kind share a count: 9001 and 9002 both set n, 9003 to 9006 all set m, and the
  // block read last decides. bloecke_speichern writes them with equal row counts, so they agree.
  if (block_lesen(9001, y.data(), kSbPunkte, &n) != 0 || block_lesen(9002, z.data(), kSbPunkte, &n) != 0 ||
      block_lesen(9003, sy.data(), kSbStaebe, &m) != 0 || block_lesen(9004, sz.data(), kSbStaebe, &m) != 0 ||
      block_lesen(9005, ss.data(), kSbStaebe, &m) != 0 || block_lesen(9006, sm.data(), kSbStaebe, &m) != 0 ||
      block_lesen(9007, w.data(), 50, nullptr) != 0)
    return 1;
  u.n = n;
  u.m = m;
  for (I8 k = 0; k < kSbPunkte; ++k) {
    u.y[std::size_t(k)] = y[std::size_t(k)];
    u.z[std::size_t(k)] = z[std::size_t(k)];
  }
  for (I8 j = 0; j < kSbStaebe; ++j) {
    auto& s = u.stab[std::size_t(j)];
    s.y = sy[std::size_t(j)];
    s.z = sz[std::size_t(j)];
    s.start = ss[std::size_t(j)];
    s.max = sm[std::size_t(j)];
  }
  aus_satzworten(w);
  return 0;
}

// Stores the seven blocks, each in its own object of group 123. 0, 1.
int bloecke_speichern() {
  auto& u = SB_EINHEIT;
  std::array<double, kSbPunkte> y{}, z{};
  std::array<double, kSbStaebe> sy{}, sz{}, ss{}, sm{};
  for (I8 k = 0; k < u.n; ++k) {
    y[std::size_t(k)] = u.y[std::size_t(k)];
    z[std::size_t(k)] = u.z[std::size_t(k)];
  }
  for (I8 j = 0; j < u.m; ++j) {
    const auto& s = u.stab[std::size_t(j)];
    sy[std::size_t(j)] = s.y;
    sz[std::size_t(j)] = s.z;
    ss[std::size_t(j)] = s.start;
    sm[std::size_t(j)] = s.max;
  }
  const std::array<double, 50> w = satzworte();
  struct Block {
    I8 objekt, ld, zeilen;
    const double* a;
  };
  // Object number, declared row size, used rows and data of each block. The numbers and row sizes
  // must match the calls in bloecke_lesen.
  const Block bloecke[7] = {{9001, kSbPunkte, u.n, y.data()},    {9002, kSbPunkte, u.n, z.data()},
                            {9003, kSbStaebe, u.m, sy.data()},   {9004, kSbStaebe, u.m, sz.data()},
                            {9005, kSbStaebe, u.m, ss.data()},   {9006, kSbStaebe, u.m, sm.data()},
                            {9007, 50, 50, w.data()}};
  I8 g = kGruppe;
  if (GRPBEG(g) != 0) return 1;
  int st = 0;
  for (const auto& b : bloecke) {
    I8 o = b.objekt, row = 0;
    if (OBJBEG(o) != 0) {
      st = 1;
      break;
    }
    // The object is closed before the status is looked at, and the loop is left by break, so that
    // GRPEND is reached after a failure as well.
    st = RDATEIN(row, 0, 0, b.ld, std::max<I8>(b.zeilen, 0), 1, b.a) != 0 ? 1 : 0;
    OBJEND();
    if (st != 0) break;
  }
  GRPEND();
  return st;
}

// Centroid of a polygon given with or without its closing point.
P schwerpunkt(std::vector<double> x, std::vector<double> y) {
  // The vectors come by value, so adding the closing point does not touch the caller's polygon. An
  // empty polygon is passed on without a closing point, as front and back would not exist.
  if (!x.empty() && (x.front() != x.back() || y.front() != y.back())) {
    x.push_back(x.front());
    y.push_back(y.front());
  }
  double xs = 0, ys = 0;
  V2SPOLY(I8(x.size()), x.data(), y.data(), xs, ys);
  return {xs, ys};
}

// An existing point at (x, y) in any scale, 0 when none.
I8 punkt_bei(double x, double y) {
  // Scale 0 searches regardless of scale. A hit of another point type counts as none, so callers
  // get either a true point row or 0.
  I8 n = 0;
  PKTSUCH(x, y, 0, n);
  return n > 0 && P_FELD.typ(n) == kdb::PT_PUNKT ? n : 0;
}

int text_auf(std::string_view t, double x, double y, I8 punkt) {
  I8 iel = 0, ipkt = punkt, iref = 0;
  double xx = x, yy = y, w = 0.0;
  return TEXTE(iel, ipkt, xx, yy, w, iref, std::string(t));
}

std::string zahl(I8 v) { return kbase::fwrite("(I0)", {v}); }

// ---- the plan input ----

int aus_plan() {
  // Takes the first selected hatch of the current scale whose outline can be read, and then the
  // selected markers inside it as bars. The counts n and m are set to 0 first and filled only when
  // the checks have passed, so after a failure the unit holds no section rather than half of one.
  auto& u = SB_EINHEIT;
  const I8 massstab = kdb::current_scale();
  u.n = 0;
  u.m = 0;
  std::vector<double> bx, by;
  bool gefunden = false;
  for (I8 r = 1; r <= E_FELD.anzahl && !gefunden; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_SCHRAFFUR || E_FELD.I(r, 9) != 0 || !kdb::selektiert(r)) continue;
    // Part 6 of the packed word is the element's scale; a hatch drawn in another scale is passed
    // over. SCHLES then leaves the corners in CSCHI4, from where they are copied.
    I8 s = 0;
    INTGET(E_FELD.I(r, 2), 6, s);
    if (s != massstab || SCHLES(r) != 0) continue;
    for (I8 j = 1; j <= CSCHI4.anzahl; ++j) {
      bx.push_back(CSCHI4.X(j));
      by.push_back(CSCHI4.Y(j));
    }
    // The boundary closed: the first point repeated.
    bx.push_back(bx.front());
    by.push_back(by.front());
    // Deselecting the hatch here and the accepted markers further down leaves just the unused
    // elements for the clearing loop that follows.
    kdb::abwaehlen(r);
    kdb::markieren(r);
    gefunden = true;
  }
  std::vector<P> staebe;
  bool zu_viele = false;
  if (gefunden) {
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kdb::TYP_MARKE || !kdb::selektiert(r)) continue;
      I8 s = 0;
      INTGET(E_FELD.I(r, 2), 6, s);
      I8 pkt = 0;
      double x = 0, y = 0;
      I8 innen = 0;
      if (s != massstab || MALES(r, pkt, x, y) != 0) continue;
      // The test gets the outline without its repeated last point, hence size minus 1. Markers
      // outside the hatch are skipped and lose their selection in the loop below.
      V2PINF(I8(bx.size()) - 1, bx.data(), by.data(), 1, &x, &y, &innen);
      if (innen == 0) continue;
      // Tested before storing: exactly kSbStaebe bars are accepted, one more stops the search. The
      // message waits until the selection has been cleared, so that this also happens in the error
      // case.
      if (I8(staebe.size()) + 1 > kSbStaebe) {
        zu_viele = true;
        break;
      }
      staebe.push_back({x, y});
      kdb::abwaehlen(r);
      kdb::markieren(r);
    }
  }
  // Whatever is still selected is deselected and drawn again.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) <= 0 || !kdb::selektiert(r)) continue;
    kdb::abwaehlen(r);
    kdb::markieren(r);
  }
  AELEM(1);
  if (!gefunden) {
    OUT24(txt(1241, "Keine selekt. Schraffuren vorhanden"));
    return 1;
  }
  if (zu_viele) {
    OUT24(txt(7307, "Es sind zu viele Bewehrungspunkte vorhanden."));
    return 1;
  }
  if (staebe.empty()) {
    OUT24(txt(7306, "Keine selektierten Marken vorhanden"));
    return 1;
  }
  // The count includes the repeated first point, so a polygon may have at most kSbPunkte - 1
  // different corners.
  const I8 n = I8(bx.size());
  if (n > kSbPunkte) {
    OUT24(txt(7308, "Das Polygon hat zu viele Punkte."));
    return 1;
  }
  auto& p = u.par;
  const double x0 = p.ursprung_x, y0 = p.ursprung_y;
  // The load point is preset to the centroid of the outline. With the origin at x = 10 and the
  // centroid at x = 9.75, last_y becomes 0.25.
  const P s = schwerpunkt(bx, by);
  p.last_y = x0 - s.x;
  p.last_z = y0 - s.y;
  u.n = n;
  for (I8 k = 0; k < n; ++k) {
    u.y[std::size_t(k)] = x0 - bx[std::size_t(k)];
    u.z[std::size_t(k)] = y0 - by[std::size_t(k)];
  }
  u.m = I8(staebe.size());
  for (I8 j = 0; j < u.m; ++j) {
    u.stab[std::size_t(j)].y = x0 - staebe[std::size_t(j)].x;
    u.stab[std::size_t(j)].z = y0 - staebe[std::size_t(j)].y;
  }
  // Switch 1 adds labels and axes alone, because the outline, hatch and markers are already in the
  // plan.
  SB_SKIZZE(1);
  u.listenpfad = ksbm::plan_liste();
  return 0;
}

// ---- the change of single values ----

enum class Aenderung { weiter, ende, abbruch };

// Runs the prompts of the picked object; ende: the change loop ends (a law
// choice was cancelled); abbruch: the module ends with 1.
Aenderung objekt_aendern(I8 objekt, bool& unbekannt) {
  // The case numbers are the object numbers from SB_KONTROLLLISTE. Values go straight into
  // SB_EINHEIT, so in a chain of prompts those confirmed before a cancel are already changed in
  // memory. The plan keeps the old ones in that case: abbruch ends the module before
  // bloecke_speichern, and the next run reads the stored blocks again.
  auto& u = SB_EINHEIT;
  auto& p = u.par;
  unbekannt = false;
  auto real = [](I8 nr, std::string_view t, double& v, double lo, double hi) {
    return BSREALD(txt(nr, t), v, lo, hi, 2) == 0;
  };
  auto ganz = [](I8 nr, std::string_view t, I8& v, I8 lo, I8 hi) { return BSINTD(txt(nr, t), v, lo, hi) == 0; };
  auto zustand = [&p] { STB_SET_MATERIAL(p.beton, p.stahl, p.betongesetz, p.stahlgesetz, p.gamma_c, p.gamma_s, 0); };
  switch (objekt) {
    case 5000: {
      std::string t = kbase::pad(u.kopfzeile, 128);
      if (kdialog::bstext(txt(7276, "Kopfzeile"), t, 128) != 0) return Aenderung::abbruch;
      u.kopfzeile = t;
      return Aenderung::weiter;
    }
    case 5001:
      return ganz(7275, "Art Iteration (1=Lauer 2=Konrad 3=Lamellen)", p.iterationsart, 1, 3) ? Aenderung::weiter
                                                                                               : Aenderung::abbruch;
    case 5002:
      return ganz(7274, "Bemessungsart (1=As fest 2=As=Asd 3=As>=Asd)", p.bemessungsart, 1, 3)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    case 5003:
      return ganz(7273, "Berechnungsart(0=GG.iteration,nur As=fest 1=Bemessung)", p.berechnungsart, 0, 1)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    case 5004:
      return ganz(7272, "Berechnungs-Norm (0=DIN 1045-1988 1=neue(s.o.))", p.norm_neu, 0, 1) ? Aenderung::weiter
                                                                                             : Aenderung::abbruch;
    case 5005:
      return ganz(7271, "Bew.eingabe (dm = 0   As = 1)", p.stabeingabe, 0, 1) ? Aenderung::weiter
                                                                              : Aenderung::abbruch;
    case 5006:
      return ganz(7270, "Max. Anzahl Iterationen", p.max_iterationen, 1, 1000) ? Aenderung::weiter
                                                                                : Aenderung::abbruch;
    case 5007:
      return real(7269, "Schranke fuer Differenznorm", p.schranke, 0.001, 10.0) ? Aenderung::weiter
                                                                                 : Aenderung::abbruch;
    case 5008:
      return real(7267, "Schrittweite d fuer die Dehnung (o/oo)", p.schrittweite, 0.1, 1.0) &&
                     real(7268, "Max. Zugdehnung Beton (o/oo)", p.max_zugdehnung, 0.0, 1.0)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    case 2001: {
      if (STBQ_BETON(txt(7282, "Beton"), p.beton) != 0 ||
          !real(7283, "Sicherheitsfaktor Beton", p.gamma_c, 1.0, 3.0))
        return Aenderung::abbruch;
      // A cancelled law choice ends the change loop without failing the module. The concrete class
      // and safety factor entered just before stay in force, and the calculation runs with them.
      if (STBQ_KURVE_BETON(p.betongesetz) != 0) return Aenderung::ende;
      // Must come before the queries below, which take the modulus, strength and limit strains
      // from the material state set here.
      zustand();
      STB_ECM(p.ecm);
      double fcd = 0;
      STB_FCD(fcd);
      // The concrete strength is kept as a negative number, compression being negative. The same
      // is done with the entered value, so 17 and -17 both end up as -17.
      p.fcd = -std::fabs(fcd);
      STB_EPSC(p.eps_c2, p.eps_cu);
      double f = p.fcd;
      // Cancelling at this first prompt accepts the values just derived from the material and
      // returns to the pick. A cancel at one of the later prompts ends the module instead.
      if (!real(7284, "Rechenfestigkeit Beton (MN/m²)", f, -100.0, 100.0)) return Aenderung::weiter;
      p.fcd = -std::fabs(f);
      return real(7285, "E-Modul Beton (MN/m²)", p.ecm, 1.0, 80000.0) &&
                     real(7286, "Fließdehnung Beton (o/oo)", p.eps_c2, -3.0, 0.0) &&
                     real(7287, "Bruchdehnung Beton (o/oo)", p.eps_cu, -5.0, 0.0)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    }
    case 2002: {
      if (STBQ_BETONSTAHL(p.stahl) != 0 || !real(7277, "Sicherheitsfaktor Stahl", p.gamma_s, 1.0, 3.0))
        return Aenderung::abbruch;
      if (STBQ_KURVE_STAHL(p.stahlgesetz) != 0) return Aenderung::ende;
      zustand();
      STB_ESTAHL(p.es);
      STB_FYD(p.fyd);
      STB_EPSS(p.eps_yd, p.eps_su);
      // As with the concrete, a cancel here keeps the values derived from the steel grade, while a
      // cancel at one of the next prompts ends the module.
      if (!real(7278, "Fließspannung Stahl (MN/m²)", p.fyd, 200.0, 550.0)) return Aenderung::weiter;
      return real(7279, "E-Modul Stahl (MN/m²)", p.es, 1.0, 300000.0) &&
                     real(7280, "Fließdehnung Stahl (o/oo)", p.eps_yd, 0.0, 3.0) &&
                     real(7281, "Bruchdehnung Stahl (o/oo)", p.eps_su, 0.0, 50.0)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    }
    case 4001:
      return real(7288, "Normalkraft (kN)", p.n, -99999.9, 99999.9) &&
                     real(7289, "Moment My (kNm)", p.my, -99999.9, 99999.9) &&
                     real(7290, "Moment Mz (kNm)", p.mz, -99999.9, 99999.9) &&
                     real(7291, "Sicherheitsfaktor Last(-)", p.sicherheit_last, 0.5, 3.0)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    case 4002:
      return real(7292, "Belastungspunkt y-Richtung (m)", p.last_y, -99999.9, 99999.9) &&
                     real(7293, "Belastungspunkt z-Richtung (m)", p.last_z, -99999.9, 99999.9) &&
                     real(7294, "Belastungspunkt Neigung (°)", p.neigung, -360.0, 360.0)
                 ? Aenderung::weiter
                 : Aenderung::abbruch;
    default: break;
  }
  // A bar can be picked by its number in the sketch (object 3) or by its line in the listing
  // (object 1003); both give bar 3. Object 1000, the heading of the bar table, is in neither range
  // and is reported as unknown, as is a number above the present bar count.
  const I8 k = objekt > 1000 ? objekt - 1000 : objekt;
  if (!((objekt >= 1 && objekt <= 499) || (objekt >= 1001 && objekt <= 1499)) || k > u.m) {
    unbekannt = true;
    return Aenderung::weiter;
  }
  auto& s = u.stab[std::size_t(k - 1)];
  auto prompt = [k](I8 nr, std::string_view t) { return txt(nr, t) + " " + zahl(k); };
  // start and max hold diameters in mm when stabeingabe is 0 and areas in cm² when it is 1, so the
  // two fields can be read only together with that switch.
  if (p.stabeingabe == 0) {
    return STBQ_DMS(prompt(7295, "Mindestdurchmesser (mm) Stahlnr."), s.start) == 0 &&
                   STBQ_DMS(prompt(7296, "Maximaldurchmesser (mm) Stahlnr."), s.max) == 0
               ? Aenderung::weiter
               : Aenderung::abbruch;
  }
  return BSREALD(prompt(7297, "Mindestbew. (cm²) Stahlnr."), s.start, 0.0, 99999.9, 2) == 0 &&
                 BSREALD(prompt(7298, "Maximalbew (cm²) Stahlnr."), s.max, 0.0, 99999.9, 2) == 0
             ? Aenderung::weiter
             : Aenderung::abbruch;
}

// 0 the change loop ended by a cancel of the pick (or of a law choice), 1
// the module ends with status 1.
int aendern() {
  for (;;) {
    I8 zeile = 0, typ = 0, pickid = 0, objekt = 0, gruppe = 0;
    if (BSPICK(txt(7266, "Welches Objekt soll geändert werden?"), zeile, typ, pickid, objekt, gruppe) != 0) break;
    if (gruppe != kGruppe) {
      OUT24(txt(7299, "Dieses Objekt kann nicht geändert werden."));
      continue;
    }
    bool unbekannt = false;
    const Aenderung a = objekt_aendern(objekt, unbekannt);
    // Has to be tested before the result, because an unknown object also comes back as weiter.
    if (unbekannt) {
      OUT24(txt(7299, "Dieses Objekt kann nicht geändert werden."));
      continue;
    }
    if (a == Aenderung::abbruch) return 1;
    if (a == Aenderung::ende) break;
  }
  // The labels are renewed since bars or the load point may have changed, and the listing goes to
  // the working folder's default file, even if the section once came from an input file.
  SB_SKIZZE(1);
  SB_EINHEIT.listenpfad = ksbm::plan_liste();
  return 0;
}

// The display of the iteration's regions, for the unit's hook.
void anzeigen(const double*, const double*, std::int64_t) { SB_ITERATION_ZEIGEN(); }

// Common exit of SCHIEFE_BIEGUNG. It removes the display hook, so that a later calculation by
// another caller does not draw into this plan. After a complete run SB_ERGEBNISLISTE has already
// cleared liste_offen, so the finished file is not discarded here.
int ende(int st) {
  auto& u = SB_EINHEIT;
  u.rz.anzeige = false;
  u.zeigen = nullptr;
  if (liste_offen) {
    // A listing cut short leaves the old one as it was.
    kbase::unit_close(int(kListe), true);
    liste_offen = false;
  }
  RESTORE_ATTRIBUTES();
  return st;
}

}  // namespace

// Replaces an extension of exactly three characters and otherwise appends. "quer.dat" gives
// "quer.aus", but "plan.ab" gives "plan.ab.aus". The search for a path separator keeps a dot in a
// folder name from being taken for an extension: "v.1\q" becomes "v.1\q.aus". A name already
// ending in ".aus" comes out unchanged.
std::string ksbm::listendatei(std::string_view pfad) {
  const std::string p(kbase::trim_right(pfad));
  if (p.size() >= 4 && p[p.size() - 4] == '.' && p.find_first_of("\\/", p.size() - 3) == std::string::npos)
    return p.substr(0, p.size() - 4) + ".aus";
  return p + ".aus";
}

std::string ksbm::plan_liste() { return kplan::arbeitsdatei("gg_iteration.aus"); }

// ---- reading the input file ----

int lesen_knotenpunkte() {
  // Reads free-format values in a fixed order; the sequence of the FRGET calls is the file format.
  // The caller opens the file with FRSTART beforehand and closes it with FRENDE whatever the
  // result. Since the copy starts from the present unit, things that are not in the file, such as
  // the origin entered just before, survive the final assignment.
  auto& u = SB_EINHEIT;
  // Read into a copy: the block changes only when the whole file was read.
  auto neu = std::make_unique<SB_EINHEIT_t>(u);
  auto fehler = [] {
    OUT24(kbase::L1("ERROR subroutine lesen_knotenpunkte"));
    return 1;
  };
  auto abweisen = [](std::string_view t) {
    OUT24(kbase::L1(t));
    return 1;
  };
  auto& p = neu->par;
  std::string kopf;
  I8 laenge = 0, frei = 0, n = 0, m = 0, gesetz = 0;
  if (FRGETC(kopf, 128, laenge, 1) != 0 || FRGETI(frei, 1, 200, 1) != 0 || FRGETI(n, 1, 2000, 1) != 0 ||
      FRGETI(m, 1, 2000, 1) != 0)
    return fehler();
  neu->kopfzeile = kopf;
  if (FRGETI(p.iterationsart, 1, 3, 1) != 0 || FRGETI(p.bemessungsart, 1, 3, 1) != 0 ||
      FRGETI(p.berechnungsart, 0, 1, 1) != 0 || FRGETI(gesetz, 1, 5, 1) != 0)
    return fehler();
  // The law number from the file is read to step past it and checked for 1 to 5, but the unit
  // works with concrete law 0, and below with steel law 1, whatever the file says.
  p.betongesetz = 0;
  if (FRGETI(gesetz, 1, 5, 1) != 0) return fehler();
  p.stahlgesetz = 1;
  if (FRGETD(p.sicherheit_last, 1) != 0 || FRGETI(p.max_iterationen, 1, 2000, 1) != 0 ||
      FRGETD(p.schranke, 1) != 0 || FRGETD(p.datei_wert[0], 1) != 0 || FRGETD(p.datei_wert[1], 1) != 0 ||
      FRGETD(p.schrittweite, 1) != 0)
    return fehler();
  // The file has no entry for these two switches, so they are fixed: bar values from a file are
  // diameters in mm.
  p.norm_neu = 0;
  p.stabeingabe = 0;
  if (FRGETD(p.fcd, 1) != 0 || FRGETD(p.ecm, 1) != 0 || FRGETD(p.max_zugdehnung, 1) != 0 ||
      FRGETD(p.eps_c2, 1) != 0 || FRGETD(p.eps_cu, 1) != 0 || FRGETD(p.fyd, 1) != 0 || FRGETD(p.es, 1) != 0 ||
      FRGETD(p.eps_yd, 1) != 0 || FRGETD(p.eps_su, 1) != 0)
    return fehler();
  neu->rz.ftd = p.fyd;
  // The counts are checked before anything is stored by them.
  if (n > kSbPunkte) return abweisen("Es sind zu viele Polygonpunkte vorhanden.");
  // Each node carries its own number, so the order is free except that node n ends the loop and
  // must come last. With n = 5, the order 1 3 2 4 5 is complete. A number left out keeps the
  // coordinates the unit held before.
  for (;;) {
    I8 k = 0;
    double y = 0, z = 0;
    if (FRGETI(k, 1, n, 1) != 0 || FRGETD(y, 1) != 0 || FRGETD(z, 1) != 0) return fehler();
    neu->y[std::size_t(k - 1)] = y;
    neu->z[std::size_t(k - 1)] = z;
    if (k == n) break;
  }
  // The outline must be closed by repeating its first node exactly, the same form aus_plan
  // produces. The loops over edges rely on it, as they run from k to k + 1 and add no closing
  // edge.
  if (neu->y[0] != neu->y[std::size_t(n - 1)] || neu->z[0] != neu->z[std::size_t(n - 1)])
    return abweisen("Erster und letzter Knoten stimmen nicht überein.");
  if (m > kSbStaebe) return abweisen("Es sind zu viele Bewehrungspunkte vorhanden.");
  // Same scheme as the nodes: bar number, then y, z, start and max, with bar m as the last one.
  for (;;) {
    I8 k = 0;
    double w[4] = {};
    if (FRGETI(k, 1, m, 1) != 0) return fehler();
    for (double& x : w)
      if (FRGETD(x, 1) != 0) return fehler();
    auto& s = neu->stab[std::size_t(k - 1)];
    s.y = w[0];
    s.z = w[1];
    s.start = w[2];
    s.max = w[3];
    if (k == m) break;
  }
  if (FRGETD(p.n, 1) != 0 || FRGETD(p.my, 1) != 0 || FRGETD(p.mz, 1) != 0 || FRGETD(p.last_y, 1) != 0 ||
      FRGETD(p.last_z, 1) != 0 || FRGETD(p.neigung, 1) != 0)
    return fehler();
  neu->n = n;
  neu->m = m;
  u = *neu;
  return 0;
}

// ---- the sketch and the iteration display ----

void SB_SKIZZE(const std::int64_t& schalter) {
  // Switch 1 adds numbers and axes to a section already in the plan; another value also draws the
  // outline, hatch and markers. Objects 1 to 501 are cleared first: the bar numbers, the labels
  // and axes (500) and the iteration display (501).
  auto& u = SB_EINHEIT;
  const auto& par = u.par;
  OBJLOEVONBIS(kGruppe, 1, 501);
  SV_KAATT(1, 3, 3);
  SV_SFATT(4, 3, 4);
  SV_MAATT(2, 5, 1, 3);
  const I8 n = std::clamp<I8>(u.n, 0, kSbPunkte);
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (I8 k = 0; k < n; ++k) {
    const P q = planpunkt(u.y[std::size_t(k)], u.z[std::size_t(k)]);
    x[std::size_t(k)] = q.x;
    y[std::size_t(k)] = q.y;
  }
  // With no points the minimum and maximum below could not be dereferenced. The old labels are
  // already gone by then, so an empty section also shows none.
  if (n < 2) return;
  const auto [xmin, xmax] = std::minmax_element(x.begin(), x.end());
  const auto [ymin, ymax] = std::minmax_element(y.begin(), y.end());
  // Number of different corners: a rectangle stored as 5 points with the first repeated has 4. The
  // hatch gets this count, not n.
  const I8 ecken = x[0] == x[std::size_t(n - 1)] && y[0] == y[std::size_t(n - 1)] ? n - 1 : n;
  const P c = schwerpunkt(x, y);
  std::vector<I8> pkt(static_cast<std::size_t>(n), 0);
  if (schalter == 1) {
    for (I8 k = 0; k < n; ++k) pkt[std::size_t(k)] = punkt_bei(x[std::size_t(k)], y[std::size_t(k)]);
  } else {
    for (I8 k = 0; k + 1 < n; ++k) {
      // Consecutive edges share their plan points: the end row returned by one edge is handed to
      // the next as its start. For 5 points the last edge (k = 3) gets pkt[0] as its end, so the
      // outline closes on the first point instead of creating a second one there.
      I8 iel = 0, ip[2] = {pkt[std::size_t(k)], 0};
      double ex[2] = {x[std::size_t(k)], x[std::size_t(k + 1)]}, ey[2] = {y[std::size_t(k)], y[std::size_t(k + 1)]};
      if (k + 2 == n && ecken == n - 1) ip[1] = pkt[0];
      if (KANTE(iel, ip, ex, ey) != 0) return;
      pkt[std::size_t(k)] = ip[0];
      pkt[std::size_t(k + 1)] = ip[1];
    }
    {
      I8 iel = 0;
      std::vector<I8> ip(pkt.begin(), pkt.begin() + ecken);
      if (SCHRAFFUR(iel, ecken, ip.data(), x.data(), y.data()) != 0) return;
    }
    for (I8 j = 0; j < u.m; ++j) {
      const P q = planpunkt(u.stab[std::size_t(j)].y, u.stab[std::size_t(j)].z);
      I8 iel = 0, ip = punkt_bei(q.x, q.y);
      double mx = q.x, my = q.y;
      if (MARKE(iel, ip, mx, my) != 0) return;
    }
  }
  // The group opens only now, so the outline, hatch and markers drawn above do not belong to
  // object 500, and deleting the labels in a later call does not remove them.
  I8 g = kGruppe, o = 500;
  if (GRPBEG(g) != 0) return;
  if (OBJBEG(o) != 0) {
    GRPEND();
    return;
  }
  auto schluss = [] {
    OBJEND();
    GRPEND();
  };
  SV_TXTATT(8, 0.0, 8, 1, 5, 1, 0, 0.9, 0.0, 8, 0, 0);
  for (I8 k = 0; k < n - 1; ++k)
    if (text_auf(zahl(k + 1), x[std::size_t(k)], y[std::size_t(k)], pkt[std::size_t(k)]) != 0) return schluss();
  SV_KAATT(1, 1, 1);
  // The arrows are 30 % of the smaller side long, 0.09 for a section of 0.3 by 0.7. They point
  // towards smaller x and y, matching the reversed directions of planpunkt.
  const double d = 0.3 * std::min(*xmax - *xmin, *ymax - *ymin);
  auto achsen = [d](double ax, double ay) {
    return STG_PFEIL(1, kbase::pad("Y", 20), ax, ay, ax - d, ay, 0.003, 15.0) == 0 &&
           STG_PFEIL(1, kbase::pad("Z", 20), ax, ay, ax, ay - d, 0.003, 15.0) == 0;
  };
  if (!achsen(c.x, c.y)) return schluss();
  // A second pair of axes marks the entered origin, but only when it is more than 0.01 away from
  // the centroid or the load is inclined; otherwise the two pairs would cover each other.
  if ((std::fabs(par.ursprung_x - c.x) > 0.01 || std::fabs(par.ursprung_y - c.y) > 0.01 ||
       std::fabs(par.neigung) > 0.1) &&
      !achsen(par.ursprung_x, par.ursprung_y))
    return schluss();
  SV_MAATT(3, 6, 1, 8);
  {
    const P a = planpunkt(par.last_y, par.last_z);
    I8 iel = 0, ip = punkt_bei(a.x, a.y);
    double mx = a.x, my = a.y;
    if (MARKE(iel, ip, mx, my) != 0) return schluss();
    SV_TXTATT(8, 0.0, 8, 1, 5, 1, 0, 0.9, 0.0, 8, 0, 0);
    if (text_auf("A", a.x, a.y, ip) != 0) return schluss();
  }
  OBJEND();
  SV_TXTATT(7, 0.0, 7, 1, 5, 1, 0, 0.9, 0.0, 7, 0, 0);
  // Bar j + 1 gets an object of that number, which is how a pick on its label leads objekt_aendern
  // to the right bar.
  for (I8 j = 0; j < u.m; ++j) {
    I8 ob = j + 1;
    if (OBJBEG(ob) != 0) break;
    const P q = planpunkt(u.stab[std::size_t(j)].y, u.stab[std::size_t(j)].z);
    const int st = text_auf(zahl(j + 1), q.x, q.y, punkt_bei(q.x, q.y));
    OBJEND();
    if (st != 0) break;
  }
  GRPEND();
}

void SB_ITERATION_ZEIGEN() {
  auto& u = SB_EINHEIT;
  const auto& rz = u.rz;
  // Calls with the same counter add to object 501, so several regions of one iteration step stay
  // visible together. A new counter value clears the picture of the previous step.
  if (rz.zaehler != letzter_zaehler) {
    OBJLOE(kGruppe, 501);
    letzter_zaehler = rz.zaehler;
  }
  I8 g = kGruppe, o = 501;
  if (GRPBEG(g) != 0) return;
  if (OBJBEG(o) != 0) {
    GRPEND();
    return;
  }
  // The iteration works in its own length unit, so its coordinates are divided by kSbLaenge to get
  // metres before planpunkt is applied.
  auto plan = [](double y, double z) { return planpunkt(y / kSbLaenge, z / kSbLaenge); };
  SV_KAATT(1, 1, 1);
  const I8 nb = std::clamp<I8>(rz.bereich_n, 0, kSbBereich);
  std::vector<double> x, y;
  // Repeated neighbours and a closing point are dropped, as SCHRAFFUR is given an open polygon.
  // The points a, b, b, c, a become a, b, c; if fewer than three remain, no hatch is drawn.
  for (I8 k = 0; k < nb; ++k) {
    const P q = plan(rz.bereich_y[std::size_t(k)], rz.bereich_z[std::size_t(k)]);
    if (!x.empty() && q.x == x.back() && q.y == y.back()) continue;
    x.push_back(q.x);
    y.push_back(q.y);
  }
  while (x.size() > 1 && x.front() == x.back() && y.front() == y.back()) {
    x.pop_back();
    y.pop_back();
  }
  SV_SFATT(4, 5, schraffurfarbe);
  schraffurfarbe = schraffurfarbe == 2 ? 5 : 2;
  bool gut = true;
  if (x.size() >= 3) {
    I8 iel = 0;
    std::vector<I8> ip(x.size(), 0);
    gut = SCHRAFFUR(iel, I8(x.size()), ip.data(), x.data(), y.data()) == 0;
  }
  // The neutral axis: the line of zero strain cut with the outline.
  I8 art = 0;
  double y1 = 0, z1 = 0, y2 = 0, z2 = 0;
  SB_NULLLINIE(0.0, rz.ebene, art, y1, z1, y2, z2);
  if (gut && art != 3) {
    const double dy = y2 - y1, dz = z2 - z1;
    std::vector<std::pair<double, double>> s;
    const I8 n = std::clamp<I8>(u.n, 0, kSbPunkte);
    for (I8 k = 0; k + 1 < n; ++k) {
      const double ay = u.y[std::size_t(k)] * kSbLaenge, az = u.z[std::size_t(k)] * kSbLaenge;
      const double by = u.y[std::size_t(k + 1)] * kSbLaenge, bz = u.z[std::size_t(k + 1)] * kSbLaenge;
      // Signed measure of how far the edge's two ends lie from the line; equal signs mean the edge
      // does not cross it. The crossing divides the edge in the ratio of the two values: fa = 2
      // and fb = -6 give t = 0.25, a quarter of the way from a to b.
      const double fa = (ay - y1) * dz - (az - z1) * dy, fb = (by - y1) * dz - (bz - z1) * dy;
      // The test for equal values also covers an edge lying in the line, where both are 0 and the
      // division below would fail.
      if ((fa > 0 && fb > 0) || (fa < 0 && fb < 0) || fa == fb) continue;
      // A vertex on the line counts once: as the start of the edge after it.
      if (fb == 0.0) continue;
      const double t = fa / (fa - fb);
      s.push_back({ay + t * (by - ay), az + t * (bz - az)});
    }
    // Sorting along the direction in which the line extends more keeps neighbours distinct even
    // when the line is nearly parallel to the other axis.
    const bool nach_y = std::fabs(dy) > std::fabs(dz);
    std::sort(s.begin(), s.end(), [nach_y](const auto& a, const auto& b) {
      return nach_y ? a.first < b.first : a.second < b.second;
    });
    SV_KAATT(1, 4, 4);
    // Taken in pairs, the sorted crossings bound the parts inside the section. A concave outline
    // with four crossings gives two pieces, from the first to the second and from the third to the
    // fourth, and the gap between them stays empty.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const P a = plan(s[i].first, s[i].second), b = plan(s[i + 1].first, s[i + 1].second);
      I8 iel = 0, ip[2] = {0, 0};
      double ex[2] = {a.x, b.x}, ey[2] = {a.y, b.y};
      if (KANTE(iel, ip, ex, ey) != 0) break;
    }
  }
  OBJEND();
  GRPEND();
}

// ---- the listings ----

namespace {
void zeile(const std::string& t) { SB_ZEILE(t, I8(t.size())); }
void zeile_l1(std::string_view t) { zeile(kbase::L1(t)); }
void objekt_beginnen(I8 o) {
  I8 ob = o;
  OBJBEG(ob);
}
}  // namespace

// Writes one line to the open listing, indented by five blanks, and to the plan at the current
// text position. An empty text draws nothing but still moves down, which makes a blank line. With
// text_y = 20 and a spacing of 0.5 the next line is at 19.5. If drawing fails, the position stays,
// although the file already has the line.
void SB_ZEILE(std::string_view text, const std::int64_t& laenge) {
  auto& p = SB_EINHEIT.par;
  const std::string t(kbase::trim_right(text.substr(0, std::size_t(std::clamp<I8>(laenge, 0, I8(text.size()))))));
  if (liste_offen) kbase::unit_write_line(int(kListe), "     " + t);
  if (!t.empty()) {
    if (text_auf(t, p.text_x, p.text_y, 0) != 0) return;
  }
  p.text_y -= SB_EINHEIT.zeilenabstand;
}

// Prints the input and leaves the listing file open for SB_ERGEBNISLISTE. A file that cannot be
// opened is reported but does not stop the run; the lines then go to the plan only. The old input
// lines are deleted first, since they serve as pick targets and must not exist twice.
void SB_KONTROLLLISTE() {
  auto& u = SB_EINHEIT;
  const auto& p = u.par;
  using kbase::fwrite;
  using kbase::L1;
  OBJLOEVONBIS(kGruppe, 1000, 4999);
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  // Written whole: the old listing stays until the new one is complete.
  o.whole = true;
  // A listing still open from an earlier call is dropped before the unit number is used again.
  if (liste_offen) kbase::unit_close(int(kListe), true);
  const std::string liste = ksbm::listendatei(u.listenpfad);
  liste_offen = kbase::unit_open(int(kListe), liste, o) == 0;
  if (!liste_offen) kdialog::oeffnungsfehler_melden(errno, liste);
  OBJLOEVONBIS(kGruppe, 5000, 5999);
  I8 g = kGruppe;
  if (GRPBEG(g) != 0) return;
  // The columns are chosen so that the numbers line up: F9.3 from column 45 and F13.3 from column
  // 41 both end in column 53 with the decimal point in column 50, and I5 fills columns 45 to 49
  // just before it.
  auto i5 = [](std::string_view label, I8 v) { zeile(fwrite("(A,T45,I5)", {L1(label), v})); };
  auto f9 = [](std::string_view label, double v) { zeile(fwrite("(A,T45,F9.3)", {L1(label), v})); };
  auto f13 = [](std::string_view label, double v) { zeile(fwrite("(A,T41,F13.3)", {L1(label), v})); };
  // Strength, modulus and the two limit strains of a material.
  auto kennwerte = [&f13](std::string_view festigkeit, double f, double e, double fliess, double bruch) {
    f13(festigkeit, f);
    f13("Elastizitätsmodul............(MN/m²) =", e);
    f13("Dehnung Fließgrenze...........(o/oo) =", fliess);
    f13("Dehnung Bruchgrenze...........(o/oo) =", bruch);
  };
  // Puts the lines written by f into one object, so that a pick on one of them reports the number
  // o.
  auto obj = [](I8 o, auto&& f) {
    objekt_beginnen(o);
    f();
    OBJEND();
  };
  obj(5000, [&] {
    zeile(std::string(kbase::trim_right(u.kopfzeile)));
    zeile("");
    zeile_l1("K O N T R O L L  -  I N F O R M A T I O N E N ");
  });
  obj(5001, [&] {
    i5("Art des Iterationsverfahrens........ =", p.iterationsart);
    zeile_l1("Lauer: 1   Konrad: 2  Lamellen: 3");
  });
  obj(5002, [&] {
    i5("Art des Bemessungsfalls............. =", p.bemessungsart);
    zeile_l1("As fest: 1  As = Asd: 2   As >= Asd : 3");
  });
  obj(5003, [&] {
    i5("Berechnungsart...................... =", p.berechnungsart);
    zeile_l1("1=Bemessung 0=GG.iteration(nur Bemessungsfall 1)");
  });
  obj(5004, [&] {
    i5("DIN-Norm............................ =", p.norm_neu);
    zeile_l1("1 = EC2-deu-1/2011   0 = DIN 1045-1988");
  });
  obj(5005, [&] { i5("Bew. eingeben als dm=0  As=1........ =", p.stabeingabe); });
  obj(5006, [&] { i5("Maximale Anzahl der Iterationen..... =", p.max_iterationen); });
  obj(5007, [&] { f9("Schranke für Differenznorm.......... =", p.schranke); });
  obj(5008, [&] {
    zeile_l1("Kontrolldaten fuer das Lamellenverfahren:");
    f9("Schrittweite d für die Dehnung...... =", p.schrittweite);
    f9("Max. Zugdehnung für Beton........... =", p.max_zugdehnung);
  });
  obj(2001, [&] {
    // Without a material number the name stays blank and the values below stand for themselves.
    // SCHIEFE_BIEGUNG likewise skips STB_SET_MATERIAL when either number is 0.
    std::string t(30, ' ');
    if (p.beton != 0) STBQ_TX_BETON(p.beton, t);
    zeile("");
    zeile_l1("M A T E R I A L K E N N W E R T E");
    zeile("BETON  " + kbase::pad(t, 30));
    f13("Sicherheitsfaktor................(-) =", p.gamma_c);
    i5("Nummer des Betongesetzes............ =", p.betongesetz);
    zeile_l1("PR-fck=0 SB-fck=1 bi-fck=2 PR-fcr=3 P-fcr=4 P-fcm=5");
    kennwerte("Rechenfestigkeit.............(MN/m²) =", p.fcd, p.ecm, p.eps_c2, p.eps_cu);
  });
  obj(2002, [&] {
    std::string t(30, ' ');
    if (p.stahl != 0) STBQ_TX_BETONSTAHL(p.stahl, t);
    zeile("");
    zeile("BETONSTAHL  " + kbase::pad(t, 30));
    f13("Sicherheitsfaktor................(-) =", p.gamma_s);
    i5("Nummer des Stahlgesetzes.............=", p.stahlgesetz);
    zeile_l1("o.Verf-fyk=1 m.Verf-fyk=2 m.Verf-fyr=3 TS-fyr=4");
    kennwerte("Fließspannung................(MN/m²) =", p.fyd, p.es, p.eps_yd, p.eps_su);
  });
  obj(3000, [&] {
    zeile("");
    zeile_l1("K N O T E N P U N K T K O O R D I N A T E N ");
    zeile_l1("    Knotennr.    Y (m)        Z (m)");
    for (I8 k = 1; k <= std::min<I8>(u.n, kSbPunkte); ++k)
      zeile(fwrite("(5X,I4,2F13.3)", {k, u.y[std::size_t(k - 1)], u.z[std::size_t(k - 1)]}));
  });
  obj(1000, [&] {
    zeile("");
    zeile_l1("B E W E H R U N G ");
    if (p.stabeingabe == 0)
      zeile(fwrite("(A,4X,A,8X,A,5X,A,3X,A)", {"Nummer  ", "Y (m)", "Z (m)", "minas (mm)", "maxas (mm)"}));
    else
      zeile(fwrite("(A,4X,A,8X,A,4X,A,2X,A)", {"Nummer  ", "Y (m)", "Z (m)", L1("minas (cm²)"), L1("maxas (cm²)")}));
  });
  // One object per bar line, numbered 1000 + k. objekt_aendern accepts the numbers 1001 to 1499
  // for this purpose.
  for (I8 k = 1; k <= std::min<I8>(u.m, kSbStaebe); ++k) {
    const auto& s = u.stab[std::size_t(k - 1)];
    obj(1000 + k, [&] { zeile(fwrite("(I4,4F13.3)", {k, s.y, s.z, s.start, s.max})); });
  }
  obj(4001, [&] {
    zeile("");
    zeile_l1("B E L A S T U N G ");
    zeile(fwrite("(A,F13.3,A)", {"Normalkraft..................... =", p.n, " (KN)"}));
    zeile(fwrite("(A,F13.3,A)", {"Moment um y-quer-Achse.......... =", p.my, " (KNm)"}));
    zeile(fwrite("(A,F13.3,A)", {"Moment um z-quer-Achse.......... =", p.mz, " (KNm)"}));
    zeile(fwrite("(A,F13.3,A)", {"Sicherheitsbeiwert.............. =", p.sicherheit_last, " (-)"}));
  });
  obj(4002, [&] {
    zeile("");
    zeile_l1("Koordinaten des Angriffspunktes der Belastung ");
    zeile(fwrite("(A,F13.3,A)", {"     ybel =", p.last_y, " (m)"}));
    zeile(fwrite("(A,F13.3,A)", {"     zbel =", p.last_z, " (m)"}));
    zeile(fwrite("(A,F13.3,A)", {"  alpha l =", p.neigung, L1(" (°)")}));
  });
  GRPEND();
}

// Expects coordinates, strain plane and force vectors in the units of the calculation, and the
// outline with its first point repeated. The two force vectors are converted in place, so their
// values are different after the call.
void SB_ERGEBNISLISTE(const SbVektor& ebene, const double* stab_y, const double* stab_z, const double* stab_wert,
                      const double* rand_y, const double* rand_z, SbVektor& r_ext, SbVektor& r_int,
                      const double& zeit) {
  auto& u = SB_EINHEIT;
  const auto& rz = u.rz;
  const auto& erg = u.erg;
  using kbase::fwrite;
  using kbase::L1;
  OBJLOEVONBIS(kGruppe, 6000, 6999);
  I8 g = kGruppe, o = 6000;
  // A group that cannot be opened does not end the function, because the listing file still has to
  // be completed and closed at the bottom.
  const bool gruppe = GRPBEG(g) == 0;
  if (gruppe) OBJBEG(o);
  const I8 n = std::clamp<I8>(u.n, 0, kSbPunkte), m = std::clamp<I8>(u.m, 0, kSbStaebe);
  double as = 0, s = 0;
  for (I8 j = 0; j < m; ++j) {
    double a = 0;
    SB_STABFLAECHE(stab_wert[j], a);
    as += a;
  }
  // Sum of cross products along the closed outline, which is twice the area; it is halved where
  // the steel ratio is formed.
  for (I8 k = 0; k + 1 < n; ++k) s += rand_y[k] * rand_z[k + 1] - rand_z[k] * rand_y[k + 1];
  // The strain is linear over the section: the value at the origin plus one slope each for y and
  // z. Concrete corners and bars are evaluated with the same plane, so the steel is taken to
  // strain with the concrete.
  auto eps = [&ebene](double y, double z) { return ebene[0] + ebene[1] * y + ebene[2] * z; };
  zeile("");
  zeile_l1("DEHNUNGEN UND SPANNUNGEN DER KNOTENPUNKTE");
  zeile(fwrite("(1X,A)", {"  Knoten     Dehnung     Spannung"}));
  zeile(fwrite("(1X,A)", {L1("    (-)       (o/oo)      (MN/m²)")}));
  // Stops before point n, which repeats the first one and would be listed twice.
  for (I8 k = 0; k + 1 < n; ++k) {
    const double e = eps(rand_y[k], rand_z[k]);
    double sig = 0;
    SB_SIG_BETON_LAMELLE(e, sig);
    zeile(fwrite("(2X,I5,F14.3,F13.3)", {k + 1, e / kSbDehnung, sig / kSbSpannung}));
  }
  zeile("");
  zeile_l1("ERFORDERLICHE BEWEHRUNG UND STAHLSPANNUNG");
  if (u.par.stabeingabe == 0) {
    zeile(fwrite("(1X,A)", {"  StabNr.     Durchm.     Dehnung     Spannung"}));
    zeile(fwrite("(1X,A)", {L1("    (-)        (mm)        (o/oo)      (MN/m²)")}));
  } else {
    zeile(fwrite("(1X,A)", {"  StabNr.       As        Dehnung     Spannung"}));
    zeile(fwrite("(1X,A)", {L1("    (-)        (cm2)       (o/oo)      (MN/m²)")}));
  }
  for (I8 j = 0; j < m; ++j) {
    const double e = eps(stab_y[j], stab_z[j]);
    double sig = 0;
    SB_SIG_STAHL(e, sig);
    zeile(fwrite("(2X,I5,F13.1,F14.3,F13.3)", {j + 1, stab_wert[j], e / kSbDehnung, sig / kSbSpannung}));
  }
  zeile("");
  zeile(fwrite("(A,F13.3)", {"SICHERHEITSBEIWERT     =", rz.lastfaktor}));
  zeile("");
  // The factor 0.01 joins cm² to m² (1/10000) with percent (100), and kSbLaenge squared cancels
  // the unit of the area. A steel area of 20 cm² in a section of 0.21 m² gives 20 × 0.01 / 0.21 =
  // 0.952 %. A section without area gives 0 instead of a division by zero.
  const double prozent = std::fabs(s) > 0 ? as * 0.01 * kSbLaenge * kSbLaenge / (s / 2.0) : 0.0;
  zeile(fwrite("(A,F13.3)", {"BEWEHRUNGSGEHALT (%)   =", prozent}));
  // Starts at 1 because only the two moments carry a length; component 0 is the normal force.
  for (int i = 1; i < 3; ++i) {
    r_ext[std::size_t(i)] /= kSbLaenge * kSbKraft;
    r_int[std::size_t(i)] /= kSbLaenge * kSbKraft;
  }
  zeile("");
  zeile_l1("SCHNITTKRÄFTE");
  zeile(fwrite("(16X,A,5X,A,5X,A)", {"N (KN)", "My (KNm)", "Mz (KNm)"}));
  // Component 1 belongs to the strain slope along y and is the moment Mz, component 2 to the slope
  // along z and is My. The columns run N, My, Mz, hence the order 0, 2, 1.
  zeile(fwrite("(3X,A,3F13.3)", {L1("äußere"), r_ext[0], r_ext[2], r_ext[1]}));
  zeile(fwrite("(3X,A,3F13.3)", {"innere", r_int[0], r_int[2], r_int[1]}));
  zeile("");
  zeile(fwrite("(1X,A,T30,2F15.3)", {L1("EIy/EIz Zustand I (MNm²) ="), erg.eiy1, erg.eiz1}));
  zeile(fwrite("(1X,A,T30,2F15.3)", {L1("EIy/EIz Zustand II (MNm²) ="), erg.eiy2, erg.eiz2}));
  zeile(fwrite("(1X,A,T30,2F15.7)", {"Kappa y/z Zustand I (1/m) =", erg.kappa_y1, erg.kappa_z1}));
  zeile(fwrite("(1X,A,T30,2F15.7)", {"Kappa y/z Zustand II (1/m) =", erg.kappa_y2, erg.kappa_z2}));
  zeile("");
  zeile(fwrite("(A,F13.3)", {"EUKLIDISCHE NORM DES DIFFERENZSCHNITTKRAFTVEKTORS = ", rz.norm_r}));
  if (rz.konvsicherung) {
    zeile("");
    zeile_l1("KONVERGENZSICHERUNG ERFOLGTE DURCH HINZUNAHME DER PLASTISCHEN ANTEILE.");
  }
  zeile("");
  zeile_l1("MITTEILUNGEN ÜBER DIE ITERATION");
  if (rz.stahlgrenze < 4.0 * kSbDehnung) {
    zeile(L1("* Im Bewehrungserhöhungsfall BEWUP=1 wurde die Dehnungsgrenze, ab der "));
    zeile(fwrite("(2X,A,F8.4,A)", {L1("Bewehrung erhöht wird, auf"), rz.stahlgrenze,
                                   " heruntergesetzt. Es bietet sich daher"}));
    zeile(L1("  an, im stark gezogenen Bereich Bewehrung zu erhöhen, bzw. vermehrt"));
    zeile("  einzulegen.");
  }
  zeile(fwrite("(A,I5,A)", {"* Dieses Ergebnis wurde mit ", rz.zaehler, " Iterationen erreicht."}));
  if (zeit > 1e-5) zeile(fwrite("(A,F13.2,A)", {L1("* Die Iteration benötigte "), zeit, " Sekunden"}));
  zeile_l1(erg.gerissen == 1 ? "* Der Querschnitt ist gerissen." : "* Der Querschnitt ist nicht gerissen.");
  zeile("");
  // Message numbers start at 1; a flag other than 0 prints the text of the same number.
  for (int k = 1; k <= kSbMeldungen; ++k)
    if (erg.meldung[std::size_t(k)] != 0) zeile(u.text[std::size_t(k)]);
  // The flag is cleared before the close, so that ende does not close the unit again if this
  // fails. A failure is reported without changing the result of the module.
  if (liste_offen) {
    liste_offen = false;
    if (kbase::unit_close(int(kListe)) != 0) {
      const int grund = errno;
      kdialog::schreibfehler_melden(grund, ksbm::listendatei(u.listenpfad));
    }
  }
  if (gruppe) {
    OBJEND();
    GRPEND();
  }
}

// ---- the module ----

int SCHIEFE_BIEGUNG() {
  auto& u = SB_EINHEIT;
  auto& p = u.par;
  SAVE_ATTRIBUTES();
  if (CHECK(1) != 0) return ende(1);
  // Loaded before the dialogue, so that the prompts start from the stored values and the choice of
  // changing them has something to work on.
  if (bloecke_lesen() != 0) return ende(1);
  {
    std::int64_t wahl = letzte_wahl;
    if (kstb::wahl(txt(7261, "Daten für die Bemessung für schiefe Biegung"),
                   {txt(7262, "aus Plan"), txt(7263, "aus Datei"), txt(7264, "ändern")}, wahl) != 0)
      return ende(0);
    letzte_wahl = wahl;
  }
  // The origin is needed before the section is taken in: aus_plan measures its coordinates from
  // it, and SB_SKIZZE places a section from a file by it.
  auto ursprung = [&p] {
    double x = 0, y = 0, x0 = 0, y0 = 0;
    I8 pk = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(7265, "Ursprung des y-z-Koordinatensystems"), x, y, pk, x0, y0, 1) != 0) return false;
    p.ursprung_x = x;
    p.ursprung_y = y;
    return true;
  };
  if (letzte_wahl == 1) {
    if (!ursprung()) return ende(0);
    if (aus_plan() != 0) return ende(1);
  } else if (letzte_wahl == 2) {
    std::string name;
    if (QDATEI(999, name) != 0) return ende(0);
    name = std::string(kbase::trim_right(name));
    if (!ursprung()) return ende(0);
    // A file that cannot be opened or read is a failure, not a cancel.
    if (FRSTART(name, kEingabe, 1) != 0) return ende(1);
    const int st = lesen_knotenpunkte();
    // Runs before the status is checked, so that the input unit is released after a failed read
    // too.
    FRENDE(kEingabe);
    if (st != 0) return ende(1);
    // The listing takes the name of the input file with the extension ".aus", formed by
    // listendatei.
    u.listenpfad = name;
    SB_SKIZZE(0);
  } else {
    if (aendern() != 0) return ende(1);
  }
  // When changing stored values the text position and factor are not asked; they come from the
  // parameter block, so the new listing appears where the old one was.
  if (letzte_wahl != 3) {
    if (BSREALD(txt(365, "Faktor für Textabstand (1.0=Textboxhöhe)"), p.zeilenfaktor, 0.0, 100.0, 2) != 0)
      return ende(0);
    double x = 0, y = 0, x0 = 0, y0 = 0;
    I8 pk = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(366, "linker oberer Textpunkt"), x, y, pk, x0, y0, 1) != 0) return ende(0);
    p.text_x = x;
    p.text_y = y;
  }
  SV_MAATT(1, 8, 1, 1);
  SV_TXTATT(1, 0.0, 1, 0, 0, 1, 0, 0.9, 0.0, 1, 0, 0);
  GSCHUP(0.0, 1.0);
  {
    // The text box of one blank (the text height where there is no screen
    // to measure on).
    double bx[5] = {}, by[5] = {}, h = 0;
    if (Q_TXBOX(" ", p.text_x, p.text_y, bx, by) == 0)
      h = *std::max_element(by, by + 4) - *std::min_element(by, by + 4);
    else
      Q_TXHGT(h);
    u.zeilenabstand = h * p.zeilenfaktor;
  }
  // Removes the old results and the stored blocks 9001 to 9007, which are written afresh in the
  // next step.
  OBJLOEVONBIS(kGruppe, 6000, 9999);
  // Must come before the listing: SB_ZEILE moves text_y down with each line, and the block has to
  // keep the top position for a later change.
  if (bloecke_speichern() != 0) return ende(1);
  SB_KONTROLLLISTE();
  if (p.beton != 0 && p.stahl != 0)
    STB_SET_MATERIAL(p.beton, p.stahl, p.betongesetz, p.stahlgesetz, p.gamma_c, p.gamma_s, 0);
  // The calculation with the display on and the block's own material.
  u.rz.anzeige = true;
  // Lets the iteration draw each step through SB_ITERATION_ZEIGEN. If the calculation fails, ende
  // removes the hook.
  u.zeigen = &anzeigen;
  if (SB_RECHNEN(0) != 0) return ende(1);
  u.zeigen = nullptr;
  OUT24I(0, txt(7300, "Ende der Iteration nach Schritt") + " " + zahl(u.rz.zaehler));
  // The unit keeps coordinates in metres, while the result listing expects them in the length unit
  // of the calculation, like the strain plane it evaluates. The bar values are passed on unscaled.
  std::array<double, kSbStaebe> sy{}, sz{}, sw{};
  for (I8 j = 0; j < std::min<I8>(u.m, kSbStaebe); ++j) {
    sy[std::size_t(j)] = u.stab[std::size_t(j)].y * kSbLaenge;
    sz[std::size_t(j)] = u.stab[std::size_t(j)].z * kSbLaenge;
    sw[std::size_t(j)] = u.stab[std::size_t(j)].wert;
  }
  std::array<double, kSbPunkte + 1> ry{}, rzz{};
  for (I8 k = 0; k < std::min<I8>(u.n, kSbPunkte); ++k) {
    ry[std::size_t(k)] = u.y[std::size_t(k)] * kSbLaenge;
    rzz[std::size_t(k)] = u.z[std::size_t(k)] * kSbLaenge;
  }
  // Copies, because SB_ERGEBNISLISTE divides the moments in place; the vectors in SB_EINHEIT keep
  // the units of the calculation.
  SbVektor ext = u.rz.r_ext, in = u.rz.r_int;
  SB_ERGEBNISLISTE(u.rz.ebene, sy.data(), sz.data(), sw.data(), ry.data(), rzz.data(), ext, in, u.erg.zeit);
  return ende(0);
}
