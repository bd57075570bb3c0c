// The mesh list: the check of the mesh elements, the build of the list in
// memory, and the support baskets' start values and header words.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/stahlkatalog.h"

MATTENLISTE_t MATTENLISTE;
UKORB_LISTE_t UKORB_LISTE;

using namespace kdb;
using kzeichnen::txt;

namespace {

bool flach(std::int64_t t) { return t == TYP_MATTE || t == TYP_MATTENFLAECHE; }
bool mattenelement(std::int64_t t) { return flach(t) || t == TYP_BIEGEMATTE; }
std::int64_t nummer(std::int64_t r) { return kmatten::mattennummer(std::bit_cast<double>(E_FELD.I(r, 8))); }

// factor x count as the list adds it; a product past the range stops at
// its bound.
std::int64_t stueck(std::int64_t r) {
  std::int64_t p = 0;
  if (__builtin_mul_overflow(E_FELD.I(r, 10), E_FELD.I(r, 11), &p))
    p = (E_FELD.I(r, 10) < 0) != (E_FELD.I(r, 11) < 0) ? std::numeric_limits<std::int64_t>::min()
                                                          : std::numeric_limits<std::int64_t>::max();
  return p;
}

void anzeigen(std::int64_t r) { BEW_MARKIEREN(r, 1); }

}  // namespace

bool kmatten::passt_in_lagermatte(double hoehe, double breite, double lager_hoehe, double lager_breite) {
  return hoehe <= lager_hoehe + 0.001 && breite <= lager_breite + 0.001;
}

int kmatten::mattenliste_pruefen() {
  if (CHECK(1) != 0) return 1;
  // Mesh rows by position (row order), and the positions that hold a
  // single mesh or mesh area: a bent mesh beside them is listed with their
  // dimensions, one standing alone with its own.
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> je_position;
  std::unordered_set<std::int64_t> mit_flacher;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (!mattenelement(t)) continue;
    je_position[E_FELD.I(r, 7)].push_back(r);
    if (flach(t)) mit_flacher.insert(E_FELD.I(r, 7));
  }
  bool ohne_position = false, typ_fehlt = false;
  std::string meldung;
  auto fehler_bei = [&](std::int64_t nr, std::string_view text, std::int64_t pos) {
    meldung = txt(nr, text) + " " + std::to_string(pos);
  };
  for (std::int64_t i = 1; i <= E_FELD.anzahl && meldung.empty(); ++i) {
    const std::int64_t t = E_FELD.typ(i);
    if (!mattenelement(t)) continue;
    const std::int64_t pos = E_FELD.I(i, 7);
    if (pos < 1) {
      anzeigen(i);
      ohne_position = true;
      continue;
    }
    // The catalogue says whether it knows the type (a type may itself be
    // named "TYP...").
    bool bekannt = false;
    double w = 0.0;
    MATTE_WERT(nummer(i), kmatten::NUMMER, w, &bekannt);
    if (!bekannt) {
      anzeigen(i);
      typ_fehlt = true;
      continue;
    }
    // An area the drawing could not cover is out of the list.
    if (t == TYP_MATTENFLAECHE && E_FELD.I(i, 11) < 1) {
      fehler_bei(3923, "Mattenfläche nicht verlegbar bei Pos.", pos);
      anzeigen(i);
      break;
    }
    const bool gebogen = t == TYP_BIEGEMATTE;
    // The dimensions the list takes: a single mesh or area its width R1 and
    // length R2, a bent mesh its developed length R1 along the bars and the
    // width R2 across; a bent mesh beside single meshes or areas takes
    // theirs and is measured through them.
    if (!gebogen || !mit_flacher.count(pos)) {
      double b = 0.0, h = 0.0;
      MATTE_WERT(nummer(i), kmatten::BREITE, b);
      MATTE_WERT(nummer(i), kmatten::HOEHE, h);
      const double laenge = gebogen ? E_FELD.R(i, 1) : E_FELD.R(i, 2);
      const double breite = gebogen ? E_FELD.R(i, 2) : E_FELD.R(i, 1);
      if (!kmatten::passt_in_lagermatte(laenge, breite, h, b)) {
        fehler_bei(1826, "Mattenabmessung zu groß bei Pos.", pos);
        anzeigen(i);
        break;
      }
    }
    for (const std::int64_t j : je_position[pos]) {
      if (j <= i) continue;
      const std::int64_t tj = E_FELD.typ(j);
      if (nummer(j) != nummer(i)) {
        fehler_bei(1823, "unterschiedl. Mattenart bei Pos.", pos);
      } else if ((tj == TYP_BIEGEMATTE) == gebogen) {
        if (std::fabs(E_FELD.R(j, 1) - E_FELD.R(i, 1)) > 0.001)
          fehler_bei(1824, "unterschiedl. Mattenbreite bei Pos.", pos);
        else if (std::fabs(E_FELD.R(j, 2) - E_FELD.R(i, 2)) > 0.001)
          fehler_bei(1825, "unterschiedl. Mattenhöhe bei Pos.", pos);
      }
      if (!meldung.empty()) {
        anzeigen(j);
        anzeigen(i);
        break;
      }
    }
  }
  if (meldung.empty()) {
    if (ohne_position)
      meldung = txt(1821, "selektierte Elemente nicht positioniert");
    else if (typ_fehlt)
      meldung = txt(3385, "falscher Mattentyp bei selektierten Elementen");
  }
  if (meldung.empty()) {
    OUT24I(0, txt(1822, "keine Fehler in ML gefunden"));
    return 0;
  }
  OUT24(meldung);
  AELEM(1);
  return 1;
}

