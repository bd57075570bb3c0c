#include "construction/stuetze.h"

#include <algorithm>
#include <cmath>

#include "construction/stuetze_intern.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/stbq.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

STUETZE_ZUSTAND_t STUETZE_ZUSTAND;

namespace kbau {
StuetzeDienste STUETZE_DIENSTE;
}  // namespace kbau

namespace {

auto& S = STUETZE_ZUSTAND;
using kzeichnen::txt;

// A list of entries of fixed width, each looked up by its number.
std::string liste(std::size_t breite, std::initializer_list<std::pair<std::int64_t, std::string_view>> e) {
  std::string l;
  for (const auto& [nr, t] : e) l += kbase::pad(txt(nr, t).substr(0, breite), breite);
  return l;
}

// The first n entries of a list of width w, cut to the width neu.
std::string umbrechen(const std::string& l, std::size_t w, std::size_t n, std::size_t neu) {
  std::string r;
  for (std::size_t i = 0; i < n && (i + 1) * w <= l.size(); ++i) r += kbase::pad(l.substr(i * w, std::min(w, neu)), neu);
  return r;
}

int waehle(std::int64_t nr, std::string_view titel, const std::string& l, std::size_t breite, std::int64_t& wert) {
  const auto n = static_cast<std::int64_t>(l.size() / breite);
  return BSWAHLD(txt(nr, titel), l.data(), static_cast<std::int64_t>(breite), n, wert);
}

int zahl(std::int64_t nr, std::string_view t, double& wert, double vor, double unten, double oben, std::int64_t dez) {
  wert = vor;
  return BSREALD(txt(nr, t), wert, unten, oben, dez);
}

int jn(std::int64_t nr, std::string_view t, std::int64_t& wert) { return Q_JN(txt(nr, t), wert); }

// Width or thickness: at least 0.2 m for a cast-in-place column.
int mass(std::int64_t nr, std::string_view t, std::int64_t mnr, std::string_view meldung, double& wert) {
  wert = 0.3;
  for (;;) {
    if (BSREALD(txt(nr, t), wert, 0.001, 1.0, 3) != 0) return 1;
    if (wert >= 0.2) break;
    kzeichnen::fehler(mnr, meldung);
    wert = 0.3;
  }
  COUT24();
  return 0;
}

// Beam depths: one direction or both.
int unterzug(std::int64_t richtung, std::int64_t ny, std::int64_t nz, std::int64_t n1, std::string_view t1, double& u,
             double& uy, double& uz) {
  if (richtung == 3) {
    if (zahl(ny, "Dicke des Unterzugs zur y-Achse (m)", uy, 0.2, 0.01, 10.0, 3) != 0) return 1;
    return zahl(nz, "Dicke des Unterzugs zur z-Achse (m)", uz, 0.2, 0.01, 10.0, 3);
  }
  return zahl(n1, t1, u, 0.2, 0.01, 10.0, 3);
}

// Angle stirrups at the top of one direction.
int winkelsteckbuegel(std::int64_t nr, std::string_view frage, std::int64_t& wsb, double& dm, std::int64_t& n,
                      double& h, double& v, const std::int64_t (&nrn)[4], const std::string_view (&texte)[4]) {
  std::int64_t ja = wsb == 2 ? 1 : 0;
  if (jn(nr, frage, ja) != 0) return 1;
  wsb = ja == 1 ? 2 : 1;
  if (wsb != 2) return 0;
  if (STBQ_DMS(txt(nrn[0], texte[0]), dm) != 0) return 1;
  n = 4;
  if (BSINTD(txt(nrn[1], texte[1]), n, 2, 20) != 0) return 1;
  if (zahl(nrn[2], texte[2], h, 1.0, 0.1, 10.0, 2) != 0) return 1;
  return zahl(nrn[3], texte[3], v, 1.0, 0.1, 10.0, 2);
}

// Material, cover, loading, required areas and starter bars.
int material_und_belastung() {
  for (;;) {
    if (STBQ_BETON(txt(2875, "Betonsorte"), S.STUE_BETON) != 0) return 1;
    if (S.STUE_BETON >= 20) break;
    kzeichnen::fehler(2876, "Betongüte mindestens C20 !");
  }
  COUT24();
  if (STBQ_BETONSTAHL(S.STUE_STAHL) != 0) return 1;
  S.STUE_DECKUNG = 0.03;
  if (STBQ_BDECK(txt(2878, "Betondeckung (m)"), S.STUE_DECKUNG) != 0) return 1;
  if (waehle(2886, "Momentenbeanspruchung", S.L_MOMENT, 20, S.STUE_MOMENT) != 0) return 1;
  switch (S.STUE_MOMENT) {
    case 1: S.STUE_WSB_Z = 2, S.STUE_WSB_Y = 1; break;
    case 2: S.STUE_WSB_Z = 1, S.STUE_WSB_Y = 2; break;
    case 4: S.STUE_WSB_Z = 2, S.STUE_WSB_Y = 2; break;
    default: S.STUE_WSB_Z = 1, S.STUE_WSB_Y = 1; break;
  }
  auto flaeche = [](std::int64_t nr, std::string_view t, std::int64_t mnr, std::string_view m, double& a) {
    for (;;) {
      if (zahl(nr, t, a, 0.0, 0.0, 1000.0, 2) != 0) return 1;
      if (std::fabs(a) >= 1e-5) break;
      kzeichnen::fehler(mnr, m);
    }
    COUT24();
    return 0;
  };
  if (S.STUE_MOMENT == 3) {
    if (flaeche(2815, "Erforderlicher Gesamtbewehrungsquerschnitt (cm2)", 2816, "Querschnittswert As_g>0.0 cm2 !",
                S.STUE_AS_G) != 0)
      return 1;
  } else {
    if (flaeche(2812, "Erforderlicher Bewehrungsquerschnitt in y-Richtung (cm2)", 2813,
                "Querschnittswert As_y>0.0 cm2 !", S.STUE_AS_Y) != 0)
      return 1;
    if (zahl(2814, "Erforderlicher Bewehrungsquerschnitt in z-Richtung (cm2)", S.STUE_AS_Z, 0.0, 0.0, 1000.0, 2) != 0)
      return 1;
  }
  if (S.STUE_ART != 4) {
    if (winkelsteckbuegel(2891, "Anschlussbewehrung als Winkelsteckbügel in y-Richtung ?", S.STUE_WSB_Y,
                          S.STUE_DM_Y_OBEN, S.STUE_N_Y_OBEN, S.STUE_SCHENKEL_H_Y, S.STUE_SCHENKEL_V_Y,
                          {2844, 2845, 2846, 2847},
                          {"Durchmesser der Anschlussbewehrung in y-Achse OBEN",
                           "Anzahl der Winkelsteckbügel als Anschlussbewehrung y-Achse",
                           "Horizontale Schenkellänge [m] des Anschlussbügels in der y-Achse",
                           "Vertikale Schenkellänge[m] des Anschlussbügels in der y-Achse"}) != 0)
      return 1;
    if (winkelsteckbuegel(2892, "Anschlussbewehrung als Winkelsteckbügel in z-Richtung ?", S.STUE_WSB_Z,
                          S.STUE_DM_Z_OBEN, S.STUE_N_Z_OBEN, S.STUE_SCHENKEL_H_Z, S.STUE_SCHENKEL_V_Z,
                          {2848, 2849, 2850, 2851},
                          {"Durchmesser der Anschlussbewehrung in z-Achse OBEN",
                           "Anzahl der Winkelsteckbügel als Anschlussbewehrung z-Achse OBEN",
                           "Horizontale Schenkellänge[m] des Anschlussbügels in der z-Achse",
                           "Vertikale Schenkellänge[m] des Anschlussbügels in der z-Achse"}) != 0)
      return 1;
  }
  if (STBQ_DMS(txt(2868, "Durchmesser der Anschlussbewehrung UNTEN:"), S.STUE_DM_UNTEN) != 0) return 1;
  S.STUE_N_UNTEN = 4;
  return BSINTD(txt(2869, "Anzahl der Anschlussbewehrung UNTEN:"), S.STUE_N_UNTEN, 4, 20);
}

// Presets saved on entry and restored on every way out.
struct Voreinstellungen {
  Voreinstellungen() { SAVE_ATTRIBUTES(); }
  ~Voreinstellungen() {
    OBJEND();
    GRPEND();
    RESTORE_ATTRIBUTES();
  }
};

}  // namespace

