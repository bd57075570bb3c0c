#include "frame/modell.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/base/trace.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "frame/rechenparameter.h"
#include "frame/planelemente.h"
#include "frame/stabmatrizen.h"

using namespace krahmen;

namespace {

// "text, max = n": the message with its limit after one blank.
int zu_viele(std::int64_t nr, std::string_view text, std::int64_t grenze) {
  OUT24(kzeichnen::txt(nr, text) + " " + std::to_string(grenze));
  return 1;
}

void spur_tabelle(const char* name, const Tabelle<double>& t, std::int64_t n) {
  TAR8(' ', name, 0, t.ld, n, t.spalten, t.w);
}

}  // namespace

namespace krahmen {

int stablasten_zerlegen(const RP_AKTUELL_t& p, double f, double x1, double z1, double x2, double z2,
                        const std::function<int(double, double, double, double, double)>& stablast) {
  const std::int64_t art = p.art;
  const double e1 = p.werte[1], e2 = p.werte[2], a = p.werte[3], c = p.werte[4];
  const double t = p.werte[9] * 0.01745329251994;
  const double L = std::hypot(x2 - x1, z2 - z1);
  // A global force (Fx, Fz) turned into member axes (N along, Q across).
  auto drehen = [&](double fx, double fz, double& N, double& Q) { E2KTRANS_KO(x1, z1, x2, z2, fx, fz, N, Q); };
  // Length of the member's part from s1 to s2 (m from node 1) seen across
  // the load direction: the ends projected onto a line perpendicular to it
  // (plan axes: the model's z runs against the plan's y).
  auto projiziert = [&](double s1, double s2) {
    if (L <= 0) return 0.0;
    const double ux = (x2 - x1) / L, uy = -(z2 - z1) / L;
    return std::abs((s2 - s1) * (-ux * std::sin(t) + uy * std::cos(t)));
  };
  switch (art) {
    case 201:
    case 208:
      return stablast(double(art), e1 * f, 0, 0, 0);
    case 202: {
      double aa = 0, cc = 0;
      trapez_lage(L, a, c, aa, cc);
      return stablast(202, e1 * f, e2 * f, aa, cc);
    }
    case 203:
    case 204:
    case 209:
    case 210:
      return stablast(double(art), e1 * f, e2, 0, 0);
    case 206:
    case 207: {
      const auto& d = RS_AKTUELL.daten;
      const double steif = art == 206 ? 0.1 * d.r(SD_E) * d.r(SD_A) : 1e-5 * d.r(SD_E) * d.r(SD_IY);
      return stablast(double(art), e1 * f, d.r(SD_ALFA_T), steif, d.r(SD_H));
    }
    case 205:
    case 301:
    case 303: {
      double N = 0, Q = 0;
      if (art == 205) {
        drehen(0.0, e1 * L * f, N, Q);
      } else if (art == 301) {
        const double W = e1 * projiziert(0.0, L) * f;
        drehen(W * std::cos(t), -W * std::sin(t), N, Q);
      } else {
        drehen(e1 * f * std::cos(t), -e1 * f * std::sin(t), N, Q);
        if (stablast(203, Q, e2, 0, 0) != 0) return 1;
        return stablast(213, N, e2, 0, 0);
      }
      if (stablast(201, Q / L, 0, 0, 0) != 0) return 1;
      return stablast(211, N / L, 0, 0, 0);
    }
    case 302: {
      double aa = 0, cc = 0;
      trapez_lage(L, a, c, aa, cc);
      const double W = (e1 + e2) / 2 * projiziert(aa, aa + cc) * f;
      double N = 0, Q = 0;
      drehen(W * std::cos(t), -W * std::sin(t), N, Q);
      // End values in the ratio of the given values, resultant Q (also
      // for values of either sign).
      double q1 = 0, q2 = 0;
      if (std::abs(e1 + e2) > 1e-12 && cc > 0) {
        q1 = 2 * Q * e1 / (cc * (e1 + e2));
        q2 = 2 * Q * e2 / (cc * (e1 + e2));
      }
      if (stablast(202, q1, q2, aa, cc) != 0) return 1;
      return stablast(212, cc > 0 ? N / cc : 0.0, aa, cc, 0);
    }
    default:
      return 0;
  }
}

}  // namespace krahmen

