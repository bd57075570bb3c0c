/*
 * Takes one result set of the design results and puts its governing values into the data records
 * of the plan's mesh elements. FEBEWLES settles the base name and the set, by prompts through
 * fragen or from the caller's buffer, and hands both to lesen as an Auftrag. lesen checks two head
 * records, then walks E_FELD and the file side by side, so the file must hold its elements in the
 * order of the mesh rows. Each element passes through the shared FED_AKTUELL: FEDLES loads it,
 * values are replaced, FEDEIN stores it.
 */
#include "fe/berechnung/bewehrung_lesen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/start.h"
#include "plans/check.h"
#include "plans/projekt.h"

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;

constexpr I8 kTypNetz = 310;
// The position of "Überlagerung" in the list that fragen builds; it must move with that list.
constexpr I8 kUeberlagerung = 12;

void fehler_allgemein() { OUT24("ERROR in FEBEWLES"); }

// The design results file opened for reading by record.
class LfuDatei {
 public:
  explicit LfuDatei(const std::string& pfad) : f_(kbase::native_path(pfad), std::ios::binary) {}
  bool offen() const { return f_.is_open(); }
  // Record k (1-based) whole into satz; false when it cannot be read.
  bool satz(I8 k, std::array<unsigned char, kfe::kLfuSatz>& satz) {
    if (k < 1) return false;
    // A short read leaves the stream in a failed state in which seekg does nothing; without the
    // reset one bad record would spoil the later reads.
    f_.clear();
    // Records follow each other without separators: record 3 starts at byte 2 * 104 = 208.
    f_.seekg(static_cast<std::streamoff>((k - 1) * static_cast<I8>(kfe::kLfuSatz)));
    f_.read(reinterpret_cast<char*>(satz.data()), static_cast<std::streamsize>(satz.size()));
    return f_.gcount() == static_cast<std::streamsize>(satz.size());
  }

 private:
  std::ifstream f_;
};

// The i-th value of type T, counted from 0 in units of T's own size: wort<I8>(s, 3) takes bytes 24
// to 31, wort<float>(s, 12) bytes 48 to 51. i must stay below 13 for 8-byte types and below 26 for
// float. memcpy is used because the byte array need not be aligned for T.
template <class T>
T wort(const std::array<unsigned char, kfe::kLfuSatz>& s, std::size_t i) {
  T v{};
  std::memcpy(&v, s.data() + i * sizeof(T), sizeof(T));
  return v;
}

// The six work arrays of four points (plates: values 1, 2, 3, 4, 9, 13;
// membranes: 1, 2, 6 in the first three). They keep their contents from one
// element to the next; only the positions a record fills change.
using Arbeit = std::array<std::array<float, 4>, 6>;

double groesste(const std::array<float, 4>& a, int n) {
  double m = a[0];
  for (int j = 1; j < n; ++j) m = std::max<double>(m, a[static_cast<std::size_t>(j)]);
  return m;
}
double kleinste(const std::array<float, 4>& a, int n) {
  double m = a[0];
  for (int j = 1; j < n; ++j) m = std::min<double>(m, a[static_cast<std::size_t>(j)]);
  return m;
}
// The value of largest magnitude, its sign kept (the first of equal ones).
double betragsgroesste(const std::array<float, 4>& a, int n) {
  double m = a[0];
  for (int j = 1; j < n; ++j)
    if (std::fabs(a[static_cast<std::size_t>(j)]) > std::fabs(m)) m = a[static_cast<std::size_t>(j)];
  return m;
}

// Fertig and Fehler end FEBEWLES with 0 and 1; Nochmal leads back to the prompts, or ends with 1
// where there are none.
enum class Ausgang { Fertig, Fehler, Nochmal };

struct Auftrag {
  std::string datei;  // the file name with its extension
  I8 satzgruppe = 1;  // F
  I8 erwartet = 1;    // H
  // In lesen this only picks the message for a file that does not open; the set to read is
  // satzgruppe.
  I8 auswahl = kUeberlagerung;
};

