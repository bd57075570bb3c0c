#include "graphics/zeileneditor.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/system/dialog_haken.h"
#include "graphics/bildaufbau.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/layout.h"
#include "platform/skript.h"

GKS_EINGABEZEILE_t::GKS_EINGABEZEILE_t() {
  std::memset(prompt, ' ', sizeof prompt);
  std::memset(eintrag, ' ', sizeof eintrag);
}

GKS_EINGABEZEILE_t GKS_EINGABEZEILE;

namespace {

GKS_EINGABEZEILE_t& E = GKS_EINGABEZEILE;

std::string_view schnitt(std::string_view t, gint n) {
  if (n < 0) n = 0;
  return t.substr(0, std::min<std::size_t>(t.size(), std::size_t(n)));
}

bool enthaelt(std::string_view optionen, char c) { return optionen.find(c) != std::string_view::npos; }

char* puffer() { return E.eintrag[0]; }

// Column of field cell c.
gint feldspalte(gint c) { return E.erste_spalte + E.versatz + c - 1; }

// Cells a..b of the buffer p in a colour.
void zellen(const char* p, gint a, gint b, gint farbe) {
  a = std::max<gint>(a, 1);
  b = std::min<gint>(b, E.feldbreite);
  if (b < a) return;
  GKEDWR(E.zeile, feldspalte(a), std::string_view(p + a - 1, std::size_t(b - a + 1)), b - a + 1,
         farbe);
}

void prompt_schreiben() {
  if (E.prompt_laenge > 0)
    GKEDWR(E.zeile, E.versatz + 1, std::string_view(E.prompt, std::size_t(E.prompt_laenge)),
           E.prompt_laenge, E.hervorfarbe);
}

void blankes_feld(gint n) {
  std::string leer(std::size_t(std::max<gint>(n, 0)), ' ');
  if (n > 0) GKEDWR(E.zeile, feldspalte(1), leer, n, E.eingabefarbe);
}

// Stores a line (without trailing blanks) at the ring position and moves on.
void speichern(std::string_view text) {
  const std::size_t n = std::min(kbase::trim_right(text).size(), kEditpuffer);
  if (n == 0) return;
  std::memset(E.eintrag[E.ringpos], ' ', kEditpuffer);
  std::memcpy(E.eintrag[E.ringpos], text.data(), n);
  E.eintrag_laenge[E.ringpos] = gint(n);
  E.ringpos = E.ringpos % kVerlauf + 1;
}

}  // namespace

void GKEDWR(const gint& zeile, const gint& spalte, std::string_view text, const gint& laenge,
            const gint& farbe) {
  const std::string_view t = schnitt(text, laenge);
  for (std::size_t i = 0; i < t.size(); ++i) {
    GKTXPM(zeile, spalte + gint(i));
    GKTXCO(farbe);
    GKTXWR(1, 1, t.substr(i, 1), 1);
  }
}

void GKEDCU() {
  const gint c = std::clamp<gint>(E.cursor, 1, E.feldbreite);
  const char z = puffer()[c - 1];
  const gint spalte = E.cursorspalte + E.versatz;
  if (z == ' ')
    GKEDWR(E.zeile, spalte, "_", 1, E.hervorfarbe);
  else
    GKEDWR(E.zeile, spalte, std::string_view(&z, 1), 1,
           (E.einfuegen & 1) ? E.gummifarbe : E.hervorfarbe);
}

namespace kgks {

void vorgabe_verwerfen() {
  std::memset(puffer(), ' ', kEditpuffer);
  blankes_feld(E.feldbreite);
  E.laenge = 0;
  E.cursor = 1;
  E.cursorspalte = E.erste_spalte;
}

void eingabezeile_einrichten(std::string_view prompt, gint prompt_laenge, gint zeile,
                             gint spaltengrenze, std::string_view optionen, const char* antwort,
                             gint kapazitaet, gint cursor, gint antwortlaenge,
                             bool d_auch_wenn_belegt) {
  gint r = 0, c = 0;
  GKTXGR(r, c);
  const std::string_view p =
      kbase::trim_right(schnitt(prompt, std::min<gint>(prompt_laenge, gint(kEingabePrompt))));
  std::memset(E.prompt, ' ', kEingabePrompt);
  std::memcpy(E.prompt, p.data(), p.size());
  E.prompt_laenge = gint(p.size());
  E.zeile = std::clamp<gint>(zeile, 1, r);
  E.letzte_spalte = std::min(c - 1, spaltengrenze);
  E.cursor = std::max<gint>(1, cursor);
  E.erste_spalte = E.prompt_laenge + 1;
  const gint grenze = std::clamp<gint>(kapazitaet, 0, gint(kEditpuffer));
  E.feldbreite = std::max<gint>(1, E.letzte_spalte - E.erste_spalte + 1);
  E.feldbreite = std::max<gint>(1, std::min(E.feldbreite, grenze));
  E.cursor = std::min(E.cursor, E.feldbreite);
  std::memset(puffer(), ' ', kEditpuffer);
  if (antwort && grenze > 0) std::memcpy(puffer(), antwort, std::size_t(grenze));
  E.laenge = std::clamp<gint>(antwortlaenge, 0, std::min(grenze, E.feldbreite));
  E.einfuegen = 0;
  E.zu_lang = false;
  E.cursorspalte = E.erste_spalte + E.cursor - 1;
  if (enthaelt(optionen, 'P')) prompt_schreiben();
  if (enthaelt(optionen, 'I')) vorgabe_verwerfen();
  const bool belegt = !kbase::trim_right(std::string_view(puffer(), kEditpuffer)).empty();
  if (enthaelt(optionen, 'D') || (d_auch_wenn_belegt && belegt))
    zellen(puffer(), 1, E.feldbreite, E.textfarbe);
  GKEDCU();
  GKTXCO(E.textfarbe);
}

}  // namespace kgks

