#include "platform/dialogbox.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/base/fixtext.h"
#include "platform/skript.h"

namespace kdlg {

int (*LAEUFER)(Dialog&) = nullptr;

namespace {

std::map<int, Vorlage>& vorlagen() {
  static std::map<int, Vorlage> v;
  return v;
}

const Wert& leer() {
  static const Wert w;
  return w;
}

bool hat_wert(Art a) { return a != Art::ok && a != Art::abbrechen; }

}  // namespace

void vorlage_eintragen(Vorlage v) {
  const int id = v.id;
  vorlagen()[id] = std::move(v);
}

void vorlage_entfernen(int id) { vorlagen().erase(id); }

const Vorlage* vorlage(int id) {
  const auto it = vorlagen().find(id);
  return it == vorlagen().end() ? nullptr : &it->second;
}

std::unique_ptr<Dialog> dialog_anlegen(int id) {
  const Vorlage* v = vorlage(id);
  return v ? std::make_unique<Dialog>(*v) : nullptr;
}

Dialog::Dialog(const Vorlage& v) : vorlage_(&v) {
  for (const Element& e : v.elemente)
    if (hat_wert(e.art)) werte_[e.id].text = e.text;
}

Wert* Dialog::wert(int element) {
  Dialog* d = besitzer(element);
  return d ? &d->werte_[element] : nullptr;
}

const Wert* Dialog::wert(int element) const { return const_cast<Dialog*>(this)->wert(element); }

Dialog* Dialog::besitzer(int element) {
  if (werte_.count(element)) return this;
  for (Seite& s : seiten_)
    if (Dialog* d = s.dialog->besitzer(element)) return d;
  return nullptr;
}

bool Dialog::hat(int element) const { return wert(element) != nullptr; }

void Dialog::anzahl_setzen(int element, int n) {
  if (Wert* w = wert(element)) {
    w->eintraege.assign(std::size_t(std::max(n, 0)), std::string());
    std::erase_if(w->auswahl, [n](int p) { return p > n; });
  }
}

int Dialog::anzahl(int element) const {
  const Wert* w = wert(element);
  return w ? int(w->eintraege.size()) : 0;
}

void Dialog::eintrag_setzen(int element, int pos, std::string_view text) {
  Wert* w = wert(element);
  if (w && pos >= 1 && pos <= int(w->eintraege.size())) w->eintraege[std::size_t(pos - 1)] = text;
}

void Dialog::eintrag_anfuegen(int element, std::string_view text) {
  if (Wert* w = wert(element)) w->eintraege.emplace_back(text);
}

void Dialog::eintrag_loeschen(int element, int pos) {
  Wert* w = wert(element);
  if (!w || pos < 1 || pos > int(w->eintraege.size())) return;
  w->eintraege.erase(w->eintraege.begin() + (pos - 1));
  std::vector<int> neu;
  for (int p : w->auswahl)
    if (p != pos) neu.push_back(p > pos ? p - 1 : p);
  w->auswahl = neu;
}

std::string Dialog::eintrag(int element, int pos) const {
  const Wert* w = wert(element);
  if (!w || pos < 1 || pos > int(w->eintraege.size())) return {};
  return w->eintraege[std::size_t(pos - 1)];
}

void Dialog::auswahl_setzen(int element, int pos) {
  auswahl_setzen(element, pos > 0 ? std::vector<int>{pos} : std::vector<int>{});
}

void Dialog::auswahl_setzen(int element, std::vector<int> pos) {
  Wert* w = wert(element);
  if (!w) return;
  std::erase_if(pos, [&](int p) { return p < 1 || p > int(w->eintraege.size()); });
  std::sort(pos.begin(), pos.end());
  pos.erase(std::unique(pos.begin(), pos.end()), pos.end());
  w->auswahl = pos;
}

int Dialog::auswahl(int element) const {
  const Wert* w = wert(element);
  return w && !w->auswahl.empty() ? w->auswahl.front() : 0;
}

const std::vector<int>& Dialog::auswahlen(int element) const {
  const Wert* w = wert(element);
  return w ? w->auswahl : leer().auswahl;
}

void Dialog::aktiv_setzen(int element, bool aktiv) {
  if (Wert* w = wert(element)) w->aktiv = aktiv;
}

bool Dialog::aktiv(int element) const {
  const Wert* w = wert(element);
  return w && w->aktiv;
}

void Dialog::text_setzen(int element, std::string_view text) {
  if (Wert* w = wert(element)) w->text = text;
}

std::string Dialog::text(int element) const {
  const Wert* w = wert(element);
  return w ? w->text : std::string();
}

void Dialog::zahl_setzen(int element, long long zahl) { text_setzen(element, std::to_string(zahl)); }

void Dialog::haken_setzen(int element, int haken) {
  if (Wert* w = wert(element)) w->haken = haken != 0;
}

int Dialog::haken(int element) const {
  const Wert* w = wert(element);
  return w ? w->haken : 0;
}

void Dialog::rueckruf(int element, std::function<void(int)> f) {
  if (Dialog* d = besitzer(element)) d->rueckrufe_[element] = std::move(f);
}

void Dialog::beim_start(std::function<void()> f) { start_ = std::move(f); }

Dialog& Dialog::seite_einfuegen(int reiter, std::unique_ptr<Dialog> seite, std::string_view titel) {
  Dialog& s = *seite;
  seiten_.push_back({reiter, std::string(titel), std::move(seite)});
  if (Wert* w = wert(reiter)) {
    w->eintraege.emplace_back(titel);
    if (w->auswahl.empty()) w->auswahl = {1};
  }
  return s;
}

void Dialog::ausloesen(int element) {
  Dialog* d = besitzer(element);
  if (!d) return;
  const auto it = d->rueckrufe_.find(element);
  if (it != d->rueckrufe_.end() && it->second) {
    const auto f = it->second;  // the callback may register callbacks anew
    f(element);
  }
}

void Dialog::starten() {
  if (start_) start_();
}

int Dialog::ausfuehren() { return LAEUFER ? LAEUFER(*this) : skript_ausfuehren(*this); }

namespace {

const char* artname(Art a) {
  switch (a) {
    case Art::text: return "text";
    case Art::gruppe: return "gruppe";
    case Art::feld: return "feld";
    case Art::anzeige: return "anzeige";
    case Art::knopf: return "knopf";
    case Art::haken: return "haken";
    case Art::auswahl: return "auswahl";
    case Art::liste: return "liste";
    case Art::reiter: return "reiter";
    case Art::ok: return "ok";
    case Art::abbrechen: return "abbrechen";
  }
  return "?";
}

void elemente_protokollieren(const Dialog& d, const Dialog& wurzel, bool beschriftung) {
  for (const Element& e : d.vorlage().elemente) {
    const Wert* w = wurzel.wert(e.id);
    const bool statisch = e.art == Art::text || e.art == Art::gruppe || e.art == Art::knopf ||
                          e.art == Art::ok || e.art == Art::abbrechen;
    if (statisch && !beschriftung) continue;
    std::string z = "  " + std::to_string(e.id) + " " + artname(e.art);
    if (w && !w->aktiv) z += " (gesperrt)";
    if (e.art == Art::haken) z += " " + std::to_string(w ? w->haken : 0);
    if (e.art != Art::liste && e.art != Art::auswahl && e.art != Art::reiter)
      z += ": " + (w ? w->text : e.text);
    kshell::protokoll(z);
    if (!w) continue;
    for (std::size_t i = 0; i < w->eintraege.size(); ++i) {
      const int p = int(i + 1);
      const bool gewaehlt = std::find(w->auswahl.begin(), w->auswahl.end(), p) != w->auswahl.end();
      kshell::protokoll("    " + std::to_string(p) + (gewaehlt ? "* " : "  ") + w->eintraege[i]);
    }
  }
  for (const Dialog::Seite& s : d.seiten()) {
    kshell::protokoll("  SEITE " + std::to_string(s.dialog->id()) + ": " + s.titel);
    elemente_protokollieren(*s.dialog, wurzel, beschriftung);
  }
}

std::vector<int> zahlen(std::istringstream& in) {
  std::vector<int> v;
  for (long z; in >> z;) v.push_back(int(std::clamp(z, -1L, 1000000L)));
  return v;
}

// One answer on the dialog: 0 it stays open, 1 OK, 2 cancelled, -1 the
// answer was not understood (nothing changed).
int antwort_anwenden(Dialog& d, const std::string& a, const std::function<bool(const std::string&)>& foto) {
  std::istringstream in(a);
  std::string verb;
  in >> verb;
  for (char& c : verb) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (verb == "ok") return 1;
  if (verb == "abbrechen") return 2;
  if (verb == "foto") {
    std::string pfad;
    std::getline(in >> std::ws, pfad);
    return foto && foto(pfad) ? 0 : -1;
  }
  int id = 0;
  if (!(in >> id) || !d.hat(id) || !d.aktiv(id)) return -1;
  Wert& w = *d.wert(id);
  if (verb == "text") {
    std::string t;
    std::getline(in, t);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    w.text = t;
  } else if (verb == "haken") {
    int h = 1;
    in >> h;
    w.haken = h != 0;
  } else if (verb == "wahl" || verb == "reiter") {
    std::vector<int> p = zahlen(in);
    if (p.empty()) return -1;
    if (p.size() == 1 && p[0] == 0) p.clear();
    d.auswahl_setzen(id, p);
    if (verb == "reiter") return 0;
  } else if (verb != "knopf") {
    return -1;
  }
  d.ausloesen(id);
  return 0;
}

}  // namespace

void protokollieren(const Dialog& d, std::string_view wann) {
  kshell::protokoll("DIALOG " + std::to_string(d.id()) + " " + std::string(wann) + ": " + d.vorlage().titel);
  elemente_protokollieren(d, d, wann == "auf");
}

int skript_ausfuehren(Dialog& d, const std::function<bool(const std::string&)>& foto,
                      const std::function<void()>& danach) {
  d.starten();
  protokollieren(d, "auf");
  for (;;) {
    const auto a = kshell::skript_dialogantwort(d.id());
    if (!a) {
      // The script has no answer for this dialog: as the user closing it.
      protokollieren(d, "zu");
      kshell::protokoll("DIALOG " + std::to_string(d.id()) + " ABBRUCH");
      return 1;
    }
    kshell::protokoll("ANTWORT " + std::to_string(d.id()) + " " + *a);
    const int r = antwort_anwenden(d, *a, foto);
    if (r < 0) kshell::protokoll("SKRIPT? " + *a);
    if (r == 0 && danach) danach();
    if (r == 1) {
      protokollieren(d, "zu");
      return 0;
    }
    if (r == 2) {
      protokollieren(d, "zu");
      kshell::protokoll("DIALOG " + std::to_string(d.id()) + " ABBRUCH");
      return 1;
    }
  }
}

}  // namespace kdlg
