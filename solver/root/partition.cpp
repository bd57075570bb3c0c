#include "solver/root/partition.h"

#include <limits>

#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"

using numpart::real_word;

int DIMENS(std::int32_t& avg_height, std::int32_t& mass_len, std::int32_t& damp_len) {
  using namespace numblk;
  if (numio::trace("<ROOT>  dimens   ")) return numio::fail("<ROOT> DIMENS");
  auto& w = dim.w;
  const std::int64_t S = dim.itwo;
  const std::int64_t ne = neq();
  const std::int64_t M = maxndf();
  ::dim.neqblock = 0;
  bool second = false;
  std::int64_t K = 0;
  // Mass, damping and dynamic lengths.
  std::int64_t m = 0, d = 0, a = 0;
  if (istady() == 2) {
    a = ne;
    if (::dyvar.imass == 1 || ::dyvar.n_nmass > 0 || ::dyvar.n_nolimass > 0) m = ne;
    if (::dyvar.imass == 2) m = nwk();
    if (::dyvar.idamp == 1 || ::dyvar.n_ndamp > 0 || ::dyvar.n_nolidamp > 0) d = ne;
    if (::dyvar.idamp >= 2) d = nwk();
  }
  mass_len = static_cast<std::int32_t>(m);
  damp_len = static_cast<std::int32_t>(d);
  for (;;) {
    w[42] = real_word(w[2] + ne + 1);
    w[3] = real_word(w[42] + S * M * nsupp());
    w[5] = real_word(w[3] + S * K);
    w[6] = real_word(w[5] + S * m);
    w[7] = real_word(w[6] + S * d);
    w[8] = w[7] + S * ne;
    w[9] = w[8] + S * ne;
    w[10] = w[9] + S * a;
    w[11] = w[10] + S * ne;
    w[12] = w[11] + S * a;
    w[13] = w[12] + S * a;
    w[14] = w[13] + S * ne;
    w[15] = w[14] + S * ne;
    w[16] = w[15] + S * ne;
    w[17] = w[16] + S * a;
    w[47] = w[17] + S * a;
    w[18] = w[47] + S * ne;
    dim.nfree = w[18];
    dim.nend = dim.nfree + maxest();
    numio::proto(" dimens " + numio::nums({::el.ind, w[1], w[2], w[3], w[7], w[8], w[10], w[18]}));
    numio::proto(" nfree, nend, maxest " + numio::nums({dim.nfree, dim.nend, maxest(), nband()}));
    if (second) {
      avg_height = ne > 0 ? static_cast<std::int32_t>(nwk() / ne) : 0;
      numio::trace("out dimens  ");
      return 0;
    }
    second = true;
    // the room the element groups leave: their data behind the arrays ends
    // with its first word behind at most mtot, as they check it in every pass
    const std::int64_t lstiff = dim.mtot - dim.nfree - dim.max_elpmat_data;
    const int opt = isolver();
    // The profile solvers hold neq diagonal values and one or two profiles:
    // their length is known before the check and is checked as it is used.
    std::int64_t need = nwk();
    if (opt == 4) need = ne + run.nprofile;
    if (opt == 5) need = ne + 2 * run.nprofile;
    if (opt == 1 || opt == 3 || opt == 4 || opt == 5) {
      if (lstiff < S * need) {
        numio::proto(" mtot, nwk*itwo, lstiff " + numio::nums({dim.mtot, S * need, lstiff}));
        numio::proto(" max_elpmat_data " + numio::ld(dim.max_elpmat_data));
        numio::error(S * need - lstiff, 4);
        return numio::fail("<ROOT> DIMENS");
      }
      run.block_switch = 1;
      ::dim.neqblock = ne;
    } else if (opt == 2) {
      const std::int64_t nb = nband();
      if (nb * ne * S > lstiff) {
        ::dim.neqblock = nb > 0 ? lstiff / nb / S : 0;
        if (::dim.neqblock <= nb) {
          numio::error((nb - ::dim.neqblock) * nb * S, 4);
          return numio::fail("<ROOT> DIMENS");
        }
        run.block_switch = 2;
      } else {
        ::dim.neqblock = ne;
        run.block_switch = 1;
      }
      need = nb * ::dim.neqblock;
    }
    if (need > std::numeric_limits<std::int32_t>::max()) {
      numio::error(S * need - lstiff, 4);
      return numio::fail("<ROOT> DIMENS");
    }
    if (opt >= 2 && opt != 3) nwk() = static_cast<std::int32_t>(need);
    K = nwk();
  }
}
