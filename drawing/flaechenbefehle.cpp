// The area commands of group 11: add an area, the sum of the selected
// areas, the display presets, hatching the selected areas.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/pick.h"
#include "graphics/segmente.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/flaeche.h"
#include "drawing/gemeinsam.h"
#include "drawing/schraffur.h"
#include "plans/check.h"

using namespace kzeichnen;

namespace {

struct Vorgaben {
  double winkel = 0.0;
  std::string text = "Bad";
};
Vorgaben V;

// One two-entry choice of the display options: title and the two entries.
struct Frage {
  std::int64_t titel;
  const char* t;
  std::int64_t n1;
  const char* e1;
  std::int64_t n2;
  const char* e2;
};
// The six display choices, each preselected with and stored into w.
int sechs_wahlen(const Frage (&fragen)[6], std::array<std::int64_t, 6>& w) {
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& f = fragen[k];
    if (wahl(f.titel, f.t, {{f.n1, f.e1}, {f.n2, f.e2}}, w[k]) != 0) return 1;
  }
  return 0;
}

// Selected areas on a positive layer, in row order.
template <class F>
int selektierte(F f) {
  int n = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_FLAECHE || E_FELD.I(r, 6) <= 0 || !kdb::selektiert(r)) continue;
    ++n;
    if (f(r) != 0) return -1;
  }
  return n;
}

std::string flaechenzahl(double a, std::int64_t dez) {
  std::string s(40, ' ');
  std::int64_t erste = 0, letzte = 0;
  FLAECHENTEXT(a, 1, dez, s, erste, letzte);
  return erste >= 1 && letzte >= erste ? s.substr(std::size_t(erste - 1), std::size_t(letzte - erste + 1)) : "";
}

}  // namespace

int FL_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& c = CFLAECHEN;
  c.pkt.fill(0);
  c.x.fill(0);
  c.y.fill(0);
  if (zahl(320, "Winkel des Textes (Grad)", V.winkel, -360.0, 360.0, 1) != 0) return 0;
  if (zahl(1245, "Faktor für die Fläche", c.vor_faktor, 0.0, 10.0, 3) != 0) return 0;
  for (;;) {
    std::string t = V.text;
    t.resize(80, ' ');
    if (BSTEXT(txt(321, "Beschreibungstext"), t.data(), 80, 80) != 0) return 0;
    if (!kbase::trim_right(t).empty()) {
      V.text = std::string(kbase::trim_right(t));
      break;
    }
  }
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  const std::string prompt = txt(323, "Polygonpunkt");
  std::int64_t n = 0;
  while (n < kFlaechenpunkte) {
    const std::int64_t i = n + 1;
    info(txt(322, "Polygon wird durch Mausabbruch geschlossen"));
    if (BSPKT(prompt + " " + std::to_string(i), c.X(i), c.Y(i), c.P(i), x0, y0, i == 1 ? 1 : 4) != 0) break;
    x0 = c.X(i);
    y0 = c.Y(i);
    n = i;
  }
  if (n < 3) {
    fehler(324, "Zu wenig Punkte");
    return 0;
  }
  c.anzahl = n;
  c.X(n + 1) = c.X(1);
  c.Y(n + 1) = c.Y(1);
  double sx = 0, sy = 0, lx = 0, ly = 0;
  V2SPOLY(n + 1, c.x.data(), c.y.data(), sx, sy);
  std::int64_t p = 0;
  if (BSPKT(txt(325, "Ort des Textes"), lx, ly, p, sx, sy, 1) != 0) return 0;
  c.dx = lx - c.X(1);
  c.dy = ly - c.Y(1);
  c.winkel = V.winkel;
  c.text = V.text;
  c.text.resize(80, ' ');
  std::int64_t row = 0;
  if (FLEIN(row) != 0) return 1;
  return FLAUS(row) != 0 ? 1 : 0;
}

int FL_SUMME() {
  if (CHECK(1) != 0) return 1;
  double brutto = 0, netto = 0;
  const int n = selektierte([&](std::int64_t r) {
    if (FLLES(r) != 0) return 1;
    const double a = flaeche_wert();
    brutto += a;
    netto += CFLAECHEN.faktor * a;
    return 0;
  });
  if (n < 0) return 1;
  if (n == 0) {
    fehler(328, "Es sind keine Elemente selektiert");
    return 0;
  }
  OUT24(txt(326, "Fläche(brutto/mit_Faktor) =") + " " + flaechenzahl(brutto, 3) + "/" + flaechenzahl(netto, 3) +
                " " + (CEINHEIT.system == 1 ? txt(327, "m²") : txt(3590, "sqft")));
  return 0;
}

int FL_VORBELEGEN() {
  auto& c = CFLAECHEN;
  static constexpr Frage fragen[6] = {
      {304, "FL Anzahl Zeilen", 305, "1_zeilig", 306, "2_zeilig"},
      {307, "FL Darstellung Text", 308, "ohne_Text", 309, "mit_Text"},
      {310, "FL Darstellung Fläche", 311, "ohne_Flächenzahl", 312, "mit_Flächenzahl"},
      {313, "FL Darstellung Umfang", 314, "ohne_Umfangszahl", 315, "mit_Umfangszahl"},
      {316, "FL Ausgabe Fläche + Umfang + Faktor", 317, "ohne_F=_U=_f=", 318, "mit_F=_U=_f="},
      {1242, "FL Ausgabe Faktor", 1243, "ohne_Faktor", 1244, "mit_Faktor"},
  };
  for (;;) {
    if (sechs_wahlen(fragen, c.vor) != 0) return 0;
    if (c.vor[1] == 2 || c.vor[2] == 2 || c.vor[3] == 2 || c.vor[5] == 2) return 0;
    fehler(319, "irgend etwas muß sichtbar sein !");
  }
}

