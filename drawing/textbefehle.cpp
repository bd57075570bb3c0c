#include "drawing/textbefehle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textsearch.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/textvariablen.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "drawing/parameter.h"
#include "drawing/rechner.h"
#include "drawing/texte.h"
#include "graphics/eingabewarten.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kzeichnen {
TextVorgaben TEXT_VORGABEN;

namespace {

std::string ohne_blanks(std::string_view t) { return std::string(kbase::trim_right(t)); }

// A text prompt offering the default between double quotes; 0 answered.
int text_frage(std::int64_t nr, std::string_view eingebaut, const std::string& vorgabe, std::int64_t laenge,
               std::string& antwort) {
  std::string puf(static_cast<std::size_t>(laenge), ' ');
  const std::string v = vorgabe.empty() ? std::string() : GAENSEF(vorgabe, static_cast<std::size_t>(laenge));
  std::memcpy(puf.data(), v.data(), std::min(v.size(), puf.size()));
  if (BSTEXT(txt(nr, eingebaut), puf.data(), laenge, laenge) != 0) return 1;
  antwort = ohne_blanks(puf);
  return 0;
}

// The text's outline as the preview that follows the cursor.
int vorschau(std::string_view text) {
  double xb[5]{}, yb[5]{};
  if (Q_TXBOX(text.empty() ? std::string_view(" ") : text, 0.0, 0.0, xb, yb) != 0) return 1;
  const gint n[1] = {5};
  LOC_DEF(1, n, xb, yb);
  return 0;
}
void vorschau_weg() { LOC_DEF(0, nullptr, nullptr, nullptr); }

// Direction of a line's drawn geometry: up vector and angle in degrees;
// false when the line cannot be read.
bool linienrichtung(std::int64_t row, double& upx, double& upy, double& winkel) {
  std::int64_t pk[3]{}, art = 0;
  double lx[8]{}, ly[8]{};
  if (LILES(row, pk, lx, ly, art) != 0) return false;
  LIRECH(row, lx, ly);
  const double dx = lx[5] - lx[4], dy = ly[5] - ly[4];
  upx = -dy;
  upy = dx;
  winkel = (std::abs(dx) < 1e-5 && std::abs(dy) < 1e-5) ? 0.0 : std::atan2(dy, dx) / kGradBogen;
  return true;
}

void zeile_setzen(std::int64_t zeile, std::string_view t) {
  if (zeile < 1 || zeile > T_FELD.anzahl) return;
  char* l = T_FELD.line(zeile);
  std::memset(l, ' ', kdb::kTextLen);
  std::memcpy(l, t.data(), std::min<std::size_t>(t.size(), kdb::kTextLen));
}

int neu_zeichnen(std::int64_t row) {
  GDSG(row);
  return TXAUS(row);
}

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int TX_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& v = TEXT_VORGABEN;
  if (wahl(190, "Text addieren", {{191, "an_Linie"}, {192, "frei"}}, v.wahl) != 0) return 0;
  if (v.wahl == 2 && zahl(193, "Winkel (°)", v.winkel, -359.99, 359.99, 2) != 0) return 0;
  std::string t;
  if (text_frage(194, "Text (in Hochkommas, wenn Leerzeichen dazwischen)", v.text, 80, t) != 0) return 0;
  if (t.empty()) return 0;
  v.text = t;
  std::int64_t linie = 0;
  auto& d = TEXTDATEN;
  if (v.wahl == 1) {
    for (;;) {
      std::int64_t typ = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(195, "Bezugslinie"), linie, typ, id, ob, gr) != 0) return 0;
      if (LITEST(typ, linie, 1) == 0) break;
    }
    if (!linienrichtung(linie, d.upx, d.upy, v.winkel)) {
      d.upx = 0;
      d.upy = 1;
    }
  } else {
    d.upx = std::cos((v.winkel + 90.0) * kGradBogen);
    d.upy = std::sin((v.winkel + 90.0) * kGradBogen);
  }
  SETATT(-kdb::TYP_TEXT);
  GSCHUP(d.upx, d.upy);
  if (vorschau(t) != 0) return 1;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(197, "Textort"), x, y, p, x0, y0, 1) != 0) {
    vorschau_weg();
    return 0;
  }
  vorschau_weg();
  d.kommastellen = 3;
  d.wertart = 0;
  d.wert = 0;
  std::int64_t row = 0;
  if (TXEIN(row, linie, p, x, y, v.winkel, t, static_cast<std::int64_t>(t.size())) != 0) return 1;
  return TXAUS(row) != 0 ? 1 : 0;
}