// Steps from the open to the redraw. Nochmal: the file or the result set is
// not there (message shown).
Ausgang lesen(const Auftrag& a) {
  LfuDatei f(a.datei);
  if (!f.offen()) {
    if (a.auswahl == kUeberlagerung)
      kzeichnen::fehler(7007, "Kann Überlagerungsdatei *.lfu nicht öffnen");
    else
      kzeichnen::fehler(7008, "Kann Bewehrungssdatei *.ase nicht öffnen");
    return Ausgang::Nochmal;
  }
  std::array<unsigned char, kfe::kLfuSatz> s{};
  if (!f.satz(1, s)) {
    fehler_allgemein();
    return Ausgang::Fehler;
  }
  // The first record carries seven stamp words that must all equal those of the plan, so results
  // that belong to another state are refused before any element is touched.
  for (std::size_t i = 0; i < 7; ++i)
    if (wort<I8>(s, i) != FE_GLOBALS.FE_STEMPEL[i]) {
      kzeichnen::fehler(7004, "Falsches Datum");
      kzeichnen::fehler(7010, "Bewehrungsdatei zu alt, neue SULM-Eingabedatei erstellen");
      return Ausgang::Fehler;
    }
  if (!f.satz(2, s)) {
    kzeichnen::fehler(7009, "Fehler im Datenbestand, VELUMTEC GmbH anrufen");
    return Ausgang::Fehler;
  }
  // Second record: d is the number of records from one result set to the next, e the number of
  // sets, punkte the points per element side from which the record counts below are worked out.
  const I8 d = wort<I8>(s, 0), e = wort<I8>(s, 1), punkte = wort<I8>(s, 2);
  FE_GLOBALS.bemessung_beton = wort<I8>(s, 3);
  FE_GLOBALS.bemessung_stahl = wort<I8>(s, 4);
  auto& fed = FED_AKTUELL.daten;
  fed[kfe::D_D2X] = wort<double>(s, 5);
  fed[kfe::D_D1X] = wort<double>(s, 6);
  fed[kfe::D_D2Y] = wort<double>(s, 7);
  fed[kfe::D_D1Y] = wort<double>(s, 8);
  // A set beyond the file's count can be cured by another choice and asks again; a count that
  // differs from the plan's load cases cannot, and ends the reading.
  if (a.satzgruppe > e) {
    OUT24(txt(7005, "Es gibt nur soviele Lastfälle:") + " " + std::to_string(e));
    return Ausgang::Nochmal;
  }
  if (e != a.erwartet) {
    kzeichnen::fehler(7010, "Bewehrungsdatei zu alt, neue SULM-Eingabedatei erstellen");
    return Ausgang::Fehler;
  }
  const I8 art = FE_MODELL.FE_MODELLART;
  const bool platte = art == 0;
  // Values per point record: plates 1, 2, 3, 4, 9, 13; membranes 1, 2, 6.
  static constexpr int kPlatte[6] = {0, 1, 2, 3, 8, 12}, kScheibe[3] = {0, 1, 5};
  Arbeit w{};
  // r is the last record before the current element, so its points are r + 1, r + 2 and so on.
  // With d = 100, set 3 starts at r = 202 and its first point is record 203.
  I8 r = (a.satzgruppe - 1) * d + 2;
  for (I8 zeile = 1; zeile <= E_FELD.anzahl; ++zeile) {
    if (E_FELD.typ(zeile) != kTypNetz) continue;
    if (FEDLES(zeile) != 0) {
      fehler_allgemein();
      return Ausgang::Fehler;
    }
    const bool dreieck = FED_AKTUELL.form == 1;
    // innen point records are read, weiter is the whole length of the element in the file. A plate
    // with punkte = 2 has 4 of 8 records as a quadrilateral and 4 of 7 as a triangle; the rest is
    // skipped.
    I8 innen = 0, weiter = 0;
    if (art == 0) {
      innen = dreieck ? punkte + 2 : punkte * punkte;
      weiter = dreieck ? punkte + 5 : punkte * punkte + 4;
    } else if (art == 1) {
      innen = dreieck ? 1 : punkte * punkte;
      weiter = dreieck ? 4 : punkte * punkte + 4;
    }
    for (I8 j = 1; j <= innen; ++j) {
      if (!f.satz(r + j, s)) {
        fehler_allgemein();
        return Ausgang::Fehler;
      }
      // Later points are read, so that a file that ends early is noticed, but only the first four
      // enter the values.
      if (j > 4) continue;
      const auto p = static_cast<std::size_t>(j - 1);
      if (platte)
        for (std::size_t k = 0; k < 6; ++k) w[k][p] = wort<float>(s, static_cast<std::size_t>(kPlatte[k]));
      else
        for (std::size_t k = 0; k < 3; ++k) w[k][p] = wort<float>(s, static_cast<std::size_t>(kScheibe[k]));
    }
    r += weiter;
    auto& v = FED_AKTUELL.daten;
    if (art == 0) {
      v[15] = groesste(w[0], 4);
      v[16] = groesste(w[1], 4);
      v[17] = groesste(w[2], 4);
      v[18] = groesste(w[3], 4);
      v[19] = groesste(w[4], 4);
      // One negative point decides: 3, -2, 5, 1 gives -2, while 3, 2, 5, 1 gives the largest
      // value, 5.
      const double q = kleinste(w[5], 4);
      v[21] = q < 0.0 ? q : groesste(w[5], 4);
    } else if (art == 1) {
      const int n = dreieck ? 1 : 4;
      v[15] = betragsgroesste(w[0], n);
      v[17] = betragsgroesste(w[1], n);
      v[20] = kleinste(w[2], n);
    }
    // FEDEIN gets a copy, so the loop counter stays as it is whatever the call does with its
    // argument.
    I8 n = zeile;
    if (FEDEIN(n) != 0) {
      fehler_allgemein();
      return Ausgang::Fehler;
    }
  }
  for (I8 zeile = 1; zeile <= E_FELD.anzahl; ++zeile)
    if (E_FELD.typ(zeile) == kTypNetz) kdb::markieren(zeile);
  if (AELEM(1) != 0) {
    fehler_allgemein();
    return Ausgang::Fehler;
  }
  kzeichnen::info(txt(7006, "Bewehrung richtig eingelesen"));
  return Ausgang::Fertig;
}

