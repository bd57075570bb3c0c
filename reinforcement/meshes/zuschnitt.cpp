#include "reinforcement/meshes/zuschnitt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kmatten {

void teile_sortieren(std::vector<Teilmatte>& t) {
  // Selection of the tallest, the first of equal heights; equal heights are
  // never exchanged with each other (the order the plans depend on).
  const std::size_t n = t.size();
  for (std::size_t k = 0; k + 1 < n; ++k) {
    std::size_t m = k + 1;
    for (std::size_t j = k + 2; j < n; ++j)
      if (t[j].hoehe > t[m].hoehe) m = j;
    if (t[m].hoehe > t[k].hoehe) std::swap(t[k], t[m]);
  }
}

namespace {

// The parts still to place, in sorted order, as a doubly linked list.
struct Offen {
  std::vector<std::int64_t> vor, nach;  // indices into the parts, -1 none
  std::int64_t erster = -1, letzter = -1, anzahl = 0;
  explicit Offen(const std::vector<Teilmatte>& t) : vor(t.size(), -1), nach(t.size(), -1) {
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i].anzahl <= 0) continue;
      const auto k = std::int64_t(i);
      vor[i] = letzter;
      if (letzter >= 0)
        nach[std::size_t(letzter)] = k;
      else
        erster = k;
      letzter = k;
      ++anzahl;
    }
  }
  void entfernen(std::int64_t k) {
    const auto i = std::size_t(k);
    if (vor[i] >= 0)
      nach[std::size_t(vor[i])] = nach[i];
    else
      erster = nach[i];
    if (nach[i] >= 0)
      vor[std::size_t(nach[i])] = vor[i];
    else
      letzter = vor[i];
    --anzahl;
  }
};

}  // namespace

void packen(std::vector<Teilmatte>& t, double B, double H, double iso, std::vector<Schnittplan>& plaene) {
  Offen offen(t);
  while (offen.anzahl > 0) {
    // A new stock mesh.
    plaene.push_back({});
    Schnittplan& plan = plaene.back();
    double cw = B, ch = H, nw = B, nh = H;
    bool F = false, T = false, exakt = true;
    int n = 0, s = 1;
    auto masse = [&](std::int64_t k, double& a, double& b) {
      const Teilmatte& p = t[std::size_t(k)];
      a = T ? p.hoehe : p.breite;
      b = T ? p.breite : p.hoehe;
    };
    auto passt = [&](std::int64_t k) {
      double a = 0, b = 0;
      masse(k, a, b);
      if (!F && b <= H / 2.0 && !(std::fabs(B - a) <= 0.01)) return false;
      if (exakt && !(ch - b <= 0.01)) return false;
      return cw - a > -0.01 && ch - b > -0.01;
    };
    auto suchen = [&]() -> std::int64_t {
      if (n == 0 || F || !exakt) {
        for (std::int64_t k = offen.erster; k >= 0; k = offen.nach[std::size_t(k)])
          if (passt(k)) return k;
      } else {
        for (std::int64_t k = offen.letzter; k >= 0; k = offen.vor[std::size_t(k)])
          if (passt(k)) return k;
      }
      return -1;
    };
    for (;;) {
      const std::int64_t k = suchen();
      if (k >= 0) {
        double a = 0, b = 0;
        masse(k, a, b);
        Teilmatte& p = t[std::size_t(k)];
        p.anzahl = 0;
        if (T) std::swap(p.hoehe, p.breite);
        plan.teil[std::size_t(n++)] = k + 1;
        plan.anzahl = 1;
        p.x = B - cw;
        p.y = H - ch;
        offen.entfernen(k);
        const double rw = cw - a, rh = ch - b;
        if (std::max(0.0, rw) <= 0.01) {
          // The shelf is full: the next cell is the next shelf, just under
          // the tallest part of this one.
          ch = std::min(std::max(0.0, rh), nh);
          cw = nw;
          nh = ch;
        } else {
          cw = std::max(0.0, rw);
          nh = std::min(nh, rh);
          // No part left fits under this one: that room is given up, the
          // next shelf region is the strip to its right at full height.
          // (Unturned the lowest part left is the last in sorted order.)
          bool alle_hoeher = true;
          if (!T && offen.letzter >= 0) alle_hoeher = t[std::size_t(offen.letzter)].hoehe > rh;
          for (std::int64_t j = T ? offen.erster : -1; j >= 0 && alle_hoeher; j = offen.nach[std::size_t(j)]) {
            double aj = 0, bj = 0;
            masse(j, aj, bj);
            alle_hoeher = bj > rh;
          }
          if (alle_hoeher) {
            F = true;
            nh = ch;
            nw = nw - a;
          }
        }
        if (offen.anzahl == 0) return;
        if ((ch < 0.01 && cw < 0.01) || n == kPlanTeile) break;
        exakt = true;
        continue;
      }
      if (exakt) {
        exakt = false;
        continue;
      }
      if (!F) {
        F = true;
        continue;
      }
      if (s <= 13 && ch > 0.01 && cw > 0.01) {
        // The next shelf region. When it is the cell already scanned the
        // scan cannot change: the remaining moves are used up at once.
        const bool gleich = cw == nw && ch == nh;
        ++s;
        cw = nw;
        ch = nh;
        if (gleich) s = 14;
        continue;
      }
      // Turning, once per stock mesh, for meshes of nearly equal steel both
      // ways; otherwise the stock mesh is closed.
      if (!T && iso <= 0.5) {
        T = true;
        exakt = false;
        continue;
      }
      break;
    }
    if (n == 0) {
      // Cannot happen while every part fits an empty stock mesh; the part
      // is left out rather than looping.
      plaene.pop_back();
      return;
    }
  }
}

