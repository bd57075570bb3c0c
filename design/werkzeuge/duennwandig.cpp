#include "design/werkzeuge/duennwandig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/matrix.h"
#include "core/base/savefile.h"
#include "design/werkzeuge/duennwandig_protokoll.h"
#include "dialogue/meldezeile.h"

kdw::Modell DW_MODELL;

namespace {

using kdw::kMaxElemente;
using kdw::kMaxPunkte;
using kdw::kMaxZellen;
kdw::Modell& M = DW_MODELL;  // short name inside the kernel

constexpr double kDwGradZuRad = 0.01745329251994;
constexpr double kDwNull = 1e-10;
constexpr int kGrenze = 2;  // the cell step stopped at a table limit (message shown)

bool ist_ende(std::int64_t e, std::int64_t p) { return M.el[e].von == p || M.el[e].bis == p; }

void marken_loeschen() {
  for (std::int64_t e = 1; e <= M.ne; ++e) M.el_marke[e] = 0;
  for (std::int64_t p = 1; p <= M.np; ++p) M.pt_marke[p] = 0;
}

void pfad_loeschen() { M.pfad.fill({}); }

void melden(const std::string& text) { OUT24(kbase::L1(text)); }

void melden_element(std::int64_t e, const char* was) {
  melden("Element " + std::to_string(e) + ": " + was);
}

// Closes the cell whose path records j..k circulate back to Q: cuts it open
// at a new point on Q, takes its signed area and its memberships.
int zelle_schliessen(std::int64_t j, std::int64_t k, std::int64_t q) {
  if (M.nz >= kMaxZellen || M.np >= kMaxPunkte) {
    melden("Mehr als " + std::to_string(kMaxZellen) + " Zellen oder " + std::to_string(kMaxPunkte) +
           " Punkte: Profil zu groß (Element " + std::to_string(M.pfad[k].element) + ")");
    return kGrenze;
  }
  ++M.nz;
  for (std::int64_t i = 1; i < j; ++i) M.pfad[i] = {};
  ++M.np;
  const std::int64_t neu = M.np;
  M.pt[neu] = {};
  M.pt[neu].x = M.pt[q].x;
  M.pt[neu].y = M.pt[q].y;
  M.pfad[k].bis = neu;
  auto& ek = M.el[M.pfad[k].element];
  if (ek.von == q)
    ek.von = neu;
  else
    ek.bis = neu;
  M.pt_marke[neu] = 1;
  M.el_marke[M.pfad[k].element] = 1;
  double flaeche = 0.0;
  for (std::int64_t i = j; i <= k; ++i) {
    const std::int64_t p1 = M.pfad[i].von, p2 = i < k ? M.pfad[i + 1].von : neu;
    flaeche += (M.pt[p1].x * M.pt[p2].y - M.pt[p2].x * M.pt[p1].y) / 2.0;
  }
  M.az[M.nz] = flaeche;
  kdw::protokoll::zelle(M.pfad[k].element, q, j, k, neu, flaeche);
  for (std::int64_t m = 1; m <= M.ne; ++m) {
    const auto& r = M.pfad[m];
    if (r.element == 0) continue;
    M.position[M.nz][r.element] = m;
    M.z_von[M.nz][r.element] = r.von;
    M.z_bis[M.nz][r.element] = r.bis;
  }
  return 0;
}

// Finds the following cells until none is left (the cell search's loop).
int zellen_suchen() {
  for (;;) {
    std::int64_t p0 = 0;
    for (std::int64_t p = 1; p <= M.np && p0 == 0; ++p) {
      if (M.pt_marke[p] != 0) continue;
      for (std::int64_t e = 1; e <= M.ne; ++e)
        if (M.el_marke[e] == 0 && ist_ende(e, p)) {
          p0 = p;
          break;
        }
    }
    if (p0 == 0) return 0;
    M.pt_marke[p0] = 1;
    if (p0 > M.np - M.nz) return 1;
    const int st = DW_ZELLE_VERFOLGEN(p0);
    if (st != 0) return st;
    marken_loeschen();
    DW_AESTE_ENTFERNEN();
    pfad_loeschen();
  }
}

// Refuses input the formulas cannot take, naming the element.
bool eingabe_pruefen(std::int64_t spannungen) {
  if (M.ne < 1 || M.ne > kMaxElemente || M.np < 1 || M.np > kMaxPunkte) {
    melden("Profil: " + std::to_string(M.ne) + " Elemente, " + std::to_string(M.np) +
           " Punkte (1 bis 100 Elemente, 200 Punkte)");
    return false;
  }
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[e];
    if (el.von < 1 || el.von > M.np || el.bis < 1 || el.bis > M.np) {
      melden_element(e, "Punktnummer fehlt");
      return false;
    }
    const double dx = M.pt[el.bis].x - M.pt[el.von].x, dy = M.pt[el.bis].y - M.pt[el.von].y;
    if (std::sqrt(dx * dx + dy * dy) < kDwNull) {
      melden_element(e, "Länge 0");
      return false;
    }
    if (!(el.t > 0.0)) {
      melden_element(e, "Wanddicke 0");
      return false;
    }
    if (spannungen != 0 && el.e == 0.0) {
      melden_element(e, "E-Modul 0");
      return false;
    }
  }
  return true;
}

