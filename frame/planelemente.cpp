#include "frame/planelemente.h"

#include <initializer_list>

#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"

namespace krahmen {
namespace {

Stabdaten startwerte() {
  Stabdaten d;
  d.set_i(SD_QART, 1);
  d.set_i(SD_QNR, 1);
  const std::pair<int, double> r[] = {
      {3, 0.3},     {4, 0.6},   {5, 1.0},    {6, 0.2},    {7, 7000},  {8, 30000}, {9, 0},
      {10, 1000},   {11, 1000}, {12, 50000}, {19, 1e-5},  {23, 0.06}, {24, 0.06}, {25, 0.617},
      {26, 1.0},    {27, 1.0},  {28, 1000},  {29, 1000},  {30, 0.3},  {31, 1000}, {32, 0.3},
      {33, 0},      {34, 0},    {36, 1.0},   {37, 1.0},   {38, 1e20}};
  for (auto [s, v] : r) d.set_r(s, v);
  d.set_i(SD_MATERIAL, 1);
  return d;
}

// A data element stored without object and group.
int daten_speichern(std::int64_t& kopf, std::int64_t id1, std::int64_t ld, std::int64_t m, std::int64_t n,
                    const std::int64_t* a) {
  COBJECT.kennung = 99;
  return IDATEIN(kopf, id1, 0, ld, m, n, a);
}
int daten_speichern(std::int64_t& kopf, std::int64_t id1, std::int64_t ld, std::int64_t m, std::int64_t n,
                    const double* a) {
  COBJECT.kennung = 99;
  return RDATEIN(kopf, id1, 0, ld, m, n, a);
}

// Stores the points x[1..k], y[1..k] into p[1..k]; on a failure the points
// already taken go back.
int punkte_speichern(int k, std::array<std::int64_t, 5>& p, std::array<double, 5>& x, std::array<double, 5>& y) {
  for (int i = 1; i <= k; ++i) {
    p[std::size_t(i)] = 0;
    if (PKTEIN(p[std::size_t(i)], x[std::size_t(i)], y[std::size_t(i)]) != 0) {
      for (int j = 1; j < i; ++j) PKTLOE(p[std::size_t(j)]);
      return 1;
    }
  }
  return 0;
}

}  // namespace

void vorgaben_startwerte() {
  RS_VORGABE = startwerte();
  RP_NEU = {0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0, 1.0, 1.0};
  WS_AKTUELL = {};
}

}  // namespace krahmen

using namespace krahmen;

RS_AKTUELL_t RS_AKTUELL;
Stabdaten RS_VORGABE = startwerte();
Stabdaten RS_SICHERUNG;
RL_AKTUELL_t RL_AKTUELL;
RP_AKTUELL_t RP_AKTUELL;
Lastwerte RP_NEU = {0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0, 1.0, 1.0};
WS_AKTUELL_t WS_AKTUELL;

// ---------------------------------------------------------------- members

int RSEIN(std::int64_t& n) {
  auto& a = RS_AKTUELL;
  if (n >= 1) {
    std::int64_t kopf = E_FELD.I(n, 11);
    if (daten_speichern(kopf, 0, kStabdatenWorte, kStabdatenWorte, 1, &a.daten.wort[1]) != 0) return 1;
    E_FELD.I(n, 11) = kopf;
    std::int64_t erg = E_FELD.I(n, 9);
    if (daten_speichern(erg, 0, kStabErgZeilen, kStabErgZeilen, kStabErgSpalten, a.ergebnis.w.data()) != 0)
      return 1;
    E_FELD.I(n, 9) = erg;
    return 0;
  }
  n = 0;
  std::int64_t zeile = 0;
  if (ELEMPLATZ(zeile) != 0) return 1;
  if (punkte_speichern(2, a.P, a.X, a.Y) != 0) return 1;  // the row is still type 0: free
  kzeichnen::zeile_stempeln(zeile, TYP_STAB);
  E_FELD.I(zeile, 7) = a.P[1];
  E_FELD.I(zeile, 8) = a.P[2];
  E_FELD.I(zeile, 10) = 2;
  // A new member has no hinges, and the presets keep none.
  for (int s = SD_GELENK1; s < SD_GELENK1 + 6; ++s) RS_VORGABE.set_i(s, 0);
  std::int64_t kopf = 0;
  if (daten_speichern(kopf, 0, kStabdatenWorte, kStabdatenWorte, 1, &RS_VORGABE.wort[1]) != 0) {
    // Nothing half stored: the row and the points go back.
    ELEMFREI(zeile);
    PKTLOE(a.P[1]);
    PKTLOE(a.P[2]);
    return 1;
  }
  E_FELD.I(zeile, 11) = kopf;
  n = zeile;
  return 0;
}

