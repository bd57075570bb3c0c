#include "construction/anschlusstabellen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "drawing/gemeinsam.h"

namespace {

constexpr std::size_t kName = 80;

// A table of the profile folder, read as the user's editor may have written
// it; the message when it cannot be opened.
bool offen(const kbase::Textleser& f) {
  if (f.offen()) return true;
  kzeichnen::fehler(2567, "Datei nicht gefunden !");
  return false;
}

// What was not read as written goes into the error file.
void notieren(const kbase::Textleser& f, const std::string& datei) {
  kdialog::textdatei_notieren("stirnplatte", f, stp_ordner() + datei);
}

// A table of named rows: name, then `werte` numbers in one list-directed
// read; the first record that cannot be read ends it.
template <class F>
int namenstabelle(const std::string& datei, std::vector<std::string>& namen, F zeile) {
  kbase::Textleser q(kbase::native_path(stp_ordner() + datei), 1024);
  if (!offen(q)) return 1;
  while (namen.size() < kStpProfilZeilen) {
    std::string name;
    if (!zeile(q, name)) break;
    namen.push_back(kbase::pad(name.substr(0, std::min(name.size(), kName)), kName));
  }
  notieren(q, datei);
  return 0;
}

int waehlen(std::int64_t nr, std::string_view titel, const std::vector<std::string>& namen, std::int64_t& wahl) {
  std::string alle;
  for (const auto& n : namen) alle += n;
  wahl = 1;
  if (namen.empty()) return 1;
  return BSWAHLD(kzeichnen::txt(nr, titel), alle.data(), static_cast<std::int64_t>(kName),
                 static_cast<std::int64_t>(namen.size()), wahl);
}

}  // namespace

std::string stp_ordner() {
  return std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad))) + "profile\\";
}

int STP_PROFILTAB_LESEN(std::int64_t serie, STP_PROFIL& p) {
  static const char* const dateien[] = {"tabipe.txt", "tabhea.txt", "tabheb.txt", "tabhem.txt"};
  if (serie < 1 || serie > 4) return 1;
  std::vector<std::string> namen;
  std::vector<STP_PROFIL> zeilen;
  const bool ipe = serie == 1;
  if (namenstabelle(dateien[serie - 1], namen, [&](kbase::RecordSource& q, std::string& name) {
        STP_PROFIL z;
        const int s = ipe ? kbase::list_read(q, {name, z.n, z.b, z.s, z.d, z.t})
                          : kbase::list_read(q, {name, z.n, z.b, z.h, z.s, z.d, z.t});
        if (ipe) z.h = static_cast<double>(z.n);
        if (s == 0) zeilen.push_back(z);
        return s == 0;
      }) != 0)
    return 2;
  // The menu offers the rows read, not a fixed count.
  std::int64_t wahl = 1;
  if (waehlen(2518, "Profilgröße:", namen, wahl) != 0) return 1;
  p = zeilen[static_cast<std::size_t>(wahl - 1)];
  return 0;
}

int STP_BREITENTAB_LESEN(std::int64_t durchmesser, std::int64_t klasse, std::int64_t anzahl, double& breite,
                         double& e2, double& e1) {
  const std::string datei = std::string(klasse == 2 ? "ish" : "is") + std::to_string(durchmesser) + ".txt";
  std::vector<std::string> namen;
  std::vector<std::array<double, 3>> zeilen;
  if (namenstabelle(datei, namen, [&](kbase::RecordSource& q, std::string& name) {
        std::array<double, 3> z{};
        const int s = kbase::list_read(q, {name, z[0], z[1], z[2]});
        if (s == 0) zeilen.push_back(z);
        return s == 0;
      }) != 0)
    return 2;
  namen.resize(std::min<std::size_t>(namen.size(), static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0))));
  std::int64_t wahl = 1;
  if (waehlen(2555, "Stirnplattenbreite:", namen, wahl) != 0) return 1;
  const auto& z = zeilen[static_cast<std::size_t>(wahl - 1)];
  breite = z[0];
  e2 = z[1];
  e1 = z[2];
  return 0;
}

int STP_TABELLE_LESEN(const std::string& datei, std::int64_t spalten, STP_TABELLE& t) {
  t.zeilen = 0;
  kbase::Textleser q(kbase::native_path(stp_ordner() + datei), 1024);
  if (!offen(q)) return 1;
  spalten = std::clamp<std::int64_t>(spalten, 1, kStpSpalten);
  for (std::string z; t.zeilen < kStpZeilen && q.next(z);) {
    auto& w = t.w[++t.zeilen];
    std::fill(std::begin(w), std::end(w), 0.0);
    std::vector<kbase::FRef> werte;
    for (std::int64_t j = 1; j <= spalten; ++j) werte.emplace_back(w[j]);
    kbase::list_read(z, werte);  // a record that cannot be read keeps what it gave
  }
  notieren(q, datei);
  return 0;
}

bool STP_GRENZEN_IH(const STP_TABELLE& t, double key, double& my_unten, double& my_oben, double& vz) {
  for (std::int64_t i = 1; i <= t.zeilen; ++i) {
    if (t.w[i][1] != key) continue;
    if (std::abs(t.w[i][2]) < 1e-6) return false;
    my_unten = -t.w[i][2];
    my_oben = t.w[i][3];
    vz = t.w[i][4];
    return true;
  }
  return false;
}

std::int64_t STP_WAHL_IH(const STP_TABELLE& t, double key, double my, double vz) {
  const double minus = my < 0 ? -my : 0.0, plus = my >= 0 ? my : 0.0;
  for (std::int64_t i = t.zeilen; i >= 1; --i)
    if (t.w[i][1] == key && t.w[i][2] >= minus && t.w[i][3] >= plus && t.w[i][4] >= std::abs(vz)) return i;
  return 0;
}

double STP_GRENZE_IS(const STP_TABELLE& t, double key, double durchmesser) {
  double v = 0.0;
  for (std::int64_t i = 1; i <= t.zeilen; ++i)
    if (t.w[i][1] == key && t.w[i][2] == durchmesser) v = t.w[i][4];
  return v;
}

std::int64_t STP_WAHL_IS(const STP_TABELLE& t, double key, double durchmesser, double vz) {
  for (std::int64_t i = 1; i <= t.zeilen; ++i)
    if (t.w[i][1] == key && t.w[i][2] == durchmesser && t.w[i][4] >= std::abs(vz)) return i;
  return 0;
}

std::int64_t STP_WAHL_IS_KLINK(const STP_TABELLE& t, double key, double vz) {
  for (std::int64_t i = 1; i <= t.zeilen; ++i)
    if (t.w[i][1] == key && t.w[i][4] >= std::abs(vz)) return i;
  return 0;
}

bool STP_WERT_IK(const STP_TABELLE& t, double key, double art, double tiefe, std::int64_t spalte, double& e,
                 double& v) {
  if (spalte < 5 || spalte > 11) return false;
  bool gefunden = false;
  for (std::int64_t i = 1; i <= t.zeilen; ++i)
    if (t.w[i][1] == key && t.w[i][2] == art && t.w[i][3] == tiefe) {
      e = t.w[i][4];
      v = t.w[i][spalte];
      gefunden = true;
    }
  return gefunden && std::abs(v) >= 1e-6;
}
