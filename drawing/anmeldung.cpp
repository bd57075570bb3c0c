#include "drawing/anmeldung.h"

#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/textvariablen.h"
#include "drawing/bemassung.h"
#include "drawing/beschriftung.h"
#include "drawing/blattrahmen.h"
#include "drawing/digitalisieren.h"
#include "drawing/einheiten.h"
#include "drawing/ellipsen.h"
#include "drawing/folienbefehle.h"
#include "drawing/flaeche.h"
#include "drawing/fonttabelle.h"
#include "drawing/identisch.h"
#include "drawing/kanten.h"
#include "drawing/kantenbearbeitung.h"
#include "drawing/konstruktion.h"
#include "drawing/kreise.h"
#include "drawing/kurve.h"
#include "drawing/linien.h"
#include "drawing/loeschen.h"
#include "drawing/marken.h"
#include "drawing/parameter.h"
#include "drawing/punktaendern.h"
#include "drawing/punktwahl.h"
#include "drawing/rechner.h"
#include "drawing/rechteck.h"
#include "drawing/schraffur.h"
#include "drawing/selektion.h"
#include "drawing/textbefehle.h"
#include "drawing/texte.h"
#include "drawing/transformieren.h"
#include "graphics/gks_haken.h"
#include "plans/altdaten.h"
#include "graphics/bild_haken.h"
#include "graphics/segmente.h"
#include "plans/variante.h"

