#include "design/stbq.h"

#include <cmath>
#include <vector>

#include "core/base/fixtext.h"
#include "design/stb_dialog.h"
#include "dialogue/meldezeile.h"
#include "reinforcement/stahlkatalog.h"

namespace kstb {

Modulhaken MODULE;

namespace {

// The positions (and free values) last chosen, for the whole run.
struct Gemerkt {
  std::int64_t betonstahl = 1, beton = 4, dms = 2, dmm = 31, zugdruck = 1, vb = 1, aufl = 1, trag = 1, matte = 1,
               vart_alt = 1, nqst = 1, umwelt = 1, expo_beton = 1, expo_stahl = 1, boden = 1, konsistenz = 1;
  double aufl_laenge = 0.3, tiefe = 0.5, grundwasser = 9999.0;
  std::int64_t bdeck = 5, stossanteil = 2, evas = 2, zaehlen = 1, faktor = 1;
  double bdeck_wert = 0.03, stossanteil_wert = 100.0, evas_wert = 1.0;
};
Gemerkt G;

constexpr std::int64_t kKlassen[15] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};

struct Eintrag {
  std::int64_t nr;
  const char* text;
};

std::vector<std::string> texte(std::initializer_list<Eintrag> e) {
  std::vector<std::string> v;
  for (const Eintrag& x : e) v.push_back(text(x.nr, x.text));
  return v;
}

// A list whose result is the position (or position - 1): preselection as
// given, remembered choice when it lies outside.
int liste(std::int64_t titel_nr, const char* titel, const std::vector<std::string>& e, std::int64_t vorwahl,
          std::int64_t& pos) {
  std::int64_t p = vorwahl;
  if (wahl(text(titel_nr, titel), e, p) != 0) return 1;
  pos = p;
  return 0;
}

bool in(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// "beliebig" first, then fixed values; the free value is asked with the
// prompt.
int frei(const std::string& prompt, const std::vector<std::string>& e, const std::vector<double>& werte,
         std::int64_t& gemerkt, double& wert, double lo, double hi, std::int64_t dez, double& out) {
  std::int64_t p = gemerkt;
  if (wahl(prompt, e, p) != 0) return 1;
  if (p == 1) {
    double w = wert;
    if (zahl(prompt, w, lo, hi, dez) != 0) return 1;
    wert = w;
  } else {
    wert = werte[std::size_t(p - 2)];
  }
  gemerkt = p;
  out = wert;
  return 0;
}

// Diameter list of the bar catalogue: rows of the bar program (or the mesh
// wires) show the diameter, others a blank line. A blank line is not a
// choice: the list is shown again.
int durchmesser(std::string_view prompt, bool matte, std::int64_t& gemerkt, double& d) {
  const auto& k = STAHL_KATALOG;
  const int n = int(std::min<std::int64_t>(k.zeilen, kStahlZeilen));
  const std::int64_t art = matte ? 99 : k.programm;
  std::vector<std::string> e;
  for (int r = 1; r <= n; ++r) {
    const double dm = k.wert(r, 1);
    if (k.art(r) != art || dm <= 0.01) {
      e.emplace_back();
      continue;
    }
    char b[32];
    if (std::fabs(dm - std::round(dm)) <= 0.02)
      std::snprintf(b, sizeof b, "%.0f", std::round(dm));
    else
      std::snprintf(b, sizeof b, "%.3f", dm);
    e.push_back(std::string(1, char(248)) + b);  // the diameter sign
  }
  if (e.empty()) return 1;
  const std::string t(kbase::trim_right(prompt));
  for (;;) {
    std::int64_t p = gemerkt;
    if (wahl(t, e, p) != 0) return 1;
    if (e[std::size_t(p - 1)].empty()) continue;
    gemerkt = p;
    d = k.wert(int(p), 1);
    return 0;
  }
}

int expo(std::int64_t art, std::int64_t titel_nr, const char* titel, std::int64_t& gemerkt, std::int64_t& pos,
         std::string& code) {
  if (!MODULE.expo) {
    OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
    return 1;
  }
  std::vector<std::string> e, codes, beschr;
  for (std::int64_t i = 1; i <= 11; ++i) {
    std::string c, w, b;
    if (!MODULE.expo(art, i, c, w, b)) break;
    codes.push_back(c);
    e.push_back(w);
    beschr.push_back(b);
  }
  if (e.empty()) return 1;
  std::int64_t p = gemerkt;
  if (wahl(text(titel_nr, titel), e, p) != 0) return 1;
  gemerkt = p;
  pos = p;
  code = kbase::pad(codes[std::size_t(p - 1)], 5);
  OUT24I(0, beschr[std::size_t(p - 1)]);
  return 0;
}

void blank(std::string& t, const std::string& s) { t = kbase::pad(s, t.size()); }

}  // namespace

void abfragen_zuruecksetzen() { G = Gemerkt{}; }

}  // namespace kstb