int TX_DARSTELLUNG() {
  if (CHECK(1) != 0) return 1;
  auto& v = TEXT_VORGABEN;
  if (wahl(199, "Textdarstellung", {{200, "normal"}, {201, "symbolisch"}}, v.darstellung) != 0) return 0;
  if (v.darstellung - 1 == PLANVOREINSTELLUNG.textdarstellung) return 0;
  PLANVOREINSTELLUNG.textdarstellung = v.darstellung - 1;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_TEXT) ELEM_EINZELN_MARKIEREN(1, r);
  return AELEM(1) != 0 ? 1 : 0;
}

void TX_RECHNEN() {
  struct Eintrag {
    std::string name, ausdruck;
    double wert = 0;
    std::int64_t fortsetzung = 0;
    bool fertig = false;
  };
  std::vector<Eintrag> e;
  e.reserve(kRechenTexte);
  std::size_t direkt = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl && e.size() < kRechenTexte; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_TEXT || TXRECH(r) != 0) continue;
    const auto& d = TEXTDATEN;
    if (d.wertart != 1 && d.wertart != 2) continue;
    Eintrag n{ohne_blanks(d.name_sv()), ohne_blanks(d.ausdruck_sv()), 0.0, d.fortsetzung, false};
    ELEM_EINZELN_MARKIEREN(1, r);
    double w = 0;
    if (MATHE(n.ausdruck, w) == 0 && n.fortsetzung > 0) {
      n.wert = w;
      E_FELD.R(n.fortsetzung, 1) = w;
      E_FELD.I(n.fortsetzung, 11) = 1;
      n.fertig = true;
      ++direkt;
    }
    e.push_back(std::move(n));
  }
  // One name inside another makes the substitution ambiguous: a warning.
  for (std::size_t j = 0; j < e.size(); ++j)
    for (std::size_t k = 0; k < e.size(); ++k)
      if (j != k && !e[j].name.empty() && e[k].name.find(e[j].name) != std::string::npos)
        OUT24(txt(0, "Eine Variable enthält die andere: ") + " " + e[k].name + " " + e[j].name);
  const std::size_t paesse = std::max<std::size_t>(1, e.size() - direkt);
  for (std::size_t pass = 0; pass < paesse; ++pass) {
    for (auto& n : e) {
      if (n.fertig || n.fortsetzung <= 0) continue;
      std::vector<std::string> namen;
      std::vector<double> werte;
      for (const auto& m : e) {
        namen.push_back(m.name);
        werte.push_back(m.wert);
      }
      std::string a = n.ausdruck;
      double w = 0;
      if (PARAM_RECHNEN(namen, werte, a, w) == 0) {
        n.wert = w;
        E_FELD.R(n.fortsetzung, 1) = w;
        E_FELD.I(n.fortsetzung, 11) = 1;
      } else {
        E_FELD.I(n.fortsetzung, 11) = 2;
        n.name.clear();
      }
    }
  }
  AELEM(1);
}

