#include "platform/ausgabe.h"

#include <algorithm>
#include <cmath>

#include "platform/dienste.h"
#include "platform/flaechen.h"
#include "platform/text.h"
#include "platform/zeichnen.h"

namespace kshell {

Druckzustand D;
SchriftSlot SCHRIFTEN[kSchriftSlots + 1];
int schrift_anzahl = 0;
SchriftMetrik (*metrik_haken)(const Schrift&) = nullptr;

Ausgabegeraet* ausgabe() { return D.geraet.get(); }

std::string schrift_gesicht(int code) {
  for (int i = 1; i <= schrift_anzahl; ++i)
    if (SCHRIFTEN[i].code == code) return SCHRIFTEN[i].gesicht;
  return SCHRIFTEN[1].gesicht;
}

Schrift W_FONT_ERZEUGEN(int code, int fett, int kursiv, int unterstrichen, double breitenfaktor,
                        double winkel, double groesse) {
  Schrift s;
  s.gesicht = schrift_gesicht(code);
  s.hoehe = -kraster::R(groesse * 1.3);
  s.mittlere_breite = kraster::R(breitenfaktor * groesse * 0.549);
  s.winkel_zehntel = kraster::R(winkel * 10);
  s.gewicht = fett > 0 ? 700 : 400;
  s.kursiv = kursiv > 0;
  s.unterstrichen = unterstrichen > 0;
  return s;
}

SchriftMetrik metrik(const Schrift& s) {
  if (metrik_haken) return metrik_haken(s);
  // Proportions of a typical sans-serif face.
  SchriftMetrik m;
  const int h = std::abs(s.hoehe);
  m.aufstieg = kraster::R(h * 0.905);
  m.abstieg = kraster::R(h * 0.212);
  m.interner_abstand = m.aufstieg + m.abstieg - h;
  return m;
}

void text_bezugspunkt(double& x, double& y, int v_ausrichtung, double winkel, const SchriftMetrik& m) {
  if (v_ausrichtung != 2 && v_ausrichtung != 3) return;
  const double d = m.aufstieg - m.interner_abstand;
  const double a = (winkel + 90.0) * 3.14159265358979323846 / 180.0;
  const double f = v_ausrichtung == 2 ? 1.0 : 0.5;
  x -= f * d * std::cos(a);
  y -= f * d * std::sin(a);
}

namespace {

enum class Spalte { Linie, Text, Schraffur, Voll };

std::uint32_t druckfarbe(int c, Spalte sp, int muster) {
  auto eintrag = [](int i) {
    if (i < 0 || i >= kDruckpaletteEintraege) i = 0;
    const Druckzustand::Eintrag& e = D.palette[i];
    return kraster::rgb(e.rot, e.gruen, e.blau);
  };
  const int m = D.farbmodus;
  if (m < 0 || m == 1) return eintrag(c);
  switch (sp) {
    case Spalte::Linie: return eintrag(0);
    case Spalte::Schraffur: return eintrag(0);
    case Spalte::Voll: return eintrag(muster != 0 ? c : 0);
    case Spalte::Text: return (m == 0 || m == 3) ? eintrag(0) : eintrag(c);
  }
  return eintrag(c);
}

int geraet_zeile(double y) { return D.geraet ? Z.geraet_hoehe - kraster::R(y) : 0; }

}  // namespace

}  // namespace kshell

using kshell::D;
using kshell::Z;

void W_S_FONT(const int& code, const char* name, int laenge, const int& slot) {
  if (slot < 1 || slot > kSchriftSlots) return;
  kshell::schrift_anzahl = std::max(kshell::schrift_anzahl, slot);
  kshell::SCHRIFTEN[slot].code = code;
  kshell::SCHRIFTEN[slot].gesicht = kshell::feld_text(name, laenge);
}

void kshell::seite_ausrichten(int hoch) { D.blatt_hoch = hoch < 0 ? -1 : (hoch != 0 ? 1 : 0); }

