// The design run: the load-case definitions read, the elements designed,
// supports, displacements and springs superposed, the model store saved and
// the report shown.
#include <algorithm>
#include <cerrno>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/satzpruefung.h"
#include "fe/bemessung/versagen.h"
#include "platform/dialogbox.h"
#include "solver/libs/dafile.h"

namespace kfebem {

std::string nummer_text(std::string_view was, I8 k) {
  // A work text of 50 characters: the number needs room behind the words.
  std::string t = kbase::pad(was, 50);
  I8 ende = 0;
  TI_TEXT(t, k, ende);
  t.resize(std::size_t(std::clamp<I8>(ende, 0, 50)));
  return t;
}

namespace {

// One superposition of the first or the second method, by the design code;
// nothing for a code that superposes nothing.
int ueberlagern(int (*methode1)(), int (*methode2)()) {
  switch (ueberlagerungsverfahren(FE_BEMESSUNGSNORM())) {
    case Verfahren::methode1: return methode1();
    case Verfahren::methode2: return methode2();
    default: return 0;
  }
}

int mom_oeffnen() { return OPDIAC(dateiname("mom"), I8{kEinheitMom}, BEMESS_MODELL.mom_recl); }

// Opens the element-result file, runs `schritt` on it, closes it.
template <class F>
int mit_mom(F schritt) {
  if (mom_oeffnen() != 0) return 1;
  const int r = schritt();
  kbase::unit_close(kEinheitMom);
  return r;
}

// Steps 4 to 7 of both model kinds: supports (when there are any) and
// displacements.
int lager_und_verformungen() {
  const auto& m = BEMESS_MODELL;
  if (m.lager_knoten > 0 && ueberlagern(&BemLagerUeberlagerung, &BemLagerUeberlagerung2) != 0) return 1;
  if (DAOPEN(dateiname("ver"), 1, m.einheit_ergebnis, 4096, m.neq, 4, "OLD") != 0) return 1;
  const int r = ueberlagern(&BemVerformUeberlagerung, &BemVerformUeberlagerung2);
  DACLOS(1);
  return r;
}

int scheibenmodell() {
  if (mit_mom(&scheiben_bemessen) != 0) return 1;
  return lager_und_verformungen();
}

int plattenmodell() {
  if (mit_mom(&platten_bemessen) != 0) return 1;
  if (lager_und_verformungen() != 0) return 1;
  if (mit_mom([] { return ueberlagern(&BemBThIIUeberlagerung1, &BemBThIIUeberlagerung2); }) != 0) return 1;
  return mit_mom([] { return ueberlagern(&BemFederUeberlagerung, &BemFederUeberlagerung2); });
}

// The report, in place, read back for the dialog. One that cannot be
// opened again is said; the design stays done.
void bericht_zeigen() {
  kbase::unit_options o;
  o.access = kbase::unit_access::sequential;
  o.status = kbase::unit_status::old_file;
  o.read_only = true;
  const std::string name = dateiname(BEMESSINFO_DATEI);
  if (kbase::unit_open(kEinheitBericht, name, o) != 0) {
    kdialog::oeffnungsfehler_melden(errno, name);
    return;
  }
  BEMESSINFO_ZEIGEN();
  kbase::unit_close(kEinheitBericht);
}

}  // namespace
}  // namespace kfebem

int BEMESS_FE() {
  using namespace kfebem;
  // A damaged result file of the solver is refused before anything is
  // designed or written: the files of an earlier design and the model
  // store stay as they were.
  if (loesungsdateien_pruefen() != 0) return -1;
  if (LVG_LESEN() != 0) return -1;
  if (bericht_oeffnen() != 0) return -1;
  VERSAGEN.bilanz_beginnen();
  auto fehler = [] {
    // No result file of a failed design stays behind under the new stamp;
    // the report holds why it failed (a report that cannot be written is
    // said, unless a failure on the way was said before it).
    ergebnisdateien_loeschen();
    if (bericht_schliessen() != 0) schreibfehler(BEMESSINFO_DATEI);
    return -1;
  };
  const I8 art = BEMESS_MODELL.isys;
  if (art == kPlattenmodell) {
    BEMESS_ZUSTAND.methode = 2;
    OUT22(0, "Bemessung der Plattenelemente");
    if (plattenmodell() != 0) {
      GKSERR("Fehler in Bemessung_Platte");
      return fehler();
    }
  } else if (art == kScheibenmodell) {
    BEMESS_ZUSTAND.methode = 2;
    if (scheibenmodell() != 0) {
      GKSERR("Fehler in Bemessung_Scheibe");
      return fehler();
    }
  } else {
    // Only plate and wall models are designed; any other model is refused
    // instead of being reported as designed.
    GKSIERR(kbase::L1("Keine Bemessung für dieses System, isys = "), art);
    bericht_liste("Keine Bemessung: das Modell ist weder Platte noch Scheibe");
    return fehler();
  }
  // The end is said when every file of the design is written and in
  // place: the model store's keys, then the report.
  if (modellspeicher_sichern() != 0) {
    schreibfehler("sul");
    return fehler();
  }
  if (bericht_abschliessen() != 0) return fehler();
  // Elements that could not be designed are no success: the message line
  // says how many, the report (FE-INFO) which.
  const I8 biegung = VERSAGEN.meiste_nicht_bemessbar(), schub = VERSAGEN.meiste_schub_ueberschritten();
  if (biegung > 0 || schub > 0) {
    std::string t = "Die Bemessung wurde beendet: ";
    if (biegung > 0) t += std::to_string(biegung) + " Elemente nicht bemessbar";
    if (biegung > 0 && schub > 0) t += ", ";
    if (schub > 0) t += std::to_string(schub) + " Elemente mit Querkraftgrenze überschritten";
    t += " (siehe FE-INFO)";
    OUT24I(0, kbase::L1(t));
    GKSERR(kbase::L1(t));
  } else {
    OUT24I(0, "Die Bemessung wurde erfolgreich beendet.");
  }
  bericht_zeigen();
  return 0;
}

int BEMESSINFO_ZEIGEN() {
  using namespace kfebem;
  auto d = kdlg::dialog_anlegen(508);
  if (!d) return 0;
  std::string zeile;
  int n = 0;
  while (kbase::unit_read_line(kEinheitBericht, zeile) == kbase::line_result::ok) ++n;
  d->anzahl_setzen(1054, n);
  if (kbase::unit_rewind(kEinheitBericht) != 0) return 1;
  for (int i = 1; i <= n && kbase::unit_read_line(kEinheitBericht, zeile) == kbase::line_result::ok; ++i)
    d->eintrag_setzen(1054, i, zeile.substr(0, std::min<std::size_t>(zeile.size(), 1024)));
  d->ausfuehren();
  return 0;
}