int TX_AENDERN() {
  if (CHECK(1) != 0) {
    OBJEND();
    return 1;
  }
  auto& v = TEXT_VORGABEN;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(215, "welchen Text ändern ?"), row, typ, id, ob, gr) != 0) return 0;
    if (typ == kdb::TYP_TEXT) break;
    fehler(216, "Element ist kein Text");
  }
  if (wahl(202, "TX_ändern",
           {{203, "Text"}, {204, "Tx_position"}, {205, "Tx_bindung"}, {206, "Winkel"}, {207, "alles"},
            {210, "unterstr."}, {211, "box"}, {212, "hinterlegen"}, {828, "rechnen"}, {0, "Variable"}},
           v.aendern) != 0)
    return 0;
  const std::int64_t c = v.aendern;
  if (TXRECH(row) != 0) return 1;
  const auto alt = TEXTDATEN;
  const std::int64_t m = alt.fortsetzung;
  const std::string alter_text = ohne_blanks(alt.text_sv());
  // a: angle
  if ((c == 4 || c == 5) && zahl(213, "Winkel (°)", v.aendern_winkel, -359.99, 359.99, 2) != 0) return 0;
  // b: place
  double nx = 0, ny = 0;
  std::int64_t np = 0;
  if (c == 2 || c == 3 || c == 5) {
    SETATT(row);
    GSCHUP(alt.upx, alt.upy);
    if (vorschau(alter_text) != 0) return 1;
    const int r = BSPKT(txt(214, "neuer Textort"), nx, ny, np, alt.x, alt.y, 4);
    vorschau_weg();
    if (r != 0) return 0;
  }
  // c: characters
  if (c == 1 || c == 5) {
    std::string t;
    for (;;) {
      if (text_frage(219, "neuer Text", alter_text, 82, t) != 0) return 0;
      if (!t.empty()) break;
      fehler(220, "In diesem Fall Text löschen!");
    }
    zeile_setzen(alt.zeile, t);
    if (m > 0) {
      E_FELD.I(m, 11) = 0;
      if (alt.wertart == 1) TX_RECHNEN();
    }
  }
  // d: point
  if (c == 2 || c == 3 || c == 5) {
    PKTLOE(alt.punkt);
    if (np < 1 || np == alt.punkt) {
      std::int64_t mr = 0, mp = np == alt.punkt ? 0 : np;
      if (MAEIN(mr, mp, nx, ny) == 0) MAAUS(mr, nx, ny);
      np = mp;
    }
    if (PKTEIN(np, nx, ny) != 0) return 1;
    E_FELD.I(row, 9) = np;
  }
  // e, f: release from the line
  if (c == 3 || c == 4 || c == 5) {
    LIBEZZAHL(E_FELD.I(row, 7), -1);
    E_FELD.I(row, 7) = 0;
    if (c != 3) E_FELD.R(row, 1) = v.aendern_winkel;
  }
  // g: underline, frame, background as edges
  if (c >= 6 && c <= 8) {
    SETATT(row);
    GSCHUP(alt.upx, alt.upy);
    gint f = 0;
    double sx = 0, sy = 0, ex[5]{}, ey[5]{};
    GQTXX(1, alt.x, alt.y, alter_text.empty() ? std::string_view(" ") : std::string_view(alter_text), f, sx, sy,
          ex, ey);
    std::int64_t obj = 0;
    if (OBJBEG(obj) != 0) return 1;
    auto kante = [](double x1, double y1, double x2, double y2) {
      std::int64_t k = 0, p[2]{};
      double x[2] = {x1, x2}, y[2] = {y1, y2};
      return KANTE(k, p, x, y);
    };
    int r = kante(ex[0], ey[0], ex[1], ey[1]);
    if (c == 7)
      for (int k = 1; k < 4 && r == 0; ++k) r = kante(ex[k], ey[k], ex[(k + 1) % 4], ey[(k + 1) % 4]);
    if (c == 8) {
      const double h = std::hypot(ex[2] - ex[1], ey[2] - ey[1]);
      for (int k = 1; k <= 10 && r == 0; ++k) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        V2LOTA2(ex[0], ey[0], ex[1], ey[1], k * 0.1 * h, k * 0.1 * h, ax, ay, bx, by);
        r = kante(ax, ay, bx, by);
      }
    }
    OBJEND();
    return r != 0 ? 1 : 0;
  }
  // h: computed value
  if (c == 9) {
    info(txt(3005, "Form:  xy=2,45+z"));
    std::string t;
    for (;;) {
      if (text_frage(3006, "Variable/Rechenausdruck", alter_text, 80, t) != 0) return 0;
      if (t.empty()) continue;
      if (t.find('=', 1) != std::string::npos) break;
      fehler(3007, "= fehlt");
    }
    std::int64_t dez = alt.kommastellen;
    if (ganzzahl(3008, "Anzahl Kommastellen", dez, 0, 6) != 0) return 0;
    zeile_setzen(alt.zeile, t);
    if (m > 0) {
      E_FELD.I(m, 10) = dez;
      E_FELD.I(m, 11) = 1;
    }
    TX_RECHNEN();
    return 0;
  }
  // i: text variable
  if (c == 10) {
    const std::int64_t n = TEXTVARIABLEN.anzahl;
    if (n < 1) return 0;
    std::string alle;
    for (std::int64_t k = 1; k <= n; ++k) alle += std::string(TEXTVARIABLEN.name[k - 1], kTxvName);
    v.variable = std::clamp<std::int64_t>(v.variable, 1, n);
    if (BSWAHLD(txt(3789, "Variablenname"), alle.data(), static_cast<std::int64_t>(kTxvName), n, v.variable) != 0)
      return 0;
    const std::string name = ohne_blanks(std::string_view(TEXTVARIABLEN.name[v.variable - 1], kTxvName));
    zeile_setzen(alt.zeile, "{{" + name + "}}");
    if (m > 0) {
      E_FELD.I(m, 11) = 0;
      if (alt.wertart == 1) TX_RECHNEN();
    }
  }
  return neu_zeichnen(row) != 0 ? 1 : 0;
}

