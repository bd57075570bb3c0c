#include "reinforcement/bars/stab_anmeldung.h"

#include <cstdint>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/plankopf.h"
#include "plans/altdaten.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/positionszeichen.h"

namespace kbew {

void staebe_anmelden() {
  kdb::klasse_eintragen(11, {[](std::int64_t& r) { return BFLES(r); }, [](std::int64_t& r) { return BFAUS(r); },
                             [](std::int64_t& r) { return BFLOE(r); }});
  kdb::klasse_eintragen(12, {[](std::int64_t& r) { return AZLES(r); }, [](std::int64_t& r) { return AZAUS(r); },
                             [](std::int64_t& r) { return AZLOE(r); }});
  kdb::klasse_eintragen(13, {[](std::int64_t& r) { return PZLES(r); }, [](std::int64_t& r) { return PZAUS(r); },
                             [](std::int64_t& r) { return PZLOE(r); }, [](std::int64_t& r) { return PZLES(r); }});
  // Old plans: the extract's text offsets follow its shape's first leg.
  kplan::ALTDATEN.biegeform = [](std::int64_t n, std::int64_t& art, double& s1, double& x1, double& y1, double& x2,
                                 double& y2) {
    if (BFLES(n) != 0 || BF_GEOMETRIE(n) != 0) return 1;
    const auto& z = BF_ZUSTAND;
    art = z.anfang_art;
    s1 = z.anfang_wert;
    x1 = z.px[1], y1 = z.py[1];
    x2 = z.n >= 2 ? z.px[2] : z.px[1];
    y2 = z.n >= 2 ? z.py[2] : z.py[1];
    return 0;
  };
  // Header words (counted from 1).
  auto& b = BF_ZUSTAND;
  kdb::kopf_binden(145, &b.vor_anfang_art);
  kdb::kopf_binden(146, &b.vor_ende_art);
  kdb::kopf_binden(147, &b.vor_anfang_wert);
  kdb::kopf_binden(148, &b.vor_ende_wert);
  kdb::kopf_binden(176, &b.xtab_lage);
  kdb::kopf_binden(406, &b.ausrunden);
  kdb::kopf_binden(409, &b.wahre_dicke);
  kdb::kopf_binden(412, &b.kreisdarstellung);
  auto& a = AZ_ZUSTAND;
  kdb::kopf_binden(177, &a.textfaktor);
  kdb::kopf_binden(195, &a.vor_modus);
  kdb::kopf_binden(385, &a.vor_drehung);
  kdb::kopf_binden(405, &a.versetzen);
  kdb::kopf_binden(411, &a.wahre_dicke);
  kdb::kopf_binden(413, &a.kreisdarstellung);
  kdb::kopf_binden(418, &a.markierfarbe);
}

}  // namespace kbew

void BEW_INIT() {
  using namespace kbew;
  auto& b = BF_ZUSTAND;
  b.vor_anfang_wert = 0.05;
  b.vor_ende_wert = 0.05;
  b.x[4] = 3.0;
  auto& a = AZ_ZUSTAND;
  a.markierfarbe = 965;
  a.textfaktor = 0.75;
  b.kreisdarstellung = 0;
  b.ausrunden = 0;
  b.wahre_dicke = 0;
  b.vor_anfang_art = SA_FESTE_LAENGE;
  b.vor_ende_art = SA_FESTE_LAENGE;
  b.xtab_lage = 1;
  b.x[1] = 0.0;
  b.x[5] = 0.3;
  for (int k = 1; k <= 4; ++k) {
    b.x[static_cast<std::size_t>(5 + k)] = k;
    b.x[static_cast<std::size_t>(9 + k)] = 1.0;
    b.x[static_cast<std::size_t>(13 + k)] = 2.0;
  }
  a.kreisdarstellung = 0;
  a.wahre_dicke = 0;
  a.versetzen = 1;
  a.vor_modus = 0;
  a.modus = 0;
  a.vor_drehung = 0.0;
  a.drehung = 0.0;
  PZ_ZUSTAND.vor_option = 2;
}
