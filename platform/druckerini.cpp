#include "platform/druckerini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/base/textdatei.h"
#include "core/base/winpath.h"

namespace kshell {

const std::vector<Papierformat>& papierformate() {
  static const std::vector<Papierformat> tabelle = {
      {1, "Letter", 215.9, 279.4}, {5, "Legal", 215.9, 355.6}, {8, "A3", 297, 420},
      {9, "A4", 210, 297},         {11, "A5", 148, 210},       {28, "C5", 162, 229},
      {29, "C3", 324, 458},        {30, "C4", 229, 324},       {31, "C6", 114, 162},
      {34, "B5", 176, 250},        {42, "B4", 250, 353},       {66, "A2", 420, 594},
      {70, "A6", 105, 148},        {257, "A1", 594, 841},      {258, "A0", 841, 1189},
      {259, "B3", 353, 500},       {260, "B2", 500, 707},      {261, "B1", 707, 1000},
      {262, "B0", 1000, 1414},     {263, "2A0", 1189, 1682},   {264, "4A0", 1682, 2378},
  };
  return tabelle;
}

const Papierformat* papierformat_code(int code) {
  for (const Papierformat& p : papierformate())
    if (p.code == code) return &p;
  return nullptr;
}

const Papierformat* papierformat_name(std::string_view name) {
  for (const Papierformat& p : papierformate()) {
    if (kbase::equal_nocase(p.name, name)) return &p;
  }
  return nullptr;
}

const Papierformat* papierformat_mass(double breite_mm, double hoehe_mm) {
  const double k = std::min(breite_mm, hoehe_mm), l = std::max(breite_mm, hoehe_mm);
  for (const Papierformat& p : papierformate())
    if (std::fabs(p.kurz - k) <= 1.0 && std::fabs(p.lang - l) <= 1.0) return &p;
  return nullptr;
}

namespace {
int* feld(Druckereinstellungen& e, int i) {
  int* f[11] = {&e.ausrichtung, &e.papier, &e.qualitaet, &e.kopien, &e.farbe, &e.duplex,
                &e.quelle, &e.raster, &e.medium, &e.truetype, &e.sortieren};
  return f[i];
}
}  // namespace

bool druckerini_lesen(const std::string& pfad, Druckereinstellungen& e) {
  // As the user's editor may have written it (a control character becomes
  // '?').
  kbase::Textleser f(pfad, 64);
  if (!f.offen()) return false;
  std::string zeile;
  if (!f.next(zeile, kDruckernameLaenge)) return true;
  e.name = zeile;
  for (int i = 0; i < 11 && f.next(zeile); ++i) {
    const char* a = zeile.c_str();
    char* ende = nullptr;
    long v = std::strtol(a, &ende, 10);
    if (ende == a || v < -2147483647L || v > 2147483647L) continue;
    *feld(e, i) = int(v);
  }
  return true;
}

std::string druckerini_inhalt(const Druckereinstellungen& e) {
  std::string inhalt = e.name.substr(0, kDruckernameLaenge) + '\n';
  Druckereinstellungen k = e;
  for (int i = 0; i < 11; ++i) inhalt += std::to_string(*feld(k, i)) + '\n';
  return inhalt;
}

}  // namespace kshell
