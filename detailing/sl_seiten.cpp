// Page set-up of the lists and the page-end query "plotten ?".
//
// A printer page is built in segment 400099 on the screen and copied to the
// printer when the user wants it. The printer page itself is begun only when
// a page is really printed, so a page answered "nein" leaves no blank sheet
// in the job, and the job is finished (not abandoned) when at least one page
// went to the printer.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/system_blocks.h"
#include "detailing/sl_listen.h"
#include "dialogue/auswahl.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/bildaufbau.h"
#include "graphics/geraet.h"
#include "graphics/segmente.h"
#include "reinforcement/meshes/liste.h"

std::int64_t LISTENSEITE_ANTWORT = 1;

namespace kstb {
SlAusgabeDienste SL_AUSGABE_DIENSTE;
}

namespace {

constexpr gint kSeitensegment = 400099;

// The printer job of the list being printed.
struct Druckjob {
  bool seite_begonnen = false;  // a printer page is begun and still empty
  bool gedruckt = false;        // a page went to the printer
};
Druckjob g_job;

std::int64_t drucker() { return LISTEN_LAYOUT.LISTE_AUSGABE[0]; }

void segment_beginnen() {
  GCRSG(kSeitensegment);
  GSVIS(kSeitensegment, 1);
}

void skalierte_fenster() {
  auto& l = LISTEN_LAYOUT;
  const double f = l.LISTE_FAKTOR;
  l.SEITE_FENSTER = {l.LISTE_XMIN * f, l.LISTE_XMAX * f, l.LISTE_YMIN * f, l.LISTE_YMAX * f};
  l.KOPF_HOEHE = 3.7 * f;
}

// Closes the printer; with nothing printed the job is abandoned. 1 when
// the job did not reach its file or printer whole (said on the message
// line as it closed), else 0.
int drucker_schliessen() {
  GKSDEV(g_job.gedruckt ? 0 : 1);
  LISTE_SEITE_SCHLIESSEN(drucker());
  GKSDEV(0);
  g_job = Druckjob{};
  LISTENSEITE_ANTWORT = 1;
  return GKS_GERAET.ausgabe_fehler ? 1 : 0;
}

}  // namespace