using namespace kstb;

int STBQ_BETONSTAHL(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(1538, "Betonstahl", {"B500A-S", "B500B-S", "B420A", "B420B", "B500A-M", "B500B-M"},
            in(code, 1, 6) ? code : G.betonstahl, p) != 0)
    return 1;
  G.betonstahl = p;
  code = p;
  return 0;
}

int STBQ_BETON(std::string_view prompt, std::int64_t& klasse) {
  std::vector<std::string> e;
  std::int64_t vor = G.beton;
  for (int i = 0; i < 15; ++i) {
    std::string t(12, ' ');
    STBQ_TX_BETON(kKlassen[i], t);
    e.emplace_back(kbase::trim_right(t));
    if (klasse == kKlassen[i]) vor = i + 1;
  }
  std::int64_t p = vor;
  if (wahl(std::string(kbase::trim_right(prompt)), e, p) != 0) return 1;
  G.beton = p;
  klasse = kKlassen[p - 1];
  return 0;
}

int STBQ_DMS(std::string_view prompt, double& d) { return durchmesser(prompt, false, G.dms, d); }
int STBQ_DMM(std::string_view prompt, double& d) { return durchmesser(prompt, true, G.dmm, d); }

int STBQ_ZUGDRUCK(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(2996, "Stabbelastung:", texte({{3356, "Zug"}, {3355, "Druck"}}), in(code, 1, 2) ? code : G.zugdruck, p))
    return 1;
  G.zugdruck = code = p;
  return 0;
}

int STBQ_VB(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(1450, "Verbundbereich", texte({{1451, "VB_I"}, {1452, "VB_II"}}), in(code, 1, 2) ? code : G.vb, p))
    return 1;
  G.vb = code = p;
  return 0;
}

int STBQ_VERANK(const std::int64_t& belastung, std::int64_t& pos) {
  auto e = texte({{3338, "gerade"}, {3339, "gerade+Querstab"}, {3340, "gerade+2Querstäbe"}, {3341, "gekrümmt"},
                  {3342, "gekrümmt+Querstab"}});
  if (belastung == 2) e.resize(3);
  return liste(3337, "Verankerungsart", e, pos, pos);
}

int STBQ_BDECK_PAUSCHAL(const std::int64_t& belastung, std::int64_t& pos) {
  if (belastung == 2) {
    pos = 2;
    return 0;
  }
  return liste(3343, "Betondeckung", texte({{3344, ">=3ds"}, {3345, "<3ds_kein_Querdruck_keine_enge_Verbügelung"}}),
               pos, pos);
}

int STBQ_LS_PARA(const std::int64_t& belastung, std::int64_t& anteil, std::int64_t& rand, std::int64_t& abstand) {
  if (belastung == 2) return 0;
  if (liste(3346, "Stoßanteil", texte({{3347, "<=30%"}, {3348, ">30%"}}), anteil, anteil)) return 1;
  if (liste(3349, "Randabstand", texte({{3350, ">= 5 ds"}, {3351, "< 5 ds"}}), rand, rand)) return 1;
  return liste(3352, "Stoßabstand", texte({{3353, ">= 10 ds"}, {3354, "< 10 ds"}}), abstand, abstand);
}

int STBQ_HART(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(1458, "Hakenart:",
            texte({{1351, "Bügelhaken_90°"}, {1352, "Bügelhaken_45°"}, {1398, "Stützenbügelhaken_90°"},
                   {1372, "Haken_90°"}, {1373, "Haken_30°"}}),
            code + 1, p))
    return 1;
  code = p - 1;
  return 0;
}

int STBQ_KRUEMMUNG(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(3471, "Art der Krümmung",
            texte({{3472, "Haken+Winkelhaken+Schlaufen"}, {3473, "Aufbiegungen + andere Krümmungen"}}), code + 1, p))
    return 1;
  code = p - 1;
  return 0;
}