// Static moments gathered from the free ends inwards (stress step).
void statische_momente() {
  for (std::int64_t e = 1; e <= M.ne; ++e) M.el_marke[e] = 0;
  for (std::int64_t p = 1; p <= M.np; ++p) M.pt_marke[p] = 0;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    ++M.pt_marke[M.el[e].von];
    ++M.pt_marke[M.el[e].bis];
  }
  bool weiter = true;
  while (weiter) {
    weiter = false;
    for (std::int64_t e = 1; e <= M.ne; ++e) {
      if (M.el_marke[e] != 0) continue;
      auto& el = M.el[e];
      const auto& pa = M.pt[el.von];
      const auto& pe = M.pt[el.bis];
      if (M.pt_marke[el.von] == 1) {
        el.s1a = M.s1p[el.von];
        el.s2a = M.s2p[el.von];
        M.pt_marke[el.von] = 0;
        el.s1e = el.s1a + el.a * (pa.eta + pe.eta) / 2.0;
        el.s2e = el.s2a + el.a * (pa.xi + pe.xi) / 2.0;
        --M.pt_marke[el.bis];
        M.s1p[el.bis] += el.s1e;
        M.s2p[el.bis] += el.s2e;
      } else if (M.pt_marke[el.bis] == 1) {
        el.s1e = M.s1p[el.bis];
        el.s2e = M.s2p[el.bis];
        --M.pt_marke[el.von];
        el.s1a = el.s1e + el.a * (pe.eta + pa.eta) / 2.0;
        el.s2a = el.s2e + el.a * (pe.xi + pa.xi) / 2.0;
        --M.pt_marke[el.bis];
        M.s1p[el.von] += el.s1a;
        M.s2p[el.von] += el.s2a;
      } else {
        continue;
      }
      M.el_marke[e] = 1;
      weiter = true;
    }
  }
}

