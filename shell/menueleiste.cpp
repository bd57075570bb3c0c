#include "shell/menueleiste.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "platform/menue.h"
#include "platform/sprache.h"
#include "shell/kommandodateien.h"
#include "shell/sysdatei.h"

MENUELEISTE_t MENUELEISTE;
TOOLBARTABELLE_t TOOLBAR_HOR(kToolbarsHorMax, kKnoepfeHorMax);
TOOLBARTABELLE_t TOOLBAR_VER(kToolbarsVerMax, kKnoepfeVerMax);

MENUELEISTE_t::MENUELEISTE_t() { leeren(); }

void MENUELEISTE_t::leeren() {
  anzahl = 0;
  std::fill(std::begin(eintraege), std::end(eintraege), 0);
  std::memset(titel, ' ', sizeof titel);
  std::memset(text, ' ', sizeof text);
  std::memset(befehl, ' ', sizeof befehl);
}

TOOLBARTABELLE_t::TOOLBARTABELLE_t(int toolbars, int knoepfe)
    : toolbars_max(toolbars), knoepfe_max(knoepfe) {
  leeren();
}

void TOOLBARTABELLE_t::leeren() {
  anzahl = 0;
  std::fill(std::begin(knoepfe), std::end(knoepfe), 0);
  std::memset(titel, ' ', sizeof titel);
  std::memset(text, ' ', sizeof text);
  std::memset(befehl, ' ', sizeof befehl);
  std::memset(icon, ' ', sizeof icon);
}

namespace kshell {
namespace {

// Reads lines one by one; a blank line, the end of the lines or a read error
// ends the file.
struct Leser {
  detail::Textdatei d;
  std::size_t pos = 0;
  std::size_t breite;
  bool fehler = false;  // ended by a read error
  explicit Leser(std::size_t b) : breite(b) {}
  // False at the end of the file (blank line, end, read error).
  bool naechste(std::string& z) {
    if (pos >= d.zeilen.size()) {
      fehler = d.lesefehler;
      return false;
    }
    z = detail::spalten(d.zeilen[pos++], 1, breite);
    return kbase::used_length(z) != 0;
  }
};

bool ist(const std::string& z, std::string_view schluessel) { return kbase::trim_right(z) == schluessel; }

void existenz_pruefen(const std::string& befehl) {
  const std::size_t n = kbase::used_length(befehl);
  if (n == 0) return;
  const std::string_view b(befehl.data(), n);
  if (kommando_oder_makro_da(b)) return;
  std::string m = "Kommando/Makro fehlt: " + std::string(b);
  if (m.size() > 80) m.resize(80);
  GKSERR(m);
}

// The description of the command, else the speech text of the macro that the
// command text names; empty when there is none.
std::string beschreibung_zu(const std::string& befehl) {
  if (kbase::used_length(befehl) == 0) return "";
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const auto n = KOMMANDOTABELLE.name_von(i);
    const auto b = KOMMANDOTABELLE.beschreibung_von(i);
    if (kbase::used_length(n) && kbase::used_length(b) && detail::gleich_ueber(n, befehl, kKommandoname))
      return std::string(b);
  }
  for (std::int64_t i = 1; i <= MAKROTABELLE.anzahl; ++i) {
    const auto n = MAKROTABELLE.name_von(i);
    const auto s = MAKROTABELLE.sprache_von(i);
    if (kbase::used_length(n) && kbase::used_length(s) && detail::gleich_ueber(n, befehl, kMakroname))
      return std::string(s);
  }
  return "";
}

int toolbar_lesen(TOOLBARTABELLE_t& T, const char* datei, const char* marke) {
  std::string pfad;
  if (SYSDATEI_SUCHEN(datei, sprachordner(), pfad) != 0) return 1;
  T.leeren();
  Leser l(kToolbartext);
  if (detail::benutzertext_lesen(pfad, l.breite, marke, l.d) != 0) {
    GKSTERR(marke, kbase::L1("Fehler beim Öffnen"));
    return 1;
  }
  auto ende = [&]() {
    if (l.fehler) {
      GKSTERR(marke, "Fehler beim Lesen");
      return 1;
    }
    return 0;
  };
  std::string z;
  // Lines before the first "#toolbar" are skipped.
  for (;;) {
    if (!l.naechste(z)) return ende();
    if (ist(z, "#toolbar")) break;
  }
  for (;;) {
    // z is "#toolbar": its title follows.
    std::string titel;
    if (!l.naechste(titel)) return ende();
    T.anzahl = std::min<std::int64_t>(T.anzahl + 1, T.toolbars_max);
    const std::int64_t t = T.anzahl;
    kbase::put_fixed(T.titel[t], kToolbartext, titel);
    bool weiter_toolbar = false;
    while (!weiter_toolbar) {
      if (!l.naechste(z)) return ende();
      if (ist(z, "#button") || ist(z, "#separator")) {
        const bool trenner = ist(z, "#separator");
        std::string text;
        if (!trenner && !l.naechste(text)) return ende();
        T.knoepfe[t] = std::min<std::int64_t>(T.knoepfe[t] + 1, T.knoepfe_max);
        const std::int64_t k = T.knoepfe[t];
        std::memset(T.text[t][k], ' ', kToolbartext);
        std::memset(T.befehl[t][k], ' ', kToolbartext);
        std::memset(T.icon[t][k], ' ', kToolbartext);
        if (trenner) {
          kbase::put_fixed(T.text[t][k], kToolbartext, "#separator");
          continue;
        }
        std::string befehl;
        if (!l.naechste(befehl)) return ende();
        befehl = detail::gross(befehl);
        existenz_pruefen(befehl);
        const std::string b = beschreibung_zu(befehl);
        if (!b.empty()) text = b;
        kbase::put_fixed(T.befehl[t][k], kToolbartext, befehl);
        kbase::put_fixed(T.text[t][k], kToolbartext, text);
        std::string ic;
        if (!l.naechste(ic)) return ende();
        kbase::put_fixed(T.icon[t][k], kToolbartext, ic);
      } else if (ist(z, "#toolbar")) {
        weiter_toolbar = true;
      } else {
        // Any other line ends the toolbar: skip to the next "#toolbar".
        for (;;) {
          if (!l.naechste(z)) return ende();
          if (ist(z, "#toolbar")) break;
        }
        weiter_toolbar = true;
      }
    }
  }
}

void knopf_holen(const TOOLBARTABELLE_t& T, int t, int k, int& laenge, char* text, char* befehl,
                 char* icon) {
  laenge = int(kToolbartext);
  const bool gueltig = t >= 1 && t <= T.anzahl && k >= 1 && k <= T.knoepfe_max;
  std::memcpy(text, gueltig ? T.text[t][k] : std::string(kToolbartext, ' ').c_str(), kToolbartext);
  std::memcpy(befehl, gueltig ? T.befehl[t][k] : std::string(kToolbartext, ' ').c_str(), kToolbartext);
  std::memcpy(icon, gueltig ? T.icon[t][k] : std::string(kToolbartext, ' ').c_str(), kToolbartext);
}

void toolbar_holen(const TOOLBARTABELLE_t& T, int t, int& knoepfe, int& laenge, char* titel) {
  laenge = int(kToolbartext);
  if (t < 1 || t > T.anzahl) {
    knoepfe = 0;
    std::memset(titel, ' ', kToolbartext);
    return;
  }
  knoepfe = int(T.knoepfe[t]);
  std::memcpy(titel, T.titel[t], kToolbartext);
}

}  // namespace

