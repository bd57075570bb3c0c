// Reading a text file that a user may have written in an editor: every
// reader of such a file goes through Textleser.
//
// Only a regular file is read: a folder, a FIFO, a device ... is refused
// before a byte of it is read (a FIFO is never waited on). A file that is
// valid UTF-8 and holds characters beyond ASCII is read as UTF-8 (a leading
// byte-order mark dropped) and turned into the 8-bit texts; any other file
// is read byte for byte, as 8-bit text (Latin-1 with code page 1252's
// characters in 0x80-0x9F). A character the 8-bit texts cannot hold becomes
// '?' and its line is noted, so that the reader can say so. LF ends a line,
// a CR before it is dropped; each line is cut to the reader's maximum after
// the conversion (so at a character boundary) and the rest of it is passed
// over without being kept.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fortran_format.h"

namespace kbase {

class Textleser : public RecordSource {
 public:
  enum class Stand {
    offen,        // being read (also at its end)
    fehlt,        // cannot be opened (does not exist, no permission ...)
    keine_datei,  // a folder, FIFO, device ...: not read
    lesefehler,   // the system failed to read it
  };
  // native: the native path. max: characters a line keeps (at least 1).
  Textleser(const std::string& native, std::size_t max);
  ~Textleser() override;
  Textleser(const Textleser&) = delete;
  Textleser& operator=(const Textleser&) = delete;

  Stand stand() const { return stand_; }
  bool offen() const { return stand_ == Stand::offen; }
  // The system's reason (errno) of a failure; 0 when none is known.
  int grund() const { return grund_; }
  // The next line (8-bit, without its line end, cut to the maximum); false
  // at the end of the file and after a read error (stand() says which).
  bool next(std::string& zeile) override { return next(zeile, max_); }
  // The same with a maximum of its own for this line.
  bool next(std::string& zeile, std::size_t max);
  // The file was read as UTF-8.
  bool utf8() const { return utf8_; }
  // Number of the line handed out last (from 1).
  std::int64_t zeilennummer() const { return zeile_; }
  // Lines handed out so far in which a character had no 8-bit form: the
  // first of them and how many.
  std::int64_t ersetzt_erste() const { return ersetzt_erste_; }
  std::int64_t ersetzt_zeilen() const { return ersetzt_zeilen_; }

 private:
  bool fuellen();
  bool roh_zeile(std::string& roh, std::size_t grenze, bool& abgeschnitten);
  bool pruefen();

  int fd_ = -1;
  std::size_t max_;
  Stand stand_ = Stand::fehlt;
  int grund_ = 0;
  bool utf8_ = false;
  bool ende_ = false;
  std::vector<char> puffer_;
  std::size_t pos_ = 0, fuellung_ = 0;
  std::int64_t zeile_ = 0, ersetzt_erste_ = 0, ersetzt_zeilen_ = 0;
};

// The message for a file that was not read (8-bit), as a write's failure
// is said: the text, the user's words for why in brackets and the name
// ("Fehler beim Lesen der Datei (ist ein Ordner): P:\ORDNER.TXV"); without
// words when the reason has none.
std::string lesefehler_text(std::string_view text, const Textleser& leser, std::string_view name);

// The message that characters had no 8-bit form (8-bit), naming the first
// line and the file; empty when every character was taken.
std::string ersetzt_text(const Textleser& leser, std::string_view name);

}  // namespace kbase