int RSLES(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  auto& a = RS_AKTUELL;
  a.P[1] = E_FELD.I(n, 7);
  a.P[2] = E_FELD.I(n, 8);
  if (PKTLES(a.P[1], a.X[1], a.Y[1]) != 0 || PKTLES(a.P[2], a.X[2], a.Y[2]) != 0) return 1;
  std::int64_t id1, id2, m, k;
  std::array<std::int64_t, kStabdatenWorte> w{};
  // A damaged record leaves the words as they were.
  if (IDATLES(E_FELD.I(n, 11), id1, id2, kStabdatenWorte, m, k, w.data()) == 0)
    for (int s = 1; s <= kStabdatenWorte; ++s) a.daten.wort[std::size_t(s)] = w[std::size_t(s - 1)];
  a.ergebnis = {};
  if (E_FELD.I(n, 9) > 0) RDATLES(E_FELD.I(n, 9), id1, id2, kStabErgZeilen, m, k, a.ergebnis.w.data());
  return 0;
}

namespace krahmen {
namespace {
// Deletes row n of a member or bearing with the data elements named in its
// columns, then releases its two points; fails only when the second point
// cannot be released.
int loeschen(std::int64_t n, std::initializer_list<int> datenspalten) {
  const std::int64_t p1 = E_FELD.I(n, 7), p2 = E_FELD.I(n, 8);
  for (int c : datenspalten) {
    const std::int64_t d = E_FELD.I(n, c);
    if (d > 0 && E_FELD.in_use_range(d) && E_FELD.typ(d) == kdb::TYP_DATEN) ELEMFREI(d);
  }
  ELEMFREI(n);
  if (p1 > 0) PKTLOE(p1);
  return p2 > 0 ? PKTLOE(p2) : 0;
}
}  // namespace
}  // namespace krahmen

int RSLOE(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  return loeschen(n, {11, 9});
}

// --------------------------------------------------------------- bearings

int RLEIN(std::int64_t& n) {
  auto& a = RS_AKTUELL;
  auto& l = RL_AKTUELL;
  if (n >= 1) {
    E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(l.feder_x);
    E_FELD.I(n, 11) = std::bit_cast<std::int64_t>(l.feder_y);
    E_FELD.R(n, 1) = l.winkel;
    E_FELD.R(n, 2) = l.feder_phi;
    std::int64_t erg = E_FELD.I(n, 9);
    if (daten_speichern(erg, l.kennung, kLagerErgZeilen, kLagerErgZeilen, kLagerErgSpalten, l.ergebnis.w.data()) !=
        0)
      return 1;
    E_FELD.I(n, 9) = erg;
    return 0;
  }
  n = 0;
  std::int64_t zeile = 0;
  if (ELEMPLATZ(zeile) != 0) return 1;
  if (punkte_speichern(l.art == 2 ? 2 : 1, a.P, a.X, a.Y) != 0) return 1;
  if (l.art != 2) a.P[2] = 0;
  kzeichnen::zeile_stempeln(zeile, TYP_LAGER);
  E_FELD.I(zeile, 7) = a.P[1];
  E_FELD.I(zeile, 8) = a.P[2];
  E_FELD.I(zeile, 10) = std::bit_cast<std::int64_t>(l.feder_x);
  E_FELD.I(zeile, 11) = std::bit_cast<std::int64_t>(l.feder_y);
  E_FELD.R(zeile, 1) = l.winkel;
  E_FELD.R(zeile, 2) = l.feder_phi;
  n = zeile;
  return 0;
}

int RLLES(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  auto& a = RS_AKTUELL;
  auto& l = RL_AKTUELL;
  a.P[1] = E_FELD.I(n, 7);
  if (PKTLES(a.P[1], a.X[1], a.Y[1]) != 0) return 1;
  a.P[2] = E_FELD.I(n, 8);
  l.art = 1;
  if (a.P[2] > 0) {
    l.art = 2;
    if (PKTLES(a.P[2], a.X[2], a.Y[2]) != 0) return 1;
  } else {
    a.P[2] = 0;
  }
  l.feder_x = std::bit_cast<double>(E_FELD.I(n, 10));
  l.feder_y = std::bit_cast<double>(E_FELD.I(n, 11));
  l.feder_phi = E_FELD.R(n, 2);
  l.winkel = E_FELD.R(n, 1);
  l.ergebnis = {};
  if (E_FELD.I(n, 9) > 0) {
    std::int64_t id1 = 0, id2, m, k;
    if (RDATLES(E_FELD.I(n, 9), id1, id2, kLagerErgZeilen, m, k, l.ergebnis.w.data()) == 0) l.kennung = id1;
  }
  return 0;
}

