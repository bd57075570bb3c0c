#include <algorithm>
#include <cmath>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"

namespace kbau {
StueDetail STUE_DETAIL;
}  // namespace kbau

namespace {

auto& S = STUETZE_ZUSTAND;
using kbau::StueDetail;
using kzeichnen::txt;

std::size_t iz(std::int64_t i) { return static_cast<std::size_t>(i); }

}  // namespace

namespace kbau {

void stue_auslegung(StueDetail& d) {
  d.gesamt = S.STUE_MOMENT == 3;
  if (d.gesamt) {
    const auto g = iz(S.STUE_G_WAHL);
    d.ds_l = d.ds_max = S.STUE_G_DM[g];
    d.ds_b = S.STUE_G_BUEDM[g];
    d.n = S.STUE_G_ANZ[g];
    d.k = d.n / 4 + 1;
    d.m = d.k - 2;
    d.ds_z = d.ds_l;
  } else {
    const auto y = iz(S.STUE_Y_WAHL), z = iz(S.STUE_Z_WAHL);
    d.ds_l = S.STUE_Y_DM[y];
    d.ds_z = S.STUE_OHNE_Z == 1 ? 0.0 : S.STUE_Z_DM[z];
    d.ds_max = std::max(d.ds_l, d.ds_z);
    d.ds_b = S.STUE_Y_BUEDM[y];
    d.k = S.STUE_Y_ANZ[y];
    d.m = S.STUE_OHNE_Z == 1 ? 0 : S.STUE_Z_ANZ[z];
  }
}

}  // namespace kbau

namespace {

// Two texts of a prompt: per-direction and total layout.
struct Text {
  std::int64_t nr;
  std::string_view t;
};
std::string text(const StueDetail& d, Text a, Text b) { return d.gesamt ? txt(b.nr, b.t) : txt(a.nr, a.t); }

void info(const StueDetail& d, Text a, Text b, double wert) {
  const Text& w = d.gesamt ? b : a;
  kbau::stue_info(w.nr, w.t, wert);
}

int zahl(const std::string& prompt, double& wert, double vor, double unten, double oben) {
  wert = vor;
  return BSREALD(prompt, wert, unten, oben, 2);
}

double lb(double ds) {
  double l = 0;
  STB_LB(1, S.STUE_BETON, S.STUE_STAHL, ds, 1, 1, l);
  return l;
}

double lb_net(double ds) {
  double l = 0;
  STB_LB_EQ(1, S.STUE_BETON, S.STUE_STAHL, ds, 1, 1, 0, 1, 0, 2, 0, 0.0, 0.0, 1.0, S.STUE_DECKUNG, 0.06, l);
  return l;
}

}  // namespace

