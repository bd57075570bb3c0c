/*
 * Keeps one line of pending input and runs the prompt loop on it. scan hands the item at the read
 * position to the prompt's reader; when there is none, or it is rejected, it shows the prompt,
 * waits in EDIT23 and inserts the answer at the read position. The next round then reads that
 * answer like typed-ahead input. KOMMANDOZEILE and ANTWORTPUFFER are shared by all prompts, and
 * positions count from 1. Removing and inserting go through BSDEL and BSINS, which keep the used
 * length in step with the text.
 */
#include "dialogue/kommandozeile.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"

KOMMANDOZEILE_t KOMMANDOZEILE;
char ANTWORTPUFFER[kAntwortLaenge];

namespace {
// The last non-blank position (the blank tail of the long line skipped a
// word at a time).
std::int64_t letzte_belegt(const char* t, std::int64_t n) {
  return static_cast<std::int64_t>(kbase::used_length({t, static_cast<std::size_t>(std::max<std::int64_t>(n, 0))}));
}
// A static array starts as zero bytes; this object's constructor fills it with blanks at start-up.
struct AntwortInit {
  AntwortInit() { std::memset(ANTWORTPUFFER, ' ', sizeof ANTWORTPUFFER); }
} antwort_init;
}  // namespace

KOMMANDOZEILE_t::KOMMANDOZEILE_t() { std::memset(text, ' ', sizeof text); }

// The used length is taken from the stored text, not from zeile, so trailing blanks do not count.
void KOMMANDOZEILE_t::setzen(std::string_view zeile) {
  kbase::put_fixed(text, sizeof text, zeile);
  lesepos = 1;
  laenge = letzte_belegt(text, kKommandozeileLaenge);
}

// letzte may be the same variable as belegt, as in rest_verwerfen. Both are references, so n and
// ende are worked out first and belegt is changed last. Removing 2..3 from "ABCDE" moves "DE"
// left, blanks positions 4 and 5 and leaves belegt at 3.
void BSDEL(char* text, std::int64_t laenge, const std::int64_t& erste, const std::int64_t& letzte,
           std::int64_t& belegt) {
  if (!text || letzte < erste || laenge < belegt || laenge < letzte || erste < 1) return;
  std::int64_t n = letzte - erste + 1;
  std::int64_t ende = std::max(belegt, letzte);
  // Move the rest of the used part left; blank the freed positions.
  std::memmove(text + erste - 1, text + letzte, std::size_t(ende - letzte));
  std::memset(text + ende - n, ' ', std::size_t(n));
  belegt = std::max<std::int64_t>(0, belegt - n);
}

void BSINS(char* text, std::int64_t laenge, const std::int64_t& pos, std::int64_t& belegt,
           const char* quelle, std::int64_t quell_laenge, const std::int64_t& erste,
           const std::int64_t& letzte) {
  if (!text || !quelle || pos < 1 || pos > laenge || quell_laenge < letzte || erste < 1) return;
  if (letzte < erste) return;
  std::int64_t n = letzte - erste + 1;
  const char* q = quelle + erste - 1;
  static const char abbruch[2] = {' ', ']'};
  // With a line of 10000, three characters at 9996 still go in; at 9997 the sum reaches 10000 and
  // " ]" takes their place. At position 10000 itself there is room for the blank alone.
  if (pos + n >= laenge) {
    q = abbruch;
    n = 2;
    if (pos + n - 1 > laenge) n = laenge - pos + 1;  // at the very end only part fits
  }
  // Makes room by moving pos..belegt right by n; what would pass the end of the line is lost.
  // Source and target overlap, hence memmove. Behind the used part there is nothing to move.
  if (pos <= belegt) {
    std::int64_t bewegt = std::min(belegt, laenge) - pos + 1;
    if (pos + n - 1 + bewegt > laenge) bewegt = laenge - (pos + n - 1);
    if (bewegt > 0) std::memmove(text + pos - 1 + n, text + pos - 1, std::size_t(bewegt));
  }
  std::memcpy(text + pos - 1, q, std::size_t(n));
  // Counted afresh, because inserted blanks or a cut tail make belegt + n wrong.
  belegt = letzte_belegt(text, laenge);
}