int FL_SCHRAFFIEREN() {
  if (CHECK(1) != 0) return 1;
  const int n = selektierte([](std::int64_t r) {
    if (FLLES(r) != 0) return 1;
    auto& s = CSCHI4;
    schraffur_ohne_fuellung();
    s.anzahl = CFLAECHEN.anzahl;
    for (std::int64_t i = 1; i <= s.anzahl; ++i) {
      s.P(i) = CFLAECHEN.P(i);
      s.X(i) = CFLAECHEN.X(i);
      s.Y(i) = CFLAECHEN.Y(i);
    }
    std::int64_t row = 0;
    if (SCHEIN(row) != 0) return 1;
    return SCHAUS(row) != 0 ? 1 : 0;
  });
  if (n < 0) return 1;
  if (n == 0) fehler(328, "Es sind keine Elemente selektiert");
  return 0;
}

namespace {

struct AendernVorgaben {
  std::int64_t wahl = 2;
  double winkel = 0.0, faktor = 1.0;
  std::array<std::int64_t, 6> darstellung{1, 2, 2, 1, 1, 1};
};
AendernVorgaben A;

int darstellung_fragen() {
  static constexpr Frage fragen[6] = {
      {339, "FL Anzahl Zeilen", 340, "1_zeilig", 341, "2_zeilig"},
      {342, "FL Darstellung Text", 343, "ohne_Text", 344, "mit_Text"},
      {345, "FL Darstellung Fläche", 346, "ohne_Flächenzahl", 347, "mit_Flächenzahl"},
      {348, "FL Darstellung Umfang", 349, "ohne_Umfangszahl", 350, "mit_Umfangszahl"},
      {351, "FL Ausgabe Fläche und Umfang", 352, "ohne_F=_U=", 353, "mit_F=_U="},
      {1242, "FL Ausgabe Faktor", 1243, "ohne_Faktor", 1244, "mit_Faktor"},
  };
  return sechs_wahlen(fragen, A.darstellung);
}

}  // namespace

int FL_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& c = CFLAECHEN;
  bool erste = true;
  for (;;) {
    std::int64_t row = 0;
    for (;;) {
      std::int64_t t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(354, "Welche Fläche ändern ?"), row, t, id, ob, gr) != 0) return 0;
      if (t == kdb::TYP_FLAECHE) break;
      fehler(355, "Element ist keine Fläche!");
    }
    if (FLLES(row) != 0) return 1;
    if (erste) {
      if (wahl(329, "FL_ändern",
               {{330, "Text"}, {331, "Textort"}, {332, "Textwinkel"}, {333, "Darstellung"}, {334, "Rahmen"},
                {1246, "Faktor"}},
               A.wahl) != 0)
        return 0;
      if (A.wahl == 3 && zahl(338, "Winkel des Textes (Grad)", A.winkel, -360.0, 360.0, 1) != 0) return 0;
      if (A.wahl == 4 && darstellung_fragen() != 0) return 0;
      if (A.wahl == 5) {
        std::int64_t r = c.rahmen;
        if (wahl(335, "FL Rahmen um Fläche", {{336, "ohne_Rahmen"}, {337, "mit_Rahmen"}}, r) != 0 || r == c.rahmen)
          return 0;
        c.rahmen = r;
        if (TYPMARK(kdb::TYP_FLAECHE) != 0) return 1;
        return AELEM(1) != 0 ? 1 : 0;
      }
      erste = false;
    }
    const std::int64_t f = E_FELD.I(row, 4);
    switch (A.wahl) {
      case 1: {
        std::string t;
        for (;;) {
          t = kbase::pad(kbase::quoted_item(c.text, 82), 82);
          if (BSTEXT(txt(356, "neuer Text"), t.data(), 82, 82) != 0) return 0;
          if (!kbase::trim_right(t).empty()) break;
          fehler(357, "In diesem Fall Text löschen!");
        }
        t = std::string(kbase::trim_right(t)).substr(0, 80);
        std::int64_t z = E_FELD.I(row, 10);
        if (z <= 0) {
          z = 0;
          if (TEIN(z, "dummy", 5) != 0) return 1;
          E_FELD.I(row, 10) = z;
        }
        // Overwrite the line in place.
        t.resize(kdb::kTextLen, ' ');
        std::copy(t.begin(), t.end(), T_FELD.line(z));
        break;
      }
      case 2: {
        double x = 0, y = 0;
        std::int64_t p = 0;
        if (BSPKT("neuer Textort", x, y, p, c.X(1) + c.dx, c.Y(1) + c.dy, 4) != 0) return 0;
        c.dx = x - c.X(1);
        c.dy = y - c.Y(1);
        if (FLEIN(row) != 0) return 1;
        break;
      }
      case 3:
        E_FELD.R(f, 2) = A.winkel;
        break;
      case 4: {
        const auto& d = A.darstellung;
        const bool etwas = d[1] == 2 || d[2] == 2 || d[3] == 2 || d[5] == 2;
        const std::array<std::int64_t, 6> neu = etwas ? d : std::array<std::int64_t, 6>{1, 2, 1, 1, 1, 1};
        for (int k = 0; k < 6; ++k) E_FELD.I(f, 5 + k) = neu[std::size_t(k)];
        break;
      }
      default:
        if (zahl(1247, "neuer Faktor für Fläche", A.faktor, 0.0, 10.0, 3) != 0) return 0;
        E_FELD.R(f, 1) = A.faktor;
        break;
    }
    GDSG(row);
    if (FLAUS(row) != 0) return 1;
  }
}
