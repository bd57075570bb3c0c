// Run control of the frame solver: the model written to the protocol and its
// references resolved, the load-case table, the combination list of the
// combination rules, the pass per combination (repeated to equilibrium in
// second order) and the results in the protocol.
#include "frame/rechnen.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"

namespace krahmen {
// Name of the file that could not be opened or written and the system's reason for it, set here
// before status 13 or 15 goes back to the caller.
extern std::string nicht_geoeffnet;
extern int dateigrund;
}

using namespace krahmen;

namespace {

// The protocol is made in memory and written whole at the end of the run.
struct Protokoll {
  std::ostringstream f;
  // One format can yield several records, and each becomes a line of its own.
  void zeile(std::string_view format, const std::vector<kbase::FItem>& werte) {
    for (const auto& r : kbase::fwrite_records(format, werte)) f << r << '\n';
  }
  void text(std::string_view utf8) { f << kbase::from_utf8(utf8) << '\n'; }
  void strich() { f << std::string(78, '-') << '\n'; }
  void plus() { f << std::string(78, '+') << '\n'; }
  void kopf(std::string_view utf8) {
    strich();
    text(utf8);
    strich();
  }
};

// Part 1 lists the nodes and needs no resolved references. Part 2 reads STAB_INDEX for the member
// lengths, so it may run only after rechnen has found the end nodes. A run that stops at a missing
// node therefore still has the node list in its protocol.
void modell_schreiben(Protokoll& p, int teil) {
  const auto& m = RAHMEN_MODELL;
  if (teil == 1) {
    p.kopf("Knotenkoordinaten     x(m)        z(m)");
    for (std::int64_t i = 1; i <= m.NKNOT; ++i)
      p.zeile("('Knoten',I4,T15,2F12.4)", {std::llround(m.KOORD(i, 1)), m.KOORD(i, 2), m.KOORD(i, 3)});
    return;
  }
  p.kopf("Stäbe Nr        Kn1  Kn2  Qnr    Rd1(nqm)   Rd2(nqm)   Länge(m)");
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    const std::int64_t i = m.STAB_INDEX(s, 1), j = m.STAB_INDEX(s, 2);
    const double L = std::hypot(m.KOORD(j, 2) - m.KOORD(i, 2), m.KOORD(j, 3) - m.KOORD(i, 3));
    p.zeile("('Stab',I4,T15,3I5,2X,3I3,2X,3I3,2X,F10.3)",
            {m.STAB(s, 1), m.STAB(s, 2), m.STAB(s, 3), m.STAB(s, 4), m.STAB(s, 5), m.STAB(s, 6), m.STAB(s, 7),
             m.STAB(s, 8), m.STAB(s, 9), m.STAB(s, 10), L});
  }
  p.kopf("Lager    Knr        Feder1      Feder2   Drehfeder      Winkel");
  for (std::int64_t b = 1; b <= m.NLAGER; ++b)
    p.zeile("('Knoten',I4,T15,3F12.4,F12.1)",
            {std::llround(m.LAGER(b, 1)), m.LAGER(b, 2), m.LAGER(b, 3), m.LAGER(b, 4), m.LAGER(b, 5)});
  p.kopf("Quer        Nr      A(cm2)     Iy(cm4)     It(cm4)    E(MN/m2)    G(MN/m2)");
  // Converts from the model's metres and kN to the units of the heading: an area of 0.01 m2 prints
  // as 100 cm2, and a modulus of 210000000 kN/m2 as 210000 MN/m2.
  for (std::int64_t q = 1; q <= m.NQUER; ++q)
    p.zeile("('Querschnitt',I3,T15,5F12.1)", {std::llround(m.QUER(q, 1)), m.QUER(q, 2) * 1e4, m.QUER(q, 3) * 1e8,
                                               m.QUER(q, 4) * 1e8, m.QUER(q, 5) / 1000, m.QUER(q, 6) / 1000});
  p.kopf("Knotenlasten     Lf  Lasttyp Lastart  Wert");
  for (std::int64_t l = 1; l <= m.NKLAST; ++l)
    p.zeile("('Knoten',I4,T15,2I5,4X,I5,F12.4)", {std::llround(m.KLAST(l, 1)), std::llround(m.KLAST(l, 2)),
                                                   std::llround(m.KLAST(l, 3)), std::llround(m.KLAST(l, 5)),
                                                   m.KLAST(l, 4)});
  p.kopf("Stablasten/Snr   Lf Lasttyp Lastart  Wert 1-4 ");
  // Column 8 holds the member's row, found by rechnen, and is left out here; the load's category
  // comes from column 9.
  for (std::int64_t l = 1; l <= m.NSLAST; ++l)
    p.zeile("('Stab',I4,T15,3I5,4F12.4)", {std::llround(m.SLAST(l, 1)), std::llround(m.SLAST(l, 2)),
                                            std::llround(m.SLAST(l, 3)), std::llround(m.SLAST(l, 9)), m.SLAST(l, 4),
                                            m.SLAST(l, 5), m.SLAST(l, 6), m.SLAST(l, 7)});
}

