// Built with -ffp-contract=off: the corner values are 4-byte reals widened
// to 8 bytes, and the branches must give the table's values to the last bit.
#include "solver/modal/spectrum.h"

#include <cmath>
#include <cstring>

#include "solver/root/protocol.h"

antwortspektrum_t ANTWORTSPEKTRUM;

namespace {

struct Klasse {
  const char* name;
  double s;
  float tb, tc;
};
const Klasse kKlassen[6] = {{"A-R", 1.0, 0.05f, 0.2f},  {"B-R", 1.25, 0.05f, 0.25f}, {"C-R", 1.5, 0.05f, 0.3f},
                            {"B-T", 1.0, 0.1f, 0.3f},   {"C-T", 1.25, 0.1f, 0.4f},   {"C-S", 0.75, 0.1f, 0.5f}};
const float kEtaFloor = 0.55f;
const double kTD = 2.0;

const Klasse* find(const char* k) {
  for (const auto& c : kKlassen)
    if (std::memcmp(c.name, k, 3) == 0) return &c;
  return nullptr;
}

}  // namespace

void SET_ANTWORTSPEKTRUM(std::string_view klasse, double ag, int bedeutung, double xi) {
  for (std::size_t i = 0; i < 3; ++i) ANTWORTSPEKTRUM.klasse[i] = i < klasse.size() ? klasse[i] : ' ';
  ANTWORTSPEKTRUM.ag = ag;
  ANTWORTSPEKTRUM.bedeutung = bedeutung;
  ANTWORTSPEKTRUM.xi = xi;
}

double GAMMA_I(int bedeutung) {
  static const double f[5] = {0.0, 0.8, 1.0, 1.2, 1.4};
  return bedeutung >= 1 && bedeutung <= 4 ? f[bedeutung] : 0.0;
}

double UNTERGRUNDPARAMETER_S() {
  const Klasse* k = find(ANTWORTSPEKTRUM.klasse);
  return k ? k->s : 0.0;
}
double TB() {
  const Klasse* k = find(ANTWORTSPEKTRUM.klasse);
  return k ? static_cast<double>(k->tb) : 0.0;
}
double TC() {
  const Klasse* k = find(ANTWORTSPEKTRUM.klasse);
  return k ? static_cast<double>(k->tc) : 0.0;
}

double SE(double T) {
  // without (valid) spectrum data there is no acceleration
  const Klasse* k = find(ANTWORTSPEKTRUM.klasse);
  if (!k || ANTWORTSPEKTRUM.xi <= -5.0) return 0.0;
  double eta = std::sqrt(10.0 / (ANTWORTSPEKTRUM.xi + 5.0));
  if (eta < static_cast<double>(kEtaFloor)) eta = static_cast<double>(kEtaFloor);
  const double gamma = GAMMA_I(ANTWORTSPEKTRUM.bedeutung);
  const double S = k->s, tb = k->tb, tc = k->tc;
  const double base = (ANTWORTSPEKTRUM.ag * gamma) * S;
  if (!(T > tb)) return base * ((T / tb) * (eta * 2.5 - 1.0) + 1.0);
  if (!(T > tc)) return (base * eta) * 2.5;
  if (!(T > kTD)) return (((base * eta) * 2.5) * tc) / T;
  return ((((base * eta) * 2.5) * tc) * kTD) / T / T;
}

int spectrum::check(std::string_view klasse, double xi) {
  char k[3];
  for (std::size_t i = 0; i < 3; ++i) k[i] = i < klasse.size() ? klasse[i] : ' ';
  if (!find(k)) {
    detail::prot(detail::FreeLine("Baugrundklasse \"") << std::string(k, 3)
                                                       << "\" unbekannt (A-R, B-R, C-R, B-T, C-T, C-S)");
    return 1;
  }
  if (!(xi > -5.0)) {
    detail::prot(detail::FreeLine("Daempfung ") << xi << " % nicht zulaessig (groesser als -5 %)");
    return 1;
  }
  return 0;
}
