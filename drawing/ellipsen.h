// Ellipses and elliptic arcs (type 90): the centre a shared point, radii,
// inclination and angles values of the row; the ellipse commands.
#pragma once
#include <cstdint>

struct ELLIPSENDATEN_t {
  std::int64_t art = 0;  // 1 full ellipse, 2 elliptic arc
  std::int64_t punkt = 0;
  double xm = 0, ym = 0, rx = 0, ry = 0, neigung = 0, anfang = 0, ende = 0;
  double xa = 0, ya = 0, xe = 0, ye = 0;  // ends of an arc (filled by ELAUS)
};
extern ELLIPSENDATEN_t ELLIPSENDATEN;

int ELEIN(std::int64_t& row);
int ELLES(const std::int64_t& row);
// The values of the ellipse ELLES read last: kind, centre point number,
// centre, start and end angle, inclination, radii.
void ELLIPSE_WERTE(std::int64_t& art, std::int64_t& punkt, double& xm, double& ym, double& anfang, double& ende,
                   double& neigung, double& rx, double& ry);
int ELAUS(const std::int64_t& row);
int ELLOE(const std::int64_t& row);
int EL_ADDIEREN();
int EL_AENDERN();
int EB_TEILEN(const std::int64_t& row, std::int64_t* neu, const double& x, const double& y);
int EL_TEILEN(const std::int64_t& row, std::int64_t* neu, const double* x, const double* y);

namespace kzeichnen {
int ellipse_lesen(std::int64_t& row);
int ellipse_zeichnen(std::int64_t& row);
int ellipse_loeschen(std::int64_t& row);
// The point of polar angle t of the ellipse of the work record.
void ellipsenpunkt(const ELLIPSENDATEN_t& e, double t, double& x, double& y);
struct EllipsenVorgaben {
  std::int64_t wahl = 1;
  double neigung = 0.0, rx = 2.0, ry = 1.0, anfang = 0.0, ende = 180.0;
  std::int64_t aendern_wahl = 1, aufloesung = 36;
};
extern EllipsenVorgaben ELLIPSEN_VORGABEN;
}  // namespace kzeichnen
