/*
 * Moves the element history words as sequential streams, either through a 1024-word buffer per
 * stream to two record files or straight to two copies in the work vector. NLINIT has to rewind
 * the streams before a pass; NLWRIT or NLREAD then moves the words in order, and NLEMPTY writes
 * out the part record left at the end of a file pass. The length of one copy is counted by the
 * stream 1 writes, and NLRAM relies on it to decide whether both copies fit and where copy 2
 * begins. The state lies in nlfile.
 */
#include "solver/libs/history.h"

#include <cstring>
#include <string>

#include "solver/libs/daunit.h"
#include "solver/libs/lebytes.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "solver/root/phasetimes.h"
#include "solver/root/stopreq.h"

namespace nlstore {

NlFile nlfile;

std::int64_t copy1_start() {
  // Behind the whole region set aside for the element-group data, so that
  // no group's data can overlap the copies.
  return ::dim.nfree + ::dim.max_elpmat_data;
}

void close_files() {
  // The flag is cleared together with the unit, so a repeated call does nothing more.
  for (int k = 0; k < 2; ++k)
    if (nlfile.open[k]) {
      detail::du_close(nlfile.unit[k]);
      nlfile.open[k] = 0;
    }
}

namespace {

bool valid(int f, int s) { return (f == 1 || f == 2) && (s == 1 || s == 2); }

bool write_record(int f, std::int64_t rec, const std::int32_t* words) {
  if (!nlfile.open[f - 1] || rec < 1) return false;
  unsigned char bytes[kRecordBytes];
  for (int i = 0; i < kBufferWords; ++i) detail::le32_put(bytes + 4 * i, static_cast<std::uint32_t>(words[i]));
  return detail::du_write(nlfile.unit[f - 1], rec, bytes, kRecordBytes) == 0;
}

// A record that was never written cannot be read.
bool read_record(int f, std::int64_t rec, std::int32_t* words) {
  if (!nlfile.open[f - 1] || rec < 1) return false;
  unsigned char bytes[kRecordBytes];
  if (detail::du_read(nlfile.unit[f - 1], rec, bytes, kRecordBytes)) return false;
  for (int i = 0; i < kBufferWords; ++i) words[i] = static_cast<std::int32_t>(detail::le32_get(bytes + 4 * i));
  return true;
}

// Bounds of copy f in the work vector.
std::int64_t copy_start(int f) { return copy1_start() + (f - 1) * nlfile.size; }

}  // namespace

}  // namespace nlstore

using nlstore::nlfile;

int NLFOPEN(std::string_view name1, std::string_view name2, int unit1, int unit2) {
  if (numio::trace("<LIBS> NLFOPEN")) return 1;
  numblk::run.nl_old = 1;
  numblk::run.nl_new = 2;
  numblk::run.nl_read = 1;
  nlfile.unit[0] = unit1;
  nlfile.unit[1] = unit2;
  nlstore::close_files();
  nlfile.in_memory = 0;
  nlfile.size = 0;
  nlfile.open[0] = detail::du_open(unit1, name1, "UNKNOWN", nlstore::kRecordBytes) == 0;
  nlfile.open[1] = detail::du_open(unit2, name2, "UNKNOWN", nlstore::kRecordBytes) == 0;
  // Both files or neither: when one cannot be opened, the other is disconnected again.
  if (!nlfile.open[0] || !nlfile.open[1]) {
    nlstore::close_files();
    numio::proto(" <LIBS> NLFOPEN: Fehler beim oeffneneiner Datei");
    return 1;
  }
  return 0;
}

int NLINIT() {
  if (numio::trace("<LIBS> NLINIT")) return 1;
  for (int s = 0; s < 2; ++s) {
    nlfile.pos[s] = 0;
    nlfile.rec[s] = 0;
  }
  // In memory the copies keep their length and just the positions go back. On files the length
  // drops to 0, because the stream 1 writes of the pass count it anew.
  if (nlfile.in_memory) {
    nlfile.cpos[0] = nlstore::copy_start(1);
    nlfile.cpos[1] = nlstore::copy_start(2);
  } else {
    nlfile.size = 0;
  }
  return 0;
}

int NLWRIT(std::int32_t* wv, const std::int32_t* words, std::int64_t n, int f, int s) {
  const phasetimes::Scope timed(phasetimes::kHistory);
  if (numio::trace("<LIBS> NLWRIT")) return 1;
  if (!nlstore::valid(f, s) || n < 0) return numio::fail("<LIBS> NLWRIT");
  if (nlfile.in_memory) {
    // A pass that writes more than one copy holds would overwrite the other
    // copy: refused.
    std::int64_t& at = nlfile.cpos[f - 1];
    // With copy 1 at 5001 and a size of 3000, 10 words written at 7991 end at 8000 and pass; at
    // 7992 they would reach 8001, the first word of copy 2.
    if (at + n > nlstore::copy_start(f) + nlfile.size || at + n - 1 > ::dim.mtot)
      return numio::fail("<LIBS> NLWRIT");
    std::memmove(wv + at, words, static_cast<std::size_t>(n) * 4);
    at += n;
    return 0;
  }
  std::int64_t& pos = nlfile.pos[s - 1];
  for (std::int64_t i = 0; i < n; ++i) {
    nlfile.buf[s - 1][pos++] = words[i];
    // A full buffer goes out at once, so a part record waits for NLEMPTY. Writing 1500 words from
    // an empty buffer stores one record, leaves pos at 476 and, on stream 1, raises size by 1024.
    if (pos == nlstore::kBufferWords) {
      ++nlfile.rec[s - 1];
      if (!nlstore::write_record(f, nlfile.rec[s - 1], nlfile.buf[s - 1])) {
        numio::proto(" <LIBS> NLWRIT: Fehler beim Schreiben von rec " + numio::ld(nlfile.rec[s - 1]));
        return 1;
      }
      pos = 0;
      if (s == 1) nlfile.size += nlstore::kBufferWords;
    }
  }
  return 0;
}

