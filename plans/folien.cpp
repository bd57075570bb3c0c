#include "plans/folien.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/marking.h"
#include "graphics/segmente.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "plans/dateiwahl.h"
#include "plans/plandienste.h"

namespace {

constexpr std::int64_t kFolieMax = 32000;
constexpr std::size_t kLen = static_cast<std::size_t>(kdb::kLayerTextLen);

std::string text_von(std::int64_t k) {
  return std::string(FOLIENLISTE.text_ptr(k), kLen);
}

void text_setzen(std::int64_t k, std::string_view t) {
  kbase::put_fixed(FOLIENLISTE.text_ptr(k), kLen, t.substr(0, std::min(t.size(), kLen)));
}

std::int64_t index_von(std::int64_t nummer) {
  for (std::int64_t k = 1; k <= kdb::kLayersMax; ++k)
    if (FOLIENLISTE.nummer[static_cast<std::size_t>(k)] == nummer && nummer != 0) return k;
  return 0;
}

bool text_vergeben(std::string_view t) {
  const std::string p = kbase::pad(t.substr(0, std::min(t.size(), kLen)), kLen);
  for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k)
    if (text_von(k) == p) return true;
  return false;
}

int fehler(std::string_view routine) {
  kdb::gkserr(std::string("Fehler in ") + std::string(routine));
  return 1;
}

}  // namespace

std::int64_t& aktuelle_folie() { return PLAN_MASSSTAEBE.folie; }

void FOLIENINIT() {
  FOLIENLISTE = {};
  FOLIENLISTE.anzahl = 1;
  FOLIENLISTE.nummer[1] = 1;
  text_setzen(1, "Folie");
  aktuelle_folie() = 1;
}

void FOLIENLISTE_ENTFERNEN(const std::int64_t& nummer) {
  const std::int64_t k = index_von(nummer);
  if (k == 0) return;
  auto& f = FOLIENLISTE;
  for (std::int64_t j = k; j < f.anzahl; ++j) {
    f.nummer[static_cast<std::size_t>(j)] = f.nummer[static_cast<std::size_t>(j + 1)];
    text_setzen(j, text_von(j + 1));
  }
  f.nummer[static_cast<std::size_t>(f.anzahl)] = 0;
  text_setzen(f.anzahl, "");
  --f.anzahl;
}

void FOLIENLISTE_SETZEN(const std::int64_t& nummer, std::string_view t) {
  if (kbase::trim_right(t).empty()) {
    FOLIENLISTE_ENTFERNEN(nummer);
    return;
  }
  if (text_vergeben(t)) return;
  auto& f = FOLIENLISTE;
  std::int64_t k = index_von(nummer);
  if (k == 0) {
    if (f.anzahl >= kdb::kLayersMax) return;
    k = f.anzahl + 1;
    for (std::int64_t j = 1; j <= f.anzahl; ++j) {
      if (f.nummer[static_cast<std::size_t>(j)] > nummer) {
        k = j;
        break;
      }
    }
    for (std::int64_t j = f.anzahl; j >= k; --j) {
      f.nummer[static_cast<std::size_t>(j + 1)] = f.nummer[static_cast<std::size_t>(j)];
      text_setzen(j + 1, text_von(j));
    }
    f.nummer[static_cast<std::size_t>(k)] = nummer;
    ++f.anzahl;
  }
  text_setzen(k, t);
}

void FOLIE_FREI(std::int64_t& start) {
  for (std::int64_t n = std::max<std::int64_t>(start, 1); n <= kFolieMax; ++n) {
    if (index_von(n) == 0) {
      start = n;
      return;
    }
  }
  start = 0;
}

void FOLIE_INDEX(const std::int64_t& nummer, std::int64_t& index) { index = index_von(nummer); }

void Q_FOLIENTEXT(const std::int64_t& nummer, std::string& name) {
  const std::int64_t k = index_von(nummer);
  std::string t = k > 0 ? std::string(kbase::trim_right(text_von(k)))
                        : std::string(kdb::text_nr(656, "Folie"));
  name = t + "_" + std::to_string(nummer);
}

