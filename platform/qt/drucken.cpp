// Printing: the printer as output device (QPainter on QPrinter; a PDF file
// when there is no display or the user prints to a file, written whole or
// not at all), the print dialog, and the printer settings file.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/druckerini.h"
#include "platform/menue.h"
#include "platform/qt/plattform.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"

namespace kqt {

namespace {

constexpr int kAufloesung = 600;

// The paper of a settings code. A page of our table is whole points a
// side: Qt's own size where it has the same points, else a size of its own
// (2A0, 4A0, and C3, whose envelope Qt makes 1296 points, 0.8 mm short of
// the sheet). Another code of the platform's is the platform's paper; A4
// for a code neither knows.
QPageSize papier(int code) {
  const kshell::Papierformat* p = kshell::papierformat_code(code);
  if (!p && code >= 1 && code <= kshell::kPlattformPapierLetzter) {
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom) return QPageSize(id);
  }
  if (!p) p = kshell::papierformat_code(9);
  const QSize punkte(qRound(p->kurz / 25.4 * 72), qRound(p->lang / 25.4 * 72));
  return QPageSize(punkte, QString::fromLatin1(p->name), QPageSize::ExactMatch);
}

// The settings code of a paper: ours, else the platform's (A4's for one
// neither has).
int papiercode(const QPageSize& s) {
  const QSizeF mm = s.size(QPageSize::Millimeter);
  if (const kshell::Papierformat* p = kshell::papierformat_mass(mm.width(), mm.height())) return p->code;
  const int w = s.windowsId();
  return w >= 1 && w <= kshell::kPlattformPapierLetzter ? w : 9;
}

kshell::Druckereinstellungen EINSTELLUNGEN;

// A PDF that the writer handed on whole: it ends in "%%EOF" behind
// "startxref", whose offset, counted by the writer from every byte it
// handed on, points at its cross-reference table ("xref") in the file. A
// write that failed on the way (a full disk, the size limit) leaves the
// file short: the end is missing, or the offset points elsewhere.
bool pdf_ganz(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary | std::ios::ate);
  if (!f) return false;
  const std::streamoff groesse = f.tellg();
  const std::streamoff n = std::min<std::streamoff>(groesse, 1024);
  if (n < 16) return false;
  std::string ende(static_cast<std::size_t>(n), '\0');
  f.seekg(groesse - n);
  if (!f.read(ende.data(), n)) return false;
  while (!ende.empty() && (ende.back() == '\n' || ende.back() == '\r')) ende.pop_back();
  const std::size_t s = ende.rfind("startxref");
  if (ende.size() < 5 || ende.compare(ende.size() - 5, 5, "%%EOF") != 0 || s == std::string::npos) return false;
  long long xref = -1;
  if (std::sscanf(ende.c_str() + s + 9, "%lld", &xref) != 1 || xref < 0 || xref + 4 > groesse) return false;
  char kopf[4] = {};
  f.seekg(xref);
  return f.read(kopf, 4) && std::string_view(kopf, 4) == "xref";
}

