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
// CR each end a line; a line ended by a lone CR in a file whose other lines
// end in LF or CR LF is noted (an editor that takes only those for line
// ends shows such a line joined to the next). Each line is cut to the reader's maximum
// after the conversion (so at a character boundary) and the rest of it is
// passed over without being kept.
#pragma once
#include <array>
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
  // Lines of one kind handed out so far: the first and the last of them and
  // how many.
  struct Vermerk {
    std::int64_t erste = 0, letzte = 0, zeilen = 0;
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
  // The line handed out last held such a character.
  bool zeile_mit_steuerzeichen() const { return zeile_ > 0 && steuer_.letzte == zeile_; }
  // The column (from 1, in the line's characters) of the first control
  // character of the line handed out last; 0 when it held none.
  std::size_t steuerspalte() const { return steuerspalte_; }
  // Lines that were no UTF-8 and were read as Latin-1 (whether or not the
  // file holds UTF-8 lines).
  const Vermerk& latin1() const { return latin1_; }
  // Lines ended by a lone CR (whether or not the file holds others), and
  // whether a line handed out so far ended in LF or CR LF. (A CR at the
  // end of a piece of the file is counted once the next line is asked for:
  // its LF may begin the next piece.)
  const Vermerk& cr_allein() const { return cr_allein_; }
  bool lf_gelesen() const { return lf_; }

 private:
  bool fuellen(std::size_t behalten = 0);
  void ende_bei(std::size_t i);
  bool ueberspringen(std::size_t i);
  void als_latin1(std::size_t anfang, std::size_t i, std::size_t max, std::size_t& o, std::size_t& steuer);
  void aus_wachsen(std::size_t n, std::size_t max);

  int fd_ = -1;
  std::size_t max_;
  Stand stand_ = Stand::fehlt;
  int grund_ = 0;
  bool ende_ = false;
  // The last piece read ended in a CR: an LF that begins the next is its.
  bool cr_ = false;
  // A line ended in LF or CR LF.
  bool lf_ = false;
  // The piece of the file being read, behind a few bytes of room for the
  // start of a character that the last piece ended in.
  std::vector<char> puffer_;
  std::size_t pos_ = 0, fuellung_ = 0;
  // The line's bytes from earlier pieces, kept for a line that turns out
  // to be no UTF-8.
  std::string roh_;
  // The line as 8-bit text (at least sixteen bytes of room past its end).
  std::vector<char> aus_;
  std::int64_t zeile_ = 0;
  std::size_t steuerspalte_ = 0;
  bool utf8_ = false;
  Vermerk ersetzt_, steuer_, latin1_, cr_allein_;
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
// in a file that also holds UTF-8 lines, lines ended by a lone CR in a file
// that also holds lines ended in LF or CR LF. Empty when every line was
// taken as written.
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

// What a byte is to the reader: the one rule of which bytes a line keeps as
// they are, which end it, which become '?' and which a UTF-8 character is
// made of. The reader takes every decision from this table (its words of
// eight bytes pass only bytes the table keeps), and so does the tests'
// byte-at-a-time model of it.
enum class Byteart : unsigned char {
  bleibt,      // kept as it is in every line: 0x20-0x7F and the tab
  zeilenende,  // LF, CR
  steuer,      // any other control character: '?', and the line noted
  folgebyte,   // 0x80-0xBF: a UTF-8 character's further byte
  erstes2,     // 0xC2-0xDF: the first byte of a UTF-8 character of two bytes,
  erstes3,     // 0xE0-0xEF: of three,
  erstes4,     // 0xF0-0xF4: of four
  kein_utf8,   // 0xC0, 0xC1, 0xF5-0xFF: in no UTF-8 text
};
inline constexpr auto kByteart = [] {
  std::array<Byteart, 256> t{};
  for (unsigned c = 0; c < 256; ++c)
    t[c] = c == '\n' || c == '\r' ? Byteart::zeilenende
           : c == '\t'             ? Byteart::bleibt
           : c < 0x20              ? Byteart::steuer
           : c < 0x80              ? Byteart::bleibt
           : c < 0xC0              ? Byteart::folgebyte
           : c < 0xC2              ? Byteart::kein_utf8
           : c < 0xE0              ? Byteart::erstes2
           : c < 0xF0              ? Byteart::erstes3
           : c < 0xF5              ? Byteart::erstes4
                                   : Byteart::kein_utf8;
  return t;
}();
inline constexpr Byteart byteart(char c) { return kByteart[static_cast<unsigned char>(c)]; }
// A byte of a line read as Latin-1 is kept as it is unless it ends the
// line or is a control character.
inline constexpr bool bleibt_latin1(Byteart a) { return a != Byteart::zeilenende && a != Byteart::steuer; }
}  // namespace detail

}  // namespace kbase
