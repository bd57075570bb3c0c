#include "frame/rechenkern_anmelden.h"

#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/planhooks.h"
#include "core/system/befehlstabelle.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/fachwerk.h"
#include "frame/kombinationen.h"
#include "frame/lastzeichnung.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "frame/rechnen.h"

namespace krahmen {

namespace {

// The truss of a strut-and-tie run in the frame model, solved in first
// order with load case 1; the axial forces and the bearing reactions in the
// bearings' axes back. The frame's own model and results are put back
// afterwards, so its result displays still show the frame.
int fachwerk_rechnen(kfw::Stabwerk& w, const std::string& protokoll, std::int64_t& status) {
  auto& m = RAHMEN_MODELL;
  struct Zurueck {
    RAHMEN_MODELL_t frueher = RAHMEN_MODELL;
    ~Zurueck() { RAHMEN_MODELL = std::move(frueher); }
  } zurueck;
  RA_RESET(0);
  if (std::int64_t(w.knoten.size()) > m.max_knoten || std::int64_t(w.glieder.size()) > m.max_staebe ||
      std::int64_t(w.lager.size()) > m.max_lager || std::int64_t(w.lasten.size()) > kMaxKnotenlasten) {
    status = 1;
    return 1;
  }
  m.NQUER = 1;
  const double q[6] = {1, 1.0, 1e-6, 1e-6, w.e, w.e / 3};
  for (int j = 0; j < 6; ++j) m.QUER(1, j + 1) = q[j];
  for (const auto& k : w.knoten) {
    ++m.NKNOT;
    m.KOORD(m.NKNOT, 1) = double(k.punkt);
    m.KOORD(m.NKNOT, 2) = k.x;
    m.KOORD(m.NKNOT, 3) = k.y;
  }
  for (const auto& g : w.glieder) {
    const std::int64_t s = ++m.NSTAB;
    m.STAB(s, 1) = g.zeile;
    m.STAB(s, 2) = g.p1;
    m.STAB(s, 3) = g.p2;
    m.STAB(s, 4) = 1;
    for (int j = 5; j <= 12; ++j) m.STAB(s, j) = 0;
    const double z[8] = {1e-6 * w.e, g.ea, 1e30, 1e-6 * w.e, g.ea, 1e30, 0, 0};
    for (int j = 0; j < 8; ++j) m.STEIF(s, j + 1) = z[j];
  }
  for (const auto& l : w.lager) {
    ++m.NLAGER;
    const double z[6] = {double(l.punkt), l.laengs, -1, 0, l.winkel, double(l.zeile)};
    for (int j = 0; j < 6; ++j) m.LAGER(m.NLAGER, j + 1) = z[j];
  }
  for (const auto& l : w.lasten) {
    ++m.NKLAST;
    const double z[5] = {double(l.punkt), 1, double(l.richtung), l.wert, 1};
    for (int j = 0; j < 5; ++j) m.KLAST(m.NKLAST, j + 1) = z[j];
  }
  status = 0;
  RAHMEN_RECHNEN(protokoll, 1, 1, 1, status);
  if (status != 0) {
    const bool eigene = status == 1 || status == 2 || status == 5 || status == 6 || status == 10;
    if (!eigene && RA_FEHLER(status) != 0) return 1;
    if (eigene) return 1;
  }
  w.n.assign(w.glieder.size(), 0.0);
  for (std::size_t s = 0; s < w.glieder.size(); ++s) w.n[s] = m.STAB_ERG(std::int64_t(s) + 1, 2, 1);
  w.reaktion.assign(w.lager.size(), {0.0, 0.0});
  for (std::size_t b = 0; b < w.lager.size(); ++b)
    w.reaktion[b] = {m.LAGER_ERG(std::int64_t(b) + 1, 2, 1), m.LAGER_ERG(std::int64_t(b) + 1, 3, 1)};
  return 0;
}

}  // namespace

void rechenkern_anmelden() {
  // The strut-and-tie design run solves its truss with this solver.
  kfw::RAHMEN.rechnen = &fachwerk_rechnen;
  // The calculation parameters live in the plan header; command 17 of the
  // frame group changes them.
  parameter_binden();
  // The bracing system of the section tools reads the plan's node loads.
  kdw::STATIK_BEFEHLE.rahmenlast = [](std::int64_t row, kdw::RahmenLast& last) {
    std::int64_t n = row;
    if (RPLES(n) != 0) return 1;
    const auto& p = RP_AKTUELL;
    last = {p.art, p.lastfall, p.werte[1], p.werte[2], p.x, p.y};
    return 0;
  };
  kshell::befehl_eintragen(30, 17, &RA_RECHENPARAMETER);
  // Frame loads are drawn by their class (read and delete: the plan
  // elements).
  {
    kdb::klassen_routinen r = kdb::KLASSEN[53];
    r.aus = &RPAUS;
    kdb::klasse_eintragen(53, r);
  }
  // A plan read or an undo step hands the partial factors and the limit
  // state and combination of the evaluation to the combination rules.
  kdb::psvc.lfk_set_sicherheit = [](const double* gsup, const double* ginf, const double* gq) {
    LFK_SET_SICHERHEIT(gsup, ginf, gq);
  };
  kdb::psvc.lfk_set_norm = [](std::int64_t modus, std::int64_t grenzzustand, std::int64_t art) {
    LFK_SET_GRENZZUSTAND(modus, grenzzustand, art);
  };
  kstb::DIENSTE.lfk_norm = [](std::int64_t code) { LFK_SET_NORM(code); };
  // The action texts of the code-value queries (form 0 long, else short),
  // without trailing blanks.
  kstb::MODULE.einwirkung_text = [](std::int64_t form, std::int64_t kategorie, std::string& text) {
    std::string t(form > 0 ? 5 : 40, ' ');
    LFK_GET_EINW_TXT(form, kategorie, t);
    text = std::string(kbase::trim_right(t));
  };
}

}  // namespace krahmen
