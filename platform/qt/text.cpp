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
#include <unordered_map>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/menue.h"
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

void systext_direkt(kraster::Bild& ziel, int selektor, const std::string& text, int x, int y,
                    std::uint32_t farbe) {
  QImage img = ueber(ziel);
  QPainter p(&img);
  if (ziel.clip_an) {
    const kraster::Rechteck& c = ziel.clip;
    p.setClipRect(QRect(c.l, c.t, c.r - c.l, c.b - c.t));
  }
  systext_malen(p, selektor, text, x, y, farbe);
}

// The status panel and the prompt draw the same few system texts over and
// over, and shaping a text costs far more than its pixels. A text drawn at a
// whole-pixel origin over the same pixels gives the same pixels wherever it
// stands, so the rectangle it can touch is kept before and after the first
// drawing; a later drawing of the text in that colour over an equal
// rectangle copies the kept result instead of drawing again.
struct Flicken {
  std::uint32_t farbe = 0;
  std::vector<std::uint32_t> vorher, nachher;
};
struct Systextbild {
  QRect feld;  // the pixels the text can touch, about its origin (x, y)
  std::vector<Flicken> flicken;
  std::size_t naechster = 0;  // the patch given up when all places are taken
};
constexpr std::size_t kFlickenJeText = 8;
constexpr std::size_t kSystextbilderMax = 4096;
constexpr std::size_t kSystextSpeicherMax = std::size_t(32) << 20;  // bytes
std::unordered_map<std::string, Systextbild> systextbilder;
std::size_t systext_speicher = 0;

QRect systext_feld(int selektor, const std::string& text) {
  // A margin of a few pixels around the ink for antialiasing and bearings.
  constexpr int rand = 4;
  if (selektor == 1) {
    const QFontMetrics fm(fixschrift());
    return QRect(-rand, -rand, int(text.size()) * kFixZelleB + fm.maxWidth() + 2 * rand,
                 fm.height() + fm.maxWidth() + 2 * rand);
  }
  const QFontMetrics fm(dialogschrift());
  const QString q = qtext(text);
  const QRect tinte = fm.boundingRect(q).translated(0, fm.ascent());
  const QRect zeile(0, 0, fm.horizontalAdvance(q), fm.height());
  return tinte.united(zeile).adjusted(-rand, -rand, rand, rand);
}

void systext_haken(kraster::Bild& ziel, int selektor, const std::string& text, int x, int y,
                   std::uint32_t farbe) {
  if (!ziel.gueltig()) return;
  const std::string schluessel = char(selektor == 1 ? 1 : 2) + text;
  auto it = systextbilder.find(schluessel);
  if (it == systextbilder.end()) {
    if (systextbilder.size() >= kSystextbilderMax) {
      systextbilder.clear();
      systext_speicher = 0;
    }
    it = systextbilder.emplace(schluessel, Systextbild{systext_feld(selektor, text), {}, 0}).first;
  }
  Systextbild& sb = it->second;
  const QRect r = sb.feld.translated(x, y);
  const kraster::Rechteck frei = ziel.schreibbar();
  // Only a rectangle wholly inside the buffer and its clip can be kept.
  if (r.isEmpty() || r.left() < frei.l || r.top() < frei.t || r.right() >= frei.r ||
      r.bottom() >= frei.b) {
    systext_direkt(ziel, selektor, text, x, y, farbe);
    return;
  }
  const std::size_t w = std::size_t(r.width());
  std::uint32_t* px = ziel.daten();
  auto zeile = [&](int j) {
    return px + std::size_t(r.top() + j) * std::size_t(ziel.breite) + std::size_t(r.left());
  };
  auto im_flicken = [&](const std::vector<std::uint32_t>& v, int j) {
    return v.begin() + std::ptrdiff_t(std::size_t(j) * w);
  };
  auto gleich = [&](const std::vector<std::uint32_t>& v) {
    for (int j = 0; j < r.height(); ++j)
      if (!std::equal(zeile(j), zeile(j) + w, im_flicken(v, j))) return false;
    return true;
  };
  auto lesen = [&](std::vector<std::uint32_t>& v) {
    v.resize(w * std::size_t(r.height()));
    for (int j = 0; j < r.height(); ++j)
      std::copy_n(zeile(j), w, v.begin() + std::ptrdiff_t(std::size_t(j) * w));
  };
  for (const Flicken& f : sb.flicken) {
    if (f.farbe != farbe || !gleich(f.vorher)) continue;
    for (int j = 0; j < r.height(); ++j) std::copy_n(im_flicken(f.nachher, j), w, zeile(j));
    return;
  }
  Flicken neu;
  neu.farbe = farbe;
  lesen(neu.vorher);
  systext_direkt(ziel, selektor, text, x, y, farbe);
  px = ziel.daten();
  lesen(neu.nachher);
  const std::size_t groesse = 2 * neu.vorher.size() * sizeof(std::uint32_t);
  if (systext_speicher + groesse > kSystextSpeicherMax) {
    systextbilder.clear();
    systext_speicher = 0;
    return;
  }
  systext_speicher += groesse;
  if (sb.flicken.size() < kFlickenJeText) {
    sb.flicken.push_back(std::move(neu));
  } else {
    Flicken& alt = sb.flicken[sb.naechster];
    systext_speicher -= 2 * alt.vorher.size() * sizeof(std::uint32_t);
    alt = std::move(neu);
    sb.naechster = (sb.naechster + 1) % kFlickenJeText;
  }
}

int systext_breite_haken(int selektor, const std::string& text) {
  if (selektor == 1) return int(text.size()) * kFixZelleB;
  // The dialogue font does not change while the program runs, and the panel
  // measures the same labels over and over.
  static std::unordered_map<std::string, int> breiten;
  if (const auto it = breiten.find(text); it != breiten.end()) return it->second;
  if (breiten.size() >= kSystextbilderMax) breiten.clear();
  const int b = QFontMetrics(dialogschrift()).horizontalAdvance(qtext(text));
  breiten.emplace(text, b);
  return b;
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

std::string fontliste_pfad() { return kbase::user_data_path("fonts/ttfonts.cad"); }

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
  if (pfad.empty()) return;
  std::string inhalt;
  const QStringList familien = QFontDatabase::families();
  for (int satz : {0, 2}) {
    for (const QString& fam : familien) {
      if (!QFontDatabase::isSmoothlyScalable(fam)) continue;  // outline fonts only
      if (satz == 2 && !QFontDatabase::writingSystems(fam).contains(QFontDatabase::Symbol)) continue;
      inhalt += kqt::latin(fam) + '\n' + std::to_string(kqt::schriftcode(fam, satz)) + '\n';
    }
  }
  (void)kshell::einstellung_schreiben(pfad, inhalt, true);
}
}  // namespace
}  // namespace kqt