int STBQ_AUFL(std::int64_t& art, double& laenge) {
  art = 0;
  std::int64_t p = 0;
  if (liste(1461, "Auflagerart", texte({{1462, "direkt"}, {1463, "indirekt"}}), G.aufl, p)) return 1;
  G.aufl = p;
  art = p - 1;
  double l = G.aufl_laenge;
  if (zahl(text(1464, "Auflagerlänge (m)"), l, 0.01, 10.0, 3)) return 1;
  G.aufl_laenge = laenge = l;
  return 0;
}

int STBQ_TRAG(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(1507, "Tragwerksart:", texte({{1508, "allgemein"}, {1509, "Flächentragwerk"}, {1510, "Fertigteil"}}),
            G.trag, p))
    return 1;
  G.trag = code = p;
  return 0;
}

int STBQ_MATTE(std::int64_t& nummer) {
  const std::int64_t n = MODULE.matten_anzahl ? std::min<std::int64_t>(MODULE.matten_anzahl(), 501) : 0;
  if (n < 1 || !MODULE.matte) return 1;
  std::vector<std::string> e;
  std::vector<double> nr;
  for (std::int64_t i = 1; i <= n; ++i) {
    std::string name;
    double x = 0.0;
    MODULE.matte(i, name, x);
    e.push_back(name.substr(0, 25));
    nr.push_back(x);
  }
  // The choice prompt shows at most 200 entries.
  if (e.size() > 200) e.resize(200);
  std::int64_t p = G.matte;
  if (liste(1511, "Mattenart", e, p, p)) return 1;
  G.matte = p;
  nummer = std::llround(nr[std::size_t(p - 1)]);
  return 0;
}

int STBQ_VART_ALT(std::int64_t& code) {
  code = 0;
  std::int64_t p = 0;
  if (liste(1453, "Verankerungsart",
            texte({{1454, "Zugstoß_gerade"}, {1455, "Zugstoß_Haken/Schlaufen"}, {1456, "Druckstoß_gerade"},
                   {1457, "Druckstoß_Haken/Schlaufen"}}),
            G.vart_alt, p))
    return 1;
  G.vart_alt = p;
  static constexpr std::int64_t kCode[4] = {1, 2, -1, -2};
  code = kCode[p - 1];
  return 0;
}

int STBQ_NQST(std::int64_t& code) {
  code = 0;
  std::int64_t p = 0;
  if (liste(1465, "Anzahl Querstäbe", texte({{1466, "keine"}, {1467, "1"}, {1468, ">=2"}}), G.nqst, p)) return 1;
  G.nqst = p;
  code = p - 1;
  return 0;
}

int STBQ_UMWELT(std::int64_t& klasse) {
  std::int64_t p = 0;
  if (liste(1502, "Umweltklasse",
            texte({{1503, "Umweltklasse 1"}, {1504, "Umweltklasse 2"}, {1505, "Umweltklasse 3"},
                   {1506, "Umweltklasse 4"}}),
            G.umwelt, p))
    return 1;
  G.umwelt = klasse = p;
  return 0;
}

int STBQ_EXPO_BETON(std::int64_t& pos, std::string& code) {
  return expo(1, 3238, "Betonangriff", G.expo_beton, pos, code);
}
int STBQ_EXPO_STAHL(std::int64_t& pos, std::string& code) {
  return expo(2, 3239, "Bewehrungskorrosion", G.expo_stahl, pos, code);
}

int STBQ_EINWIRKUNG(std::int64_t& einwirkung) {
  std::vector<std::string> e;
  for (std::int64_t i = 1; i <= 19; ++i) {
    std::string t;
    if (MODULE.einwirkung_text) MODULE.einwirkung_text(0, i, t);
    e.push_back(t);
  }
  std::int64_t p = 0;
  if (liste(0, "Einwirkung", e, in(einwirkung, 1, 19) ? einwirkung : 1, p)) return 1;
  einwirkung = p;
  return 0;
}

int STBQ_KURVE_BETON(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(6153, "Materialgesetz Beton",
            texte({{6154, "Parabel_Rechteck_fck"}, {6155, "Spannungsblock_fck"}, {6156, "bilinear_fck"},
                   {6157, "Parabel_Rechteck_fcR"}, {6158, "Parabel_fcR"}, {6159, "Parabel_fcm"},
                   {6427, "Parabel_alfa*fck"}}),
            code + 1, p))
    return 1;
  code = p - 1;
  return 0;
}

int STBQ_KURVE_STAHL(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(6160, "Materialgesetz Stahl",
            texte({{6161, "ohne Verfestigung fyk"}, {6162, "mit Verfestigung fyk"}, {6163, "mit Verfestigung fyR"},
                   {6164, "mit Tension stiffening fyR"}}),
            code, p))
    return 1;
  code = p;
  return 0;
}

