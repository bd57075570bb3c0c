#include "plans/info.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/recfile_typed.h"
#include "core/base/sysservice.h"
#include "core/base/systime.h"
#include "core/base/trace.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "graphics/bildaufbau.h"
#include "graphics/layout.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/feldlisten.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/planverzeichnis.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "platform/zeichnen.h"

using namespace kplan;
using kbase::detail::edit_fixed;
using kbase::detail::edit_integer;

namespace {

struct Vorgaben {
  std::int64_t haupt = 1, system = 2, test = 3, prozessoren = 8, zeit = 4, trace = 2;
};
Vorgaben V;

constexpr double kOperanden[8] = {23.45683477, 78.876367754, 98.87367754, 7.87367754,
                                  2.45683477,  781.876367754, 985.87367754, 1.87367754};

std::int64_t jetzt() {
  std::int64_t t = 0;
  ZEIT_HS(t);
  return t;
}

std::string I(std::int64_t v, int w) { return edit_integer(v, w, -1, false); }

std::string ohne_blanks_vorn(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a);
}

std::string massstab_text(std::int64_t s) {
  const std::size_t k = static_cast<std::size_t>(std::clamp<std::int64_t>(s, 0, 12));
  return text_nr(1264, "Maßstab 1:") + ohne_blanks_vorn(edit_fixed(PLAN_MASSSTAEBE.nenner[k], 12, 1, 0, false));
}

int system_info() {
  std::int64_t w = V.system;
  if (wahl(text_nr(434, "Info_System"),
           {text_nr(435, "Punkte"), text_nr(436, "Elemente"), text_nr(437, "Texte"), text_nr(438, "Varianten"),
            text_nr(439, "Datensätze"), text_nr(3083, "Datei-Inhaltsverzeichnis")},
           w) != 0 ||
      w < 1 || w > 6)
    return 0;
  V.system = w;
  std::string t;
  switch (w) {
    case 1: t = "Anzahl Punkte: max." + I(kdb::kPointRows, 6) + " vorh. " + I(P_FELD.anzahl, 6); break;
    case 2: t = "Anzahl Elemente: max." + I(kdb::kElemRows, 6) + " vorh. " + I(E_FELD.anzahl, 6); break;
    case 3: t = "Anzahl Texte: max." + I(kdb::kTextLines, 5) + " vorh. " + I(T_FELD.anzahl, 5); break;
    case 4:
      t = "Anzahl Variantenparameter: max." + I(kdb::kParamsMax, 5) + " vorh. " + I(PARAMETERFELD.anzahl, 5);
      break;
    case 5: {
      std::int64_t kap = 0, n = 0;
      double version = 0;
      int r = 1;
      if (kplan::ungestoert_lesen(PROJEKTPFADE.projektdatei,
                                  [&] { r = DB_OEFFNEN_INFO(PROJEKTPFADE.projektdatei, kap, n, version); }) != 0 ||
          r != 0)
        return 1;
      t = "Anzahl Datensätze: max." + I(kap, 5) + " vorh. " + I(n, 5) + "   DB_Version:" +
          edit_fixed(version, 6, 2, 0, false);
      t = kbase::L1(t);
      break;
    }
    default: {
      const std::string pfad = temp_ordner() + "inhalt.deb";
      kbase::unit_options opt;
      opt.status = kbase::unit_status::replace;
      const int u = 61;
      if (kbase::unit_open(u, pfad, opt) != 0) return 1;
      int r = 1;
      // A listing begun again after a save of another program starts afresh.
      const int g = kplan::ungestoert_lesen(PROJEKTPFADE.projektdatei, [&] {
        (void)kbase::unit_rewind(u);
        (void)kbase::unit_truncate(u, 0);
        r = DB_LISTE(PROJEKTPFADE.projektdatei, u);
      });
      kbase::unit_close(u);
      if (g != 0 || r != 0) return 1;
      info(text_nr(3084, "Daten stehen in inhalt.deb"));
      return 0;
    }
  }
  meldung_text(t);
  return 0;
}

