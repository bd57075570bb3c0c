// The program's wiring: after exactly the registrations the program's entry
// runs, every entry of every hook table is filled, or it is listed with the
// subsystem that will fill it (kshell::spaeter_gefuellt). The entries of a
// table are taken from its declaration in the header, so that an entry added
// later is checked without a change here; the table's size must match the
// entries found. Every element class has its read, draw and delete routine
// from the start-up, or its owner is listed.
#include "shell/verdrahtung.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_blatt.h"
#include "construction/filigran_plan.h"
#include "construction/flaechenbewehrung.h"
#include "construction/fundament.h"
#include "construction/profiltabellen.h"
#include "construction/zeichenhilfen.h"
#include "core/base/fmreport.h"
#include "core/base/journal.h"
#include "core/base/recfile.h"
#include "core/base/sysservice.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "core/system/dialog_haken.h"
#include "core/system/fe_modell.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/fachwerk.h"
#include "detailing/mattenbefehle.h"
#include "detailing/sl_listen.h"
#include "detailing/stabbefehle.h"
#include "detailing/stahlliste.h"
#include "dialogue/bild_haken.h"
#include "drawing/fonttabelle.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/punktaendern.h"
#include "drawing/transformieren.h"
#include "fe/auswertung/kommando.h"
#include "fe/berechnung/rahmen_export.h"
#include "fe/modell/befehle.h"
#include "fe/modell/start.h"
#include "frame/auswertung.h"
#include "frame/befehlshilfe.h"
#include "frame/knoten_vereinen.h"
#include "frame/lagerbefehle.h"
#include "frame/lastbefehle.h"
#include "frame/stabbefehle.h"
#include "frame/treiber.h"
#include "frame/wandscheiben.h"
#include "graphics/bild_haken.h"
#include "graphics/fontwerkzeug.h"
#include "graphics/gks_haken.h"
#include "plans/altdaten.h"
#include "plans/plandienste.h"
#include "plans/plotten.h"
#include "plans/variante.h"
#include "platform/eingabe.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "platform/sprache.h"
#include "platform/text.h"
#include "platform/zeichnen.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "shell/bildschirmmenue_aus.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandoschleife.h"
#include "shell/planvoreinstellungen.h"
#include "shell/programminit.h"
#include "shell/tablett.h"
#include "shell/texte.h"
#include "shell/zeichensatz.h"

