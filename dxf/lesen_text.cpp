// The text readers: single-line texts (TEXT), attribute definitions
// (ATTDEF) and the attributes that follow a block reference (ATTRIB), with
// the conversion of their "%%" control codes, and multiline texts (MTEXT)
// with their formatting codes stripped. Each entity becomes at most one text
// element placed as its justification says.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "drawing/einheiten.h"
#include "drawing/fonttabelle.h"
#include "dxf/lesen.h"

namespace {

using kdxf::Attribute;
using kdxf::Gruppe;

constexpr double kGrad = 0.01745329251994;
constexpr std::size_t kTextZeichen = 80;  // a text element keeps one line of 80

// The diameter sign of the unit system.
char durchmesser() { return SONDERZEICHEN.z[1]; }

// The denominator of the plan's scale (1 when the plan gives none). Asked
// once a text: the plan check behind it asks the file system for its free
// space.
double massstab_nenner() {
  double nenner = 1.0;
  if (Q_ACTMAS(nenner) != 0 || nenner <= 0.0) nenner = 1.0;
  return nenner;
}

// Text height index of a paper height: TEXT counts the upper bounds in,
// the others (ATTDEF, ATTRIB, MTEXT) the lower bounds.
std::int64_t hoehenindex(double h, bool obergrenzen) {
  struct Stufe {
    double grenze;
    std::int64_t index;
  };
  static const Stufe oben[] = {{0.0013, 0}, {0.00151, 7}, {0.00181, 8}, {0.00201, 9}, {0.00251, 1},
                               {0.00351, 2}, {0.00501, 3}, {0.00701, 4}, {0.01001, 5}, {0.01201, 6}};
  static const Stufe unten[] = {{0.0015, 0}, {0.0018, 7}, {0.002, 8},  {0.0025, 9}, {0.0035, 1},
                                {0.005, 2},  {0.007, 3},  {0.01, 4},   {0.012, 5},  {0.015, 6}};
  for (const auto& s : obergrenzen ? oben : unten)
    if (obergrenzen ? h <= s.grenze : h < s.grenze) return s.index;
  return 0;
}

// The font that a style names and its number.
struct Schrift {
  std::string name;
  double hoehe = 0.0025;
  std::int64_t nummer = -1;
  void stil(std::string_view s, bool mit_hoehe) {
    double h = 0.0;
    DXFI_STYLENAME(s, name, h);
    if (mit_hoehe) hoehe = h;
    Q_FONTNR(name, 32, nummer);
  }
};

// A text's height held to what typed input allows. Its paper height in
// metres (drawing units times the factor over the scale's denominator) comes
// back in `ph`: one below the text attributes' lower bound (0 and negative
// ones included) is raised to it and counted. Its top, at that height above
// the insertion point (x, y) across the angle w (radians), lies within the
// plan's range as every point does (which keeps the paper height below the
// attributes' upper bound, a denominator being at least 1e-10): true when it
// does not and the text is left out (named and counted).
bool hoehe_halten(std::string_view name, double x, double y, double w, double hoehe, double& ph) {
  const double nenner = massstab_nenner();
  ph = hoehe * DXF_FAKTOR / nenner;
  const bool anheben = !(ph >= kdb::kTexthoeheMin);
  if (anheben) ph = kdb::kTexthoeheMin;
  const double h = anheben ? ph * nenner : hoehe * DXF_FAKTOR;
  kdxf::bereich_pruefen(x - h * std::sin(w), y + h * std::cos(w));
  if (kdxf::ausserhalb(name)) return true;
  if (anheben) ++kdxf::LESEZUSTAND.angehoben;
  return false;
}

std::string bis80(std::string_view t) { return std::string(t.substr(0, std::min(t.size(), kTextZeichen))); }

// A single-line text entity: TEXT, ATTDEF or ATTRIB.
enum class Art { text, attdef, attrib };

struct Einzeltext {
  Art art;
  std::string text, tag, prompt;
  double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
  Attribute a;
  Schrift schrift;
  double breite = 1.0, winkel = 0.0;
  std::int64_t kursiv = 0, h = 0, v = 0;

  explicit Einzeltext(Art k) : art(k) { schrift.stil("STANDARD", true); }