// Prints result slot k together with the n load cases now in the KOMB arrays. Those arrays hold
// only the combination line read last, so this has to run before the next line is read. In second
// order it is called after every pass, and the protocol shows each step of the iteration.
void ergebnis_schreiben(Protokoll& p, std::int64_t k, std::int64_t n, bool zweite) {
  const auto& m = RAHMEN_MODELL;
  p.strich();
  p.zeile(zweite ? "('L A S T F A L L - K O M B I N A T I O N',I5)" : "('L A S T F A L L - N U M M E R',I5)", {k});
  p.strich();
  for (std::int64_t l = 1; l <= n; ++l)
    p.zeile("('LF-Nr.',I3,'  Gamma',F6.3,'  Psi',F6.3)",
            {m.KOMB_LF[std::size_t(l)], m.KOMB_GAMMA[std::size_t(l)], m.KOMB_PSI[std::size_t(l)]});
  p.kopf("Lokale Stabkr.  N1          V1          M1          N2          V2          M2");
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    std::vector<kbase::FItem> w{m.STAB(s, 1)};
    for (int c = 2; c <= 7; ++c) w.emplace_back(m.STAB_ERG(s, c, k));
    p.zeile("('S',I4,T7,6F12.4)", w);
  }
  p.kopf("Knotenver.          ux(mm)         uz(mm)   dy(rad)*1000");
  // Displacements are held in metres and rotations in radians; the factor 1000 gives millimetres
  // and thousandths of a radian.
  for (std::int64_t i = 1; i <= m.NKNOT; ++i)
    p.zeile("('Knoten',I4,T15,3F15.6)", {std::llround(m.KNOT_ERG(i, 1, k)), m.KNOT_ERG(i, 2, k) * 1000,
                                          m.KNOT_ERG(i, 3, k) * 1000, m.KNOT_ERG(i, 4, k) * 1000});
  p.kopf("Auflagerreakt.      Fx(kN)      Fz(kN)     My(kNm)");
  for (std::int64_t b = 1; b <= m.NLAGER; ++b)
    p.zeile("('Knoten',I4,T15,3F12.4)", {std::llround(m.LAGER_ERG(b, 1, k)), m.LAGER_ERG(b, 2, k),
                                          m.LAGER_ERG(b, 3, k), m.LAGER_ERG(b, 4, k)});
}

// The count and the (gamma, psi, load case) triples of one line of the
// combination file; false when a number cannot be read.
bool zeile_lesen(const std::string& zeile, std::int64_t& n) {
  auto& m = RAHMEN_MODELL;
  std::istringstream in(zeile);
  double anzahl = 0;
  // The numbers are read as floating point, so a count or load case written with a decimal point
  // is accepted too. The line "2 1.35 1.0 1 1.5 0.7 3" gives n = 2, with load case 1 at gamma 1.35
  // and psi 1.0 and load case 3 at gamma 1.5 and psi 0.7.
  if (!(in >> anzahl) || anzahl < 0 || anzahl > double(kMaxLastfaelle)) return false;
  n = std::int64_t(anzahl);
  for (std::int64_t l = 1; l <= n; ++l) {
    double g = 0, psi = 0, lf = 0;
    if (!(in >> g >> psi >> lf)) return false;
    m.KOMB_GAMMA[std::size_t(l)] = g;
    m.KOMB_PSI[std::size_t(l)] = psi;
    m.KOMB_LF[std::size_t(l)] = std::llround(lf);
  }
  return true;
}

// Inserts a load case into LF_TAB (sorted, no duplicates) with its category;
// false when the table is full.
bool lastfall_eintragen(double lf, double kat) {
  auto& m = RAHMEN_MODELL;
  const std::int64_t n = std::llround(lf);
  // Stops at the first entry that is not smaller than n, which is either the load case itself or
  // the place to insert it. With 1 and 4 in the table, load case 3 gets i = 2 and the 4 moves to
  // row 3.
  std::int64_t i = 1;
  while (i <= m.NLF && m.LF_TAB(i, 1) < n) ++i;
  if (i > m.NLF || m.LF_TAB(i, 1) != n) {
    if (m.NLF >= kMaxLastfaelle) return false;
    // Shifts from the end so that no row is overwritten before it has been copied.
    for (std::int64_t j = m.NLF; j >= i; --j) {
      m.LF_TAB(j + 1, 1) = m.LF_TAB(j, 1);
      m.LF_TAB(j + 1, 2) = m.LF_TAB(j, 2);
    }
    ++m.NLF;
    m.LF_TAB(i, 1) = n;
  }
  // This also runs for a load case already in the table, so the load entered last decides the
  // category. Member loads follow the nodal loads and win over them.
  m.LF_TAB(i, 2) = std::llround(kat);
  return true;
}