int TX_SUCHEN() {
  if (CHECK(1) != 0) {
    OBJEND();
    return 1;
  }
  auto& v = TEXT_VORGABEN;
  if (wahl(829, "Text suchen/ersetzen", {{208, "suchen"}, {209, "ersetzen"}}, v.suchen) != 0) return 0;
  const bool ersetzen = v.suchen == 2;
  std::string such;
  for (;;) {
    std::string puf(82, ' ');
    std::memcpy(puf.data(), v.suchtext.data(), std::min<std::size_t>(v.suchtext.size(), 82));
    if (BSTEXT(txt(217, "Suchtext"), puf.data(), 82, 82) != 0) return 0;
    such = ohne_blanks(puf);
    if (!such.empty()) break;
  }
  v.suchtext = such;
  std::string ersatz;
  if (ersetzen) {
    std::string puf(82, ' ');
    std::memcpy(puf.data(), v.ersetztext.data(), std::min<std::size_t>(v.ersetztext.size(), 82));
    if (BSTEXT(txt(218, "Ersetztext"), puf.data(), 82, 82) != 0) return 0;
    ersatz = ohne_blanks(puf);
    v.ersetztext = ersatz;  // kept as typed
  } else {
    UPCHAR(v.suchtext, 1, static_cast<std::int64_t>(v.suchtext.size()));
    such = v.suchtext;
  }
  std::int64_t anzahl = 0;
  bool zu_lang = false;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_TEXT || TXRECH(r) != 0) continue;
    const std::int64_t z = TEXTDATEN.zeile;
    std::string zeile(T_FELD.text(z));
    if (!ersetzen) {
      UPCHAR(zeile, 1, static_cast<std::int64_t>(zeile.size()));
      if (zeile.find(such) == std::string::npos) continue;
    } else {
      const auto k = zeile.find(such);
      if (k == std::string::npos) continue;
      // A replacement that would run past the line's end leaves the text
      // as it is (the line insert would put " ]" there).
      const std::int64_t pos = static_cast<std::int64_t>(k) + 1;
      if (!ersatz.empty() && pos + static_cast<std::int64_t>(ersatz.size()) >= kdb::kTextLen) {
        zu_lang = true;
        continue;
      }
      char* l = T_FELD.line(z);
      std::int64_t belegt = static_cast<std::int64_t>(kbase::trim_right(T_FELD.text(z)).size());
      BSDEL(l, kdb::kTextLen, pos, pos + static_cast<std::int64_t>(such.size()) - 1, belegt);
      if (!ersatz.empty())
        BSINS(l, kdb::kTextLen, pos, belegt, ersatz.data(), static_cast<std::int64_t>(ersatz.size()), 1,
              static_cast<std::int64_t>(ersatz.size()));
    }
    ELEM_EINZELN_MARKIEREN(2, r);
    ++anzahl;
  }
  if (zu_lang) OUT24(kbase::from_utf8("Ersetztext passt nicht in die Textzeile, Text unverändert"));
  if (anzahl > 0) {
    OUT24(txt(ersetzen ? 224 : 221, "Suchtext ") + " " + std::to_string(anzahl) +
          txt(ersetzen ? 225 : 222, ersetzen ? " mal ersetzt" : " mal gefunden"));
    if (AELEM(1) != 0) {
      OBJEND();
      return 1;
    }
  } else {
    fehler(ersetzen ? 226 : 223, "Suchtext nicht vorhanden");
  }
  return 0;
}