void STUETZE_INIT() {
  S = STUETZE_ZUSTAND_t{};
  S.L_ART = liste(20, {{2782, "Innenstütze"}, {2783, "Randstütze_Links"}, {2784, "Randstütze_Rechts"},
                       {2785, "Kragstütze"}});
  S.L_KRAG = liste(20, {{2788, "Innenbauteil"}, {2789, "Randbauteil_Links"}, {2790, "Randbauteil_Rechts"}});
  S.L_RAND = liste(30, {{2791, "Randbauteil_OBEN"}, {2792, "Randbauteil_OBEN_u._UNTEN"}});
  S.L_OBEN = liste(20, {{2793, "Decke"}, {2794, "Unterzug"}, {2795, "Unterzug_und_Decke"}});
  S.L_RICHTUNG = liste(30, {{2796, "y-Achse"}, {2797, "z-Achse"}, {2798, "y-_und_z-Achse"}});
  S.L_UNTEN = liste(20, {{2802, "Decke_mit_Überzug"}, {2803, "Decke/Bodenplatte"}, {2804, "Fundament"},
                         {2805, "Unterzug"}});
  S.L_UEZ_RICHTUNG = umbrechen(S.L_RICHTUNG, 30, 2, 20);
  S.L_RICHTUNG_UNTEN = umbrechen(S.L_RICHTUNG, 30, 3, 20);
  S.L_MOMENT = liste(20, {{2808, "um_y-Achse"}, {2809, "um_z-Achse"}, {2810, "nicht_vorhanden"},
                          {2811, "um_y-_und_z-Achse"}});
}