int RLLOE(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  return loeschen(n, {9});
}

// ------------------------------------------------------------------ loads

int RPEIN(std::int64_t& n) {
  auto& p = RP_AKTUELL;
  if (n >= 1) {
    const std::int64_t f = E_FELD.I(n, 4);
    E_FELD.I(n, 9) = p.kategorie;
    E_FELD.I(n, 10) = p.lastfall;
    if (f > 0 && E_FELD.in_use_range(f) && E_FELD.typ(f) == -TYP_LAST) {
      for (int s = 1; s <= 9; ++s) E_FELD.I(f, 4 + s) = std::bit_cast<std::int64_t>(p.werte[std::size_t(s)]);
      E_FELD.R(f, 1) = p.werte[10];
      E_FELD.R(f, 2) = p.werte[11];
    }
    return 0;
  }
  n = 0;
  std::int64_t kopf = 0;
  if (ELEMPLATZ(kopf) != 0) return 1;
  E_FELD.I(kopf, 1) = TYP_LAST;  // held while the continuation row is searched
  std::int64_t folge = kopf + 1;
  if (ELEMPLATZ(folge) != 0) {
    E_FELD.I(kopf, 1) = 0;
    ELEMFREI(kopf);
    return 1;
  }
  std::int64_t punkt = 0, stab = p.stab;
  if (p.art < 200) {
    stab = 0;
    if (PKTEIN(punkt, p.x, p.y) != 0) {
      E_FELD.I(kopf, 1) = 0;
      ELEMFREI(kopf);
      return 1;
    }
  }
  kzeichnen::zeile_stempeln(kopf, TYP_LAST);
  E_FELD.I(kopf, 4) = folge;
  E_FELD.I(kopf, 6) = 100000 + p.lastfall;
  E_FELD.I(kopf, 7) = punkt;
  E_FELD.I(kopf, 8) = stab;
  E_FELD.I(kopf, 9) = p.kategorie;
  E_FELD.I(kopf, 10) = p.lastfall;
  E_FELD.I(kopf, 11) = p.art;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(folge, c) = 0;
  E_FELD.I(folge, 1) = -TYP_LAST;
  for (int s = 1; s <= 9; ++s) E_FELD.I(folge, 4 + s) = std::bit_cast<std::int64_t>(RP_NEU[std::size_t(s)]);
  E_FELD.R(folge, 1) = RP_NEU[10];
  E_FELD.R(folge, 2) = RP_NEU[11];
  if (stab > 0 && E_FELD.in_use_range(stab)) ++E_FELD.I(stab, 5);
  p.punkt = punkt;
  p.stab = stab;
  n = kopf;
  return 0;
}

int RPLES(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  auto& p = RP_AKTUELL;
  const std::int64_t f = E_FELD.I(n, 4);
  p.punkt = E_FELD.I(n, 7);
  p.stab = E_FELD.I(n, 8);
  p.kategorie = E_FELD.I(n, 9);
  p.lastfall = E_FELD.I(n, 10);
  p.art = E_FELD.I(n, 11);
  if (f > 0 && E_FELD.in_use_range(f)) {
    for (int s = 1; s <= 9; ++s) p.werte[std::size_t(s)] = std::bit_cast<double>(E_FELD.I(f, 4 + s));
    p.werte[10] = E_FELD.R(f, 1);
    p.werte[11] = E_FELD.R(f, 2);
  }
  if (!(p.werte[kLastFaktor] > 0.0)) p.werte[kLastFaktor] = 1.0;
  if (p.art < 200) {
    if (p.punkt > 0 && PKTLES(p.punkt, p.x, p.y) != 0) return 1;
    return 0;
  }
  if (p.stab > 0) {
    std::int64_t s = p.stab;
    if (RSLES(s) != 0) return 1;
  }
  p.x = RS_AKTUELL.X[1];
  p.y = RS_AKTUELL.Y[1];
  return 0;
}

