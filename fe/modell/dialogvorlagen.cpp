/*
 * Describes the FE dialogs as data: each function fills a builder with elements at fixed positions
 * and hands the finished template to the dialog-box layer. The code that runs a dialog finds its
 * elements again by number alone, so a number changed here must change there as well. Numbers
 * above 1000 occur in one template only, while 1 and 2 are OK and "Abbrechen" wherever a dialog
 * has them. Captions nobody addresses get negative numbers.
 */
#include "fe/modell/dialogvorlagen.h"

#include <string_view>

#include "core/base/fixtext.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/voreinstellungen.h"
#include "platform/dialogbox.h"

namespace kfe {

namespace {

using kdlg::Art;

// Builds a template; labels get numbers of their own below 0.
struct Bau {
  kdlg::Vorlage v;
  // Counted down before use, so the first caption of a template is -1. Each builder starts again
  // at 0, which keeps the numbers distinct within one template.
  int label = 0;
  Bau(int id, std::string_view titel, int b, int h) { v = {id, kbase::L1(titel), b, h, {}}; }
  // The elements keep the order of the calls. Returning the builder lets calls be chained.
  Bau& e(int id, Art art, std::string_view text, int x, int y, int b, int h) {
    v.elemente.push_back({id, art, kbase::L1(text), x, y, b, h});
    return *this;
  }
  Bau& text(std::string_view t, int x, int y, int b, int h = 20) { return e(--label, Art::text, t, x, y, b, h); }
  Bau& gruppe(std::string_view t, int x, int y, int b, int h) { return e(--label, Art::gruppe, t, x, y, b, h); }
  // A label with an edit field beside it.
  Bau& feld(int id, std::string_view t, int x, int y, int lb, int fb = 90, Art art = Art::feld) {
    // With x = 15 and lb = 210 the field starts at 230. It begins 2 above the caption and is 24
    // high against 20, so both share one centre line.
    text(t, x, y, lb);
    return e(id, art, "", x + lb + 5, y - 2, fb, 24);
  }
  Bau& auswahl(int id, std::string_view t, int x, int y, int lb, int fb) {
    text(t, x, y, lb);
    return e(id, Art::auswahl, "", x + lb + 5, y - 2, fb, 24);
  }
  // Places the buttons from the right edge: at a width of 640, OK covers 440 to 530 and
  // "Abbrechen" 540 to 630. Needs v.b, so it must come before eintragen.
  Bau& knoepfe(int y) {
    e(1, Art::ok, "OK", v.b - 200, y, 90, 28);
    return e(2, Art::abbrechen, "Abbrechen", v.b - 100, y, 90, 28);
  }
  // Moves the template out, so this has to be the last call on a builder.
  void eintragen() { kdlg::vorlage_eintragen(std::move(v)); }
};

// The numbers are those DLG_UNTERZUG ties to the slots of the beam record; the captions give cm
// and MN/m² because that routine scales the record's metres and kN/m² for display.
void unterzug() {
  Bau d(501, "Eingabe von Unter-/Überzug", 640, 440);
  int y = 20;
  const struct {
    int id;
    const char* text;
  } felder[] = {{1038, "Linke Flanschhöhe h1 [cm] :"},   {1039, "Gesamthöhe h0 [cm] :"},
                {1040, "Rechte Flanschhöhe h2 [cm] :"},  {1042, "Linke Flanschbreite b1 [cm] :"},
                {1041, "Stegbreite bw [cm] :"},          {1043, "Rechte Flanschbreite b2 [cm] :"},
                {1051, "Bewehrung unten d1 [cm] :"},     {1052, "Bewehrung oben d2 [cm] :"},
                {1048, "E-Modul  [MN/m²] :"},            {1050, "Wichte gamma (Steg) [kN/m³] :"}};
  // Ten rows 32 apart, from y = 20 to 308; y is then 340 and the check box follows at 344.
  for (const auto& f : felder) {
    d.feld(f.id, f.text, 15, y, 210);
    y += 32;
  }
  d.e(1053, Art::haken, "Überzug", 15, y + 4, 200, 24);
  d.auswahl(1061, "Beton:", 340, 20, 110, 160);
  d.auswahl(1063, "Betonstahl :", 340, 52, 110, 160);
  d.gruppe("Querschnittswerte", 330, 100, 295, 200);
  // DLG_UNTERZUG hangs its recalculation on this button: it reads the six dimensions and refreshes
  // the three values below.
  d.e(1046, Art::knopf, "Berechnen", 345, 125, 120, 28);
  // Results, not input: these three are written by querschnitt_zeigen and are not read back after
  // OK.
  d.feld(1044, "Gesamtträgheitsmoment [cm4] :", 345, 170, 170, 95, Art::anzeige);
  d.feld(1045, "Ersatzträgheitsmoment [cm4] :", 345, 205, 170, 95, Art::anzeige);
  d.feld(1047, "I_Gesamt/I_Ersatz :", 345, 240, 170, 95, Art::anzeige);
  d.knoepfe(395).eintragen();
}

void platte() {
  Bau d(503, "Dialog Plattenelemente", 660, 420);
  d.feld(1009, "Plattenhöhe hx [cm] :", 15, 20, 200);
  d.feld(1011, "Plattenhöhe hy [cm] :", 15, 52, 200);
  d.feld(1013, "E-Modul [MN/m²] :", 15, 84, 200);
  d.feld(1015, "Bettungsmodul [kN/m³] :", 15, 116, 200);
  d.feld(1016, "Querdehnzahl µ :", 15, 148, 200);
  d.feld(1017, "Eigengewicht [kN/m³] :", 15, 180, 200);
  // The two lists are empty here; werkstofflisten fills them when the dialog opens, since their
  // entries depend on the design code.
  d.auswahl(1005, "Beton :", 15, 222, 100, 195);
  d.auswahl(1007, "Betonstahl :", 15, 254, 100, 195);
  // x has the higher number, 1019, and y has 1018; DLG_PLATTE pairs them the same way, so sorting
  // the numbers would swap the directions.
  d.feld(1019, "Bewehrungsrichtung x [°] :", 340, 20, 210, 80);
  d.feld(1018, "Bewehrungsrichtung y [°] :", 340, 52, 210, 80);
  d.feld(1020, "Stahlschwerpunktslage d2x oben  [cm] :", 340, 116, 210, 80);
  d.feld(1021, "Stahlschwerpunktslage d2y oben  [cm] :", 340, 148, 210, 80);
  d.feld(1022, "Stahlschwerpunktslage d1x unten  [cm] :", 340, 180, 210, 80);
  d.feld(1023, "Stahlschwerpunktslage d1y unten  [cm] :", 340, 212, 210, 80);
  d.knoepfe(375).eintragen();
}

void scheibe() {
  Bau d(504, "Dialog Scheibenelemente", 600, 330);
  d.feld(1025, "Scheibendicke h [cm] :", 15, 20, 190);
  d.feld(1026, "E-Modul [MN/m²] :", 15, 52, 190);
  d.feld(1027, "Querdehnzahl µ :", 15, 84, 190);
  d.feld(1028, "Eigengewicht [kN/m³] :", 15, 116, 190);
  d.auswahl(1029, "Beton :", 15, 158, 100, 185);
  d.auswahl(1031, "Betonstahl :", 15, 190, 100, 185);
  // Both directions are display only: DLG_SCHEIBE doesn't read them back and so disables them.
  d.feld(1032, "Bewehrungsrichtung 1 [Grad] :", 320, 20, 190, 70);
  d.feld(1034, "Bewehrungsrichtung 2 [Grad] :", 320, 52, 190, 70);
  d.knoepfe(285).eintragen();
}

void lastfaelle() {
  Bau d(510, "Lastfalldefinitionen", 700, 520);
  // The tab area of 680 by 455 takes the two pages of 670 by 420 built below. They carry no OK or
  // "Abbrechen" of their own; those belong to this frame.
  d.e(1058, Art::reiter, "", 10, 10, 680, 455);
  d.knoepfe(480).eintragen();

  Bau s(509, "Lastfälle", 670, 420);
  s.text("Lastfall | Leiteinwirkung | Bezeichnung", 10, 8, 400);
  s.e(1055, Art::liste, "", 10, 30, 640, 200);
  s.auswahl(1056, "Einwirkung :", 10, 245, 100, 300);
  s.e(1057, Art::knopf, "übernehmen", 430, 243, 110, 26);
  // Numbered by hand, well clear of the page's running captions, which end at -4.
  s.e(-100, Art::text, "Leiteinwirkung\nin\nKombination", 10, 280, 110, 52);
  s.e(1067, Art::feld, "", 125, 290, 80, 24);
  s.e(1068, Art::knopf, "Ändern", 215, 289, 90, 26);
  s.gruppe("Bemessungsnorm", 10, 340, 640, 70);
  s.e(1060, Art::auswahl, "", 25, 365, 220, 24);
  s.text("Hinweis: Auswahl gilt nur für aktuellen Plan", 260, 367, 370);
  s.eintragen();

  Bau a(108, "Ausschlüsse", 670, 420);
  a.text("Eingabe:", 10, 12, 80);
  a.e(1030, Art::feld, "", 95, 10, 430, 24);
  a.e(1059, Art::knopf, "Addieren", 540, 9, 110, 26);
  a.text("bereits definierte Ausschlüsse:", 10, 50, 300);
  a.e(1033, Art::liste, "", 10, 72, 515, 320);
  a.e(1037, Art::knopf, "Bearbeiten", 540, 72, 110, 26);
  a.e(1036, Art::knopf, "Löschen", 540, 106, 110, 26);
  a.eintragen();
}

// The first group holds the design code and the choice to apply it to the current plan too; the
// second holds the settings for WinSULM.
void einstellungen() {
  Bau d(515, "Voreinstellungen", 600, 330);
  d.gruppe("Globale Voreinstellungen für alle neuen Pläne", 10, 10, 580, 105);
  d.auswahl(1070, "Bemessungsnorm", 25, 42, 150, 200);
  d.e(1071, Art::haken, "Auswahl auch für aktuellen Plan übernehmen", 25, 78, 400, 24);
  d.gruppe("Einstellungen WinSULM", 10, 130, 580, 135);
  d.text("Pfad für temporäre Dateien :", 25, 160, 250);
  d.e(1072, Art::feld, "", 25, 184, 550, 24);
  d.feld(1073, "Größe Arbeitsvektor SULM in MBytes :", 25, 226, 260, 100);
  d.knoepfe(285).eintragen();
}

// The calculation dialog: its dialog units doubled.
void berechnung() {
  Bau d(502, "Berechnungsdialog", 622, 484);
  // An empty title leaves just a frame around the input.
  d.gruppe("", 14, 14, 594, 416);
  d.text("Name der WinSULM Eingabedatei :", 30, 70, 260);
  d.e(1010, Art::feld, "", 30, 100, 470, 30);
  d.e(1003, Art::knopf, "Auswählen", 510, 100, 80, 30);
  d.e(1004, Art::haken, "FE-Berechnung mit WinSULM", 30, 160, 220, 20);
  d.e(1006, Art::haken, "Bemessen", 30, 196, 98, 20);
  d.e(1008, Art::haken, "Ermittelte Bewehrung in WinKALMO einlesen", 30, 232, 314, 20);
  d.e(1012, Art::haken, "Daten in Auswert einlesen", 30, 268, 196, 20);
  d.e(1069, Art::haken, "Eingabesystem unsichtbar und Folie 2001 vorbelegen", 30, 304, 368, 20);
  d.e(1014, Art::haken, "leeren Plan öffnen", 30, 340, 196, 20);
  d.text("Fangweite für Linienlager etc. in (m)", 30, 376, 224, 16);
  d.e(1049, Art::feld, "", 290, 370, 80, 30);
  // Set by hand instead of through knoepfe because these buttons are 100 wide; the right one ends
  // at 608, flush with the frame (14 + 594). The numbers 1 and 2 stay the same.
  d.e(1, Art::ok, "OK", 400, 442, 100, 28);
  d.e(2, Art::abbrechen, "Abbrechen", 508, 442, 100, 28);
  d.eintragen();
}

}  // namespace

void dialogvorlagen_eintragen() {
  unterzug();
  platte();
  scheibe();
  lastfaelle();
  einstellungen();
  berechnung();
}

void dialoge_anmelden() {
  // Templates go in before the routines, so a command can't be reached ahead of its dialog.
  dialogvorlagen_eintragen();
  // The index is the FE command number itself.
  FE_BEFEHLE[7].routine = &DialogGVoreinstellungen;
  FE_BEFEHLE[46].routine = &DialogLFDEF;
}

}  // namespace kfe