int STBQ_VERANK_TYP(std::int64_t& typ) {
  std::int64_t p = 0;
  if (liste(3337, "Verankerungsart",
            texte({{0, "gerade"}, {0, "Haken"}, {0, "Winkelhaken"}, {0, "Schlaufen"}, {0, "Schlaufen dbr>15ds"}}),
            typ + 1, p))
    return 1;
  typ = p - 1;
  return 0;
}

int STBQ_BEW_LAGE(std::int64_t& code) {
  std::int64_t p = 0;
  if (liste(0, "Lage der Hauptbewehrung", texte({{0, "außen"}, {0, "innen"}, {0, "in der Ecke"}}), code + 1, p))
    return 1;
  code = p - 1;
  return 0;
}

int STBQ_BAUTEIL(std::int64_t& art) {
  std::int64_t p = 0;
  if (liste(0, "Bauteilart", texte({{0, "Balken"}, {0, "Platte"}}), art + 1, p)) return 1;
  art = p - 1;
  return 0;
}

int STBQ_BDECK(std::string_view prompt, double& c) {
  const std::string t(kbase::trim_right(prompt));
  return frei(t,
              texte({{1493, "beliebig"}, {1494, "0.015"}, {1495, "0.02"}, {1496, "0.025"}, {1497, "0.03"},
                     {1498, "0.035"}, {1499, "0.04"}, {1500, "0.045"}, {1501, "0.05"}}),
              {0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05}, G.bdeck, G.bdeck_wert, 0.0, 10.0, 3, c);
}

namespace {
// "beliebig" and ten values from oben down in steps of schritt (texts nr + 1 ..).
int stufen(std::int64_t titel_nr, const char* titel, std::int64_t nr, double oben, double schritt,
           std::int64_t& gemerkt, double& wert, double grenze_oben, std::int64_t dez, double& out) {
  std::vector<std::string> e = {text(nr, "beliebig")};
  std::vector<double> w;
  for (int i = 0; i < 10; ++i) {
    const double v = oben - schritt * i;
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", v);
    e.push_back(text(nr + 1 + i, b));
    w.push_back(v);
  }
  return frei(text(titel_nr, titel), e, w, gemerkt, wert, 0.0, grenze_oben, dez, out);
}
}  // namespace

int STBQ_STOSSANTEIL(double& anteil) {
  return stufen(1469, "Stoßanteil (%)", 1470, 100.0, 10.0, G.stossanteil, G.stossanteil_wert, 100.0, 1, anteil);
}

int STBQ_EVAS(double& verhaeltnis) {
  return stufen(1481, "erf/vorh As (0<X<1)", 1482, 1.0, 0.1, G.evas, G.evas_wert, 1.0, 3, verhaeltnis);
}

int STBQ_ZAEHLEN_AB_0(std::string_view prompt, std::int64_t& anzahl) {
  std::vector<std::string> e;
  for (int i = 1; i <= 10; ++i) e.push_back(text(1512 + i, std::to_string(i) + " mal"));
  e.push_back(text(1523, "beliebig"));
  e.push_back(text(1512, "nicht zählen"));
  const std::string t(kbase::trim_right(prompt));
  std::int64_t p = G.zaehlen;
  if (wahl(t, e, p) != 0) return 1;
  if (p <= 10) {
    G.zaehlen = anzahl = p;
  } else if (p == 12) {
    G.zaehlen = p;
    anzahl = 0;
  } else {
    std::int64_t n = 11;
    if (ganzzahl(t, n, 0, INT64_MAX) != 0) return 1;
    // The typed number is also the next preselected position.
    G.zaehlen = anzahl = n;
  }
  return 0;
}

int STBQ_FAKTOR(const std::int64_t& ausschluss, std::string_view prompt, std::int64_t& faktor) {
  std::vector<std::string> e;
  for (int i = 1; i <= 5; ++i) e.push_back(text(1863 + i, "Faktor " + std::to_string(i)));
  e.push_back(text(1869, "beliebig"));
  if (ausschluss == 0) e.push_back(text(1863, "Faktor 0"));
  const std::string t(kbase::trim_right(prompt));
  std::int64_t p = G.faktor;
  if (wahl(t, e, p) != 0) return 1;
  if (p <= 5) {
    G.faktor = faktor = p;
  } else if (p == 7) {
    G.faktor = p;
    faktor = 0;
  } else {
    std::int64_t n = 6;
    if (ganzzahl(t, n, ausschluss != 0 ? 1 : 0, INT64_MAX) != 0) return 1;
    G.faktor = faktor = n;
  }
  return 0;
}