class Drucker : public kshell::Ausgabegeraet {
 public:
  // A PDF printer with an output file writes each document into a
  // temporary file beside it, which takes the file's place when the
  // document is complete.
  explicit Drucker(std::unique_ptr<QPrinter> p) : drucker_(std::move(p)) {
    if (drucker_->outputFormat() == QPrinter::PdfFormat && !drucker_->outputFileName().isEmpty())
      ziel_ = drucker_->outputFileName().toStdString();
  }
  ~Drucker() override {
    linien_ausgeben();
    if (maler_.isActive()) maler_.end();
  }
  void clip(const kraster::Rechteck& r) override {
    linien_ausgeben();
    clip_ = QRect(r.l, r.t, r.r - r.l, r.b - r.t);
    if (maler_.isActive()) maler_.setClipRect(clip_);
  }
  // A line with round ends and joins, so its end point is covered; a line
  // of no length is its point. Lines in the same pen are collected into one
  // path, each line that does not go on from the end of the last one (and
  // each point) as a subpath of its own, and the pen is set only when colour
  // or width change: every path and every change is a record in the page's
  // content stream, and the printer's opaque pens stroke a set of subpaths
  // exactly as they stroke them one by one. A point is the subpath the PDF
  // engine itself makes of it (a step of a thousandth of a pixel downwards).
  void linie(int x1, int y1, int x2, int y2, std::uint32_t farbe, int breite) override {
    if (!maler_.isActive()) return;
    const int b = std::max(breite, 1);
    const bool gleicher_stift = stift_gesetzt_ && farbe == stift_farbe_ && b == stift_breite_;
    const bool weiter = gleicher_stift && pfad_offen_ && pfad_fortsetzbar_ && QPoint(x1, y1) == pfad_ende_ &&
                        (x1 != x2 || y1 != y2);
    if (!gleicher_stift || (!weiter && pfad_.elementCount() >= kPfadElemente)) {
      linien_ausgeben();
      if (!gleicher_stift) {
        maler_.setPen(QPen(qfarbe(farbe), b, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        stift_gesetzt_ = true;
        stift_farbe_ = farbe;
        stift_breite_ = b;
      }
    }
    if (x1 == x2 && y1 == y2) {
      pfad_.moveTo(x2, y2);
      pfad_.lineTo(x2, y2 + 0.001);
      pfad_offen_ = true;
      pfad_fortsetzbar_ = false;
      return;
    }
    if (!weiter) pfad_.moveTo(x1, y1);
    pfad_.lineTo(x2, y2);
    pfad_ende_ = QPoint(x2, y2);
    pfad_offen_ = true;
    pfad_fortsetzbar_ = true;
  }
  void flaeche(const std::vector<kraster::Punkt>& p, const kraster::Pinsel& pinsel) override {
    if (!maler_.isActive() || p.size() < 3) return;
    linien_ausgeben();
    QPolygon poly;
    for (const auto& q : p) poly << QPoint(q.x, q.y);
    QBrush b;
    if (pinsel.art == kraster::Pinsel::Schraffur) {
      static const Qt::BrushStyle stile[] = {Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,
                                             Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern};
      const int s = pinsel.schraffur >= 1 && pinsel.schraffur <= 5 ? pinsel.schraffur : 0;
      b = QBrush(qfarbe(pinsel.farbe), stile[s]);
    } else if (pinsel.art == kraster::Pinsel::Muster && pinsel.mw > 0) {
      QImage kachel(pinsel.mw, pinsel.mh, QImage::Format_RGB32);
      for (int y = 0; y < pinsel.mh; ++y)
        for (int x = 0; x < pinsel.mw; ++x)
          kachel.setPixel(x, y, pinsel.muster[std::size_t(y) * pinsel.mw + x]);
      b = QBrush(kachel);
    } else {
      b = QBrush(qfarbe(pinsel.farbe));
    }
    maler_.setPen(Qt::NoPen);
    stift_gesetzt_ = false;
    maler_.setBrush(b);
    maler_.setBrushOrigin(p[0].x, p[0].y);
    maler_.drawPolygon(poly, Qt::WindingFill);
    maler_.setBrush(Qt::NoBrush);
  }
  void bild(const std::vector<kraster::Punkt>& polygon, const std::vector<std::uint32_t>& px, int bw,
            int bh, double x0, double zeile0, int w, int h, double winkel_grad) override {
    if (!maler_.isActive() || bw <= 0 || bh <= 0 || w <= 0 || h <= 0) return;
    linien_ausgeben();
    QImage img(bw, bh, QImage::Format_RGB32);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) img.setPixel(x, y, px[std::size_t(y) * bw + x]);
    maler_.save();
    QPainterPath pfad;
    QPolygon poly;
    for (const auto& q : polygon) poly << QPoint(q.x, q.y);
    pfad.addPolygon(poly);
    pfad.setFillRule(Qt::WindingFill);
    if (polygon.size() >= 3) maler_.setClipPath(pfad, Qt::IntersectClip);
    maler_.translate(x0, zeile0);
    maler_.rotate(-winkel_grad);
    maler_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    maler_.drawImage(QRect(0, -h, w, h), img);
    maler_.restore();
  }
  void text(const kshell::TextAuftrag& t) override {
    linien_ausgeben();
    if (maler_.isActive()) text_malen(maler_, t);
    stift_gesetzt_ = false;
  }
  int dpi_x() const override { return drucker_->resolution(); }
  int dpi_y() const override { return drucker_->resolution(); }
  int seite_breite() const override {
    return drucker_->pageLayout().fullRectPixels(drucker_->resolution()).width();
  }
  int seite_hoehe() const override {
    return drucker_->pageLayout().fullRectPixels(drucker_->resolution()).height();
  }
  int kopien() const override { return drucker_->copyCount(); }
  bool dokument_beginnen(const std::string& name) override {
    grund_ = 0;
    if (!ziel_.empty()) {
      datei_ = std::make_unique<kbase::WholeFile>(ziel_, false, true);
      if (!datei_->ok()) {
        grund_ = datei_->error();
        datei_.reset();
        return false;
      }
      drucker_->setOutputFileName(QString::fromStdString(datei_->temp_path()));
    }
    drucker_->setDocName(qtext(name));
    erste_seite_ = true;
    stift_gesetzt_ = false;
    if (!maler_.begin(drucker_.get())) {
      datei_.reset();
      return false;
    }
    if (!clip_.isNull()) maler_.setClipRect(clip_);
    return true;
  }
  bool seite_beginnen() override {
    if (!maler_.isActive()) return false;
    linien_ausgeben();
    if (!erste_seite_) drucker_->newPage();
    erste_seite_ = false;
    stift_gesetzt_ = false;
    return true;
  }
  bool seite_beenden() override {
    linien_ausgeben();
    return maler_.isActive();
  }
  // The painter's end writes the PDF's tail and closes the file; the file
  // takes the target's place only when it is whole.
  bool dokument_beenden() override {
    linien_ausgeben();
    const bool geendet = maler_.isActive() && maler_.end();
    const std::unique_ptr<kbase::WholeFile> datei = std::move(datei_);
    if (!datei) return geendet;
    if (!geendet || !pdf_ganz(datei->temp_path())) datei->fail_lost_write();
    const int st = datei->commit();
    grund_ = datei->error();
    return st == 0;
  }
  // The temporary file goes with the document; the target stays.
  void abbrechen() override {
    pfad_offen_ = false;
    pfad_.clear();
    if (maler_.isActive()) {
      drucker_->abort();
      maler_.end();
    }
    datei_.reset();
  }
  int fehlergrund() const override { return grund_; }
  std::string zieldatei() const override { return ziel_; }

 private:
  std::unique_ptr<QPrinter> drucker_;
  std::string ziel_;                        // the PDF file (native); empty: a printer
  std::unique_ptr<kbase::WholeFile> datei_;  // the document's temporary file
  int grund_ = 0;                           // errno of the last failure
  QPainter maler_;
  QRect clip_;
  bool erste_seite_ = true;
  bool stift_gesetzt_ = false;  // the pen of the last line is still set
  std::uint32_t stift_farbe_ = 0;
  int stift_breite_ = 0;
  QPainterPath pfad_;  // the lines collected since the last output
  QPoint pfad_ende_;
  bool pfad_offen_ = false;
  bool pfad_fortsetzbar_ = false;  // the path ends in a line, at pfad_ende_
  // Lines of one pen are written out in pieces of about this many path
  // elements (a polyline is never split).
  static constexpr int kPfadElemente = 8192;

  void linien_ausgeben() {
    if (!pfad_offen_) return;
    pfad_offen_ = false;
    if (maler_.isActive()) maler_.strokePath(pfad_, maler_.pen());
    pfad_.clear();
  }
};

void einstellungen_anwenden(QPrinter& p) {
  p.setFullPage(true);
  p.setResolution(kAufloesung);
  p.setPageSize(papier(EINSTELLUNGEN.papier));
  p.setPageOrientation(EINSTELLUNGEN.ausrichtung == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  p.setCopyCount(std::max(1, EINSTELLUNGEN.kopien));
  p.setColorMode(EINSTELLUNGEN.farbe == 1 ? QPrinter::GrayScale : QPrinter::Color);
  p.setDuplex(EINSTELLUNGEN.duplex == 2 ? QPrinter::DuplexLongSide
                                          : (EINSTELLUNGEN.duplex == 3 ? QPrinter::DuplexShortSide
                                                                       : QPrinter::DuplexNone));
  p.setCollateCopies(EINSTELLUNGEN.sortieren == 1);
  if (!EINSTELLUNGEN.name.empty() && EINSTELLUNGEN.name != "PDF" && !kshell::ohne_rueckfrage())
    p.setPrinterName(qtext(EINSTELLUNGEN.name));
}

void einstellungen_uebernehmen(const QPrinter& p) {
  EINSTELLUNGEN.name = p.outputFormat() == QPrinter::PdfFormat ? std::string("PDF") : latin(p.printerName());
  if (EINSTELLUNGEN.name.size() > kshell::kDruckernameLaenge) EINSTELLUNGEN.name.resize(kshell::kDruckernameLaenge);
  EINSTELLUNGEN.ausrichtung = p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  // The code read keeps while it names the paper chosen (Letter Small is
  // Letter's size).
  if (const QPageSize s = p.pageLayout().pageSize(); !papier(EINSTELLUNGEN.papier).isEquivalentTo(s))
    EINSTELLUNGEN.papier = papiercode(s);
  EINSTELLUNGEN.kopien = p.copyCount();
  EINSTELLUNGEN.farbe = p.colorMode() == QPrinter::GrayScale ? 1 : 2;
  EINSTELLUNGEN.duplex = p.duplex() == QPrinter::DuplexLongSide ? 2 : (p.duplex() == QPrinter::DuplexShortSide ? 3 : 1);
  EINSTELLUNGEN.sortieren = p.collateCopies() ? 1 : 0;
}

// The text up to the first blank; what follows that blank goes to `rest`.
std::string erstes_wort(const std::string& text, std::string& rest) {
  const std::size_t b = text.find(' ');
  rest = b == std::string::npos ? std::string() : text.substr(b + 1);
  return text.substr(0, b);
}

// Where a drive letter stands in a name of the print dialog or of a
// script's answer ("P:\PLAN.pdf"): at its start, or behind the folder the
// dialog puts before a name it takes for a relative one; -1 for none.
qsizetype laufwerk_stelle(const QString& name) {
  for (qsizetype i = 0; i + 1 < name.size(); ++i) {
    if (i > 0 && name[i - 1] != QLatin1Char('/')) continue;
    const QChar c = name[i];
    if (((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) &&
        name[i + 1] == QLatin1Char(':'))
      return i;
  }
  return -1;
}

// The file such a name names: one with a drive letter stands for that
// drive's folder, as at every other prompt (empty for a drive without a
// folder); any other name is the system's. A drive letter without a
// backslash behind its colon ("P:PLAN.pdf") is refused as at the other
// prompts: `abgelehnt` is then set and nothing is named.
std::string ausgabedatei(const QString& name, bool& abgelehnt) {
  abgelehnt = false;
  const qsizetype i = laufwerk_stelle(name);
  if (i < 0) return name.toStdString();
  if (i + 2 >= name.size() || (name[i + 2] != QLatin1Char('\\') && name[i + 2] != QLatin1Char('/'))) {
    abgelehnt = true;
    return {};
  }
  return kbase::native_path(latin(name.mid(i)), kbase::PathUse::write);
}

std::string backslash_fehlt() { return kshell::etxt(1042, "Backslash nach Doppelpunkt fehlt !"); }

// The print dialog's own checks of its output file (a folder refused, a
// file that may not be written refused, an existing one overwritten only on
// the user's yes) look at the name in its field: a name with a drive letter
// is turned into the drive's folder before them, so that "P:\PLAN.pdf" is
// asked and refused as its full path is; one without its backslash is
// refused there and the dialog stays open. The dialog's own check then runs
// as it would have (its accept without a check where the toolkit has none
// of that name).
void ausgabefeld_vor_den_pruefungen(QPrintDialog& d) {
  auto* feld = d.findChild<QLineEdit*>(QStringLiteral("filename"));
  auto* knoepfe = d.findChild<QDialogButtonBox*>();
  if (!feld || !knoepfe) return;
  QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, &d, nullptr);
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, [&d, feld] {
    if (feld->isEnabled()) {
      bool abgelehnt = false;
      const std::string datei = ausgabedatei(feld->text(), abgelehnt);
      if (abgelehnt) {
        QMessageBox::warning(&d, d.windowTitle(), qtext(backslash_fehlt()));
        feld->setFocus();
        return;
      }
      if (datei.empty()) return;  // a drive without a folder: said on the message line
      feld->setText(QString::fromStdString(datei));
    }
    if (!QMetaObject::invokeMethod(&d, "_q_checkFields", Qt::DirectConnection)) d.accept();
  });
}

std::string pdf_standard() {
  std::error_code f;
  const std::string ordner = kbase::user_data_dir();
  if (ordner.empty()) return "druck.pdf";  // no user folder: the current folder, as a protocol
  std::filesystem::create_directories(ordner, f);
  return ordner + "druck.pdf";
}

}  // namespace
}  // namespace kqt

