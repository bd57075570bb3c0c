// The section unit: the strain state of a given reinforced standard section
// under N and M, uncracked from the transformed values when the section does
// not crack, otherwise by a Newton iteration on the strain plane. Set the
// loads, then the section, then the reinforcement, calculate, then read.
// Error codes: 0, 333 no equilibrium found, 1234 aborted.
#pragma once
#include <array>
#include <cstdint>

namespace kstb {
inline constexpr std::int64_t kKeinGleichgewichtEinheit = 333;
}

struct STB_QS_EINHEIT_t {
  double n = 700.0, m = 300.0;
  std::int64_t typ = 0;
  double bw = 0, h = 0, bo = 0, ho = 0, bu = 0, hu = 0;
  double zs = 0, a = 0, i = 0, s = 0;
  std::int64_t lagen = 0;
  std::array<double, 10> as{}, d{};
  double es = 0, ecm = 0, fctm = 2.0, eps_ct = 0, alfa_e = 0;
  double zi = 0, ai = 0, ii = 0;
  double e_1 = 0, e_0 = 0, kappa = 0, ea = 0, ei = 0, z_ea = 0;
  std::array<double, 10> fs{};
  std::array<double, 4> fc{}, zc{};
  double n_s = 0, m_s = 0, m_1 = 0;
  std::int64_t gerissen = 0, fehler = 0;
};
extern STB_QS_EINHEIT_t STB_QS_EINHEIT;

void STB_QS_SET_SCHNITTGROESSEN(const double& n, const double& m);
void STB_QS_SET_QUERSCHNITT(const std::int64_t& typ, const double& bw, const double& h, const double& bo,
                            const double& ho, const double& bu, const double& hu);
void STB_QS_SET_BEWEHRUNG(const std::int64_t& n, const double* as, const double* d);
// mode 0 normal, negative always iterates, positive marks the result
// cracked. 1 when aborted, else 0.
int STB_QS_RECHNEN(const std::int64_t& mode);
// The same with a trace of every iteration in the error file, without the
// uncracked shortcut and with the tension law chosen by the bottom strain.
int STB_QS_RECHNEN_PROTOKOLL(const std::int64_t& mode);
void STB_QS_GET_RANDDEHNUNGEN(double& e_1, double& e_0);
void STB_QS_GET_SUMMEN(double& n_s, double& m_s, double& m_1);
void STB_QS_GET_STAHLKRAEFTE(double* fs);
void STB_QS_GET_BETONKRAEFTE(double* fc, double* zc);
void STB_QS_GET_STEIFIGKEITEN(double& ea, double& ei, double& z_ea, double& kappa);
void STB_QS_GET_GERISSEN(std::int64_t& flag);
void STB_QS_GET_FEHLER(std::int64_t& code);
void STB_QS_DEHNUNGSGRENZEN(double& e_1, double& e_0, const double& e_max, const double& eps_cu, std::int64_t& flag);