void GET_PLAN_FOLIEN(const std::int64_t& n, std::int64_t* feld, std::int64_t& anzahl) {
  anzahl = 0;
  if (n <= 0 || feld == nullptr) return;
  std::fill(feld, feld + n, 0);
  // Sorted insertion in row order; a full array takes no further numbers,
  // so the count never exceeds the caller's capacity.
  std::vector<std::int64_t> v;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t typ = E_FELD.I(r, 1);
    if (typ < 1 || typ > kdb::kMaxLiveType) continue;
    const std::int64_t folie = std::llabs(E_FELD.I(r, 6));
    const auto pos = std::lower_bound(v.begin(), v.end(), folie);
    if (pos != v.end() && *pos == folie) continue;
    if (static_cast<std::int64_t>(v.size()) >= n) continue;
    v.insert(pos, folie);
  }
  anzahl = static_cast<std::int64_t>(v.size());
  std::copy(v.begin(), v.end(), feld);
}

int LES_FOLIEN(std::string_view file, std::string_view plan) {
  const std::string ko = kdb::plan_key("FO_", plan), ki = kdb::plan_key("FI_", plan);
  if (ko.empty()) return fehler("les_folien");
  // Both datasets are read into work copies; the list changes only when
  // both are sound and agree.
  std::vector<char> texte(static_cast<std::size_t>(kdb::kLayersMax) * kLen, ' ');
  std::vector<std::int64_t> nummern(static_cast<std::size_t>(kdb::kLayersMax), 0);
  std::int64_t zt = 0, st = 0, xt = 0, zn = 0, sn = 0, xn = 0;
  if (DB_LESEN_CH(file, ko, static_cast<std::int64_t>(kLen), kdb::kLayersMax, zt, st, xt, texte) != 0)
    return fehler("les_folien");
  if (DB_LESEN_I8(file, ki, kdb::kLayersMax, zn, sn, xn, nummern) != 0) return fehler("les_folien");
  if (zt != zn || zt < 0 || zt > kdb::kLayersMax) return fehler("les_folien");
  FOLIENLISTE = {};
  FOLIENLISTE.anzahl = zt;
  for (std::int64_t k = 1; k <= zt; ++k) {
    FOLIENLISTE.nummer[static_cast<std::size_t>(k)] = nummern[static_cast<std::size_t>(k - 1)];
    text_setzen(k, std::string_view(&texte[static_cast<std::size_t>(k - 1) * kLen], kLen));
  }
  return 0;
}

int SPE_FOLIEN(std::string_view file, std::string_view plan) {
  const std::string ko = kdb::plan_key("FO_", plan), ki = kdb::plan_key("FI_", plan);
  if (ko.empty()) return fehler("spe_folien");
  const std::int64_t n = FOLIENLISTE.anzahl;
  std::vector<char> texte(FOLIENLISTE.text.begin(), FOLIENLISTE.text.end());
  std::vector<std::int64_t> nummern(FOLIENLISTE.nummer.begin() + 1, FOLIENLISTE.nummer.end());
  if (DB_SCHREIBEN_CH(file, ko, static_cast<std::int64_t>(kLen), kdb::kLayersMax, n, n > 0 ? 1 : 0, 0,
                      texte) != 0)
    return fehler("spe_folien");
  if (DB_SCHREIBEN_I8(file, ki, kdb::kLayersMax, n, n > 0 ? 1 : 0, 0, nummern) != 0)
    return fehler("spe_folien");
  return 0;
}

int LOE_FOLIEN(std::string_view file, std::string_view plan) {
  const std::string ko = kdb::plan_key("FO_", plan), ki = kdb::plan_key("FI_", plan);
  if (ko.empty()) return fehler("loe_folien");
  char c = ' ';
  std::int64_t i = 0;
  if (DB_SCHREIBEN_CH(file, ko, static_cast<std::int64_t>(kLen), 0, 0, 0, 0, std::span<char>(&c, 1)) != 0)
    return fehler("loe_folien");
  if (DB_SCHREIBEN_I8(file, ki, 0, 0, 0, 0, std::span<std::int64_t>(&i, 1)) != 0) return fehler("loe_folien");
  return 0;
}