int element_info() {
  for (;;) {
    std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(text_nr(440, "Element picken"), row, typ, id, ob, gr) != 0) return 0;
    if (!E_FELD.in_use_range(row)) continue;
    std::int64_t s = 0;
    INTGET(E_FELD.I(row, 2), 6, s);
    char name[41];
    std::fill(std::begin(name), std::end(name), ' ');
    ELTYP_NAME(E_FELD.typ(row), name, 40);
    std::string folie;
    Q_FOLIENTEXT(E_FELD.I(row, 6), folie);
    info(massstab_text(s) + "  " + text_nr(917, "Typ") + " " + std::string(kbase::trim_right(std::string_view(name, 40))) +
         "  " + text_nr(656, "Folie") + " " + std::string(kbase::trim_right(folie)) + "  " + text_nr(518, "Objekt") +
         " " + std::to_string(E_FELD.I(row, 12)) + "  " + text_nr(3749, "Gruppe") + " " +
         std::to_string(E_FELD.I(row, 13)));
  }
}

int zeichen_info() {
  for (;;) {
    std::string t;
    if (text(text_nr(3085, "Textzeichen eingeben"), t, 1) != 0) return 0;
    const unsigned char c = t.empty() ? ' ' : static_cast<unsigned char>(t[0]);
    meldung_text(text_nr(3086, "Zeichennummer =") + " " + std::to_string(c));
  }
}

int punkt_info() {
  info(text_nr(3087, "alle abhängigen Elemente werden selektiert"));
  for (;;) {
    double x = 0, y = 0;
    std::int64_t zeile = 0, p = 0;
    if (BSFANG(text_nr(3088, "Punkt angeben"), x, y, zeile, 0.0, 0.0, 1) != 0) return 0;
    PKTSUCH(x, y, kdb::current_scale(), p);
    if (p <= 0) PKTSUCH(x, y, 0, p);
    if (p <= 0) continue;
    std::int64_t n = 0;
    PTEST(p, n, 2, 0);
    info(massstab_text(P_FELD.I(p, 2)) + "  " + text_nr(3750, "Punktbezüge") + " " + std::to_string(P_FELD.I(p, 4)) +
         "  " + text_nr(3751, "abh.Elemente") + " " + std::to_string(n) + "  x " +
         ohne_blanks_vorn(edit_fixed(P_FELD.X(p), 20, 4, 0, false)) + "m  y " +
         ohne_blanks_vorn(edit_fixed(P_FELD.Y(p), 20, 4, 0, false)) + "m");
    if (AELEM(1) != 0) return 1;
  }
}

