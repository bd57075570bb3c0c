// Small bridges between the shell's data and Qt: 8-bit texts, colours,
// buffers as images, the fonts of the font factory, and text output on any
// painter.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>

#include "platform/ausgabe.h"
#include "platform/raster.h"

namespace kqt {

QString qtext(const std::string& latin);      // 8-bit (code page 1252) to QString
std::string latin(const QString& s);          // and back
inline QColor qfarbe(std::uint32_t c) { return QColor::fromRgb(c & 0xffffff); }
// A QImage over the buffer's memory (no copy); draw only while the buffer lives.
QImage ueber(kraster::Bild& b);
// The Qt font of a font as the factory describes it.
QFont qschrift(const kshell::Schrift& s, int zeichenabstand);
kshell::SchriftMetrik qmetrik(const kshell::Schrift& s);
// Writes a drawing text with its alignment at (spalte, zeile), turned by the angle.
void text_malen(QPainter& p, const kshell::TextAuftrag& t);
// The fixed font (cell 8 x 16) and the dialogue font.
void systext_malen(QPainter& p, int selektor, const std::string& text, int x, int y, std::uint32_t farbe);

constexpr int kFixZelleB = 8, kFixZelleH = 16;

}  // namespace kqt
