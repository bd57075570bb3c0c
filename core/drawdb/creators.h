// The element creation interface: one call per element kind (mark, edge,
// line, circle, ellipse, hatch, text, dimension, FE mesh element) that checks
// its arguments, fills the input of the class's store routine, stores the
// element through the class table and draws it; the type check of picked
// elements, the deletion mark by type, command lines, and the plan-level
// calls (new plan, save, discard, window, format and scale queries).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kdb {
inline constexpr std::int64_t kKommandoLen = 10000;  // type-ahead line
inline constexpr std::int64_t kMinFreieEintraege = 20;  // directory room a new plan needs
// Project file of the open project (blank = none); the start-up may point
// it at the system block that holds it.
extern std::string* projektdatei_ort;
inline std::string& projektdatei() { return *projektdatei_ort; }
}  // namespace kdb

// Input record of the ellipse store: kind (1 full, 2 arc), centre point
// number, centre, inclination of the first semi-axis, semi-axes, start and
// end angle (radians).
struct ELLIPSEN_EINGABE_t {
  std::int64_t art = 0, pkt = 0;
  double xm = 0, ym = 0, phi = 0, a = 0, b = 0, w1 = 0, w2 = 0;
};
extern ELLIPSEN_EINGABE_t ELLIPSEN_EINGABE;

// The current FE element record: corner points 1..4, corner count code
// (1 triangle, 2 quadrilateral), corners 1..5 (the first repeated).
struct FE_ELEMENT_SATZ_t {
  std::array<std::int64_t, 5> pkt{};  // [1..4]
  std::int64_t eckcode = 0;
  std::array<double, 6> x{}, y{};     // [1..5]
};
extern FE_ELEMENT_SATZ_t FE_ELEMENT_SATZ;

// The three display values a new text takes: kind (0 plain), decimals, value.
struct TEXT_ANZEIGE_t {
  std::int64_t art = 0, kommastellen = 3;
  double wert = 0.0;
};
extern TEXT_ANZEIGE_t TEXT_ANZEIGE;

int MARKE(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y);
int MARKE_MIT_ATT(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y, const std::int64_t& colour,
                  const std::int64_t& type, const std::int64_t& size);
int KANTE(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y);
int KANTE_MIT_ATT(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& colour,
                  const std::int64_t& lt, const std::int64_t& width);
int KANTEW(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t* iw,
           const double* rw);
int KANTE_POLY(const std::int64_t& n, std::int64_t* iel, std::int64_t* ipkt, double* x, double* y);
int LINIE(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& kind, const double& distance,
          const double& angle);
int KREIS(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& kind);
int KREIS1(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& kind,
           const std::int64_t& colour, const std::int64_t& lt, const std::int64_t& width);
int ELLIPSE(std::int64_t& iel, const std::int64_t& kind, const double& phi, const double& a, const double& b,
            const double& xm, const double& ym, const double& w1, const double& w2);
int SCHRAFFUR(std::int64_t& iel, const std::int64_t& n, std::int64_t* ipkt, const double* x, const double* y);
int TEXTE(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y, double& angle, std::int64_t& iref,
          std::string_view text);
int VERMAS(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& iref, const std::int64_t& kind,
           const double& r, const std::int64_t& i);
int VERMAS_PKT(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& kind, const double& x3,
               const double& y3);
int PELEMENT(std::int64_t& iel, const std::int64_t& n, std::int64_t* ipkt, const double* x, const double* y);

int CHECK_TYP(const std::int64_t& expected, const std::int64_t& actual);
int TYPMARK(const std::int64_t& type);
int KOMMANDO(std::string_view line);
int Q_WINDOW(double& xmin, double& ymin, double& xmax, double& ymax);
int Q_PLFORMAT(std::int64_t& format, std::int64_t& orientation);
int Q_ACTMAS(double& denominator);
int PLANNEU(std::string_view name, const double& m, const std::int64_t& format, const std::int64_t& orientation);
int PLANSPE();
int PLANWEG(const std::int64_t& mode);
