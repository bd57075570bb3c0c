// Thin calls into the graphics kernel's attribute setters through the hook
// table; an empty entry sets nothing.
#pragma once
#include <cstdint>

#include "core/drawdb/planhooks.h"

namespace kdb::gks {
inline void gsln(std::int64_t v) { if (psvc.gsln) psvc.gsln(v); }
inline void gsplci(std::int64_t v) { if (psvc.gsplci) psvc.gsplci(v); }
inline void gslwsc(double v) { if (psvc.gslwsc) psvc.gslwsc(v); }
inline void gsltsc(double v) { if (psvc.gsltsc) psvc.gsltsc(v); }
inline void gsmk(std::int64_t v) { if (psvc.gsmk) psvc.gsmk(v); }
inline void gspmci(std::int64_t v) { if (psvc.gspmci) psvc.gspmci(v); }
inline void gsmksc(double v) { if (psvc.gsmksc) psvc.gsmksc(v); }
inline void gsmklwsc(double v) { if (psvc.gsmklwsc) psvc.gsmklwsc(v); }
inline void gstxci(std::int64_t v) { if (psvc.gstxci) psvc.gstxci(v); }
inline void gstxlw(double v) { if (psvc.gstxlw) psvc.gstxlw(v); }
inline void gstxfp(std::int64_t f, std::int64_t b, std::int64_t i, std::int64_t s, std::int64_t u) {
  if (psvc.gstxfp) psvc.gstxfp(f, b, i, s, u);
}
inline void gschh(double v) { if (psvc.gschh) psvc.gschh(v); }
inline void gschsp(double v) { if (psvc.gschsp) psvc.gschsp(v); }
inline void gschxp(double v) { if (psvc.gschxp) psvc.gschxp(v); }
inline void gstxp(std::int64_t v) { if (psvc.gstxp) psvc.gstxp(v); }
inline void gstxal(std::int64_t h, std::int64_t v) { if (psvc.gstxal) psvc.gstxal(h, v); }
inline void gschup(double x, double y) { if (psvc.gschup) psvc.gschup(x, y); }
inline void gsfais(std::int64_t v) { if (psvc.gsfais) psvc.gsfais(v); }
inline void gsfasi(std::int64_t v) { if (psvc.gsfasi) psvc.gsfasi(v); }
inline void gsfaci(std::int64_t v) { if (psvc.gsfaci) psvc.gsfaci(v); }
inline void gksfsn(std::int64_t v) { if (psvc.gksfsn) psvc.gksfsn(v); }
inline void gksfsc(double v) { if (psvc.gksfsc) psvc.gksfsc(v); }

}  // namespace kdb::gks