int leistung() {
  std::int64_t w = V.test;
  if (wahl(text_nr(3460, "Rechenleistung"),
           {text_nr(3461, "Gleitkomma-Multiplikation"), text_nr(3462, "Ganzzahl-Multiplikation"),
            text_nr(3463, "Grafik-Linien"), "Frames", "Redraw"},
           w) != 0 ||
      w < 1 || w > 5)
    return 0;
  V.test = w;
  if (w <= 3) {
    double p = static_cast<double>(V.prozessoren);
    if (reald(text_nr(3466, "Wieviele Prozessoren sollen max. benutzt werden?"), p, 1, 8, 0) != 0) return 1;
    V.prozessoren = std::clamp<std::int64_t>(static_cast<std::int64_t>(p), 1, 8);
  } else {
    V.prozessoren = 1;
  }
  if (w <= 4) {
    double z = static_cast<double>(V.zeit);
    if (reald(text_nr(3465, "Testzeit (sec.)"), z, 4, 100, 0) != 0) return 1;
    V.zeit = std::clamp<std::int64_t>(static_cast<std::int64_t>(z), 4, 100);
  } else {
    V.zeit = 1;
  }
  prompt_zeile(text_nr(3464, "Bitte kurz warten"));
  const std::int64_t grenze = V.zeit * 100, proz = V.prozessoren;
  Leistungsslots slots{};
  const std::int64_t start = jetzt();
  const std::int64_t ops[5] = {1000000, 1000000, 1000, 1, 0};
  if (w == 1 || w == 2) {
    std::vector<std::thread> faeden;
    for (int k = 1; k <= 8; ++k) {
      if (k > proz) continue;
      faeden.emplace_back([&, k] {
        auto& s = slots[static_cast<std::size_t>(k - 1)];
        if (w == 1)
          LEISTUNG_GLEITKOMMA(k, start, grenze, kOperanden[k - 1], s);
        else
          LEISTUNG_GANZZAHL(k, start, grenze, proz, s);
      });
    }
    for (auto& f : faeden) f.join();
  } else if (w == 3) {
    double r[4];
    GKGRRE(r);
    LEISTUNG_LINIEN(start, grenze, proz, r, slots);
  } else if (w == 4) {
    while (jetzt() - start < grenze) {
      W_BILD_KOPIEREN();
      ++slots[0].zaehler;
    }
  } else {
    if (REDRAW() != 0) return 1;
    meldung_text("Time in milli-seconds: " + std::to_string((jetzt() - start) * 10));
    return 0;
  }
  std::int64_t summe = 0;
  for (const auto& s : slots) summe += s.zaehler;
  std::string t = text_nr(3729, "Anzahl Operationen in 1 Sekunde (gesamt, Kerne 1-8):") + " " +
                  std::to_string(summe / V.zeit) + "    ";
  for (std::size_t k = 0; k < slots.size(); ++k) t += (k ? "  " : "") + std::to_string(slots[k].zaehler / V.zeit);
  t += "  x  " + std::to_string(ops[w - 1]);
  if (w == 3 || w == 4) {
    std::int32_t m = 1;
    BILDINIT(m);
  }
  meldung_text(t);
  return 0;
}

}  // namespace

void LEISTUNG_GLEITKOMMA(int, std::int64_t start, std::int64_t grenze, double operand, kplan::LeistungsSlot& s) {
  s.zeit = jetzt();
  const double a = operand * operand;
  while (s.zeit - start < grenze) {
    ++s.zaehler;
    volatile double r = 0;
    for (int i = 1; i <= 1000000; ++i) r = i * a;
    s.ergebnis = r;
    s.zeit = jetzt();
  }
}

void LEISTUNG_GANZZAHL(int, std::int64_t start, std::int64_t grenze, std::int64_t prozessoren,
                       kplan::LeistungsSlot& s) {
  s.zeit = jetzt();
  while (s.zeit - start < grenze) {
    ++s.zaehler;
    const std::uint64_t c = static_cast<std::uint64_t>(s.zaehler);
    s.ganz = static_cast<std::int64_t>((c * 1000000u) * (static_cast<std::uint64_t>(prozessoren) * c));
    s.zeit = jetzt();
  }
}

void LEISTUNG_LINIEN(std::int64_t start, std::int64_t grenze, std::int64_t prozessoren, const double rechteck[4],
                     kplan::Leistungsslots& slots) {
  // The lines are drawn on this thread only (the screen driver is not
  // shared between threads); the repetitions go to the slots of the
  // processors asked for in turn.
  const std::int64_t n = std::clamp<std::int64_t>(prozessoren, 1, static_cast<std::int64_t>(slots.size()));
  for (std::int64_t k = 0;; ++k) {
    auto& s = slots[static_cast<std::size_t>(k % n)];
    s.zeit = jetzt();
    if (s.zeit - start >= grenze) break;
    ++s.zaehler;
    for (int i = 0; i < 1000; ++i) W_LINIE(rechteck[0], rechteck[2], rechteck[1], rechteck[3], 1);
  }
}