// Resolves the references, builds the load-case table and the system, then runs one combination
// per readable line of the combination file. The result is 0 or the status code of the first
// failure: 1 node, 2 section, 5 loaded member, 6 bearing node, 11 no equilibrium, 12 too many
// combinations, 13 combination file, 14 load-case table full. Other codes come from durchlauf.
int rechnen(Protokoll& p, std::int64_t theorie, std::int64_t grenzzustand, std::int64_t art) {
  auto& m = RAHMEN_MODELL;
  modell_schreiben(p, 1);
  // References of the members, their sections and the member loads.
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    m.STAB_INDEX(s, 1) = knoten_zeile(double(m.STAB(s, 2)));
    m.STAB_INDEX(s, 2) = knoten_zeile(double(m.STAB(s, 3)));
    if (m.STAB_INDEX(s, 1) == 0 || m.STAB_INDEX(s, 2) == 0) return 1;
  }
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    // The search ends at the first match because the index is then no longer 0. It relies on
    // RAHMEN_RECHNEN having cleared STAB_INDEX, or a section found in an earlier run would be
    // kept. Section numbers are stored as floating point, hence the tolerance of 0.1.
    for (std::int64_t q = 1; q <= m.NQUER && m.STAB_INDEX(s, 3) == 0; ++q)
      if (std::abs(m.QUER(q, 1) - double(m.STAB(s, 4))) < 0.1) m.STAB_INDEX(s, 3) = q;
    if (m.STAB_INDEX(s, 3) == 0) return 2;
  }
  for (std::int64_t l = 1; l <= m.NSLAST; ++l) {
    const std::int64_t nr = std::llround(m.SLAST(l, 1));
    std::int64_t s = 1;
    while (s <= m.NSTAB && m.STAB(s, 1) != nr) ++s;
    if (s > m.NSTAB) return 5;
    // Keeps the member's row beside its number in column 1, so that later steps need not search
    // again.
    m.SLAST(l, 8) = double(s);
  }
  modell_schreiben(p, 2);
  for (std::int64_t l = 1; l <= m.NKLAST; ++l)
    if (!lastfall_eintragen(m.KLAST(l, 2), m.KLAST(l, 5))) return 14;
  for (std::int64_t l = 1; l <= m.NSLAST; ++l)
    if (!lastfall_eintragen(m.SLAST(l, 2), m.SLAST(l, 9))) return 14;
  for (std::int64_t b = 1; b <= m.NLAGER; ++b) {
    const std::int64_t i = knoten_zeile(m.LAGER(b, 1));
    if (i == 0) return 6;
    // Turns the bearing's angle from degrees into radians, 90 into about 1.5708, and stores it
    // with the node. An angle of 1e-5 degrees or less counts as exactly 0.
    m.KOORD(i, 4) = std::abs(m.LAGER(b, 5)) > 1e-5 ? m.LAGER(b, 5) * 0.01745329251994 : 0.0;
  }
  // Each node has three equations, two displacements and a rotation, so 4 nodes give 12.
  m.NGL = 3 * m.NKNOT;
  system_anlegen();

  const std::int64_t ld = m.LF_TAB.ld;
  const int kst = LFK_GET_KOMBINATIONEN(theorie, grenzzustand, art, ld, m.NLF, m.LF_TAB.w.data());
  // Taken right after the call, before other library calls can change errno.
  const int grund = kst != 0 ? errno : 0;
  std::ifstream ein;
  if (kst == 0) ein.open(lfk_pfad(LFK_ZUSTAND.kombi_datei));
  if (!ein.is_open()) {
    nicht_geoeffnet = LFK_ZUSTAND.kombi_datei;
    dateigrund = grund;
    return 13;
  }
  m.NKOMB = 0;
  std::string zeile;
  kdialog::Fortschritt fortschritt;
  while (true) {
    if (m.NKOMB >= m.max_kombinationen) return 12;
    if (!std::getline(ein, zeile)) break;
    if (zeile.size() > 512) zeile.resize(512);
    std::int64_t n = 0;
    // An unreadable line is passed over before the counter moves, so the result slots stay
    // numbered without gaps.
    if (!zeile_lesen(zeile, n)) continue;
    const std::int64_t k = ++m.NKOMB;
    ergebnisplatz(k);
    // The combination takes the category of its first load case. The test on n matters for an
    // empty combination, where KOMB_LF[1] would still hold the value of an earlier line.
    for (std::int64_t l = 1; l <= m.NLF && n >= 1; ++l)
      if (m.LF_TAB(l, 1) == m.KOMB_LF[1]) m.KOMB_KAT[std::size_t(k)] = m.LF_TAB(l, 2);
    fortschritt.zeigen(kzeichnen::txt(6084, "Berechne LF-Kombination Nr.") + " " + std::to_string(k));
    // Every combination starts from the first order (no axial force).
    for (std::int64_t s = 1; s <= m.NSTAB; ++s) m.STAB_ERG(s, 2, k) = m.STAB_ERG(s, 5, k) = 0.0;
    // The first pass is always first order. Its axial forces, left in STAB_ERG, are what a
    // following second-order pass starts from.
    std::int64_t th = 1, iteration = 0;
    std::int64_t ms = 1, mc = 4;  // the monitored moment: member and component
    double vorher = 0.0;
    while (true) {
      const int st = durchlauf(k, n, th);
      if (st != 0) return st;
      ergebnis_schreiben(p, k, n, theorie == 2);
      if (theorie != 2) break;
      ++iteration;
      th = 2;
      if (iteration > kMaxIterationen) return 11;
      // The first pass picks the largest end moment of all members, M1 in column 4 or M2 in column
      // 7. Later passes follow that same moment even if another one grows larger, so that like is
      // compared with like.
      if (iteration == 1) {
        double groesst = 0.0;
        ms = 1, mc = 4;
        for (std::int64_t s = 1; s <= m.NSTAB; ++s)
          for (std::int64_t c : {4, 7})
            if (std::abs(m.STAB_ERG(s, c, k)) > groesst) {
              groesst = std::abs(m.STAB_ERG(s, c, k));
              ms = s, mc = c;
            }
        vorher = m.NSTAB > 0 ? std::abs(m.STAB_ERG(ms, mc, k)) : 0.0;
      } else {
        // The iteration ends when the moment changes by less than 1 percent. From 50 to 56 the
        // change is 0.12 and another pass follows; from 56 to 56.3 it is about 0.005 and the
        // combination is done. Without members both values are 0, which ends it at the second
        // pass.
        const double v = m.NSTAB > 0 ? std::abs(m.STAB_ERG(ms, mc, k)) : 0.0;
        // A monitored moment of 0 that stays 0 is in equilibrium too.
        if (vorher == 0.0 ? v == 0.0 : std::abs(1.0 - v / vorher) < 0.01) break;
        vorher = v;
      }
      p.plus();
      p.zeile("('Iterationsschritt Theorie II. Ordnung Nr.',1X,I5)", {iteration});
      p.plus();
    }
  }
  return 0;
}

}  // namespace

