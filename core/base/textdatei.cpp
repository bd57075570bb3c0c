#include "core/base/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"

namespace kbase {

namespace {

constexpr std::size_t kPuffer = 1 << 16;
// Room before a piece of the file for the start of a character that the
// piece before ended in (at most three bytes of it).
constexpr std::size_t kVorn = 4;
// Room behind the filled part of the buffer: the rest of a word beyond a
// character of two bytes is loaded whole, up to two words past a word's
// start.
constexpr std::size_t kHinten = 16;
// Room behind a line's characters in aus_: a word stored behind such a
// character, up to two words past the start of the word.
constexpr std::size_t kAusHinten = 16;
// The byte-order mark, dropped at the file's start.
constexpr std::uint32_t kBom = 0xFEFF;
constexpr std::uint64_t k20 = 0x2020202020202020ull, k80 = 0x8080808080808080ull;
// Words of eight bytes are looked at whole where their lowest byte comes
// first.
constexpr bool kWorte = std::endian::native == std::endian::little;

using detail::Byteart;
using detail::byteart;

// The marks of a word of eight bytes (its lowest byte first): the high bit
// of each byte that needs a look of its own. In a UTF-8 line that is a
// byte at or above 0x80, or one below 0x20 once 0x20 is taken off it; in a
// Latin-1 line only the latter. (A borrow comes only from such a byte
// below, so the lowest mark is exact.)
constexpr std::uint64_t utf8_marken(std::uint64_t x) { return (x | (x - k20)) & k80; }
constexpr std::uint64_t latin1_marken(std::uint64_t x) { return (x - k20) & ~x & k80; }

// A word passes no byte below its lowest mark that the table would not
// keep as it is, whatever byte stands at which place.
constexpr bool worte_wie_die_tabelle() {
  for (unsigned b = 0; b < 256; ++b) {
    for (unsigned k = 0; k < 8; ++k) {
      for (const std::uint64_t fuell : {std::uint64_t(0x20), std::uint64_t(0x7F), std::uint64_t(0xFF)}) {
        std::uint64_t x = 0;
        for (unsigned j = 0; j < 8; ++j) x |= (j == k ? b : fuell) << (8 * j);
        const auto vor = [&](std::uint64_t m) { return m == 0 || unsigned(std::countr_zero(m)) / 8 > k; };
        const Byteart a = byteart(char(b));
        if (vor(utf8_marken(x)) && a != Byteart::bleibt) return false;
        if (vor(latin1_marken(x)) && !detail::bleibt_latin1(a)) return false;
      }
    }
  }
  return true;
}
static_assert(worte_wie_die_tabelle());

int g_read_fault = 0, g_read_fault_nach = 0;

void vermerken(Textleser::Vermerk& v, std::int64_t zeile) {
  if (v.zeilen++ == 0) v.erste = zeile;
  v.letzte = zeile;
}

// A character of two bytes of U+00A0-U+00FF at p, as most characters
// beyond ASCII in a German text are: its 8-bit form is its code.
inline bool zwei_bytes(const char* p, char& b) {
  const auto v = std::uint16_t(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
  if (std::uint16_t(v - 0xC380) < 0x40) {
    b = char(v + 0x40);  // U+00C0-U+00FF
  } else if (std::uint16_t(v - 0xC2A0) < 0x20) {
    b = char(v);  // U+00A0-U+00BF
  } else {
    return false;
  }
  return true;
}

// A character of three bytes that code page 1252 holds (€, –, „ ...) at p:
// its byte. (The table holds no code point below U+0800 and no surrogate,
// so a character it finds is strictly decoded.)
inline bool drei_bytes(const char* p, char& b) {
  const auto a = static_cast<unsigned char>(p[0]), c1 = static_cast<unsigned char>(p[1]),
             c2 = static_cast<unsigned char>(p[2]);
  if ((a & 0xF0) != 0xE0 || (c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
  const unsigned char x = cp1252_byte((a & 0x0Fu) << 12 | (c1 & 0x3Fu) << 6 | (c2 & 0x3Fu));
  b = char(x);
  return x != 0;
}

// Where a run of words stopped: the next byte at i, its character's place
// at o; m the marks of the word at i (0 when the run ended before a whole
// word). A run that wrote fewer characters than it read bytes took
// characters beyond ASCII.
struct Lauf {
  std::size_t i, o;
  std::uint64_t m;
};


// Words of a line that is UTF-8 so far, up to ende (at least two bytes of
// the piece behind it and the room for the words' characters in aus). A
// word of ASCII goes out whole; a word whose one mark is a character of
// two bytes (U+00A0-U+00FF) goes out as its seven characters, one whose
// marks are a character of three bytes that code page 1252 holds (€, –,
// „ ...) as its six, the rest of the word loaded again from behind that
// character; a character that begins near a word's end ends that word.
// Either way the next word lies at a distance fixed by the kind of word
// alone, so reading it waits neither for this word's look nor for a guess
// about it. In a word with more such characters the first one is taken
// and the next word begins behind it. The run stops at the first byte
// that needs a look of its own. Pointers rather than places keep the loop
// within the registers that the line's reading leaves it.
inline Lauf utf8_worte(const char* ein, char* aus, std::size_t i, std::size_t o, std::size_t ende) {
  const char* p = ein + i;
  char* q = aus + o;
  if (ende - i >= 8) {
    const char* const letzt = ein + ende - 8;
    do {
      std::uint64_t x;
      std::memcpy(&x, p, 8);
      std::memcpy(q, &x, 8);
      const std::uint64_t m = utf8_marken(x);
      if (m == 0) {
        p += 8, q += 8;
        continue;
      }
      const int t = std::countr_zero(m);
      const auto k = std::size_t(t / 8);
      // (The bytes of a character that begins at the word's last two bytes
      // are in the piece: ende leaves a UTF-8 line two bytes.)
      const bool zwei = zwei_bytes(p + k, q[k]);
      if (!zwei && !drei_bytes(p + k, q[k])) return {std::size_t(p - ein) + k, std::size_t(q - aus) + k, m};
      if (!zwei) {
        if ((m >> t) == 0x10101) {
          // The character's bytes are the word's only marks.
          std::uint64_t rest;
          std::memcpy(&rest, p + k + 3, 8);
          std::memcpy(q + k + 1, &rest, 8);
          p += 8, q += 6;
        } else {
          p += k + 3, q += k + 1;
        }
      } else if ((m >> t) == 0x101) {
        // The character and its second byte are the word's only marks.
        std::uint64_t rest;
        std::memcpy(&rest, p + k + 2, 8);
        std::memcpy(q + k + 1, &rest, 8);
        p += 8, q += 7;
      } else if (k == 7) {
        p += 9, q += 8;
      } else {
        p += k + 2, q += k + 1;
      }
    } while (p <= letzt);
  }
  return {std::size_t(p - ein), std::size_t(q - aus), 0};
}

// Words of a Latin-1 line: every byte but a control character goes out as
// it is.
inline Lauf latin1_worte(const char* ein, char* aus, std::size_t i, std::size_t o, std::size_t ende) {
  while (i + 8 <= ende) {
    std::uint64_t x;
    std::memcpy(&x, ein + i, 8);
    std::memcpy(aus + o, &x, 8);
    const std::uint64_t m = latin1_marken(x);
    if (m != 0) {
      const std::size_t k = std::size_t(std::countr_zero(m) / 8);
      return {i + k, o + k, m};
    }
    i += 8, o += 8;
  }
  return {i, o, 0};
}

}  // namespace

namespace detail {
void inject_read_fault(int err, int nach) {
  g_read_fault = err;
  g_read_fault_nach = nach;
}
}  // namespace detail

Textleser::Textleser(const std::string& native, std::size_t max) : max_(std::max<std::size_t>(max, 1)) {
  if (native.empty()) {
    grund_ = ENOENT;
    return;
  }
  // A look before the file is opened: opening a device may already do
  // something, and a FIFO would wait for a writer.
  struct stat s {};
  if (::stat(native.c_str(), &s) != 0) {
    grund_ = errno;
    if (grund_ != ENOENT && grund_ != ENOTDIR) stand_ = Stand::unlesbar;
    return;
  }
  if (!S_ISREG(s.st_mode)) {
    stand_ = Stand::keine_datei;
    grund_ = S_ISDIR(s.st_mode) ? EISDIR : 0;
    return;
  }
  do fd_ = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // It was there a moment ago: whatever keeps it shut is said.
    grund_ = errno;
    if (grund_ != ENOENT && grund_ != ENOTDIR) stand_ = Stand::unlesbar;
    return;
  }
  // What was opened is looked at again: the name may have been replaced in
  // between.
  if (::fstat(fd_, &s) != 0 || !S_ISREG(s.st_mode)) {
    stand_ = Stand::keine_datei;
    grund_ = S_ISDIR(s.st_mode) ? EISDIR : 0;
    return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  puffer_.resize(kVorn + kPuffer + kHinten);
  pos_ = fuellung_ = kVorn;
  aus_.resize(64);
  stand_ = Stand::offen;
}

Textleser::~Textleser() {
  if (fd_ >= 0) ::close(fd_);
}

// Reads the next piece of the file; the last `behalten` bytes of the piece
// before (the start of a character) are kept in front of it. False at the
// end of the file (the kept bytes remain) or after a read error.
bool Textleser::fuellen(std::size_t behalten) {
  char* p = puffer_.data();
  std::memmove(p + kVorn - behalten, p + fuellung_ - behalten, behalten);
  pos_ = kVorn - behalten;
  fuellung_ = kVorn;
  ssize_t n;
  if (g_read_fault != 0 && g_read_fault_nach-- <= 0) {
    errno = std::exchange(g_read_fault, 0);
    n = -1;
  } else {
    do n = ::read(fd_, p + kVorn, kPuffer);
    while (n < 0 && errno == EINTR);
  }
  if (n < 0) {
    stand_ = Stand::lesefehler;
    grund_ = errno;
    return false;
  }
  fuellung_ += std::size_t(n);
  return n > 0;
}

// The line ends at the LF or CR at i: the next one begins behind it (CR LF
// is one line end, also where the piece ends between them). How it ended
// is noted for the line (zeile_ + 1: it is not counted yet); a CR that ends
// the piece is looked at with the next piece.
void Textleser::ende_bei(std::size_t i) {
  const bool cr = puffer_[i] == '\r';
  ++i;
  if (!cr) {
    lf_ = true;
  } else if (i < fuellung_) {
    if (puffer_[i] == '\n') {
      ++i;
      lf_ = true;
    } else {
      vermerken(cr_allein_, zeile_ + 1);
    }
  } else if (ende_) {
    vermerken(cr_allein_, zeile_ + 1);
  } else {
    cr_ = true;
  }
  pos_ = i;
}

// Passes over the rest of a line that is full, from i on; false after a
// read error.
bool Textleser::ueberspringen(std::size_t i) {
  for (;;) {
    const char* a = puffer_.data() + i;
    const std::size_t da = fuellung_ - i;
    const char* lf = static_cast<const char*>(std::memchr(a, '\n', da));
    std::size_t n = lf ? std::size_t(lf - a) : da;
    const char* cr = static_cast<const char*>(std::memchr(a, '\r', n));
    if (cr) n = std::size_t(cr - a);
    if (lf || cr) {
      ende_bei(i + n);
      return true;
    }
    if (ende_ || !fuellen()) {
      if (stand_ != Stand::offen) return false;
      ende_ = true;
      pos_ = fuellung_;
      return true;
    }
    i = pos_;
  }
}

// Room in aus_ for n characters and the words' room behind them (n <= max:
// a line never needs more than its max characters and that room).
void Textleser::aus_wachsen(std::size_t n, std::size_t max) {
  const std::size_t neu = std::max({aus_.size() * 2, n + kAusHinten, std::size_t(256)});
  aus_.resize(std::max(aus_.size(), std::min(neu, max + kAusHinten)));
}

// The line so far (roh_ and the piece from anfang to i) once more, byte for
// byte as Latin-1: at most max characters, a control character as '?'
// (steuer: the column of the first, 0 when none).
void Textleser::als_latin1(std::size_t anfang, std::size_t i, std::size_t max, std::size_t& o,
                           std::size_t& steuer) {
  aus_wachsen(std::min(roh_.size() + (i - anfang), max), max);
  o = 0;
  steuer = 0;
  const auto nimm = [&](const char* p, std::size_t n) {
    for (std::size_t k = 0; k < n && o < max; ++k) {
      const bool s = byteart(p[k]) == Byteart::steuer;
      if (s && steuer == 0) steuer = o + 1;
      aus_[o++] = s ? '?' : p[k];
    }
  };
  nimm(roh_.data(), roh_.size());
  nimm(puffer_.data() + anfang, i - anfang);
}

// One pass over the line's bytes finds its end and converts it: runs of
// plain ASCII are taken whole, eight bytes at a time; a byte beyond ASCII
// is read as the start of a UTF-8 character while the line is UTF-8 so
// far. At the first byte that is no UTF-8 the line becomes Latin-1: what
// was read of it before is read once more byte for byte (only where it held
// characters beyond ASCII), the rest of it byte for byte. Once the line
// holds max characters its end is looked for and the bytes in between are
// passed over unread.
bool Textleser::next(std::string& zeile, std::size_t max) {
  zeile.clear();
  steuerspalte_ = 0;
  if (stand_ != Stand::offen || ende_) return false;
  max = std::max<std::size_t>(max, 1);
  // The line's first byte (an LF right behind a CR that ended the last
  // piece belongs to that line's end; else that CR was a lone one).
  for (;;) {
    if (pos_ >= fuellung_ && !fuellen()) {
      if (stand_ == Stand::offen) {
        ende_ = true;
        if (std::exchange(cr_, false)) vermerken(cr_allein_, zeile_);
      }
      return false;
    }
    if (!std::exchange(cr_, false)) break;
    if (puffer_[pos_] != '\n') {
      vermerken(cr_allein_, zeile_);
      break;
    }
    lf_ = true;
    ++pos_;
  }
  roh_.clear();
  bool latin = false, hoch = false, ersetzt = false, bom = zeile_ == 0, voll = false;
  std::size_t i = pos_, anfang = pos_, o = 0;
  std::size_t steuer = 0;  // the column of the line's first control character
  const char* ein = puffer_.data();
  char* aus = aus_.data();
  for (;;) {
    // Bytes kept as they are, eight at a time: ASCII (in a Latin-1 line
    // any byte) that is no control character. A word goes out whole, up
    // to the first byte in it that needs a look (its mark).
    std::uint64_t m = 0;
    if constexpr (kWorte) {
      // Words while the piece holds one, and the line's room and max one
      // more: so a mark always has its character's room below max, and a
      // UTF-8 line the two bytes behind the word (the rest of a character
      // that begins at its end). A character of two or three bytes leaves
      // one or two, so the bound holds on behind it.
      const std::size_t bis = std::min(aus_.size() - (kAusHinten - 8), max);
      const std::size_t raum = o < bis ? bis - o : 0;
      const std::size_t da = fuellung_ - i;
      const std::size_t ende = i + std::min(raum, latin ? da : da - std::min<std::size_t>(da, 2));
      const Lauf l = latin ? latin1_worte(ein, aus, i, o, ende) : utf8_worte(ein, aus, i, o, ende);
      hoch = hoch || l.i - i != l.o - o;
      i = l.i, o = l.o, m = l.m;
    }
    if (m == 0) {
      // No whole word left: the line is full, the room or the piece used
      // up, or a byte to look at alone.
      if (o >= max) {
        voll = true;
        break;
      }
      if (o + kAusHinten > aus_.size()) {
        aus_wachsen(o, max);
        aus = aus_.data();
        continue;
      }
      if (i >= fuellung_) {
        if (!latin) roh_.append(ein + anfang, i - anfang);
        if (ende_ || !fuellen()) {
          if (stand_ != Stand::offen) return false;
          ende_ = true;
          pos_ = fuellung_;
          // A byte-order mark alone is an empty file (as an editor saves
          // one), not a line.
          if (zeile_ == 0 && !bom && o == 0 && roh_.empty()) return false;
          break;
        }
        i = anfang = pos_;
        continue;
      }
    }
    // The byte at i, looked at alone.
    const Byteart art = byteart(ein[i]);
    if (art == Byteart::bleibt || (latin && detail::bleibt_latin1(art))) {
      aus[o++] = ein[i++];
      continue;
    }
    if (art == Byteart::zeilenende) {
      ende_bei(i);
      break;
    }
    if (art == Byteart::steuer) {
      if (steuer == 0) steuer = o + 1;
      aus[o++] = '?', ++i;
      continue;
    }
    // A byte beyond ASCII in a line that is UTF-8 so far.
    const std::size_t da = fuellung_ - i;
    bool utf8 = art == Byteart::erstes2 || art == Byteart::erstes3 || art == Byteart::erstes4;
    if (utf8 && da >= 2) {
      if (zwei_bytes(ein + i, aus[o])) {
        hoch = true;
        i += 2, ++o;
        continue;
      }
      // (No further byte: a Latin-1 letter before an ASCII one, the common
      // case in a Latin-1 line.)
      utf8 = byteart(ein[i + 1]) == Byteart::folgebyte;
    }
    std::uint32_t cp = 0;
    const int l = utf8 ? utf8_char(std::string_view(ein + i, da), cp) : 0;
    if (l < 0 && !ende_) {
      // The piece ends inside the character: it is read on with the next.
      roh_.append(ein + anfang, i - anfang);
      if (!fuellen(da)) {
        if (stand_ != Stand::offen) return false;
        ende_ = true;
      }
      i = anfang = pos_;
      continue;
    }
    if (l <= 0) {
      // No UTF-8: the line is Latin-1. What was taken before stays where
      // it was ASCII alone.
      latin = true;
      if (hoch) {
        als_latin1(anfang, i, max, o, steuer);
        aus = aus_.data();
        ersetzt = false;
      }
      continue;
    }
    if (cp == kBom && bom && o == 0 && i == anfang && roh_.empty()) {
      bom = false;
      i += 3;
      anfang = i;
      continue;
    }
    hoch = true;
    char b = '?';
    if (!to_8bit(cp, b)) ersetzt = true;
    aus[o++] = b, i += std::size_t(l);
  }
  if (voll && !ueberspringen(i)) return false;
  ++zeile_;
  zeile.assign(aus, std::min(o, max));
  if (latin) {
    vermerken(latin1_, zeile_);
  } else if (hoch) {
    utf8_ = true;
  }
  if (ersetzt) vermerken(ersetzt_, zeile_);
  if (steuer) vermerken(steuer_, zeile_);
  steuerspalte_ = steuer;
  return true;
}

std::string lesefehler_text(std::string_view text, const Textleser& leser, std::string_view name) {
  std::string_view warum;
  const int e = leser.grund();
  switch (leser.stand()) {
    case Textleser::Stand::offen: break;
    case Textleser::Stand::keine_datei: warum = e == EISDIR ? "ist ein Ordner" : "keine gewöhnliche Datei"; break;
    case Textleser::Stand::fehlt:
    case Textleser::Stand::unlesbar:
    case Textleser::Stand::lesefehler: warum = read_failure_reason(e); break;
  }
  return failure_text_words(text, warum, name);
}

namespace {

// What the reader did not take as written, a phrase a kind ("Steuerzeichen
// durch ? ersetzt in Zeile 3 und 2 weiteren Zeilen"), without the file.
std::vector<std::string> hinweis_saetze(const Textleser& leser) {
  std::vector<std::string> t;
  const auto sagen = [&](const Textleser::Vermerk& v, std::string_view was) {
    if (v.zeilen == 0) return;
    std::string s = from_utf8(was) + " in Zeile " + std::to_string(v.erste);
    const std::int64_t n = v.zeilen - 1;
    if (n > 0) s += " und " + std::to_string(n) + (n == 1 ? " weiteren Zeile" : " weiteren Zeilen");
    t.push_back(std::move(s));
  };
  sagen(leser.ersetzt(), "Nicht darstellbare Zeichen durch ? ersetzt");
  sagen(leser.steuerzeichen(), "Steuerzeichen durch ? ersetzt");
  // A file of Latin-1 lines alone is one an editor wrote in Latin-1.
  if (leser.utf8()) sagen(leser.latin1(), "Zeichen als Latin-1 gelesen (kein UTF-8)");
  // So is a file of lone CRs alone one an old editor wrote; among lines
  // ended in LF or CR LF a lone CR is a stray one, which an editor may show
  // inside a line.
  if (leser.lf_gelesen()) sagen(leser.cr_allein(), "Einzelnes CR als Zeilenende gelesen");
  return t;
}

std::string der_datei(std::string_view name) { return " der Datei " + std::string(trim_right(name)); }

}  // namespace

std::vector<std::string> lesehinweise(const Textleser& leser, std::string_view name) {
  std::vector<std::string> t = hinweis_saetze(leser);
  for (std::string& s : t) s += der_datei(name);
  return t;
}

std::string lesehinweis(const Textleser& leser, std::string_view name) {
  std::string t;
  for (const std::string& s : hinweis_saetze(leser)) t += (t.empty() ? "" : ", ") + s;
  return t.empty() ? t : t + der_datei(name);
}

}  // namespace kbase
