/*
 * Assigns each load case a category and a leading action, and collects groups of load cases that
 * exclude one another. Both are kept in the plan as integer data elements, categories and leading
 * actions under group 506, exclusions under 507. DialogLFDEF loads them into a Lauf, lets the
 * callbacks of its two pages change that working copy and the list entries, and stores the result
 * only after the dialog ends with 0. LVG_SCHREIBEN reads the stored elements back and writes them
 * as a text file, running the dialog first while the definitions don't fit the current load cases.
 */
#include "fe/modell/lastfaelle.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/system/fe_modell.h"
#include "design/stb_zustand.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "frame/kombinationen.h"
#include "graphics/bildaufbau.h"
#include "plans/check.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"

namespace kfe {

// While this hook is null, max_lastfall counts one load case.
std::int64_t (*MAX_LASTFALL)() = nullptr;

// The floor of 1 also holds for a hook that returns 0 or less, so arrays sized from the result
// always have an entry for load case 1.
std::int64_t max_lastfall() { return std::max<std::int64_t>(MAX_LASTFALL ? MAX_LASTFALL() : 1, 1); }

// The default leading action of category k. Slot 0 of the table only pads it so that k indexes
// directly: category 10 gives 3, category 1 gives 0. Anything outside 1..19, such as the -1 of an
// undefined load case, gives 0 as well.
std::int64_t leiteinwirkung(std::int64_t k) {
  static constexpr std::array<std::int64_t, 20> kStandard = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3,
                                                             3, 4, 5, 6, 2, 2, 1, 1, 7};
  return k >= 1 && k <= 19 ? kStandard[std::size_t(k)] : 0;
}