namespace {

std::string quelle(const std::string& pfad) {
  std::ifstream f(std::string(KALMO_TEST_DATA) + "/../" + pfad);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The names of the function-pointer members of struct `name`, in order.
std::vector<std::string> eintraege(const std::string& header, const std::string& name,
                                   const std::map<std::string, std::size_t>& felder = {}) {
  const std::string text = quelle(header);
  const std::regex kopf("struct\\s+" + name + "\\s*\\{");
  std::smatch m;
  if (!std::regex_search(text, m, kopf)) return {};
  std::size_t i = std::size_t(m.position(0) + m.length(0));
  int tiefe = 1;
  const std::size_t anfang = i;
  for (; i < text.size() && tiefe > 0; ++i) {
    if (text[i] == '{') ++tiefe;
    if (text[i] == '}') --tiefe;
  }
  std::string rumpf = text.substr(anfang, i - anfang);
  // Comments name routines too: drop them.
  rumpf = std::regex_replace(rumpf, std::regex("//[^\n]*"), "");
  std::vector<std::string> namen;
  // "(*name)(" or an array of routines "(*name[n])(", whose length the
  // table gives (felder), each element named "name[i]".
  const std::regex zeiger("\\(\\s*\\*\\s*(\\w+)\\s*(\\[[^\\]]*\\])?\\s*\\)\\s*\\(");
  for (auto it = std::sregex_iterator(rumpf.begin(), rumpf.end(), zeiger); it != std::sregex_iterator(); ++it) {
    const std::string n = (*it)[1];
    if (!(*it)[2].matched) {
      namen.push_back(n);
      continue;
    }
    const auto f = felder.find(n);
    const std::size_t laenge = f == felder.end() ? 0 : f->second;
    for (std::size_t i = 0; i < laenge; ++i) namen.push_back(n + "[" + std::to_string(i) + "]");
  }
  return namen;
}

struct Tabelle {
  std::string name, header, typ;
  const void* adresse;
  std::size_t groesse;
  std::function<void()> leeren;  // back to its declared start values
  std::map<std::string, std::size_t> felder;
};

template <class T>
Tabelle tabelle(std::string name, std::string header, std::string typ, T& t,
                std::map<std::string, std::size_t> felder = {}) {
  return {std::move(name), std::move(header), std::move(typ), &t, sizeof(T), [&t] { t = T{}; }, std::move(felder)};
}

// Every table whose members are all routine pointers. The window library's
// own tables (the window, input, text and dialog hooks of platform/) are
// filled by W_START when the window exists and are not part of the wiring.
std::vector<Tabelle> tabellen() {
  auto& sr = kshell::STARTROUTINEN;
  return {
      tabelle("kdb::svc", "core/drawdb/services.h", "services", kdb::svc),
      tabelle("kdb::psvc", "core/drawdb/planhooks.h", "plan_services", kdb::psvc),
      tabelle("kdb::EINSPEICHERN", "core/drawdb/dispatch.h", "einspeicher_routinen", kdb::EINSPEICHERN),
      tabelle("kbase::system_hooks()", "core/base/sysservice.h", "SystemHooks", kbase::system_hooks()),
      tabelle("kdialog::HAKEN", "core/system/dialog_haken.h", "Haken", kdialog::HAKEN),
      tabelle("kgks::KERN", "graphics/gks_haken.h", "KernHaken", kgks::KERN),
      tabelle("kgks::SHELL", "graphics/gks_haken.h", "ShellHaken", kgks::SHELL),
      tabelle("kgks::PLAN", "graphics/bild_haken.h", "PlanDienste", kgks::PLAN),
      tabelle("kgks::ZEICHNUNG", "graphics/fontwerkzeug.h", "ZeichnungHaken", kgks::ZEICHNUNG),
      tabelle("kdialog::BILD", "dialogue/bild_haken.h", "BildHaken", kdialog::BILD),
      tabelle("kplan::ALTDATEN", "plans/altdaten.h", "altdaten_t", kplan::ALTDATEN),
      tabelle("kplan::eingabe", "plans/plandienste.h", "eingabe_t", kplan::eingabe),
      tabelle("kplan::PLOT_DIENSTE", "plans/plotten.h", "plot_dienste_t", kplan::PLOT_DIENSTE),
      tabelle("kplan::VARIANTEN_DIENSTE", "plans/variante.h", "varianten_dienste_t", kplan::VARIANTEN_DIENSTE),
      tabelle("kshell::STARTROUTINEN", "shell/programminit.h", "StartRoutinen", sr,
              {{"katalog", std::size(sr.katalog)}, {"modul", std::size(sr.modul)}}),
      tabelle("kshell::SCHLEIFE", "shell/kommandoschleife.h", "SchleifenDienste", kshell::SCHLEIFE),
      tabelle("kshell::DIALOG", "shell/dialog_zugang.h", "DialogZugang", kshell::DIALOG),
      tabelle("kshell::PLANVOREIN", "shell/planvoreinstellungen.h", "PlanvoreinDienste", kshell::PLANVOREIN),
      tabelle("TEXTDATEIEN", "shell/texte.h", "TextdateienZugang", TEXTDATEIEN),
      tabelle("ZEICHENSATZ", "shell/zeichensatz.h", "ZeichensatzZugang", ZEICHENSATZ),
      tabelle("kshell::TABLETT", "shell/tablett.h", "TablettDienste", kshell::TABLETT),
      tabelle("kshell::KONTEXT", "shell/bildschirmmenue_aus.h", "KontextDienste", kshell::KONTEXT),
      tabelle("kshell::KERN_MENUE", "platform/menue.h", "KernMenue", kshell::KERN_MENUE),
      tabelle("kshell::KERN_SPRACHE", "platform/sprache.h", "KernSprache", kshell::KERN_SPRACHE),
      tabelle("kshell::START", "platform/qt/plattform.h", "StartHaken", kshell::START),
      tabelle("kzeichnen::DXF_SCHREIBER", "drawing/gemeinsam.h", "DxfSchreiber", kzeichnen::DXF_SCHREIBER),
      tabelle("kzeichnen::NACHBARN", "drawing/linien.h", "Nachbarn", kzeichnen::NACHBARN),
      tabelle("kzeichnen::FONTDATEIEN", "drawing/fonttabelle.h", "FontDateien", kzeichnen::FONTDATEIEN),
      tabelle("kstb::MODULE", "design/stbq.h", "Modulhaken", kstb::MODULE),
      tabelle("kmatten::DIENSTE", "reinforcement/meshes/mattenkatalog.h", "MattenDienste", kmatten::DIENSTE),
      tabelle("kmatten::LISTENDIENSTE", "reinforcement/meshes/liste.h", "ListenDienste", kmatten::LISTENDIENSTE),
      tabelle("kmatten::MATTENLISTE", "reinforcement/meshes/mattenliste.h", "MattenlisteDienste", kmatten::MATTENLISTE),
      tabelle("kzeichnen::RAHMEN_VORGABEN", "drawing/transformieren.h", "RahmenVorgaben", kzeichnen::RAHMEN_VORGABEN),
      tabelle("kstb::DIENSTE", "design/stb_zustand.h", "StbDienste", kstb::DIENSTE),
      tabelle("kbew::BEW_DIENSTE", "reinforcement/bars/biegeform.h", "BewDienste", kbew::BEW_DIENSTE),
      tabelle("kbew::STAHLLISTE", "reinforcement/bars/verlegedaten.h", "StahllisteDienste", kbew::STAHLLISTE),
      tabelle("kstb::SL_NACHBARN", "detailing/stahlliste.h", "StahllisteNachbarn", kstb::SL_NACHBARN),
      tabelle("kstb::SL_AUSGABE_DIENSTE", "detailing/sl_listen.h", "SlAusgabeDienste", kstb::SL_AUSGABE_DIENSTE),
      tabelle("kbau::PROFIL_DIENSTE", "construction/profiltabellen.h", "ProfilDienste", kbau::PROFIL_DIENSTE),
      tabelle("kdw::STATIK_BEFEHLE", "design/werkzeuge/duennwandig_befehl.h", "StatikBefehle", kdw::STATIK_BEFEHLE),
      tabelle("kfw::RAHMEN", "design/werkzeuge/fachwerk.h", "RahmenDienst", kfw::RAHMEN),
      tabelle("krahmen::ERGEBNIS_ANZEIGE", "frame/befehlshilfe.h", "ErgebnisAnzeige", krahmen::ERGEBNIS_ANZEIGE),
      tabelle("kfe::AUSWERTUNG", "fe/modell/start.h", "AuswertungsHaken", kfe::AUSWERTUNG),
  };
}

bool gefuellt(const void* adresse, std::size_t k) {
  void* p = nullptr;
  std::memcpy(&p, static_cast<const char*>(adresse) + k * sizeof(void*), sizeof p);
  return p != nullptr;
}

// The tables with other members and the single routine pointers: by name.
struct Einzel {
  std::string tabelle, eintrag;
  bool voll;
};
std::vector<Einzel> einzelne() {
  const auto& f = detail::fm_report;
  return {
      {"kbase::db_print_services", "druck_leer", kbase::db_print_services.druck_leer != nullptr},
      {"detail::fm_report", "gkserr", f.gkserr != nullptr},
      {"detail::fm_report", "gksierr", f.gksierr != nullptr},
      {"detail::fm_report", "gksinfo", f.gksinfo != nullptr},
      {"detail::fm_report", "gkstinfo", f.gkstinfo != nullptr},
      {"kshell::kommando_schleife_haken", "", kshell::kommando_schleife_haken != nullptr},
      {"kshell::fontliste_haken", "", kshell::fontliste_haken != nullptr},
      {"kshell::etxt_haken", "", kshell::etxt_haken != nullptr},
      {"kbase::journal_report", "", kbase::journal_report != nullptr},
  };
}

bool gelistet(const std::string& t, const std::string& e) {
  for (const auto& s : kshell::spaeter_gefuellt())
    if (s.tabelle == t && (s.eintrag == e || s.eintrag == "*")) return true;
  return false;
}

// The element classes: the class (type / 10) of every live element type.
std::set<int> elementklassen() {
  using namespace kdb;
  std::set<int> k;
  for (const std::int64_t t :
       {TYP_MARKE, TYP_KANTE, TYP_LINIE, TYP_BEMASSUNG, TYP_KREIS, TYP_SCHRAFFUR, TYP_TEXT, TYP_FLAECHE,
        TYP_ELLIPSE, TYP_PARAMETER, TYP_BIEGEFORM, TYP_BIEGEMATTE, TYP_AUSZUG, TYP_POSITION, TYP_VERLEGELINIE,
        TYP_VERLEGEPOS, TYP_VERLEGEFLAECHE, TYP_MATTE, TYP_MATTENFLAECHE, TYP_KURVE, TYP_FW_STAB, TYP_FW_LAGER,
        TYP_FW_LAST, TYP_FE_ELEMENT, TYP_FE_LAGER, TYP_FE_LAST, TYP_FE_BALKEN, TYP_FE_350, TYP_FE_360, TYP_FE_370,
        TYP_FE_380, TYP_FE_390, TYP_FE_WANDLINIE, TYP_RAHMEN_DATEN1, TYP_RAHMEN_DATEN2, TYP_STAB,
        TYP_RAHMEN_LAGER, TYP_RAHMEN_LAST, TYP_WANDSCHEIBE, TYP_DATEN})
    if (t <= kMaxLiveType) k.insert(int(t / 10));
  return k;
}
// The read, draw and delete routines of a class: filled or not.
std::vector<std::pair<std::string, bool>> klassenroutinen(int c) {
  const auto& k = kdb::KLASSEN[std::size_t(c)];
  return {{"les", k.les != nullptr}, {"aus", k.aus != nullptr}, {"loe", k.loe != nullptr}};
}

// The class tables of the editing commands: by type, for the types each
// handles. An entry is filled when the class has any routine there.
struct Klassentabelle {
  std::string name;
  std::vector<std::int64_t> typen;
  std::function<bool(std::int64_t)> gefuellt;
};
std::vector<std::int64_t> fe_befehle() {
  std::vector<std::int64_t> n;
  for (std::int64_t k = 1; k <= kfe::kFeBefehle; ++k)
    if (!kfe::fe_befehl_luecke(k)) n.push_back(k);
  return n;
}

std::vector<std::int64_t> ausw_befehle() {
  std::vector<std::int64_t> n;
  for (std::int64_t k = 1; k <= kausw::kBefehleMax; ++k)
    if (!kausw::befehl_luecke(k)) n.push_back(k);
  return n;
}

// The types of kzeichnen::ABBILDTYPEN that have a copy routine (kopie), or
// an in-place rule: every type whose copy maps values of its own has one.
std::vector<std::int64_t> abbildtypen(bool kopie) {
  using kzeichnen::Abbild;
  std::vector<std::int64_t> t;
  for (const auto& a : kzeichnen::ABBILDTYPEN)
    if (kopie ? a.art != Abbild::ort : a.art != Abbild::punkte) t.push_back(a.typ);
  return t;
}

std::vector<Klassentabelle> klassentabellen() {
  using namespace kzeichnen;
  return {
      // One list of types: the copy routines and the in-place rules.
      {"kzeichnen::KOPIERKLASSEN.kopieren", abbildtypen(true),
       [](std::int64_t t) { return KOPIERKLASSEN[std::size_t(t)].kopieren != nullptr; }},
      {"kzeichnen::KOPIERKLASSEN.nachfuehren", abbildtypen(false),
       [](std::int64_t t) { return KOPIERKLASSEN[std::size_t(t)].nachfuehren != nullptr; }},
      // The FE commands of group 29 (2 and 11 are no commands).
      {"kfe::FE_BEFEHLE", fe_befehle(),
       [](std::int64_t n) { return kfe::FE_BEFEHLE[std::size_t(n)].routine != nullptr; }},
      // The evaluation commands of group 33 (25, 30-32, 34, 37, 49 are none).
      {"kausw::AUSW_BEFEHLE", ausw_befehle(),
       [](std::int64_t n) { return kausw::AUSW_BEFEHLE[std::size_t(n)] != nullptr; }},
  };
}

// Keeps every table as it was and puts it back (the other tests fill them
// with their own stand-ins).
class Verdrahtung : public ::testing::Test {
 protected:
  std::vector<std::vector<char>> kopien;
  decltype(kdb::KLASSEN) klassen = kdb::KLASSEN;
  decltype(kzeichnen::KOPIERKLASSEN) kopierklassen = kzeichnen::KOPIERKLASSEN;
  kbase::db_print_services_t druck = kbase::db_print_services;
  detail::fm_report_t fm = detail::fm_report;
  std::array<void*, 6> einzeln{};
  void SetUp() override {
    for (const auto& t : tabellen()) {
      const char* p = static_cast<const char*>(t.adresse);
      kopien.emplace_back(p, p + t.groesse);
    }
    einzeln = {reinterpret_cast<void*>(kshell::nachschub), reinterpret_cast<void*>(kshell::zeigerposition_haken),
               reinterpret_cast<void*>(kshell::kommando_schleife_haken),
               reinterpret_cast<void*>(kshell::fontliste_haken), reinterpret_cast<void*>(kshell::etxt_haken),
               reinterpret_cast<void*>(kshell::sprachfenster_haken)};
  }
  void TearDown() override {
    const auto t = tabellen();
    for (std::size_t i = 0; i < t.size(); ++i)
      std::memcpy(const_cast<void*>(t[i].adresse), kopien[i].data(), t[i].groesse);
    kdb::KLASSEN = klassen;
    kzeichnen::KOPIERKLASSEN = kopierklassen;
    kbase::db_print_services = druck;
    detail::fm_report = fm;
    kshell::nachschub = reinterpret_cast<decltype(kshell::nachschub)>(einzeln[0]);
    kshell::zeigerposition_haken = reinterpret_cast<decltype(kshell::zeigerposition_haken)>(einzeln[1]);
    kshell::kommando_schleife_haken = reinterpret_cast<decltype(kshell::kommando_schleife_haken)>(einzeln[2]);
    kshell::fontliste_haken = reinterpret_cast<decltype(kshell::fontliste_haken)>(einzeln[3]);
    kshell::etxt_haken = reinterpret_cast<decltype(kshell::etxt_haken)>(einzeln[4]);
    kshell::sprachfenster_haken = reinterpret_cast<decltype(kshell::sprachfenster_haken)>(einzeln[5]);
  }
  // Empties every table, then runs the program's registrations.
  void verdrahten() {
    for (const auto& t : tabellen()) t.leeren();
    kdb::KLASSEN = {};
    kzeichnen::KOPIERKLASSEN = {};
    kbase::db_print_services.druck_leer = nullptr;
    detail::fm_report = {};
    kshell::kommando_schleife_haken = nullptr;
    kshell::fontliste_haken = nullptr;
    kshell::etxt_haken = nullptr;
    kshell::programm_verdrahten(kshell::START, kshell::fensterroutinen());
    kshell::grafik_verdrahten();
  }
  // The empty entries that no later subsystem is listed for.
  std::vector<std::string> leere_ungelistete(std::set<std::string>* alle = nullptr) {
    std::vector<std::string> leer;
    for (const auto& t : tabellen()) {
      const auto namen = eintraege(t.header, t.typ, t.felder);
      EXPECT_EQ(namen.size() * sizeof(void*), t.groesse)
          << t.name << ": the entries read from " << t.header << " do not make up the table";
      for (std::size_t k = 0; k < namen.size(); ++k) {
        if (alle) alle->insert(t.name + "." + namen[k]);
        if (!gefuellt(t.adresse, k) && !gelistet(t.name, namen[k])) leer.push_back(t.name + "." + namen[k]);
      }
    }
    for (const auto& e : einzelne()) {
      if (alle) alle->insert(e.tabelle + "." + e.eintrag);
      if (!e.voll && !gelistet(e.tabelle, e.eintrag)) leer.push_back(e.tabelle + "." + e.eintrag);
    }
    for (const int c : elementklassen())
      for (const auto& [routine, voll] : klassenroutinen(c)) {
        const std::string k = std::to_string(c), e = k + "." + routine;
        if (alle) alle->insert("kdb::KLASSEN." + e);
        if (!voll && !gelistet("kdb::KLASSEN", k) && !gelistet("kdb::KLASSEN", e))
          leer.push_back("kdb::KLASSEN[" + k + "]." + routine);
      }
    for (const auto& k : klassentabellen())
      for (auto t : k.typen) {
        if (alle) alle->insert(k.name + "." + std::to_string(t));
        if (!k.gefuellt(t) && !gelistet(k.name, std::to_string(t))) leer.push_back(k.name + "[" + std::to_string(t) + "]");
      }
    return leer;
  }
};

TEST_F(Verdrahtung, EveryHookEntryIsFilledOrListedForItsLaterSubsystem) {
  verdrahten();
  std::set<std::string> alle;
  const auto leer = leere_ungelistete(&alle);
  std::string liste;
  for (const auto& e : leer) liste += "\n  " + e;
  EXPECT_TRUE(leer.empty()) << "empty entries no later subsystem is listed for:" << liste;

  // A listed entry that the wiring fills (or that no table has) is a stale
  // line of the list.
  for (const auto& s : kshell::spaeter_gefuellt()) {
    if (s.eintrag == "*") continue;
    const std::string n = std::string(s.tabelle) + "." + std::string(s.eintrag);
    if (s.tabelle == "kdb::KLASSEN") {
      // A whole class or one routine of it; filled, it is stale.
      const std::string e(s.eintrag);
      const int c = std::stoi(e.substr(0, e.find('.')));
      EXPECT_TRUE(elementklassen().count(c)) << n << " is listed but is no element class";
      for (const auto& [routine, voll] : klassenroutinen(c))
        if (e.find('.') == std::string::npos || e.substr(e.find('.') + 1) == routine) {
          EXPECT_TRUE(alle.count("kdb::KLASSEN." + std::to_string(c) + "." + routine)) << n;
          EXPECT_FALSE(voll) << n << "." << routine << " is filled: remove it from the list";
        }
      EXPECT_FALSE(s.subsystem.empty()) << n;
      continue;
    }
    EXPECT_TRUE(alle.count(n)) << n << " is listed but no table has it";
    for (const auto& t : tabellen()) {
      if (t.name != s.tabelle) continue;
      const auto namen = eintraege(t.header, t.typ, t.felder);
      for (std::size_t k = 0; k < namen.size(); ++k)
        if (namen[k] == s.eintrag) {
          EXPECT_FALSE(gefuellt(t.adresse, k)) << n << " is filled: remove it from the list";
        }
    }
    for (const auto& k : klassentabellen())
      if (k.name == s.tabelle) {
        EXPECT_FALSE(k.gefuellt(std::stoll(std::string(s.eintrag)))) << n << " is filled: remove it from the list";
      }
    EXPECT_FALSE(s.subsystem.empty()) << n;
  }
}

// An entry the start-up leaves empty says why: a seam ("seam: " and what
// the empty entry does) or a gap ("gap: " and why nothing fills it). An
// entry still waiting for the subsystem that fills it is neither.
TEST(SpaeterGefuellt, EveryEmptyEntryIsASeamOrAGap) {
  for (const auto& s : kshell::spaeter_gefuellt()) {
    const std::string n = std::string(s.tabelle) + "." + std::string(s.eintrag), w(s.subsystem);
    std::size_t grund = 0;
    for (const std::string art : {"seam: ", "gap: "})
      if (w.rfind(art, 0) == 0) grund = art.size();
    EXPECT_NE(grund, 0u) << n << " is neither a seam nor a gap: \"" << w << "\"";
    EXPECT_GT(w.size(), grund + 10) << n << " gives no reason: \"" << w << "\"";
  }
}

// The gaps are these three and no other: the workstation word of the plan
// header, the further FE element types 350-390 and the frame data rows.
TEST(SpaeterGefuellt, GapsAreTheWorkstationWordTheFurtherFeTypesAndTheFrameDataRows) {
  std::set<std::string> luecken;
  for (const auto& s : kshell::spaeter_gefuellt())
    if (s.subsystem.rfind("gap: ", 0) == 0) luecken.insert(std::string(s.tabelle) + "." + std::string(s.eintrag));
  EXPECT_EQ(luecken, (std::set<std::string>{"kdb::psvc.ws_zustand_ruecksetzen", "kdb::KLASSEN.35", "kdb::KLASSEN.36",
                                            "kdb::KLASSEN.37", "kdb::KLASSEN.38", "kdb::KLASSEN.39",
                                            "kdb::KLASSEN.41", "kdb::KLASSEN.42"}));
}

// Group 29 goes to the FE dispatcher; the FE globals are bound to their
// plan header words from the start.
TEST_F(Verdrahtung, FeCommandsAndHeaderWords) {
  verdrahten();
  EXPECT_EQ(BEFEHLSGRUPPEN.gruppe[29], &SUBPLAT);
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(kdb::kopf_wert_i8(237), 1);
  FE_MODELL.FE_MODELLART = -1;
  EXPECT_EQ(kdb::kopf_wert_i8(237), -1);
}

// The commands of groups von..bis named in the installation's command list
// are filled by the program's start-up, each with its routine; in the
// groups `geteilt` the list names other subsystems' commands too, which
// are left to them.
void befehle_der_liste(int von, int bis, const std::map<std::string, Befehl>& routinen,
                       const std::function<void()>& verdrahten, std::set<int> geteilt = {}) {
  const auto alt = BEFEHLSGRUPPEN;
  for (int g = von; g <= bis; ++g)
    for (auto& b : BEFEHLSGRUPPEN.befehl[g]) b = nullptr;
  verdrahten();
  std::ifstream f(std::string(KALMO_TEST_DATA) + "/../installation/deu/KOMMANDO.CAD", std::ios::binary);
  std::set<std::string> gefunden;
  for (std::string z; std::getline(f, z);) {
    std::istringstream w(z);
    std::string name;
    int g = 0, n = 0;
    if (!(w >> name >> g >> n) || g < von || g > bis) continue;
    if (geteilt.count(g) && !routinen.count(name)) continue;
    gefunden.insert(name);
    EXPECT_TRUE(routinen.count(name)) << name;
    if (routinen.count(name)) {
      EXPECT_EQ(BEFEHLSGRUPPEN.befehl[g][n], routinen.at(name)) << name << " " << g << "/" << n;
    }
  }
  EXPECT_EQ(gefunden.size(), routinen.size());
  BEFEHLSGRUPPEN = alt;
}

TEST_F(Verdrahtung, BarCommandsOfTheCommandListAreFilled) {
  befehle_der_liste(21, 23,
                    {{"BF_ADDIEREN", &BF_ADDIEREN},     {"BF_VORBELEGEN", &BF_VORBELEGEN}, {"BF_AENDERN", &BF_AENDERN},
                     {"AZ_ADDIEREN", &AZ_ADDIEREN},     {"PZ_ADDIEREN", &PZ_ADDIEREN},     {"AZ_AENDERN", &AZ_AENDERN},
                     {"PZ_AENDERN", &PZ_AENDERN},       {"AZ_VORBELEGEN", &AZ_VORBELEGEN}, {"AZ_GENERIEREN", &AZ_GENERIEREN},
                     {"PZ_VORBELEGEN", &PZ_VORBELEGEN}, {"VL_ADDIEREN", &VL_ADDIEREN},     {"VP_ADDIEREN", &VP_ADDIEREN},
                     {"VL_AENDERN", &VL_AENDERN},       {"VP_AENDERN", &VP_AENDERN},       {"VL_VORBELEGEN", &VL_VORBELEGEN},
                     {"VP_VORBELEGEN", &VP_VORBELEGEN}, {"VF_ADDIEREN", &VF_ADDIEREN},     {"VF_AENDERN", &VF_AENDERN},
                     {"VF_VORBELEGEN", &VF_VORBELEGEN}},
                    [this] { verdrahten(); });
}

// The frame's member, bearing and load commands of group 30 (the group
// holds the other frame commands too); members and bearings draw by class,
// members are copied through the presets.
TEST_F(Verdrahtung, FrameMemberBearingLoadCommandsAreFilled) {
  befehle_der_liste(30, 30,
                    {{"RS_ADDIEREN", &RS_ADDIEREN},
                     {"RS_VORBELEGEN", &RS_VORBELEGEN},
                     {"RS_AENDERN", &RS_AENDERN},
                     {"RL_ADDIEREN", &RL_ADDIEREN},
                     {"RL_AENDERN", &RL_AENDERN},
                     {"RP_ADDIEREN", &RP_ADDIEREN},
                     {"RP_AENDERN", &RP_AENDERN},
                     {"RA_MECHANISMEN", &RA_MECHANISMEN}},
                    [this] { verdrahten(); }, {30});
  EXPECT_EQ(kdb::KLASSEN[51].aus, &RSAUS);
  EXPECT_EQ(kdb::KLASSEN[52].aus, &RLAUS);
  EXPECT_NE(kzeichnen::KOPIERKLASSEN[510].kopieren, nullptr);
}

// The frame's wall-panel and node-merging commands of group 30; wall panels
// draw by class.
TEST_F(Verdrahtung, FrameWallPanelAndMergeCommandsAreFilled) {
  befehle_der_liste(30, 30,
                    {{"WS_ADDIEREN", &WS_ADDIEREN},
                     {"WS_vorbelegen", &WS_vorbelegen},
                     {"RA_KNOTEN_VEREINEN", &RA_KNOTEN_VEREINEN}},
                    [this] { verdrahten(); }, {30});
  EXPECT_EQ(kdb::KLASSEN[54].aus, &WSAUS);
}

// The mesh commands of groups 24 and 26 and the mesh-list commands of
// group 25 (which the bar schedule shares); the bookkeeping of mesh-list
// positions is filled for the element dispatch.
TEST_F(Verdrahtung, MeshCommandsOfTheCommandListAreFilled) {
  befehle_der_liste(24, 26,
                    {{"MF_ADDIEREN", &MF_ADDIEREN},
                     {"MF_VORBELEGEN", &MF_VORBELEGEN},
                     {"MF_AENDERN", &MF_AENDERN},
                     {"ML_POSITIONIEREN", &ML_POSITIONIEREN},
                     {"ML_PRUEFEN", &ML_PRUEFEN},
                     {"ML_SELEKTIEREN", &ML_SELEKTIEREN},
                     {"ML_VORBELEGEN", &ML_VORBELEGEN},
                     {"ML_INITIALISIEREN", &ML_INITIALISIEREN},
                     {"ML_AENDERN", &ML_AENDERN},
                     {"ML_AUSGEBEN", &ML_AUSGEBEN},
                     {"ML_VORSCHAU", &ML_VORSCHAU},
                     {"ML_TAUSCH", &ML_TAUSCH},
                     {"ML_INFO", &ML_INFO},
                     {"MT_ERZEUGEN", &MT_ERZEUGEN},
                     {"MT_VORBELEGEN", &MT_VORBELEGEN},
                     {"MT_AENDERN", &MT_AENDERN},
                     {"MT_PARAMETER", &MT_PARAMETER},
                     {"MT_VERLEGEN", &MT_VERLEGEN}},
                    [this] { verdrahten(); }, {25});
  EXPECT_NE(kdb::svc.ml_pos_pflege, nullptr);
  EXPECT_NE(kmatten::MATTENLISTE.q_mlpos_min, nullptr);
}

// The frame as WinSULM input (group 30 number 4) is filled by the FE
// start-up.
TEST_F(Verdrahtung, FrameSolverExportIsFilled) {
  befehle_der_liste(30, 30, {{"RA_SULM_DATEI", &RA_SULM_DATEI}}, [this] { verdrahten(); }, {30});
}

// The frame calculation and evaluation (group 30 numbers 13, 15, 16, 18)
// are filled by the start-up; the group's other commands belong to their
// own subsystems.
TEST_F(Verdrahtung, FrameCalculationOfTheCommandListIsFilled) {
  befehle_der_liste(30, 30,
                    {{"RA_CHECK", &RA_CHECK},
                     {"RA_RECHNEN", &RA_RECHNEN},
                     {"RA_AUSWERTUNG", &RA_AUSWERTUNG},
                     {"RA_TEXTORT", &RA_TEXTORT}},
                    [this] { verdrahten(); }, {30});
}

TEST_F(Verdrahtung, TheScreenBuildGetsThePlanServices) {
  verdrahten();
  EXPECT_NE(kgks::PLAN.statuswerte, nullptr);
  EXPECT_NE(kgks::PLAN.neuer_plan, nullptr);
  EXPECT_NE(kgks::PLAN.plfenster, nullptr);
  EXPECT_NE(kgks::PLAN.rahmen, nullptr);
  EXPECT_NE(kgks::PLAN.check, nullptr);
  EXPECT_NE(kgks::PLAN.menuaus, nullptr);

  // The panel's values come from their owners: the plans (sheet format),
  // the design code and the plan's bar presets from the design subsystem.
  const auto zustand = STB_ZUSTAND;
  const std::string name(kdb::plan_name());
  STB_ZUSTAND.norm = 4;
  kdb::plan_name_setzen("EG");
  kdb::kopf_setzen_i8(140, 30);   // concrete C30/37
  kdb::kopf_setzen_i8(139, -500); // B500B
  kdb::kopf_setzen_r8(138, 12.0);
  kdb::kopf_setzen_i8(142, 2);
  kdb::kopf_setzen_i8(196, 3);
  kdb::kopf_setzen_i8(197, 2);
  const ML_VORBELEGUNG_t ml = ML_VORBELEGUNG;
  ML_VORBELEGUNG.ML_BETON = 30;
  ML_VORBELEGUNG.ML_VERBUND = 2;
  ML_VORBELEGUNG.ML_MATTENART = 7777;
  ML_VORBELEGUNG.ML_MATTENWERTE[1] = 5.0;
  ML_VORBELEGUNG.ML_STOSS_LAENGS = 0.42;
  kgks::Statuswerte w;
  kgks::PLAN.statuswerte(w);
  EXPECT_EQ(w.beton_matte, "C30/37");
  EXPECT_EQ(w.stahl_matte, "B500A-M");
  EXPECT_EQ(w.matte, "TYP7777");
  EXPECT_EQ(w.verbund_matte, 2);
  EXPECT_EQ(w.matte_hoehe, 5.0);
  EXPECT_EQ(w.stoss_laengs, 0.42);
  ML_VORBELEGUNG = ml;
  EXPECT_EQ(w.norm, "EC2 1/2011");
  EXPECT_EQ(w.beton_stab, "C30/37");
  EXPECT_EQ(w.stahl_stab, "B500B");
  EXPECT_EQ(w.durchmesser, 12.0);
  EXPECT_EQ(w.verbund_stab, 2);
  EXPECT_EQ(w.buendel, 3);
  EXPECT_EQ(w.zugdruck, 2);
  EXPECT_FALSE(w.blattformat.empty()) << "the plans' part is kept";
  for (int k : {138, 139, 140, 142, 196, 197}) kdb::kopf_setzen_i8(k, 0);
  kdb::plan_name_setzen(name);
  STB_ZUSTAND = zustand;
}

// The schedule build reaches the bending-shape recognition through its
// entry: a U of 0.5, 3.0, 0.5 drawn from its right leg.
TEST_F(Verdrahtung, TheScheduleBuildClassifiesBarsThroughItsEntry) {
  verdrahten();
  ASSERT_NE(kstb::SL_NACHBARN.biegeform_erkennen, nullptr);
  double x[] = {3.0, 3.0, 0.0, 0.0}, y[] = {0.5, 0.0, 0.0, 0.5}, d[11];
  std::int64_t form = 0, variante = -1;
  EXPECT_EQ(kstb::SL_NACHBARN.biegeform_erkennen(4, x, y, 0, 0, form, variante, d), 0);
  EXPECT_EQ(form, 3);
  EXPECT_EQ(variante, 0);
  EXPECT_NEAR(d[0], 0.5, 1e-12);
  EXPECT_NEAR(d[2], 3.0, 1e-12);
  EXPECT_NEAR(d[4], 0.5, 1e-12);
  // Hooks at both ends turn the same polyline into a straight bar.
  double xh[] = {0.0, 0.0, 3.0, 3.0}, yh[] = {0.05, 0.0, 0.0, 0.05};
  EXPECT_EQ(kstb::SL_NACHBARN.biegeform_erkennen(4, xh, yh, 2, 2, form, variante, d), 0);
  EXPECT_EQ(form, 1);
  EXPECT_EQ(variante, 3);
  EXPECT_NEAR(d[0], 3.0, 1e-12);
}

// The check notices a missing registration: with the plans' services not
// registered, their entries are reported.
TEST_F(Verdrahtung, AMissingRegistrationIsReported) {
  verdrahten();
  kgks::PLAN.rahmen = nullptr;
  kdb::psvc.plspei = nullptr;
  const auto leer = leere_ungelistete();
  EXPECT_NE(std::find(leer.begin(), leer.end(), "kgks::PLAN.rahmen"), leer.end());
  EXPECT_NE(std::find(leer.begin(), leer.end(), "kdb::psvc.plspei"), leer.end());
  // An element class and its store routine that went missing.
  kdb::KLASSEN[6] = {};
  kdb::EINSPEICHERN.SCHEIN = nullptr;
  const auto leer1 = leere_ungelistete();
  for (const char* e : {"kdb::KLASSEN[6].les", "kdb::KLASSEN[6].aus", "kdb::KLASSEN[6].loe", "kdb::EINSPEICHERN.SCHEIN"})
    EXPECT_NE(std::find(leer1.begin(), leer1.end(), e), leer1.end()) << e;
  // A class of the editing tables whose entry went missing.
  kzeichnen::KOPIERKLASSEN[60].kopieren = nullptr;
  kzeichnen::KOPIERKLASSEN[70].nachfuehren = nullptr;
  kzeichnen::KOPIERKLASSEN[30].nachfuehren = nullptr;
  const auto leer2 = leere_ungelistete();
  for (const char* e : {"kzeichnen::KOPIERKLASSEN.kopieren[60]", "kzeichnen::KOPIERKLASSEN.nachfuehren[70]",
                        "kzeichnen::KOPIERKLASSEN.nachfuehren[30]"})
    EXPECT_NE(std::find(leer2.begin(), leer2.end(), e), leer2.end()) << e;
}

// The drawing aids of the construction group are filled at start-up.
TEST_F(Verdrahtung, DrawingAidsOfTheConstructionGroupAreFilled) {
  const auto alt = BEFEHLSGRUPPEN;
  const std::pair<int, Befehl> hilfen[] = {{9, &ACHSEN},           {10, &POSMARKE}, {19, &SCHNITTPFEIL},
                                           {21, &PARALLELKANTEN}, {22, &PFEIL},    {28, &POLYGON_WINKEL}};
  for (const auto& [n, b] : hilfen) BEFEHLSGRUPPEN.befehl[28][n] = nullptr;
  verdrahten();
  for (const auto& [n, b] : hilfen) EXPECT_EQ(BEFEHLSGRUPPEN.befehl[28][n], b) << n;
  BEFEHLSGRUPPEN = alt;
}

// Area reinforcement and pad foundations: their commands and the
// foundation's start-up values.
TEST_F(Verdrahtung, AreaReinforcementAndPadFoundationAreFilled) {
  const auto alt = BEFEHLSGRUPPEN;
  BEFEHLSGRUPPEN.befehl[28][11] = BEFEHLSGRUPPEN.befehl[28][17] = nullptr;
  kshell::STARTROUTINEN.modul[int(kshell::Modulstart::fundament)] = nullptr;
  verdrahten();
  EXPECT_EQ(BEFEHLSGRUPPEN.befehl[28][11], &FLAECHENBEWEHRUNG);
  EXPECT_EQ(BEFEHLSGRUPPEN.befehl[28][17], &FUNDAMENT);
  EXPECT_EQ(kshell::STARTROUTINEN.modul[int(kshell::Modulstart::fundament)], &FUNDAMENT_INIT);
  BEFEHLSGRUPPEN = alt;
}

// The precast-slab commands of group 28 named in the command list.
TEST_F(Verdrahtung, PrecastSlabCommandsOfTheCommandListAreFilled) {
  befehle_der_liste(28, 28,
                    {{"FILIGRANVOR", &FILIGRAN_VORBELEGEN},
                     {"FILIGRANTEILEN", &FILIGRAN_AUFTEILEN},
                     {"FILIGRANPOS", &FILIGRAN_POSITION},
                     {"FILIGRANKONF", &FILIGRAN_KONFIGURIEREN},
                     {"FILIGRANPLAN", &FILIGRAN_BEWEHREN},
                     {"FILIGRANRECHNEN", &FILIGRAN_RECHNEN},
                     {"FILIGRANUEBERSICHT", &FILIGRAN_UEBERSICHT},
                     {"FILIGRANAUSGABE", &FILIGRAN_AUSGABE},
                     {"FILIGRANAENDERN", &FILIGRAN_AENDERN},
                     {"FILIGRANLOESCHEN", &FILIGRAN_LOESCHEN}},
                    [this] { verdrahten(); }, {28});
}

}  // namespace

namespace {

// The installation's command list: the names of each (group, number).
std::map<std::pair<int, int>, std::vector<std::string>> kommandoliste() {
  std::ifstream f(std::string(KALMO_TEST_DATA) + "/../installation/deu/KOMMANDO.CAD", std::ios::binary);
  std::map<std::pair<int, int>, std::vector<std::string>> namen;
  for (std::string z; std::getline(f, z);) {
    if (z.empty() || z[0] == '%') continue;
    std::istringstream w(z);
    std::string name;
    int g = 0, n = 0;
    if (w >> name >> g >> n) namen[{g, n}].push_back(name);
  }
  return namen;
}

// Every command of the group tables has its routine after the program's
// start-up and a name in the shipped command list; so has every system
// command the interpreter runs, and the system commands that reach a
// routine of another subsystem find it.
TEST_F(Verdrahtung, EveryCommandOfTheTablesHasARoutineAndAName) {
  verdrahten();
  struct Gruppe {
    int g;
    std::vector<std::pair<int, int>> bereiche;  // numbers with a routine, von..bis
  };
  const Gruppe gruppen[] = {
      {2, {{1, 4}, {6, 14}}},
      {3, {{1, 18}}},
      {4, {{1, 11}}},
      {5, {{1, 17}}},
      {6, {{1, 7}}},
      {7, {{1, 5}}},
      {10, {{1, 15}, {17, 17}, {19, 21}}},
      {11, {{1, 5}, {7, 14}}},
      {12, {{1, 2}}},
      {13, {{1, 5}}},
      {14, {{1, 3}}},
      {15, {{1, 4}}},
      {17, {{1, 3}}},
      {18, {{1, 5}}},
      {20, {{1, 12}, {15, 23}}},
      {21, {{1, 5}, {7, 11}}},
      {22, {{1, 6}}},
      {23, {{1, 3}}},
      {24, {{1, 3}}},
      {25, {{1, 3}, {5, 11}, {13, 20}}},
      {26, {{1, 5}}},
      {27, {{1, 6}}},
      {28, {{1, 6}, {8, 13}, {15, 19}, {21, 28}, {40, 54}}},
      {30, {{1, 5}, {7, 8}, {10, 19}}},
  };
  const auto namen = kommandoliste();
  std::string ohne_routine, ohne_name;
  for (const Gruppe& gr : gruppen) {
    EXPECT_EQ(kshell::befehlsgruppe_letzte(gr.g), gr.bereiche.back().second) << "group " << gr.g;
    for (const auto& [von, bis] : gr.bereiche)
      for (int n = von; n <= bis; ++n) {
        const std::string nr = " " + std::to_string(gr.g) + "/" + std::to_string(n);
        if (!BEFEHLSGRUPPEN.befehl[gr.g][n]) ohne_routine += nr;
        if (!namen.count({gr.g, n})) ohne_name += nr;
      }
  }
  // The system commands: all but the two mode words and the two messages
  // of what this platform does not have.
  for (int n = 1; n <= 24; ++n)
    if (n != 5 && n != 6 && n != 12 && n != 18 && !namen.count({1, n})) ohne_name += " 1/" + std::to_string(n);
  EXPECT_EQ(ohne_routine, "") << "not entered with their group";
  EXPECT_EQ(ohne_name, "") << "no name in KOMMANDO.CAD";
  const auto& S = kshell::SCHLEIFE;
  const std::pair<int, int (*)()> system[] = {{1, S.projektdatei_wahl}, {9, S.tablett_menue},
                                               {10, S.menuedatei},       {14, S.tablett_sichern},
                                               {15, S.tablett_feld},     {21, S.planvoreinstellungen},
                                               {23, S.drucker_einrichten}};
  for (const auto& [n, r] : system) EXPECT_NE(r, nullptr) << "system command " << n;
  EXPECT_EQ(S.drucker_einrichten, &DRUCKER_EINRICHTEN);
}

}  // namespace