int RPLOE(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  const std::int64_t punkt = E_FELD.I(n, 7), stab = E_FELD.I(n, 8);
  ELEMFREI(n);  // the continuation row goes with the chain
  if (stab > 0 && E_FELD.in_use_range(stab) && E_FELD.I(stab, 5) > 0) --E_FELD.I(stab, 5);
  if (punkt > 0) PKTLOE(punkt);
  return 0;
}

// ------------------------------------------------------------ wall panels

int WSEIN(std::int64_t& n) {
  if (n > 0) return 0;
  auto& a = RS_AKTUELL;
  const auto& w = WS_AKTUELL;
  std::int64_t z[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    z[i] = i == 0 ? 0 : z[i - 1] + 1;
    if (ELEMPLATZ(z[i]) != 0) {
      for (int j = 0; j < i; ++j) {
        E_FELD.I(z[j], 1) = 0;
        ELEMFREI(z[j]);
      }
      return 1;
    }
    E_FELD.I(z[i], 1) = -TYP_WAND;  // held while the next row is searched
  }
  if (punkte_speichern(4, a.P, a.X, a.Y) != 0) {
    for (auto r : z) {
      E_FELD.I(r, 1) = 0;
      ELEMFREI(r);
    }
    return 1;
  }
  kzeichnen::zeile_stempeln(z[0], TYP_WAND);
  E_FELD.I(z[0], 4) = z[1];
  for (int i = 1; i <= 4; ++i) E_FELD.I(z[0], 6 + i) = a.P[std::size_t(i)];
  E_FELD.I(z[0], 11) = RS_AKTUELL.daten.i(SD_QNR);
  E_FELD.R(z[0], 1) = w.breite_w;
  E_FELD.R(z[0], 2) = w.breite_ho;
  for (int r = 1; r <= 2; ++r) {
    const std::int64_t k = z[r];
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(k, c) = 0;
    E_FELD.R(k, 1) = E_FELD.R(k, 2) = 0.0;
    E_FELD.I(k, 1) = -TYP_WAND;
  }
  const std::int64_t k = z[1];
  E_FELD.I(k, 4) = z[2];
  const double werte[] = {w.ho, w.hu, w.fakt_ho, w.fakt_hu, w.e_modul, w.breite_hu, 0.0};
  for (int i = 0; i < 7; ++i) E_FELD.I(k, 7 + i) = std::bit_cast<std::int64_t>(werte[i]);
  E_FELD.R(k, 1) = w.reserve;
  n = z[0];
  return 0;
}

int WSLES(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  auto& a = RS_AKTUELL;
  for (int i = 1; i <= 4; ++i) {
    a.P[std::size_t(i)] = E_FELD.I(n, 6 + i);
    if (PKTLES(a.P[std::size_t(i)], a.X[std::size_t(i)], a.Y[std::size_t(i)]) != 0) return 1;
  }
  return 0;
}

int WSLOE(std::int64_t& n) {
  if (n <= 0 || !E_FELD.in_use_range(n)) return 1;
  std::int64_t p[4];
  for (int i = 0; i < 4; ++i) p[i] = E_FELD.I(n, 7 + i);
  ELEMFREI(n);
  int st = 0;
  for (int i = 0; i < 4; ++i) st = p[i] > 0 ? PKTLOE(p[i]) : 0;
  return st;
}

void RS_SICHERN() { RS_SICHERUNG = RS_VORGABE; }
void RS_ZURUECK() { RS_VORGABE = RS_SICHERUNG; }

namespace krahmen {

void planelemente_anmelden() {
  // The frame elements are read and deleted through the class dispatch;
  // their drawing comes with the frame commands.
  auto eintragen = [](int klasse, kdb::elem_routine les, kdb::elem_routine loe) {
    kdb::klassen_routinen r = kdb::KLASSEN[std::size_t(klasse)];
    r.les = les;
    r.loe = loe;
    kdb::klasse_eintragen(klasse, r);
  };
  eintragen(51, &RSLES, &RSLOE);
  eintragen(52, &RLLES, &RLLOE);
  eintragen(53, &RPLES, &RPLOE);
  eintragen(54, &WSLES, &WSLOE);
  kzeichnen::RAHMEN_VORGABEN.sichern = &RS_SICHERN;
  kzeichnen::RAHMEN_VORGABEN.zurueck = &RS_ZURUECK;
}

}  // namespace krahmen
