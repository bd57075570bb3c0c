#include "drawing/zeilenkaesten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/drawdb/fields.h"

namespace kzeichnen {
namespace {

enum Stand : std::uint8_t {
  kAus = 0,     // not of the four types, or beyond the element count
  kKasten = 1,  // with a box
  kImmer = 2,   // without a box: taken at every place
};

// What the pass needs of one row.
struct Zeile {
  Stand stand = kAus;
  bool dabei = false;      // layer (column 6) > 0
  bool gross = false;      // box in the list of the large ones, not in the cells
  std::int8_t ziffer = 0;  // scale digit of the attribute word
  std::int64_t p0 = 0, p1 = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Zeile lesen(std::int64_t r) {
  const E_FELD_t& E = E_FELD;
  const P_FELD_t& Pf = P_FELD;
  Zeile z;
  if (r > E.anzahl) return z;
  const std::int64_t typ = E.I(r, 1);
  if (typ != kdb::TYP_KANTE && typ != kdb::TYP_KREIS && typ != kdb::TYP_ELLIPSE && typ != kdb::TYP_KURVE) return z;
  z.stand = kImmer;
  z.p0 = E.I(r, 7), z.p1 = E.I(r, 8);
  z.dabei = E.I(r, 6) > 0;
  z.ziffer = static_cast<std::int8_t>(kdb::ziffer(E.I(r, 2), 6));
  auto punkt = [&](std::int64_t p) { return Pf.in_use_range(p); };
  auto laenge = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
  if (typ == kdb::TYP_KANTE && punkt(z.p0) && punkt(z.p1)) {
    const double ax = Pf.X(z.p0), bx = Pf.X(z.p1), ay = Pf.Y(z.p0), by = Pf.Y(z.p1);
    z.stand = kKasten;
    z.x0 = std::min(ax, bx), z.x1 = std::max(ax, bx), z.y0 = std::min(ay, by), z.y1 = std::max(ay, by);
  } else if (typ == kdb::TYP_KREIS && punkt(z.p0)) {
    const std::int64_t art = E.I(r, 11);
    const double wert = E.R(r, 1), x = Pf.X(z.p0), y = Pf.Y(z.p0);
    double rad = -1;
    if (art == 1 && punkt(z.p1))
      rad = laenge(Pf.X(z.p1) - x, Pf.Y(z.p1) - y);
    else if (art == 3)
      rad = std::fabs(wert);
    else if (art == 6 && punkt(z.p1))  // the arc lies within a diameter of its start
      rad = 2 * (std::fabs(wert) + laenge(Pf.X(z.p1) - x, Pf.Y(z.p1) - y));
    if (rad >= 0) {
      z.stand = kKasten;
      z.x0 = x - rad, z.x1 = x + rad, z.y0 = y - rad, z.y1 = y + rad;
    }
  }
  return z;
}

bool ausserhalb(const Zeile& z, double x0, double y0, double x1, double y1) {
  return z.x1 < x0 || z.x0 > x1 || z.y1 < y0 || z.y0 > y1;
}

// The row at the place: taken (true), or passed over for its box (drinnen
// false) or not at all.
bool nehmen(const Zeile& z, double x0, double y0, double x1, double y1, std::int64_t massstab, bool& ueber) {
  ueber = false;
  if (z.stand == kAus || !z.dabei || z.ziffer != massstab) return false;
  if (z.stand == kKasten && ausserhalb(z, x0, y0, x1, y1)) {
    ueber = true;
    return false;
  }
  return true;
}

// Cell number of a coordinate, false beyond the usable range (or NaN).
bool zelle_von(double v, double zelle, std::int64_t& i) {
  const double q = std::floor(v / zelle);
  if (!(std::fabs(q) < 1e15)) return false;
  i = static_cast<std::int64_t>(q);
  return true;
}

std::uint64_t zellen_hash(std::int64_t ix, std::int64_t iy) {
  std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

// A box over more cells than this goes to the list of the large ones.
constexpr std::int64_t kZellenJeKasten = 64;
// A place over more cells than this is answered by a pass over the kept rows.
constexpr std::int64_t kZellenJeOrt = 4096;

// The kept index. Per row what the pass reads of it; the boxes in cells of
// a grid hashed into buckets (chains of entries: row, next entry); the rows
// by their points (chains per point number), so that a point moved reaches
// the rows that end there. Entries are checked when used (a row changed
// since is passed over or taken for what it is now), so a row is entered
// again only where it changed; the chains are built afresh when the stale
// entries outgrow the live ones. Refreshed from the change records of both
// fields: the rows in the range written since, the rows at the points in
// the range moved since, and the rows and points between an old and a new
// count; a range over half the field builds it all afresh.
class Index {
 public:
  void fragen(double x0, double y0, double x1, double y1, std::int64_t massstab, std::vector<std::int64_t>& zeilen,
              bool& alles) {
    auffrischen();
    zeilen.clear();
    std::int64_t drinnen = 0;
    const std::uint32_t stempel = neuer_stempel();
    const std::int64_t n = E_FELD.anzahl;
    auto sehen = [&](std::int64_t r) {
      if (r < 1 || r > n || stempel_von_[std::size_t(r)] == stempel) return;
      stempel_von_[std::size_t(r)] = stempel;
      bool ueber = false;
      const Zeile& z = z_[std::size_t(r)];
      if (!nehmen(z, x0, y0, x1, y1, massstab, ueber)) return;
      if (z.stand == kKasten) ++drinnen;
      zeilen.push_back(r);
    };
    std::int64_t ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
    const bool zellen = zelle_von(x0, zelle_, ix0) && zelle_von(x1, zelle_, ix1) && zelle_von(y0, zelle_, iy0) &&
                        zelle_von(y1, zelle_, iy1) && ix1 >= ix0 && iy1 >= iy0 &&
                        (ix1 - ix0 + 1) <= kZellenJeOrt / (iy1 - iy0 + 1);
    if (!zellen) {
      for (std::int64_t r = 1; r <= n; ++r) sehen(r);
    } else {
      for (std::int64_t ix = ix0; ix <= ix1; ++ix)
        for (std::int64_t iy = iy0; iy <= iy1; ++iy)
          for (std::int32_t e = kopf_[zellen_hash(ix, iy) & maske_]; e >= 0; e = en_[std::size_t(e)])
            sehen(ez_[std::size_t(e)]);
      for (const std::int32_t r : gross_) sehen(r);
      for (const std::int32_t r : immer_) sehen(r);
      std::sort(zeilen.begin(), zeilen.end());
    }
    const std::int64_t alle = massstab >= -9 && massstab <= 9 ? zahl_[std::size_t(massstab + 9)] : 0;
    alles = drinnen == alle;
  }

 private:
  bool gebaut_ = false;
  std::int64_t e_anzahl_ = 0, p_anzahl_ = 0;
  std::vector<Zeile> z_;  // by row
  std::vector<std::uint32_t> stempel_von_;
  std::uint32_t stempel_ = 0;
  // Rows with a box and a layer > 0, by scale digit (-9..9).
  std::array<std::int64_t, 19> zahl_{};
  std::int64_t lebend_ = 0;  // rows of the four types
  double zelle_ = 1;
  std::vector<std::int32_t> kopf_;    // first entry per bucket, -1 none
  std::vector<std::int32_t> ez_, en_;  // entry: row, next entry
  std::size_t maske_ = 0;
  std::vector<std::int32_t> gross_, immer_;
  std::vector<std::int32_t> pkopf_;    // first entry per point number, -1 none
  std::vector<std::int32_t> pz_, pn_;  // entry: row, next entry

  // A mark no row carries yet (rows seen in a pass get it).
  std::uint32_t neuer_stempel() {
    if (++stempel_ == 0) {
      std::fill(stempel_von_.begin(), stempel_von_.end(), 0u);
      stempel_ = 1;
    }
    return stempel_;
  }

  void zaehlen(const Zeile& z, std::int64_t d) {
    if (z.stand != kAus) lebend_ += d;
    if (z.stand == kKasten && z.dabei) zahl_[std::size_t(z.ziffer + 9)] += d;
  }

  void platz(std::int64_t r) {
    if (std::size_t(r) >= z_.size()) {
      const std::size_t n = std::max<std::size_t>(std::size_t(r) + 1, 2 * z_.size());
      z_.resize(n);
      stempel_von_.resize(n, 0u);
    }
  }

  void an_punkt(std::int64_t p, std::int64_t r) {
    if (p < 1 || p > kdb::kPointRows) return;
    if (std::size_t(p) >= pkopf_.size())
      pkopf_.resize(std::max<std::size_t>(std::size_t(p) + 1, 2 * pkopf_.size()), -1);
    pz_.push_back(std::int32_t(r));
    pn_.push_back(pkopf_[std::size_t(p)]);
    pkopf_[std::size_t(p)] = std::int32_t(pz_.size() - 1);
  }

  void in_zellen(std::int64_t r) {
    Zeile& z = z_[std::size_t(r)];
    std::int64_t ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
    z.gross = !(zelle_von(z.x0, zelle_, ix0) && zelle_von(z.x1, zelle_, ix1) && zelle_von(z.y0, zelle_, iy0) &&
                zelle_von(z.y1, zelle_, iy1) && ix1 >= ix0 && iy1 >= iy0 &&
                (ix1 - ix0 + 1) <= kZellenJeKasten / (iy1 - iy0 + 1));
    if (z.gross) {
      gross_.push_back(std::int32_t(r));
      return;
    }
    for (std::int64_t ix = ix0; ix <= ix1; ++ix)
      for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
        std::int32_t& k = kopf_[zellen_hash(ix, iy) & maske_];
        ez_.push_back(std::int32_t(r));
        en_.push_back(k);
        k = std::int32_t(ez_.size() - 1);
      }
  }

  // Row r read again and entered where it changed.
  void neu(std::int64_t r) {
    platz(r);
    Zeile& z = z_[std::size_t(r)];
    const Zeile alt = z;
    z = lesen(r);
    zaehlen(alt, -1);
    zaehlen(z, +1);
    if (z.stand == kAus) return;
    if (alt.stand == kAus || alt.p0 != z.p0 || alt.p1 != z.p1) {
      an_punkt(z.p0, r);
      if (z.p1 != z.p0) an_punkt(z.p1, r);
    }
    if (z.stand == kImmer) {
      if (alt.stand != kImmer) immer_.push_back(std::int32_t(r));
    } else if (alt.stand != kKasten || alt.x0 != z.x0 || alt.x1 != z.x1 || alt.y0 != z.y0 || alt.y1 != z.y1) {
      in_zellen(r);
    } else {
      z.gross = alt.gross;
    }
  }

  // Every row read and entered afresh.
  void aufbauen() {
    const std::int64_t n = E_FELD.anzahl;
    z_.assign(std::size_t(n) + 1, Zeile{});
    stempel_von_.assign(std::size_t(n) + 1, 0u);
    stempel_ = 0;
    zahl_.fill(0);
    lebend_ = 0;
    std::vector<double> weiten;
    for (std::int64_t r = 1; r <= n; ++r) {
      Zeile& z = z_[std::size_t(r)];
      z = lesen(r);
      zaehlen(z, +1);
      const double w = std::max(z.x1 - z.x0, z.y1 - z.y0);
      if (z.stand == kKasten && std::isfinite(w)) weiten.push_back(w);
    }
    // A cell about twice the middle box size.
    zelle_ = 1;
    if (!weiten.empty()) {
      auto mitte = weiten.begin() + std::ptrdiff_t(weiten.size() / 2);
      std::nth_element(weiten.begin(), mitte, weiten.end());
      if (*mitte > 0 && std::isfinite(2 * *mitte)) zelle_ = 2 * *mitte;
    }
    eintragen();
    e_anzahl_ = n;
    p_anzahl_ = P_FELD.anzahl;
    gebaut_ = true;
  }

  // The cells, lists and point chains from the rows kept.
  void eintragen() {
    std::size_t eimer = 1024;
    while (eimer < 2 * std::size_t(lebend_)) eimer *= 2;
    kopf_.assign(eimer, -1);
    maske_ = eimer - 1;
    ez_.clear(), en_.clear(), gross_.clear(), immer_.clear(), pz_.clear(), pn_.clear();
    std::fill(pkopf_.begin(), pkopf_.end(), -1);
    for (std::size_t r = 1; r < z_.size(); ++r) {
      const Zeile& z = z_[r];
      if (z.stand == kAus) continue;
      an_punkt(z.p0, std::int64_t(r));
      if (z.p1 != z.p0) an_punkt(z.p1, std::int64_t(r));
      if (z.stand == kImmer)
        immer_.push_back(std::int32_t(r));
      else
        in_zellen(std::int64_t(r));
    }
  }

  void auffrischen() {
    std::int64_t ev = 0, eb = 0, pv = 0, pb = 0;
    E_FELD.aenderungen_nehmen(ev, eb);
    P_FELD.aenderungen_nehmen(pv, pb);
    const std::int64_t ne = E_FELD.anzahl, np = P_FELD.anzahl;
    if (ne != e_anzahl_) ev = std::min(ev, std::min(ne, e_anzahl_) + 1), eb = std::max(eb, std::max(ne, e_anzahl_));
    if (np != p_anzahl_) pv = std::min(pv, std::min(np, p_anzahl_) + 1), pb = std::max(pb, std::max(np, p_anzahl_));
    ev = std::max<std::int64_t>(ev, 1), pv = std::max<std::int64_t>(pv, 1);
    eb = std::min(eb, std::max(ne, std::int64_t(z_.size()) - 1));
    pb = std::min(pb, std::int64_t(pkopf_.size()) - 1);
    if (!gebaut_ || (eb >= ev && eb - ev >= ne / 2 + 64)) {
      aufbauen();
      return;
    }
    // Each row once (a new row also ends at new points).
    const std::uint32_t runde = neuer_stempel();
    for (std::int64_t r = ev; r <= eb; ++r) {
      neu(r);
      stempel_von_[std::size_t(r)] = runde;
    }
    for (std::int64_t p = pv; p <= pb; ++p)
      for (std::int32_t e = pkopf_[std::size_t(p)]; e >= 0; e = pn_[std::size_t(e)]) {
        const std::int64_t r = pz_[std::size_t(e)];
        const Zeile& z = z_[std::size_t(r)];
        if (z.stand == kAus || (z.p0 != p && z.p1 != p) || stempel_von_[std::size_t(r)] == runde) continue;
        neu(r);
        stempel_von_[std::size_t(r)] = runde;
      }
    e_anzahl_ = ne;
    p_anzahl_ = np;
    // Stale entries outgrowing the live ones: entered afresh.
    const std::size_t grenze = 8 * std::size_t(lebend_) + 4096;
    if (ez_.size() > 2 * grenze || pz_.size() > grenze || gross_.size() + immer_.size() > grenze) eintragen();
  }
};

Index& index() {
  static Index i;
  return i;
}

}  // namespace

void zeilen_am_ort(double x0, double y0, double x1, double y1, std::int64_t massstab, std::vector<std::int64_t>& zeilen,
                   bool& alles) {
  index().fragen(x0, y0, x1, y1, massstab, zeilen, alles);
}

void zeilen_am_ort_durchgehen(double x0, double y0, double x1, double y1, std::int64_t massstab,
                              std::vector<std::int64_t>& zeilen, bool& alles) {
  zeilen.clear();
  alles = true;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    bool ueber = false;
    if (nehmen(lesen(r), x0, y0, x1, y1, massstab, ueber))
      zeilen.push_back(r);
    else if (ueber)
      alles = false;
  }
}

}  // namespace kzeichnen
