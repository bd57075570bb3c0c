#include "shell/bildschirmmenue_aus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "graphics/bild_haken.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/layout.h"
#include "graphics/zeileneditor.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/projekt.h"
#include "platform/skript.h"
#include "shell/bildschirmmenue.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "shell/sysdatei.h"

namespace kshell {
KontextDienste KONTEXT;
}  // namespace kshell

void MENUAUS() {
  const MENUETABELLE_t& T = MENUETABELLE;
  GKCLWI();
  GKMENF();
  double r[4];
  GKMENR(r);
  double cw = 0, ch = 0, g = 0;
  GKTXMT(cw, ch, g);
  const double zeilenhoehe = ch + g;
  std::int64_t passen = 0;
  if (zeilenhoehe > 0) passen = std::int64_t(double(std::lround(r[3] - r[2]) + 1) / zeilenhoehe);
  const std::int64_t m = T.aktuell;
  if (passen > 0 && m >= 1 && m <= T.anzahl) {
    const std::int64_t n = std::min({T.zeilen[m], passen, kMenuezeilenMax});
    for (std::int64_t i = 1; i <= n; ++i) {
      const char b = T.befehl[m][i - 1][0];
      const gint farbe = i == 1 ? kMenueFarbeErste : (b == '>' || b == '#') ? kMenueFarbeWeiter : kMenueFarbeEintrag;
      GKMENT(std::string_view(T.label[m][i - 1], kMenueLabel), gint(kMenueLabel), i, farbe);
    }
  }
  GKCLGR();
}