// Writes status only on failure, so the caller has to set it to 0 beforehand, as a value left over
// from an earlier run would look like an error of this one.
void RAHMEN_RECHNEN(std::string_view protokoll, const std::int64_t& theorie, const std::int64_t& grenzzustand,
                    const std::int64_t& art, std::int64_t& status) {
  auto& m = RAHMEN_MODELL;
  m.LF_TAB.nullen();
  m.NLF = 0;
  m.STAB_INDEX.nullen();
  for (std::int64_t b = 1; b <= m.LAGER_ERG.ld; ++b)
    for (int c = 1; c <= 4; ++c) m.LAGER_ERG(b, c, 1) = 0.0;
  Protokoll p;
  const std::string name(kbase::trim_right(protokoll));
  // The old protocol stays until the new one is whole.
  kbase::WholeFile datei(name.empty() ? std::string() : kbase::native_path(name, kbase::PathUse::write));
  // The target is checked before the calculation, so a protocol that cannot be opened ends the run
  // at once.
  if (!datei.ok()) {
    nicht_geoeffnet = name;
    dateigrund = datei.error();
    status = 13;
    return;
  }
  const int st = rechnen(p, theorie, grenzzustand, art);
  // The protocol is written after a failed run as well and then shows how far the calculation
  // came.
  if (st != 0) status = st;
  (void)datei.write(p.f.str());
  // A failure to save becomes status 15 only if the calculation succeeded; otherwise the earlier
  // error is the one reported.
  if (datei.commit() != 0 && st == 0) {
    nicht_geoeffnet = name;
    dateigrund = datei.error();
    status = 15;
  }
}