namespace kbau {

double stue_s_zul(const StueDetail& d) {
  double s = std::min(S.STUE_BREITE, S.STUE_DICKE);
  s = std::min(s, 12.0 * d.ds_l / 1000.0);
  if (!d.gesamt && d.ds_z > 0) s = std::min(s, 12.0 * d.ds_z / 1000.0);
  // The code's upper bound of the stirrup spacing in columns.
  return std::min(s, 0.30);
}

// The spacing next to the members and in the laps: 0.6 s_zul, cut to cm.
double stue_s_reduziert(const StueDetail& d) {
  return std::max(0.01, std::floor(0.6 * d.s_zul * 100.0 + 1e-9) / 100.0);
}

int stue_zonen(StueDetail& d) {
  d.s_zul = stue_s_zul(d);
  info(d, {2900, "Zulässiger Bügelabstand ="}, {2914, "Zulässiger Bügelabstand s_bu ="}, d.s_zul);
  if (zahl(text(d, {2901, "Bügelabstand s_bü [m] eingeben"}, {2915, "Bügelabstand s_bü [m] eingeben"}), d.s_bue,
           d.s_zul, 0.01, 0.8) != 0)
    return 1;
  COUT24();
  if (S.STUE_WEITER == 1) {
    const double l = lb(d.ds_max);
    info(d, {2902, "Vorgegebener Wert lb nach DIN1045 für max. Dm ="},
         {2916, "Berechnete Länge lb nach DIN1045 für max. dm ="}, l);
    if (zahl(text(d, {2903, "Stoßbereichlänge OBEN [m] eingeben"}, {2917, "Stoßbereichslänge OBEN [m] eingeben"}),
             d.l_o, l, 0.01, 10.0) != 0)
      return 1;
    COUT24();
  } else if (zahl(text(d, {2904, "Abstand der Längsbewehrung ab OK Bauteil OBEN [m]:"},
                       {2918, "Abstand der Längsbewehrung ab OK Bauteil OBEN [m]:"}),
                  d.a_o, 0.05, S.STUE_DECKUNG, 0.5) != 0) {
    return 2;
  }
  const double ln = lb_net(d.ds_max);
  info(d,
       {2905, "Vorgegebener Wert lb,net nach DIN 1045 für max.Durchmesser mit erfAs/vorhAs=1 gerechnet ="},
       {2919, "Berechnete Länge lb,net nach DIN1045 für max. dm ="}, ln);
  if (zahl(text(d, {2906, "Lasteinleitungslänge OBEN [m] eingeben"}, {2920, "Lasteinleitungslänge OBEN [m] eingeben"}),
           d.l_e, ln, 0.01, 10.0) != 0)
    return 1;
  COUT24();
  switch (S.STUE_OBEN) {
    case 1: d.hE = S.STUE_DECKE_OBEN; break;
    case 2:
    case 3:
      d.hE = S.STUE_UZ_RICHTUNG_OBEN == 3 ? std::max(S.STUE_UZ_OBEN_Y, S.STUE_UZ_OBEN_Z) : S.STUE_UZ_OBEN;
      if (S.STUE_OBEN == 3) d.hE += S.STUE_DECKE_OBEN;
      break;
    default: d.hE = S.STUE_DECKE_OBEN; break;
  }
  d.hD = S.STUE_WEITER == 1 ? 0.0 : d.a_o;
  d.e = 0.5 * std::min(S.STUE_BREITE, S.STUE_DICKE) + d.hE - d.hD;
  // A length equal to e within a micrometre needs no load-introduction zone.
  if (d.l_e > d.e + 1e-9) {
    info(d, {2908, "Bügelabstand muss in diesem Bereich <= 0,08 m sein!"},
         {2922, "Bügelabstand muss in diesem Bereich <= 0.08 m sein!"}, 0.08);
    if (zahl(text(d, {2907, "Bügelabstand im Bereich der Lasteintragung OBEN [m]:"},
                  {2921, "Bügelabstand im Bereich der Lasteintragung OBEN [m]:"}),
             d.s_e, 0.08, 0.01, 0.15) != 0)
      return 2;
    COUT24();
  }
  const double lu = lb(std::max(d.ds_max, S.STUE_DM_UNTEN));
  info(d, {2909, "Vorgegebener Wert lb nach DIN 1045 für max. Dm ="}, {2923, "Wert lb nach DIN1045 für max. Dm ="}, lu);
  if (zahl(text(d, {2910, "Stoßbereichlänge UNTEN [m] eingeben"}, {2924, "Stoßbereichslänge UNTEN [m] eingeben"}),
           d.l_u, lu, 0.01, 10.0) != 0)
    return 1;
  COUT24();
  if (zahl(text(d, {2911, "Bügelabstand im Stoßbereich UNTEN [m]:"}, {2925, "Bügelabstand im Stoßbereich UNTEN [m]:"}),
           d.s_u, std::min(0.15, stue_s_reduziert(d)), 0.01, 0.8) != 0)
    return 1;
  d.konz = 1;
  if (Q_JN(text(d, {2912, "Konzentrierte Verbügelung an den Stoßenden UNTEN ?"},
                {2926, "Konzentrierte Verbügelung an den Stoßenden UNTEN ?"}),
           d.konz) != 0)
    return 2;
  if (d.konz == 1 &&
      zahl(text(d, {2913, "Abstand der konz. Verbügelung an den Stoßenden UNTEN [m]"},
                {2927, "Abstand der konz. Verbügelung an den Stoßenden UNTEN [m]:"}),
           d.s_k, 0.08, 0.01, 0.8) != 0)
    return 1;
  return 0;
}

}  // namespace kbau

int STUETZE_BEWEHREN() {
  auto& d = kbau::STUE_DETAIL;
  d = StueDetail{};
  kbau::stue_auslegung(d);
  if (S.STUE_DARSTELLUNG == 1) {
    const int z = kbau::stue_zonen(d);
    if (z != 0) return z == 1 ? 1 : 0;
  }
  d.s_zul = kbau::stue_s_zul(d);
  int st = kbau::stue_querschnitt(d);
  if (st == 0 && S.STUE_DARSTELLUNG == 1) st = kbau::stue_ansicht(d);
  if (st == 0 && S.STUE_DARSTELLUNG == 1) st = kbau::stue_anschluss(d);
  if (st == 0) st = kbau::stue_zulagen(d);
  if (st != 0) {
    // What was made stays in the plan; the command says it is incomplete.
    kzeichnen::fehler(0, "Stützenbewehrung unvollständig: Element nicht erzeugt !");
    return 1;
  }
  return 0;
}