  void gruppe(const Gruppe& g) {
    if (a.gruppe(g)) return;
    auto code = [](std::string& z, const std::string& w) {
      z = w;
      DXFI_TEXTCODES(z);
    };
    switch (g.code) {
      case 1: code(text, g.text); break;
      case 2:
        if (art != Art::text) code(tag, g.text);
        break;
      case 3:
        if (art == Art::attdef) code(prompt, g.text);
        break;
      case 7: schrift.stil(g.text, false); break;
      case 10: p1[0] = g.reell; break;
      case 20: p1[1] = g.reell; break;
      case 30: p1[2] = g.reell; break;
      case 11: p2[0] = g.reell; break;
      case 21: p2[1] = g.reell; break;
      case 31: p2[2] = g.reell; break;
      case 40: schrift.hoehe = g.reell; break;
      case 41: breite = std::clamp(g.reell, 0.5, 5.0); break;
      case 50: winkel = g.reell; break;
      case 51: kursiv = std::fabs(g.reell) > 5.0 ? 1 : 0; break;
      case 72: h = g.ganz; break;
      case 73:
        if (art == Art::text) v = g.ganz;
        break;
      case 74:
        if (art != Art::text) v = g.ganz;
        break;
      default: break;
    }
  }

  // Presets and the element. 0 made (or nothing to make), 1 failed.
  int anlegen() {
    const std::int64_t breitenziffer = DXF_VERSION <= 1009 ? a.farbe : a.breite;
    // Justification: group 72 horizontally, 73 (74) vertically.
    std::int64_t hc = 0, vc = 0;
    if (h == 1 || h == 4) hc = 2;
    else if (h == 2) hc = 3;
    if (v == 1) vc = 5;
    else if (v == 2) vc = 3;
    else if (v == 3) vc = 1;
    const double* ein = p1;
    double richtung[3] = {0, 0, 0};
    bool zum_zweiten = false;
    if (h == 4) {
      // Middle: the second point is the middle of the text.
      ein = p2;
      vc = 3;
    } else if (h == 1 || h == 2 || (h <= 0 && v > 0)) {
      ein = p2;
    } else if (h > 2) {
      zum_zweiten = true;  // aligned and fit: along the baseline
      vc = 0;
    }
    double x = ein[0], y = ein[1], z = ein[2];
    if (zum_zweiten) {
      richtung[0] = p2[0];
      richtung[1] = p2[1];
      richtung[2] = p2[2];
    } else {
      richtung[0] = x + std::cos(winkel * kGrad);
      richtung[1] = y + std::sin(winkel * kGrad);
      richtung[2] = z;
    }
    kdxf::umrechnen(a.extrusion, x, y, z);
    kdxf::umrechnen(a.extrusion, richtung[0], richtung[1], richtung[2]);
    const char* name = art == Art::text ? "TEXT" : art == Art::attdef ? "ATTDEF" : "ATTRIB";
    if (kdxf::ausserhalb(name)) return 0;
    double w = 0.0;
    V2WINKEL(x, y, richtung[0], richtung[1], w);
    double ph = 0.0;
    if (hoehe_halten(name, x, y, w, schrift.hoehe, ph)) return 0;
    w /= kGrad;
    const std::int64_t index = hoehenindex(ph, art == Art::text);
    SV_TXTATT(index, ph, a.farbe, hc, vc, schrift.nummer, 0, breite, 0.0, breitenziffer, 0, kursiv);
    const std::string& zeige = art == Art::text ? text : art == Art::attdef ? tag : text;
    std::int64_t iel = 0, ipkt = 0, iref = 0;
    return TEXTE(iel, ipkt, x, y, w, iref, bis80(zeige));
  }
};

int einzeltext(Gruppe& g, Art art) {
  Einzeltext t(art);
  for (;;) {
    if (DXFI_READ(g) != 0) return 1;
    if (g.code == 0) break;
    t.gruppe(g);
  }
  if (!kdxf::anlegen()) return 0;
  // Attribute definitions show at the top level only, not inside blocks.
  if (art == Art::attdef && kdxf::LESEZUSTAND.im_block) return 0;
  return t.anlegen();
}

// The removal of n characters at position p (0-based).
void loeschen(std::string& t, std::size_t p, std::size_t n) { t.erase(p, std::min(n, t.size() - p)); }

// Control characters in a DXF string are written as a caret and a letter
// ("^J" a line end, "^I" a tab), a caret itself as "^ ": a tab comes back
// as the tab a text line holds, every other one becomes a blank (a line end
// or a NUL would break or cut the text line), a caret stays a caret.
void steuerzeichen(std::string& t) {
  for (std::size_t p = t.find('^'); p != std::string::npos && p + 1 < t.size(); p = t.find('^', p + 1)) {
    const char c = t[p + 1];
    if (c == ' ') t.erase(p + 1, 1);
    else if (c >= '@' && c <= '_') t.replace(p, 2, 1, c == 'I' ? '\t' : ' ');
  }
}

}  // namespace