void W_S_DRUCKMODUS(const double& breitenfaktor, const int&, const int& farbmodus) {
  D.breitenfaktor = breitenfaktor;
  D.farbmodus = farbmodus;
}

void W_S_DRUCKFARBE(const int& eintrag, const int& rot, const int& gruen, const int& blau,
                    const double& breite) {
  if (eintrag < 0 || eintrag >= kDruckpaletteEintraege) return;
  kshell::Druckzustand::Eintrag& e = D.palette[eintrag];
  e.rot = std::uint8_t(rot & 0xff);
  e.gruen = std::uint8_t(gruen & 0xff);
  e.blau = std::uint8_t(blau & 0xff);
  e.breite = breite;
}

void W_DR_DICKE_LINIE(const double& x1, const double& y1, const double& x2, const double& y2,
                      const int& farbe, const double& breite) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (!a) return;
  const std::uint32_t c = kshell::druckfarbe(farbe, kshell::Spalte::Linie, 0);
  const int w = D.breitenfaktor > 0 ? kraster::R(D.breitenfaktor * breite) : 1;
  a->linie(kraster::R(x1), kshell::geraet_zeile(y1), kraster::R(x2), kshell::geraet_zeile(y2), c,
           std::max(w, 1));
}

void W_DR_FLAECHE(const int& anzahl, const double* x, const double* y, const int& art, int& muster,
                  const int& farbe) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (!a) {
    kshell::DRUCK_SLOT.leeren();
    return;
  }
  const int k = a->kann_bitmaps() ? art : 1;
  const std::vector<kraster::Punkt> p = kshell::punkte(anzahl, x, y, Z.geraet_hoehe);
  kraster::Pinsel pinsel;
  const std::uint32_t weiss = 0xffffffffu;
  if (k == 2) {
    muster = std::min(muster, kMusterAnzahl);
    const std::uint32_t c = kshell::druckfarbe(farbe, kshell::Spalte::Schraffur, muster);
    if (!kshell::muster_kachel(muster, c, weiss, pinsel)) {
      pinsel = kraster::Pinsel{};
      pinsel.farbe = kshell::druckfarbe(farbe, kshell::Spalte::Voll, muster);
    }
  } else if (k == 3) {
    pinsel.art = kraster::Pinsel::Schraffur;
    pinsel.schraffur = muster;
    pinsel.farbe = kshell::druckfarbe(farbe, kshell::Spalte::Schraffur, muster);
  } else if (k == 4) {
    muster = std::min(muster, kMusterAnzahl);
    // The pattern takes entry c itself, whatever the colour mode.
    const int i = (farbe >= 0 && farbe < kDruckpaletteEintraege) ? farbe : 0;
    const std::uint32_t c = kraster::rgb(D.palette[i].rot, D.palette[i].gruen, D.palette[i].blau);
    kshell::BitmapSlot& s = kshell::DRUCK_SLOT;
    if (s.voll) {
      const double mw = std::trunc(s.breite * s.massstab), mh = std::trunc(s.hoehe * s.massstab);
      if (mw >= 1 && mh >= 1 && mw <= kMaxKachel && mh <= kMaxKachel) {
        pinsel.art = kraster::Pinsel::Muster;
        pinsel.mw = int(mw);
        pinsel.mh = int(mh);
        pinsel.muster = kraster::strecken(s.px, s.breite, s.hoehe, pinsel.mw, pinsel.mh);
      }
    } else if (!kshell::muster_kachel(muster, c, weiss, pinsel)) {
      pinsel.farbe = c;
    }
  } else {
    pinsel.farbe = kshell::druckfarbe(farbe, kshell::Spalte::Voll, muster);
  }
  if (p.size() >= 3) {
    pinsel.ursprung = p[0];
    a->flaeche(p, pinsel);
  }
  kshell::DRUCK_SLOT.leeren();
}