int NLREAD(std::int32_t* wv, std::int32_t* words, std::int64_t n, int f, int s) {
  const phasetimes::Scope timed(phasetimes::kHistory);
  if (numio::trace("<LIBS> NLREAD")) return 1;
  // a request to end at once is answered element by element
  if (detail::stopreq::aborted()) return numio::fail("<LIBS> NLREAD");
  if (!nlstore::valid(f, s) || n < 0) return numio::fail("<LIBS> NLREAD");
  if (nlfile.in_memory) {
    std::int64_t& at = nlfile.cpos[f - 1];
    if (at + n > nlstore::copy_start(f) + nlfile.size || at + n - 1 > ::dim.mtot)
      return numio::fail("<LIBS> NLREAD");
    std::memmove(words, wv + at, static_cast<std::size_t>(n) * 4);
    at += n;
    return 0;
  }
  std::int64_t& pos = nlfile.pos[s - 1];
  for (std::int64_t i = 0; i < n; ++i) {
    // The next record is fetched when a further word is wanted, not when the last one is used up.
    // A stream that ends exactly on a record boundary therefore does not ask for a record that was
    // never written.
    if (pos == 0 || pos == nlstore::kBufferWords) {
      ++nlfile.rec[s - 1];
      if (!nlstore::read_record(f, nlfile.rec[s - 1], nlfile.buf[s - 1])) {
        numio::proto(std::string(" <LIBS> NLREAD: Fehler beim Lesen von rec") + (s == 1 ? "1 " : "2 ") +
                     numio::ld(nlfile.rec[s - 1]));
        return 1;
      }
      pos = 0;
    }
    words[i] = nlfile.buf[s - 1][pos++];
  }
  return 0;
}

int NLEMPTY(int f, int s) {
  if (numio::trace("<LIBS> NLEMPTY")) return 1;
  if (!nlstore::valid(f, s)) return numio::fail("<LIBS> NLEMPTY");
  if (nlfile.in_memory) return 0;
  std::int64_t& pos = nlfile.pos[s - 1];
  if (pos > 0) {
    ++nlfile.rec[s - 1];
    // The whole buffer is written, so the words behind pos are leftovers; size counts just the pos
    // words that belong to the stream.
    if (!nlstore::write_record(f, nlfile.rec[s - 1], nlfile.buf[s - 1])) {
      numio::proto(" <LIBS> NLEMPTY: Fehler beim Schreiben von rec " + numio::ld(nlfile.rec[s - 1]));
      return 1;
    }
    if (s == 1) nlfile.size += pos;
    pos = 0;
  }
  return 0;
}

// Mode 1 loads the history into the work vector; any other mode writes the copies back to the
// files while memory stays in use. Too little room is no failure: the call returns 0 and the files
// go on being used.
int NLRAM(std::int32_t* wv, int mode) {
  if (numio::trace("<LIBS> NLRAM")) return 1;
  const std::int64_t size = nlfile.size;
  if (size < 1) return 0;
  auto& run = numblk::run;
  if (mode == 1) {
    if (nlfile.in_memory) return 0;
    // Both copies lie one behind the other: from 5001 with a size of 3000 they end at 5001 + 6000
    // - 1 = 11000, which may equal mtot.
    if (nlstore::copy1_start() + 2 * size - 1 > ::dim.mtot) return 0;
    for (int s = 0; s < 2; ++s) nlfile.pos[s] = nlfile.rec[s] = 0;
    // Copy f of the work vector always mirrors history file f: the
    // elements address both by the same index, also after the copies have
    // swapped roles.
    if (NLREAD(wv, wv + nlstore::copy_start(run.nl_old), size, run.nl_old, 1)) return numio::fail("<LIBS> NLRAM");
    if (::sulmsys.modex == 2 && NLREAD(wv, wv + nlstore::copy_start(run.nl_new), size, run.nl_new, 2))
      return numio::fail("<LIBS> NLRAM");
    nlfile.in_memory = 1;
    nlfile.cpos[0] = nlstore::copy_start(1);
    nlfile.cpos[1] = nlstore::copy_start(2);
    return 0;
  }
  if (!nlfile.in_memory) return 0;
  // Switched off for the moment, so that the NLWRIT calls below go to the files and not back into
  // the work vector.
  nlfile.in_memory = 0;
  for (int s = 0; s < 2; ++s) nlfile.pos[s] = nlfile.rec[s] = 0;
  // (the stream-1 writes count the size again: the copies' places first)
  const std::int64_t c_old = nlstore::copy_start(run.nl_old), c_new = nlstore::copy_start(run.nl_new);
  int rc = 0;
  if (NLWRIT(wv, wv + c_old, size, run.nl_old, 1) || NLEMPTY(run.nl_old, 1) ||
      NLWRIT(wv, wv + c_new, size, run.nl_new, 2) || NLEMPTY(run.nl_new, 2))
    rc = numio::fail("<LIBS> NLRAM");
  nlfile.in_memory = 1;
  // Counting the stream 1 words again has doubled size; without the saved value copy_start(2)
  // would point to a wrong place.
  nlfile.size = size;
  for (int s = 0; s < 2; ++s) nlfile.pos[s] = nlfile.rec[s] = 0;
  return rc;
}