void DXFI_TEXTCODES(std::string& t) {
  steuerzeichen(t);
  for (;;) {
    const std::size_t p = t.find("%%");
    if (p == std::string::npos) return;
    const char c = p + 2 < t.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(t[p + 2]))) : ' ';
    switch (c) {
      case 'O':
      case 'U':
      case 'K': loeschen(t, p, 3); break;
      case 'D': t.replace(p, 3, 1, static_cast<char>(176)); break;
      case 'P': t.replace(p, 3, 1, '~'); break;
      case 'C': t.replace(p, 3, 1, durchmesser()); break;
      case '%': t.replace(p, 3, 1, '%'); break;
      default: {
        // "%%nnn": the character of code nnn; control characters become a
        // blank (a NUL or a line end would cut or break the text line).
        loeschen(t, p, 2);
        const std::string drei = t.substr(p, 3);
        std::int64_t pos = 1, ende = static_cast<std::int64_t>(drei.size()), n = 0;
        if (drei.empty() || READI(drei, pos, ende, n) != 0) return;
        n = ((n % 256) + 256) % 256;
        t.replace(p, drei.size(), 1, n < 32 ? ' ' : static_cast<char>(n));
        break;
      }
    }
  }
}

void DXFI_MTEXTCODES(std::string& t) {
  steuerzeichen(t);
  for (int pass = 0; pass < 1000; ++pass) {
    std::size_t p = t.find('{');
    if (p == std::string::npos) p = t.find('}');
    if (p != std::string::npos) {
      t.erase(p, 1);
      continue;
    }
    p = t.find('\\');
    if (p == std::string::npos) return;
    const char c = p + 1 < t.size() ? t[p + 1] : ' ';
    switch (c) {
      case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'X': case '~':
        loeschen(t, p, 2);
        break;
      case 'P': t.replace(p, 2, 1, ' '); break;
      case 'Q': case 'q': case 'H': case 'h': case 'W': case 'w': case 'F': case 'f':
      case 'S': case 's': case 'A': case 'a': case 'C': case 'c': case 'T': case 't': {
        const std::size_t e = t.find(';', p + 1);
        // Without a closing ";" the code stays, and so does every code
        // behind it: nothing more changes.
        if (e == std::string::npos) return;
        loeschen(t, p, e - p + 1);
        break;
      }
      case 'U':
      case 'u': {
        // \U+XXXX: the character of the key, in the program's text set.
        static const struct {
          const char* key;
          unsigned char zeichen;  // 0: the diameter sign
        } kZeichen[] = {{"00A0", ' '}, {"0026", '&'}, {"00E4", 228}, {"00C4", 196}, {"00F6", 246},
                        {"00D6", 214}, {"00FC", 252}, {"00DC", 220}, {"00DF", 223}, {"201E", '"'},
                        {"201C", '"'}, {"00B0", 176}, {"2044", '/'}, {"0022", '"'}, {"00B2", 178},
                        {"00B3", 179}, {"02DC", '~'}, {"2300", 0},   {"20AC", 128}};
        std::string key = t.substr(std::min(t.size(), p + 3), 4);
        for (auto& k : key) k = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
        loeschen(t, p + 1, 6);
        bool gefunden = false;
        for (const auto& z : kZeichen)
          if (key == z.key) {
            t[p] = z.zeichen == 0 ? durchmesser() : static_cast<char>(z.zeichen);
            gefunden = true;
            break;
          }
        if (!gefunden) t.erase(p, 1);
        break;
      }
      default: t.erase(p, 1); break;
    }
  }
}

int DXFI_TEXT(Gruppe& g) { return einzeltext(g, Art::text); }

int DXFI_ATTDEF(Gruppe& g) { return einzeltext(g, Art::attdef); }

