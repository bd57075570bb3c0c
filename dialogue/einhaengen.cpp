// The dialogue's entries in the tables through which lower parts reach it:
// the message line for the base library, the error file and the kernel, and
// the text lookup, message line and prompts for the drawing database.
#include <algorithm>
#include <cstring>

#include "core/base/sysservice.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/bild_haken.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"

namespace kdialog {

// Defined in kern_einhaengen.cpp. dialog_einhaengen runs it first, so the dialogue's entries in
// BILD are set before the tables below are filled.
void kern_einhaengen();

// Each lambda captures nothing and looks up its state (message buffer, title, type-ahead line)
// when it is called. The tables can therefore be filled before there is a prompt or a message, and
// a second call just stores the same entries again.
void dialog_einhaengen() {
  kern_einhaengen();
  // Speech flag 0: the text appears without a beep and without speech, because OUT24I speaks for
  // the value 1 alone.
  kbase::system_hooks().message = [](std::string_view t) { OUT24I(0, t); };
  HAKEN.out24 = [](std::string_view t) { OUT24(t); };
  HAKEN.out24i = [](std::int64_t s, std::string_view t) { OUT24I(s, t); };
  HAKEN.out22 = [](std::int64_t s, std::string_view t) { OUT22(s, t); };
  HAKEN.cout24 = [] { COUT24(); };
  // melde_puffer returns a view of the shared buffer. The copy keeps the caller's text unchanged
  // when the next message overwrites that buffer.
  HAKEN.meldung = [] { return std::string(melde_puffer()); };
  HAKEN.meldung_leeren = [] { melde_puffer_leeren(); };
  HAKEN.set_meldemodus = [](std::int64_t m) { SET_MELDEMODUS(m); };
  // The size of t is the field width. A number that is not in the table leaves t as it came, so
  // callers fill in their default first.
  HAKEN.etxt = [](std::int64_t nr, std::string& t) { etxt(nr, t); };
  HAKEN.wahlzeile_aus = [] { WAHLZEILE_AUS(); };
  HAKEN.titel = [] {
    // The clamp keeps the length inside 0..50 before it becomes unsigned: -1 gives an empty title
    // instead of a huge length, and 60 gives 50 characters.
    return std::string(WERTE.titel, std::size_t(std::clamp<std::int64_t>(WERTE.titel_laenge, 0, 50)));
  };
  // The hook takes the start point before the results, while BSLOC wants the results first and the
  // echo last. All four coordinates are doubles, so the compiler would not notice a swap.
  HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                   double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
  HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
  HAKEN.bswahld = [](std::string_view titel, const std::vector<std::string>& wahl, std::int64_t& i) {
    // BSWAHLD takes one block of equally long, blank-padded entries. Entry k starts at k *
    // kCstringEintrag; a longer text is cut there, so it cannot run into its neighbour.
    std::vector<char> feld(wahl.size() * kCstringEintrag, ' ');
    for (std::size_t k = 0; k < wahl.size(); ++k)
      std::memcpy(&feld[k * kCstringEintrag], wahl[k].data(), std::min(wahl[k].size(), kCstringEintrag));
    return BSWAHLD(titel, feld.data(), std::int64_t(kCstringEintrag), std::int64_t(wahl.size()), i);
  };
  // The attribute commands' prompts and the plan-level info lines.
  auto& ps = kdb::psvc;
  ps.gksinfo = [](std::string_view t) { GKSINFO(t); };
  ps.out24i = [](std::int64_t nr, std::string_view t) { OUT24I(nr, t); };
  ps.q_jn = [](std::string_view f, std::int64_t& a) { return Q_JN(f, a); };
  ps.bsreald = [](std::string_view p, double& v, double lo, double hi, std::int64_t d) {
    return BSREALD(p, v, lo, hi, d);
  };
  ps.bsattwahl = [](std::string_view p, std::int64_t art, std::int64_t& w) { return BSATTWAHL(p, art, w); };
  ps.bseltyp = [](std::int64_t& typ) { return BSELTYP(typ); };
  auto& s = kdb::svc;
  s.gkserr = [](std::string_view t) { GKSERR(t); };
  s.gksierr = [](std::string_view t, std::int64_t i) { GKSIERR(t, i); };
  s.gks3ierr = [](std::string_view t, std::int64_t a, std::int64_t b, std::int64_t c) {
    GKS3IERR(t, a, b, c);
  };
  s.fehleranzahl_aus = [] { FEHLERANZAHL_AUS(); };
  s.etxt = [](std::int64_t nr, std::string& t) { etxt(nr, t); };
  s.out24 = [](std::string_view t) { OUT24(t); };
  s.bswahld = [](std::string_view titel, const std::vector<std::string>& wahl, std::int64_t& i) {
    // The same block layout as for HAKEN.bswahld above; a change to the entry width has to reach
    // both.
    std::vector<char> feld(wahl.size() * kCstringEintrag, ' ');
    for (std::size_t k = 0; k < wahl.size(); ++k)
      std::memcpy(&feld[k * kCstringEintrag], wahl[k].data(), std::min(wahl[k].size(), kCstringEintrag));
    return BSWAHLD(titel, feld.data(), std::int64_t(kCstringEintrag), std::int64_t(wahl.size()), i);
  };
  s.bspick = [](std::string_view prompt, std::int64_t& zeile, std::int64_t& typ) {
    // BSPICK returns three more values that this hook has no place for; they end here.
    std::int64_t p = 0, o = 0, g = 0;
    return BSPICK(prompt, zeile, typ, p, o, g);
  };
  s.bsint = [](std::string_view prompt, std::int64_t& v, std::int64_t lo, std::int64_t hi) {
    return BSINT(prompt, v, lo, hi);
  };
  s.bsreal = [](std::string_view prompt, double& v, double lo, double hi) {
    return BSREAL(prompt, v, lo, hi);
  };
  s.bspkt = [](std::string_view prompt, double& x, double& y, double x0, double y0) {
    // BSPKT also returns a z, which is dropped because the hook delivers plane points.
    std::int64_t z = 0;
    return BSPKT(prompt, x, y, z, x0, y0, 4);
  };
  s.bsvek = [](double& dx, double& dy, double x0, double y0) { return BSVEK(dx, dy, x0, y0); };
  s.iniloc = [](double& x, double& y) { INILOC(x, y); };
}

}  // namespace kdialog