namespace {

using I8 = std::int64_t;
// 1000 is the fixed column length of the exclusion matrix: one column per group, one load case
// number per row.
constexpr I8 kKategorien = 506, kAusschluesse = 507, kAusschlussZeilen = 1000;

void box(const std::string& latin) { W_FEHLER_BOX(latin.data(), static_cast<int>(latin.size())); }

// The head row of the data element (group, object), its rows and columns;
// 0 when there is none.
I8 finden(I8 gruppe, I8 objekt, I8& m, I8& n) {
  I8 start = 0, ld = 0;
  m = n = 0;
  if (DATFIND(start, gruppe, objekt, 0, 0, ld, m, n) != 0 || start <= 0) return 0;
  return start;
}

// Reads the data element into a (leading dimension ld); 0 read.
int lesen(I8 zeile, I8 ld, std::vector<I8>& a, I8& m, I8& n) {
  // The caller sizes a for ld times the column count that finden returned; m and n are filled in
  // again by the read.
  I8 id1 = 0, id2 = 0;
  return IDATLES(zeile, id1, id2, ld, m, n, a.data());
}

// Stores a data element in (gruppe, objekt).
int speichern(I8 gruppe, I8 objekt, I8 ld, I8 m, I8 n, const I8* a) {
  // IDATEIN takes no group or object argument, so they are passed through COBJECT. The previous
  // values are put back on failure too, as later stores would otherwise land in this group.
  const I8 g = COBJECT.gruppe, o = COBJECT.objekt;
  COBJECT.gruppe = gruppe;
  COBJECT.objekt = objekt;
  I8 zeile = 0;
  const int s = IDATEIN(zeile, 0, 0, ld, m, n, a);
  COBJECT.gruppe = g;
  COBJECT.objekt = o;
  return s;
}

std::string i5(I8 v) { return kbase::fwrite("(I5)", {v}); }

// The category texts 1..19 (long form), trailing blanks cut.
std::array<std::string, 20> kategorietexte() {
  std::array<std::string, 20> t;
  for (I8 k = 1; k <= 19; ++k) {
    std::string s(50, ' ');
    LFK_GET_EINW_TXT(0, k, s);
    t[std::size_t(k)] = std::string(kbase::trim_right(s));
  }
  return t;
}

// What the dialog works on for one run.
struct Lauf {
  I8 n = 1;
  // Index 0 is unused, so both vectors need n + 1 entries. In a, -1 means no category yet; b holds
  // the leading action.
  std::vector<I8> a, b;  // [1..n]
  I8 norm = 3;
  std::array<std::string, 20> texte;
  kdlg::Dialog* d = nullptr;
  std::string text(I8 k) const { return k >= 1 && k <= 19 ? texte[std::size_t(k)] : std::string(); }
  std::string eintrag(I8 i) const {
    // An undefined load case shows its number only. With category 10 and leading action 3, load
    // case 2 shows both numbers, each five wide, and then the category text.
    if (a[std::size_t(i)] == -1) return i5(i) + " | ";
    return i5(i) + " | " + i5(b[std::size_t(i)]) + " | " + text(a[std::size_t(i)]);
  }
};

// The entry being edited on the exclusions page (0 none), kept between
// runs of the dialog.
int bearbeitet = 0;

// The callbacks keep a reference to l, so it must outlive the run of the dialog. Load case 1 is
// left out of every change here and keeps its category.
void seite_lastfaelle(Lauf& l) {
  kdlg::Dialog& d = *l.d;
  d.rueckruf(1057, [&l](int) {
    kdlg::Dialog& d = *l.d;
    const I8 c = d.auswahl(1056);
    if (c < 1) return;
    for (int p : d.auswahlen(1055)) {
      if (p < 2 || p > l.n) continue;
      l.a[std::size_t(p)] = c;
      // Choosing a category overwrites a leading action entered by hand with the default of the
      // new category.
      l.b[std::size_t(p)] = leiteinwirkung(c);
      d.eintrag_setzen(1055, p, l.eintrag(p));
    }
  });
  d.rueckruf(1055, [&l](int) {
    kdlg::Dialog& d = *l.d;
    const int p = d.auswahl(1055);
    if (p >= 2 && p <= l.n) d.text_setzen(1067, std::to_string(l.b[std::size_t(p)]));
  });
  d.rueckruf(1056, [](int) {});
  d.rueckruf(1060, [&l](int) {
    if (l.d->auswahl(1060) > 0) l.norm = l.d->auswahl(1060);
  });
  d.rueckruf(1067, [](int) {});
  d.rueckruf(1068, [&l](int) {
    kdlg::Dialog& d = *l.d;
    if (d.auswahl(1055) < 2) {
      box(kbase::L1("Es wurde kein Lastfall selektiert!"));
      return;
    }
    I8 v = 0;
    if (kbase::fread("(BN,I5)", d.text(1067).substr(0, 5), {kbase::FRef(v)}) != 0) return;
    // With 5 load cases, 1 to 4 are accepted. The value goes to every selected load case from 2
    // on, and the categories stay as they are.
    if (v <= 0 || v >= l.n) {
      box(kbase::L1("Leiteinwirkung muß größer null\nund kleiner Anzahl Lastfälle sein !"));
      return;
    }
    for (int p : d.auswahlen(1055)) {
      if (p < 2 || p > l.n) continue;
      l.b[std::size_t(p)] = v;
      d.eintrag_setzen(1055, p, l.eintrag(p));
    }
  });
}

void seite_ausschluesse(Lauf& l) {
  kdlg::Dialog& d = *l.d;
  d.rueckruf(1030, [](int) {});
  d.rueckruf(1037, [&l](int) {
    const int p = l.d->auswahl(1033);
    if (p < 1) return;
    bearbeitet = p;
    l.d->text_setzen(1030, l.d->eintrag(1033, p));
  });
  d.rueckruf(1059, [&l](int) {
    kdlg::Dialog& d = *l.d;
    const std::string t = d.text(1030).substr(0, 512);
    std::vector<I8> w;
    if (LISTE_LESEN(t, w, 2, l.n) != 0) {
      box(kbase::L1("Mind. eine der Lastfallnummern ist unzulässig"));
      return;
    }
    if (w.empty()) return;
    // The index survives from an earlier run, so it is checked against the present list; if it
    // doesn't fit, the text becomes a new entry.
    if (bearbeitet >= 1 && bearbeitet <= d.anzahl(1033)) {
      d.eintrag_setzen(1033, bearbeitet, t);
    } else {
      d.eintrag_anfuegen(1033, t);
    }
    bearbeitet = 0;
    d.text_setzen(1030, "");
  });
  d.rueckruf(1036, [&l](int) {
    l.d->eintrag_loeschen(1033, l.d->auswahl(1033));
    // Deleting shifts the entries behind, so a remembered index could point to another group.
    bearbeitet = 0;
  });
}

}  // namespace

}  // namespace kfe

