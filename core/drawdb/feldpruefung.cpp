#include "core/drawdb/feldpruefung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/references.h"

namespace kdb {

namespace {

// The attribute word holds ten decimal digits.
constexpr std::int64_t kAttributGrenze = 10'000'000'000;

bool endlich(std::int64_t row) { return std::isfinite(E_FELD.R(row, 1)) && std::isfinite(E_FELD.R(row, 2)); }

// The rows of the chain from head's link on, while they lie within the used
// rows and the chain does not run into itself; false when it leaves them or
// loops (the chain is then not followed further).
template <class Fn>
bool kette(std::int64_t head, Fn fn) {
  std::int64_t link = E_FELD.I(head, 4);
  std::int64_t schritte = 0;
  while (link != 0) {
    if (!E_FELD.in_use_range(link) || ++schritte > E_FELD.anzahl) return false;
    fn(link);
    link = E_FELD.I(link, 4);
  }
  return true;
}

// The values of a live element beyond its structure: the integer columns of
// a meaning common to all classes, the reals of its rows, the coordinates
// of its points.
bool werte_defekt(std::int64_t row) {
  const std::int64_t w = E_FELD.I(row, 2);
  if (w < 0 || w >= kAttributGrenze) return true;
  for (int c : {3, 5, 12, 13})
    if (E_FELD.I(row, c) < 0) return true;
  const std::int64_t folie = E_FELD.I(row, 6);
  if (folie < -kFolieGrenze || folie > kFolieGrenze) return true;
  bool bad = !endlich(row);
  kette(row, [&](std::int64_t r) { bad = bad || !endlich(r); });
  verweise(row, ref_art::punkt, [&](std::int64_t r, int c, bool) {
    const std::int64_t p = E_FELD.I(r, c);
    if (P_FELD.in_use_range(p) && !(std::isfinite(P_FELD.X(p)) && std::isfinite(P_FELD.Y(p)))) bad = true;
  });
  return bad;
}

// The columns that this program writes in one form only, in a plan it
// wrote (data version of this program): a mark leaves columns 10 and 11 at
// 0 (its column 8 is not 0 in early plans of this version); a
// circle leaves column 10 at 0 and holds its kind (1-6) in column 11.
// Plans of older versions may hold other values there and are not checked
// for them; their conversion brings columns 10 and 11 into this form
// (form_angleichen), so that they read clean once this program saved them.
bool form_defekt(std::int64_t row) {
  if (PLANKOPF.datenversion < kProgrammVersion) return false;
  switch (E_FELD.typ(row)) {
    case TYP_MARKE:
      return E_FELD.I(row, 10) != 0 || E_FELD.I(row, 11) != 0;
    case TYP_KREIS: {
      const std::int64_t art = E_FELD.I(row, 11);
      return E_FELD.I(row, 10) != 0 || art < 1 || art > 6;
    }
    default:
      return false;
  }
}

// A data element: its dimensions and its chain of data rows.
bool daten_defekt(std::int64_t row) {
  for (int c = 9; c <= 11; ++c)
    if (E_FELD.I(row, c) < 0) return true;
  bool bad = !endlich(row);
  if (!kette(row, [&](std::int64_t r) { bad = bad || E_FELD.typ(r) != -TYP_DATEN || !endlich(r); })) return true;
  return bad;
}

}  // namespace

void form_angleichen(std::int64_t row) {
  switch (E_FELD.typ(row)) {
    case TYP_MARKE:
      E_FELD.I(row, 10) = 0;
      E_FELD.I(row, 11) = 0;
      break;
    case TYP_KREIS:
      E_FELD.I(row, 10) = 0;
      break;
    default:
      break;
  }
}

bool elementtyp_bekannt(std::int64_t t) {
  switch (t) {
    case TYP_MARKE: case TYP_KANTE: case TYP_LINIE: case TYP_BEMASSUNG: case TYP_KREIS:
    case TYP_SCHRAFFUR: case TYP_TEXT: case TYP_FLAECHE: case TYP_ELLIPSE: case TYP_PARAMETER:
    case TYP_BIEGEFORM: case TYP_BIEGEMATTE: case TYP_AUSZUG: case TYP_POSITION: case TYP_VERLEGELINIE:
    case TYP_VERLEGEPOS: case TYP_VERLEGEFLAECHE: case TYP_MATTE: case TYP_MATTENFLAECHE: case TYP_KURVE:
    case TYP_FW_STAB: case TYP_FW_LAGER: case TYP_FW_LAST: case TYP_FE_ELEMENT: case TYP_FE_LAGER:
    case TYP_FE_LAST: case TYP_FE_BALKEN: case TYP_FE_350: case TYP_FE_360: case TYP_FE_370:
    case TYP_FE_380: case TYP_FE_390: case TYP_FE_WANDLINIE: case TYP_RAHMEN_DATEN1: case TYP_RAHMEN_DATEN2:
    case TYP_STAB: case TYP_RAHMEN_LAGER: case TYP_RAHMEN_LAST: case TYP_WANDSCHEIBE: case TYP_DATEN:
      return true;
    default:
      return false;
  }
}

std::vector<std::int64_t> beschaedigte_elemente() {
  std::vector<std::int64_t> rows;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    bool bad = false;
    if (t == 0 || t >= kRemoveType || t <= -kRemoveType) {
      // Free, or marked for removal (head or continuation row): the
      // clean-up passes over them.
      continue;
    } else if (t < 0) {
      // A continuation row of a known type; its values are checked with its
      // element.
      bad = !elementtyp_bekannt(-t);
    } else if (t == TYP_DATEN) {
      bad = daten_defekt(r);
    } else {
      bad = !elementtyp_bekannt(t) || struktur_defekt(r) || werte_defekt(r) || form_defekt(r);
    }
    if (bad) rows.push_back(r);
  }
  return rows;
}