// The result set and the base name asked; 1 on cancel.
int fragen(Auftrag& a, std::string& basis) {
  std::string eintraege;
  const std::string lf = txt(7350, "LF");
  std::vector<std::string> e;
  for (int i = 1; i <= 10; ++i) e.push_back(lf + " " + std::to_string(i));
  e.push_back(txt(7002, "beliebig"));
  e.push_back(txt(7003, "Überlagerung"));
  // BSWAHLD takes the entries as one text of equal fields, hence each is padded to the longest.
  std::size_t len = 1;
  for (const auto& t : e) len = std::max(len, t.size());
  for (const auto& t : e) eintraege += kbase::pad(t, len);
  I8 wahl = a.auswahl;
  if (BSWAHLD(txt(7001, "Lastfallnummer"), eintraege.data(), static_cast<I8>(len), static_cast<I8>(e.size()),
              wahl) != 0)
    return 1;
  // Kept in the Auftrag, which outlives the round, so that a repeated prompt starts from the last
  // choice.
  a.auswahl = wahl;
  if (wahl == 11) {
    I8 f = 1;
    if (kzeichnen::ganzzahl(7001, "Lastfallnummer", f, 1, 10000) != 0) return 1;
    a.satzgruppe = f;
  } else {
    a.satzgruppe = wahl == kUeberlagerung ? 1 : wahl;
  }
  // Each round starts again from the plan's base name; an empty name, a leading blank or a name
  // that TDATNAM turns down is asked again.
  for (;;) {
    std::string name = kfe::fe_basisname();
    if (kdialog::bsname(txt(6818, "Dateiname"), name, 1024) != 0) return 1;
    if (name.empty() || name[0] == ' ' || TDATNAM(name) != 0) continue;
    basis = name;
    return 0;
  }
}

}  // namespace

int FEBEWLES(char* name, const std::int64_t& laenge, const std::int64_t& ohne_frage) {
  if (CHECK(1) != 0) return 1;
  Auftrag a;
  a.erwartet = FE_MODELL.FE_LASTFALL_MODUS == 1 ? 1 : std::max<I8>(FE_MAX_LASTFALL(), 1);
  a.auswahl = FE_MODELL.FE_NORM == 1 && a.erwartet <= 1 ? 1 : kUeberlagerung;
  // The buffer is blank padded without a closing zero; a negative length counts as 0, and a longer
  // name is cut to fit.
  const auto n = static_cast<std::size_t>(std::max<I8>(laenge, 0));
  for (;;) {
    std::string basis;
    if (ohne_frage == 1) {
      basis = std::string(kbase::trim_right(std::string_view(name, n)));
      a.satzgruppe = 1;
    } else {
      if (fragen(a, basis) != 0) return 0;
      std::memset(name, ' ', n);
      std::memcpy(name, basis.data(), std::min(n, basis.size()));
    }
    char datei[1024];
    TEXTUM(basis, datei, sizeof datei, "lfu", 1024);
    a.datei = std::string(kbase::trim_right(std::string_view(datei, sizeof datei)));
    switch (lesen(a)) {
      case Ausgang::Fertig: return 0;
      case Ausgang::Fehler: return 1;
      // Without prompts the same open or result set would fail again.
      case Ausgang::Nochmal:
        if (ohne_frage == 1) return 1;
        // Leaves only the switch; the loop then prompts again.
        break;
    }
  }
}

namespace {
// Fits FEBEWLES to the command table, whose routines take no arguments; the name that comes back
// is dropped.
int bewehrung_lesen_befehl() {
  char name[1024];
  std::memset(name, ' ', sizeof name);
  return FEBEWLES(name, static_cast<I8>(sizeof name), 0);
}
}  // namespace

namespace kfe {
void bewehrung_lesen_anmelden() { FE_BEFEHLE[13].routine = &bewehrung_lesen_befehl; }
}  // namespace kfe