void spannungen_berechnen() {
  const double c = std::cos(M.alpha * kDwGradZuRad), s = std::sin(M.alpha * kDwGradZuRad);
  M.m11 = c * M.sum_mx + s * M.sum_my;
  M.m22 = c * M.sum_my - s * M.sum_mx;
  M.v11 = c * M.sum_vx + s * M.sum_vy;
  M.v22 = c * M.sum_vy - s * M.sum_vx;
  for (std::int64_t p = 1; p <= M.np; ++p) {
    auto& pt = M.pt[p];
    pt.sigma = M.sum_n / M.a + (M.m11 / M.i11) * pt.eta - (M.m22 / M.i22) * pt.xi;
  }
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& el = M.el[e];
    const double sa = M.pt[el.von].sigma, se = M.pt[el.bis].sigma;
    M.pt[el.von].dehnung = sa / el.e;
    M.pt[el.bis].dehnung = se / el.e;
    if (sa * se < 0.0 && sa < 0.0) {
      el.lzug = -se * el.l / (sa - se);
      el.nzug = el.t * (se / 2.0) * el.lzug;
      el.ndruck = el.t * (sa / 2.0) * (el.l - el.lzug);
    } else if (sa * se < 0.0) {
      el.lzug = el.l * sa / (sa - se);
      el.nzug = el.t * (sa / 2.0) * el.lzug;
      el.ndruck = el.t * (se / 2.0) * (el.l - el.lzug);
    } else if (sa >= 0.0) {
      el.lzug = el.l;
      el.nzug = el.a * (sa + se) / 2.0;
      el.ndruck = 0.0;
    } else {
      el.lzug = 0.0;
      el.nzug = 0.0;
      el.ndruck = el.a * (sa + se) / 2.0;
    }
  }
  statische_momente();
  // The circulating flow's stress is the whole G·theta·q/t in every wall,
  // whatever the direction of the principal axes.
  const double torsion = M.parameter.theta_max * M.parameter.g;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& el = M.el[e];
    const double tq = torsion * el.q / el.t;
    el.taua = -M.v22 * el.s1a / (M.i11 * el.t) - M.v11 * el.s2a / (M.i22 * el.t) - tq;
    el.taue = -M.v22 * el.s1e / (M.i11 * el.t) - M.v11 * el.s2e / (M.i22 * el.t) - tq;
    el.v = el.a * (el.taua + el.taue) / 2.0;
  }
}

// Warping ordinates, shear centre and warping constant; 1 with a message.
int woelbung(bool& woelbfrei) {
  std::int64_t start = 0, e0 = 0;
  for (std::int64_t p = 1; p <= M.np && start == 0; ++p) {
    std::int64_t anzahl = 0, letztes = 0;
    for (std::int64_t e = 1; e <= M.ne; ++e)
      if (ist_ende(e, p)) {
        ++anzahl;
        letztes = e;
      }
    if (anzahl == 1) {
      start = p;
      e0 = letztes;
    }
  }
  if (start == 0) {
    melden("Keinen Anfangspunkt gefunden");
    return 1;
  }
  kdw::protokoll::anfangselement(e0);
  auto& el = M.el[e0];
  const double s = std::fabs(el.q) < kDwNull ? 0.0 : (start == el.umlauf_von ? 1.0 : (start == el.umlauf_bis ? -1.0 : 0.0));
  double w = 0.0;
  M.el_marke[e0] = 1;
  if (start == el.bis) {
    el.we = 0.0;
    el.wa = s * el.q * el.l / el.t + el.l * el.rt;
    w = el.a * (el.wa + el.we) / 2.0;
    M.omega_quer = w;  // running sum, see DW_WOELBUNG_VERFOLGEN
    DW_WOELBUNG_VERFOLGEN(el.wa, el.von);
  } else {
    el.wa = 0.0;
    el.we = s * el.q * el.l / el.t - el.l * el.rt;
    w = el.a * (el.wa + el.we) / 2.0;
    M.omega_quer = w;
    DW_WOELBUNG_VERFOLGEN(el.we, el.bis);
  }
  for (std::int64_t e = 1; e <= M.ne; ++e)
    if (M.el_marke[e] == 0) {
      melden("Die Profilteile hängen nicht zusammen");
      return 1;
    }
  M.omega_quer = -M.omega_quer / M.a;
  woelbfrei = std::fabs(M.omega_quer) < kDwNull;
  if (!woelbfrei) {
    double rx = 0.0, ry = 0.0;
    for (std::int64_t e = 1; e <= M.ne; ++e) {
      const auto& x = M.el[e];
      const auto& pa = M.pt[x.von];
      const auto& pe = M.pt[x.bis];
      rx += x.a * ((2 * x.wa + x.we) * (pa.y - M.ys) + (x.wa + 2 * x.we) * (pe.y - M.ys)) / 6.0;
      ry += x.a * ((2 * x.wa + x.we) * (pa.x - M.xs) + (x.wa + 2 * x.we) * (pe.x - M.xs)) / 6.0;
    }
    M.rxd = rx;
    M.ryd = ry;
  }
  kdw::protokoll::grundverwoelbung(woelbfrei);
  const double d = M.ixx * M.iyy - M.ixy * M.ixy;
  M.xm = M.xs - (M.rxd * M.iyy - M.ryd * M.ixy) / d;
  M.ym = M.ys + (M.ryd * M.ixx - M.rxd * M.ixy) / d;
  if (woelbfrei) return 0;
  double w2 = 0.0;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& x = M.el[e];
    const auto& pa = M.pt[x.von];
    const auto& pe = M.pt[x.bis];
    x.wa += (M.xm - M.xs) * (pa.y - M.ys) - (M.ym - M.ys) * (pa.x - M.xs);
    x.we += (M.xm - M.xs) * (pe.y - M.ys) - (M.ym - M.ys) * (pe.x - M.xs);
    w2 += x.a * (x.wa + x.we) / 2.0;
  }
  const double mittel = -w2 / M.a;
  double cm = 0.0;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& x = M.el[e];
    x.wa += mittel;
    x.we += mittel;
    cm += x.a * (x.wa * x.wa + x.wa * x.we + x.we * x.we) / 3.0;
  }
  M.omega_quer = mittel;
  M.cm = cm;
  return 0;
}

}  // namespace

