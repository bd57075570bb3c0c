#include "frame/treiber.h"

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "frame/auswertung.h"
#include "frame/befehlshilfe.h"
#include "frame/bemessung.h"
#include "frame/extremwerte.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "frame/rechnen.h"
#include "frame/stabergebnisse.h"
#include "plans/check.h"
#include "plans/projekt.h"

using kzeichnen::txt;

namespace {

// The answer last given to "Nochmal rechnen ..." in this command; the first
// question of a command offers "NEIN", so that a stray Enter ends the
// passes.
std::int64_t g_nochmal = 0;

// The calculation protocol, in the working folder.
std::string protokollpfad() { return kplan::arbeitsdatei("rahmen.erg"); }

int lastauswahl() {
  auto& p = RA_PARAMETER;
  if (p.THEORIE_ORDNUNG == 2) {
    p.LASTAUSWAHL_ART = 5;
  } else {
    std::int64_t art = p.LASTAUSWAHL_ART;
    if (kzeichnen::wahl(6065, "Rahmen rechnen",
                        {{6066, "Einzellastfall"},
                         {6067, "nur ständige Last"},
                         {6068, "Volllast"},
                         {6069, "Volllast ohne psi"},
                         {6070, "Lastfall-Kombination"}},
                        art) != 0)
      return 1;
    p.LASTAUSWAHL_ART = art;
  }
  switch (p.LASTAUSWAHL_ART) {
    case 1: {
      RA_LASTFAELLE();
      const auto liste = krahmen::lastfallliste();
      const std::string lf = txt(7350, "LF");
      constexpr std::size_t kLaenge = 12;
      std::string eintraege;
      for (std::int64_t n : liste) eintraege += kbase::pad(lf + " " + std::to_string(n), kLaenge);
      std::int64_t w = p.LASTAUSWAHL;
      if (BSWAHLD(txt(6071, "Lastfall"), eintraege.data(), std::int64_t(kLaenge), std::int64_t(liste.size()), w) !=
          0)
        return 1;
      p.LASTAUSWAHL = w;
      break;
    }
    case 2: p.LASTAUSWAHL = -1; break;
    case 3: p.LASTAUSWAHL = -2; break;
    case 4: p.LASTAUSWAHL = -3; break;
    default: p.LASTAUSWAHL = 0; break;
  }
  return 0;
}

// What a solver status means for the command.
enum class Folge { weiter, ende };

Folge status_behandeln(std::int64_t status) {
  switch (status) {
    case 0:
      return Folge::weiter;
    case 3:
      // A bearing's node missing in a pass: the results are incomplete.
      RA_FEHLER(6);
      return Folge::ende;
    case 4:
      // A node load's node missing in a pass.
      RA_FEHLER(1);
      return Folge::ende;
    case 11:
    case 13:
    case 14:
    case 15:
      // No equilibrium (the runs stopped short), a file that cannot be
      // opened or written, too many load cases: nothing to design from.
      RA_FEHLER(status);
      return Folge::ende;
    case 12:
      RA_FEHLER(status);
      return Folge::weiter;
    default:
      return RA_FEHLER(status) != 0 ? Folge::ende : Folge::weiter;
  }
}

}  // namespace

namespace krahmen {
void treiber_zuruecksetzen() { g_nochmal = 0; }
}  // namespace krahmen

int RA_CHECK() { return CHECK(1) != 0 ? 1 : 0; }

int RA_LASTFAELLE() {
  RA_PARAMETER.LASTFAELLE_GELISTET = std::int64_t(krahmen::lastfallliste().size());
  return 0;
}

int RA_RECHNEN() {
  auto& p = RA_PARAMETER;
  auto& m = RAHMEN_MODELL;
  if (lastauswahl() != 0) return 0;
  if (RA_BEL() != 0) return 1;
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) m.STAB(s, 11) = m.STAB(s, 12) = 0;
  const std::string protokoll = protokollpfad();
  g_nochmal = 0;
  bool erste_frage = true;
  while (true) {
    if (RA_BEL_L() != 0) return 1;
    OUT22(0, txt(6072, "Bitte etwas Geduld, Schnittgrößenberechnung läuft!"));
    struct Lauf {
      std::int64_t grenzzustand, art;
    };
    std::vector<Lauf> laeufe;
    if (p.THEORIE_ORDNUNG == 2)
      laeufe = {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {1, 1}};
    else
      laeufe = {{0, 1}};
    // The success messages follow the final run's status.
    bool erfolg = true;
    for (const auto& l : laeufe) {
      std::int64_t status = 0;
      RAHMEN_RECHNEN(protokoll, p.THEORIE_ORDNUNG, l.grenzzustand, l.art, status);
      if (status_behandeln(status) == Folge::ende) return 0;
      erfolg = status == 0;
      if (RA_EXTREMWERTE(l.grenzzustand, l.art) != 0) return 1;
    }
    if (erfolg) OUT24I(0, txt(6075, "Rahmen wurde ohne Fehler durchgerechnet"));
    OUT22(0, txt(6076, "Bitte etwas Geduld, Bemessung läuft!"));
    if (RA_BEMESSUNG() != 0) return 1;
    RA_MAXWERTE();
    if (krahmen::rahmen_neu_zeichnen() != 0) return 1;
    if (m.NSTEIF == 0) break;
    if (erfolg) OUT24I(0, txt(6077, "Rahmen wurde ohne Fehler bemessen"));
    if (m.NSTEIF < 0) {
      // No question after the last pass allowed.
      if (m.ISTUFE >= -m.NSTEIF) break;
      std::int64_t ja = erste_frage ? 0 : g_nochmal;
      erste_frage = false;
      if (Q_JN(txt(6078, "Nochmal rechnen mit neuer Steifigkeit ?"), ja) != 0) break;
      g_nochmal = ja;
      if (ja != 1) break;
      ++m.ISTUFE;
    } else if (++m.ISTUFE > m.NSTEIF) {
      break;
    }
  }
  // The text block renewed; its own failures have shown their message.
  const std::int64_t eins = 1;
  RA_TEXTAUSGABE(eins);
  return 0;
}

namespace krahmen {
void treiber_anmelden() {
  kshell::befehl_eintragen(30, 13, &RA_CHECK);
  kshell::befehl_eintragen(30, 15, &RA_RECHNEN);
  kshell::befehl_eintragen(30, 16, &RA_AUSWERTUNG);
  kshell::befehl_eintragen(30, 18, &RA_TEXTORT);
  // Members and bearings show what the evaluation chose.
  ERGEBNIS_ANZEIGE.kennung = [] { return RA_AUSW_ZUSTAND.KENNUNG; };
  ERGEBNIS_ANZEIGE.stab_beschriften = &stab_ergebnisse;
}
}  // namespace krahmen
