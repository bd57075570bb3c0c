// Message boxes, the exit question, the colour chooser, the open-file dialog,
// the clipboard and the registry stand-in. In a scripted run (with or without
// a display) and without a display every dialog takes its answer from the
// input script (or the cautious default) and writes what it showed into the
// transcript: nothing waits for a user who is not there.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTranslator>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/base/fixtext.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "platform/flaechen.h"
#include "platform/qt/plattform.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"
#include "platform/zeichnen.h"

namespace kqt {

QWidget* hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QMainWindow")) return w;
  return nullptr;
}

namespace {

std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void meldung(int art, const std::string& text) {
  kshell::protokoll((art == 0 ? "INFO: " : "FEHLER: ") + text);
  if (kshell::ohne_rueckfrage()) {
    kshell::skript_antwort();  // an "antwort ok" line is taken when it is there
    return;
  }
  const QString titel = art == 0 ? "WinKALMO - Information" : "WinKALMO - ERROR";
  vor_modalem_fenster();
  if (art == 0)
    QMessageBox::information(hauptfenster(), titel, qtext(text));
  else
    QMessageBox::warning(hauptfenster(), titel, qtext(text));
}

// The Yes/No/Cancel box; `nein` preselects "Nein" (Enter alone does not
// agree to what cannot be undone).
int frage_box(const std::string& text, const std::string& titel, bool nein) {
  kshell::protokoll("FRAGE: " + text);
  if (kshell::ohne_rueckfrage()) {
    const auto a = kshell::skript_antwort();
    const std::string w = a ? klein(*a) : std::string();
    const int r = w == "ja" ? 0 : (w == "nein" ? 1 : 2);
    kshell::protokoll("ANTWORT: " + std::string(r == 0 ? "ja" : (r == 1 ? "nein" : "abbrechen")));
    return r;
  }
  vor_modalem_fenster();
  QMessageBox box(QMessageBox::NoIcon, qtext(titel), qtext(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, hauptfenster());
  if (nein) box.setDefaultButton(QMessageBox::No);
  auf_wunsch(box);
  const int r = box.exec();
  return r == QMessageBox::Yes ? 0 : (r == QMessageBox::No ? 1 : 2);
}

int frage(const std::string& text, const std::string& titel) { return frage_box(text, titel, false); }
int frage_nein(const std::string& text, const std::string& titel) { return frage_box(text, titel, true); }

int farbdialog(int& r, int& g, int& b) {
  if (kshell::ohne_rueckfrage()) {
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
  vor_modalem_fenster();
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

}  // namespace

std::unique_ptr<QFileDialog> dateidialog(const std::string& ordner, const std::string& titel, int erster,
                                         const std::string& endung, bool speichern) {
  QStringList filter_liste;
  for (int i = 1; i <= kshell::kDateitypen; ++i) filter_liste << filter(kshell::dateityp_nr(i));
  auto d = std::make_unique<QFileDialog>(hauptfenster(), qtext(titel), QString::fromStdString(kshell::nativ(ordner)));
  d->setNameFilters(filter_liste);
  d->selectNameFilter(filter_liste[erster]);
  d->setDefaultSuffix(QString::fromStdString(endung == "*" ? std::string() : endung));
  d->setFileMode(QFileDialog::AnyFile);
  d->setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d->setOption(QFileDialog::DontConfirmOverwrite);
  return d;
}

namespace {

bool dateiwahl(const std::string& ordner, const std::string& titel, int erster,
               const std::string& endung, std::string& gewaehlt) {
  const bool speichern = kshell::dateiwahl_speichern;
  kshell::protokoll((speichern ? "SPEICHERDIALOG: " : "DATEIWAHL: ") + titel);
  if (kshell::ohne_rueckfrage()) {
    const auto a = kshell::skript_antwort();
    if (!a || a->empty() || klein(*a) == "abbrechen") return false;
    // The answer stands for the path the dialog gives.
    gewaehlt = kbase::to_utf8(*a);
    return true;
  }
  vor_modalem_fenster();
  const auto d = dateidialog(ordner, titel, erster, endung, speichern);
  if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return false;
  gewaehlt = QFile::encodeName(d->selectedFiles().first()).toStdString();
  return true;
}

void zwischenablage(const std::vector<std::uint8_t>& emf) {
  auto* daten = new QMimeData;
  const QByteArray b(reinterpret_cast<const char*>(emf.data()), qsizetype(emf.size()));
  daten->setData("image/x-emf", b);
  daten->setData("application/x-qt-windows-mime;value=\"Enhanced Metafile\"", b);
  QGuiApplication::clipboard()->setMimeData(daten);
}

}  // namespace

bool uebersetzungen_laden() {
  // Qt's own dialogs (printing, files, colours, message box buttons) speak
  // the program's language: Qt's German translation from the system.
  static QTranslator qt;
  for (const QString& ordner : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QStringLiteral("/usr/share/qt6/translations")})
    if (qt.load(QStringLiteral("qtbase_de"), ordner)) return QCoreApplication::installTranslator(&qt);
  return false;
}

void dialog_haken_setzen() {
  kshell::meldung_haken = &meldung;
  kshell::FA.frage = &frage;
  kshell::FA.frage_nein = &frage_nein;
  kshell::HAKEN.farbdialog = &farbdialog;
  kshell::dateiwahl_haken = &dateiwahl;
  kshell::zwischenablage_emf_haken = &zwischenablage;
  dialogbox_anmelden();
}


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