void W_DR_BITMAP_LADEN(int& modus, const char* name, int laenge, const double& massstab,
                       const double& winkel, const int& planes, const int& bpp, const int& breite,
                       const int& hoehe, const std::uint8_t* bits, std::size_t bits_bytes) {
  kshell::slot_laden(kshell::DRUCK_SLOT, modus, kshell::feld_text(name, laenge), massstab, winkel,
                     planes, bpp, breite, hoehe, bits, bits_bytes);
}

void W_DR_BITMAP_POLYGON(const int& anzahl, const double* x, const double* y, const double& x0,
                         const double& y0, const double& breite, const double& hoehe) {
  kshell::BitmapSlot& s = kshell::DRUCK_SLOT;
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  const bool gedreht = std::fabs(s.winkel) >= 0.0001;
  if (a && s.voll && a->kann_bitmaps() && (!gedreht || a->kann_strecken())) {
    const std::vector<kraster::Punkt> p = kshell::punkte(anzahl, x, y, Z.geraet_hoehe);
    const int w = int(std::isfinite(breite) ? std::trunc(std::clamp(breite, -1e9, 1e9)) : 0);
    const int h = int(std::isfinite(hoehe) ? std::trunc(std::clamp(hoehe, -1e9, 1e9)) : 0);
    a->bild(p, s.px, s.breite, s.hoehe, x0, Z.geraet_hoehe - y0, w, h, gedreht ? s.winkel : 0.0);
  }
  s.leeren();
}

void W_DR_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
               const int& farbe, const int& code, const int& fett, const int& kursiv,
               const int& unterstrichen, const int& h_ausr, const int& v_ausr,
               const double& breitenfaktor, const double& abstandsfaktor, const double& winkel,
               const double& groesse) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (!a || !text) return;
  a->text(kshell::text_auftrag(text, laenge, anzahl, x, y,
                               kshell::druckfarbe(farbe, kshell::Spalte::Text, 0), code, fett, kursiv,
                               unterstrichen, h_ausr, v_ausr, breitenfaktor, abstandsfaktor, winkel,
                               groesse, Z.geraet_hoehe));
}

void W_DRUCK_BEGINN(double& seite_b_px, double& seite_h_px, double& seite_b_m, double& seite_h_m,
                    double& pixel_b_m, double& pixel_h_m, int& kopien) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  D.status = 2;
  if (!a) return;
  const double dx = std::max(a->dpi_x(), 1), dy = std::max(a->dpi_y(), 1);
  const double W = a->seite_breite(), H = a->seite_hoehe();
  seite_b_px = W;
  seite_h_px = H;
  seite_b_m = W / dx * 2.54 / 100;
  seite_h_m = H / dy * 2.54 / 100;
  pixel_b_m = 2.54 / dx / 100;
  pixel_h_m = 2.54 / dy / 100;
  kopien = a->kopien();
  Z.geraet_hoehe = int(H);
  std::string name = kshell::P.projektdatei;
  std::size_t punkt = name.find_last_of('.');
  if (punkt != std::string::npos) name.resize(punkt);
  name += "%" + D.titel;
  D.ergebnis = {};
  if (a->dokument_beginnen(name))
    D.status = 0;
  else
    D.ergebnis = {true, a->fehlergrund(), a->zieldatei()};
}

void W_SEITE_BEGINN() {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (a && a->seite_beginnen()) D.status = 0;
}

void W_SEITE_ENDE(const int& modus) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (!a) return;
  if (modus == 1) {
    a->abbrechen();
    D.status = 2;
  } else if (D.status == 0) {
    a->seite_beenden();
  }
}

void W_DRUCK_ENDE(const int& modus) {
  kshell::Ausgabegeraet* a = kshell::ausgabe();
  if (a) {
    if (modus == 1)
      a->abbrechen();
    else if (D.status == 0 && !a->dokument_beenden())
      D.ergebnis = {true, a->fehlergrund(), a->zieldatei()};
  }
  D.status = 2;
  if (modus == 99) return;
  D.geraet.reset();
}
