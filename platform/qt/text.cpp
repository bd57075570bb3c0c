// Text output and fonts: dialogue texts in the fixed or the dialogue font,
// drawing texts in TrueType fonts through Qt into the same buffers, text
// measuring, and the font list file.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"
#include "platform/text.h"
#include "platform/zeichnen.h"

namespace kqt {

QString qtext(const std::string& l) { return QString::fromStdString(kbase::to_utf8(l)); }
std::string latin(const QString& s) { return kbase::from_utf8(s.toStdString()); }

QImage ueber(kraster::Bild& b) {
  return QImage(reinterpret_cast<uchar*>(b.daten()), b.breite, b.hoehe, b.breite * 4,
                QImage::Format_RGB32);
}

namespace {

QFont grundschrift(const kshell::Schrift& s) {
  QFont f(qtext(s.gesicht.empty() ? std::string("Arial") : s.gesicht));
  f.setPixelSize(std::max(1, std::abs(s.hoehe)));
  f.setWeight(s.gewicht >= 700 ? QFont::Bold : QFont::Normal);
  f.setItalic(s.kursiv);
  f.setUnderline(s.unterstrichen);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

QFont fixschrift() {
  QFont f("Liberation Mono");
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(13);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont dialogschrift() {
  QFont f("Arial");
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  return f;
}

}  // namespace

QFont qschrift(const kshell::Schrift& s, int zeichenabstand) {
  QFont f = grundschrift(s);
  if (s.mittlere_breite > 0) {
    const int natuerlich = QFontMetrics(f).averageCharWidth();
    if (natuerlich > 0)
      f.setStretch(std::clamp(int(std::lround(100.0 * s.mittlere_breite / natuerlich)), 1, 4000));
  }
  if (zeichenabstand != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, zeichenabstand);
  return f;
}

kshell::SchriftMetrik qmetrik(const kshell::Schrift& s) {
  QFontMetrics fm(grundschrift(s));
  kshell::SchriftMetrik m;
  m.aufstieg = fm.ascent();
  m.abstieg = fm.descent();
  m.interner_abstand = std::max(0, fm.ascent() + fm.descent() - std::abs(s.hoehe));
  return m;
}

void text_malen(QPainter& p, const kshell::TextAuftrag& t) {
  const QFont f = qschrift(t.schrift, t.zeichenabstand);
  const QString q = qtext(t.text);
  QFontMetrics fm(f);
  p.save();
  p.setFont(f);
  p.setPen(qfarbe(t.farbe));
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.translate(t.spalte, t.zeile);
  p.rotate(-t.winkel_grad);
  const int w = fm.horizontalAdvance(q);
  const int dx = t.h_ausrichtung == 2 ? -w / 2 : (t.h_ausrichtung >= 3 ? -w : 0);
  const int dy = t.v_ausrichtung == 1 ? fm.ascent() : (t.v_ausrichtung >= 5 ? -fm.descent() : 0);
  p.drawText(dx, dy, q);
  p.restore();
}

void systext_malen(QPainter& p, int selektor, const std::string& text, int x, int y,
                   std::uint32_t farbe) {
  p.save();
  p.setPen(qfarbe(farbe));
  if (selektor == 1) {
    const QFont f = fixschrift();
    p.setFont(f);
    const int grundlinie = y + QFontMetrics(f).ascent() + 1;
    for (std::size_t i = 0; i < text.size(); ++i)
      p.drawText(x + int(i) * kFixZelleB, grundlinie, qtext(text.substr(i, 1)));
  } else {
    const QFont f = dialogschrift();
    p.setFont(f);
    p.drawText(x, y + QFontMetrics(f).ascent(), qtext(text));
  }
  p.restore();
}

namespace {

void systext_haken(kraster::Bild& ziel, int selektor, const std::string& text, int x, int y,
                   std::uint32_t farbe) {
  if (!ziel.gueltig()) return;
  QImage img = ueber(ziel);
  QPainter p(&img);
  if (ziel.clip_an) {
    const kraster::Rechteck& c = ziel.clip;
    p.setClipRect(QRect(c.l, c.t, c.r - c.l, c.b - c.t));
  }
  systext_malen(p, selektor, text, x, y, farbe);
}

int systext_breite_haken(int selektor, const std::string& text) {
  if (selektor == 1) return int(text.size()) * kFixZelleB;
  return QFontMetrics(dialogschrift()).horizontalAdvance(qtext(text));
}

kshell::SchriftMetrik metrik_haken(const kshell::Schrift& s) { return qmetrik(s); }

void text_haken(kraster::Bild& ziel, const kshell::TextAuftrag& t) {
  if (!ziel.gueltig()) return;
  QImage img = ueber(ziel);
  QPainter p(&img);
  if (ziel.clip_an) {
    const kraster::Rechteck& c = ziel.clip;
    p.setClipRect(QRect(c.l, c.t, c.r - c.l, c.b - c.t));
  }
  text_malen(p, t);
}

void mass_haken(const kshell::TextAuftrag& t, int& breite, int& hoehe) {
  QFontMetrics fm(qschrift(t.schrift, t.zeichenabstand));
  breite = fm.horizontalAdvance(qtext(t.text));
  hoehe = fm.height();
}

void fontliste_schreiben();

}  // namespace

void text_haken_setzen() {
  kshell::HAKEN.systext = &systext_haken;
  kshell::HAKEN.systext_breite = &systext_breite_haken;
  kshell::metrik_haken = &metrik_haken;
  kshell::THAKEN.malen = &text_haken;
  kshell::THAKEN.mass = &mass_haken;
  kshell::THAKEN.fontliste = &fontliste_schreiben;
}

}  // namespace kqt

namespace kqt {

std::string fontliste_pfad() { return kbase::user_data_dir() + "fonts/ttfonts.cad"; }

// The code of a family: weight and italic of its regular style, the
// character set and the pitch-and-family byte (TrueType: swiss, roman or
// modern with fixed or variable pitch).
int schriftcode(const QString& familie, int zeichensatz) {
  const bool fix = QFontDatabase::isFixedPitch(familie);
  const bool serif = familie.contains("Serif", Qt::CaseInsensitive) &&
                     !familie.contains("Sans", Qt::CaseInsensitive);
  const int familienbits = fix ? 0x30 : (serif ? 0x10 : 0x20);
  const int pitch = fix ? 1 : 2;
  const QStringList stile = QFontDatabase::styles(familie);
  int gewicht = 400;
  bool kursiv = false;
  if (!stile.isEmpty()) {
    const QString stil = stile.contains("Regular") ? QString("Regular") : stile.first();
    gewicht = QFontDatabase::weight(familie, stil) >= QFont::Medium ? 500 : 400;
    kursiv = QFontDatabase::italic(familie, stil);
  }
  return ((gewicht >= 500 ? 2 : 0) + (kursiv ? 1 : 0)) * (1 << 24) + zeichensatz * 256 +
         (familienbits | pitch);
}

}  // namespace kqt

namespace kqt {
namespace {
void fontliste_schreiben() {
  const std::string pfad = kqt::fontliste_pfad();
  for (std::size_t i = 1; i < pfad.size(); ++i)
    if (pfad[i] == '/') mkdir(pfad.substr(0, i).c_str(), 0755);
  const std::string tmp = pfad + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return;
  const QStringList familien = QFontDatabase::families();
  for (int satz : {0, 2}) {
    for (const QString& fam : familien) {
      if (!QFontDatabase::isSmoothlyScalable(fam)) continue;  // outline fonts only
      if (satz == 2 && !QFontDatabase::writingSystems(fam).contains(QFontDatabase::Symbol)) continue;
      const std::string name = kqt::latin(fam);
      std::fprintf(f, "%s\n%i\n", name.c_str(), kqt::schriftcode(fam, satz));
    }
  }
  const bool ok = std::fclose(f) == 0;
  if (!ok || std::rename(tmp.c_str(), pfad.c_str()) != 0) std::remove(tmp.c_str());
}
}  // namespace
}  // namespace kqt