namespace {
constexpr std::int64_t kTempBit = 4;
bool lebt(std::int64_t r) {
  const std::int64_t t = E_FELD.I(r, 1);
  return t >= 1 && t <= kdb::kMaxLiveType;
}
}  // namespace

int FOLIEN_EXPORTIEREN(std::string_view file, const std::int64_t& first, const std::int64_t& last) {
  std::string inhalt;
  std::int64_t n = 0;
  for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k) {
    const std::int64_t nr = FOLIENLISTE.nummer[static_cast<std::size_t>(k)];
    if (nr < first || nr > last) continue;
    std::string z = std::to_string(nr);
    if (z.size() < 9) z.insert(0, 9 - z.size(), ' ');
    inhalt += " " + z + " " + std::string(kbase::trim_right(text_von(k))) + "\n";
    ++n;
  }
  if (kdialog::datei_ausgeben(file, inhalt, {}, &kplan::meldung_text) != 0) return 1;
  kplan::info(kplan::text_nr(3438, "Anzahl exportierter Folien:") + "  " + std::to_string(n));
  return 0;
}

int FOLIEN_IMPORTIEREN(const std::int64_t& ueberschreiben, std::string_view file) {
  // Read as the user's editor wrote it; one that cannot be read is said
  // with why and its name.
  const std::string name(kbase::trim_right(file));
  kbase::Textleser in(kbase::native_path(name), 80);
  if (!in.offen()) {
    kplan::meldung_text(kbase::lesefehler_text(kplan::text_nr(476, "Fehler beim Öffnen der Datei"), in, name));
    return 1;
  }
  std::int64_t n = 0;
  for (std::string zeile; in.next(zeile);) {
    const auto a = zeile.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    auto e = zeile.find_first_of(" ,", a);
    if (e == std::string::npos) e = zeile.size();
    const std::string wort = zeile.substr(a, std::min<std::size_t>(e - a, 12));
    char* ende = nullptr;
    const long long nr = std::strtoll(wort.c_str(), &ende, 10);
    if (ende == wort.c_str() || *ende != '\0') {
      // A line without its number ends the import: the lines so far stay.
      kdialog::lesehinweise_melden(in, name);
      return 1;
    }
    std::string text = e < zeile.size() ? zeile.substr(e + 1) : std::string();
    text = std::string(kbase::trim_right(text));
    if (text.size() > kLen) text.resize(kLen);
    if (index_von(nr) > 0 && ueberschreiben != 1) continue;
    FOLIENLISTE_SETZEN(nr, text);
    ++n;
  }
  kdialog::lesehinweise_melden(in, name);
  if (in.stand() == kbase::Textleser::Stand::lesefehler) {
    kplan::meldung_text(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), in, name));
    return 1;
  }
  kplan::info(kplan::text_nr(3437, "Anzahl importierter Folien:") + "  " + std::to_string(n));
  return 0;
}

int FOLIEN_TEMP_TEST() {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (lebt(r) && kdb::bit_an(E_FELD.I(r, 3), kTempBit)) return -1;
  return 0;
}

void FOLIEN_TEMP_AN() {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!lebt(r) || E_FELD.I(r, 6) <= 0) continue;
    E_FELD.I(r, 3) = kdb::bit_gesetzt(E_FELD.I(r, 3), kTempBit);
    E_FELD.I(r, 6) = -E_FELD.I(r, 6);
    GSVIS(r, 0);
    GSDTEC(r, 0);
    ELEMSICHT(r, -1);
  }
}

void FOLIEN_TEMP_AUS() {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!lebt(r) || !kdb::bit_an(E_FELD.I(r, 3), kTempBit)) continue;
    E_FELD.I(r, 3) = kdb::bit_geloescht(E_FELD.I(r, 3), kTempBit);
    E_FELD.I(r, 6) = std::llabs(E_FELD.I(r, 6));
    GSVIS(r, 1);
    GSDTEC(r, 1);
    ELEMSICHT(r, 1);
  }
}

int Q_FOLIEN_DATEI(std::string& name) {
  for (;;) {
    std::string n = name;
    if (QDATEI(7, n) != 0) return 1;
    if (n.empty() || n[0] == ' ') {
      kplan::meldung(466, "Fehler im Dateinamen");
      continue;
    }
    name = n;
    return 0;
  }
}