namespace {

// A byte that no text holds: a control character (a tab aside, which
// imported texts may carry) or one of the bytes that have no character.
bool zeichen_defekt(unsigned char c) {
  return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Eight bytes at a time: a word of printable ASCII (0x20-0x7E, the blanks
// that pad a line among them) holds none of those bytes and is passed over
// whole; only the others are looked at byte by byte.
bool text_defekt(std::string_view t) {
  constexpr std::uint64_t k01 = 0x0101010101010101ull, k80 = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, t.data() + i, 8);
    // A byte below 0x20 or above 0x7E: its high bit set, or its high bit
    // set after adding 0x01 (0x7F) or subtracting 0x20 (below 0x20).
    const std::uint64_t auffaellig = (w | (w + k01) | (w - 0x20 * k01)) & k80;
    if (auffaellig == 0) continue;
    for (std::size_t j = i; j < i + 8; ++j)
      if (zeichen_defekt(static_cast<unsigned char>(t[j]))) return true;
  }
  for (; i < t.size(); ++i)
    if (zeichen_defekt(static_cast<unsigned char>(t[i]))) return true;
  return false;
}

// Header words that hold a real of an integer (current scale, reference
// point, layer, sheet format).
constexpr int kPlanzustandVon = 70, kPlanzustandBis = 73;
constexpr int kNennerVon = 55, kNennerBis = 63;
constexpr int kEigengewicht = 221;

// The words of a stamp at w..w+6 that are not part of a date and time (a
// stamp of zeros is a plan never stamped): a month 1-12, a day of that
// month, a year 0-9999, hour 0-23, minute and second 0-59, hundredth 0-99.
void stempel_pruefen(int w, std::vector<int>& worte) {
  std::int64_t t[kStempelWorte];
  bool null = true;
  for (int i = 0; i < kStempelWorte; ++i) {
    t[i] = PLANKOPF.i8(w + i);
    null = null && t[i] == 0;
  }
  if (null) return;
  const bool jahr_ok = t[2] >= 0 && t[2] <= 9999, monat_ok = t[1] >= 1 && t[1] <= 12;
  // 31 April and 29 February of a common year are no dates.
  const bool tag_ok = t[0] >= 1 && t[0] <= 31 &&
                      (!jahr_ok || !monat_ok || kbase::date_valid(int(t[2]), int(t[1]), int(t[0])));
  const bool ok[kStempelWorte] = {tag_ok, monat_ok, jahr_ok, t[3] >= 0 && t[3] <= 23, t[4] >= 0 && t[4] <= 59,
                      t[5] >= 0 && t[5] <= 59, t[6] >= 0 && t[6] <= 99};
  for (int i = 0; i < kStempelWorte; ++i)
    if (!ok[i]) worte.push_back(w + i);
}
// Stored types of the record database's entries.
constexpr std::int64_t kTypI8 = 5, kTypR8 = 4;

}  // namespace

std::span<const PlanDatensatz> plan_datensaetze() {
  static constexpr PlanDatensatz saetze[] = {
      {"PL_", kTypR8, 1, "Plankopf", "Plankopf"},
      {"EI_", kTypI8, kElemIntCols, "Elementfeld", "Elemente"},
      {"ER_", kTypR8, kElemRealCols, "Elementfeld", "Elemente"},
      {"PI_", kTypI8, kPointIntCols, "Punktfeld", "Punkte"},
      {"PR_", kTypR8, 2, "Punktfeld", "Punkte"},
      {"VA_", -kParamNameLen, 1, "Variantenparameter", "Variantenparameter"},
      {"TX_", -kTextLen, 1, "Textfeld", "Texte"},
      {"FO_", -kLayerTextLen, 1, "Folienliste", "Folien"},
      {"FI_", kTypI8, 1, "Folienliste", "Folien"},
      {"MC_", -kMeshNameLen, 1, "Mattentabelle", "Matten"},
      {"MR_", kTypR8, kMeshProps, "Mattentabelle", "Matten"},
  };
  return saetze;
}

