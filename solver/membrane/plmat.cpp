#include "solver/membrane/plmat.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "solver/libs/history.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

namespace plmat {

std::int64_t& word(int k) { return dimelt.w[static_cast<std::size_t>(k)]; }

int read_history(std::int32_t* a, int stream) {
  if (el.npar[7] <= 1) return 0;
  return NLREAD(a, a + word(1), block_length(), stream, 1);
}

int write_history(std::int32_t* a, int stream) { return NLWRIT(a, a + word(1), block_length(), stream, 2); }

int nstr(int model) {
  if (model == 6 || model == 15 || model == 16 || model == 17) return 3;
  return el.npar[4] == 0 ? 4 : 3;
}

int points() { return el.npar[6] * el.npar[6] * el.npar[10] * el.npar[10]; }

int history_words(int model, int n, int* w) {
  int k = 0;
  auto put = [&](int arrays, int words) {
    for (int i = 0; i < arrays; ++i) w[k++] = words;
  };
  const int R = 2;  // words of an 8-byte real
  switch (model) {
    case 2: put(8, R * (n - 1)); put(1, R * n * n); put(1, n - 1); break;
    case 3: put(1, R * n * n); put(11, R * (n - 1)); break;
    case 4: case 10: put(1, R * n * n); put(11, R * (n - 1)); put(2, R); put(2, R * (n - 1)); break;
    case 5: put(1, 2 * R); break;
    case 6: put(1, 9 * R); put(2, 3 * R); put(7, 2 * R); put(1, 3 * R); put(1, 2 * R); break;
    case 9: put(1, R * n * n); put(4, R * n); put(1, 1); put(7, R * n); break;
    case 12: put(1, R * n * n); break;
    case 13: put(1, R * n * n); put(1, n); put(1, R); put(2, R * n); break;
    case 14: put(1, R * n * n); put(4, 2 * R); put(2, R); break;
    case 15: put(1, 9 * R); put(1, R); put(2, 3 * R); put(2, 2 * R); put(3, R); break;
    case 16: put(1, 9 * R); put(2, 1); put(1, R); break;
    case 17: put(1, 9 * R); put(5, R); break;
    default: break;
  }
  return k;
}

int lay_out(std::int64_t fb, int model) {
  int words[16];
  const int count = history_words(model, nstr(model), words);
  return lay_out(fb, words, count);
}

int lay_out(std::int64_t fb, const int* words_per_point, int count, std::int64_t npoints) {
  const std::int64_t np = npoints < 0 ? points() : npoints;
  std::int64_t w = fb;
  for (int k = 1; k <= count; ++k) {
    word(k) = w;
    w += np * words_per_point[k - 1];
  }
  word(count + 1) = w;
  block_length() = w - fb;
  if (w > dim.mtot) {
    ERROR(w - dim.mtot, 5);
    return 1;
  }
  dim.w[39] = std::max(dim.w[39], block_length());
  return 0;
}

double rd(const std::int32_t* a, std::int64_t w) {
  double v;
  std::memcpy(&v, a + w, sizeof v);
  return v;
}
void wr(std::int32_t* a, std::int64_t w, double v) { std::memcpy(a + w, &v, sizeof v); }

const double* current_set(const std::int32_t* a) {
  // model 9 holds up to 99 points per direction
  static std::vector<double> values;
  const int nc = el.npar[9];
  const std::int64_t k = set();
  if (k < 1 || k > el.npar[3] || nc < 1) return nullptr;
  values.resize(static_cast<std::size_t>(nc));
  const std::int64_t mb = dim.group_start;
  for (int c = 0; c < nc; ++c)
    values[static_cast<std::size_t>(c)] = rd(a, mb + 2 * (static_cast<std::int64_t>(nc) * (k - 1) + c));
  return values.data();
}

void fetch_tangent(const std::int32_t* a, std::int64_t arr, int n) {
  const std::int64_t p = strain2.ipoint;
  const std::int64_t base = arr + 2 * (p - 1) * n * n;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) strain2.D[(i - 1) + 4 * (j - 1)] = rd(a, base + 2 * ((j - 1) * n + (i - 1)));
}

}  // namespace plmat

int AREAELEM(int element, int& nnode, const double* xy, double& area, int ityp) {
  (void)element;
  const int n = nnode;
  if (n < 1) return detail::fail("<MEMBRANE> AreaElem");
  int order[25];
  int m = 0;
  // boundary ring of the codes 10 to 18 (numbered first, counter-clockwise)
  static const int ring[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 12, 14, 12, 14, 8, 12, 16, 10};
  if (ityp >= 10 && ityp <= 18) {
    for (int k = 1; k <= ring[ityp]; ++k) order[m++] = k;
  } else if (n <= 4) {
    for (int k = 1; k <= n; ++k) order[m++] = k;
  } else if (n == 8 || (n == 9 && ityp == 9)) {
    for (int k : {1, 5, 2, 6, 3, 7, 4, 8}) order[m++] = k;
  } else if (n == 25) {
    for (int k = 1; k <= 16; ++k) order[m++] = k;
  } else {
    // no boundary order of its own: the four corner nodes of the layout
    static const int c10[4] = {1, 4, 6, 9}, c12[4] = {1, 4, 7, 10}, c14[4] = {1, 4, 8, 11}, c15[4] = {1, 3, 7, 9},
                     c4[4] = {1, 2, 3, 4};
    const int* c = c4;
    switch (n) {
      case 10: c = c10; break;
      case 12: case 16: c = c12; break;
      case 14: case 20: c = c14; break;
      case 15: c = c15; break;
      default: break;
    }
    for (int k = 0; k < 4; ++k) order[m++] = c[k];
  }
  area = 0;
  for (int i = 0; i < m; ++i) {
    const int p = order[i] - 1, q = order[(i + 1) % m] - 1;
    area += 0.5 * (xy[2 * p] * xy[2 * q + 1] - xy[2 * q] * xy[2 * p + 1]);
  }
  return 0;
}
