// Step results: the displacement output (listing and displacement file),
// the support reactions (collected from the element end forces, listed and
// written to the reaction file) and the element stress pass.
#pragma once
#include <cstddef>
#include <cstdint>

// Listing tables of U (and V, A in a dynamic analysis; the equivalent
// forces FC of the controlled displacements NC under displacement control)
// when pr_disp is set, and always record n of the displacement file.
int WROUT(const std::int32_t* NC, const double* FC, const std::int32_t* ID, const double* U, const double* V,
          const double* A, std::int32_t neq, std::int32_t numnp, std::int32_t n);
// Adds the end forces F (nn nodes x nd values, node after node) of an
// element at its supported nodes into RS (MAXNDF x support nodes): value k
// of node i goes to RS(dirs(k), support(nodes(i))) when both are positive.
// Result 0.
// Every element's end forces also go into the sums of the stress pass per
// direction (element_force_sums): an element in equilibrium adds nothing,
// a spring or a bedded element what it takes to the ground.
int LAGERKR(double* RS, const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno,
            const double* F, std::int32_t nn, std::int32_t nd);
// The sums of the element end forces since the last reset, and of their
// sizes, per direction (element 1 the direction 1; as many as the support
// table's directions).
void reset_element_force_sums();
const double* element_force_sums();
const double* element_force_sizes();
// Listing of the support reactions and their sums, and the record of the
// current step in the reaction file.
int PRLAGER(const double* RS, const std::int32_t* suppno);
// Element stress pass over all groups with the phase code set by the caller.
int STRESS(std::int32_t* a);

namespace detail {
// Puts the n 4-byte reals v as the next record of the element result file
// (record counter of `strrec` advanced first; the rest of a longer record
// is 0). Records are gathered in runs of consecutive records and written a
// run at a time: when a run is full or broken, and at the end of the stress
// pass (mom_pass). Result 0, or 1 after a message (record too short for n
// values, write error).
int mom_record(const float* v, int n);
// The same for a record laid out byte by byte (little-endian reals, texts):
// its first n bytes.
int mom_record_bytes(const unsigned char* v, std::size_t n);
// A result record laid out byte by byte (4-byte little-endian reals and
// integers, 10-character texts), put with mom_record_bytes.
struct MomRecord {
  unsigned char b[128] = {};
  std::size_t n = 0;
  void real(double v);
  void integer(std::int32_t v);
  void text(const char* t);
  int write() const { return mom_record_bytes(b, n); }
};
// Writes the records gathered (0, or 1 after a failed write with its
// message on the protocol), or drops them.
int flush_mom_records();
void drop_mom_records();
// A family's stress pass: its result records are written at its end, or
// dropped after a failure (no stale record reaches a later pass).
template <class Pass>
int mom_pass(Pass&& pass) {
  drop_mom_records();
  if (pass() != 0) {
    drop_mom_records();
    return 1;
  }
  return flush_mom_records();
}
}  // namespace detail
