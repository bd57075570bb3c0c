#include "core/drawdb/undo.h"

#include <array>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace kdb {

namespace {

// One copy. The vectors keep their storage from copy to copy, so that after
// the first copies of a plan taking a copy moves data only.
struct kopie {
  std::vector<std::int64_t> ei;  // column-major, leading dimension = rows copied
  std::vector<double> er;
  std::int64_t e_anzahl = 0, e_frei = 0;
  std::vector<std::int64_t> pi;
  std::vector<double> pr;
  std::int64_t p_anzahl = 0, p_frei = 0;
  std::vector<char> tx;
  std::int64_t t_anzahl = 0, t_frei = 0;
  std::int64_t f_anzahl = 0;
  std::vector<std::int64_t> f_nummer;
  std::vector<char> f_text;
  std::int64_t v_anzahl = 0;
  std::vector<char> v_namen;
  std::array<char, kPlanNameLen> planname{};
  std::array<double, kKopfWorte> kopf{};
};

struct ring {
  std::array<kopie, kUndoSlots + 1> slot;  // 1..4
  int index = 0;
  int anzahl = 0;
};
ring& R() {
  static ring r;
  return r;
}

std::int64_t begrenzt(std::int64_t n, std::int64_t cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

}  // namespace

void undo_leeren() {
  R().index = 0;
  R().anzahl = 0;
}
int undo_anzahl() { return R().anzahl; }

}  // namespace kdb

namespace kdb {
namespace {
void kopie_nehmen(kopie& s);
}
}  // namespace kdb

void PLZUSTAND() {
  using namespace kdb;
  auto& r = R();
  const int index = r.index >= kUndoSlots ? 1 : r.index + 1;
  try {
    kopie_nehmen(r.slot[static_cast<std::size_t>(index)]);
  } catch (const std::bad_alloc&) {
    // Without memory for the copy the ring keeps its index; the slot's
    // former copy (the oldest one when the ring was full) is gone, and the
    // loss is logged.
    r.slot[static_cast<std::size_t>(index)] = kopie{};
    if (r.anzahl >= kUndoSlots) r.anzahl = kUndoSlots - 1;
    gkserr("plzustand: kein Speicher");
    return;
  }
  r.index = index;
  r.anzahl = std::min(r.anzahl + 1, kUndoSlots);
}

namespace kdb {
namespace {
template <class T>
void anhaengen(std::vector<T>& v, const T* von, std::int64_t n) {
  v.insert(v.end(), von, von + n);
}

void kopie_nehmen(kopie& s) {
  PLANKOPF_PACKEN(0);
  s.kopf = PLANKOPF.wort;

  // The columns are appended (no zero fill of a grown copy before it is
  // overwritten: with a large plan that doubled the time of the copy).
  const std::int64_t ne = begrenzt(E_FELD.anzahl, kElemRows);
  s.ei.clear();
  s.er.clear();
  s.ei.reserve(static_cast<std::size_t>(ne * kElemIntCols));
  s.er.reserve(static_cast<std::size_t>(ne * kElemRealCols));
  if (ne > 0) {
    for (int c = 1; c <= kElemIntCols; ++c) anhaengen(s.ei, &E_FELD.I(1, c), ne);
    for (int c = 1; c <= kElemRealCols; ++c) anhaengen(s.er, &E_FELD.R(1, c), ne);
  }
  s.e_anzahl = ne;
  s.e_frei = E_FELD.frei;

  const std::int64_t np = begrenzt(P_FELD.anzahl, kPointRows);
  s.pi.clear();
  s.pr.clear();
  s.pi.reserve(static_cast<std::size_t>(np * kPointIntCols));
  s.pr.reserve(static_cast<std::size_t>(np * 2));
  if (np > 0) {
    for (int c = 1; c <= kPointIntCols; ++c) anhaengen(s.pi, &P_FELD.I(1, c), np);
    anhaengen(s.pr, &P_FELD.X(1), np);
    anhaengen(s.pr, &P_FELD.Y(1), np);
  }
  s.p_anzahl = np;
  s.p_frei = P_FELD.frei;

  const std::int64_t nt = begrenzt(T_FELD.anzahl, kTextLines);
  s.tx.clear();
  if (nt > 0) anhaengen(s.tx, T_FELD.line(1), nt * kTextLen);
  s.t_anzahl = nt;
  s.t_frei = T_FELD.frei;

  const std::int64_t nf = begrenzt(FOLIENLISTE.anzahl, kLayersMax);
  s.f_anzahl = nf;
  s.f_nummer.assign(FOLIENLISTE.nummer.begin() + 1, FOLIENLISTE.nummer.begin() + 1 + nf);
  s.f_text.assign(FOLIENLISTE.text.begin(), FOLIENLISTE.text.begin() + nf * kLayerTextLen);

  const std::int64_t nv = begrenzt(PARAMETERFELD.anzahl, kParamsMax);
  s.v_anzahl = nv;
  s.v_namen.assign(PARAMETERFELD.namen.begin(), PARAMETERFELD.namen.begin() + nv * kParamNameLen);

  std::memcpy(s.planname.data(), plan_name_ort, kPlanNameLen);
}
}  // namespace
}  // namespace kdb

