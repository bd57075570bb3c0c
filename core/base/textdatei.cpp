#include "core/base/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"

namespace kbase {

namespace {

constexpr std::size_t kPuffer = 1 << 16;
// The longest UTF-8 form of one character.
constexpr std::size_t kUtf8Max = 4;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

int g_read_fault = 0, g_read_fault_nach = 0;

// The first control character of a Latin-1 line from i on (a tab counts),
// or the end: eight bytes at a time.
std::size_t steuer_ende(std::string_view t, std::size_t i) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t k20 = 0x2020202020202020ull, k80 = 0x8080808080808080ull;
    for (; i + 8 <= t.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, t.data() + i, 8);
      // A byte below 0x20: its high bit clear, and set once 0x20 is taken off.
      const std::uint64_t m = (w - k20) & ~w & k80;
      if (m != 0) return i + std::size_t(std::countr_zero(m) / 8);
    }
  }
  while (i < t.size() && static_cast<unsigned char>(t[i]) >= 0x20) ++i;
  return i;
}

void vermerken(Textleser::Vermerk& v, std::int64_t zeile) {
  if (v.zeilen++ == 0) v.erste = zeile;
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
  puffer_.resize(kPuffer);
  stand_ = Stand::offen;
}

Textleser::~Textleser() {
  if (fd_ >= 0) ::close(fd_);
}

bool Textleser::fuellen() {
  pos_ = fuellung_ = 0;
  ssize_t n;
  if (g_read_fault != 0 && g_read_fault_nach-- <= 0) {
    errno = std::exchange(g_read_fault, 0);
    n = -1;
  } else {
    do n = ::read(fd_, puffer_.data(), puffer_.size());
    while (n < 0 && errno == EINTR);
  }
  if (n < 0) {
    stand_ = Stand::lesefehler;
    grund_ = errno;
    return false;
  }
  fuellung_ = std::size_t(n);
  return n > 0;
}