namespace {

// Builds the load tables (steps 6 to 8 of the build).
int lasten_bauen() {
  auto& m = RAHMEN_MODELL;
  RA_RESET_LASTEN();
  double xmin, ymin, xmax, ymax;
  if (Q_WINDOW(xmin, ymin, xmax, ymax) != 0) return 1;
  double s = 1.0;
  if (m.NSTEIF != 0 && RA_PARAMETER.BERECHNUNGSART == 2)
    s = std::min(1.0, double(m.ISTUFE + 1) / double(std::abs(m.NSTEIF)));
  // Load cases met so far (the solver takes at most 20).
  std::vector<std::int64_t> faelle;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_LAST) continue;
    if (m.NSLAST >= kMaxStablasten) return zu_viele(6055, "zu viele Stablasten, max =", kMaxStablasten);
    std::int64_t n = r;
    if (RPLES(n) != 0) return 1;
    const auto& p = RP_AKTUELL;
    const std::int64_t art = p.art;
    const double e1 = p.werte[1], e2 = p.werte[2];
    const double f = p.werte[kLastFaktor] * s;
    const double kat = double(p.kategorie), lf = double(p.lastfall);
    bool gezaehlt = false;
    for (auto v : faelle) gezaehlt = gezaehlt || v == p.lastfall;
    if (!gezaehlt) {
      if (std::int64_t(faelle.size()) >= kMaxLastfaelle)
        return zu_viele(0, "zu viele Lastfälle, max =", kMaxLastfaelle);
      faelle.push_back(p.lastfall);
    }
    // Member geometry in model axes.
    double x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    if (art >= 200) {
      x1 = RS_AKTUELL.X[1], z1 = ymax - RS_AKTUELL.Y[1];
      x2 = RS_AKTUELL.X[2], z2 = ymax - RS_AKTUELL.Y[2];
      if (p.stab > 0 && std::hypot(x2 - x1, z2 - z1) < 1e-5) {
        kzeichnen::fehler(6050, "doppelter Knoten");
        return 1;
      }
    }
    auto knotenlast = [&](double dof, double wert) {
      if (m.NKLAST >= kMaxKnotenlasten) return zu_viele(0, "zu viele Knotenlasten, max =", kMaxKnotenlasten);
      ++m.NKLAST;
      const double z[5] = {double(p.punkt), lf, dof, wert, kat};
      for (int j = 0; j < 5; ++j) m.KLAST(m.NKLAST, j + 1) = z[j];
      return 0;
    };
    auto stablast = [&](double typ, double w1, double w2, double w3, double w4) {
      if (m.NSLAST >= kMaxStablasten) return zu_viele(6055, "zu viele Stablasten, max =", kMaxStablasten);
      ++m.NSLAST;
      const double z[9] = {double(p.stab), lf, typ, w1, w2, w3, w4, 0.0, kat};
      for (int j = 0; j < 9; ++j) m.SLAST(m.NSLAST, j + 1) = z[j];
      return 0;
    };
    const double bogen = e2 * 0.01745329251994;
    switch (art) {
      case 101:
      case 103: {
        const double grenze = art == 101 ? 1e-5 : 1e-7;
        const double fx = e1 * f * std::cos(bogen), fz = e1 * f * std::sin(bogen);
        const double d = art == 101 ? 0 : 3;
        if (std::abs(fx) > grenze && knotenlast(1 + d, fx) != 0) return 1;
        if (std::abs(fz) > grenze && knotenlast(2 + d, -fz) != 0) return 1;
        break;
      }
      case 102:
        if (knotenlast(3, e1 * f) != 0) return 1;
        break;
      case 104:
        if (knotenlast(6, e1 * f) != 0) return 1;
        break;
      default:
        if (art >= 200 && stablasten_zerlegen(p, f, x1, z1, x2, z2, stablast) != 0) return 1;
        break;
    }
  }
  return 0;
}

void lasten_spur() {
  const auto& m = RAHMEN_MODELL;
  spur_tabelle("ra_bel_l: klast", m.KLAST, m.NKLAST);
  spur_tabelle("ra_bel_l: slast", m.SLAST, m.NSLAST);
}

