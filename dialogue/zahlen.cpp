#include "dialogue/zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/base/fixtext.h"
#include "core/base/trace.h"
#include "core/drawdb/konstvek.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "platform/dienste.h"

using namespace kdialog;

namespace {

constexpr std::size_t kZahlMeldung = 80;
constexpr std::size_t kTextMeldung = 60;

std::string falsch() { return text_nr(741, "falsche Eingabe", kZahlMeldung); }
std::string keine_konstante() { return text_nr(743, "Konstante existiert nicht", kZahlMeldung); }
// A limit as the refusal shows it: in the prompt's decimals where they
// give the limit itself, otherwise with as many as it needs (0.001 with two
// decimals would read 0.00, a limit the answer just typed seems to meet);
// a limit beyond what a fixed number shows in a message line (1e30) in
// exponent form. The sign always stands.
std::string reell_grenze(double g, std::int64_t dezimalen) {
  if (std::fabs(g) > 1.0e10) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6G", g);
    return b;
  }
  std::string t = kern(rtext(g, dezimalen));
  if (dezimalen >= 0 && dezimalen < 7 && std::strtod(t.c_str(), nullptr) != g)
    t = kern(rtext(g, -std::max<std::int64_t>(dezimalen, 1)));
  return t;
}

std::string grenzen(bool ganz, const std::string& unten, const std::string& oben) {
  std::string m = text_nr(742, ganz ? kbase::L1("Eingabe außerhalb der zul. Grenzen:")
                                    : kbase::L1("Eingabe außerhalb der zul. Grenzen"),
                          kZahlMeldung);
  std::string z = std::string(kbase::trim_right(m)) + "  " + kern(unten) + "  " + kern(oben);
  return kbase::pad(z, kZahlMeldung);
}

// Reads the item "K<n>" at p for the integer and the real prompts: true
// with constant n's value in wert (rounded for an integer). Otherwise
// false with the message in l: "falsche Eingabe" (741) and 0 in wert when
// no number follows the K, "Konstante existiert nicht" (743) and n in wert
// when constant n is not set.
template <class Zahl>
bool konstante(std::int64_t p, Lesung& l, Zahl& wert) {
  auto& K = KOMMANDOZEILE;
  l.weiter = token_weiter(p, true);
  std::int64_t n = 0;
  std::int64_t q = p + 1;
  if (p + 1 > K.laenge || leer(K.at(p + 1)) || readi(K.sicht(), q, K.laenge, n) != 0) {
    wert = 0;
    l.meldung = falsch();
    return false;
  }
  l.weiter = q;
  double v = 0;
  if (KONST_WERT(n, v) != 0) {
    wert = static_cast<Zahl>(n);
    l.meldung = keine_konstante();
    return false;
  }
  if constexpr (std::is_integral_v<Zahl>) wert = nint(v);
  else wert = v;
  return true;
}

// Reads the integer item at p (a number or "K<n>") within the limits.
Lesung ganz_lesen(std::int64_t p, std::int64_t& wert, std::int64_t unten, std::int64_t oben) {
  auto& K = KOMMANDOZEILE;
  Lesung l;
  char c = K.at(p);
  if (c == 'K' || c == 'k') {
    if (!konstante(p, l, wert)) return l;
  } else {
    std::int64_t q = p;
    if (readi(K.sicht(), q, K.laenge, wert) != 0) {
      wert = 0;
      l.weiter = token_weiter(p, true);
      l.meldung = falsch();
      return l;
    }
    l.weiter = q;
  }
  if (wert < unten || wert > oben) {
    l.meldung = grenzen(true, std::to_string(unten), std::to_string(oben));
    return l;
  }
  l.ok = true;
  return l;
}

int ganz_prompt(std::string_view prompt, std::int64_t& wert, std::int64_t unten, std::int64_t oben,
                bool mit_vorgabe) {
  auto& K = KOMMANDOZEILE;
  T4I('A', "BSINT", 1, K.lesepos, K.laenge, kbase::kTraceUnsetInt, kbase::kTraceUnsetInt);
  auto lesen = [&](std::int64_t p) { return ganz_lesen(p, wert, unten, oben); };
  auto vorgabe = [&](char* puf) -> std::int64_t {
    if (!mit_vorgabe) return 1;
    std::string s = kern(itext(wert));
    std::memcpy(puf, s.data(), std::min<std::size_t>(s.size(), kAntwortLaenge));
    return static_cast<std::int64_t>(s.size()) + 1;
  };
  // A cancel leaves the caller's value as it came, also after a refused answer.
  const std::int64_t alt = wert;
  int st = scan(prompt, lesen, vorgabe, Leer::nochmal);
  if (st != 0) wert = alt;
  T4I('E', "BSINT", st == 0 ? 900 : 999, K.lesepos, K.laenge, kbase::kTraceUnsetInt,
      kbase::kTraceUnsetInt);
  return st;
}