void DW_MODELL_RESET() {
  M.ne = M.np = M.nz = 0;
  M.el.fill({});
  M.pt.fill({});
  M.pfad.fill({});
  M.el_marke.fill(0);
  M.pt_marke.fill(0);
  M.s1p.fill(0.0);
  M.s2p.fill(0.0);
  M.az.fill(0.0);
  M.tz.fill(0.0);
  for (auto& z : M.position) z.fill(0);
  M.a = M.i11 = M.i22 = M.alpha = M.ixx = M.iyy = M.ixy = 0.0;
  M.it_offen = M.it_geschlossen = M.it_gesamt = 0.0;
  M.xs = M.ys = M.omega_quer = M.rxd = M.ryd = M.xm = M.ym = M.cm = 0.0;
  M.m11 = M.m22 = M.v11 = M.v22 = 0.0;
}

int DW_AESTE_ENTFERNEN() {
  // Takes off, one at a time and always at the lowest-numbered such point,
  // a point with a single unmarked element and that element, until none is
  // left. The points are kept in a heap and their counts of unmarked
  // elements up to date, instead of searching the whole model again after
  // each step; the order of the steps, and so every cut, stays the same.
  static std::array<std::int64_t, kMaxPunkte + 1> grad;
  static std::array<std::vector<std::int64_t>, kMaxPunkte + 1> an;
  const std::int64_t np = std::min<std::int64_t>(M.np, kMaxPunkte);
  for (std::int64_t p = 1; p <= np; ++p) grad[p] = 0, an[p].clear();
  auto eintragen = [&](std::int64_t p, std::int64_t e) {
    if (p < 1 || p > np) return;
    an[p].push_back(e);
    if (M.el_marke[e] == 0) ++grad[p];
  };
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    eintragen(M.el[e].von, e);
    if (M.el[e].bis != M.el[e].von) eintragen(M.el[e].bis, e);
  }
  std::priority_queue<std::int64_t, std::vector<std::int64_t>, std::greater<>> blaetter;
  for (std::int64_t p = 1; p <= np; ++p)
    if (M.pt_marke[p] == 0 && grad[p] == 1) blaetter.push(p);
  while (!blaetter.empty()) {
    const std::int64_t p = blaetter.top();
    blaetter.pop();
    if (M.pt_marke[p] != 0 || grad[p] != 1) continue;
    std::int64_t letztes = 0;
    for (const std::int64_t e : an[p])
      if (M.el_marke[e] == 0) letztes = e;
    M.el_marke[letztes] = 1;
    M.pt_marke[p] = 1;
    for (const std::int64_t q : {M.el[letztes].von, M.el[letztes].bis}) {
      if (q < 1 || q > np || (q == M.el[letztes].bis && q == M.el[letztes].von)) continue;
      --grad[q];
      if (q != p && M.pt_marke[q] == 0 && grad[q] == 1) blaetter.push(q);
    }
  }
  return 0;
}