// Finds the next word from the 1-based position pos and moves pos behind it. Text between two
// marks (; or :) is skipped, and a mark also ends a word: "2 3;abc;4" gives 2, 3 and 4 in three
// calls. Each call may start outside a marked section because words are only returned there. At
// the end of the text gefunden stays false and the return value is still 0.
int LISTE_TOKEN(std::string& token, std::string_view text, std::int64_t ende, std::int64_t& pos, bool& gefunden) {
  token.assign(20, ' ');
  gefunden = false;
  ende = std::min<std::int64_t>(ende, std::int64_t(text.size()));
  bool marke = false;
  std::int64_t i = std::max<std::int64_t>(pos, 1);
  for (; i <= ende; ++i) {
    const char c = text[std::size_t(i - 1)];
    if (c == ';' || c == ':') {
      marke = !marke;
      continue;
    }
    if (marke || c == ' ') continue;
    std::int64_t j = i;
    while (j <= ende) {
      const char e = text[std::size_t(j - 1)];
      if (e == ' ' || e == ';' || e == ':') break;
      ++j;
    }
    // The token stays 20 characters long, padded with blanks. A longer word is cut, but pos still
    // moves past all of it, so its rest doesn't come back as a second word.
    token.replace(0, std::size_t(std::min<std::int64_t>(j - i, 20)), text.substr(std::size_t(i - 1), std::size_t(std::min<std::int64_t>(j - i, 20))));
    pos = j;
    gefunden = true;
    return 0;
  }
  pos = ende + 1;
  return 0;
}

// Returns 0 when the whole text was read, 1 for an unreadable word or more than platz numbers, 2
// for a number outside unten..oben. On an error werte holds what was read so far, with 2 including
// the offending number. An empty text is no error and gives an empty list.
int LISTE_LESEN(std::string_view text, std::vector<std::int64_t>& werte, std::int64_t unten, std::int64_t oben,
                std::size_t platz) {
  werte.clear();
  std::int64_t pos = 1;
  for (;;) {
    std::string token;
    bool gefunden = false;
    LISTE_TOKEN(token, text, std::int64_t(text.size()), pos, gefunden);
    if (!gefunden) return 0;
    std::int64_t v = 0;
    if (werte.size() >= platz || kbase::fread("(BN,I20)", token, {kbase::FRef(v)}) != 0) return 1;
    werte.push_back(v);
    if (v < unten || v > oben) return 2;
  }
}