int reell_prompt(std::string_view prompt, double& wert, double unten, double oben,
                 std::int64_t dezimalen, bool mit_vorgabe) {
  auto& K = KOMMANDOZEILE;
  auto lesen = [&](std::int64_t p) {
    Lesung l;
    char c = K.at(p);
    if (c == 'K' || c == 'k') {
      if (!konstante(p, l, wert)) return l;
    } else {
      std::int64_t q = p;
      if (readr(K.sicht(), q, K.laenge, wert) != 0) {
        wert = 0;
        l.weiter = q;
        l.meldung = falsch();
        return l;
      }
      l.weiter = q;
    }
    if (!(wert >= unten && wert <= oben)) {
      l.meldung = grenzen(false, reell_grenze(unten, dezimalen), reell_grenze(oben, dezimalen));
      return l;
    }
    l.ok = true;
    return l;
  };
  auto vorgabe = [&](char* puf) -> std::int64_t {
    if (!mit_vorgabe) return 1;
    std::string s = kern(rtext(wert, -dezimalen));
    std::memcpy(puf, s.data(), std::min<std::size_t>(s.size(), kAntwortLaenge));
    return static_cast<std::int64_t>(s.size()) + 1;
  };
  const double alt = wert;
  const int st = scan(prompt, lesen, vorgabe, Leer::nochmal);
  if (st != 0) wert = alt;
  return st;
}

// Reads a text or quoted text at p into text (the BSTEXT steps 1 to 4).
Lesung text_lesen(std::int64_t p, char* text, std::int64_t laenge, std::int64_t maxlaenge) {
  auto& K = KOMMANDOZEILE;
  Lesung l;
  std::int64_t grenze = std::min(maxlaenge, laenge);
  std::int64_t e = p;
  while (e <= K.laenge && !leer(K.at(e))) ++e;  // one behind the token
  std::int64_t toklen = e - p;
  std::memset(text, ' ', std::size_t(laenge));
  std::memcpy(text, K.text + p - 1, std::size_t(std::min(toklen, laenge)));
  char c = K.at(p);
  std::int64_t inhalt_a = p, inhalt_n = std::min(toklen, laenge), schluss = e - 1;
  std::string innen;  // the quoted text with each doubled quote read as one
  bool verdoppelt = false;
  if (c == '"' || c == '\'') {
    std::int64_t q = 0;
    for (std::int64_t i = p + 1; i <= K.laenge && !q; ++i) {
      if (K.at(i) != '"') {
        innen += K.at(i);
      } else if (c == '"' && i < K.laenge && K.at(i + 1) == '"') {
        innen += '"';
        verdoppelt = true;
        ++i;
      } else {
        q = i;
      }
    }
    for (std::int64_t i = p + 1; i <= K.laenge && !q; ++i)
      if (K.at(i) == '\'') q = i;
    if (!q) {
      l.meldung = text_nr(745, "Textende-Zeichen fehlt", kTextMeldung);
      l.rest_weg = true;
      return l;
    }
    inhalt_a = p + 1;
    inhalt_n = q - p - 1;
    schluss = q;
    if (verdoppelt) inhalt_n = static_cast<std::int64_t>(innen.size());
  }
  l.weiter = schluss + 2;
  if (inhalt_n > grenze) {
    l.weiter = schluss + 1;
    l.meldung = text_nr(744, "Text zu lang !", kTextMeldung);
    return l;
  }
  std::memset(text, ' ', std::size_t(laenge));
  std::memcpy(text, verdoppelt ? innen.data() : K.text + inhalt_a - 1, std::size_t(inhalt_n));
  l.ok = true;
  return l;
}

}  // namespace

std::string kdialog::grenzen_meldung(double unten, double oben, std::int64_t dezimalen) {
  return grenzen(false, reell_grenze(unten, dezimalen), reell_grenze(oben, dezimalen));
}

int BSINT(std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
          const std::int64_t& oben) {
  return ganz_prompt(prompt, wert, unten, oben, false);
}
int BSINTD(std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
           const std::int64_t& oben) {
  return ganz_prompt(prompt, wert, unten, oben, true);
}
int BSREAL(std::string_view prompt, double& wert, const double& unten, const double& oben) {
  return reell_prompt(prompt, wert, unten, oben, 0, false);
}
int BSREALD(std::string_view prompt, double& wert, const double& unten, const double& oben,
            const std::int64_t& dezimalen) {
  return reell_prompt(prompt, wert, unten, oben, dezimalen, true);
}

