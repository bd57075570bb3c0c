#include "core/base/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"

namespace kbase {

namespace {

constexpr std::size_t kPuffer = 1 << 16;
// The longest UTF-8 form of one character.
constexpr std::size_t kUtf8Max = 4;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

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
    grund_ = errno;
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
  if (!pruefen()) return;
  // The lines are read from the beginning.
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    stand_ = Stand::lesefehler;
    grund_ = errno;
    return;
  }
  pos_ = fuellung_ = 0;
  if (utf8_ && fuellen() && std::string_view(puffer_.data(), fuellung_).substr(0, kBom.size()) == kBom)
    pos_ = kBom.size();
}

Textleser::~Textleser() {
  if (fd_ >= 0) ::close(fd_);
}

bool Textleser::fuellen() {
  pos_ = fuellung_ = 0;
  ssize_t n;
  do n = ::read(fd_, puffer_.data(), puffer_.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    stand_ = Stand::lesefehler;
    grund_ = errno;
    return false;
  }
  fuellung_ = std::size_t(n);
  return n > 0;
}

// Reads the whole file once: UTF-8 when every byte belongs to a valid UTF-8
// character and one of them lies beyond ASCII.
bool Textleser::pruefen() {
  bool hoch = false;
  std::string rest;  // the start of a character that the last piece ended in
  while (fuellen()) {
    std::string_view stueck(puffer_.data(), fuellung_);
    std::string verbunden;
    if (!rest.empty()) {
      verbunden = rest + std::string(stueck);
      stueck = verbunden;
      rest.clear();
    }
    std::size_t i = 0;
    while (i < stueck.size()) {
      if (static_cast<unsigned char>(stueck[i]) < 0x80) {
        ++i;
        continue;
      }
      hoch = true;
      std::uint32_t cp = 0;
      const int n = utf8_char(stueck.substr(i), cp);
      if (n == 0) return true;  // no UTF-8: 8-bit text
      if (n < 0) {
        rest = std::string(stueck.substr(i));
        break;
      }
      i += std::size_t(n);
    }
  }
  if (stand_ != Stand::offen) return false;
  utf8_ = hoch && rest.empty();
  return true;
}

// The bytes of the next line up to grenze (the rest passed over); false at
// the end of the file or after a read error.
bool Textleser::roh_zeile(std::string& roh, std::size_t grenze, bool& abgeschnitten) {
  roh.clear();
  abgeschnitten = false;
  bool etwas = false;
  for (;;) {
    if (pos_ >= fuellung_ && !fuellen()) {
      if (stand_ != Stand::offen) return false;
      ende_ = true;
      break;
    }
    etwas = true;
    const char* a = puffer_.data() + pos_;
    const std::size_t da = fuellung_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(a, '\n', da));
    const std::size_t n = lf ? std::size_t(lf - a) : da;
    const std::size_t nimm = std::min(n, grenze - std::min(grenze, roh.size()));
    if (nimm < n) abgeschnitten = true;
    roh.append(a, nimm);
    pos_ += n;
    if (lf) {
      ++pos_;
      break;
    }
  }
  if (!etwas) return false;
  // A CR that ends the whole line (not one inside a line cut short).
  if (!abgeschnitten && !roh.empty() && roh.back() == '\r') roh.pop_back();
  return true;
}

bool Textleser::next(std::string& zeile, std::size_t max) {
  zeile.clear();
  if (stand_ != Stand::offen || ende_) return false;
  max = std::max<std::size_t>(max, 1);
  std::string roh;
  bool abgeschnitten = false;
  if (!roh_zeile(roh, utf8_ ? kUtf8Max * max : max, abgeschnitten)) return false;
  ++zeile_;
  if (!utf8_) {
    zeile = std::move(roh);
    return true;
  }
  // A cut line holds at least max whole characters before the cut.
  bool ersetzt = false;
  std::size_t i = 0;
  while (i < roh.size() && zeile.size() < max) {
    std::uint32_t cp = 0;
    const int n = utf8_char(std::string_view(roh).substr(i), cp);
    if (n < 0) break;
    char c = '?';
    // (A byte that is no UTF-8 only when the file changed after the check.)
    if (n == 0 || !to_8bit(cp, c)) ersetzt = true;
    zeile.push_back(c);
    i += n == 0 ? 1 : std::size_t(n);
  }
  if (ersetzt) {
    if (ersetzt_zeilen_++ == 0) ersetzt_erste_ = zeile_;
  }
  return true;
}

std::string lesefehler_text(std::string_view text, const Textleser& leser, std::string_view name) {
  std::string_view warum;
  const int e = leser.grund();
  switch (leser.stand()) {
    case Textleser::Stand::offen: break;
    case Textleser::Stand::keine_datei: warum = e == EISDIR ? "ist ein Ordner" : "keine gewöhnliche Datei"; break;
    case Textleser::Stand::fehlt:
    case Textleser::Stand::lesefehler:
      if (e == ENOENT || e == ENOTDIR) warum = "nicht vorhanden";
      else if (e == EACCES || e == EPERM) warum = "keine Leseberechtigung";
      else if (e == EISDIR) warum = "ist ein Ordner";
      else if (e == EIO) warum = "Ein-/Ausgabefehler des Datenträgers";
      break;
  }
  return failure_text_words(text, warum, name);
}

std::string ersetzt_text(const Textleser& leser, std::string_view name) {
  const std::int64_t n = leser.ersetzt_zeilen();
  if (n == 0) return "";
  std::string t = "Nicht darstellbare Zeichen durch ? ersetzt in Zeile " + std::to_string(leser.ersetzt_erste());
  if (n > 1) t += " und " + std::to_string(n - 1) + (n == 2 ? " weiteren Zeile" : " weiteren Zeilen");
  t += " der Datei " + std::string(trim_right(name));
  return t;
}

}  // namespace kbase