std::string toolbartext(std::string_view name) {
  const std::string_view n = kbase::trim_right(name);
  if (n.empty()) return "";
  for (const TOOLBARTABELLE_t* T : {&TOOLBAR_VER, &TOOLBAR_HOR}) {
    for (std::int64_t t = 1; t <= T->anzahl; ++t)
      for (std::int64_t k = 1; k <= T->knoepfe[t]; ++k)
        if (detail::beginnt_mit(std::string_view(T->befehl[t][k], kToolbartext), n))
          return std::string(T->text[t][k], kToolbartext);
  }
  return "";
}

}  // namespace kshell

int MENUESYS_LES() {
  using namespace kshell;
  MENUELEISTE_t& M = MENUELEISTE;
  std::string pfad;
  if (SYSDATEI_SUCHEN("menue-sys.cad", sprachordner(), pfad) != 0) return 1;
  M.leeren();
  Leser l(kMenuetext);
  if (detail::benutzertext_lesen(pfad, l.breite, "menue-sys:", l.d) != 0) {
    GKSTERR("menue-sys:", kbase::L1("Fehler beim Öffnen"));
    return 1;
  }
  auto ende = [&]() {
    if (l.fehler) {
      GKSTERR("menue-sys:", "Fehler beim Lesen");
      return 1;
    }
    return 0;
  };
  std::string z;
  for (;;) {
    if (!l.naechste(z)) return ende();
    if (ist(z, "#menu")) break;
  }
  for (;;) {
    std::string titel;
    if (!l.naechste(titel)) return ende();
    // More than ten menus: the last one is renamed and its entries continue.
    M.anzahl = std::min<std::int64_t>(M.anzahl + 1, kMenuesMax);
    const std::int64_t m = M.anzahl;
    kbase::put_fixed(M.titel[m], kMenuetext, titel);
    bool weiter = false;
    while (!weiter) {
      if (!l.naechste(z)) return ende();
      if (ist(z, "#menuitem") || ist(z, "#separator")) {
        const bool trenner = ist(z, "#separator");
        std::string text;
        if (!trenner && !l.naechste(text)) return ende();
        M.eintraege[m] = std::min<std::int64_t>(M.eintraege[m] + 1, kMenueEintraegeMax);
        const std::int64_t k = M.eintraege[m];
        std::memset(M.befehl[m][k], ' ', kMenuetext);
        kbase::put_fixed(M.text[m][k], kMenuetext, trenner ? std::string("#separator") : text);
        if (trenner) continue;
        std::string befehl;
        if (!l.naechste(befehl)) return ende();
        befehl = detail::gross(befehl);
        existenz_pruefen(befehl);
        kbase::put_fixed(M.befehl[m][k], kMenuetext, befehl);
      } else if (ist(z, "#menu")) {
        weiter = true;
      } else {
        for (;;) {
          if (!l.naechste(z)) return ende();
          if (ist(z, "#menu")) break;
        }
        weiter = true;
      }
    }
  }
}

