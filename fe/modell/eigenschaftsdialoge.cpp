#include "fe/modell/eigenschaftsdialoge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/system/fe_modell.h"
#include "design/betonwerte.h"
#include "design/stbq.h"
#include "fe/modell/netzelement.h"
#include "graphics/geraet.h"
#include "plans/check.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"

namespace kfe {

void dialog_fehlt(int nr) {
  const std::string t = kbase::L1("Dialog kann nicht angezeigt werden: ") + std::to_string(nr);
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

namespace {

void box(std::string_view utf8) {
  const std::string t = kbase::L1(utf8);
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

// Beam record slots.
enum : int { B_BW = 1, B_B1, B_B2, B_H0, B_H1, B_H2, B_E, B_G, B_GAMMA, B_IERS, B_VERH, B_12, B_I, B_14, B_A, B_STEG,
             B_D1, B_D2, B_UEBERZUG, B_BETON, B_STAHL, B_ZS };

std::int64_t code(const BalkenSatz& s, int i) { return std::bit_cast<std::int64_t>(s[std::size_t(i)]); }
void code_setzen(BalkenSatz& s, int i, std::int64_t v) { s[std::size_t(i)] = std::bit_cast<double>(v); }

// The concrete classes of the lists under the codes other than 1.
constexpr std::int64_t kKlassen[9] = {12, 16, 20, 25, 30, 35, 40, 45, 50};

// Fills and preselects the concrete and steel combo boxes; under codes
// other than 1 the steel number becomes 1. Choosing a concrete sets the
// record's number at once and shows its mean E modulus in `emodul`.
void werkstofflisten(kdlg::Dialog& d, int beton, int stahl, int emodul, std::int64_t& beton_nr,
                     std::int64_t& stahl_nr) {
  const std::int64_t norm = FE_MODELL.FE_NORM;
  if (norm == 1) {
    for (const char* t : {"BSt 500", "BSt 420", "BSt 220"}) d.eintrag_anfuegen(stahl, t);
    for (const char* t : {"B 15", "B 25", "B 35", "B 45", "B 55"}) d.eintrag_anfuegen(beton, t);
  } else {
    std::string t(40, ' ');
    STBQ_TX_BETONSTAHL(1, t);
    d.eintrag_anfuegen(stahl, kbase::trim_right(t));
    for (std::int64_t k : kKlassen) {
      t.assign(40, ' ');
      STBQ_TX_BETON(k, t);
      d.eintrag_anfuegen(beton, kbase::trim_right(t));
    }
    stahl_nr = 1;
  }
  d.auswahl_setzen(beton, int(beton_nr));
  d.auswahl_setzen(stahl, int(stahl_nr));
  d.aktiv_setzen(beton, true);
  d.aktiv_setzen(stahl, true);
  d.rueckruf(beton, [&d, beton, emodul, &beton_nr](int) {
    const int pos = d.auswahl(beton);
    if (pos < 1) return;
    beton_nr = pos;
    double e = 0.0;
    STB_GET_ECM(FE_MODELL.FE_NORM, -std::int64_t(pos), e);
    DLG_SETREAL(d, emodul, e);
  });
}

// The fields shown in order; false (message shown) when one cannot be.
bool zeigen(kdlg::Dialog& d, const std::vector<std::pair<int, double>>& felder, std::string_view meldung) {
  for (auto [id, wert] : felder)
    if (DLG_SETREAL(d, id, wert) != 0) {
      box(meldung);
      return false;
    }
  return true;
}

// The dialog `nr` made, or the message when it cannot be.
std::unique_ptr<kdlg::Dialog> anlegen(int nr) {
  auto d = kdlg::dialog_anlegen(nr);
  if (!d) dialog_fehlt(nr);
  return d;
}

// The text of a real in an edit field (F20.3, a pair "00" at the end cut
// while there is one); empty when the number does not fit.
std::string feldtext(double wert) {
  if (!std::isfinite(wert)) return {};
  std::string t = kbase::detail::edit_fixed(wert, 20, 3, 0, false);
  if (t.find('*') != std::string::npos) return {};
  while (t.size() >= 2 && t.compare(t.size() - 2, 2, "00") == 0) t.pop_back();
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// Reads a field into the record with its scale (record = field / faktor).
// A number the field could not show again (F20.3 holds 16 characters
// before the point, a minus among them: 1e16 and more, -1e15 and less) is
// an input error like one that cannot be read: the dialog would refuse to
// open on it, and an E modulus of 1.8e305 MN/m² would be infinite in kN/m².
// 1 after the message.
int feld_lesen(kdlg::Dialog& d, int id, double faktor, double& wert) {
  double v = 0.0;
  if (DLG_GETREAL(d, id, v) != 0) return 1;
  if (feldtext(v).empty()) {
    box("Eingabefehler");
    return 1;
  }
  wert = v / faktor;
  return 0;
}

void querschnitt_zeigen(kdlg::Dialog& d, const BalkenSatz& s) {
  DLG_SETREAL(d, 1044, s[B_I] * 1e8);
  DLG_SETREAL(d, 1045, s[B_IERS] * 1e8);
  DLG_SETREAL(d, 1047, s[B_VERH]);
}

}  // namespace

}  // namespace kfe

int DLG_SETREAL(kdlg::Dialog& d, int element, double wert) {
  const std::string t = kfe::feldtext(wert);
  if (t.empty()) return 1;
  d.text_setzen(element, t);
  return 0;
}

int DLG_GETREAL(kdlg::Dialog& d, int element, double& wert) {
  wert = 0.0;
  std::string t = d.text(element).substr(0, 256);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0.0;
  if (t.find_first_not_of(' ') == std::string::npos || kbase::list_read(t, {kbase::FRef(v)}) != 0 ||
      !std::isfinite(v)) {
    kfe::box("Eingabefehler");
    return 1;
  }
  wert = v;
  return 0;
}

void TBALKEN_WERTE(kfe::BalkenSatz& s) {
  using namespace kfe;
  const double bw = s[B_BW], b1 = s[B_B1], b2 = s[B_B2], h0 = s[B_H0], h1 = s[B_H1], h2 = s[B_H2];
  const double aw = bw * h0, a1 = b1 * h1, a2 = b2 * h2, a = aw + a1 + a2;
  const double zs = a != 0.0 ? (aw * h0 / 2 + a1 * (h0 - h1 / 2) + a2 * (h0 - h2 / 2)) / a : 0.0;
  const double e = h0 - zs;
  const double i = (b1 * h1 * h1 * h1 + bw * h0 * h0 * h0 + b2 * h2 * h2 * h2) / 12 + aw * (e - h0 / 2) * (e - h0 / 2) +
                   a1 * (e - h1 / 2) * (e - h1 / 2) + a2 * (e - h2 / 2) * (e - h2 / 2);
  const double iers = i - (h1 * h1 * h1 * (b1 + bw / 2) + h2 * h2 * h2 * (b2 + bw / 2)) / 12;
  s[B_IERS] = iers;
  s[B_VERH] = iers != 0.0 ? i / iers : 0.0;
  s[B_12] = 0.0;
  s[B_I] = i;
  s[B_14] = 0.0;
  s[B_A] = a;
  s[B_STEG] = (h0 - (h1 + h2) / 2) * bw;
  s[B_ZS] = zs;
}

int DLG_UNTERZUG(kfe::BalkenSatz& s) {
  using namespace kfe;
  if (CHECK(1) == 1) return 1;
  auto d = anlegen(501);
  if (!d) return 1;
  // The fields with their record slots and scales, in the order they are read.
  const struct {
    int id, slot;
    double faktor;
  } felder[] = {{1038, B_H1, 100}, {1039, B_H0, 100}, {1040, B_H2, 100}, {1042, B_B1, 100}, {1041, B_BW, 100},
                {1043, B_B2, 100}, {1048, B_E, 0.001}, {1050, B_GAMMA, 1}, {1051, B_D1, 100}, {1052, B_D2, 100}};
  std::vector<std::pair<int, double>> zeige;
  for (const auto& f : felder) zeige.emplace_back(f.id, s[std::size_t(f.slot)] * f.faktor);
  if (!zeigen(*d, zeige, "Kann Eingabewert nicht konvertieren")) return 1;
  std::int64_t beton = code(s, B_BETON), stahl = code(s, B_STAHL);
  werkstofflisten(*d, 1061, 1063, 1048, beton, stahl);
  code_setzen(s, B_STAHL, stahl);
  d->haken_setzen(1053, code(s, B_UEBERZUG) == 1);
  d->rueckruf(1046, [&](int) {
    for (const auto& f : felder) {
      if (f.faktor != 100 || f.slot == B_D1 || f.slot == B_D2) continue;
      if (feld_lesen(*d, f.id, f.faktor, s[std::size_t(f.slot)]) != 0) return;
    }
    TBALKEN_WERTE(s);
    querschnitt_zeigen(*d, s);
  });
  for (;;) {
    const int r = d->ausfuehren();
    code_setzen(s, B_BETON, beton);
    if (r != 0) return 1;
    bool gelesen = true;
    for (const auto& f : felder) {
      if (feld_lesen(*d, f.id, f.faktor, s[std::size_t(f.slot)]) != 0) {
        gelesen = false;
        break;
      }
      if (f.slot == B_E) STB_CALC_GMOD(s[B_E], 0.2, s[B_G]);
    }
    if (!gelesen) continue;
    code_setzen(s, B_UEBERZUG, d->haken(1053) ? 1 : 0);
    code_setzen(s, B_BETON, d->auswahl(1061));
    code_setzen(s, B_STAHL, d->auswahl(1063));
    // The solver takes no E modulus of 0 or below: refused as a beam too
    // low or too narrow is.
    const double h0 = s[B_H0];
    if (h0 < 0.05 || s[B_H1] >= h0 || s[B_H2] >= h0 || s[B_BW] < 0.05 || s[B_D1] > 0.4 * h0 || s[B_D2] > 0.4 * h0 ||
        !(s[B_E] > 0.0)) {
      GKBEEP();
      continue;
    }
    TBALKEN_WERTE(s);
    return 0;
  }
}

namespace {

struct Feld {
  int id, datum;
  double faktor;
};

// Plate and membrane dialogs: show, run until the values read pass the
// test, and keep what was read before a field that fails.
int elementdialog(int nr, const std::vector<Feld>& zeige, const std::vector<Feld>& lesen, int beton_id, int stahl_id,
                  int emodul_id, std::string_view meldung, bool (*plausibel)()) {
  using namespace kfe;
  if (CHECK(1) == 1) return 1;
  auto d = anlegen(nr);
  if (!d) return 1;
  auto& r = FED_AKTUELL;
  std::vector<std::pair<int, double>> werte;
  for (const Feld& f : zeige) werte.emplace_back(f.id, r.daten[std::size_t(f.datum)] * f.faktor);
  if (!zeigen(*d, werte, meldung)) return 1;
  // A field that is shown but not read back is shown disabled.
  for (const Feld& f : zeige)
    if (std::none_of(lesen.begin(), lesen.end(), [&](const Feld& l) { return l.id == f.id; }))
      d->aktiv_setzen(f.id, false);
  std::int64_t beton = r.code(D_BETON), stahl = r.code(D_STAHL);
  werkstofflisten(*d, beton_id, stahl_id, emodul_id, beton, stahl);
  r.code_setzen(D_STAHL, stahl);
  for (;;) {
    const int e = d->ausfuehren();
    r.code_setzen(D_BETON, beton);
    if (e != 0) return 1;
    bool gelesen = true;
    for (const Feld& f : lesen) {
      if (f.id == beton_id || f.id == stahl_id) {
        r.code_setzen(f.datum, d->auswahl(f.id));
        continue;
      }
      if (feld_lesen(*d, f.id, f.faktor, r.daten[std::size_t(f.datum)]) != 0) {
        gelesen = false;
        break;
      }
    }
    if (!gelesen) continue;
    if (!plausibel()) {
      GKBEEP();
      continue;
    }
    return 0;
  }
}

double wert(int i) { return FED_AKTUELL.daten[std::size_t(i)]; }

}  // namespace

int DLG_PLATTE() {
  using namespace kfe;
  const std::vector<Feld> zeige = {{1020, D_D2X, 100}, {1021, D_D2Y, 100}, {1022, D_D1X, 100},
                                   {1023, D_D1Y, 100}, {1009, D_HX, 100},  {1011, D_HY, 100},
                                   {1013, D_EMODUL, 0.001}, {1015, D_BETTUNG, 1}, {1016, D_QUERDEHNUNG, 1},
                                   {1017, D_EIGENGEWICHT, 1}, {1019, D_RICHTUNG_X, 1}, {1018, D_RICHTUNG_Y, 1}};
  const std::vector<Feld> lesen = {{1009, D_HX, 100},   {1011, D_HY, 100},        {1013, D_EMODUL, 0.001},
                                   {1015, D_BETTUNG, 1}, {1016, D_QUERDEHNUNG, 1}, {1017, D_EIGENGEWICHT, 1},
                                   {1019, D_RICHTUNG_X, 1}, {1018, D_RICHTUNG_Y, 1}, {1005, D_BETON, 1},
                                   {1007, D_STAHL, 1},  {1020, D_D2X, 100},       {1021, D_D2Y, 100},
                                   {1022, D_D1X, 100},  {1023, D_D1Y, 100}};
  // The E modulus must be above 0 (the solver stops on any other), as
  // the thicknesses must be at least 1 cm.
  return elementdialog(503, zeige, lesen, 1005, 1007, 1013, "Eingabewert kann nicht konvertiert werden.", [] {
    const double hx = wert(D_HX), hy = wert(D_HY);
    return !(hx < 0.01 || hy < 0.01 || wert(D_D2X) > 0.4 * hx || wert(D_D2Y) > 0.4 * hy || wert(D_D1X) > 0.4 * hx ||
             wert(D_D1Y) > 0.4 * hy || !(wert(D_EMODUL) > 0.0));
  });
}

int DLG_SCHEIBE() {
  using namespace kfe;
  const std::vector<Feld> zeige = {{1025, D_HX, 100},         {1026, D_EMODUL, 0.001},  {1027, D_QUERDEHNUNG, 1},
                                   {1028, D_EIGENGEWICHT, 1}, {1032, D_RICHTUNG_X, 1}, {1034, D_RICHTUNG_Y, 1}};
  const std::vector<Feld> lesen = {{1025, D_HX, 100},         {1026, D_EMODUL, 0.001}, {1027, D_QUERDEHNUNG, 1},
                                   {1028, D_EIGENGEWICHT, 1}, {1029, D_BETON, 1},      {1031, D_STAHL, 1}};
  // The directions are shown only. A membrane needs a thickness and an E
  // modulus as a plate does: h below 1 cm and E of 0 or below are refused.
  return elementdialog(504, zeige, lesen, 1029, 1031, 1026, "Kann Eingabewert nicht konvertieren",
                       [] { return wert(D_HX) >= 0.01 && wert(D_EMODUL) > 0.0; });
}