namespace kstb {

std::int64_t listenschrift() { return SL_AUSGABE_DIENSTE.listenschrift ? SL_AUSGABE_DIENSTE.listenschrift() : 1; }

bool imperial() { return CEINHEIT.system == 2 || CEINHEIT.system == 3; }

namespace {
template <class F>
std::string formatieren(F&& f) {
  std::string t(40, ' ');
  std::int64_t a = 0, b = 0;
  f(t, a, b);
  return a >= 1 && b >= a ? t.substr(std::size_t(a - 1), std::size_t(b - a + 1)) : std::string();
}
}  // namespace

std::string zahl_text(double mm, std::int64_t dezimalen) {
  return formatieren([&](std::string& t, std::int64_t& a, std::int64_t& b) { ZAHLTEXT(mm, dezimalen, t, a, b); });
}
std::string laenge_text(double m, std::int64_t stil, std::int64_t dezimalen) {
  return formatieren([&](std::string& t, std::int64_t& a, std::int64_t& b) {
    std::string h(10, ' ');
    std::int64_t ha = 0, hb = 0;
    MASSTEXT(m, stil, dezimalen, t, a, b, 0, h, ha, hb);
  });
}
std::string gewicht_text(double kg, std::int64_t dezimalen) {
  return formatieren([&](std::string& t, std::int64_t& a, std::int64_t& b) { GEWTEXT(kg, dezimalen, t, a, b); });
}
std::string metergewicht_text(double kg_m, std::int64_t dezimalen) {
  return formatieren([&](std::string& t, std::int64_t& a, std::int64_t& b) { GEWMTEXT(kg_m, dezimalen, t, a, b); });
}
std::string ganz_text(double wert) {
  return std::to_string(std::llround(std::clamp(wert, -9.0e15, 9.0e15)));
}

ListenFolie::ListenFolie(std::int64_t folie) {
  QV_FOLIE(alt_);
  FOLIEVOR(1, folie);
}

ListenFolie::~ListenFolie() {
  if (gruppe_) GRPEND();
  FOLIEVOR(1, alt_);
}

bool ListenFolie::gruppe_beginnen(std::int64_t gruppe) {
  GRPLOE(gruppe);
  std::int64_t g = gruppe;
  if (GRPBEG(g) != 0) return false;
  gruppe_ = true;
  return true;
}

int druckseite_einrichten(std::int64_t typ, std::int64_t wkid, std::int64_t verbindung) {
  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 0;
  l.LISTE_FAKTOR = 1.0;
  l.LISTE_MASSSTAB = 1.0;
  skalierte_fenster();
  l.SEITE_URSPRUNG = {l.LISTE_XMIN, l.LISTE_YMIN};
  const auto& s = l.SEITE_FENSTER;
  SETFENSTER(10, s[0], s[1], s[2], s[3]);
  l.LISTE_TRAFO = 10;
  l.SEITE_GERAET = {0.014, 0.014 + (s[1] - s[0]) / 100.0, 0.0, (s[3] - s[2]) / 100.0};
  l.LISTE_AUSGABE = {wkid, verbindung, typ};
  g_job = Druckjob{};
  if (LISTE_SEITE_OEFFNEN(wkid, verbindung, typ, l.LISTE_TRAFO, l.SEITE_GERAET[0], l.SEITE_GERAET[1],
                          l.SEITE_GERAET[2], l.SEITE_GERAET[3]) != 0)
    return 1;
  g_job.seite_begonnen = true;
  segment_beginnen();
  return 0;
}

int planseite_einrichten() {
  auto& l = LISTEN_LAYOUT;
  double n = 0.0;
  if (Q_ACTMAS(n) != 0 || !(n > 0.0)) return 1;
  l.LISTE_MODUS = 1;
  l.LISTE_MASSSTAB = n;
  l.LISTE_FAKTOR = n / l.LISTE_BEZUG;
  skalierte_fenster();
  return 0;
}

void druck_abbrechen() {
  if (GKS_SEGMENTTABELLE.offen.name == kSeitensegment) GCLSG();
  if (kgks::segment_vorhanden(kSeitensegment)) GDSG(kSeitensegment);
  (void)drucker_schliessen();
}

}  // namespace kstb

int LISTENSEITE_ENDE(const std::int64_t& mehr) {
  if (GKS_SEGMENTTABELLE.offen.name == kSeitensegment) GCLSG();
  if (LISTENSEITE_ANTWORT < 3) {
    std::int64_t a = LISTENSEITE_ANTWORT >= 1 && LISTENSEITE_ANTWORT <= 3 ? LISTENSEITE_ANTWORT : 1;
    if (kzeichnen::wahl(1970, "plotten ?", {{3451, "nein"}, {3452, "diese Seite"}, {3453, "alle Seiten"}}, a) != 0 ||
        a < 1 || a > 3) {
      // Cancel abandons the whole job, pages printed before included.
      GKSDEV(1);
      if (kgks::segment_vorhanden(kSeitensegment)) GDSG(kSeitensegment);
      LISTE_SEITE_SCHLIESSEN(drucker());
      GKSDEV(0);
      g_job = Druckjob{};
      LISTENSEITE_ANTWORT = 1;
      return 1;
    }
    LISTENSEITE_ANTWORT = a;
  }
  if (LISTENSEITE_ANTWORT >= 2) {
    if (!g_job.seite_begonnen) GKPGBG(drucker());
    GCSGWK(drucker(), kSeitensegment);
    GKSDEV(0);
    g_job.gedruckt = true;
    g_job.seite_begonnen = true;
    if (mehr == 1) {
      GKPGEN(drucker());
      g_job.seite_begonnen = false;
    }
  }
  if (kgks::segment_vorhanden(kSeitensegment)) GDSG(kSeitensegment);
  if (mehr <= 0) return drucker_schliessen();
  segment_beginnen();
  return 0;
}