int modell_bauen() {
  auto& m = RAHMEN_MODELL;
  RA_RESET(0);
  double xmin, ymin, xmax, ymax;
  if (Q_WINDOW(xmin, ymin, xmax, ymax) != 0) return 1;
  auto knoten = [&](std::int64_t punkt, double x, double y) {
    if (knoten_zeile(double(punkt)) > 0) return 0;
    if (m.NKNOT >= kMaxKnoten) return zu_viele(6052, "zu viele Knoten, max =", kMaxKnoten);
    ++m.NKNOT;
    m.KOORD(m.NKNOT, 1) = double(punkt);
    m.KOORD(m.NKNOT, 2) = x;
    m.KOORD(m.NKNOT, 3) = ymax - y;
    return 0;
  };
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t typ = E_FELD.typ(r);
    if (typ == TYP_LAGER) {
      std::int64_t n = r;
      if (RLLES(n) != 0) return 1;
      if (m.NLAGER >= kMaxLager) return zu_viele(6054, "zu viele Lager, max =", kMaxLager);
      ++m.NLAGER;
      const auto& l = RL_AKTUELL;
      const double z[6] = {double(RS_AKTUELL.P[1]), l.feder_x, l.feder_y, l.feder_phi, l.winkel, double(r)};
      for (int j = 0; j < 6; ++j) m.LAGER(m.NLAGER, j + 1) = z[j];
    } else if (typ == TYP_STAB) {
      std::int64_t n = r;
      if (RSLES(n) != 0) return 1;
      const auto& a = RS_AKTUELL;
      const auto& d = a.daten;
      std::int64_t q = 0;
      for (std::int64_t i = 1; i <= m.NQUER && q == 0; ++i)
        if (std::round(m.QUER(i, 1)) == double(d.i(SD_QNR))) q = i;
      if (q == 0) {
        if (m.NQUER >= kMaxQuer) return zu_viele(6051, "zu viele Querschnitte, max =", kMaxQuer);
        q = ++m.NQUER;
        const double z[6] = {double(d.i(SD_QNR)), d.r(SD_A) / 1e4, d.r(SD_IY) / 1e8,
                             d.r(SD_IT) / 1e8,    d.r(SD_E) * 1000, d.r(SD_G) * 1000};
        for (int j = 0; j < 6; ++j) m.QUER(q, j + 1) = z[j];
        if (d.i(SD_MATERIAL) == 2) m.NSTEIF = RA_PARAMETER.STEIF_ITERATIONEN;
      }
      if (knoten(a.P[1], a.X[1], a.Y[1]) != 0 || knoten(a.P[2], a.X[2], a.Y[2]) != 0) return 1;
      if (m.NSTAB >= kMaxStaebe) return zu_viele(6053, "zu viele Stäbe, max =", kMaxStaebe);
      if (RA_PARAMETER.THEORIE_ORDNUNG == 2 &&
          (d.i(13) != 0 || d.i(14) != 0 || d.i(16) != 0 || d.i(17) != 0)) {
        kzeichnen::fehler(6429, "N- und V- Mechanismen sind bei Theorie 2. O. nicht zulässig.");
        return 1;
      }
      const std::int64_t s = ++m.NSTAB;
      m.STAB(s, 1) = r;
      m.STAB(s, 2) = a.P[1];
      m.STAB(s, 3) = a.P[2];
      m.STAB(s, 4) = d.i(SD_QNR);
      for (int j = 0; j < 6; ++j) m.STAB(s, 5 + j) = d.i(SD_GELENK1 + j);
      m.STAB(s, 11) = m.STAB(s, 12) = 0;
      const double ei = m.QUER(q, 3) * m.QUER(q, 5) * d.r(SD_FAKTOR_EI);
      const double ea = m.QUER(q, 5) * m.QUER(q, 2) * d.r(SD_FAKTOR_EA);
      const double ga = m.QUER(q, 2) * m.QUER(q, 6) * d.r(SD_FAKTOR_GA);
      const double z[8] = {ei, ea, ga, ei, ea, ga, d.r(SD_BETTUNG), 0.0};
      for (int j = 0; j < 8; ++j) m.STEIF(s, j + 1) = z[j];
    }
  }
  if (m.NSTAB == 0) return 1;
  return lasten_bauen();
}

}  // namespace

int RA_BEL() {
  const int st = modell_bauen();
  if (st == 0) {
    const auto& m = RAHMEN_MODELL;
    spur_tabelle("ra_bel: koord", m.KOORD, m.NKNOT);
    TAI(' ', "ra_bel: stab", 0, m.STAB.ld, m.NSTAB, 12, m.STAB.w);
    spur_tabelle("ra_bel: quer", m.QUER, m.NQUER);
    spur_tabelle("ra_bel: lager", m.LAGER, m.NLAGER);
    lasten_spur();
  }
  return st;
}

int RA_BEL_L() {
  const int st = lasten_bauen();
  if (st == 0) lasten_spur();
  return st;
}

