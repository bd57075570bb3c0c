#include "plans/variante.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/geom2d.h"
#include "core/base/recfile_typed.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "plans/check.h"
#include "plans/feldlisten.h"
#include "plans/plandienste.h"

namespace {
int fehler(std::string_view routine) {
  kdb::gkserr(std::string("Fehler in ") + std::string(routine));
  return 1;
}
}  // namespace

int LVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("lvar");
  std::vector<char> namen(PARAMETERFELD.namen.size(), ' ');
  std::int64_t z = 0, s = 0, x = 0;
  if (DB_LESEN_CH(file, key, kdb::kParamNameLen, kdb::kParamsMax, z, s, x, namen) != 0) return fehler("lvar");
  if (z < 0 || z > kdb::kParamsMax) return fehler("lvar");
  std::copy(namen.begin(), namen.end(), PARAMETERFELD.namen.begin());
  PARAMETERFELD.anzahl = z;
  return 0;
}

int SVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("svar");
  std::vector<char> namen(PARAMETERFELD.namen.begin(), PARAMETERFELD.namen.end());
  const std::int64_t n = PARAMETERFELD.anzahl;
  if (DB_SCHREIBEN_CH(file, key, kdb::kParamNameLen, kdb::kParamsMax, n, 1, 0, namen) != 0)
    return fehler("svar");
  return 0;
}

int DVAR(std::string_view file, std::string_view plan) {
  const std::string key = kdb::plan_key("VA_", plan);
  if (key.empty()) return fehler("dvar");
  char c = ' ';
  if (DB_SCHREIBEN_CH(file, key, 1, 0, 0, 0, 0, std::span<char>(&c, 1)) != 0) return fehler("dvar");
  return 0;
}

// ---------------------------------------------------------------------------
// Parameter application and the parameter commands.

namespace kplan {
varianten_dienste_t VARIANTEN_DIENSTE;

std::string var_liste() {
  std::string t = "  ind  parametername\n";
  for (std::int64_t i = 1; i <= PARAMETERFELD.anzahl && i <= kdb::kParamsMax; ++i)
    t += kbase::detail::edit_integer(i, 5, -1, false) + "  " +
         std::string(PARAMETERFELD.name_ptr(i), static_cast<std::size_t>(kdb::kParamNameLen)) + "\n";
  return t;
}
}  // namespace kplan

namespace {

constexpr std::int64_t kVariantenTyp = 100;
constexpr double kErledigt = -1e30;

// The next variant element to apply: lowest order key, on equal keys the
// lowest row; 0 when none is left.
std::int64_t naechstes_element(std::int64_t f, std::int64_t s) {
  std::int64_t best = 0;
  for (std::int64_t r = std::max<std::int64_t>(s, 0) + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kVariantenTyp || E_FELD.R(r, 2) < -1e20) continue;
    if (f >= 1 && E_FELD.I(r, 11) != f) continue;
    if (best == 0 || E_FELD.R(r, 1) < E_FELD.R(best, 1)) best = r;
  }
  return best;
}

// Moves the shift points of the element just read so that its measure
// point lies at distance v from the foot of the fixed point.
void punkte_verschieben(double v, bool markieren) {
  const auto& a = kdb::PARAMETER_ARBEIT;
  const double bx = a.x[1], by = a.y[1];
  double fx = bx, fy = by;
  const double dx = a.x[3] - a.x[2], dy = a.y[3] - a.y[2];
  if (std::hypot(dx, dy) >= 1e-30) {
    double abstand = 0, t = 0;
    V2LOTF(bx, by, bx + dx, by + dy, a.x[0], a.y[0], fx, fy, abstand, t);
  }
  const double m = std::hypot(bx - fx, by - fy);
  if (m < 1e-30) return;
  const double d = v - m;
  const double qx = fx + (bx - fx) * (d / m + 1), qy = fy + (by - fy) * (d / m + 1);
  const double sx = qx - bx, sy = qy - by;
  for (std::int64_t k = 4; k < a.anzahl && k < 50; ++k) {
    const std::int64_t p = a.punkte[k];
    double x = 0, y = 0;
    if (PKTLES(p, x, y) != 0) continue;
    PKT_SETZEN(p, x + sx, y + sy);
    if (markieren) {
      std::int64_t n = 0;
      PTEST(p, n, 1, 0);
    }
  }
}

}  // namespace

int PARAMETER_ANWENDEN(std::int64_t f, const std::array<double, kdb::kParamsMax>& werte, std::int64_t s) {
  if (f < 0) return 1;
  const auto& klasse = kdb::KLASSEN[kVariantenTyp / 10];
  for (std::int64_t row = naechstes_element(f, s); row > 0; row = naechstes_element(f, s)) {
    E_FELD.R(row, 2) = kErledigt;
    const std::int64_t p = E_FELD.I(row, 11);
    const double v = p >= 1 && p <= kdb::kParamsMax ? werte[static_cast<std::size_t>(p - 1)] : 0.0;
    if (std::fabs(v) > 1e-5) {
      std::int64_t r = row;
      if (klasse.les == nullptr || klasse.les(r) != 0) continue;
      punkte_verschieben(v, f >= 1);
    }
    if (f < 1 && klasse.loe != nullptr) {
      std::int64_t r = row;
      klasse.loe(r);
    }
  }
  // Every element left after s is free for the next application again (an
  // element skipped for an unreadable geometry as well).
  for (std::int64_t r = std::max<std::int64_t>(s, 0) + 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kVariantenTyp) E_FELD.R(r, 2) = 0;
  return 0;
}

namespace {
std::string letzter_name;
double letzter_wert = 1.0;
}  // namespace

int PARAMETER_SETZEN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t slot = 0;
  for (;;) {
    std::string name = letzter_name;
    if (kplan::text(kplan::text_nr(534, "Parametername"), name, kdb::kParamNameLen) != 0) return 0;
    name = std::string(kbase::trim_right(name));
    for (char& c : name) c = kbase::upper_l1(c);
    const auto a = name.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    letzter_name = name;
    const std::string gesucht = kbase::pad(name, kdb::kParamNameLen);
    for (std::int64_t i = 1; i <= PARAMETERFELD.anzahl && slot == 0; ++i)
      if (std::string_view(PARAMETERFELD.name_ptr(i), static_cast<std::size_t>(kdb::kParamNameLen)) == gesucht)
        slot = i;
    if (slot > 0) break;
    kplan::meldung(535, "Parameter fehlt");
  }
  double wert = letzter_wert;
  if (kplan::reald(kplan::text_nr(536, "Zahlenwert"), wert, -1e20, 1e20, 3) != 0) return 0;
  letzter_wert = wert;
  kdb::PARAMETER_WERTE[static_cast<std::size_t>(slot - 1)] = wert;
  if (PARAMETER_ANWENDEN(slot, kdb::PARAMETER_WERTE, 0) != 0) return 1;
  return AELEM(1) != 0 ? 1 : 0;
}

int VAR_DEB() {
  if (CHECK(1) != 0) return 1;
  const std::string pfad = kplan::temp_ordner() + "var.deb";
  if (kbase::replace_file(kbase::native_path(pfad, kbase::PathUse::write), kplan::var_liste(), true) != 0) return 1;
  kplan::meldung_text("Parameterfeld steht in VAR.DEB");
  return 0;
}
