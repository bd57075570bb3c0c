// Message boxes, the exit question, the colour chooser, the open-file dialog,
// the clipboard and the registry stand-in. Without a display every dialog
// takes its answer from the input script (or the cautious default) and
// writes what it showed into the transcript.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/base/fixtext.h"
#include "shell/platform/dienste.h"
#include "shell/platform/fensterprozedur.h"
#include "shell/platform/flaechen.h"
#include "shell/platform/qt/plattform.h"
#include "shell/platform/qt/qthilfe.h"
#include "shell/platform/skript.h"
#include "shell/platform/zeichnen.h"

namespace kqt {

namespace {

QWidget* hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QMainWindow")) return w;
  return nullptr;
}

std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void meldung(int art, const std::string& text) {
  kshell::protokoll((art == 0 ? "INFO: " : "FEHLER: ") + text);
  if (kshell::ohne_bildschirm()) {
    kshell::skript_antwort();  // an "antwort ok" line is taken when it is there
    return;
  }
  const QString titel = art == 0 ? "WinKALMO - Information" : "WinKALMO - ERROR";
  if (art == 0)
    QMessageBox::information(hauptfenster(), titel, qtext(text));
  else
    QMessageBox::warning(hauptfenster(), titel, qtext(text));
}

int frage(const std::string& text, const std::string& titel) {
  kshell::protokoll("FRAGE: " + text);
  if (kshell::ohne_bildschirm()) {
    const auto a = kshell::skript_antwort();
    const std::string w = a ? klein(*a) : std::string();
    const int r = w == "ja" ? 0 : (w == "nein" ? 1 : 2);
    kshell::protokoll("ANTWORT: " + std::string(r == 0 ? "ja" : (r == 1 ? "nein" : "abbrechen")));
    return r;
  }
  QMessageBox box(QMessageBox::NoIcon, qtext(titel), qtext(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, hauptfenster());
  const int r = box.exec();
  return r == QMessageBox::Yes ? 0 : (r == QMessageBox::No ? 1 : 2);
}

int farbdialog(int& r, int& g, int& b) {
  if (kshell::ohne_bildschirm()) {
    const auto a = kshell::skript_antwort();
    int rr, gg, bb;
    if (a && std::sscanf(a->c_str(), "%d %d %d", &rr, &gg, &bb) == 3) {
      r = rr & 0xff;
      g = gg & 0xff;
      b = bb & 0xff;
      kshell::protokoll("FARBE: " + a.value());
      return 0;
    }
    return 1;
  }
  for (int i = 1; i <= 16; ++i) QColorDialog::setCustomColor(i - 1, qfarbe(W_PALETTE.farbe(i)));
  const QColor c = QColorDialog::getColor(QColor(r & 0xff, g & 0xff, b & 0xff), hauptfenster());
  if (!c.isValid()) return 1;
  r = c.red();
  g = c.green();
  b = c.blue();
  return 0;
}

// The filter text with both letter cases of its pattern.
QString filter(const kshell::Dateityp& t) {
  QString text = QString::fromLatin1(t.filter);
  const QString muster = QString::fromLatin1(t.muster);
  if (muster != "*.*") text.replace("(" + muster + ")", "(" + muster + " " + muster.toLower() + ")");
  return text;
}

bool dateiwahl(const std::string& ordner, const std::string& titel, int erster,
               const std::string& endung, std::string& gewaehlt) {
  kshell::protokoll("DATEIWAHL: " + titel);
  if (kshell::ohne_bildschirm()) {
    const auto a = kshell::skript_antwort();
    if (!a || a->empty() || klein(*a) == "abbrechen") return false;
    gewaehlt = *a;
    return true;
  }
  QStringList filter_liste;
  for (int i = 1; i <= kshell::kDateitypen; ++i) filter_liste << filter(kshell::dateityp_nr(i));
  QFileDialog d(hauptfenster(), qtext(titel), QString::fromStdString(kshell::nativ(ordner)));
  d.setNameFilters(filter_liste);
  d.selectNameFilter(filter_liste[erster]);
  d.setDefaultSuffix(QString::fromStdString(endung == "*" ? std::string() : endung));
  d.setFileMode(QFileDialog::AnyFile);
  d.setOption(QFileDialog::DontConfirmOverwrite);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  gewaehlt = latin(d.selectedFiles().first());
  return true;
}

void zwischenablage(const std::vector<std::uint8_t>& emf) {
  auto* daten = new QMimeData;
  const QByteArray b(reinterpret_cast<const char*>(emf.data()), qsizetype(emf.size()));
  daten->setData("image/x-emf", b);
  daten->setData("application/x-qt-windows-mime;value=\"Enhanced Metafile\"", b);
  QGuiApplication::clipboard()->setMimeData(daten);
}

// Registry stand-in: the environment variable WINKALMO64_REG_<NAME> (name
// upper-cased, other characters than letters and digits as '_'), then the
// user's settings file, then the one in the program folder; the section is
// the key below the maker's key, separators and case do not matter.
std::string norm(std::string s) {
  for (char& c : s) c = c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
  while (!s.empty() && s.back() == '\\') s.pop_back();
  while (!s.empty() && s.front() == '\\') s.erase(0, 1);
  const std::string vorne = "SOFTWARE\\VELUMTEC\\";
  if (s.rfind(vorne, 0) == 0) s = s.substr(vorne.size());
  std::string o;
  for (char c : s)
    if (!(c == '\\' && !o.empty() && o.back() == '\\')) o += c;
  return o;
}

bool ini_wert(const std::string& datei, const std::string& abschnitt, const std::string& name,
              std::string& wert) {
  std::ifstream f(datei, std::ios::binary);
  if (!f) return false;
  std::string z, aktuell;
  bool gefunden = false;
  while (std::getline(f, z)) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    const std::size_t a = z.find_first_not_of(" \t");
    if (a == std::string::npos || z[a] == ';' || z[a] == '#') continue;
    if (z[a] == '[') {
      const std::size_t e = z.find(']', a);
      aktuell = norm(z.substr(a + 1, e == std::string::npos ? std::string::npos : e - a - 1));
      continue;
    }
    const std::size_t gl = z.find('=');
    if (gl == std::string::npos || aktuell != abschnitt) continue;
    std::string k = z.substr(a, gl - a);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
    for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (k != name) continue;
    std::string v = z.substr(gl + 1);
    v.erase(0, std::min(v.find_first_not_of(" \t"), v.size()));
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
    wert = kbase::from_utf8(v);
    gefunden = true;
  }
  return gefunden;
}

bool registry(const std::string& schluessel, const std::string& name, std::string& wert) {
  std::string var = "WINKALMO64_REG_";
  for (char c : name) var += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  if (const char* e = std::getenv(var.c_str())) {
    wert = kbase::from_utf8(e);
    return true;
  }
  std::string n = name;
  for (char& c : n) c = char(std::toupper(static_cast<unsigned char>(c)));
  const std::string abschnitt = norm(schluessel);
  const char* x = std::getenv("XDG_CONFIG_HOME");
  const char* h = std::getenv("HOME");
  const std::string benutzer =
      (x && *x ? std::string(x) : std::string(h && *h ? h : "/tmp") + "/.config") + "/winkalmo64/winkalmo64.ini";
  if (ini_wert(benutzer, abschnitt, n, wert)) return true;
  char f[4096] = {};
  W_Q_PROGRAMMPFAD(f, sizeof f - 1);
  const std::string ordner(f);
  return ini_wert(ordner + "winkalmo64.ini", abschnitt, n, wert);
}

}  // namespace

void dialog_haken_setzen() {
  kshell::meldung_haken = &meldung;
  kshell::FA.frage = &frage;
  kshell::HAKEN.farbdialog = &farbdialog;
  kshell::dateiwahl_haken = &dateiwahl;
  kshell::zwischenablage_emf_haken = &zwischenablage;
}

void registry_haken_setzen() { kshell::registry_haken = &registry; }

}  // namespace kqt

void W_FARBDIALOG(int& rot, int& gruen, int& blau, int& status) {
  int r = rot, g = gruen, b = blau;
  if (kqt::farbdialog(r, g, b) != 0) {
    status = 1;
    return;
  }
  rot = r;
  gruen = g;
  blau = b;
  status = 0;
}

void W_FARBE_FRAGEN(const int&, int& rot, int& gruen, int& blau, int& status) {
  W_FARBDIALOG(rot, gruen, blau, status);
}
