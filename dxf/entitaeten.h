// The entity writers that the element classes' draw routines call while the
// DXF output flag is 1: one entity per drawn primitive, in the element's own
// scale (converted into scale 1 here), with its line type, colour, layer and
// line width in millimetres. Each returns 0 written, 1 a group failed.
#pragma once
#include <cstdint>
#include <string_view>

int DXFO_LINE(const double& x1, const double& y1, const double& x2, const double& y2, const std::int64_t& lt,
              const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
// kind 2 arc about point 1 from point 2 to point 3 (counter-clockwise), any
// other kind the circle about point 1 through point 2.
int DXFO_CIRCLE(const std::int64_t& art, const double* x, const double* y, const std::int64_t& lt,
                const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
// kind 2 elliptic arc from start to end (polar angles from the a axis), any
// other kind the full ellipse. Nothing for R12 (counted as lost).
int DXFO_ELLIPSE(const std::int64_t& art, const double& xm, const double& ym, const double& a, const double& b,
                 const double& drehung, const double& anfang, const double& ende, const std::int64_t& lt,
                 const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
int DXFO_POINT(const double& x, const double& y, const std::int64_t& farbe, const std::int64_t& folie);
// The text as just drawn, measured with the kernel's current text attributes
// and written fitted between the ends of its baseline.
int DXFO_TEXT(std::string_view text, const double& x, const double& y, const double& winkel,
              const double& freie_hoehe, const double& breitenfaktor, const double& wort,
              const std::int64_t& halign, const std::int64_t& valign, const std::int64_t& hoehenziffer,
              const std::int64_t& farbe, const std::int64_t& pfad, const std::int64_t& folie,
              const double& hoehenfaktor, const std::int64_t& font, const std::int64_t& fett,
              const std::int64_t& kursiv, const std::int64_t& unterstrichen, const double& breite);
// Open polyline through n points: LWPOLYLINE (R2004) or POLYLINE/VERTEX/SEQEND.
int DXFO_POLYLINE(const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
                  const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
int DXFO_POLYLINE_VERTEX(const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
                         const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
// One hatch with a closed boundary of n points (not repeated): style digit,
// pattern number, cross digit. R12: the boundary as a closed polyline (the
// fill counted as lost).
int DXFO_HATCH(const std::int64_t& stil, const std::int64_t& muster, const std::int64_t& kreuz,
               const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
               const std::int64_t& farbe, const std::int64_t& folie, const double& breite);