int BSTEXT(std::string_view prompt, char* text, std::int64_t laenge, const std::int64_t& maxlaenge) {
  if (!text || laenge <= 0) return 1;
  auto lesen = [&](std::int64_t p) { return text_lesen(p, text, laenge, maxlaenge); };
  auto vorgabe = [&](char* puf) -> std::int64_t {
    std::int64_t n = std::min<std::int64_t>(laenge, kAntwortLaenge);
    std::memcpy(puf, text, std::size_t(n));
    std::int64_t b = static_cast<std::int64_t>(kbase::used_length({puf, std::size_t(n)}));
    return std::min<std::int64_t>(b + 1, kAntwortLaenge);
  };
  return scan(prompt, lesen, vorgabe, Leer::leerer_text);
}

int kdialog::bsname(std::string_view prompt, std::string& name, std::int64_t maxlaenge) {
  if (maxlaenge <= 0) return 1;
  // One place more than the longest answer taken: a longer typed one then
  // reaches the length check and is refused ("Text zu lang !") instead of
  // being cut.
  std::string feld(std::size_t(maxlaenge) + 1, ' ');
  const std::string ganz = kbase::trim_right(name).empty() ? std::string() : kbase::quoted_item(name);
  auto lesen = [&](std::int64_t p) { return text_lesen(p, feld.data(), maxlaenge + 1, maxlaenge); };
  auto vorgabe = [&](char* puf) -> std::int64_t {
    // What the answer line holds of it (the rest is taken all the same
    // when the line comes back unchanged).
    const std::size_t n = std::min<std::size_t>(ganz.size(), kAntwortLaenge - 1);
    std::memcpy(puf, ganz.data(), n);
    return static_cast<std::int64_t>(n) + 1;
  };
  const int st = scan(prompt, lesen, vorgabe, Leer::leerer_text, ganz);
  if (st == 0) name = std::string(kbase::trim_right(feld));
  return st;
}

int BSDATEI(const std::int64_t& typ, std::string_view prompt, char* name, std::int64_t laenge,
            const std::int64_t& maxlaenge) {
  if (!name || laenge <= 0) return 1;
  auto& K = KOMMANDOZEILE;
  for (;;) {
    std::int64_t p = K.lesepos <= K.laenge ? ifb(K.sicht(), K.lesepos, K.laenge) : K.laenge + 1;
    if (p <= K.laenge && K.at(p) == ']') {
      K.lesepos = p + 1;
      COUT22();
      return 1;
    }
    if (p <= K.laenge && K.at(p) != '[') {
      Lesung l = text_lesen(p, name, laenge, maxlaenge);
      if (l.ok) {
        K.lesepos = l.weiter;
        COUT22();
        return 0;
      }
      OUT24(l.meldung);
      if (l.rest_weg) {
        if (K.laenge >= K.lesepos) BSDEL(K.text, kKommandozeileLaenge, K.lesepos, K.laenge, K.laenge);
      } else {
        token_entfernen(p, l.weiter);
      }
    } else if (p <= K.laenge) {
      K.at(p) = ' ';
    }
    // The open-file dialog, starting in the folder of the name passed in.
    // Its field holds one place more than the name: a longer choice is
    // refused as a longer typed name is ("Text zu lang !"), never cut into
    // another name.
    if (K.lesepos > kKommandozeileLaenge - 1) return 1;
    const std::size_t platz = std::size_t(std::max<std::int64_t>(laenge, 1024)) + 1;
    std::string feld = kbase::pad({name, std::size_t(laenge)}, platz);
    W_DATEIWAHL(feld.data(), int(platz), static_cast<int>(typ), prompt.data(), static_cast<int>(prompt.size()));
    std::string gewaehlt(kbase::trim_right(feld));
    if (gewaehlt.empty()) {
      if (!abbruch_einfuegen()) return 1;
      continue;
    }
    if (laenge < 3) {
      if (!abbruch_einfuegen()) return 1;
      continue;
    }
    // Quoted as one item, then one blank.
    std::string q = kbase::quoted_item(gewaehlt) + " ";
    if (K.lesepos + static_cast<std::int64_t>(q.size()) > kKommandozeileNutzbar) {
      if (!abbruch_einfuegen()) return 1;
    } else {
      einfuegen(q);
    }
  }
}

namespace kdialog {
bool ganzzahl_annehmbar(std::int64_t unten, std::int64_t oben) {
  auto& K = KOMMANDOZEILE;
  if (K.lesepos > K.laenge) return true;
  const std::int64_t p = ifb(K.sicht(), K.lesepos, K.laenge);
  if (p > K.laenge || K.at(p) == '[' || K.at(p) == ']') return true;
  std::int64_t wert = 0;
  const Lesung l = ganz_lesen(p, wert, unten, oben);
  if (l.ok) return true;
  OUT24(kbase::pad(l.meldung, std::max<std::size_t>(l.meldung.size(), 1)));
  token_entfernen(p, l.weiter);
  return false;
}

int bstext(std::string_view prompt, std::string& text, std::int64_t maxlaenge) {
  if (text.empty()) return 1;
  return BSTEXT(prompt, text.data(), static_cast<std::int64_t>(text.size()), maxlaenge);
}
}  // namespace kdialog