int STUETZE_GEOMETRIE() {
  // The depths of an earlier pass do not stay: only what this pass asks is
  // drawn and detailed.
  S.STUE_UZ_OBEN = S.STUE_UZ_OBEN_Y = S.STUE_UZ_OBEN_Z = S.STUE_DECKE_OBEN = 0;
  S.STUE_UEZ = S.STUE_DECKE_UEZ = S.STUE_DECKE_UNTEN = S.STUE_FUNDAMENT = 0;
  S.STUE_UZ_UNTEN = S.STUE_UZ_UNTEN_Y = S.STUE_UZ_UNTEN_Z = 0;
  S.STUE_WEITER = 0;
  if (waehle(2824, "Stützenart", S.L_ART, 20, S.STUE_ART) != 0) return 1;
  if (mass(2870, "Stützenbreite (m)", 2871, "Breite bei Ortbetonstützen mindestens 20 cm !", S.STUE_BREITE) != 0)
    return 1;
  if (mass(2872, "Stützendicke (m)", 2873, "Dicke bei Ortbetonstützen mindestens 20 cm !", S.STUE_DICKE) != 0)
    return 1;
  if (zahl(2874, "Lichte Stützenhöhe (m)", S.STUE_HOEHE, 2.6, 0.1, 1000.0, 3) != 0) return 1;
  if (S.STUE_ART == 4) {
    if (waehle(2826, "Unteres Kragstützenbauteil", S.L_KRAG, 20, S.STUE_KRAG_UNTEN) != 0) return 1;
  } else {
    if (S.STUE_ART == 2 || S.STUE_ART == 3)
      if (waehle(2827, "Randbauteile", S.L_RAND, 30, S.STUE_RAND) != 0) return 1;
    if (waehle(2828, "Anschlussbauteil OBEN", S.L_OBEN, 20, S.STUE_OBEN) != 0) return 1;
    if (S.STUE_OBEN == 1) {
      if (zahl(2829, "Dicke der Decke (m)", S.STUE_DECKE_OBEN, 0.18, 0.1, 10.0, 3) != 0) return 1;
    } else if (S.STUE_OBEN == 2) {
      if (waehle(2830, "Unterzugs-Richtung", S.L_RICHTUNG, 30, S.STUE_UZ_RICHTUNG_OBEN) != 0) return 1;
      if (unterzug(S.STUE_UZ_RICHTUNG_OBEN, 2831, 2832, 2833, "Dicke des Unterzugs (m)", S.STUE_UZ_OBEN,
                   S.STUE_UZ_OBEN_Y, S.STUE_UZ_OBEN_Z) != 0)
        return 1;
    } else {
      if (waehle(2834, "Unterzugs Richtung", S.L_RICHTUNG, 30, S.STUE_UZ_RICHTUNG_OBEN) != 0) return 1;
      if (unterzug(S.STUE_UZ_RICHTUNG_OBEN, 2835, 2836, 2837, "Dicke des Unterzugs  (m)", S.STUE_UZ_OBEN,
                   S.STUE_UZ_OBEN_Y, S.STUE_UZ_OBEN_Z) != 0)
        return 1;
      if (zahl(2838, "Dicke der Decke", S.STUE_DECKE_OBEN, 0.18, 0.1, 10.0, 3) != 0) return 1;
    }
    S.STUE_WEITER = 0;
    if (jn(2839, "Weitergehende Stuetze ?", S.STUE_WEITER) != 0) return 1;
  }
  S.STUE_UNTEN = 2;
  if (waehle(2852, "Bauteil UNTEN", S.L_UNTEN, 20, S.STUE_UNTEN) != 0) return 1;
  switch (S.STUE_UNTEN) {
    case 1:
      if (waehle(2853, "Richtung des Überzuges", S.L_UEZ_RICHTUNG, 20, S.STUE_UEZ_RICHTUNG) != 0) return 1;
      if (zahl(2854, "Dicke des Überzugs (ab OK Decke)", S.STUE_UEZ, 0.2, 0.01, 10.0, 3) != 0) return 1;
      return zahl(2855, "Dicke der Decke", S.STUE_DECKE_UEZ, 0.18, 0.1, 10.0, 3);
    case 2: return zahl(2856, "Dicke der Decke/der Bodenplatte", S.STUE_DECKE_UNTEN, 0.18, 0.1, 10.0, 3);
    case 3: return zahl(2857, "Dicke des Fundaments", S.STUE_FUNDAMENT, 0.6, 0.01, 10.0, 3);
    default:
      if (waehle(2858, "Unterzugsrichtung", S.L_RICHTUNG_UNTEN, 20, S.STUE_UZ_RICHTUNG_UNTEN) != 0) return 1;
      return unterzug(S.STUE_UZ_RICHTUNG_UNTEN, 2859, 2860, 2861, "Dicke des Unterzugs  (m)", S.STUE_UZ_UNTEN,
                      S.STUE_UZ_UNTEN_Y, S.STUE_UZ_UNTEN_Z);
  }
}