int ML_ERSTELLEN() {
  if (kmatten::mattenliste_pruefen() != 0) return 1;
  auto& ml = MATTENLISTE;
  std::map<std::int64_t, ML_EINTRAG> zeilen;
  std::set<std::int64_t> nummern;
  // Single meshes and mesh areas: the counts add up, the last element of a
  // position gives its dimensions.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!flach(E_FELD.typ(r)) || E_FELD.I(r, 7) < 1) continue;
    if (E_FELD.typ(r) == TYP_MATTENFLAECHE && E_FELD.I(r, 11) < 1) continue;  // not coverable
    auto& e = zeilen[E_FELD.I(r, 7)];
    e.ML_POS = double(E_FELD.I(r, 7));
    e.ML_STUECK += double(stueck(r));
    e.ML_MATTENNR = double(nummer(r));
    e.ML_HOEHE = E_FELD.R(r, 2);
    e.ML_BREITE = E_FELD.R(r, 1);
    nummern.insert(nummer(r));
  }
  // Bent meshes only where no element gave the position before.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_BIEGEMATTE || E_FELD.I(r, 7) < 1) continue;
    const auto [it, neu] = zeilen.try_emplace(E_FELD.I(r, 7));
    if (!neu) continue;
    auto& e = it->second;
    e.ML_POS = double(E_FELD.I(r, 7));
    e.ML_STUECK = double(stueck(r));
    e.ML_MATTENNR = double(nummer(r));
    e.ML_HOEHE = E_FELD.R(r, 1);
    e.ML_BREITE = E_FELD.R(r, 2);
    nummern.insert(nummer(r));
  }
  ml.eintraege.clear();
  ml.eintraege.reserve(zeilen.size());
  for (const auto& [p, e] : zeilen) ml.eintraege.push_back(e);
  ml.ML_EINTRAEGE = std::int64_t(ml.eintraege.size());
  ml.ML_TYP_NR.assign(nummern.begin(), nummern.end());
  ml.ML_TYPEN = std::int64_t(ml.ML_TYP_NR.size());
  auto& l = LISTEN_LAYOUT;
  l.SKIZZE_BREITE = l.SKIZZE_HOEHE = 0.0;
  for (const auto& e : ml.eintraege) {
    double b = 0.0, h = 0.0;
    MATTE_WERT(std::int64_t(std::llround(e.ML_MATTENNR)), kmatten::BREITE, b);
    MATTE_WERT(std::int64_t(std::llround(e.ML_MATTENNR)), kmatten::HOEHE, h);
    l.SKIZZE_BREITE = std::max(l.SKIZZE_BREITE, b);
    l.SKIZZE_HOEHE = std::max(l.SKIZZE_HOEHE, h);
  }
  return 0;
}

std::int64_t kmatten::ukorb_gruppe(std::int64_t k) {
  for (std::size_t g = 0; g < UKORB_GRUPPEN.size(); ++g)
    if (g != 3 && k >= UKORB_GRUPPEN[g].erster && k < UKORB_GRUPPEN[g].erster + UKORB_GRUPPEN[g].anzahl)
      return std::int64_t(g + 1);
  return 4;
}

bool kmatten::ukorb_tabelle_vollstaendig() {
  if (APSTA_TABELLE.anzahl >= kUkorbSaetze) return true;
  OUT24(txt(3935, "Unterstützungskörbe: APSTA.CAD unvollständig"));
  return false;
}

void kmatten::mattenliste_start() {
  ::MATTENLISTE.ML_NETTO = 1;
  UKORB_LISTE = UKORB_LISTE_t{};
  UKORB_LISTE.UKORB_TYPEN = 1;
}

void kmatten::mattenliste_daten_anmelden() {
  auto& u = UKORB_LISTE;
  // Words 183-193 and 425-434 counted from 0 (the binding counts from 1):
  // the number of types, then key and count of types 1-5 and of 6-10.
  kdb::kopf_binden(184, &u.UKORB_TYPEN);
  for (int i = 1; i <= 5; ++i) {
    kdb::kopf_binden(183 + 2 * i, &u.UKORB_SCHLUESSEL[std::size_t(i)]);
    kdb::kopf_binden(184 + 2 * i, &u.UKORB_ANZAHL[std::size_t(i)]);
    kdb::kopf_binden(424 + 2 * i, &u.UKORB_SCHLUESSEL[std::size_t(i + 5)]);
    kdb::kopf_binden(425 + 2 * i, &u.UKORB_ANZAHL[std::size_t(i + 5)]);
  }
}