int DW_ZELLE_VERFOLGEN(const std::int64_t& punkt) {
  std::int64_t p = punkt;
  for (;;) {
    std::int64_t e = 0;
    for (std::int64_t i = 1; i <= M.ne && e == 0; ++i)
      if (M.el_marke[i] == 0 && ist_ende(i, p)) e = i;
    if (e == 0) return 0;  // pruning leaves none such; nothing to close
    const std::int64_t q = M.el[e].von == p ? M.el[e].bis : M.el[e].von;
    M.pt_marke[p] = 1;
    M.el_marke[e] = 1;
    std::int64_t k = 1;
    while (k <= kMaxElemente && M.pfad[k].element != 0) ++k;
    if (k > kMaxElemente) {
      melden_element(e, "mehr als 100 Pfadsätze");
      return kGrenze;
    }
    M.pfad[k] = {e, p, q};
    for (std::int64_t j = k - 1; j >= 1; --j)
      if (M.pfad[j].von == q) return zelle_schliessen(j, k, q);
    p = q;
  }
}

int DW_NAECHSTE_ZELLE() {
  marken_loeschen();
  DW_AESTE_ENTFERNEN();
  pfad_loeschen();
  return zellen_suchen();
}

int DW_ZELLEN_PRUEFEN() {
  marken_loeschen();
  DW_AESTE_ENTFERNEN();
  pfad_loeschen();
  const int st = zellen_suchen();
  if (st != 0) return st;
  if (M.nz == 0) {
    kdw::protokoll::zellen_ende(nullptr, nullptr, 0, false);
    return 0;
  }
  static std::array<double, kMaxZellen * kMaxZellen> a;
  static std::array<double, kMaxZellen> b, t;
  a.fill(0.0);
  b.fill(0.0);
  t.fill(0.0);
  for (std::int64_t i = 1; i <= M.nz; ++i) {
    for (std::int64_t j = 1; j <= M.nz; ++j) {
      double summe = 0.0;
      for (std::int64_t e = 1; e <= M.ne; ++e)
        if (M.position[i][e] != 0 && M.position[j][e] != 0) summe += M.el[e].l / M.el[e].t;
      a[static_cast<std::size_t>((j - 1) * kMaxZellen + (i - 1))] = summe;
    }
    b[static_cast<std::size_t>(i - 1)] = 2.0 * M.az[i];
  }
  const std::int64_t n = kMaxZellen, eins = 1;
  // The protocol shows the system as it was set up.
  static std::array<double, kMaxZellen * kMaxZellen> a0;
  static std::array<double, kMaxZellen> b0;
  if (kdw::protokoll::aktiv()) a0 = a, b0 = b;
  if (MGAUSS8(n, M.nz, a.data(), eins, b.data(), t.data()) != 0) {
    kdw::protokoll::zellen_ende(a0.data(), b0.data(), kMaxZellen, false);
    return 0;
  }
  for (std::int64_t z = 1; z <= M.nz; ++z) M.tz[z] = t[static_cast<std::size_t>(z - 1)];
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& el = M.el[e];
    el.umlauf_von = el.umlauf_bis = 0;
    el.q = 0.0;
    for (std::int64_t z = 1; z <= M.nz; ++z) {
      if (M.position[z][e] == 0) continue;
      el.umlauf_von = M.z_von[z][e];
      el.umlauf_bis = M.z_bis[z][e];
      el.q += M.tz[z];
    }
  }
  kdw::protokoll::zellen_ende(a0.data(), b0.data(), kMaxZellen, true);
  return 0;
}

