#include "tests/dialogue/dialogtest.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/base/fixtext.h"
#include "core/system/system_blocks.h"
#include "dialogue/kommandozeile.h"
#include "tests/testordner.h"

namespace dtest {

std::deque<Antwort> antworten;
int wartezahl = 0;
std::vector<std::string> loc_modi;
std::vector<long long> loc_zeilen;
std::vector<std::pair<double, double>> wahl_starts;
std::vector<std::string> vorgaben;
std::function<void()> beim_warten;
std::vector<std::pair<long long, std::string>> geschrieben;
namespace {
long long zeile_jetzt = 0;
void pm(const gint& z, const gint&) { zeile_jetzt = z; }
void wr(const gint&, const gint&, std::string_view t, const gint& n) {
  std::string s(t.substr(0, std::size_t(n)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (!s.empty()) geschrieben.emplace_back(zeile_jetzt, s);
}
void gr(gint& r, gint& c) {
  r = 40;
  c = 100;
}

bool naechste(Antwort& a) {
  ++wartezahl;
  if (beim_warten) beim_warten();
  if (antworten.empty()) {
    ADD_FAILURE() << "a prompt waited without an answer left";
    a = abbruch();
    return true;
  }
  a = antworten.front();
  antworten.pop_front();
  return true;
}

int edit(const gint&, std::string_view, std::string_view, const gint&, const gint&, char* puf,
         const gint& kap, const gint&) {
  Antwort a;
  naechste(a);
  vorgaben.push_back(std::string(puf, std::size_t(kap)));
  if (a.art != Antwort::Text) return 1;
  if (a.text == "\n") return 0;  // Enter on the default
  std::memset(puf, ' ', std::size_t(kap));
  std::memcpy(puf, a.text.data(), std::min<std::size_t>(a.text.size(), std::size_t(kap)));
  return 0;
}

int loc(const gint& modus, std::string_view, const gint&, const gint&, const double&,
        const double&, const double&, const gint&, const gint&, double& x, double& y, gint& seg,
        gint& pickid, std::string_view, const gint& zeile, const gint&, std::string_view, char* puf,
        const gint& kap, gint& laenge) {
  loc_zeilen.push_back(zeile);
  loc_modi.push_back(std::to_string(modus));
  Antwort a;
  naechste(a);
  seg = 0;
  pickid = 0;
  if (a.art == Antwort::Abbruch) {
    laenge = 0;
    return 1;
  }
  if (a.art == Antwort::Text) {
    std::memset(puf, ' ', std::size_t(kap));
    std::memcpy(puf, a.text.data(), a.text.size());
    laenge = static_cast<gint>(a.text.size());
    return 0;
  }
  x = a.x;
  y = a.y;
  seg = a.segment;
  pickid = a.pickid;
  return 0;
}

int choice(const gint&, std::string_view, const char*, const gint&, const gint&, std::string_view,
           const gint&, const gint&, std::string_view, char* puf, const gint& kap, gint& laenge,
           const gint&, const double& x0, const double& y0, double& x, double& y, gint& code,
           gint& seg, gint& pickid) {
  wahl_starts.emplace_back(x0, y0);
  Antwort a;
  naechste(a);
  laenge = 0;
  code = 0;
  seg = 0;
  pickid = 0;
  if (a.art == Antwort::Abbruch) return 1;
  if (a.art == Antwort::Text) {
    std::memset(puf, ' ', std::size_t(kap));
    std::memcpy(puf, a.text.data(), a.text.size());
    laenge = static_cast<gint>(a.text.size());
    return 0;
  }
  x = a.x;
  y = a.y;
  seg = a.segment;
  pickid = a.pickid;
  return 0;
}
}  // namespace

Antwort text(std::string t) { return {Antwort::Text, std::move(t)}; }
Antwort abbruch() { return {Antwort::Abbruch, ""}; }
Antwort position(double x, double y, long long seg, long long pickid) {
  Antwort a;
  a.art = Antwort::Position;
  a.x = x;
  a.y = y;
  a.segment = seg;
  a.pickid = pickid;
  return a;
}

Umgebung::Umgebung() : alt(kdialog::BILD) {
  antworten.clear();
  wartezahl = 0;
  loc_modi.clear();
  loc_zeilen.clear();
  wahl_starts.clear();
  vorgaben.clear();
  beim_warten = nullptr;
  kdialog::BILD.gkedit = &edit;
  kdialog::BILD.loc_event = &loc;
  kdialog::BILD.choice_event = &choice;
  geschrieben.clear();
  kdialog::BILD.gktxpm = &pm;
  kdialog::BILD.gktxwr = &wr;
  kdialog::BILD.gktxgr = &gr;
  KOMMANDOZEILE.setzen("");
  // What the program puts into its temp folder (the error file, dumps) goes
  // to the test process's own folder, not into the working folder that two
  // runs of the tests may share.
  if (kbase::trim_right(std::string_view(CSYSCH.tempordner, kCsyschPfad)).empty()) {
    const std::string& t = testhilfe::prozessordner();
    kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, t);
    CSYSCH.tempordner_laenge = std::int64_t(t.size());
  }
}
Umgebung::~Umgebung() {
  kdialog::BILD = alt;
  beim_warten = nullptr;
}

std::vector<std::string> gezeigt() {
  std::vector<std::string> v;
  for (auto& [z, t] : geschrieben) v.push_back(t);
  return v;
}

void zeile(const std::string& s) { KOMMANDOZEILE.setzen(s); }

}  // namespace dtest