int GKEDKY(const gint& taste, const gint& zeile, const gint& erste_spalte, const gint& feldbreite,
           char* p, const gint& pufferlaenge, gint& c, gint& L, const gint& versatz) {
  E.zeile = zeile;
  E.erste_spalte = erste_spalte;
  E.versatz = versatz;
  const gint w = std::clamp<gint>(std::min(feldbreite, pufferlaenge), 1, gint(kEditpuffer));
  E.feldbreite = w;
  c = std::clamp<gint>(c, 1, w);
  L = std::clamp<gint>(L, 0, w);
  const gint k = taste;
  auto zeichen = [&](gint i) -> char& { return p[i - 1]; };
  auto zeige_eintrag = [&]() {
    const gint n = E.eintrag_laenge[E.ringpos];
    if (n <= 0) return false;
    L = std::min(n, w);
    c = std::min(L + 1, w);
    std::memset(p, ' ', std::size_t(w));
    std::memcpy(p, E.eintrag[E.ringpos], std::size_t(L));
    zellen(p, 1, w, E.textfarbe);
    return true;
  };
  if (k == 13) {
    if (L > 0 && !kbase::trim_right(std::string_view(p, std::size_t(w))).empty())
      speichern(std::string_view(p, std::size_t(w)));
    if (E.zu_lang) {
      // Characters were refused for want of room: the cut line is not
      // taken. It stays in the history (arrow up), the field is emptied and
      // the wait goes on.
      E.zu_lang = false;
      kshell::skript_zeile_zu_lang(int(w - 1));
      std::memset(p, ' ', std::size_t(w));
      blankes_feld(w);
      c = 1;
      L = 0;
      E.cursor = c;
      E.laenge = L;
      E.cursorspalte = erste_spalte;
      const std::string t = kgks::text_nr(744, "Text zu lang !");
      if (kdialog::HAKEN.out24)
        kdialog::HAKEN.out24(t);
      else
        GKBEEP();
      prompt_schreiben();
      GKEDCU();
      GKTXCO(E.textfarbe);
      return 0;
    }
    return 1;
  }
  if (k == 27) {
    E.zu_lang = false;
    return 2;
  }
  if (k == 8) {
    if (c < 2) return 0;
    const gint m = std::min(w, L + 1);
    c -= 1;
    for (gint i = c; i < m; ++i) zeichen(i) = zeichen(i + 1);
    if (L >= 1) zeichen(L) = ' ';
    zellen(p, c, m, E.textfarbe);
    L = std::max<gint>(0, L - 1);
  } else if (k == 1083) {
    if (c > L) return 0;
    if (c == L) {
      zeichen(L) = ' ';
      L -= 1;
    } else {
      for (gint i = c; i < L; ++i) zeichen(i) = zeichen(i + 1);
      zeichen(L) = ' ';
      zellen(p, c, L, E.textfarbe);
      L -= 1;
    }
  } else if (k == 1075) {
    zellen(p, c, c, E.textfarbe);
    if (c == 1) GKBEEP();
    c = std::max<gint>(1, c - 1);
  } else if (k == 1077) {
    zellen(p, c, c, E.textfarbe);
    if (c == w || c == L + 1) GKBEEP();
    c = std::min({c + 1, w, L + 1});
  } else if (k == 1071) {
    zellen(p, c, c, E.textfarbe);
    c = 1;
  } else if (k == 1079) {
    zellen(p, c, c, E.textfarbe);
    c = std::min(L + 1, w);
  } else if (k == 1082) {
    E.einfuegen ^= 1;
  } else if (k == 1072 || k == 1062) {
    E.ringpos = E.ringpos <= 1 ? kVerlauf : E.ringpos - 1;
    if (!zeige_eintrag()) return 0;
  } else if (k == 1080) {
    E.ringpos = E.ringpos % kVerlauf + 1;
    if (!zeige_eintrag()) return 0;
  } else if (k == 1061) {
    if (L == 0) return 0;
    std::memset(p, ' ', std::size_t(w));
    blankes_feld(std::min(w, L + 1));
    E.ringpos = E.ringpos % kVerlauf + 1;
    c = 1;
    L = 0;
  } else if (k == 1) {
    zellen(p, 1, w, E.textfarbe);
  } else if (kgks::ersetzt_vorgabe(k)) {
    const char z = char(std::uint8_t(k & 0xff));
    if ((E.einfuegen & 1) == 0) {
      if (L >= w - 1) {
        GKBEEP();
        E.zu_lang = true;
        return 0;
      }
      L += 1;
      for (gint i = L; i > c; --i) zeichen(i) = zeichen(i - 1);
      zeichen(c) = z;
      zellen(p, c, L, E.textfarbe);
    } else {
      if (L < c) L += 1;
      zeichen(c) = z;
      zellen(p, c, c, E.textfarbe);
    }
    c = std::min(c + 1, w);
  }
  // Other codes below 32: only prompt and cursor mark are redrawn.
  E.cursor = c;
  E.laenge = L;
  E.cursorspalte = erste_spalte + c - 1;
  prompt_schreiben();
  GKEDCU();
  GKTXCO(E.textfarbe);
  return 0;
}