int DXFI_ATTRIB(Gruppe& g) {
  auto& z = kdxf::LESEZUSTAND;
  for (;;) {
    z.entitaet_zeile = DXF_ZEILENZAEHLER;
    z.ausserhalb = false;
    Einzeltext t(Art::attrib);
    for (;;) {
      if (DXFI_READ(g) != 0) return 1;
      if (g.code != 0) {
        t.gruppe(g);
        continue;
      }
      if (g.ist("ATTRIB") || g.ist("SEQEND")) break;
      // The file ends before the SEQEND: the sequence is not closed.
      if (g.ist("EOF")) {
        GKSTERR("dxfi_attrib: ", "end of file before SEQEND");
        return 1;
      }
    }
    // An attribute that is not made is passed over; its sequence is read to
    // the SEQEND all the same.
    if (kdxf::anlegen() && t.anlegen() != 0) return 1;
    if (g.ist("SEQEND")) return 0;
  }
}

int DXFI_MTEXT(Gruppe& g) {
  Attribute a;
  Schrift schrift;
  schrift.stil("STANDARD", true);
  std::string text;
  double p[3] = {0, 0, 0}, r[3] = {0, 0, 0};
  bool richtung = false;
  double referenz = 0.0, abstand = 0.0, drehung = 0.0;
  std::int64_t hc = 0, vc = 0, pfad = 0;
  for (;;) {
    if (DXFI_READ(g) != 0) return 1;
    if (g.code == 0) break;
    if (a.gruppe(g)) continue;
    switch (g.code) {
      case 1:
        text = g.text;
        DXFI_MTEXTCODES(text);
        break;
      case 7: schrift.stil(g.text, false); break;
      case 10: p[0] = g.reell; break;
      case 20: p[1] = g.reell; break;
      case 30: p[2] = g.reell; break;
      case 11:
        r[0] = g.reell;
        richtung = true;
        break;
      case 21: r[1] = g.reell; break;
      case 31: r[2] = g.reell; break;
      case 40: schrift.hoehe = g.reell; break;
      case 41: referenz = g.reell; break;
      case 44: {
        const double f = std::clamp(g.reell, 0.25, 4.0);
        abstand = f < 1.0 ? 0.125 - 0.125 / f : 0.125 * f - 0.125;
        break;
      }
      case 50:
        drehung = g.reell;
        richtung = false;
        break;
      case 71: {
        const std::int64_t k = g.ganz;
        if (k >= 1 && k <= 9) {
          static const std::int64_t waag[3] = {0, 2, 3}, senk[3] = {1, 3, 5};
          hc = waag[(k - 1) % 3];
          vc = senk[(k - 1) / 3];
        } else {
          hc = vc = 0;
        }
        break;
      }
      case 72: pfad = g.ganz == 3 ? 3 : 0; break;
      default: break;
    }
  }
  if (!kdxf::anlegen()) return 0;
  double x = p[0], y = p[1], z = p[2], w = 0.0;
  if (richtung) {
    kdxf::umrechnen(a.extrusion, x, y, z);
    V2WINKEL(0.0, 0.0, r[0], r[1], w);
  } else {
    double dx = x + std::cos(drehung), dy = y + std::sin(drehung), dz = z;
    kdxf::umrechnen(a.extrusion, x, y, z);
    kdxf::umrechnen(a.extrusion, dx, dy, dz);
    V2WINKEL(x, y, dx, dy, w);
  }
  double ph = 0.0;
  if (kdxf::ausserhalb("MTEXT") || hoehe_halten("MTEXT", x, y, w, schrift.hoehe, ph)) return 0;
  w /= kGrad;
  const std::int64_t index = hoehenindex(ph, false);
  auto setzen = [&](double breite) {
    SV_TXTATT(index, ph, a.farbe, hc, vc, schrift.nummer, pfad, breite, abstand, a.breite, 0, 0);
  };
  setzen(1.0);
  const std::string t = bis80(text);
  // The reference width holds the text: a text wider than it (the lines of
  // the multiline text joined into one) is narrowed to fit; a narrower one
  // keeps its width.
  if (referenz > 0.0 && t.find_first_not_of(' ') != std::string::npos) {
    double gemessen = 0.0;
    if (TEXTBREITE(t, gemessen) != 0) return 1;
    const double soll = referenz * DXF_FAKTOR;
    if (std::isfinite(gemessen) && gemessen > soll) setzen(soll / gemessen);
  }
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  return TEXTE(iel, ipkt, x, y, w, iref, t);
}