int PLZURUECK() {
  using namespace kdb;
  auto& r = R();
  if (r.anzahl < 1) {
    meldung(0, kbase::L1("Zurück ist nicht mehr möglich!"));
    return 1;
  }
  const int si = r.index < 1 ? 1 : r.index;
  r.anzahl -= 1;
  r.index = si <= 1 ? kUndoSlots : si - 1;
  const kopie& s = r.slot[static_cast<std::size_t>(si)];

  const std::int64_t ne = s.e_anzahl, ealt = begrenzt(E_FELD.anzahl, kElemRows);
  for (int c = 1; c <= kElemIntCols; ++c) {
    if (ne > 0) std::memcpy(&E_FELD.I(1, c), &s.ei[static_cast<std::size_t>((c - 1) * ne)], sizeof(std::int64_t) * ne);
    for (std::int64_t k = ne + 1; k <= ealt; ++k) E_FELD.I(k, c) = 0;
  }
  for (int c = 1; c <= kElemRealCols; ++c) {
    if (ne > 0) std::memcpy(&E_FELD.R(1, c), &s.er[static_cast<std::size_t>((c - 1) * ne)], sizeof(double) * ne);
    for (std::int64_t k = ne + 1; k <= ealt; ++k) E_FELD.R(k, c) = 0.0;
  }
  E_FELD.anzahl = ne;
  E_FELD.frei = s.e_frei;
  E_FELD.alles_geaendert();

  const std::int64_t np = s.p_anzahl, palt = begrenzt(P_FELD.anzahl, kPointRows);
  for (int c = 1; c <= kPointIntCols; ++c) {
    if (np > 0) std::memcpy(&P_FELD.I(1, c), &s.pi[static_cast<std::size_t>((c - 1) * np)], sizeof(std::int64_t) * np);
    for (std::int64_t k = np + 1; k <= palt; ++k) P_FELD.I(k, c) = 0;
  }
  if (np > 0) {
    std::memcpy(&P_FELD.X(1), &s.pr[0], sizeof(double) * np);
    std::memcpy(&P_FELD.Y(1), &s.pr[static_cast<std::size_t>(np)], sizeof(double) * np);
  }
  for (std::int64_t k = np + 1; k <= palt; ++k) P_FELD.X(k) = P_FELD.Y(k) = 0.0;
  P_FELD.anzahl = np;
  P_FELD.frei = s.p_frei;
  P_FELD.alles_geaendert();
  kdb::punktfeld_geaendert();

  const std::int64_t nt = s.t_anzahl, talt = begrenzt(T_FELD.anzahl, kTextLines);
  if (nt > 0) std::memcpy(T_FELD.line(1), s.tx.data(), static_cast<std::size_t>(nt * kTextLen));
  for (std::int64_t k = nt + 1; k <= talt; ++k) std::memset(T_FELD.line(k), ' ', kTextLen);
  T_FELD.anzahl = nt;
  T_FELD.frei = s.t_frei;

  const std::int64_t nf = s.f_anzahl, falt = begrenzt(FOLIENLISTE.anzahl, kLayersMax);
  std::copy(s.f_nummer.begin(), s.f_nummer.end(), FOLIENLISTE.nummer.begin() + 1);
  std::copy(s.f_text.begin(), s.f_text.end(), FOLIENLISTE.text.begin());
  for (std::int64_t k = nf + 1; k <= falt; ++k) {
    FOLIENLISTE.nummer[static_cast<std::size_t>(k)] = 0;
    std::memset(FOLIENLISTE.text_ptr(k), ' ', kLayerTextLen);
  }
  FOLIENLISTE.anzahl = nf;

  const std::int64_t nv = s.v_anzahl, valt = begrenzt(PARAMETERFELD.anzahl, kParamsMax);
  std::copy(s.v_namen.begin(), s.v_namen.end(), PARAMETERFELD.namen.begin());
  for (std::int64_t k = nv + 1; k <= valt; ++k) std::memset(PARAMETERFELD.name_ptr(k), ' ', kParamNameLen);
  PARAMETERFELD.anzahl = nv;

  std::memcpy(plan_name_ort, s.planname.data(), kPlanNameLen);

  PLANKOPF.wort = s.kopf;
  PLANKOPF_ENTPACKEN(0);
  if (psvc.planaus) psvc.planaus();
  if (psvc.statusaus) psvc.statusaus();
  return 0;
}
