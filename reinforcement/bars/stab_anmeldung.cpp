#include "reinforcement/bars/stab_anmeldung.h"

#include <cstdint>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/plankopf.h"
#include "core/system/errorfile.h"
#include "plans/altdaten.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/stab_winkel.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"

namespace kbew {

void staebe_anmelden() {
  kdb::klasse_eintragen(11, {[](std::int64_t& r) { return BFLES(r); }, [](std::int64_t& r) { return BFAUS(r); },
                             [](std::int64_t& r) { return BFLOE(r); }});
  kdb::klasse_eintragen(12, {[](std::int64_t& r) { return AZLES(r); }, [](std::int64_t& r) { return AZAUS(r); },
                             [](std::int64_t& r) { return AZLOE(r); }});
  kdb::klasse_eintragen(13, {[](std::int64_t& r) { return PZLES(r); }, [](std::int64_t& r) { return PZAUS(r); },
                             [](std::int64_t& r) { return PZLOE(r); }, [](std::int64_t& r) { return PZLES(r); }});
  stab_winkelregeln_anmelden();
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
  // Laying line and laying area presets.
  kdb::kopf_binden(408, &VL_ZUSTAND.darstellung);
  auto& v = VF_ZUSTAND.vor;
  kdb::kopf_binden(416, &v.stabfarbe);
  kdb::kopf_binden(417, &v.stabbreite);
  kdb::kopf_binden(410, &v.wahre_dicke);
  kdb::kopf_binden(397, &v.wendellaenge);
  kdb::kopf_binden(388, &v.suchlinie);
  kdb::kopf_binden(387, &v.art);
  // Bar schedule presets.
  sl_vorbelegung_binden();
}

}  // namespace kbew

void BEW_INIT() {
  using namespace kbew;
  sl_vorbelegung_start();
  // Further schedule values of the header: one kept with the plan only,
  // the bar programme of the steel catalogue, one of the bending-list
  // output.
  kdb::kopf_setzen_r8(141, 0.03);
  kdb::kopf_setzen_i8(400, 1);
  kdb::kopf_setzen_i8(183, 4);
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
  // Laying lines: bars as circles only.
  VL_ZUSTAND.darstellung = 0;
  // Laying areas.
  auto& v = VF_ZUSTAND.vor;
  v.stabfarbe = 3;
  v.stabbreite = 3;
  v.wahre_dicke = 0;
  v.wendellaenge = 1;
  v.suchlinie = 1;
  v.art = 1;
  v.wendelzusatz = 0;
  // Meshes: the current mesh type and its materials, the laps of that type,
  // the single-mesh presets from its catalogue values.
  auto& ml = ML_VORBELEGUNG;
  ml.ML_MATTENART = 40;
  // A mesh file without type 40 starts with its first type; that is logged,
  // since new meshes and areas take it.
  if (MATTEN_KATALOG.anzahl >= 1 && kmatten::katalogzeile(ml.ML_MATTENART) == 0) {
    const std::int64_t erste = kmatten::mattennummer(MATTEN_KATALOG.wert(1, kmatten::NUMMER));
    GKSERR("Mattenart " + std::to_string(ml.ML_MATTENART) + " nicht in der Mattendatei, Mattenart " +
           std::to_string(erste) + " vorbelegt");
    ml.ML_MATTENART = erste;
  }
  ml.ML_BETON = 25;
  ml.ML_STAHL = 5;
  ml.ML_VERBUND = 1;
  ml.ML_AS_VERHAELTNIS = 1.0;
  MATTE_STOSS();
  auto& mt = MT_ZUSTAND;
  mt.lage = 0;
  mt.v_ohne_text = 0;
  mt.modus = 1;
  mt.winkel = 0.0;
  double breite = 0.0, hoehe = 0.0;
  if (ml.ML_MATTENART >= 1) {
    MATTE_WERT(ml.ML_MATTENART, 1, breite);
    MATTE_WERT(ml.ML_MATTENART, 2, hoehe);
  }
  mt.v_breite = breite;
  mt.v_hoehe = hoehe;
  // Laying parameters: computed laps (the laying computes them for the
  // type it lays); the least laps of the catalogue until then.
  mt.stossart_quer = mt.stossart_laengs = 3;
  mt.verlegerichtung = 1;
  mt.startversatz = 0.0;
  mt.stoss_quer = mt.stoss_laengs = 0.0;
  if (ml.ML_MATTENART >= 1) {
    MATTE_WERT(ml.ML_MATTENART, 3, mt.stoss_quer);
    MATTE_WERT(ml.ML_MATTENART, 4, mt.stoss_laengs);
  }
  mt.versatz_quer = breite / 2.0;
  mt.versatz_laengs = 0.0;
  mt.v_textlage = 0.3;
  mt.textlage = 0.3;
  kmatten::mattenflaeche_vorgaben();
  // Mesh list: net weights shown, one support-basket type.
  kmatten::mattenliste_start();
  // The mesh list draws straight on the open output until a command asks
  // for plan elements.
  LISTEN_LAYOUT.LISTE_MODUS = 0;
}
