// Every entry the installation ships (menu bar items, toolbar buttons,
// screen-menu entries, tablet fields, macros and their spoken names) goes
// through the real command lookup as it is typed and reaches the command,
// macro or screen menu whose whole name it spells, never a longer name that
// merely begins with it; a menu item's label names what it reaches; and no
// entry types an answer behind its command.

#include "core/base/fixtext.h"
#include "dialogue/kommandozeile.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "shell/menueleiste.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class Auslieferung : public AusgelieferteInstallation {
 protected:
  void SetUp() override {
    AusgelieferteInstallation::SetUp();
    befehlsdateien_lesen();
  }
};

std::string gross(std::string_view s) {
  std::string r(kbase::trim_right(s));
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || u == 0xE4 || u == 0xF6 || u == 0xFC) c = char(u - 32);
  }
  return r;
}

std::string klein(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || u == 0xC4 || u == 0xD6 || u == 0xDC) c = char(u + 32);
  }
  return r;
}

// Entry i of a table whose name is exactly `wort` (0: none), and whether
// another name that is not hidden ("%") begins with it.
template <class Name>
std::int64_t genau(const std::string& wort, std::int64_t anzahl, Name name) {
  for (std::int64_t i = 1; i <= anzahl; ++i)
    if (gross(name(i)) == wort) return i;
  return 0;
}
template <class Name>
std::string laengerer(const std::string& wort, std::int64_t anzahl, Name name) {
  for (std::int64_t i = 1; i <= anzahl; ++i) {
    const std::string n = gross(name(i));
    if (!n.empty() && n[0] != '%' && n != wort && n.rfind(wort, 0) == 0) return n;
  }
  return "";
}

std::string_view kommandoname(std::int64_t i) { return KOMMANDOTABELLE.name_von(i); }
std::string kommando_von(std::int64_t g, std::int64_t n) {
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i)
    if (KOMMANDOTABELLE.gruppe[i] == g && KOMMANDOTABELLE.nummer[i] == n) return gross(kommandoname(i));
  return "";
}
std::string_view makroname(std::int64_t i) { return MAKROTABELLE.name_von(i); }
std::string_view menuename(std::int64_t i) { return MENUETABELLE.name_von(i); }

// Where a typed text leads, step by step through its macros: the final
// command (or screen menu), what follows it in the line, and the texts that
// say what each step is (a command's description, a macro's spoken name, a
// menu's name). `fehler` says why it does not lead where its names say.
struct Eintragsweg {
  std::int64_t gruppe = 0, nummer = 0;
  std::int64_t menue = 0;
  std::string rest, texte, fehler;
};

Eintragsweg weg(const std::string& eingabe) {
  Eintragsweg w;
  std::string zeile = eingabe;
  for (int tiefe = 0; tiefe < 10; ++tiefe) {
    const std::size_t a = zeile.find_first_not_of(' ');
    if (a == std::string::npos) {
      w.fehler = "nichts getippt";
      return w;
    }
    const std::size_t e = std::min(zeile.find(' ', a), zeile.size());
    const std::string wort = gross(zeile.substr(a, e - a));
    std::string rest = zeile.substr(e);
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    if (const auto k = genau(wort, KOMMANDOTABELLE.anzahl, kommandoname)) {
      w.gruppe = KOMMANDOTABELLE.gruppe[k];
      w.nummer = KOMMANDOTABELLE.nummer[k];
      w.texte += klein(kbase::trim_right(KOMMANDOTABELLE.beschreibung_von(k))) + " ";
      w.rest = std::string(kbase::trim_right(rest));
      return w;
    }
    const std::string k = laengerer(wort, KOMMANDOTABELLE.anzahl, kommandoname);
    if (const auto m = genau(wort, MAKROTABELLE.anzahl, makroname)) {
      if (!k.empty()) {
        w.fehler = wort + " findet das Kommando " + k + " statt des Makros";
        return w;
      }
      w.texte += klein(kbase::trim_right(MAKROTABELLE.sprache_von(m))) + " ";
      zeile = std::string(kbase::trim_right(MAKROTABELLE.text_von(m))) + " " + rest;
      continue;
    }
    if (const auto m = genau(wort, MENUETABELLE.anzahl, menuename)) {
      const std::string mk = laengerer(wort, MAKROTABELLE.anzahl, makroname);
      if (!k.empty() || !mk.empty()) {
        w.fehler = wort + " findet " + k + mk + " statt des Menüs";
        return w;
      }
      w.menue = m;
      w.texte += klein(wort) + " menü ";
      w.rest = std::string(kbase::trim_right(rest));
      return w;
    }
    w.fehler = wort + " ist kein ganzer Name eines Kommandos, Makros oder Menüs";
    return w;
  }
  w.fehler = "Makros ohne Ende";
  return w;
}