void DW_WOELBUNG_VERFOLGEN(double omega, std::int64_t punkt) {
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    if (M.el_marke[e] != 0) continue;
    auto& el = M.el[e];
    if (el.von != punkt && el.bis != punkt) continue;
    const double s = el.q == 0.0 ? 0.0 : (punkt == el.umlauf_von ? 1.0 : (punkt == el.umlauf_bis ? -1.0 : 0.0));
    const double umlauf = s * el.q * el.l / el.t;
    M.el_marke[e] = 1;
    if (el.von == punkt) {
      el.wa = omega;
      el.we = omega - el.rt * el.l + umlauf;
      M.omega_quer += el.a * (el.wa + el.we) / 2.0;
      DW_WOELBUNG_VERFOLGEN(el.we, el.bis);
    } else {
      el.we = omega;
      el.wa = omega + el.rt * el.l + umlauf;
      M.omega_quer += el.a * (el.wa + el.we) / 2.0;
      DW_WOELBUNG_VERFOLGEN(el.wa, el.von);
    }
  }
}

int DW_SCHUBMITTELPUNKT(const std::int64_t& spannungen) {
  // Every run replaces the protocol, also one that stops with a message.
  kdw::protokoll::beginnen();
  bool fertig = false;
  struct Abschluss {
    const bool& fertig;
    ~Abschluss() {
      const std::string pfad = kdw::protokoll::pfad();
      if (kdw::protokoll::schreiben() != 0 && fertig && !pfad.empty()) {
        const int grund = errno;
        OUT24(kbase::failure_text(kbase::L1("Protokolldatei " + pfad + " kann nicht geschrieben werden"), grund));
      }
    }
  } abschluss{fertig};
  for (std::int64_t e = 1; e <= std::min<std::int64_t>(M.ne, kMaxElemente); ++e) {
    auto& el = M.el[e];
    const bool punkte = el.von >= 1 && el.von <= kMaxPunkte && el.bis >= 1 && el.bis <= kMaxPunkte;
    const double dx = punkte ? M.pt[el.bis].x - M.pt[el.von].x : 0, dy = punkte ? M.pt[el.bis].y - M.pt[el.von].y : 0;
    el.l = std::sqrt(dx * dx + dy * dy);
  }
  kdw::protokoll::eingabe();
  if (!eingabe_pruefen(spannungen)) return 1;
  if (DW_ZELLEN_PRUEFEN() == kGrenze) return 1;
  marken_loeschen();
  double a = 0.0, sx = 0.0, sy = 0.0, t3l = 0.0;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& el = M.el[e];
    const auto& pa = M.pt[el.von];
    const auto& pe = M.pt[el.bis];
    const double dx = pe.x - pa.x, dy = pe.y - pa.y;
    const double c = dx / el.l, s = dy / el.l;
    el.a = el.t * el.l;
    el.xm = (pa.x + pe.x) / 2.0;
    el.ym = (pa.y + pe.y) / 2.0;
    const double dick = el.t * el.t * el.t * el.l / 12.0, lang = el.t * el.l * el.l * el.l / 12.0;
    el.ixx = dick * c * c + lang * s * s;
    el.iyy = dick * s * s + lang * c * c;
    el.ixy = s * c * (lang - dick);
    a += el.a;
    sx += el.a * el.xm;
    sy += el.a * el.ym;
    t3l += el.t * el.t * el.t * el.l;
  }
  M.a = a;
  double itg = 0.0;
  for (std::int64_t z = 1; z <= M.nz; ++z) itg += 2.0 * M.az[z] * M.tz[z];
  M.it_geschlossen = itg;
  M.xs = sx / a;
  M.ys = sy / a;
  M.it_offen = t3l / 3.0;
  M.it_gesamt = M.it_offen + M.it_geschlossen;
  double ixx = 0.0, iyy = 0.0, ixy = 0.0;
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    const auto& el = M.el[e];
    ixx += el.a * (el.ym - M.ys) * (el.ym - M.ys) + el.ixx;
    iyy += el.a * (el.xm - M.xs) * (el.xm - M.xs) + el.iyy;
    ixy += el.a * (el.xm - M.xs) * (el.ym - M.ys) + el.ixy;
  }
  M.ixx = ixx;
  M.iyy = iyy;
  M.ixy = ixy;
  const double m = (ixx + iyy) / 2.0, d = (ixx - iyy) / 2.0, r = std::sqrt(d * d + ixy * ixy);
  M.i11 = m + r;
  M.i22 = m - r;
  M.alpha = -28.64788975654116 * std::atan2(ixy, d);
  // A section without bending stiffness in one direction (I22 is at least
  // the walls' own t³ terms, so this means walls of no thickness) would
  // divide by zero in the shear centre and the stresses.
  if (!(M.i22 > 1e-30) || !(ixx * iyy - ixy * ixy > 1e-60)) {
    melden("Querschnitt ohne Biegesteifigkeit (I22 = 0)");
    return 1;
  }
  for (std::int64_t e = 1; e <= M.ne; ++e) {
    auto& el = M.el[e];
    const auto& pa = M.pt[el.von];
    const auto& pe = M.pt[el.bis];
    el.rt = ((M.ys - pa.y) * (pe.x - pa.x) - (M.xs - pa.x) * (pe.y - pa.y)) / el.l;
  }
  kdw::protokoll::querschnittswerte();
  bool woelbfrei = false;
  if (woelbung(woelbfrei) != 0) return 1;
  const double c = std::cos(M.alpha * kDwGradZuRad), s = std::sin(M.alpha * kDwGradZuRad);
  for (std::int64_t p = 1; p <= M.np; ++p) {
    auto& pt = M.pt[p];
    pt.xi = c * (pt.x - M.xs) + s * (pt.y - M.ys);
    pt.eta = c * (pt.y - M.ys) - s * (pt.x - M.xs);
  }
  kdw::protokoll::schubmittelpunkt(woelbfrei);
  if (spannungen != 0) {
    spannungen_berechnen();
    kdw::protokoll::spannungen();
  }
  fertig = true;
  return 0;
}

std::int64_t kdw::modellpunkt(std::int64_t zeichnungspunkt, double x, double y, bool& neu) {
  neu = false;
  for (std::int64_t q = 1; q <= M.np; ++q)
    if (M.pt[q].zeichnungspunkt == zeichnungspunkt) return q;
  if (M.np + 1 > kMaxPunkte) return 0;
  const std::int64_t m = ++M.np;
  M.pt[m] = {};
  M.pt[m].x = x;
  M.pt[m].y = y;
  M.pt[m].zeichnungspunkt = zeichnungspunkt;
  neu = true;
  return m;
}

void kdw::schub_richtungen(std::int64_t element, int ende, double& tau1, double& tau2) {
  const auto& el = M.el[element];
  const double c = std::cos(M.alpha * kDwGradZuRad), s = std::sin(M.alpha * kDwGradZuRad);
  const double tq = M.parameter.theta_max * M.parameter.g * el.q / el.t;
  const double s1 = ende == 0 ? el.s1a : el.s1e, s2 = ende == 0 ? el.s2a : el.s2e;
  tau1 = -M.v22 * s1 / (M.i11 * el.t) - s * tq;
  tau2 = -M.v11 * s2 / (M.i22 * el.t) - c * tq;
}
