// A hand-made evaluation model for the result plots: nodes, element groups
// (plates, plane elements, plate springs), the evaluation's arrays filled
// as the model reader fills them, and an element result file "<base>.mom"
// written here in the solver's record layout (4-byte reals, 36-byte
// records; per element first its integration-point records, filled with
// 999 so that a reader that does not pass over them shows it, then one
// record per node).
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/auswertung/zustand.h"

namespace awhtest {

using I8 = std::int64_t;

struct ErgebnisGruppe {
  I8 typ = 13;
  std::vector<std::vector<I8>> elemente;  // node numbers per element
  I8 ordnung = 2;                         // word 6
  I8 ausgabe = 1;                         // word 16
};

// value(load case, node, component 1..5) of a node record; spring(load case,
// group, element) the three values of a spring record.
using Knotenwert = std::function<double(I8, I8, int)>;
using Federwert = std::function<std::array<double, 3>(I8, I8, I8)>;

struct ErgebnisModell {
  std::vector<double> x{0}, y{0};
  std::vector<ErgebnisGruppe> gruppen;
  I8 lastfaelle = 1;

  I8 knoten(double px, double py) {
    x.push_back(px), y.push_back(py);
    return static_cast<I8>(x.size()) - 1;
  }
  // nx x ny quadrilaterals of side h from (x0, y0), nodes row by row
  // (numbers from the next free one), elements counter-clockwise.
  std::vector<std::vector<I8>> netz(int nx, int ny, double h, double x0 = 0, double y0 = 0) {
    const I8 erster = static_cast<I8>(x.size());
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) knoten(x0 + i * h, y0 + j * h);
    std::vector<std::vector<I8>> e;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const I8 k = erster + j * (nx + 1) + i;
        e.push_back({k, k + 1, k + nx + 2, k + nx + 1});
      }
    return e;
  }
  // Records per element and load case, as the solver writes them.
  static I8 saetze(const ErgebnisGruppe& g, std::size_t knotenzahl) {
    if (g.typ == 15) return 1;
    const I8 n = static_cast<I8>(knotenzahl);
    const I8 ip = n == 4 ? g.ordnung * g.ordnung : g.typ == 13 ? g.ordnung + 2 : 1;
    return ip + n;
  }

  // The evaluation's state for this model (picture placed at the model's
  // own coordinates).
  void uebernehmen(const std::string& basis, double diagonale) const {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    z = AUSW_ZUSTAND_t{};
    m = AUSW_MODELL_t{};
    AUSW_GRUPPEN = {};
    const I8 numnp = static_cast<I8>(x.size()) - 1;
    z.db_kopf[1] = numnp;
    z.db_kopf[5] = lastfaelle;
    z.db_kopf[9] = static_cast<I8>(gruppen.size());
    z.MAXNDF = 6;
    z.isys = 3;
    z.mom_recl = 36;
    z.diagonale = diagonale;
    z.bild_gesetzt = 1;
    z.modell_geladen = 1;
    AUSW_DATEINAMEN.basis = kbase::pad(basis, 1024);
    m.x = x, m.y = y, m.z.assign(x.size(), 0.0);
    m.xp = x, m.yp = y;
    m.id.assign(std::size_t(6 * numnp + 1), 1);
    m.ipoint = {0}, m.inz = {0}, m.gpoint = {0}, m.numegr = {0}, m.groups_to_plot = {0};
    m.group.resize(gruppen.size() + 1);
    I8 r = 0;
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
      const auto& gr = gruppen[g];
      auto& p = AUSW_GRUPPEN.npar[g + 1];
      p[1] = gr.typ, p[6] = gr.ordnung, p[7] = 1, p[16] = gr.ausgabe;
      m.gpoint.push_back(static_cast<I8>(m.ipoint.size()));
      m.numegr.push_back(r + 1);
      m.groups_to_plot.push_back(static_cast<I8>(g + 1));
      for (const auto& e : gr.elemente) {
        m.ipoint.push_back(static_cast<I8>(m.inz.size()));
        m.inz.insert(m.inz.end(), e.begin(), e.end());
        if (gr.ausgabe != 0) r += saetze(gr, e.size());
      }
    }
    m.gpoint.push_back(static_cast<I8>(m.ipoint.size()));
    m.ipoint.push_back(static_cast<I8>(m.inz.size()));
    m.numegr.push_back(r + 1);
    z.db_kopf[14] = r;
    z.ngroups_to_plot = static_cast<I8>(gruppen.size());
  }

  // The element result file of all load cases; `abschneiden` bytes cut off
  // its end.
  void mom(const std::filesystem::path& datei, const Knotenwert& wert, const Federwert& feder = {},
           std::size_t abschneiden = 0) const {
    std::string b;
    auto satz = [&b](std::array<double, 9> v) {
      for (double w : v) {
        const float f = static_cast<float>(w);
        b.append(reinterpret_cast<const char*>(&f), 4);
      }
    };
    for (I8 l = 1; l <= lastfaelle; ++l)
      for (std::size_t g = 0; g < gruppen.size(); ++g) {
        const auto& gr = gruppen[g];
        if (gr.ausgabe == 0) continue;
        for (std::size_t e = 0; e < gr.elemente.size(); ++e) {
          if (gr.typ == 15) {
            const auto f = feder(l, static_cast<I8>(g + 1), static_cast<I8>(e + 1));
            satz({f[0], f[1], f[2], 0, 0, 0, 0, 0, 0});
            continue;
          }
          const I8 ip = saetze(gr, gr.elemente[e].size()) - static_cast<I8>(gr.elemente[e].size());
          for (I8 i = 0; i < ip; ++i) satz({999, 999, 999, 999, 999, 999, 999, 999, 999});
          for (I8 k : gr.elemente[e]) satz({wert(l, k, 1), wert(l, k, 2), wert(l, k, 3), wert(l, k, 4), wert(l, k, 5), 0, 0, 0, 0});
        }
      }
    b.resize(b.size() - std::min(abschneiden, b.size()));
    std::ofstream(datei, std::ios::binary) << b;
  }
};

}  // namespace awhtest
