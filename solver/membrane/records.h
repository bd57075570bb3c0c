// Element result records of the plane families (.mom, unit of `tapes`):
// the values as 4-byte reals in the record under the next number of the
// running counter of `strrec`; the rest of the record is zero.
#pragma once

namespace membrane {
// Result 0, or 1 after a message when the record cannot hold the values or
// cannot be written (the counter has moved on).
int write_result_record(const float* v, int n);
}  // namespace membrane
