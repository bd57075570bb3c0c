// One element each of the kinds the plain system lines cannot show: a bar
// of the x-z plane (type 1) as a line or as the body of its section, a
// spatial beam (type 12) as the body of its T section, a layered plate
// (type 19) as the box between the faces of its layer; undeformed or, with
// flag bit 0, deformed by the current displacement vector times the
// deformation scale. They draw with the caller's edge preset into the
// caller's object. 0 drawn, 1 failed ("<AUSW> SYLIN1" ... in the error file).
#pragma once
#include <cstdint>

// ipos: the position of the element's first node in inz; nn 2 or 3.
int SYLIN1(const std::int64_t& ipos, const std::int64_t& flags, const std::int64_t& gruppe,
           const std::int64_t& element, const std::int64_t& nn);
// lastfall above the model's load cases: the deformed positions are those of
// the last displacement plot.
int SYLIN12(const std::int64_t& ipos, const std::int64_t& flags, const std::int64_t& element,
            const std::int64_t& gruppe, const std::int64_t& lastfall);
// The model arrays as the evaluation holds them (entry k at [k], id through
// (k, node)); g and o the z offsets of the layer's two faces.
int SYLIN19(const double* x, const double* y, const double* z, const std::int64_t* inz, const std::int64_t* id,
            const double* uges, const std::int64_t& ipos, const double& g, const double& o,
            const std::int64_t& flags);

namespace kausw {
// The eight corners (y, z) of the section of a spatial beam from its six
// values (web width, flange widths left and right, height, flange
// thicknesses left and right), in drawing order.
void balkenquerschnitt(const double* s, double* qy, double* qz);
}  // namespace kausw