void W_DRUCKDIALOG(const char* titel, int laenge, int& status) {
  using namespace kqt;
  kshell::D.geraet.reset();
  kshell::D.titel = kshell::feld_text(titel, laenge);
  if (kshell::D.titel.size() > 1024) kshell::D.titel.resize(1024);
  kshell::druckerini_lesen(kshell::einstellungsdatei_lesen(kshell::DRUCKER_INI), EINSTELLUNGEN);
  auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
  einstellungen_anwenden(*drucker);
  // A plot's page takes its sheet's orientation (the dialog may still turn
  // it); the printer set-up keeps the saved one.
  if (kshell::D.blatt_hoch >= 0)
    drucker->setPageOrientation(kshell::D.blatt_hoch == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
  kshell::D.blatt_hoch = -1;
  status = 1;
  if (kshell::ohne_rueckfrage()) {
    // "antwort drucken [PAPIER] [PDF-Datei]", "antwort anwenden [PAPIER]" or
    // a cancel; PAPIER is the name of a paper the settings keep (A1, ...).
    kshell::protokoll("DRUCKDIALOG: " + kshell::D.titel);
    const auto a = kshell::skript_antwort();
    std::string wort, rest, danach;
    if (a) wort = erstes_wort(*a, rest);
    const kshell::Papierformat* gewaehlt = kshell::papierformat_name(erstes_wort(rest, danach));
    if (gewaehlt) {
      drucker->setPageSize(papier(gewaehlt->code));
      rest = danach;
    }
    if (wort == "anwenden") {
      if (gewaehlt) EINSTELLUNGEN.papier = gewaehlt->code;
      W_DRUCKER_SICHERN();
      return;
    }
    if (wort != "drucken") return;
    drucker->setOutputFormat(QPrinter::PdfFormat);
    bool abgelehnt = false;
    const std::string datei = rest.empty() ? pdf_standard() : ausgabedatei(qtext(rest), abgelehnt);
    if (abgelehnt) {
      const std::string t = backslash_fehlt();
      W_FEHLER_BOX(t.data(), int(t.size()));
      return;
    }
    if (datei.empty()) return;  // a drive without a folder: not printed
    drucker->setOutputFileName(QString::fromStdString(datei));
  } else {
    // Over the main window, whose drawing stays in view behind it.
    vor_modalem_fenster();
    QPrintDialog d(drucker.get(), hauptfenster());
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, false);
    d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    d.setMinMax(1, 1000);
    ausgabefeld_vor_den_pruefungen(d);
    if (d.exec() != QDialog::Accepted) return;
    if (!drucker->outputFileName().isEmpty()) {
      bool abgelehnt = false;
      const std::string datei = ausgabedatei(drucker->outputFileName(), abgelehnt);
      if (datei.empty()) return;  // a drive without a folder, or refused: not printed
      drucker->setOutputFileName(QString::fromStdString(datei));
    }
  }
  einstellungen_uebernehmen(*drucker);
  W_DRUCKER_SICHERN();
  drucker->setFullPage(true);
  drucker->setResolution(kAufloesung);
  kshell::D.geraet = std::make_unique<kqt::Drucker>(std::move(drucker));
  status = 0;
}

int W_DRUCKER_SICHERN() {
  const std::string pfad = kshell::einstellungsdatei_schreiben(kshell::DRUCKER_INI);
  if (pfad.empty()) return 0;  // no user folder: the settings are not kept
  return kshell::einstellung_schreiben(pfad, kshell::druckerini_inhalt(kqt::EINSTELLUNGEN)) ? 1 : 0;
}

int DRUCKER_EINRICHTEN() {
  int status = 1;
  W_DRUCKDIALOG(" ", 1, status);
  return status != 0 ? 1 : 0;
}
