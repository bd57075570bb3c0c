// The beam family's material interface: one 8-byte history value per
// group, laid out directly behind the group block through the material
// frame's words of `dimelt`. The beam's laws (the elastic member and the
// plastic hinges) live in the group routines and need no history, so the
// run does not reach these routines; they stand ready for a law with a
// history value.
#include "solver/bthalt/bthii.h"
#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/protocol.h"

strain12_t strain12;

int STST12(std::int32_t* a, int model) {
  detail::trace("<BTHII> STST12");
  if (model == 2) return 0;
  if (model != 1 || ELT1D12(a) != 0) return detail::fail("<BTHII> STST12");
  return 0;
}

int ELT1D12(std::int32_t* a) {
  detail::trace("<BTHII> ELT1D12");
  const std::int64_t w = plmat::word(1);
  const int rc = plmat::mode() == 2 ? MA1M122(w, a) : MA1M121(w);
  if (rc != 0) return detail::fail("<BTHII> ELT1D12");
  return 0;
}

int ILT1D12(std::int32_t* a) {
  detail::trace("<BTHII> ILT1D12");
  const int words[1] = {2};
  if (plmat::lay_out(dim.group_end, words, 1, 1) != 0) return detail::fail("<BTHII> ILT1D12");
  if (plmat::mode() == 1 && MA1M120(plmat::word(1), a) != 0) return detail::fail("<BTHII> ILT1D12");
  return 0;
}

int MA1M120(std::int64_t w, std::int32_t* a) {
  detail::trace("<BTHII> MA1M120");
  plmat::wr(a, w, 0.0);
  if (NLWRIT(a, a + w, 2, numblk::run.nl_old, 1) != 0) return detail::fail("<BTHII> MA1M120");
  return 0;
}

int MA1M121(std::int64_t) { return 0; }

int MA1M122(std::int64_t w, const std::int32_t* a) {
  strain12.value = plmat::rd(a, w);
  return 0;
}