int GKEDIT(const gint& wkid, std::string_view prompt, const gint& prompt_dekl,
           const gint& prompt_laenge, const gint& zeile, const gint& spaltengrenze,
           std::string_view optionen, const gint& opt_laenge, char* antwort,
           const gint& kapazitaet, const gint& cursor, gint& antwortlaenge) {
  GKCLWI();
  if (wkid >= 1 && wkid <= kArbeitsplaetze) {
    E.art = GKS_ARBEITSPLATZ.wk[wkid].art;
    E.verbindung = GKS_ARBEITSPLATZ.wk[wkid].verbindung;
  }
  const gint cap = std::max<gint>(kapazitaet, 0);
  kgks::eingabezeile_einrichten(prompt, std::min(prompt_dekl, prompt_laenge), zeile, spaltengrenze,
                                schnitt(optionen, opt_laenge), antwort, cap, cursor,
                                antwortlaenge, true);
  bool erstes = true;
  for (;;) {
    gint taste = 0, knopf = 0, rad = 0;
    double x = 0, y = 0;
    GKWAIT(1, E.art, E.verbindung, taste, x, y, knopf, rad);
    if (taste == 0) {
      if (knopf != 1 && knopf != 3) continue;
      taste = knopf == 1 ? 13 : 27;
      // Wait until no button is reported any more.
      for (int n = 0; n < 100000 && knopf != 0; ++n) {
        gint t2 = 0;
        GKWAIT(1, E.art, E.verbindung, t2, x, y, knopf, rad);
      }
    }
    if (erstes && kgks::ersetzt_vorgabe(taste)) kgks::vorgabe_verwerfen();
    erstes = false;
    const int r = GKEDKY(taste, E.zeile, E.erste_spalte, E.feldbreite, puffer(),
                         gint(kEditpuffer), E.cursor, E.laenge, E.versatz);
    if (r == 1) {
      antwortlaenge = E.laenge;
      if (antwort && cap > 0)
        std::memcpy(antwort, puffer(), std::size_t(std::min<gint>(cap, gint(kEditpuffer))));
      GKCLGR();
      return 0;
    }
    if (r == 2) {
      antwortlaenge = 0;
      GKCLGR();
      return 1;
    }
  }
}

void GKEDNE(const gint& zeile) {
  // The line lies outside the drawing area: the clip a plan output left
  // would cut it away.
  GKCLWI();
  E.zeile = zeile;
  E.cursor = std::max<gint>(1, E.cursor);
  zellen(puffer(), 1, E.feldbreite, E.textfarbe);
  prompt_schreiben();
  GKEDCU();
  GKTXCO(E.textfarbe);
}

void GKHIST(std::string_view text) { speichern(text.substr(0, std::min(text.size(), kEditpuffer))); }

void GKHGET(const gint& zurueck, char* p, gint& laenge) {
  gint k = E.ringpos - zurueck;
  if (k < 1) k = kVerlauf;
  if (k > kVerlauf) k = 1;
  std::memset(p, ' ', kEditpuffer);
  laenge = E.eintrag_laenge[k];
  if (laenge > 0) std::memcpy(p, E.eintrag[k], std::size_t(laenge));
}

void GKHINI() {
  E.ringpos = 1;
  for (int k = 1; k <= kVerlauf; ++k) {
    std::memset(E.eintrag[k], ' ', kEditpuffer);
    E.eintrag_laenge[k] = 0;
  }
  E.versatz = 1;
  E.cursorspalte = 2;
}
