// Elastic horizontal design response spectrum of the run (ground classes,
// importance factors and corner periods of DIN 4149:2005): set once by the
// input of an eigenvalue run, asked for the spectral acceleration of every
// mode by the modal evaluation.
#pragma once
#include <string>
#include <string_view>

struct antwortspektrum_t {
  char klasse[3] = {0, 0, 0};  // ground class, e.g. "B-R"; empty before any setting
  int bedeutung = 0;           // importance class 1..4
  double ag = 0;               // design ground acceleration
  double xi = 0;               // damping ratio in percent
};
extern antwortspektrum_t ANTWORTSPEKTRUM;

// Stores the four values (unchecked).
void SET_ANTWORTSPEKTRUM(std::string_view klasse, double ag, int bedeutung, double xi);
double GAMMA_I(int bedeutung);
double UNTERGRUNDPARAMETER_S();
double TB();
double TC();
// Spectral acceleration for the period T in s (0 without spectrum data).
double SE(double T);

namespace spectrum {
// The input's check of the spectrum data: a known ground class and a
// damping above -5 %. Result 0, or 1 after a message on the protocol.
int check(std::string_view klasse, double xi);
}  // namespace spectrum
