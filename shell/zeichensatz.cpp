#include "shell/zeichensatz.h"

#include <cstdio>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "graphics/fontwerkzeug.h"
#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "graphics/strichtext.h"
#include "platform/fensterprozedur.h"
#include "shell/dialog_zugang.h"

ZeichensatzZugang ZEICHENSATZ;

namespace kshell {

std::string zeichentabellen_text(int code) {
  char b[8];
  std::snprintf(b, sizeof b, "%3d ", code);
  std::string t = b;
  t += static_cast<char>(code);
  return kbase::pad(t, 10);
}

namespace {

int text_setzen(double x, double y, std::string_view text) {
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  double winkel = 0.0;
  return TEXTE(iel, ipkt, x, y, winkel, iref, text);
}

double zeichenhoehe() {
  gint fehler = 0;
  double h = 0.0;
  GQCHH(fehler, h);
  return h;
}

int punkt(int nr, std::string_view eingebaut, double& x, double& y) {
  if (!ZEICHENSATZ.bspkt) return 1;
  return ZEICHENSATZ.bspkt(nr > 0 ? text_nr(nr, eingebaut) : std::string(eingebaut), x, y);
}

int zeichensatz() {
  double x0 = 0, y0 = 0;
  if (punkt(3121, "Linke obere Ecke als Startpunkt angeben", x0, y0) != 0) return 0;
  std::int64_t font = 0, fett = 0, kursiv = 0, f4 = 0, unter = 0;
  QV_TXFONT(font, fett, kursiv, f4, unter);
  char name[kFontname];
  std::fill(std::begin(name), std::end(name), ' ');
  if (kgks::KERN.q_fontname) {
    kgks::KERN.q_fontname(font, name, kFontname);
    // A number without an installed face is drawn in the stroke font -1:
    // the table is headed by the name of the font it shows.
    if (font >= 0 && kbase::used_length(std::string_view(name, kFontname)) == 0)
      kgks::KERN.q_fontname(-1, name, kFontname);
  }
  if (text_setzen(x0, y0, std::string_view(name, kFontname)) != 0) return 1;
  const double h = zeichenhoehe();
  for (int k = 1; k <= 5; ++k) {
    const double x = x0 + 5.0 * h * (k - 1);
    for (int j = 1; j <= kZeichenJeSpalte; ++j) {
      const int code = kZeichenJeSpalte * (k - 1) + j;
      if (text_setzen(x, y0 - 1.5 * h * j, zeichentabellen_text(code)) != 0) return 1;
    }
  }
  return 0;
}

int fonts() {
  double x0 = 0, y0 = 0;
  if (punkt(3121, "Linke obere Ecke als Startpunkt angeben", x0, y0) != 0) return 0;
  if (text_setzen(x0, y0, text_nr(3122, "Auf diesem System nutzbare Fonts:")) != 0) return 1;
  std::int64_t font = 0, fett = 0, kursiv = 0, f4 = 0, unter = 0;
  QV_TXFONT(font, fett, kursiv, f4, unter);
  const double h = zeichenhoehe();
  double x = x0, y = y0 - 1.5 * h;
  int n = 0;
  const std::int64_t anzahl = ZEICHENSATZ.fonts_anzahl && ZEICHENSATZ.font ? ZEICHENSATZ.fonts_anzahl() : 0;
  for (std::int64_t i = 1; i <= anzahl; ++i) {
    std::int64_t nummer = 0;
    std::string name;
    ZEICHENSATZ.font(i, nummer, name);
    name = kbase::pad(name, kFontname);
    if (kbase::used_length(name) == 0) continue;
    ++n;
    if (S_TXFONT(nummer, fett, kursiv, f4, unter) != 0) return 1;
    if (text_setzen(x, y, name) != 0) continue;  // the next name takes this place
    if (n == kFontsJeSpalte) {
      n = 0;
      y = y0 - 1.5 * h;
      x += 15.0 * h;
    } else {
      y -= 1.5 * h;
    }
  }
  return S_TXFONT(font, fett, kursiv, f4, unter) != 0 ? 1 : 0;
}

// The outline is drawn from the stroke font that the texts of the current
// text font are drawn in (with its style), not from whichever stroke text
// the screen drew last; a TrueType face has no outline of strokes, the
// stroke font -1 stands in for it.
void strichfont_der_textvorgabe() {
  std::int64_t font = 0, fett = 0, kursiv = 0, f4 = 0, unter = 0;
  QV_TXFONT(font, fett, kursiv, f4, unter);
  GSTXFP(font, fett, kursiv, f4, unter);
  if (GKS_ATTRIBUTE.font >= 0) GSTXFP(-1, fett, kursiv, f4, unter);
  GKS_STRICHTEXT.font = GKS_ATTRIBUTE.font;
}

int zeichenpolygon() {
  if (!DIALOG.bstext) return 0;
  std::string zeichen(1, ' ');
  if (DIALOG.bstext("Zeichen", zeichen, 1) != 0) return 0;
  double x = 0, y = 0;
  if (punkt(0, "Linke untere Ecke als Startpunkt angeben", x, y) != 0) return 0;
  strichfont_der_textvorgabe();
  double breite = 0.0;
  GKFTOL(x, y, std::string_view(zeichen).substr(0, 1), breite);
  return 0;
}

}  // namespace
}  // namespace kshell

int ZEICHENSATZ_HILFSPROGRAMME() {
  using namespace kshell;
  if (!ZEICHENSATZ.check || ZEICHENSATZ.check(1) != 0) return 1;
  if (!ZEICHENSATZ.bswahld) return 0;
  const std::vector<std::string> wahl = {text_nr(3119, "Zeichensatz"), text_nr(3120, "Fonts"), "Zeichenpolygon"};
  std::int64_t w = 1;
  if (ZEICHENSATZ.bswahld(text_nr(3118, "Hilfsprogramme"), wahl, w) != 0) return 0;
  switch (w) {
    case 1: return zeichensatz();
    case 2: return fonts();
    case 3: return zeichenpolygon();
    default: return 0;
  }
}

int TABELLENFENSTER() {
  // An ordinary hidden window: no message loop of its own, so the command
  // returns and the program goes on.
  if (kshell::FA.hilfsfenster) kshell::FA.hilfsfenster("Tabelle", "AngleArc");
  return 0;
}
