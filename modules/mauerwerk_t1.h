// The masonry wall after DIN 1053-1, simplified method (statics command 7,
// object type 107): a wall or pier under a normal force with an in-plane
// moment and shear force. Its form, input record, calculation, result
// drawing (sketch and text block) and the protocol "DIN1053-1.erg".
#pragma once
#include <cstdint>

struct MAUERWERK_T1_ZUSTAND_t {
  // Input (the record's 14 values in this order).
  std::int64_t sf = 12;        // stone strength class
  std::int64_t mg = 2;         // mortar group code
  double d = 0.24;             // wall thickness (m)
  double a = 0.24;             // support depth of the slab at an end support (m)
  double b = 1.0;              // wall or pier length (m)
  double l = 5.2;              // slab span at an end support (m)
  double h = 2.5;              // clear storey height (m)
  std::int64_t halterung = 2;  // held edges: 2, 3 or 4
  double N = 70.0;             // kN
  std::int64_t wandart = 1;    // 1 end support, 2 intermediate support
  double M = 0.0;              // in-plane moment (kNm)
  double V = 0.0;              // in-plane shear force (kN)
  std::int64_t stossfugen = 1; // 1 head joints mortared, 0 not
  std::int64_t steinart = 2;   // 1..3

  // Results.
  std::int64_t warnung = 0;    // 1 h > 2.75, 2 h > 12 d, 3 h > 3.50
  std::int64_t flaeche_klein = 0;
  std::int64_t schlank = 0;
  double sig0 = 0, beta = 0, hk = 0, lambda = 0, A = 0;
  double k1 = 0, k2 = 0, k3 = 0, k = 0;
  double sigma = 0, zulsigma = 0;
  double sig_links = 0, sig_rechts = 0, c = 0, sigdm = 0, E = 0;
  double epsr = 0, zulepsr = 0;
  double alfa = 0, tau = 0, zultau = 0;
};
extern MAUERWERK_T1_ZUSTAND_t MAUERWERK_T1_ZUSTAND;

int ST_MAUERWERK_DIN1053_T1();
void ST_MAUERWERK_DIN1053_T1_VORBELEGEN();
// schritt: 1 no plan open, 2 a plan is open. 0, or 1 when the plan holds no
// record of the module.
int ST_MAUERWERK_DIN1053_T1_LESEN(std::int64_t& schritt);
int ST_MAUERWERK_DIN1053_T1_EINGABE();
int ST_MAUERWERK_DIN1053_T1_RECHNEN();
int ST_MAUERWERK_DIN1053_T1_AUSGABE();
int ST_MAUERWERK_DIN1053_T1_PROTOKOLL();

namespace kmodul {
// The protocol's lines on a unit that is open.
void mauerwerk_t1_protokoll(int einheit);
}  // namespace kmodul