int DialogLFDEF() {
  using namespace kfe;
  if (CHECK(1) == 1) return 1;
  Lauf l;
  l.texte = kategorietexte();
  auto d = kdlg::dialog_anlegen(510);
  auto s509 = kdlg::dialog_anlegen(509), s108 = kdlg::dialog_anlegen(108);
  if (!d || !s509 || !s108) {
    dialog_fehlt(!d ? 510 : !s509 ? 509 : 108);
    return 1;
  }
  d->seite_einfuegen(1058, std::move(s509), kbase::L1("Lastfälle"));
  d->seite_einfuegen(1058, std::move(s108), kbase::L1("Ausschlüsse"));
  d->auswahl_setzen(1058, 1);
  l.d = d.get();
  seite_lastfaelle(l);
  for (I8 k = 1; k <= 3; ++k) {
    std::string t(40, ' ');
    STB_GET_NORM_TEXT(k, t);
    d->eintrag_anfuegen(1060, kbase::trim_right(t));
  }
  const I8 norm = FE_MODELL.FE_NORM;
  d->auswahl_setzen(1060, norm >= 1 && norm <= 3 ? int(norm) : 3);
  d->aktiv_setzen(1060, true);
  l.norm = FE_MODELL.FE_NORM;

  l.n = max_lastfall();
  l.a.assign(std::size_t(l.n + 1), -1);
  l.b.assign(std::size_t(l.n + 1), 0);
  l.a[1] = 1;
  d->anzahl_setzen(1055, int(l.n));
  I8 m = 0, n = 0;
  if (const I8 z = finden(kKategorien, 1, m, n); z == 0) {
    d->eintrag_setzen(1055, 1, i5(1) + kbase::L1(" |   0   | ständige Last"));
    for (I8 i = 2; i <= l.n; ++i) d->eintrag_setzen(1055, int(i), i5(i) + " | ");
  } else {
    std::vector<I8> w(std::size_t(std::max(m, I8(1)) * std::max(n, I8(1))), -1);
    // The number of load cases may have changed since the last save. With 3 stored and 5 present,
    // cases 4 and 5 stay at -1; stored values beyond l.n are ignored.
    if (lesen(z, std::max(m, I8(1)), w, m, n) == 0)
      for (I8 i = 1; i <= std::min(m, l.n); ++i) l.a[std::size_t(i)] = w[std::size_t(i - 1)];
    if (const I8 zb = finden(kKategorien, 2, m, n); zb != 0) {
      std::vector<I8> v(std::size_t(std::max(m, I8(1)) * std::max(n, I8(1))), 0);
      if (lesen(zb, std::max(m, I8(1)), v, m, n) == 0)
        for (I8 i = 1; i <= std::min(m, l.n); ++i) l.b[std::size_t(i)] = v[std::size_t(i - 1)];
    } else {
      // Categories stored without leading actions get the defaults.
      for (I8 i = 1; i <= l.n; ++i) l.b[std::size_t(i)] = leiteinwirkung(l.a[std::size_t(i)]);
    }
    for (I8 i = 1; i <= l.n; ++i) d->eintrag_setzen(1055, int(i), l.eintrag(i));
  }
  for (I8 k = 1; k <= 19; ++k) d->eintrag_anfuegen(1056, l.texte[std::size_t(k)]);
  d->auswahl_setzen(1056, 1);
  d->aktiv_setzen(1056, true);

  seite_ausschluesse(l);
  if (const I8 z = finden(kAusschluesse, 1, m, n); z != 0) {
    std::vector<I8> w(std::size_t(kAusschlussZeilen * std::max(n, I8(1))), -1);
    // A column longer than the leading dimension would not fit into w, so such an element is not
    // shown.
    if (m <= kAusschlussZeilen && lesen(z, kAusschlussZeilen, w, m, n) == 0)
      for (I8 j = 1; j <= n; ++j) {
        std::string t;
        for (I8 i = 1; i <= m; ++i) {
          const I8 v = w[std::size_t((j - 1) * kAusschlussZeilen + i - 1)];
          // Shorter groups are filled up with -1, so the first one ends the group.
          if (v == -1) break;
          t += " " + std::to_string(v);
        }
        d->eintrag_anfuegen(1033, t);
      }
  }

  // Leaving with another result gives up all changes, including the chosen norm.
  if (d->ausfuehren() != 0) return 1;

  FE_MODELL.FE_NORM = l.norm;
  STATUSAUS();
  // The + 1 skips the unused slot 0, as the store expects load case 1 first.
  if (lastfall_daten_speichern(l.n, l.a.data() + 1, l.b.data() + 1) != 0) {
    box("Fehler DialogLFDEF, objfind");
    return 1;
  }
  const I8 gruppen = d->anzahl(1033);
  if (gruppen == 0) {
    GRPLOE(kAusschluesse);
    return 0;
  }
  std::vector<I8> matrix(std::size_t(kAusschlussZeilen * gruppen), -1);
  I8 laengste = 0, groesste = 0;
  for (I8 j = 1; j <= gruppen; ++j) {
    std::vector<I8> w;
    // The upper limit is the matrix height here, not l.n: a group naming a load case that no
    // longer exists is kept, and only the message below reports it.
    if (LISTE_LESEN(d->eintrag(1033, int(j)).substr(0, 1024), w, 2, kAusschlussZeilen) != 0) {
      box("Fehler DialogLFDEF");
      return 1;
    }
    for (std::size_t i = 0; i < w.size(); ++i) {
      matrix[std::size_t(j - 1) * std::size_t(kAusschlussZeilen) + i] = w[i];
      groesste = std::max(groesste, w[i]);
    }
    // The longest group sets the stored row count. Groups "2 3" and "2 4 5" give 3 rows, the first
    // column being 2, 3, -1.
    laengste = std::max(laengste, I8(w.size()));
  }
  if (groesste > l.n)
    box(kbase::L1("Bei Lastfallausschlüssen: eingegebene Lastfallnr. größer als aktuell vorhandene "
                  "größte Lastfallnr."));
  // The old exclusions go only after every entry has been read, so an unreadable one leaves them
  // in place, although the categories are already saved by then.
  GRPLOE(kAusschluesse);
  if (speichern(kAusschluesse, 1, kAusschlussZeilen, laengste, gruppen, matrix.data()) != 0) {
    box("Fehler DialogLFDEF, objfind");
    return 1;
  }
  return 0;
}

