// The lines of a DXF file, read through a few windows of the file: a file
// of any size needs no more memory than the windows and one kept line start
// per 128 lines.
#include <algorithm>
#include <cerrno>

#include "dxf/lesen.h"

namespace kdxf {

void DxfZeilen::leeren() {
  if (datei_.is_open()) datei_.close();
  datei_.clear();
  offen_ = false;
  std::string().swap(text_);
  aus_text_ = false;
  groesse_ = 0;
  zeilen_ = 0;
  std::vector<std::int64_t>().swap(marken_);
  std::vector<Fenster>().swap(fenster_liste_);
  letztes_ = 0;
  sicht_ = nullptr;
  sicht_anfang_ = sicht_ende_ = 0;
  uhr_ = 0;
  naechste_ = 1;
  pos_ = 0;
  zuletzt_ = {};
  std::string().swap(zeile_);
}

void DxfZeilen::laden(std::string inhalt) {
  leeren();
  text_ = std::move(inhalt);
  aus_text_ = true;
  groesse_ = static_cast<std::int64_t>(text_.size());
  zaehlen();
}

int DxfZeilen::oeffnen(const std::string& pfad) {
  leeren();
  errno = 0;
  datei_.open(pfad, std::ios::binary);
  grund_ = datei_ ? 0 : errno;
  if (!datei_) {
    leeren();
    return 1;
  }
  datei_.seekg(0, std::ios::end);
  const std::streamoff n = datei_.tellg();
  datei_.seekg(0, std::ios::beg);
  if (n < 0 || !datei_) {
    leeren();
    return 1;
  }
  groesse_ = static_cast<std::int64_t>(n);
  offen_ = true;
  return 0;
}

std::string_view DxfZeilen::holen(std::int64_t pos) {
  sicht_ende_ = 0;
  if (pos < 0 || pos >= groesse_) return {};
  const std::int64_t w = static_cast<std::int64_t>(fenster_);
  const std::int64_t anfang = pos / w * w;
  if (aus_text_) {
    sicht_ = text_.data() + anfang;
    sicht_anfang_ = anfang;
    sicht_ende_ = std::min(anfang + w, groesse_);
    return sicht(pos);
  }
  if (!offen_) return {};
  if (fenster_liste_.empty()) {
    // All windows at the first read, none while the groups are read.
    fenster_liste_.resize(kFensterzahl);
    for (auto& f : fenster_liste_) f.daten.resize(fenster_);
  }
  // The window read last counts as used now (reading inside it does not
  // count); then another window holding the byte, else the one used
  // longest ago.
  fenster_liste_[letztes_].benutzt = ++uhr_;
  Fenster* f = nullptr;
  std::size_t frei = 0;
  for (std::size_t i = 0; i < fenster_liste_.size(); ++i) {
    if (fenster_liste_[i].anfang == anfang) {
      f = &fenster_liste_[i];
      letztes_ = i;
      break;
    }
    if (fenster_liste_[i].benutzt < fenster_liste_[frei].benutzt) frei = i;
  }
  if (!f) {
    f = &fenster_liste_[frei];
    letztes_ = frei;
    f->anfang = -1;
    const std::size_t soll = static_cast<std::size_t>(std::min(w, groesse_ - anfang));
    datei_.clear();
    datei_.seekg(anfang, std::ios::beg);
    datei_.read(f->daten.data(), static_cast<std::streamsize>(soll));
    const auto gelesen = static_cast<std::size_t>(datei_.gcount());
    if (gelesen == 0) return {};  // not read (the file shrank meanwhile)
    f->anfang = anfang;
    f->laenge = gelesen;
  }
  f->benutzt = ++uhr_;
  sicht_ = f->daten.data();
  sicht_anfang_ = anfang;
  sicht_ende_ = anfang + static_cast<std::int64_t>(f->laenge);
  return sicht(pos);
}

bool DxfZeilen::beginnt_mit(std::string_view s) {
  std::int64_t pos = 0;
  while (!s.empty()) {
    const std::string_view t = stueck(pos);
    if (t.empty()) return false;
    const std::size_t n = std::min(t.size(), s.size());
    if (t.compare(0, n, s.substr(0, n)) != 0) return false;
    s.remove_prefix(n);
    pos += static_cast<std::int64_t>(n);
  }
  return true;
}

int DxfZeilen::zaehlen() {
  zeilen_ = 0;
  marken_.assign(1, 0);
  zeile_.reserve(kZeilenlaenge);
  naechste_ = 1;
  pos_ = 0;
  zuletzt_ = {};
  // A line ends at LF, at CR LF, or at a CR not followed by LF.
  std::int64_t letzter_anfang = 0;
  auto ende = [&](std::int64_t naechster_anfang) {
    ++zeilen_;
    letzter_anfang = naechster_anfang;
    if (zeilen_ % kMarke == 0) marken_.push_back(naechster_anfang);
  };
  bool cr = false;  // the byte before was a CR
  std::int64_t pos = 0;
  while (pos < groesse_) {
    const std::string_view s = stueck(pos);
    if (s.empty()) return 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (cr && c != '\n') ende(pos + std::int64_t(i));
      cr = c == '\r';
      if (c == '\n') ende(pos + std::int64_t(i) + 1);
    }
    pos += static_cast<std::int64_t>(s.size());
  }
  if (cr) ende(groesse_);
  if (letzter_anfang != groesse_) ++zeilen_;  // the last line without a line end
  return 0;
}

void DxfZeilen::lesen_ab(std::int64_t& pos) {
  zeile_.clear();
  for (;;) {
    const std::string_view s = stueck(pos);
    if (s.empty()) return;  // the end of the file
    std::size_t i = 0;
    while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
    if (zeile_.size() < kZeilenlaenge) zeile_.append(s.data(), std::min(i, kZeilenlaenge - zeile_.size()));
    pos += static_cast<std::int64_t>(i);
    if (i < s.size()) {
      ++pos;
      if (s[i] == '\r') {
        const std::string_view t = stueck(pos);
        if (!t.empty() && t[0] == '\n') ++pos;
      }
      return;
    }
  }
}

void DxfZeilen::springen(std::int64_t k) {
  const auto& z = zuletzt_[static_cast<std::size_t>(k) % kZuletzt];
  if (z.first == k) {
    pos_ = z.second;
  } else {
    const std::int64_t j = (k - 1) / kMarke;
    naechste_ = j * kMarke + 1;
    pos_ = marken_[static_cast<std::size_t>(j)];
    while (naechste_ < k) {
      lesen_ab(pos_);
      ++naechste_;
    }
  }
  naechste_ = k;
}

std::string_view DxfZeilen::zeile(std::int64_t k) {
  if (k < 1 || k > zeilen_) return {};
  if (k != naechste_) springen(k);
  zuletzt_[static_cast<std::size_t>(k) % kZuletzt] = {k, pos_};
  lesen_ab(pos_);
  naechste_ = k + 1;
  return zeile_;
}

}  // namespace kdxf