int TOOLBARH_LES() { return kshell::toolbar_lesen(TOOLBAR_HOR, "toolbar-hor.cad", "toolbarh:"); }
int TOOLBARV_LES() { return kshell::toolbar_lesen(TOOLBAR_VER, "toolbar-ver.cad", "toolbarv:"); }

void Q_MENUEANZAHL(int& anzahl) { anzahl = int(MENUELEISTE.anzahl); }

void Q_MENUE(const int& m, int& eintraege, int& laenge, char* titel, std::int64_t titel_laenge) {
  laenge = int(std::min<std::int64_t>(std::max<std::int64_t>(titel_laenge, 0), kMenuetext));
  const bool gueltig = m >= 1 && m <= MENUELEISTE.anzahl;
  eintraege = gueltig ? int(MENUELEISTE.eintraege[m]) : 0;
  if (titel_laenge <= 0) return;
  std::memset(titel, ' ', std::size_t(titel_laenge));
  if (gueltig) std::memcpy(titel, MENUELEISTE.titel[m], std::size_t(laenge));
}

void Q_MENUEPUNKT(const int& m, const int& k, int& laenge, char* text, std::int64_t text_laenge,
                  char* befehl, std::int64_t befehl_laenge) {
  const bool gueltig = m >= 1 && m <= MENUELEISTE.anzahl && k >= 1 && k <= kMenueEintraegeMax;
  if (befehl_laenge > 0) {
    std::memset(befehl, ' ', std::size_t(befehl_laenge));
    if (gueltig)
      std::memcpy(befehl, MENUELEISTE.befehl[m][k], std::min<std::size_t>(std::size_t(befehl_laenge), kMenuetext));
  }
  laenge = int(std::min<std::int64_t>(std::max<std::int64_t>(text_laenge, 0), kMenuetext));
  if (text_laenge > 0) {
    std::memset(text, ' ', std::size_t(text_laenge));
    if (gueltig) std::memcpy(text, MENUELEISTE.text[m][k], std::size_t(laenge));
  }
}

void Q_TOOLBARH_ANZAHL(int& anzahl) { anzahl = int(TOOLBAR_HOR.anzahl); }
void Q_TOOLBARV_ANZAHL(int& anzahl) { anzahl = int(TOOLBAR_VER.anzahl); }
void Q_TOOLBARH(const int& t, int& knoepfe, int& laenge, char* titel) {
  kshell::toolbar_holen(TOOLBAR_HOR, t, knoepfe, laenge, titel);
}
void Q_TOOLBARV(const int& t, int& knoepfe, int& laenge, char* titel) {
  kshell::toolbar_holen(TOOLBAR_VER, t, knoepfe, laenge, titel);
}
void Q_TOOLBARH_KNOPF(const int& t, const int& k, int& laenge, char* text, std::int64_t, char* befehl,
                      std::int64_t, char* icon) {
  kshell::knopf_holen(TOOLBAR_HOR, t, k, laenge, text, befehl, icon);
}
void Q_TOOLBARV_KNOPF(const int& t, const int& k, int& laenge, char* text, std::int64_t, char* befehl,
                      std::int64_t, char* icon) {
  kshell::knopf_holen(TOOLBAR_VER, t, k, laenge, text, befehl, icon);
}