// The bytes of the next line up to grenze (the rest passed over): in the
// buffer where the line lies whole in it, else gathered in roh_; false at
// the end of the file or after a read error. LF, CR LF and a lone CR end a
// line.
bool Textleser::roh_zeile(std::size_t grenze, bool& abgeschnitten, std::string_view& roh) {
  roh_.clear();
  abgeschnitten = false;
  bool etwas = false, gesammelt = false;
  for (;;) {
    if (pos_ >= fuellung_ && !fuellen()) {
      if (stand_ != Stand::offen) return false;
      ende_ = true;
      break;
    }
    if (cr_) {
      cr_ = false;
      if (puffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    etwas = true;
    const char* a = puffer_.data() + pos_;
    const std::size_t da = fuellung_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(a, '\n', da));
    std::size_t n = lf ? std::size_t(lf - a) : da;
    const char* cr = static_cast<const char*>(std::memchr(a, '\r', n));
    if (cr) n = std::size_t(cr - a);
    const std::size_t nimm = std::min(n, grenze - std::min(grenze, roh_.size()));
    if (nimm < n) abgeschnitten = true;
    pos_ += n;
    if ((lf || cr) && !gesammelt) {
      // The whole line in the buffer: read from there.
      roh = std::string_view(a, nimm);
    } else {
      roh_.append(a, nimm);
      roh = roh_;
      gesammelt = true;
    }
    if (lf || cr) {
      ++pos_;
      if (cr) {
        if (pos_ < fuellung_) {
          if (puffer_[pos_] == '\n') ++pos_;
        } else {
          cr_ = true;
        }
      }
      break;
    }
  }
  return etwas;
}

// The line's bytes as 8-bit text of at most max characters: as UTF-8 when
// the kept part is valid UTF-8, else byte for byte; control characters
// (a tab aside) become '?'. The text never holds more characters than the
// line has bytes: it is written in place, ASCII eight bytes at a time.
void Textleser::umwandeln(std::string_view roh, std::size_t max, bool abgeschnitten, std::string& zeile) {
  constexpr std::uint64_t k20 = 0x2020202020202020ull, k80 = 0x8080808080808080ull;
  constexpr bool worte = std::endian::native == std::endian::little;
  bool hoch = false, ersetzt = false, steuer = false, kein_utf8 = false;
  const std::size_t n = roh.size();
  zeile.resize(n);
  const char* ein = roh.data();
  char* aus = zeile.data();
  std::size_t i = 0, o = 0;
  while (i < n && o < max) {
    if (worte && i + 8 <= n) {
      // (Whole words go out; o never passes i, so they fit. What passes
      // max is cut below.)
      std::uint64_t w;
      std::memcpy(&w, ein + i, 8);
      std::memcpy(aus + o, &w, 8);
      // The high bit of a byte at or above 0x80, or of one below 0x20
      // after 0x20 is taken off it (a borrow comes only from such a byte
      // below, so the lowest mark is exact).
      const std::uint64_t m = (w | (w - k20)) & k80;
      if (m == 0) {
        i += 8, o += 8;
        continue;
      }
      const std::size_t k = std::size_t(std::countr_zero(m) / 8);
      i += k, o += k;
      if (o >= max) break;
    }
    const auto c = static_cast<unsigned char>(ein[i]);
    if (c >= 0x20 && c < 0x80) {
      aus[o++] = char(c), ++i;
      continue;
    }
    if (c < 0x80) {
      steuer = steuer || c != '\t';
      aus[o++] = c == '\t' ? '\t' : '?', ++i;
      continue;
    }
    // Most characters beyond ASCII in a German text are two bytes of
    // U+00A0-U+00FF, whose 8-bit form is their code.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (static_cast<unsigned char>(ein[i + 1]) & 0xC0) == 0x80) {
      const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(ein[i + 1]) & 0x3Fu);
      if (cp >= 0xA0) {
        hoch = true;
        aus[o++] = static_cast<char>(cp), i += 2;
        continue;
      }
    }
    std::uint32_t cp = 0;
    const int l = utf8_char(roh.substr(i), cp);
    // A character that the cut of a long line ends inside is not looked at.
    if (l < 0 && abgeschnitten) break;
    if (l <= 0) {
      kein_utf8 = true;
      break;
    }
    hoch = true;
    char b = '?';
    if (!to_8bit(cp, b)) ersetzt = true;
    aus[o++] = b, i += std::size_t(l);
  }
  if (kein_utf8) {
    // Byte for byte: what came before the first byte beyond ASCII stays as
    // it was taken.
    if (hoch) {
      i = o = 0;
      ersetzt = steuer = false;
    }
    const std::size_t bis = std::min(n, max);
    while (i < bis) {
      const std::size_t j = std::min(steuer_ende(roh, i), bis);
      std::memcpy(aus + o, ein + i, j - i);
      o += j - i, i = j;
      if (i >= bis) break;
      steuer = steuer || ein[i] != '\t';
      aus[o++] = ein[i] == '\t' ? '\t' : '?', ++i;
    }
    vermerken(latin1_, zeile_);
  } else if (hoch) {
    ++utf8_zeilen_;
  }
  zeile.resize(std::min(o, max));
  if (ersetzt) vermerken(ersetzt_, zeile_);
  if (steuer) vermerken(steuer_, zeile_);
}

bool Textleser::next(std::string& zeile, std::size_t max) {
  zeile.clear();
  if (stand_ != Stand::offen || ende_) return false;
  max = std::max<std::size_t>(max, 1);
  bool abgeschnitten = false;
  std::string_view roh;
  if (!roh_zeile(kUtf8Max * max + (zeile_ == 0 ? kBom.size() : 0), abgeschnitten, roh)) return false;
  ++zeile_;
  if (zeile_ == 1 && roh.substr(0, kBom.size()) == kBom) roh.remove_prefix(kBom.size());
  umwandeln(roh, max, abgeschnitten, zeile);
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

std::vector<std::string> lesehinweise(const Textleser& leser, std::string_view name) {
  std::vector<std::string> t;
  const auto sagen = [&](const Textleser::Vermerk& v, std::string_view was) {
    if (v.zeilen == 0) return;
    std::string s = from_utf8(was) + " in Zeile " + std::to_string(v.erste);
    const std::int64_t n = v.zeilen - 1;
    if (n > 0) s += " und " + std::to_string(n) + (n == 1 ? " weiteren Zeile" : " weiteren Zeilen");
    t.push_back(s + " der Datei " + std::string(trim_right(name)));
  };
  sagen(leser.ersetzt(), "Nicht darstellbare Zeichen durch ? ersetzt");
  sagen(leser.steuerzeichen(), "Steuerzeichen durch ? ersetzt");
  // A file of Latin-1 lines alone is one an editor wrote in Latin-1.
  if (leser.utf8()) sagen(leser.latin1(), "Zeichen als Latin-1 gelesen (kein UTF-8)");
  return t;
}

}  // namespace kbase