int PLATTENSPEICHER_INFO() {
  const std::int64_t noetig = std::max<std::int64_t>(
      1, (2 * (120 * E_FELD.anzahl + 56 * P_FELD.anzahl + 80 * T_FELD.anzahl) + 100000) / 1000000);
  std::string ordner(1024, ' ');
  Q_AKTVERZ(ordner);
  std::int64_t frei = 0, gesamt = 0;
  Q_PLATTENPLATZ(kbase::trim_right(ordner), frei, gesamt);
  meldung_text(text_nr(445, "Plattenspeicher(MBytes) frei:") + " " + std::to_string(frei) +
               text_nr(446, "  erforderlich:") + " " + std::to_string(noetig) + text_nr(3123, "  gesamt:") + " " +
               std::to_string(gesamt) + " MB");
  return 0;
}

int INFO() {
  if (CHECK(11) != 0) return 1;
  std::int64_t w = V.haupt;
  if (wahl(text_nr(430, "Info"),
           {text_nr(431, "System"), text_nr(432, "Element"), text_nr(433, "Plattenspeicher"),
            text_nr(3081, "Zeichensatz"), text_nr(3082, "Punkt"), text_nr(3460, "Rechenleistung")},
           w) != 0 ||
      w < 1 || w > 6)
    return 0;
  V.haupt = w;
  switch (w) {
    case 1: return system_info();
    case 2: return element_info();
    case 3: return PLATTENSPEICHER_INFO();
    case 4: return zeichen_info();
    case 5: return punkt_info();
    default: return leistung();
  }
}

int TRACE_KMD() {
  std::int64_t ja = 0;
  if (ja_nein("Trace ?", ja) != 0) return 0;
  if (ja != 1) {
    TINIT(0, 0, " ", 0);
    return 0;
  }
  std::int64_t typ = V.trace;
  if (wahl("Trace_Typ", {"ohne_Parameter", "mit_Parameter"}, typ) != 0 || typ < 1 || typ > 2) return 0;
  V.trace = typ;
  std::string name = "trace.dat";
  if (name_frage("Dateiname", name, 80) != 0) return 0;
  TINIT(CSYSI4.einheit_trace, 1, temp_ordner() + std::string(kbase::trim_right(name)), typ);
  return 0;
}

void kplan::adressen_umspeichern(std::istream& ein, std::ostream& aus) {
  bool nach_leerzeile = false, name_offen = false;
  std::string name;
  for (std::string zeile; std::getline(ein, zeile);) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (zeile.size() > 80) zeile.resize(80);
    const auto erstes = zeile.find_first_not_of(' ');
    if (erstes == std::string::npos) {
      nach_leerzeile = true;
      continue;
    }
    if (nach_leerzeile) {
      // The line after a blank line names the block: its text after the
      // first blank (a title before the name).
      const auto blank = zeile.find(' ');
      name = blank == std::string::npos ? std::string() : zeile.substr(blank + 1, 50);
      name_offen = true;
      nach_leerzeile = false;
    }
    if (name_offen && zeile.find('@') != std::string::npos) {
      aus << kbase::trim_right(name) << ',' << kbase::trim_right(std::string_view(zeile).substr(erstes, 50)) << '\n';
      name_offen = false;
    }
  }
}

int TEXTDATEI_UMSPEICHERN() {
  auto waehlen = [](std::string_view titel) {
    std::string feld(1024, ' ');
    W_DATEIWAHL(feld.data(), int(feld.size()), 99, titel.data(), int(titel.size()));
    return std::string(kbase::trim_right(feld));
  };
  const std::string quelle = waehlen("Datei 1"), ziel = waehlen("Datei 2");
  std::ifstream ein;
  if (!quelle.empty()) ein.open(kbase::native_path(quelle), std::ios::binary);
  if (!ein || ziel.empty()) {
    meldung(0, "Fehler beim Dateiöffnen");
    return 1;
  }
  // The list replaces the second file only when it is whole.
  std::ostringstream aus;
  kplan::adressen_umspeichern(ein, aus);
  return kdialog::datei_ausgeben(ziel, aus.str(), ziel, &meldung_text) == 0 ? 0 : 1;
}