void Q_TOOLBARTEXT(std::string_view name, char* ergebnis, std::int64_t laenge) {
  if (kbase::used_length(name) == 0 || laenge <= 0) return;
  std::memset(ergebnis, ' ', std::size_t(laenge));
  const std::string t = kshell::toolbartext(name);
  std::memcpy(ergebnis, t.data(), std::min(t.size(), std::size_t(laenge)));
}

void TOOLBARS_SCHREIBEN() {
  using namespace kshell;
  const std::pair<const TOOLBARTABELLE_t*, const char*> dateien[] = {{&TOOLBAR_VER, "toolbar-ver.cad"},
                                                                      {&TOOLBAR_HOR, "toolbar-hor.cad"}};
  for (const auto& [T, datei] : dateien) {
    std::string inhalt;
    auto zeile = [&](std::string_view s) { inhalt.append(kbase::pad(s, kToolbartext)).append("\n"); };
    for (std::int64_t t = 1; t <= T->anzahl; ++t) {
      inhalt.append("#toolbar\n");
      zeile(std::string_view(T->titel[t], kToolbartext));
      for (std::int64_t k = 1; k <= T->knoepfe[t]; ++k) {
        const std::string_view text(T->text[t][k], kToolbartext);
        if (kbase::trim_right(text) == "#separator") {
          inhalt.append("#separator\n");
          continue;
        }
        inhalt.append("#button\n");
        zeile(text);
        // The command's first word in the current language.
        std::string befehl(T->befehl[t][k], kToolbartext);
        const std::size_t blank = befehl.find(' ');
        std::string wort = detail::gross(befehl.substr(0, std::min<std::size_t>(blank, 20)));
        std::int64_t g = -1, n = -1;
        // A command that starts with a blank has no first word: compared
        // over no characters it would agree with the first name of the list
        // and be replaced by it.
        if (!wort.empty()) Q_KOMMANDONUMMER(wort.data(), std::int64_t(wort.size()), g, n);
        if (n >= 1) {
          char name[kKommandoname];
          Q_KOMMANDONAME(g, n, name, kKommandoname);
          const std::string_view nm = kbase::trim_right(std::string_view(name, kKommandoname));
          if (!nm.empty()) {
            std::string rest = blank == std::string::npos ? std::string() : befehl.substr(blank + 1);
            befehl = std::string(nm) + " " + rest;
            if (befehl.size() > kToolbartext) befehl.resize(kToolbartext);
          }
        }
        zeile(befehl);
        zeile(std::string_view(T->icon[t][k], kToolbartext));
      }
    }
    // The installation may be read-only: the files go to the user's folder.
    if (detail::textdatei_schreiben(schreibpfad(installordner(), datei), inhalt) != 0) return;
  }
}

namespace kshell {

void menue_zugang_anschliessen() {
  KERN_MENUE.menue_anzahl = []() { return int(MENUELEISTE.anzahl); };
  KERN_MENUE.menue = [](int m, std::string& titel, int& punkte) {
    char t[kMenuetext];
    int l = 0;
    Q_MENUE(m, punkte, l, t, kMenuetext);
    titel.assign(t, std::size_t(l));
  };
  KERN_MENUE.menuepunkt = [](int m, int j, std::string& text, std::string& befehl) {
    char t[kMenuetext], b[kMenuetext];
    int l = 0;
    Q_MENUEPUNKT(m, j, l, t, kMenuetext, b, kMenuetext);
    text.assign(t, std::size_t(l));
    befehl.assign(b, kMenuetext);
  };
  KERN_MENUE.toolbar_anzahl = [](bool vertikal) {
    return int(vertikal ? TOOLBAR_VER.anzahl : TOOLBAR_HOR.anzahl);
  };
  KERN_MENUE.toolbar = [](bool vertikal, int t, std::string& titel, int& knoepfe) {
    char b[kToolbartext];
    int l = 0;
    if (vertikal)
      Q_TOOLBARV(t, knoepfe, l, b);
    else
      Q_TOOLBARH(t, knoepfe, l, b);
    titel.assign(b, std::size_t(l));
  };
  KERN_MENUE.knopf = [](bool vertikal, int t, int k, std::string& tooltip, std::string& befehl,
                        std::string& icon) {
    char a[kToolbartext], b[kToolbartext], c[kToolbartext];
    int l = 0;
    if (vertikal)
      Q_TOOLBARV_KNOPF(t, k, l, a, kToolbartext, b, kToolbartext, c);
    else
      Q_TOOLBARH_KNOPF(t, k, l, a, kToolbartext, b, kToolbartext, c);
    tooltip.assign(a, std::size_t(l));
    befehl.assign(b, std::size_t(l));
    icon.assign(c, std::size_t(l));
  };
}

}  // namespace kshell
