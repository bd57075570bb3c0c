// Pad foundation, normal or with a socket: the dialogue with its spacings
// from required steel areas and its bar-schedule numbers, the concrete in
// plan and two sections, and the reinforcement laid on construction lines
// through the exported reinforcement interface. Everything lives in one
// state block for the program's run.
#pragma once
#include <cstdint>
#include <string>

// Zone indices of the three placement zones.
inline constexpr int kLinks = 0, kMitte = 1, kRechts = 2;

struct FUNDAMENT_ZUSTAND_t {
  std::int64_t art = 1;  // 1 normal, 2 with socket
  double Bx = 3.0, By = 3.0, h = 0.8, bx = 0.3, by = 0.3, ex = 0.1, ey = 0.1;
  double eK = 0.0, HK = 0.8, tK = 0.2;
  double x0 = 0.0, y0 = 0.0, L = 0.25;
  std::string titel;
  std::int64_t zaehlen = 1, beton = 0, stahl = 0;
  double cF = 0.05, cS = 0.03;
  std::int64_t geschlossen = 0, zonen_y = 0, zonen_x = 0;  // zones: 1 one, 2 three
  double As_y[3] = {5, 10, 5}, As_x[3] = {5, 10, 5};
  double dy[3] = {}, dx[3] = {}, dy_oben[3] = {}, dx_oben[3] = {};
  double sy[3] = {}, sx[3] = {};
  double dU = 0.0;
  std::int64_t schub = 1;  // 1 none, 2 bent-up bars
  double alpha = 60.0, dB_y = 10.0, dB_x = 10.0, nB_y = -3.0, nB_x = -3.0;
  std::int64_t anschluss = 0;
  double dC = 0.0, dS = 0.0, nS = -2.0;
  std::int64_t extra = 1;  // 1 none, 2 left/right, 3 top/bottom, 4 both
  double dE_lr = 0.0, nE_lr = 0.0, dE_tb = 0.0, nE_tb = 0.0;
  double As_h = 5.0, As_v = 5.0, dH = 0.0, dV = 0.0, sH = 0.0, sH2 = 0.0, sV = 0.0;
  // Bar-schedule positions.
  std::int64_t pos_uy = 0, pos_oy = 0, pos_ux = 0, pos_ox = 0, pos_U = 0, pos_By = 0, pos_Bx = 0;
  std::int64_t pos_C = 0, pos_S = 0, pos_lr = 0, pos_tb = 0, pos_V1 = 0, pos_H1 = 0, pos_V2 = 0, pos_H2 = 0;
  // Shared numbers: bottom x with bottom y, top x with top y, bent-up x with
  // bent-up y, top/bottom starter bars with an earlier number.
  std::int64_t teilt_ux = 0, teilt_ox = 0, teilt_B = 0, teilt_tb = 0;
  std::int64_t jn_horizontal = 0;
  // Point numbers of the outline.
  std::int64_t F_ll = 0, F_lr = 0, F_ul = 0, F_ur = 0, C_ll = 0, C_lr = 0, C_ul = 0, C_ur = 0;
  std::int64_t K_ll = 0, K_lr = 0, K_ul = 0, K_ur = 0;
  std::int64_t A_bl = 0, A_br = 0, A_tl = 0, A_tr = 0, A_cl = 0, A_cr = 0, A_hl = 0, A_hr = 0;
  std::int64_t A_k1 = 0, A_k2 = 0, A_k3 = 0, A_k4 = 0;
  std::int64_t B_bl = 0, B_br = 0, B_tl = 0, B_tr = 0, B_cl = 0, B_cr = 0, B_hl = 0, B_hr = 0;
  std::int64_t B_k1 = 0, B_k2 = 0, B_k3 = 0, B_k4 = 0;
  // Construction lines P1..P16, A1..A23, B1..B23 (index = number; 0 none).
  std::int64_t P[17] = {}, A[24] = {}, B[24] = {};
};
extern FUNDAMENT_ZUSTAND_t FUNDAMENT_ZUSTAND;

// Spacing of the bars of diameter d (mm) over a zone w wide for the
// required area As (cm²) of the whole zone.
double fundament_abstand(double w, double d, double As);
// The spacing of a middle zone whose laying line starts and ends one
// spacing inside the zone borders: the fixed point of
// s = a (b - 2 s - d/1000) / As for a middle zone b wide.
double fundament_mittelabstand(double b, double d, double As);
// The y spacings (one zone or three) with the side zones' crossing
// diameter dq, and the x spacings likewise.
void fundament_abstaende_y(FUNDAMENT_ZUSTAND_t& z, double dq);
void fundament_abstaende_x(FUNDAMENT_ZUSTAND_t& z, double dq);
void fundament_abstaende_koecher(FUNDAMENT_ZUSTAND_t& z);
// The bar-schedule numbers from P + 1 on, with the shared ones.
void fundament_positionen(FUNDAMENT_ZUSTAND_t& z, std::int64_t P);

// The construction lines of the three views (numbers into P, A and B).
int fundament_linien();

void FUNDAMENT_INIT();
int FUNDAMENT();
int FUNDAMENT_UMRISS();
int FUNDAMENT_BEWEHRUNG();