std::string datensatz_schaden(std::string_view file, std::string_view plan) {
  for (const PlanDatensatz& s : plan_datensaetze()) {
    const std::string key = plan_key(s.praefix, plan);
    std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
    if (key.empty() || DB_EINTRAG_INFO(file, key, typ, zeilen, spalten, extra) != 0) continue;
    const std::string wer =
        std::string(s.feld) + " (" + std::string(kbase::trim_right(key)) + ")";
    if (zeilen < 0 || spalten < 0) return wer + kbase::L1(" hat eine negative Größe");
    if (zeilen == 0 || spalten == 0) continue;  // empty or deleted
    if (typ != s.typ) return wer + " hat falschen Datentyp";
    if (spalten != s.spalten)
      return wer + " hat " + std::to_string(spalten) + " statt " + std::to_string(s.spalten) + " Spalten";
  }
  return {};
}

std::vector<int> beschaedigte_kopfworte() {
  std::vector<int> worte;
  const int n = static_cast<int>(std::clamp<std::int64_t>(PLANKOPF.zeilen, 0, kKopfWorte));
  for (int w = 1; w <= n; ++w) {
    const bool planzustand = w >= kPlanzustandVon && w <= kPlanzustandBis;
    if (!planzustand && !kopfwort_reell(w)) continue;
    const double v = PLANKOPF.r8(w);
    const bool nicht_negativ = w >= kNennerVon && w <= kNennerBis;
    if (!std::isfinite(v) || (nicht_negativ && v < 0.0)) worte.push_back(w);
  }
  if (n >= kKopfStempel + kStempelWorte - 1) stempel_pruefen(kKopfStempel, worte);
  if (n >= kErstellungStempel + kStempelWorte - 1 && PLANKOPF.datenversion >= kErstellungAb)
    stempel_pruefen(kErstellungStempel, worte);
  std::sort(worte.begin(), worte.end());
  return worte;
}

std::string kopfwort_name(int w) {
  auto nr = [](int k) { return std::to_string(k); };
  if (w >= 1 && w <= 54) return kbase::L1("Fenster Maßstab ") + nr((w - 1) / 6 + 1);
  if (w >= kNennerVon && w <= kNennerBis) return kbase::L1("Maßstab ") + nr(w - kNennerVon + 1);
  if (w >= 64 && w <= 69) return "Raster/Fang";
  if (w >= kKopfStempel && w < kKopfStempel + kStempelWorte) return kbase::L1("letzte Änderung");
  if (w >= kErstellungStempel && w < kErstellungStempel + kStempelWorte) return "Erstellung";
  switch (w) {
    case 70: return kbase::L1("aktueller Maßstab");
    case 71: return "Referenzpunkt";
    case 72: return "aktuelle Folie";
    case 73: return "Blattformat";
    case kEigengewicht: return "FE-Eigengewicht";
    default: break;
  }
  if ((w >= 201 && w <= 266) || w == 391 || w == 392 || w == 396) return "FE-Vorgaben";
  if (w >= 270 && w <= 359) return "Rahmen-Vorgaben";
  if (w >= 360 && w <= 363) return "Matten-Vorgaben";
  if ((w >= 364 && w <= 375) || w == 390) return "Bauteil-Vorgaben";
  if (w >= 376 && w <= 382) return "Fachwerk-Vorgaben";
  return "Voreinstellungen";
}

std::vector<std::int64_t> beschaedigte_punkte() {
  std::vector<std::int64_t> punkte;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    const std::int64_t t = P_FELD.typ(p);
    if (t == 0) continue;
    const std::int64_t nummer = P_FELD.I(p, 2);
    bool bad = P_FELD.I(p, 3) < 0 || P_FELD.I(p, 4) < 0 || P_FELD.I(p, 5) < 0 ||
               !(std::isfinite(P_FELD.X(p)) && std::isfinite(P_FELD.Y(p)));
    if (t == PT_PUNKT)
      bad = bad || nummer < 0 || nummer > kScales;
    else if (t == PT_VEKTOR || t == PT_KONSTANTE)
      bad = bad || nummer < 1;
    else
      bad = true;
    if (bad) punkte.push_back(p);
  }
  return punkte;
}

std::vector<std::int64_t> beschaedigte_textzeilen() {
  std::vector<std::int64_t> zeilen;
  const std::int64_t n = std::clamp<std::int64_t>(T_FELD.anzahl, 0, kTextLines);
  for (std::int64_t l = 1; l <= n; ++l)
    if (text_defekt(T_FELD.text(l))) zeilen.push_back(l);
  return zeilen;
}

std::vector<std::int64_t> beschaedigte_mattentypen() {
  std::vector<std::int64_t> typen;
  auto& k = MATTEN_KATALOG;
  const std::int64_t n = std::clamp<std::int64_t>(k.anzahl, 0, kMeshTypes);
  const bool art_defekt = MATTEN_VERLEGEART != 0 && MATTEN_VERLEGEART != 1;
  for (std::int64_t m = 1; m <= n; ++m) {
    bool bad = art_defekt || text_defekt(k.name(m));
    for (std::int64_t p = 1; p <= kMeshProps; ++p) {
      const double v = k.wert(m, p);
      bad = bad || !std::isfinite(v) || (p <= 9 && v < 0.0);
    }
    if (bad) typen.push_back(m);
  }
  return typen;
}

}  // namespace kdb