namespace kshell {
namespace {

std::string text(std::int64_t nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

// The commands by element class: add like, change; for classes 31 to 33 the
// membrane variants follow. The command word is the name the command table
// gives the command (group, number) that draws or changes the class, so
// that a pick reaches the same command as the menus; the arguments after it
// answer its first prompts. A class whose command the table does not hold
// keeps the word of its text number.
struct Befehlsname {
  std::int64_t gruppe = 0, nummer = 0;
  const char* argumente = "";
};

struct Klassenbefehl {
  std::int64_t klasse;
  std::int64_t nr_add;
  const char* add;
  std::int64_t nr_aendern;
  const char* aendern;
  std::int64_t nr_add_m = 0;
  const char* add_m = nullptr;
  std::int64_t nr_aendern_m = 0;
  const char* aendern_m = nullptr;
  Befehlsname add_kmd{}, aendern_kmd{};
};

constexpr Klassenbefehl kBefehle[] = {
    {1, 863, "maaddieren", 0, nullptr, 0, nullptr, 0, nullptr, {11, 1}},
    {2, 866, "kaaddieren 1", 831, "kaaendern", 0, nullptr, 0, nullptr, {12, 1, "1"}, {12, 2}},
    {3, 867, "liaddieren", 832, "liaendern", 0, nullptr, 0, nullptr, {13, 1}, {13, 2}},
    {4, 868, "bmaddieren", 833, "bmaendern 1", 0, nullptr, 0, nullptr, {14, 1}, {14, 2, "1"}},
    {5, 869, "kraddieren", 834, "kraendern", 0, nullptr, 0, nullptr, {15, 1}, {15, 2}},
    {6, 870, "sfaddieren", 835, "sfaendern", 0, nullptr, 0, nullptr, {17, 1}, {17, 2}},
    {7, 871, "txaddieren", 836, "txaendern", 0, nullptr, 0, nullptr, {18, 1}, {18, 3}},
    {8, 872, "fladdieren", 837, "flaendern", 0, nullptr, 0, nullptr, {11, 7}, {11, 9}},
    {9, 873, "eladdieren", 838, "elaendern", 0, nullptr, 0, nullptr, {15, 3}, {15, 4}},
    {10, 874, "vaaddieren", 839, "vaaendern", 0, nullptr, 0, nullptr, {6, 4}, {6, 3}},
    {11, 875, "bfaddieren", 840, "bfaendern"},
    {12, 876, "azaddieren", 841, "azaendern"},
    {13, 877, "pzaddieren", 842, "pzaendern"},
    {14, 878, "vladdieren", 843, "vlaendern"},
    {15, 879, "vpaddieren", 844, "vpaendern"},
    {16, 880, "vfaddieren", 845, "vfaendern"},
    {17, 881, "mtaddieren", 846, "mtaendern"},
    {18, 882, "mfaddieren", 847, "mfaendern"},
    {19, 883, "kvaddieren", 848, "kvaendern", 0, nullptr, 0, nullptr, {11, 5}, {11, 14}},
    {21, 884, "fwaddieren", 849, "fwaendern 1"},
    {22, 885, "fwlager", 850, "fwaendern 2"},
    {23, 886, "fwlast", 851, "fwaendern 3"},
    {31, 887, "peaddieren", 852, "peaendern 1 1", 861, "pesaddieren", 860, "pesaendern 1 1"},
    {32, 888, "pladdieren", 853, "peaendern 2 1", 862, "plsaddieren", 897, "pesaendern 2 1"},
    {33, 889, "ppaddieren", 854, "peaendern 3 1", 895, "ppsaddieren", 896, "pesaendern 3 1"},
    {34, 890, "pbaddieren", 855, "peaendern 4 1"},
    {51, 891, "readdieren", 856, "reaendern"},
    {52, 892, "rladdieren", 857, "rlaendern"},
    {53, 893, "rpaddieren", 858, "rpaendern"},
    {54, 894, "wsaddieren", 859, "wsaendern"},
};

// The command as the command table names it, with its arguments; the text
// of the number when the table has no visible command (group, number).
std::string kommando(const Befehlsname& b, std::int64_t nr, std::string_view eingebaut) {
  if (b.gruppe > 0)
    for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
      const std::string_view n = kbase::trim_right(KOMMANDOTABELLE.name_von(i));
      if (KOMMANDOTABELLE.gruppe[i] != b.gruppe || KOMMANDOTABELLE.nummer[i] != b.nummer || n.empty() ||
          n[0] == '%')
        continue;
      return *b.argumente ? std::string(n) + " " + b.argumente : std::string(n);
    }
  return text(nr, eingebaut);
}

const Klassenbefehl* befehl_der_klasse(std::int64_t klasse) {
  for (const Klassenbefehl& b : kBefehle)
    if (b.klasse == klasse) return &b;
  return nullptr;
}

// The FE model kind of the plan: 1 = membrane.
bool membran() { return FE_MODELL.FE_MODELLART == 1; }

// x or y of the pick point in 15 characters with eight decimals; values too
// wide for the fixed form take the exponent form, which the prompts read
// back as well.
std::string koordinate(double v) {
  std::string s = kbase::fwrite("(F15.8)", {v});
  if (s.find('*') != std::string::npos) s = kbase::fwrite("(E15.8)", {v});
  return s;
}

// Steps common to every context command: a plan must be open; the
// element's scale becomes current. False: nothing to do.
bool vorbereiten(std::int64_t zeile) {
  if (CHECK(1) != 0) return false;
  std::int64_t massstab = 0;
  GETATTRIB(zeile, 9, massstab);
  if (massstab != kplan::aktueller_massstab()) {
    if (MASSTAB_SETZEN(massstab) == 1) return false;
    char zahl[64];
    std::snprintf(zahl, sizeof zahl, "%.1f", kplan::nenner(massstab));
    OUT24I(1, text(830, "Achtung: Aktueller Maßstab wurde umgestellt auf 1:") + zahl);
  }
  return true;
}

// The element's attribute word (and for a text its text values) becomes
// the preset of its class. False when the presets refuse it.
bool voreinstellen(std::int64_t zeile) {
  const std::int64_t typ = E_FELD.I(zeile, 1);
  std::int64_t wort = E_FELD.I(zeile, 2);
  double h = 0, e = 0, s = 0;
  std::int64_t f = 0, b = 0, i = 0, u = 0;
  std::int64_t leer = 0;
  ATT_VOREINST(3, typ, leer, h, e, s, f, b, i, u);
  if (typ / 10 == 7) kdb::textwerte_lesen(zeile, h, e, s, f, b, i, u);
  return ATT_VOREINST(2, typ, wort, h, e, s, f, b, i, u) != 1;
}

int addieren(std::int64_t zeile, double x, double y, std::string& befehl) {
  const std::int64_t klasse = E_FELD.I(zeile, 1) / 10;
  if (!voreinstellen(zeile)) return 1;
  SET_INILOC_PICK(x, y);
  if (klasse >= 35 && klasse <= 40) return 1;
  const Klassenbefehl* k = befehl_der_klasse(klasse);
  if (!k) return 0;
  if (klasse == 2) {
    std::int64_t p[2] = {0, 0};
    double ex[2] = {0, 0}, ey[2] = {0, 0};
    if (!KONTEXT.kales || KONTEXT.kales(zeile, p, ex, ey) != 0) return 1;
    // The edge's method: horizontal, vertical, else free.
    if (std::fabs(ey[0] - ey[1]) < 0.001)
      befehl = kommando({12, 1, "2"}, 864, "kaaddieren 2");
    else if (std::fabs(ex[0] - ex[1]) < 0.001)
      befehl = kommando({12, 1, "3"}, 865, "kaaddieren 3");
    else
      befehl = kommando(k->add_kmd, 866, "kaaddieren 1");
  } else if (k->add_m && membran()) {
    befehl = text(k->nr_add_m, k->add_m);
  } else {
    befehl = kommando(k->add_kmd, k->nr_add, k->add);
  }
  GKHIST(befehl);
  return 0;
}

// Command text, row, pick identifier, x and y.
std::string mit_element(const std::string& name, std::int64_t zeile, std::int64_t pickid, double x,
                        double y) {
  return name + " " + std::to_string(zeile) + " " + std::to_string(pickid) + " " + koordinate(x) + " " +
         koordinate(y);
}

int aendern(std::int64_t zeile, std::int64_t pickid, double x, double y, std::string& befehl) {
  const std::int64_t klasse = E_FELD.I(zeile, 1) / 10;
  if (klasse < 2 || (klasse >= 35 && klasse <= 40) || klasse > 54) return 1;
  const Klassenbefehl* k = befehl_der_klasse(klasse);
  if (!k || !k->aendern) return 0;
  if (klasse == 2) {
    befehl = kommando(k->aendern_kmd, 831, "kaaendern");
    GKHIST(befehl);
    return 0;
  }
  const std::string name = k->aendern_m && membran() ? text(k->nr_aendern_m, k->aendern_m)
                                                      : kommando(k->aendern_kmd, k->nr_aendern, k->aendern);
  befehl = mit_element(name, zeile, pickid, x, y);
  GKHIST(name);
  return 0;
}

}  // namespace

namespace {

// The context command; with `geraet` the point is a device position that is
// turned into world coordinates of the scale that is current once the
// element's scale has been switched to.
int kontext(std::int64_t code, std::int64_t zeile, std::int64_t pickid, double x, double y, bool geraet,
            std::string& befehl) {
  befehl.clear();
  if (code < kKontextAttribut3 || code > kKontextAddieren) return 1;
  if (!E_FELD_t::in_field(zeile) || E_FELD.I(zeile, 1) < 1) return 1;
  if (!vorbereiten(zeile)) return 1;
  if (geraet) {
    double wx = 0, wy = 0;
    GKDCWC(x, y, wx, wy, std::max<std::int64_t>(kplan::aktueller_massstab(), 0), 1);
    x = wx;
    y = wy;
  }
  if (code == kKontextAddieren) return addieren(zeile, x, y, befehl);
  SET_INILOC_PICK(x, y);
  if (code == kKontextAendern) return aendern(zeile, pickid, x, y, befehl);
  const std::string name = code == kKontextAttribut4 ? text(3741, "attribut 4") : text(3740, "attribut 3 1");
  befehl = mit_element(name, zeile, pickid, x, y);
  GKHIST(name);
  return 0;
}

}  // namespace

int kontextbefehl(std::int64_t code, std::int64_t zeile, std::int64_t pickid, double x, double y,
                  std::string& befehl) {
  return kontext(code, zeile, pickid, x, y, false, befehl);
}

int kontext_eingabe(std::int64_t code, std::int64_t zeile, std::int64_t pickid, double xd, double yd) {
  std::string befehl;
  if (kontext(code, zeile, pickid, xd, yd, true, befehl) != 0) return 1;
  zeile_einfuegen(befehl);
  return 0;
}

void zeile_einfuegen(const std::string& befehl) {
  auto& z = KOMMANDOZEILE;
  if (z.lesepos > z.laenge) {
    z.setzen("");
    z.lesepos = 1;
    z.laenge = 0;
  }
  const std::string_view b = kbase::trim_right(befehl);
  if (b.empty()) return;
  protokoll("EINGABE: " + std::string(b));
  // The text and one blank go in front of what is still to be read; a line
  // without room for them keeps what it holds.
  std::string t(b);
  t += ' ';
  if (z.laenge + std::int64_t(t.size()) > kKommandozeileLaenge) {
    OUT24(kbase::L1("Kommandozeile ist voll"));
    return;
  }
  const std::int64_t p = std::max<std::int64_t>(z.lesepos, 1);
  std::string rest(z.text + p - 1, std::size_t(kKommandozeileLaenge - (p - 1)));
  std::string neu = t + rest;
  neu.resize(std::size_t(kKommandozeileLaenge - (p - 1)), ' ');
  std::copy(neu.begin(), neu.end(), z.text + p - 1);
  z.laenge = std::int64_t(kbase::used_length(z.sicht()));
}

int menuedatei_waehlen() {
  std::string name;
  for (;;) {
    if (!DIALOG.bsname || DIALOG.bsname(text(434, "Dateiname"), name, 80) != 0) return 0;
    if (TDATNAM(name) == 0) break;
  }
  const std::string pfad = std::string(kbase::trim_right(name)) + ".CAD";
  std::string meldung;
  if (menuedatei_lesen(pfad, &meldung) != 0) {
    OUT24(meldung.empty() ? detail::nicht_gelesen_text(pfad, text(436, "Datei existiert nicht")) : meldung);
    return 1;
  }
  if (TABLETT_MODUS == 0) {
    GKMENL();
    MENUAUS();
  }
  return 0;
}

void menue_anmelden() {
  SCHLEIFE.menueaus = &MENUAUS;
  kgks::PLAN.menuaus = &MENUAUS;
  SCHLEIFE.menuedatei = &menuedatei_waehlen;
  DIALOG.menuaus = &MENUAUS;
}

}  // namespace kshell
