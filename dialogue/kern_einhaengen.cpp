// The kernel's screen layout, line editor and input waits as the dialogue's
// text grid, line input and waits (they replace the dialogue's own plain
// versions once the kernel is linked in).
#include <cstring>

#include "dialogue/bild_haken.h"
#include "graphics/eingabewarten.h"
#include "graphics/layout.h"
#include "graphics/zeileneditor.h"

namespace kdialog {

namespace {

// The kernel takes lengths as gint, while string sizes are size_t.
gint gint_von(std::size_t n) { return static_cast<gint>(n); }

// Finds the length of the default by walking back over the blanks, since the buffer is a padded
// field without a terminator. A field of 256 holding "12" and blanks gives 2, a blank field 0.
int kern_gkedit(const gint& wkid, std::string_view prompt, std::string_view optionen,
                const gint& zeile, const gint& breite, char* puf, const gint& kap,
                const gint& cursor) {
  // The default in the buffer: its used part.
  gint laenge = kap;
  while (laenge > 0 && puf[laenge - 1] == ' ') --laenge;
  // A string_view need not end in a zero byte, so the lengths of prompt and options travel beside
  // them.
  return GKEDIT(wkid, prompt, gint_von(prompt.size()), gint_von(prompt.size()), zeile, breite,
                optionen, gint_von(optionen.size()), puf, kap, cursor, laenge);
}

// Adds the three text lengths the kernel call wants and passes the rest through. The results (x,
// y, segment, pickid, puffer, laenge) are the caller's own variables, written directly by the
// kernel.
int kern_loc_event(const gint& modus, std::string_view prompt, const gint& wkid,
                   const gint& echo, const double& x0, const double& y0, const double& apertur,
                   const gint& apertur_typ, const gint& tnr, double& x, double& y, gint& segment,
                   gint& pickid, std::string_view eprompt, const gint& zeile, const gint& cursor,
                   std::string_view optionen, char* puffer, const gint& kapazitaet,
                   gint& laenge) {
  return LOC_EVENT(modus, prompt, gint_von(prompt.size()), wkid, echo, x0, y0, apertur,
                   apertur_typ, tnr, x, y, segment, pickid, eprompt, gint_von(eprompt.size()),
                   zeile, cursor, optionen, gint_von(optionen.size()), puffer, kapazitaet, laenge);
}

int kern_choice_event(const gint& modus, std::string_view prompt, const char* eintraege,
                      const gint& eintraglaenge, const gint& anzahl, std::string_view eprompt,
                      const gint& zeile, const gint& cursor, std::string_view optionen,
                      char* puffer, const gint& kapazitaet, gint& laenge, const gint& wkid,
                      const double& x0, const double& y0, double& x, double& y, gint& code,
                      gint& segment, gint& pickid) {
  // The entries lie one after another, so the view spans length times count: 3 entries of 40
  // characters make 120. A negative product becomes 0 instead of a huge unsigned size.
  std::string_view e(eintraege, std::size_t(std::max<gint>(0, eintraglaenge * anzahl)));
  return CHOICE_EVENT(modus, prompt, gint_von(prompt.size()), e, eintraglaenge, anzahl, eprompt,
                      gint_von(eprompt.size()), zeile, cursor, optionen,
                      gint_von(optionen.size()), puffer, kapazitaet, laenge, wkid, x0, y0, x, y,
                      code, segment, pickid);
}

}  // namespace

// The four text grid functions fit their entries as they are, the other three go through the
// adapters above. While gkedit is null, EDIT23 returns 1, which scan treats as an abort; while the
// grid entries are null, the message line draws nothing.
void kern_einhaengen() {
  BILD.gktxgr = &GKTXGR;
  BILD.gktxco = &GKTXCO;
  BILD.gktxpm = &GKTXPM;
  BILD.gktxwr = &GKTXWR;
  BILD.gkedit = &kern_gkedit;
  BILD.loc_event = &kern_loc_event;
  BILD.choice_event = &kern_choice_event;
}

}  // namespace kdialog