void plaene_zusammenfassen(const std::vector<Teilmatte>& t, std::vector<Schnittplan>& plaene) {
  auto gleiche_teile = [&](std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return a == b;
    const Teilmatte& p = t[std::size_t(a - 1)];
    const Teilmatte& q = t[std::size_t(b - 1)];
    return std::fabs(p.hoehe - q.hoehe) < 0.01 && std::fabs(p.breite - q.breite) < 0.01 && p.position == q.position;
  };
  auto gleich = [&](const Schnittplan& p, const Schnittplan& q) {
    std::array<bool, kPlanTeile> belegt{};
    for (int i = 0; i < kPlanTeile; ++i) {
      int j = 0;
      while (j < kPlanTeile && (belegt[std::size_t(j)] || !gleiche_teile(p.teil[std::size_t(i)], q.teil[std::size_t(j)])))
        ++j;
      if (j == kPlanTeile) return false;
      belegt[std::size_t(j)] = true;
    }
    return true;
  };
  // Plans removed are marked (count -1) and dropped at the end, so the
  // order of the comparisons is the one of moving the later plans up.
  std::vector<bool> weg(plaene.size(), false);
  for (std::size_t p = 0; p < plaene.size(); ++p) {
    if (weg[p]) continue;
    for (std::size_t q = p + 1; q < plaene.size(); ++q) {
      if (weg[q] || !gleich(plaene[p], plaene[q])) continue;
      plaene[p].anzahl += 1;
      weg[q] = true;
    }
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < plaene.size(); ++i)
    if (!weg[i]) plaene[k++] = plaene[i];
  plaene.resize(k);
}

void schnittplaene(std::vector<Teilmatte>& t, double B, double H, double iso, std::vector<Schnittplan>& plaene) {
  teile_sortieren(t);
  plaene.clear();
  // Parts of stock size: a plan each.
  for (std::size_t i = 0; i < t.size(); ++i) {
    Teilmatte& p = t[i];
    if (p.anzahl > 0 && std::fabs(H - p.hoehe) < 0.01 && std::fabs(B - p.breite) < 0.01) {
      Schnittplan plan;
      plan.anzahl = p.anzahl;
      plan.teil[0] = std::int64_t(i + 1);
      p.x = p.y = 0.0;
      p.anzahl = -1;
      plaene.push_back(plan);
    }
  }
  packen(t, B, H, iso, plaene);
  plaene_zusammenfassen(t, plaene);
}

}  // namespace kmatten