// Looking leaves the read position alone, so the reader that follows gets the same item. Two cases
// change the line: "[" is blanked and "]" is stepped over. With nothing left, art is 1 and pos is
// 0. K and V count in either case, r, l and w in lower case.
void BSVORSCHAU(std::int64_t& art, std::int64_t& pos) {
  auto& K = KOMMANDOZEILE;
  art = 1;
  pos = 0;
  if (K.lesepos > K.laenge) return;
  std::int64_t p = kdialog::ifb(K.sicht(), K.lesepos, K.laenge);
  if (p > K.laenge) return;
  switch (K.at(p)) {
    case '[':
      K.at(p) = ' ';
      art = 1;
      pos = p;
      return;
    case ']':
      K.lesepos = p + 1;
      art = 3;
      pos = p + 1;
      return;
    case 'K': case 'k': art = 4; break;
    case 'V': case 'v': art = 5; break;
    case 'r': art = 6; break;
    case 'l': art = 7; break;
    case 'w': art = 8; break;
    default: art = 0; break;
  }
  pos = p;
}

namespace kdialog {

void einfuegen(std::string_view s) {
  auto& K = KOMMANDOZEILE;
  if (s.empty()) return;
  BSINS(K.text, kKommandozeileLaenge, K.lesepos, K.laenge, s.data(),
        static_cast<std::int64_t>(s.size()), 1, static_cast<std::int64_t>(s.size()));
}

bool abbruch_einfuegen() {
  auto& K = KOMMANDOZEILE;
  // Both characters of " ]" need a place: 9999 is the last read position that has them.
  if (K.lesepos > kKommandozeileLaenge - 1) return false;
  einfuegen(" ]");
  return true;
}

namespace {
// Inserts " " + the answer a (its trailing blanks dropped), kept apart from
// what follows at the read position (after a rejected token the next item
// starts there): "3" typed before "15" must not read as 315. " ]" when the
// read position plus its length exceeds 9999.
void getrennt_einfuegen(std::string a) {
  auto& K = KOMMANDOZEILE;
  a = std::string(kbase::trim_right(a));
  // The separator counts towards the limit below. At read position 9990, nine characters go in,
  // while ten would end beyond the limit and become " ]".
  if (K.lesepos <= K.laenge && !leer(K.at(K.lesepos))) a += ' ';
  if (K.lesepos + static_cast<std::int64_t>(a.size()) > kKommandozeileNutzbar) {
    abbruch_einfuegen();
    return;
  }
  einfuegen(a);
}
}  // namespace

// The leading blank counts towards the 256 characters, so 255 of the answer remain.
void antwort_einfuegen(std::string_view antwort) {
  std::string a = " " + std::string(kbase::trim_right(antwort));
  if (a.size() > std::size_t(kAntwortLaenge)) a.resize(std::size_t(kAntwortLaenge));
  getrennt_einfuegen(std::move(a));
}

// With komma, "12,5" from position 1 gives 4, "12 , 5" gives 5 and "12 5" gives 4. Just one comma
// is taken, so in "1,,2" the second one is left as an empty item.
std::int64_t token_weiter(std::int64_t p, bool komma) {
  auto& K = KOMMANDOZEILE;
  std::int64_t q = p;
  while (q <= K.laenge && !leer(K.at(q)) && !(komma && K.at(q) == ',')) ++q;
  if (komma) {
    if (q <= K.laenge && K.at(q) == ',') return q + 1;
    while (q <= K.laenge && leer(K.at(q))) ++q;
    if (q <= K.laenge && K.at(q) == ',') ++q;
  }
  return q;
}

void rest_verwerfen() {
  auto& K = KOMMANDOZEILE;
  if (K.laenge >= K.lesepos) BSDEL(K.text, kKommandozeileLaenge, K.lesepos, K.laenge, K.laenge);
}

// Takes the blanks behind the token with it: in "ab  7" with weiter 3, positions 1..4 go and "7"
// moves to the front. When no item follows, ifb gives laenge + 1 and the line is cleared from p
// on.
void token_entfernen(std::int64_t p, std::int64_t weiter) {
  auto& K = KOMMANDOZEILE;
  std::int64_t q = ifb(K.sicht(), weiter, K.laenge);  // first character of the next item
  std::int64_t letzte = std::min(q - 1, K.laenge);
  if (letzte >= p) BSDEL(K.text, kKommandozeileLaenge, p, letzte, K.laenge);
}

// lesen must set weiter on rejection too, because token_entfernen works from it. A round ends in a
// return or with something inserted at the read position, which the next round reads.
int scan(std::string_view prompt, const std::function<Lesung(std::int64_t)>& lesen,
         const std::function<std::int64_t(char*)>& vorgabe, Leer leer_art, std::string_view ganz) {
  auto& K = KOMMANDOZEILE;
  for (;;) {
    if (K.lesepos <= K.laenge) {
      std::int64_t p = ifb(K.sicht(), K.lesepos, K.laenge);
      if (p <= K.laenge) {
        char c = K.at(p);
        if (c == ']') {
          // The "]" is used up here, so it aborts this prompt and the next one reads on behind it.
          K.lesepos = p + 1;
          COUT22();
          return 1;
        }
        if (c == '[') {
          // Asks for an interactive answer although more may be typed ahead: the mark is blanked,
          // the read position stays, and the answer goes in before the remaining items.
          K.at(p) = ' ';
        } else {
          Lesung l = lesen(p);
          if (l.ok) {
            K.lesepos = l.weiter;
            COUT22();
            return 0;
          }
          std::string m = kbase::pad(l.meldung, std::max<std::size_t>(l.meldung.size(), 1));
          OUT24(m);
          if (l.rest_weg) {
            rest_verwerfen();
          } else {
            token_entfernen(p, l.weiter);
          }
        }
      }
    }
    // Prompt and wait. A line without room even for " ]" ends the prompt.
    if (K.lesepos > kKommandozeileLaenge - 1) return 1;
    OUT22(1, prompt);
    std::memset(ANTWORTPUFFER, ' ', sizeof ANTWORTPUFFER);
    std::int64_t cursor = vorgabe ? vorgabe(ANTWORTPUFFER) : 1;
    // EDIT23 overwrites the buffer, so the default is copied before the wait for the comparison
    // below.
    const std::string angeboten = ganz.empty() ? std::string() : std::string(ANTWORTPUFFER, sizeof ANTWORTPUFFER);
    for (;;) {
      if (EDIT23(cursor, ANTWORTPUFFER, kAntwortLaenge, kAntwortLaenge) != 0) {
        if (!abbruch_einfuegen()) return 1;
        break;
      }
      std::string_view a(ANTWORTPUFFER, sizeof ANTWORTPUFFER);
      if (!ganz.empty() && a == angeboten) {
        // The default as offered: taken whole, also where the line showed
        // only its beginning.
        getrennt_einfuegen(" " + std::string(ganz));
        break;
      }
      if (kbase::used_length(a) == 0) {
        if (leer_art == Leer::nochmal) {
          cursor = 1;
          continue;
        }
        // A blank answer would be skipped as "no item" and the prompt would come again; the two
        // quotes give the reader something to read.
        antwort_einfuegen("\"\"");
        break;
      }
      antwort_einfuegen(a.substr(0, std::size_t(kAntwortLaenge - 1)));
      break;
    }
  }
}

}  // namespace kdialog