namespace kzeichnen {

namespace {

// The line store of the creators takes its arrays from entry 0.
int linie_einspeichern(std::int64_t& art, std::int64_t& row, std::int64_t* p, double* x, double* y) {
  std::int64_t pp[3] = {0, p[0], p[1]};
  double xx[8]{}, yy[8]{};
  for (int k = 0; k < 3; ++k) {
    xx[k + 1] = x[k];
    yy[k + 1] = y[k];
  }
  const int r = LIEIN(art, row, pp, xx, yy);
  p[0] = pp[1];
  p[1] = pp[2];
  if (r == 0) LINIEN_VORBELEGUNG.art = art;
  return r;
}

void kanten_prioritaet(double& prio, bool setzen) {
  if (setzen)
    std::swap(SEGMENT_PRIORITAETEN[2], prio);
  else
    SEGMENT_PRIORITAETEN[2] = prio;
}

}  // namespace

void anmelden() {
  kdb::klasse_eintragen(1, {&marke_lesen, &marke_zeichnen, &marke_loeschen});
  kdb::klasse_eintragen(2, {&kante_lesen, &kante_zeichnen, &kante_loeschen});
  kdb::klasse_eintragen(3, {&linie_lesen, &linie_zeichnen, &linie_loeschen});
  kdb::klasse_eintragen(5, {nullptr, &kreis_zeichnen, &kreis_loeschen});
  kdb::klasse_eintragen(4, {&bemassung_lesen, &bemassung_zeichnen, &bemassung_loeschen});
  kdb::EINSPEICHERN.BMEIN = &BMEIN;
  bemassung_anmelden();
  kdb::klasse_eintragen(19, {&kurve_lesen, &kurve_zeichnen, &kurve_loeschen});
  kdb::klasse_eintragen(6, {&schraffur_lesen, &schraffur_zeichnen, &schraffur_loeschen});
  kdb::EINSPEICHERN.SCHEIN = &SCHEIN;
  kplan::ALTDATEN.schlesalt = [](std::int64_t n) { return SCHLESALT(n); };
  kdb::kopf_binden(407, &CSCHI4.kreispunkte);
  kdb::klasse_eintragen(8, {&flaeche_lesen, &flaeche_zeichnen, &flaeche_loeschen});
  flaeche_anmelden();
  kdb::klasse_eintragen(7, {&text_lesen, &text_zeichnen, &text_loeschen, &text_lesen});
  kdb::klasse_eintragen(10, {&VARLES, &VARAUS, &VARLOE});
  kplan::VARIANTEN_DIENSTE.ist_ausdruck = &IST_AUSDRUCK;
  kplan::VARIANTEN_DIENSTE.param_rechnen = &PARAM_RECHNEN;
  kplan::VARIANTEN_DIENSTE.winkel_drehen = [](const std::vector<std::int64_t>& zeilen, double alpha, double cx,
                                              double cy) {
    nicht_kopierte_leeren();
    zeilen_nachfuehren(zeilen, drehung(alpha, cx, cy));
  };
  kplan::VARIANTEN_DIENSTE.nicht_uebernommene_melden = [] { nicht_uebernommene_melden(); };
  kdb::klasse_eintragen(9, {&ellipse_lesen, &ellipse_zeichnen, &ellipse_loeschen});
  kopierklassen_anmelden();
  winkelregeln_anmelden();
  kdb::EINSPEICHERN.MAEIN = &MAEIN;
  // The creators fill the ellipse input record.
  kdb::EINSPEICHERN.ELEIN = [](std::int64_t& row) {
    const auto& q = ELLIPSEN_EINGABE;
    auto& e = ELLIPSENDATEN;
    e = {};
    e.art = q.art;
    e.punkt = q.pkt;
    e.xm = q.xm;
    e.ym = q.ym;
    e.neigung = q.phi;
    e.rx = q.a;
    e.ry = q.b;
    e.anfang = q.w1;
    e.ende = q.w2;
    return ELEIN(row);
  };
  kdb::EINSPEICHERN.KREIN = [](std::int64_t& row, std::int64_t* p, double* x, double* y, std::int64_t& art) {
    return KREIN(row, p, x, y, art);
  };
  kdb::EINSPEICHERN.KAEIN = &KAEIN;
  // The creator hands the display values of the new text over.
  kdb::EINSPEICHERN.TXEIN = [](std::int64_t& row, std::int64_t& linie, std::int64_t& pnr, double& x, double& y,
                               double& winkel, std::string_view text, std::int64_t len) {
    TEXTDATEN.kommastellen = TEXT_ANZEIGE.kommastellen;
    TEXTDATEN.wertart = TEXT_ANZEIGE.art;
    TEXTDATEN.wert = TEXT_ANZEIGE.wert;
    return TXEIN(row, linie, pnr, x, y, winkel, text, len);
  };
  kgks::KERN.q_fontname = [](const kgks::gint& nummer, char* text, std::size_t laenge) {
    Q_FONTNAME(nummer, text, static_cast<std::int64_t>(laenge));
  };
  kdb::psvc.font_eintrag = &kzeichnen::fontliste_eintrag;  // the font choice of the attribute dialogs
  kdb::EINSPEICHERN.LIEIN = &linie_einspeichern;
  kdb::svc.libezzahl = [](std::int64_t row, std::int64_t n) { LIBEZZAHL(row, n); };
  kdb::psvc.kanten_prioritaet = &kanten_prioritaet;
  kdb::psvc.einheitzeichen = &EINHEITZEICHEN;
  kdb::psvc.raster_aus = [] { RASTER_AUS(); };
  kgks::PLAN.selpktaus = &SELPKTAUS;
  // The unit system and its inch display live in the plan header: a plan
  // read, a new plan, an undo step and the plan presets set both.
  kdb::kopf_binden(399, &CEINHEIT.system);
  kdb::kopf_binden(401, &CEINHEIT.zoll);
  kgks::PLAN.masstext = [](double wert, std::int64_t d, std::string& text) {
    std::string t(40, ' '), h(4, ' ');
    std::int64_t a = 0, b = 0, ha = 0, hb = 0;
    MASSTEXT(wert, 0, d, t, a, b, 0, h, ha, hb);
    text = (a >= 1 && b >= a) ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)) : "";
  };

  using kshell::befehl_eintragen;
  befehl_eintragen(2, 1, &ELEMENTE_LOESCHEN);
  befehl_eintragen(2, 2, &PUNKT_AENDERN);
  befehl_eintragen(2, 3, &SELEKT_KMD);
  befehl_eintragen(2, 4, &UNSEL_KMD);
  befehl_eintragen(2, 6, &PUNKTE_SEL);
  befehl_eintragen(2, 10, &PUNKTE_UNSEL);
  befehl_eintragen(4, 6, &RECHNEN_MENUE);
  befehl_eintragen(4, 8, &IDENT_PUNKTE);
  befehl_eintragen(4, 11, &IDENT_ELEMENTE);
  befehl_eintragen(5, 1, &RASTERWEITE);
  befehl_eintragen(17, 1, &SF_ADDIEREN);
  befehl_eintragen(17, 2, &SF_AENDERN);
  befehl_eintragen(17, 3, &SF_VORBELEGEN);
  befehl_eintragen(18, 1, &TX_ADDIEREN);
  befehl_eintragen(18, 2, &TX_DARSTELLUNG);
  befehl_eintragen(18, 3, &TX_AENDERN);
  befehl_eintragen(18, 4, &TX_SUCHEN);
  befehl_eintragen(18, 5, &TXV_DIALOG);
  befehl_eintragen(5, 2, &RASTER_AUS);
  befehl_eintragen(6, 3, &VAR_AENDERN);
  befehl_eintragen(6, 4, &PARAM_DEFINIEREN);
  befehl_eintragen(5, 5, &FOLIE_AKTUELL);
  befehl_eintragen(5, 6, &FOLIESI_KMD);
  befehl_eintragen(5, 7, &FOLIEUN_KMD);
  befehl_eintragen(5, 8, &FOLIE_AENDERN_KMD);
  befehl_eintragen(5, 16, &FOLIENLISTE_BEARBEITEN);
  befehl_eintragen(5, 17, &FOLIENLISTE_AUSGEBEN);
  befehl_eintragen(5, 3, &RASTER_ZEIGEN);
  befehl_eintragen(5, 4, &FANGWEITE);
  befehl_eintragen(11, 1, &MA_ADDIEREN);
  befehl_eintragen(11, 5, &KV_ADDIEREN);
  befehl_eintragen(11, 7, &FL_ADDIEREN);
  befehl_eintragen(11, 8, &FL_SUMME);
  befehl_eintragen(11, 9, &FL_AENDERN);
  befehl_eintragen(11, 10, &FL_AUSGEBEN);
  befehl_eintragen(11, 11, &FL_VORBELEGEN);
  befehl_eintragen(11, 12, &FL_SCHRAFFIEREN);
  befehl_eintragen(11, 13, &KV_VORBELEGEN);
  befehl_eintragen(11, 14, &KV_AENDERN);
  befehl_eintragen(12, 1, &KA_ADDIEREN);
  befehl_eintragen(12, 2, &KA_AENDERN);
  befehl_eintragen(4, 4, &SCHNITTPUNKT);
  befehl_eintragen(4, 1, &KOPIEREN);
  befehl_eintragen(4, 2, &SPIEGELN);
  befehl_eintragen(4, 3, &ROTIEREN);
  befehl_eintragen(4, 5, &LOT);
  befehl_eintragen(4, 7, &RECHTECK);
  befehl_eintragen(2, 11, &DINRAH);
  befehl_eintragen(11, 2, &ELEM_PICK_PRUEF);
  befehl_eintragen(11, 3, &DIGIT_INIT);
  befehl_eintragen(11, 4, &DIGITALISIEREN);
  befehl_eintragen(4, 9, &TANGENTE);
  befehl_eintragen(4, 10, &KOORDINATEN_BESCHRIFTEN);
  befehl_eintragen(15, 1, &KR_ADDIEREN);
  befehl_eintragen(15, 2, &KR_AENDERN);
  befehl_eintragen(15, 3, &EL_ADDIEREN);
  befehl_eintragen(15, 4, &EL_AENDERN);
  befehl_eintragen(14, 1, &BM_ADDIEREN);
  befehl_eintragen(14, 2, &BM_AENDERN);
  befehl_eintragen(14, 3, &BM_VORBELEGEN);
  befehl_eintragen(13, 1, &LI_ADDIEREN);
  befehl_eintragen(13, 2, &LI_AENDERN);
  befehl_eintragen(13, 3, &LI_ZEIGEN);
  befehl_eintragen(13, 4, &LI_VORBELEGEN);
  befehl_eintragen(13, 5, &LI_CHECKEN);
}

}  // namespace kzeichnen
