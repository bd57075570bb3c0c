// Reading a text file that a user may have written in an editor: every
// reader of such a file goes through Textleser.
//
// Only a regular file is read: a folder, a FIFO, a device ... is refused
// before a byte of it is read (a FIFO is never waited on). Each line is read
// as it was written: a line that is valid UTF-8 as UTF-8 (a byte-order mark
// at the file's start dropped), any other line byte for byte as 8-bit text
// (Latin-1 with code page 1252's characters in 0x80-0x9F), so that one
// stray byte costs no other line its umlauts. A line read as Latin-1 in a
// file that also holds UTF-8 lines is noted; a character the 8-bit texts
// cannot hold and a control character (a tab aside) become '?' and their
// lines are noted too, so that the reader can say so. LF, CR LF and a lone
// CR each end a line; each line is cut to the reader's maximum after the
// conversion (so at a character boundary) and the rest of it is passed over
// without being kept.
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
    fehlt,        // does not exist
    unlesbar,     // cannot be opened (no permission, a name too long ...)
    keine_datei,  // a folder, FIFO, device ...: not read
    lesefehler,   // the system failed to read it
  };
  // Lines of one kind handed out so far: the first of them and how many.
  struct Vermerk {
    std::int64_t erste = 0, zeilen = 0;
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
  // A line handed out so far was read as UTF-8 and held a character beyond
  // ASCII.
  bool utf8() const { return utf8_; }
  // Number of the line handed out last (from 1).
  std::int64_t zeilennummer() const { return zeile_; }
  // Lines in which a character had no 8-bit form.
  const Vermerk& ersetzt() const { return ersetzt_; }
  // Lines in which a control character became '?'.
  const Vermerk& steuerzeichen() const { return steuer_; }
  // Lines that were no UTF-8 and were read as Latin-1 (whether or not the
  // file holds UTF-8 lines).
  const Vermerk& latin1() const { return latin1_; }

 private:
  bool fuellen(std::size_t behalten = 0);
  void ende_bei(std::size_t i);
  bool ueberspringen(std::size_t i);
  void als_latin1(std::size_t anfang, std::size_t i, std::size_t max, std::size_t& o, bool& steuer);
  void aus_wachsen(std::size_t n, std::size_t max);
  bool zeile_lesen(std::string& zeile, std::size_t max);
  bool ganz_lesen();
  void aus_stueck(std::string& zeile, std::size_t max);

  int fd_ = -1;
  std::size_t max_;
  Stand stand_ = Stand::fehlt;
  int grund_ = 0;
  bool ende_ = false;
  // The last piece read ended in a CR: an LF that begins the next is its.
  bool cr_ = false;
  // The piece of the file being read, behind a few bytes of room for the
  // start of a character that the last piece ended in.
  std::vector<char> puffer_;
  std::size_t pos_ = 0, fuellung_ = 0;
  // The line's bytes from earlier pieces, kept for a line that turns out
  // to be no UTF-8.
  std::string roh_;
  // The line as 8-bit text (at least sixteen bytes of room past its end).
  std::vector<char> aus_;
  // Whole lines of the piece read ahead (from stueck_pos_ to stueck_ende_);
  // ganz_ while the piece is worth trying.
  std::vector<char> stueck_;
  std::size_t stueck_pos_ = 0, stueck_ende_ = 0;
  bool ganz_ = false;
  std::int64_t zeile_ = 0;
  bool utf8_ = false;
  Vermerk ersetzt_, steuer_, latin1_;
};

// The message for a file that was not read (8-bit), as a write's failure
// is said: the text, the user's words for why in brackets and the name
// ("Fehler beim Lesen der Datei (ist ein Ordner): P:\ORDNER.TXV",
// "... (keine Leseberechtigung): ..."); without words when the reason has
// none.
std::string lesefehler_text(std::string_view text, const Textleser& leser, std::string_view name);

// The messages (8-bit) of what the reader could not take as written, each
// naming the first line, how many more and the file: characters without an
// 8-bit form and control characters replaced by '?', lines read as Latin-1
// in a file that also holds UTF-8 lines. Empty when every line was taken
// as written.
std::vector<std::string> lesehinweise(const Textleser& leser, std::string_view name);
// The same in one message that names the file once, the kinds one after
// the other ("Steuerzeichen durch ? ersetzt in Zeile 2, Zeichen als
// Latin-1 gelesen (kein UTF-8) in Zeile 4 der Datei P:\X.TXT"), for a
// command that says them beside its own message.
std::string lesehinweis(const Textleser& leser, std::string_view name);

namespace detail {
// For tests of failure paths: the read of a text file after `nach` further
// reads that succeed fails with err, once (err 0: none).
void inject_read_fault(int err, int nach = 0);
// For tests of the ways of reading UTF-8 lines: in blocks of at most
// `breite` bytes (64 or 32) as far as the processor has them, or in words
// alone (0); the width now taken.
std::size_t textleser_bloecke(std::size_t breite);
// Whether whole pieces of UTF-8 lines are read ahead in blocks (as far as
// the processor has them and the blocks are not off); the choice taken.
bool textleser_ganz(bool ja);
}  // namespace detail

}  // namespace kbase