// Writes one line of categories, one of leading actions, the number of exclusion groups and a line
// for each group. It goes round again after each successful dialog, because the dialog may have
// changed all that was read, and ends with 1 when the dialog does not finish with 0.
int LVG_SCHREIBEN(std::string_view basis) {
  using namespace kfe;
  for (;;) {
    const I8 n = max_lastfall();
    I8 m = 0, spalten = 0;
    I8 z = finden(kKategorien, 1, m, spalten);
    if (z == 0 || m != n) {
      // Definitions missing or made for another number of load cases: the
      // dialog first. It gives 1 when it cannot run, so this ends.
      if (DialogLFDEF() != 0) return 1;
      continue;
    }
    std::vector<I8> a(std::size_t(n), 0);
    if (lesen(z, n, a, m, spalten) != 0) return 1;
    if (std::any_of(a.begin(), a.end(), [](I8 k) { return k < 1 || k > 19; })) {
      box(kbase::L1("Arten der Einwirkungen noch nicht vollständig definiert"));
      if (DialogLFDEF() != 0) return 1;
      continue;
    }
    auto zeile = [](const std::vector<I8>& v) {
      std::string s;
      for (I8 x : v) s += " " + std::to_string(x);
      return s + "\n";
    };
    std::string inhalt = zeile(a);
    const I8 zb = finden(kKategorien, 2, m, spalten);
    if (zb == 0) {
      box(kbase::L1("Leiteinwirkungen noch nicht definiert"));
      return 1;
    }
    // The second element may have another row count than the first, so the buffer takes the larger
    // one; the resize then brings it to n values, one per load case.
    std::vector<I8> b(std::size_t(std::max(m, n)), 0);
    if (lesen(zb, std::max(m, n), b, m, spalten) != 0) return 1;
    b.resize(std::size_t(n));
    inhalt += zeile(b);
    I8 zeilen = 0, gruppen = 0;
    if (const I8 ze = finden(kAusschluesse, 1, zeilen, gruppen); ze == 0) {
      inhalt += " 0\n";
    } else {
      std::vector<I8> w(std::size_t(kAusschlussZeilen * std::max(gruppen, I8(1))), -1);
      if (zeilen > kAusschlussZeilen || lesen(ze, kAusschlussZeilen, w, zeilen, gruppen) != 0) return 1;
      inhalt += " " + std::to_string(gruppen) + "\n";
      for (I8 j = 1; j <= gruppen; ++j) {
        std::vector<I8> g;
        for (I8 i = 1; i <= zeilen; ++i) {
          const I8 v = w[std::size_t((j - 1) * kAusschlussZeilen + i - 1)];
          // Growing g only at a valid number drops the -1 padding at the end. The column 2, 3, -1
          // becomes the line " 2 2 3", the count first.
          if (v >= 0) g.resize(std::size_t(i), -1), g[std::size_t(i - 1)] = v;
        }
        std::vector<I8> satz{I8(g.size())};
        satz.insert(satz.end(), g.begin(), g.end());
        inhalt += zeile(satz);
      }
    }
    char name[1024];
    TEXTUM(basis, name, sizeof name, "lvg", sizeof name);
    const std::string datei =
        kbase::native_path(std::string(kbase::trim_right(std::string_view(name, sizeof name))), kbase::PathUse::write);
    // The text is complete before the file is touched, so the earlier returns leave an existing
    // file as it was.
    return kbase::replace_file(datei, inhalt) == 0 ? 0 : 1;
  }
}

namespace kfe {

// Both arrays start at load case 1 and hold n values. The whole group is deleted first, so
// elements made for another number of load cases don't remain beside the new ones.
int lastfall_daten_speichern(std::int64_t n, const std::int64_t* a, const std::int64_t* b) {
  GRPLOE(kKategorien);
  return speichern(kKategorien, 1, n, n, 1, a) != 0 || speichern(kKategorien, 2, n, n, 1, b) != 0 ? 1 : 0;
}

}  // namespace kfe
