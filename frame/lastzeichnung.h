// Frame loads drawn (element class 53): a symbol that shows the kind,
// direction and position of the load and one or two labels with its values,
// load case, factor and action category; the label formatters, which other
// modules use for their load sketches; and the arrow symbols, which the
// bearing drawing uses too.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace krahmen {
// Index of the frame entry of the segment priorities (0.28 from start-up;
// members, loads and wall panels).
inline constexpr int kRahmenPrioritaet = 24;
inline constexpr std::size_t kLasttextLaenge = 50;
}  // namespace krahmen

// The load geometry work area: symbol points K1..K15 ([1..15]), text point,
// the two labels (50 characters) and the text up vector the kinds with two
// labels use. Valid until the next load is processed.
struct RP_GEOMETRIE_t {
  std::array<double, 16> x{}, y{};
  double tx = 0, ty = 0;
  std::string text1 = std::string(krahmen::kLasttextLaenge, ' ');
  std::string text2 = std::string(krahmen::kLasttextLaenge, ' ');
  double ux = 0, uy = 1;
};
extern RP_GEOMETRIE_t RP_GEOMETRIE_DATEN;

// Draws load n (RP_AKTUELL, and RS_AKTUELL for member loads, hold it): 1 for
// n <= 0 or a failing geometry, else 0.
int RPAUS(std::int64_t& n);
// Fills the work area for the load in RP_AKTUELL with the current character
// height; may shorten slot 4 (kinds 202, 302). 1 for n <= 0.
int RP_GEOMETRIE(const std::int64_t& n);
// Labels, blank-padded to the text's size (unpadded when it is empty).
void RP_TEXT(const std::int64_t& modus, const double& e1, const double& e2, const std::int64_t& lastfall,
             const double& faktor, const std::int64_t& kategorie, std::string& text);
void RP_TEXT1(const std::int64_t& modus, const double& e1, const double& e2, std::string& text);
void RP_TEXT2(const std::int64_t& lastfall, const double& faktor, const std::int64_t& kategorie, std::string& text);
// Symbols into the open segment with the current attributes.
void RA_PFEIL_DREIECK(const double& x1, const double& y1, const double& x2, const double& y2, const double& s);
int RA_PFEIL(const std::string& text, const double& xa, const double& ya, const double& xb, const double& yb,
             const double& s, const double& beta);
int RA_MOMENTPFEIL(const std::string& text, const double& xc, const double& yc, const double& r, const double& phi,
                   const double& s, const double& beta);

namespace krahmen {
// A value as the labels write it: 3 decimals below 1 in magnitude, 2 below
// 10, else 1.
std::string lastzahl(double v);
// The row whose attributes the DXF entities of the symbols take (set by
// RPAUS, RSAUS and RLAUS while they draw; 0: no DXF entities).
void lastzeichnung_zeile(std::int64_t zeile);
std::int64_t lastzeichnung_zeile();
// Drawing into the open segment with the current attributes, and while the
// DXF writer runs also as entities of that row: a polyline, the full circle
// about (xm, ym) through (x, y), a text with its up vector and alignment.
void rahmen_linie(std::int64_t n, const double* x, const double* y);
void rahmen_kreis(double xm, double ym, double x, double y);
void rahmen_text(double x, double y, const std::string& text, double ux, double uy, std::int64_t h,
                 std::int64_t v);
}  // namespace krahmen
