#include "solver/membrane/records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

int membrane::write_result_record(const float* v, int n) {
  const std::int64_t len = std::max<std::int64_t>(detail::sulmio::record_length(tapes.lmom), 0);
  ++strrec.counter;
  std::vector<unsigned char> rec(static_cast<std::size_t>(len), 0);
  bool ok = len >= 4 * n;
  for (int i = 0; ok && i < n; ++i) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v[i], 4);
    for (int b = 0; b < 4; ++b) rec[4 * i + b] = static_cast<unsigned char>(u >> (8 * b));
  }
  if (!ok || detail::sulmio::write_direct(tapes.lmom, strrec.counter, rec.data(), rec.size()) != 0) {
    detail::prot(detail::FreeLine("Fehler beim Schreiben der Elementergebnisse, Satz ") << strrec.counter);
    return 1;
  }
  return 0;
}