int STBQ_BODEN(std::int64_t& bodenart, std::int64_t& konsistenz, double& tiefe, double& grundwasser) {
  bodenart = 0;
  konsistenz = 0;
  tiefe = 0.0;
  grundwasser = 9999.0;
  std::int64_t p = 0;
  if (liste(1524, "Bodenart",
            texte({{1525, "nicht_bindig_Setzung"}, {1526, "nicht_bindig_Grundbruch"}, {1527, "reiner_Schluff"},
                   {1528, "gemischtkörnig"}, {1529, "tonig_schluffig"}, {1530, "Ton"}}),
            G.boden, p))
    return 1;
  G.boden = p;
  bodenart = p - 2;
  if (p >= 4) {
    std::int64_t k = 0;
    if (liste(1531, "Konsistenz", texte({{1532, "steif"}, {1533, "halbfest"}, {1534, "fest"}}), G.konsistenz, k))
      return 1;
    G.konsistenz = konsistenz = k;
  }
  double t = G.tiefe;
  if (zahl(text(1535, "Einbindetiefe (m)"), t, 0.0, 100.0, 3)) return 1;
  G.tiefe = tiefe = t;
  if (p == 2) {
    double g = G.grundwasser;
    if (zahl(text(1536, "Grundwasserstand (- = oberhalb Sohle)"), g, -10.0, 10000.0, 3)) return 1;
    G.grundwasser = grundwasser = g;
  }
  return 0;
}

int STBQ_QUERDRUCK(double& p) { return zahl(kbase::L1("Querdruck(+)zug(-) (MN/m²)"), p, -99999.0, 99999.0, 3); }
int STBQ_QUERBEW(double& ast) {
  return zahl(kbase::L1("Nicht angeschweißte Querbewehrung (cm²)"), ast, -99999.0, 99999.0, 3);
}
int STBQ_STABABSTAND_LICHT(double& a) { return zahl(kbase::L1("lichter Stababstand (m)"), a, 0.01, 9.0, 3); }
int STBQ_STABABSTAND_ACHSE(double& a) { return zahl(kbase::L1("Achsabstand Stab (m)"), a, 0.01, 9.0, 3); }

void STBQ_TX_BETONSTAHL(const std::int64_t& code, std::string& t) {
  const char* s = "B500A";
  switch (code) {
    case 1: case 500: s = "B500A-S"; break;
    case 2: s = "B500B-S"; break;
    case 3: case 420: s = "B420A"; break;
    case 4: s = "B420B"; break;
    case 5: s = "B500A-M"; break;
    case 6: s = "B500B-M"; break;
    case -500: s = "B500B"; break;
    case -420: s = "B420B"; break;
    default: break;
  }
  blank(t, s);
}

void STBQ_TX_BETON(const std::int64_t& code, std::string& t) {
  static constexpr const char* kText[15] = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                            "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                            "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
  const char* s = "C20/25";
  for (int i = 0; i < 15; ++i)
    if (code == kKlassen[i]) s = kText[i];
  blank(t, s);
}

void STBQ_TX_ZUGDRUCK(const std::int64_t& code, std::string& t) {
  blank(t, code == 2 ? text(3355, "Druck") : text(3356, "Zug"));
}

void STB_GET_TEXT_BETONKURVE(const std::int64_t& code, std::string& t) {
  static constexpr Eintrag kT[7] = {{6154, "Parabel_Rechteck_fck"}, {6155, "Spannungsblock_fck"},
                                    {6156, "bilinear_fck"},         {6157, "Parabel_Rechteck_fcR"},
                                    {6158, "Parabel_fcR"},          {6159, "Parabel_fcm"},
                                    {6427, "Parabel_alfa*fck"}};
  const Eintrag& e = in(code, 1, 6) ? kT[code] : kT[0];
  blank(t, text(e.nr, e.text));
}

void STB_GET_TEXT_STAHLKURVE(const std::int64_t& code, std::string& t) {
  static constexpr Eintrag kT[4] = {{6161, "ohne Verfestigung fyk"}, {6162, "mit Verfestigung fyk"},
                                    {6163, "mit Verfestigung fyR"}, {6164, "mit Tension stiffening fyR"}};
  const Eintrag& e = in(code, 2, 4) ? kT[code - 1] : kT[0];
  blank(t, text(e.nr, e.text));
}