int STUETZE() {
  Voreinstellungen v;
  if (CHECK(1) != 0) return 1;
  std::int64_t w = 0;
  if (QV_ATT(20, w) != 0) return 1;
  S_LCOLOR(2, w);
  if (SV_ATT(20, w) != 0) return 1;
  std::int64_t voll = w, strich = w;
  S_LTYPE(1, voll);
  S_LTYPE(2, strich);
  double m = 0;
  if (Q_ACTMAS(m) != 0) return 1;
  STUETZE_INIT();
  S.STUE_ATT_VOLL = voll;
  S.STUE_ATT_STRICH = strich;
  S.STUE_TEXTHOEHE = 0.0035 * m;
  for (;;) {
    if (STUETZE_GEOMETRIE() != 0) return 1;
    const std::string darstellung =
        liste(80, {{2818, "Quer_u._Längsschnitt"}, {2819, "Querschnitt"}});
    if (waehle(2817, "Darstellung der Stütze:", darstellung, 80, S.STUE_DARSTELLUNG) != 0) return 1;
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    std::int64_t p = 0;
    if (BSPKT(txt(2820, "1. Ecke für Horizontalschnitt angeben!"), S.STUE_X0, S.STUE_Y0, p, x0, y0, 1) != 0)
      return 0;
    S.STUE_GRUPPE = 0;
    std::int64_t objekt = 1;
    if (GRPBEG(S.STUE_GRUPPE) != 0 || OBJBEG(objekt) != 0) return 1;
    if (STUETZE_ZEICHNEN() != 0 || STUETZE_BEMASSEN() != 0) return 1;
    OBJEND();
    GRPEND();
    std::int64_t ja = 1;
    if (jn(2821, "Sind alle Geometrieangaben korrekt ?", ja) != 0) return 0;
    if (ja == 1) break;
    if (kbau::STUETZE_DIENSTE.objloe(S.STUE_GRUPPE, 1) != 0) return 1;
  }
  if (material_und_belastung() != 0) return 1;
  if (STUETZE_BEWEHRUNG_WAEHLEN() != 0) return 1;
  STUETZE_FLAECHEN();
  if (STUETZE_BEWEHRUNGSGRAD() != 0) return 1;
  return STUETZE_BEWEHREN();
}
