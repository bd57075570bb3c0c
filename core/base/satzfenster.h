// Records of a direct-access unit read ahead a window at a time, for a
// reader that walks the file forward: the records it asks for next are in
// memory already. Answers are those of single reads (unit_read_records):
// a record the window cannot hold (the file ends, a read fails) is read
// alone, and a record that cannot be read at all gives nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kbase {

class Satzfenster {
 public:
  // The first l bytes of record `satz` (from 1) of unit u, through a window
  // of at most `hoechstens` records from `satz` on (fewer where the file
  // ends); nullptr when the record cannot be read. The pointer is valid
  // until the next call.
  const unsigned char* lesen(int u, std::int64_t satz, std::size_t l, std::int64_t hoechstens);
  // Forgets the window (the file changed or was opened anew).
  void leeren() { anzahl_ = 0; }

 private:
  std::vector<unsigned char> daten_;
  std::int64_t erster_ = 0, anzahl_ = 0;
  std::size_t recl_ = 0;
  int unit_ = 0;
};

}  // namespace kbase