// What the real lookup makes of the typed text: it must agree with the way
// its names spell out.
void pruefen(const std::string& wo, const std::string& eingabe, const std::string& etikett = "") {
  SCOPED_TRACE(wo + ": \"" + eingabe + "\"");
  const Eintragsweg w = weg(eingabe);
  ASSERT_EQ(w.fehler, "");
  KOMMANDOZEILE.setzen(eingabe);
  MENUETABELLE.aktuell = 1;
  std::int64_t g = -1, n = -1;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(g, w.gruppe);
  EXPECT_EQ(n, w.nummer);
  if (w.menue > 0) {
    EXPECT_EQ(MENUETABELLE.aktuell, w.menue);
  }
  // Nothing typed behind the command but a menu's name (or the back entry's)
  // for MENAUS or the way of naming a file for DATEI ("1": the name is
  // typed): no answer to a question that protects the user's work.
  const std::string kommando = w.menue > 0 ? std::string() : kommando_von(w.gruppe, w.nummer);
  if (kommando == "MENAUS" && w.rest.size() >= 2 && w.rest.front() == '"' && w.rest.back() == '"') {
    const std::string name = w.rest.substr(1, w.rest.size() - 2);
    EXPECT_TRUE(genau(name, MENUETABELLE.anzahl, menuename) > 0 ||
                name == gross({MENUETABELLE.rueck_label, kMenueLabel}))
        << w.rest;
  } else if (!(kommando == "DATEI" && w.rest == "1")) {
    EXPECT_EQ(w.rest, "") << "hinter " << kommando;
  }
  // Each word of the label says what the entry reaches.
  std::string wort;
  for (const char c : klein(etikett) + " ") {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || u >= 0xDF) {
      wort += c;
      continue;
    }
    if (wort.size() >= 3) {
      EXPECT_NE(w.texte.find(wort), std::string::npos) << wort << " in: " << w.texte;
    }
    wort.clear();
  }
}

TEST_F(Auslieferung, EveryShippedEntryReachesWhatItsNameAndLabelSay) {
  for (std::int64_t m = 1; m <= MENUELEISTE.anzahl; ++m)
    for (std::int64_t k = 1; k <= MENUELEISTE.eintraege[m]; ++k) {
      const std::string text(kbase::trim_right({MENUELEISTE.text[m][k], kMenuetext}));
      if (text != "#separator")
        pruefen("Menüleiste", std::string(kbase::trim_right({MENUELEISTE.befehl[m][k], kMenuetext})), text);
    }
  for (const TOOLBARTABELLE_t* T : {&TOOLBAR_HOR, &TOOLBAR_VER})
    for (std::int64_t t = 1; t <= T->anzahl; ++t)
      for (std::int64_t k = 1; k <= T->knoepfe[t]; ++k) {
        const std::string text(kbase::trim_right({T->text[t][k], kToolbartext}));
        if (text != "#separator")
          pruefen("Toolbar", std::string(kbase::trim_right({T->befehl[t][k], kToolbartext})), text);
      }
  const std::string zurueck = gross({MENUETABELLE.rueck_befehl, kMenueBefehl});
  for (std::int64_t m = 1; m <= MENUETABELLE.anzahl; ++m)
    for (std::int64_t z = 2; z < MENUETABELLE.zeilen[m]; ++z) {
      const std::string befehl = gross({MENUETABELLE.befehl[m][z], kMenueBefehl});
      const std::string etikett(kbase::trim_right({MENUETABELLE.label[m][z], kMenueLabel}));
      if (befehl.empty() || befehl == zurueck) continue;
      if (befehl[0] == '>') {
        EXPECT_GT(genau(befehl.substr(1), MENUETABELLE.anzahl, menuename), 0) << etikett;
        continue;
      }
      pruefen("Bildschirmmenü " + gross(MENUETABELLE.name_von(m)), befehl, etikett);
    }
  // Tablet fields: records of row and column, then the command line.
  const auto tablett = zeilen(deu / "tablett.CAD");
  for (std::size_t i = 1; i < tablett.size(); i += 2) {
    std::string z = tablett[i];
    if (!z.empty() && z.back() == '\r') z.pop_back();
    pruefen("Tablett", z);
  }
  // Macros, as their names are typed or spoken, and their texts.
  for (std::int64_t m = 1; m <= MAKROTABELLE.anzahl; ++m) {
    const std::string name = gross(MAKROTABELLE.name_von(m));
    if (name.empty() || name[0] == '%') continue;
    pruefen("Makro", name, std::string(kbase::trim_right(MAKROTABELLE.sprache_von(m))));
  }
}

// The way a wrong entry is caught: a macro that a command's name begins
// with is never reached; a macro that answers the quit question before it
// is asked; a label that names something else.
TEST_F(Auslieferung, TheCheckCatchesPrefixTrapsPreTypedAnswersAndWrongLabels) {
  MAKROTABELLE.anhaengen("SYSTEM", "MENAUS \"SYSTEM\"", "System");
  EXPECT_NE(weg("SYSTEM").fehler.find("SYSTEMLINIE"), std::string::npos) << weg("SYSTEM").fehler;
  EXPECT_NE(weg("syst").fehler, "");  // an abbreviation is not a name
  MAKROTABELLE.anhaengen("WEG", "ABBRUCH 2", "weg");
  const Eintragsweg w = weg("weg");
  EXPECT_EQ(w.fehler, "");
  EXPECT_EQ(w.rest, "2");
  EXPECT_EQ(w.texte.find("hilfe"), std::string::npos);
}

}  // namespace
