// What the design and overview sheets share: the elements of the plan in
// position order, the text styles, and the sheet's frame and header.
#include "construction/fertigteil_blatt.h"

#include <algorithm>
#include <array>
#include <set>

#include "construction/fertigteil.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "plans/check.h"

namespace kfiligran::blatt {

namespace {

auto& E = FILIGRAN_ELEMENT;
constexpr std::int64_t kZeilenMax = 10000;

// The record of identifier id of the object into the working copy.
int datensatz(std::int64_t objekt, std::int64_t id) {
  std::int64_t zeile = 0, ld = 0, m = 0, n = 0, id1 = 0, id2 = 0;
  DATFIND(zeile, kFiligranGruppe, objekt, id, 0, ld, m, n);
  if (zeile <= 0) return 1;
  return id == 1 ? RDATLES(zeile, id1, id2, platte_r::ANZAHL, m, n, &E.R[1])
                 : IDATLES(zeile, id1, id2, platte_i::ANZAHL, m, n, &E.I[1]);
}

}  // namespace

std::int64_t Elemente::kleinste() const { return posnr.empty() ? 0 : *std::min_element(posnr.begin(), posnr.end()); }
std::int64_t Elemente::groesste() const { return posnr.empty() ? 0 : *std::max_element(posnr.begin(), posnr.end()); }

int sammeln(Elemente& e) {
  e = {};
  std::vector<std::int64_t> L(kZeilenMax);
  std::int64_t n = kZeilenMax;
  GRPFIND(kFiligranGruppe, L.data(), n);
  n = std::clamp<std::int64_t>(n, 0, kZeilenMax);
  std::set<std::int64_t> gesehen;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t o = L[static_cast<std::size_t>(k)];
    if (o == 0 || !gesehen.insert(o).second) continue;
    std::int64_t z = 0, ld = 0, m = 0, s = 0;
    DATFIND(z, kFiligranGruppe, o, 1, 0, ld, m, s);
    if (z <= 0) continue;  // a support label or another drawing of the group
    if (datensatz(o, 2) != 0) return 1;
    e.objekt.push_back(o);
    e.posnr.push_back(E.i(platte_i::POSNR));
  }
  // Ascending position numbers; the k-th place of a number takes the k-th
  // element found with it, so elements sharing a number (all unnumbered
  // ones, say) each come out once.
  const std::int64_t anzahl = static_cast<std::int64_t>(e.posnr.size());
  std::vector<std::int64_t> sortiert(e.posnr.size());
  FILIGRAN_SORT_INT(anzahl, e.posnr.data(), sortiert.data());
  std::vector<bool> vergeben(e.posnr.size(), false);
  for (std::int64_t p : sortiert)
    for (std::size_t j = 0; j < e.posnr.size(); ++j)
      if (!vergeben[j] && e.posnr[j] == p) {
        vergeben[j] = true;
        e.folge.push_back(j);
        break;
      }
  return 0;
}

int lesen(const Elemente& e, std::size_t c) {
  const std::int64_t o = e.objekt[e.folge[c]];
  return datensatz(o, 2) != 0 || datensatz(o, 1) != 0 ? 1 : 0;
}

int befehl(int (*ablauf)()) {
  if (CHECK(1) != 0) return 1;
  SAVE_ATTRIBUTES();
  const int rc = ablauf();
  OBJEND();
  GRPEND();
  RESTORE_ATTRIBUTES();
  return rc;
}

void stil(Stil s) {
  // Height number, colour and line width number are the same digit.
  const std::int64_t n = s == Stil::titel ? 2 : s == Stil::kopf ? 3 : 1;
  SV_TXTATT(n, 0.0, n, 1, 5, 2, 0, 0.8, 0.0, n, 0, 0);
}

int Blatt::text(double mm_x, double mm_y, std::string_view t) const {
  std::int64_t el = 0, p = 0, ref = 0;
  double px = x(mm_x), py = y(mm_y), w = 0;
  return TEXTE(el, p, px, py, w, ref, t);
}

int Blatt::rahmen(double hoehe, std::string_view titel_utf8, std::int64_t von, std::int64_t bis) const {
  // Frame, the line under the header and the divider of the title.
  std::array<std::int64_t, 5> el{}, pk{};
  std::array<double, 5> rx = {x(0), x(190), x(190), x(0), x(0)}, ry = {y(0), y(0), y(hoehe), y(hoehe), y(0)};
  if (KANTE_POLY(5, el.data(), pk.data(), rx.data(), ry.data()) != 0) return 1;
  auto kante = [&](double xa, double ya, double xb, double yb) {
    std::int64_t k = 0, p[2] = {0, 0};
    double kx[2] = {x(xa), x(xb)}, ky[2] = {y(ya), y(yb)};
    return KANTE(k, p, kx, ky);
  };
  if (kante(0, 20, 190, 20) != 0 || kante(124, 20, 124, 0) != 0) return 1;
  // Marks at the label points, then at the text points; the header texts
  // stand on their marks' points.
  struct Stelle {
    double x, y;
  };
  constexpr Stelle marken[18] = {{4, 6},   {4, 10},  {4, 14},  {64, 6},  {64, 10}, {64, 14},
                                 {4, 18},  {128, 10}, {64, 18}, {16, 6},  {16, 10}, {16, 14},
                                 {80, 6},  {80, 10}, {80, 14}, {16, 18}, {128, 6}, {128, 18}};
  std::array<std::int64_t, 18> punkt{};
  for (std::size_t k = 0; k < 18; ++k) {
    std::int64_t m = 0;
    double mx = x(marken[k].x), my = y(marken[k].y);
    if (MARKE(m, punkt[k], mx, my) != 0) return 1;
  }
  auto auf_marke = [&](std::size_t k, std::string_view t) {
    std::int64_t el1 = 0, ref = 0;
    double tx = x(marken[k].x), ty = y(marken[k].y), w = 0;
    return TEXTE(el1, punkt[k], tx, ty, w, ref, t);
  };
  const auto& K = FILIGRAN_VORBELEGUNG.PLANKOPF_TEXTE;
  auto kopf = [&](std::size_t i) { return std::string_view(K[i - 1]).substr(0, 30); };
  stil(Stil::normal);
  const std::pair<std::size_t, std::string> texte[] = {
      {0, "BV:"},          {1, "BT:"},      {2, "Bea:"},        {3, "AG:"},          {5, "Auf.Nr.:"},
      {6, "Dat:"},         {7, kbase::L1(titel_utf8)},          {9, std::string(kopf(1))},
      {10, std::string(kopf(3))}, {11, std::string(kopf(5))},   {12, std::string(kopf(2))},
      {14, std::string(kopf(6))}, {15, std::string(kopf(7))},   {16, std::string(kopf(8))}};
  for (const auto& [k, t] : texte)
    if (auf_marke(k, t) != 0) return 1;
  stil(Stil::kopf);
  using kfiligran::zahl;
  return auf_marke(17, "POS " + zahl(von) + " - " + zahl(bis));
}

}  // namespace kfiligran::blatt
