// The member design: steel and timber utilisations per load case combined
// by the rules of the design code, reinforced-concrete bending design at
// both member ends, the cracked stiffnesses of the next pass and the shear
// design.
#include "frame/bemessung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "design/biegebemessung.h"
#include "design/gleichgewicht.h"
#include "design/qs_einheit.h"
#include "design/schiefe_biegung.h"
#include "design/schub.h"
#include "design/stahl_holz.h"
#include "design/stb_zustand.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"

using namespace krahmen;

namespace {

using I8 = std::int64_t;

// The table of result columns handed to the combination rules: column 1
// the action category, 2..4 the values.
struct Werte {
  std::vector<double> w;
  I8 n = 0;
  explicit Werte(I8 spalten) : w(std::size_t(kMaxKombinationen * 4), 0.0), n(spalten) {
    const auto& m = RAHMEN_MODELL;
    for (I8 k = 1; k <= n; ++k) (*this)(k, 1) = double(m.KOMB_KAT[std::size_t(k)]);
  }
  double& operator()(I8 k, int j) { return w[std::size_t((j - 1) * kMaxKombinationen + k - 1)]; }
  void uebergeben() const {
    const I8 ld = kMaxKombinationen, spalten = 4;
    LFK_SET_WERTE(w.data(), ld, n, spalten);
  }
};

// Smallest and largest combined value of column `spalte` (2..4).
std::pair<double, double> kombiniert(int spalte) {
  I8 wahl = RA_PARAMETER.LASTAUSWAHL;
  const I8 sp = spalte;
  std::array<double, 3> mn{}, mx{};
  LFK_GET_EXTREMWERTE(wahl, sp, mn.data(), mx.data());
  return {mn[std::size_t(spalte - 2)], mx[std::size_t(spalte - 2)]};
}

void grenzzustand_tragfaehigkeit() {
  const I8 modus = RA_PARAMETER.THEORIE_ORDNUNG, gz = 1, art = 1;
  LFK_SET_GRENZZUSTAND(modus, gz, art);
}

// The elastic section values of a steel or timber member.
struct Querschnitt {
  double a = 0, i = 0, s = 0, z_oben = 0, z_unten = 0, b = 0;
};

Querschnitt querschnitt(const Stabdaten& d) {
  Querschnitt q;
  q.a = d.r(SD_A) * 1e-4;
  q.i = d.r(SD_IY) * 1e-8;
  q.s = d.r(SD_SY) * 1e-6;
  q.z_oben = -d.r(SD_ZSP);
  q.z_unten = d.r(SD_H) - d.r(SD_ZSP);
  q.b = d.r(SD_BMIN);
  return q;
}

// The four checks of a steel or timber member: per result column the
// utilisations of the normal stresses (top, bottom) and of the shear at
// each end, combined into row 33. `sigma` and `tau` compute one column's
// utilisations from its forces.
template <class Sigma, class Tau>
void stahl_holz_pruefen(I8 stab, I8 n, double faktor, Stabergebnis& e, Sigma sigma, Tau tau) {
  const auto& m = RAHMEN_MODELL;
  for (int ende = 0; ende < 2; ++ende) {
    const int b = 6 * ende;
    Werte t(n);
    for (I8 k = 1; k <= n; ++k) {
      const double N = m.STAB_ERG(stab, 2 + 3 * ende, k) * faktor;
      const double M = m.STAB_ERG(stab, 4 + 3 * ende, k) * faktor;
      double u_oben = 0, u_unten = 0;
      sigma(k, N, M, u_oben, u_unten);
      t(k, 2) = u_oben, t(k, 3) = u_unten, t(k, 4) = 0.0;
    }
    t.uebergeben();
    grenzzustand_tragfaehigkeit();
    const auto [o_min, o_max] = kombiniert(2);
    const auto [u_min, u_max] = kombiniert(3);
    e(33, b + 1) = o_min, e(33, b + 4) = o_max;
    e(33, b + 2) = u_min, e(33, b + 5) = u_max;
  }
  for (int ende = 0; ende < 2; ++ende) {
    const int b = 6 * ende;
    Werte t(n);
    for (I8 k = 1; k <= n; ++k) {
      double u = 0;
      tau(k, m.STAB_ERG(stab, 3 + 3 * ende, k) * faktor, u);
      t(k, 2) = u, t(k, 3) = 0.0, t(k, 4) = 0.0;
    }
    t.uebergeben();
    grenzzustand_tragfaehigkeit();
    const auto [v_min, v_max] = kombiniert(2);
    e(33, b + 3) = v_min, e(33, b + 6) = v_max;
  }
}

void stahl(I8 stab, I8 n, const Stabdaten& d, Stabergebnis& e) {
  const Querschnitt q = querschnitt(d);
  const I8 sorte = d.i(SD_STAHL), situation = 1;
  const double lw = RA_PARAMETER.LASTBREITE;
  stahl_holz_pruefen(
      stab, n, lw, e,
      [&](I8, double N, double M, double& uo, double& uu) {
        STAHL_RECHNE_SIGMA(situation, sorte, N, M, q.a, q.i, q.z_oben, q.z_unten, uo, uu);
      },
      [&](I8, double V, double& u) { STAHL_RECHNE_TAU(situation, sorte, V, q.s, q.i, q.b, u); });
}

// 0 done; 1 a fire design without a charred section (message given).
int holz(I8 stab, I8 n, const Stabdaten& d, Stabergebnis& e) {
  const auto& par = RA_PARAMETER;
  const auto& m = RAHMEN_MODELL;
  Querschnitt q = querschnitt(d);
  const I8 klasse = d.i(SD_KLASSE), nkl = d.i(SD_STAHL);
  double gamma = 1.3, faktor = par.LASTBREITE, kmod_brand = 0;
  const bool brand = par.BRAND == 1;
  if (brand) {
    // Only the standard shapes have a charred section; the uncharred values
    // would report a member as safe that the fire may have consumed.
    const I8 art = d.i(SD_QART);
    if (art < 2 || art > 5) {
      OUT24("Stab " + std::to_string(stab) + ": " +
            kzeichnen::txt(0, "kein Restquerschnitt für die Brandbemessung"));
      return 1;
    }
    HOLZ_GET_GAMMA(9, gamma);
    double abbrand = 0;
    HOLZ_GET_ABBRAND(klasse, par.BRANDDAUER, abbrand);
    double umfang = 0;
    HOLZ_I_QUERSCHNITT(art - 1, d.r(SD_B), d.r(SD_H), d.r(SD_BO), d.r(SD_HO), d.r(SD_BU), d.r(SD_HU), q.z_oben,
                       q.z_unten, q.b, umfang, q.a, q.i, q.s, par.BRANDSEITEN, abbrand);
    faktor *= 0.65;
    HOLZ_GET_KMOD_BRAND(3, klasse, umfang, q.a, kmod_brand);
  } else {
    HOLZ_GET_GAMMA(1, gamma);
  }
  auto kmod = [&](I8 k) {
    if (brand) return kmod_brand;
    I8 kled = 0;
    HOLZ_GET_KLED(m.KOMB_KAT[std::size_t(k)], kled);
    double f = 0;
    HOLZ_GET_KMOD(nkl, kled, f);
    return f;
  };
  stahl_holz_pruefen(
      stab, n, faktor, e,
      [&](I8 k, double N, double M, double& uo, double& uu) {
        HOLZ_RECHNE_SIGMA(klasse, gamma, kmod(k), N, M, q.a, q.i, q.z_oben, q.z_unten, uo, uu);
      },
      [&](I8 k, double V, double& u) { HOLZ_RECHNE_TAU(klasse, gamma, kmod(k), V, q.s, q.i, q.b, u); });
  return 0;
}

// The standard section of a concrete member and its two steel layers
// (bottom first, depths from the top).
struct Betonquerschnitt {
  I8 typ = 0;
  double b = 0, h = 0, bo = 0, ho = 0, bu = 0, hu = 0, c_unten = 0, c_oben = 0;
  std::array<double, 2> d{};
  explicit Betonquerschnitt(const Stabdaten& s)
      : typ(s.i(SD_QART) - 1),
        b(s.r(SD_B)),
        h(s.r(SD_H)),
        bo(s.r(SD_BO)),
        ho(s.r(SD_HO)),
        bu(s.r(SD_BU)),
        hu(s.r(SD_HU)),
        c_unten(s.r(SD_C_UNTEN)),
        c_oben(s.r(SD_C_OBEN)) {
    d = {h - c_unten, c_oben};
  }
};

// (N, M) of a combination of the result record: row, first column.
struct Fall {
  int zeile, spalte;
};

double begrenzt(double wert, double minimum, double maximum) { return std::max(minimum, std::min(wert, maximum)); }

// EA (MN), EI (MNm2) and the cracked flag of one stiffness case; 1 failed.
int steifigkeit(const Betonquerschnitt& q, const std::array<double, 2>& as, double N, double M, double& ea,
                double& ei, I8& gerissen) {
  const I8 zwei = 2;
  gerissen = 0;
  switch (RA_PARAMETER.ITERATIONSVERFAHREN) {
    case 1: {
      STB_QS_SET_SCHNITTGROESSEN(N, M);
      STB_QS_SET_QUERSCHNITT(q.typ, q.b, q.h, q.bo, q.ho, q.bu, q.hu);
      STB_QS_SET_BEWEHRUNG(zwei, as.data(), q.d.data());
      if (STB_QS_RECHNEN(0) != 0) return 1;
      double z_ea = 0, kappa = 0;
      STB_QS_GET_STEIFIGKEITEN(ea, ei, z_ea, kappa);
      STB_QS_GET_GERISSEN(gerissen);
      return 0;
    }
    case 2: {
      SB_SET_LASTEN(N, M, 0.0, 1.0, 0.0, 0.0, 0.0);
      SB_QUERSCHNITT_GENERIEREN(q.typ, q.b, q.h, q.bo, q.ho, q.bu, q.hu, q.c_unten, q.c_oben, as[0], as[1]);
      if (SB_RECHNEN(0) != 0) return 1;
      // A run that ended without equilibrium leaves the state I values in
      // place: no stiffness to take from it.
      if (!SB_GLEICHGEWICHT()) return 1;
      SB_GET_STEIFIGKEIT(ea, ei, gerissen);
      return 0;
    }
    default: {
      double kappa = 0;
      I8 ierr = 0;
      STB_ITERATION_KAPPA(q.typ, N, M, q.b, q.h, q.bo, q.ho, q.bu, q.hu, zwei, as.data(), q.d.data(), kappa, ea, ei,
                          ierr, gerissen);
      return ierr > 0 ? 1 : 0;
    }
  }
}

// One end of a concrete member (base column b); 1 when a stiffness case
// failed.
int beton_ende(I8 stab, int b, const Stabdaten& sd, Stabergebnis& e) {
  auto& m = RAHMEN_MODELL;
  const auto& par = RA_PARAMETER;
  const double lw = par.LASTBREITE;
  const Betonquerschnitt q(sd);
  const I8 beton = sd.i(SD_KLASSE), stahl = sd.i(SD_STAHL);
  const I8 zwei = 2;

  // Bending design for the four governing combinations of the ultimate slot.
  STB_SET_MATERIAL(beton, stahl, 0, 2, 1.5, 1.15, par.BETONZUG);
  const I8 symmetrisch = sd.i(SD_SYMMETRISCH) == 1 ? 1 : 0;
  for (const Fall f : {Fall{3, b + 4}, Fall{3, b + 1}, Fall{1, b + 1}, Fall{1, b + 4}}) {
    const double N = e(f.zeile, f.spalte) * lw, M = e(f.zeile, f.spalte + 2) * lw;
    double xi = sd.r(SD_XI_GRENZE), e0 = 0, e1 = 0, zi = 0, ni = 0, mi = 0, msi = 0;
    std::array<double, 2> as{}, fs{};
    std::array<double, 4> fc{}, zc{};
    I8 ierr = 0;
    STB_BIEGEBEM(symmetrisch, q.typ, xi, e0, e1, N, M, q.b, q.h, q.bo, q.ho, q.bu, q.hu, zwei, as.data(), q.d.data(),
                 fs.data(), fc.data(), zc.data(), zi, ni, mi, msi, ierr);
    e(31, b + 1) = std::max(e(31, b + 1), as[1]);
    e(31, b + 4) = std::max(e(31, b + 4), as[0]);
  }

  // The reinforcement of the stiffness: the requirement within the member's
  // minimum and maximum.
  const std::array<double, 2> as = {begrenzt(e(31, b + 4), sd.r(SD_AS_MIN_U), sd.r(SD_AS_MAX_U)),
                                    begrenzt(e(31, b + 1), sd.r(SD_AS_MIN_O), sd.r(SD_AS_MAX_O))};
  const bool gzt = par.BIEGESTEIFIGKEIT == 1;
  STB_SET_MATERIAL(beton, stahl, par.KURVE_BETON, par.KURVE_STAHL, gzt ? par.GAMMA_C_GZT : par.GAMMA_C_GZG,
                   gzt ? par.GAMMA_S_GZT : par.GAMMA_S_GZG, par.BETONZUG);
  if (par.KRIECHEN == 1) STB_SET_PHI_KRIECHEN(par.KRIECHBEIWERT, par.RELAXATION);
  if (par.SCHWINDEN == 1) STB_SET_EPS_VOR_STAHL(par.SCHWINDMASS);
  int slot = 2;
  if (par.BIEGESTEIFIGKEIT == 1 || par.BIEGESTEIFIGKEIT == 3 || par.BIEGESTEIFIGKEIT == 4)
    slot = int(par.BIEGESTEIFIGKEIT);
  const int zn = 3 * (slot - 1) + 1, zm = 3 * (slot - 1) + 3;
  double ei_min = 0, ei_max = 0, ea_min = 0, ea_max = 0;
  I8 gerissen = 0;
  bool erster = true;
  for (const Fall f : {Fall{zm, b + 1}, Fall{zm, b + 4}, Fall{zn, b + 1}, Fall{zn, b + 4}}) {
    const double N = e(f.zeile, f.spalte) * lw, M = e(f.zeile, f.spalte + 2) * lw;
    double ea = 0, ei = 0;
    if (steifigkeit(q, as, N, M, ea, ei, gerissen) != 0) {
      OUT24("Stab " + std::to_string(stab) + ": " + kzeichnen::txt(0, "keine Steifigkeit ermittelt"));
      return 1;
    }
    ei_min = erster ? ei : std::min(ei_min, ei);
    ei_max = erster ? ei : std::max(ei_max, ei);
    ea_min = erster ? ea : std::min(ea_min, ea);
    ea_max = erster ? ea : std::max(ea_max, ea);
    erster = false;
  }
  const int ende = b == 0 ? 0 : 1;
  m.STEIF(stab, 1 + 3 * ende) = 1000.0 * ei_min;
  m.STEIF(stab, 2 + 3 * ende) = 1000.0 * ea_min;
  m.STAB(stab, 11 + ende) = gerissen;
  const double vz = gerissen != 0 ? -1.0 : 1.0;
  e(31, b + 2) = vz * ei_min, e(31, b + 3) = vz * ea_min;
  e(31, b + 5) = vz * ei_max, e(31, b + 6) = vz * ea_max;

  // Shear, for the combination of the larger |V|.
  STB_SET_MATERIAL(beton, stahl, 0, 2, 1.5, 1.15, 0);
  const int sp = std::fabs(e(2, b + 5)) > std::fabs(e(2, b + 2)) ? b + 4 : b + 1;
  const double v_ed = std::fabs(e(2, sp + 1)) * lw, N = e(2, sp) * lw;
  const bool oben = e(2, sp + 2) < 0.0;
  const double asl = oben ? as[1] : as[0];
  const double deckung = oben ? q.c_oben : q.c_unten;
  const double d = q.h - deckung;
  double z = 0.9 * d;
  STB_HEBELARM_Z(d, deckung, z);
  double vrdct = 0, vrdmax45 = 0;
  STB_SCHUB1(q.typ, asl, N, q.b, q.h, q.bo, q.ho, q.bu, q.hu, z, d, vrdct, vrdmax45);
  double theta = 0, theta_min = 0, vrdmax = 0, asw = 0;
  STB_SCHUB_TORSION(q.typ, v_ed, 0.0, N, 90.0, theta, q.b, q.h, q.bo, q.ho, q.bu, q.hu, z, deckung, theta_min, vrdmax,
                    asw);
  if (vrdct >= v_ed) asw = 0.0;
  double sl_max = 0, st_max = 0, asw_min = 0;
  STB_MINASBUE(1, q.b, q.h, d, 90.0, v_ed, vrdmax, sl_max, st_max, asw_min);
  if (par.QUERKRAFT_MIN != 1) asw = std::max(asw, asw_min);
  e(32, b + 1) = asw;
  e(32, b + 2) = vrdct;
  e(32, b + 3) = theta;
  e(32, b + 4) = vrdmax;
  return 0;
}

}  // namespace

int RA_BEMESSUNG() {
  SB_SET_PARAMETER(0.01, 3, 1, 0, 1, 100, 1, 0.1);
  const auto& m = RAHMEN_MODELL;
  const I8 n = std::min<I8>(kMaxKombinationen, m.NKOMB);
  for (I8 s = 1; s <= m.NSTAB; ++s) {
    I8 zeile = m.STAB(s, 1);
    if (RSLES(zeile) != 0) return 1;
    auto& e = RS_AKTUELL.ergebnis;
    const Stabdaten d = RS_AKTUELL.daten;
    for (int z = 31; z <= 33; ++z)
      for (int c = 1; c <= kStabErgSpalten; ++c) e(z, c) = 0.0;
    switch (d.i(SD_MATERIAL)) {
      case 2:
        if (beton_ende(s, 0, d, e) != 0 || beton_ende(s, 6, d, e) != 0) return 1;
        break;
      case 3:
        stahl(s, n, d, e);
        break;
      case 4:
        if (holz(s, n, d, e) != 0) return 1;
        break;
      default:
        break;
    }
    if (RSEIN(zeile) != 0) return 1;
  }
  return 0;
}
