#include "solver/root/protocol.h"

#include <algorithm>
#include <cstdio>

#include "core/base/fixtext.h"

#include "solver/libs/units.h"
#include "solver/root/blocks.h"

namespace detail {

FreeLine& FreeLine::operator<<(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10G", v);
  s_.append(buf);
  return *this;
}

int prot_raw(std::string_view line) { return sulmio::write_line(erro.lprot, line); }
int list_raw(std::string_view line) { return sulmio::write_line(tapes.lout, line); }
int con_raw(std::string_view line) { return sulmio::write_line(sulmio::kConsole, line); }

void trace(std::string_view entry_tag) {
  if (erro.itrace == 1) SHWSUB(entry_tag);
}

int fail(std::string_view error_tag) {
  prot(error_tag);
  return 1;
}

// What the user can change is the work vector of the settings file; what
// a stage lacks comes on top of the vector the run has.
std::int64_t storage_short(std::int64_t by) {
  const std::int64_t has = work.file.empty() ? dim.mtot : std::max(work.length, dim.mtot);
  work.need = std::max(work.need, has + by);
  return has + by;
}

std::string storage_hint(std::int64_t need) {
  FreeLine hint("Arbeitsvektor in ");
  hint << (work.file.empty() ? std::string("sulmtap.def") : work.file) << ": "
       << static_cast<long long>(work.file.empty() ? dim.mtot : work.given) << " Worte";
  if (!work.file.empty() && work.length < work.given)
    hint << " (allokiert " << static_cast<long long>(work.length) << ")";
  hint << kbase::L1(", benötigt mindestens ") << static_cast<long long>(need) << " Worte";
  return hint.str();
}

}  // namespace detail

int SHWSUB(std::string_view tag, int length) {
  std::size_t n = length <= 0 ? 0 : std::min<std::size_t>(tag.size(), static_cast<std::size_t>(length));
  detail::con(detail::FreeLine("shwsub : ") << tag.substr(0, n));
  return 0;
}

int ERROR(std::int64_t value, int number) {
  using detail::FreeLine;
  using detail::prot;
  detail::trace("<ROOT>  ERROR");
  const unsigned n = static_cast<unsigned>(number - 1);
  auto storage = [&](std::string_view what) {
    prot("Not enough storage for");
    prot(what);
    prot(FreeLine("***  E R R O R   Storage exceeded by ") << static_cast<long long>(value));
    const std::int64_t need = detail::storage_short(value);
    // in a run the driver names what the whole run needs, at its end
    if (!work.whole_run) detail::prot_raw(detail::storage_hint(need));
  };
  switch (n > 7u ? 0u : n) {
    case 0: storage("read-in of id array and nodal point coordinates"); break;
    case 1: storage("definition of load vectors"); break;
    case 2: storage("element data input"); break;
    case 3: storage("assemblage of global structure stiffness, and displacement and stress solution phase"); break;
    case 4: storage("nonlinear material data"); break;
    case 5:
      prot(FreeLine("SORRY, Iteration Method:") << static_cast<long long>(value)
                                                << " is notallowed with isolver 4 or 5");
      prot("<ROOT> ERROR");
      break;
    case 6:
      prot(FreeLine("SORRY isolver ") << static_cast<long long>(value)
                                      << " currently not allowed in displacement/arclength controlled analysis");
      prot("<ROOT> ERROR");
      break;
    default:
      prot("RESTART fuer Arc-length-Methoden derzeit nicht moeglich!");
      prot("<ROOT> ERROR");
      break;
  }
  return 1;
}

int FILEND(int unit) {
  detail::trace("<ROOT>  FILEND");
  if (detail::sulmio::seek_end(unit) != 0) {
    // nothing connected: nothing to skip
  }
  detail::con("ende gefunden");
  return 0;
}
