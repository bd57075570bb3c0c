#!/usr/bin/env python3
"""Writes the command system's installation files: the command list, macro
files, screen menus, menu bar and toolbar files with their icons, the general
presets and the further sheet formats.

The files are 8-bit (code page 1252) text in fixed columns, as the program
reads them. Icons are 16 x 16 24-bit BMP pictures drawn here from simple
shapes. Run from the repository root: scripts/befehlsdateien.py
(KALMO_INSTALLATION names another installation folder to write, as the
test that compares the files written with those of the repository does).
"""
import os
import struct

ROOT = os.environ.get("KALMO_INSTALLATION") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "installation")
DEU = os.path.join(ROOT, "deu")
ICONS = os.path.join(ROOT, "icons")
USER = os.path.join(ROOT, "user")


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode("cp1252") + b"\r\n")


# Commands whose routines exist, and the names the program itself types
# (file-open command, exit query, undo, context commands). Later subsystems
# add their rows here: name, group, number, description (spoken phrase and
# tooltip).
COMMANDS = [
    ("DATEI", 1, 1, "Projektdatei und Plan öffnen"),
    ("ABBRUCH", 1, 3, "Beenden ohne Sichern"),
    ("ABLAUF", 1, 8, "Aufzeichnung abspielen"),
    ("MAKROLESEN", 1, 11, "Makrodatei lesen"),
    ("ENDE", 1, 4, "Sichern und beenden"),
    ("MAKROSPEICHERN", 1, 16, "Makros speichern"),
    ("MAKRODEFINIEREN", 1, 17, "Makro definieren"),
    ("AUFZEICHNUNG", 1, 19, "Aufzeichnung starten"),
    ("AUFZEICHNUNGENDE", 1, 20, "Aufzeichnung beenden"),
    ("PLANVOREIN", 1, 21, "Plan-Voreinstellungen"),
    ("ZURUECK", 1, 22, "Rückgängig"),
    ("MENAUS", 1, 24, "Menü wählen"),
    # No system command may begin with "MENU": that is the macro of the
    # main menu.
    ("MENLESEN", 1, 10, "Bildschirmmenüdatei lesen"),
    ("VOREINSTELLUNGEN", 1, 13, "Allgemeine Voreinstellungen"),
    ("DRUCKEREINRICHTEN", 1, 23, "Drucker wählen und einrichten"),
    ("BILDSCHIRM", 1, 2, "Tablettmodus beenden"),
    # An exact name must stand before the longer names it begins.
    ("TABLETT", 1, 9, "Tablett definieren und lesen"),
    ("TABLETTMODUS", 1, 7, "Befehle vom Tablett"),
    ("TABLETTSICHERN", 1, 14, "Tablettfelder sichern"),
    ("TABLETTFELD", 1, 15, "Tablettfeld editieren"),
    ("LOESCHEN", 2, 1, "Elemente löschen"),
    ("SELEKTIEREN", 2, 3, "Elemente selektieren"),
    ("UNSELEKTIEREN", 2, 4, "Elemente unselektieren"),
    ("PKTSEL", 2, 6, "Punkte selektieren"),
    ("PKTUNSEL", 2, 10, "Punkte unselektieren"),
    ("PKTAENDERN", 2, 2, "Punkte ändern"),
    ("PLGENERIEREN", 2, 9, "Bild neu aufbauen"),
    ("ZOOMFENSTER", 2, 7, "Zoomfenster aufziehen"),
    ("REZOOM", 2, 8, "Zoom zurück"),
    ("BILDVERSCHIEBEN", 2, 12, "Bildausschnitt verschieben"),
    ("OBJEKTLOESEN", 2, 13, "Objekt auflösen"),
    ("OBJEKTERZEUGEN", 2, 14, "Objekt erzeugen"),
    ("PLLES", 3, 1, "Plan lesen"),
    ("PLSPEI", 3, 2, "Plan speichern und verdichten"),
    ("PLNEU", 3, 3, "Neuer Plan"),
    ("PLLOE", 3, 4, "Plan löschen"),
    ("PLKOPIE", 3, 5, "Plan kopieren"),
    ("PLSICH", 3, 6, "Plan sichern"),
    ("PLOTTEN", 3, 7, "Plan plotten"),
    ("PLWEG", 3, 8, "Plan wegwerfen"),
    ("PLANAENDERN", 3, 9, "Plan ändern"),
    ("PLMAX", 3, 10, "Plan formatfüllend zeigen"),
    ("MSNEU", 3, 11, "Maßstab neu"),
    ("MSWECHSELN", 3, 12, "Maßstab wechseln"),
    ("MSAENDERN", 3, 13, "Maßstab ändern"),
    ("MSLOE", 3, 14, "Maßstab löschen"),
    # After PLLES: a name that is the beginning of another comes first.
    ("PLLES_S64", 3, 15, "Plan aus Sicherungsdatei lesen"),
    ("ZWSPEICHERN", 3, 16, "Zwischenplan speichern"),
    ("ZWEINLESEN", 3, 17, "Zwischenplan einfügen"),
    ("UMSPEICHERN", 3, 18, "Projektdateien umspeichern"),
    # An exact name must stand before the longer names it begins.
    ("RASTER", 5, 3, "Raster zeigen"),
    ("RASTERWEITE", 5, 1, "Rasterweite"),
    ("RASTERAUS", 5, 2, "Raster aus"),
    ("FANGWEITE", 5, 4, "Fangweite"),
    ("FOLIE", 5, 5, "Aktuelle Folie"),
    ("VARDATEI", 6, 1, "Variantendatei wählen"),
    ("VALESEN", 6, 2, "Variante einfügen"),
    ("VARIANTEAENDERN", 6, 3, "Parameter ändern"),
    ("PARAMETER", 6, 4, "Parameter definieren"),
    ("PARAMSETZEN", 6, 5, "Parameterwert setzen"),
    ("REFPUNKT", 6, 6, "Referenzpunkt setzen"),
    ("VARIANTENPFAD", 6, 7, "Variantenpfad ändern"),
    ("FOLIESICHTBAR", 5, 6, "Folie sichtbar"),
    ("FOLIEUNSICHTBAR", 5, 7, "Folie unsichtbar"),
    ("FOLIEAENDERN", 5, 8, "Folie ändern"),
    ("FOLIENLISTE", 5, 16, "Folienlisten bearbeiten"),
    ("FOLIENAUSGABE", 5, 17, "Folienliste ausgeben"),
    ("ATTRIBUT", 5, 13, "Attribute"),
    ("ATTVOREIN", 5, 9, "Attribute vorbelegen"),
    ("ATTAENDERN", 5, 10, "Attribute ändern"),
    ("ATTUEBERNEHMEN", 5, 11, "Attribute von einem Element übernehmen"),
    ("ATTKOPIEREN", 5, 12, "Attribute auf anderes Element kopieren"),
    ("ATTSICHERN", 5, 14, "Attributvorbelegung sichern"),
    ("ATTWIEDERHERSTELLEN", 5, 15, "Attributvorbelegung wiederherstellen"),
    # Vectors and constants for the typed input (V8, K12 at a prompt).
    ("VEKTOR", 7, 1, "Vektor angeben"),
    ("VEKTORPUNKT", 7, 2, "Vektor zu einem Punkt"),
    ("VEKTORZEIGEN", 7, 3, "Vektor zeigen"),
    ("KONSTANTE", 7, 4, "Konstante angeben"),
    ("KONSTZEIGEN", 7, 5, "Konstante zeigen"),
    ("ELEMDEB", 10, 1, "Elementfeld ausgeben"),
    ("PKTEDEB", 10, 2, "Punktfeld ausgeben"),
    ("VARDEB", 10, 3, "Parameterfeld ausgeben"),
    ("TXTDEB", 10, 4, "Textfeld ausgeben"),
    ("TRACE", 10, 5, "Trace ein/aus"),
    ("EDITOR", 10, 6, "Texteditor starten"),
    ("STANDARDDATEI", 10, 7, "Standard-Datei editieren"),
    ("KOMMANDOLISTE", 10, 8, "Kommandos auflisten"),
    ("HMELDUNG", 10, 9, "Meldetext zeigen"),
    ("PUNKTZEIGEN", 10, 10, "Punkt zeigen"),
    ("STATUSNEU", 10, 12, "Statusfeld neu zeigen"),
    ("PROGRAMMIERER", 10, 14, "Wartung der Plandaten"),
    ("IMPORTKOORDINATEN", 10, 15, "Koordinaten einlesen"),
    ("PROJEKTPFAD", 10, 17, "Projektpfad ändern"),
    ("IMPORTTEXT", 10, 19, "Textdatei einlesen"),
    ("ST_STATIK_MENUE", 10, 20, "Statik: Querschnitte und Schubmittelpunkt"),
    # Strut-and-tie models.
    ("FW_STAB", 27, 1, "Fachwerkstäbe addieren"),
    ("FW_LAST", 27, 2, "Fachwerklast addieren"),
    ("FW_LAGER", 27, 3, "Fachwerklager addieren"),
    ("FW_AENDERN", 27, 4, "Fachwerkstäbe, Lager oder Lasten ändern"),
    ("FW_BEMESSEN", 27, 5, "Fachwerk bemessen"),
    ("FW_VORBELEGEN", 27, 6, "Fachwerk vorbelegen"),
    ("FEHLERTEXT", 10, 11, "Fehlertext zeigen"),
    ("INFO", 10, 13, "Information"),
    ("MARKE", 11, 1, "Marke addieren"),
    ("KURVE", 11, 5, "Kurve addieren"),
    ("FLAECHE", 11, 7, "Fläche addieren"),
    ("FLSUMME", 11, 8, "Flächen summieren"),
    ("FLAENDERN", 11, 9, "Fläche ändern"),
    ("FLAUSGABE", 11, 10, "Flächenliste ausgeben"),
    ("FLVOREIN", 11, 11, "Flächen voreinstellen"),
    ("FLSCHRAFFUR", 11, 12, "Flächen schraffieren"),
    ("KVVOREIN", 11, 13, "Kurven voreinstellen"),
    ("KVAENDERN", 11, 14, "Kurve ändern"),
    ("KANTE", 12, 1, "Kante addieren"),
    ("KAAENDERN", 12, 2, "Kante ändern"),
    ("LINIE", 13, 1, "Linie addieren"),
    ("LIAENDERN", 13, 2, "Linie ändern"),
    ("LIZEIGEN", 13, 3, "Linie zeigen"),
    ("LIVOREIN", 13, 4, "Linienüberstände voreinstellen"),
    ("LICHECK", 13, 5, "Linien checken"),
    ("BEMASSUNG", 14, 1, "Bemaßung addieren"),
    ("BMAENDERN", 14, 2, "Bemaßung ändern"),
    ("BMVOREIN", 14, 3, "Bemaßung Vorbelegung"),
    ("KREIS", 15, 1, "Kreis addieren"),
    ("KRAENDERN", 15, 2, "Kreis ändern"),
    ("ELLIPSE", 15, 3, "Ellipse addieren"),
    ("ELAENDERN", 15, 4, "Ellipse ändern"),
    ("SCHRAFFUR", 17, 1, "Schraffur addieren"),
    ("SFAENDERN", 17, 2, "Schraffur ändern"),
    ("SFVOREIN", 17, 3, "Schraffur vorbelegen"),
    ("TEXT", 18, 1, "Text addieren"),
    ("TXDARSTELLUNG", 18, 2, "Textdarstellung"),
    ("TXAENDERN", 18, 3, "Text ändern"),
    ("TXSUCHEN", 18, 4, "Text suchen und ersetzen"),
    ("TEXTVARIABLEN", 18, 5, "Textvariablen"),
    ("KOPIEREN", 4, 1, "Selektierte Elemente kopieren"),
    ("SPIEGELN", 4, 2, "Selektierte Elemente spiegeln"),
    ("ROTIEREN", 4, 3, "Selektierte Elemente rotieren"),
    ("SCHNITTPUNKT", 4, 4, "Schnittpunkte konstruieren"),
    ("LOT", 4, 5, "Lot fällen oder errichten"),
    ("DXFAUS", 28, 16, "Plan als DXF-Datei ausgeben"),
    ("DXFIN", 28, 15, "DXF-Datei in den Plan einlesen"),
    ("DXFI_VORBELEGEN", 28, 27, "Voreinstellung für DXF lesen"),
    ("RECHNEN", 4, 6, "Rechnen und messen"),
    ("RECHTECK", 4, 7, "Rechteck zeichnen"),
    ("BLATTRAHMEN", 2, 11, "Blattrahmen mit Faltmarken zeichnen"),
    ("PICKPRUEFEN", 11, 2, "Bewehrungselement prüfen lassen"),
    ("DIGITINIT", 11, 3, "Digitalisieren einrichten"),
    ("DIGITALISIEREN", 11, 4, "Vorlage digitalisieren"),
    ("TANGENTE", 4, 9, "Tangentenpunkte konstruieren"),
    ("KOORDINATEN", 4, 10, "Koordinaten zeigen und beschriften"),
    ("IDENTPUNKTE", 4, 8, "Identische Punkte selektieren"),
    ("IDENTELEMENTE", 4, 11, "Identische Elemente selektieren"),
    ("STB_HILFSPROGRAMME", 20, 6, "Hilfsprogramme Konstruktion"),
    ("DIN_HILFSPROGRAMME", 25, 17, "Hilfsprogramme DIN 1045 alt"),
    ("RA_RECHENPARAMETER", 30, 17, "Rahmen: Rechenparameter"),
    ("RA_RECHNEN", 30, 15, "Rahmen rechnen"),
    ("RA_CHECK", 30, 13, "Rahmen: Plan prüfen"),
    ("RA_AUSWERTUNG", 30, 16, "Rahmen: Auswertung"),
    ("RA_TEXTORT", 30, 18, "Rahmen: Ort der Textausgabe"),
    # Frame members, bearings and loads.
    ("RS_ADDIEREN", 30, 1, "Rahmenstab addieren"),
    ("RS_VORBELEGEN", 30, 2, "Rahmenstab vorbelegen"),
    ("RS_AENDERN", 30, 3, "Rahmenstab ändern, kopieren, teilen"),
    ("RL_ADDIEREN", 30, 5, "Rahmenlager addieren"),
    ("RL_AENDERN", 30, 7, "Rahmenlager ändern"),
    ("RP_ADDIEREN", 30, 8, "Rahmenlast addieren"),
    ("RP_AENDERN", 30, 10, "Rahmenlast ändern oder kopieren"),
    ("RA_MECHANISMEN", 30, 14, "Rahmen: Gelenke setzen und lösen"),
    # Wall panels and node merging.
    ("WS_ADDIEREN", 30, 11, "Wandscheibe addieren"),
    ("WS_vorbelegen", 30, 12, "Wandscheibe vorbelegen"),
    ("RA_KNOTEN_VEREINEN", 30, 19, "Rahmen: Knoten vereinen"),
    # The frame as WinSULM input.
    ("RA_SULM_DATEI", 30, 4, "Rahmen: WinSULM-Eingabedatei"),
    ("STAHLTRAEGER", 28, 8, "Walzstahlträger zeichnen"),
    ("STIRNPLATTE", 28, 40, "Typisierter Stirnplattenanschluss"),
    ("SCHWEISSNAHT", 28, 41, "Schweißnahtsymbol zeichnen"),
    ("SCHRAUBE", 28, 42, "Schraubensymbol zeichnen"),
    ("ACHSEN", 28, 9, "Achsraster mit Beschriftung zeichnen"),
    ("POSMARKE", 28, 10, "Positionsmarke mit Rahmen zeichnen"),
    ("SCHNITTPFEIL", 28, 19, "Schnittpfeile zeichnen"),
    ("PARALLELKANTEN", 28, 21, "2 Kanten parallel zu 2 Kanten"),
    ("PFEIL", 28, 22, "Pfeile zeichnen"),
    ("POLYGON_WINKEL", 28, 28, "Bogenzug mit festem Öffnungswinkel"),
    ("ZEICHENSATZ", 28, 43, "Zeichensatz, Fonts, Zeichenpolygon"),
    ("TABELLENFENSTER", 28, 44, "Tabellenfenster öffnen"),
    ("WAND", 28, 1, "Wand zeichnen"),
    ("WAND_VERBINDEN", 28, 2, "Wände verbinden"),
    ("FENSTER", 28, 3, "Fenster in eine Wand setzen"),
    ("TUER", 28, 4, "Tür in eine Wand setzen"),
    ("TREPPE", 28, 12, "Treppenlauf mit Podesten"),
    ("FENSTER_VORBELEGEN", 28, 23, "Fenster vorbelegen"),
    ("TUER_VORBELEGEN", 28, 24, "Tür vorbelegen"),
    ("WAND_VORBELEGEN", 28, 26, "Wand vorbelegen"),
    ("QUERSCHNITT", 28, 5, "Balkenquerschnitt mit Bewehrung"),
    ("DURCHLAUFTRAEGER", 28, 6, "Durchlaufträger mit Bewehrung"),
    ("BALKEN", 28, 13, "Einfeldbalken bemessen und bewehren"),
    ("STUETZE", 28, 18, "Stahlbetonstütze bewehren"),
    ("FLAECHENBEWEHRUNG", 28, 11, "Flächenbewehrung in 4 Linien verlegen"),
    ("FUNDAMENT", 28, 17, "Einzelfundament mit Bewehrung"),
    # Precast lattice-girder slabs.
    ("FILIGRANVOR", 28, 45, "Filigrandecken: Vorbelegung"),
    ("FILIGRANTEILEN", 28, 46, "Filigrandecke in Plattenelemente aufteilen"),
    ("FILIGRANPOS", 28, 47, "Plattenelemente positionieren"),
    ("FILIGRANKONF", 28, 48, "Plattenelemente konfigurieren"),
    ("FILIGRANPLAN", 28, 49, "Bewehrungspläne der Plattenelemente"),
    ("FILIGRANRECHNEN", 28, 50, "Filigrandecken: Berechnung"),
    ("FILIGRANUEBERSICHT", 28, 51, "Plattenelemente: Bewehrungsübersicht"),
    ("FILIGRANAUSGABE", 28, 52, "Plattenelemente: Bemessungsergebnisse"),
    ("FILIGRANAENDERN", 28, 53, "Plattenelement ändern"),
    ("FILIGRANLOESCHEN", 28, 54, "Plattenelement löschen"),
    ("SL_POSITIONIEREN", 25, 1, "Stahlliste: Position setzen"),
    ("SL_VORBELEGEN", 25, 6, "Stahlliste vorbelegen"),
    ("SL_POS_NULL", 25, 7, "Alle SL-Positionen auf 0 setzen"),
    ("SL_PRUEFEN", 25, 2, "Stahlliste prüfen"),
    ("SL_INFO", 25, 3, "Stahlliste: Positionsdaten zeigen"),
    ("SL_AENDERN", 25, 8, "Stahlliste ändern"),
    ("SL_AUSGEBEN", 25, 5, "Stahlliste ausgeben"),
    # FE evaluation: opening, settings, deformations, texts, edge values, cross.
    ("AWDISP", 33, 3, "Auswertung: Verformungen"),
    ("AWSPAN", 33, 4, "Auswertung: Spannungen, Momente, Bemessungswerte"),
    ("AWKNNUMR", 33, 6, "Auswertung: Knotennummern"),
    ("AWELNUMR", 33, 7, "Auswertung: Elementnummern"),
    ("AWEINLAST", 33, 8, "Auswertung: Knotenlasten"),
    ("AWLAGER", 33, 9, "Auswertung: Lager"),
    ("AWLAGKR", 33, 10, "Auswertung: Auflagerkräfte"),
    ("AW_STANDPUNKT", 33, 11, "Auswertung: Standpunkt"),
    ("AW_RICHTUNG", 33, 12, "Auswertung: tangential oder normal"),
    ("AW_VERZERRUNG", 33, 13, "Auswertung: Gruppe verzerren"),
    ("AW_LASTFAKTOR", 33, 14, "Auswertung: Lastfaktor"),
    ("AWSET5", 33, 15, "Auswertung: Gruppe schrumpfen"),
    ("AW_AUSWAHL_SPANNUNG", 33, 16, "Auswertung: Spannungsgröße"),
    ("AW_ZAHLENFAKTOR", 33, 17, "Auswertung: Faktor für Zahlen"),
    ("AW_MINIMUM", 33, 18, "Auswertung: Minimum Spannung/Moment"),
    ("AW_MIN_DEHNUNG", 33, 19, "Auswertung: Minimum Dehnung"),
    ("AWPLLAST", 33, 20, "Auswertung: Plattenlasten"),
    ("AWBTHLAST", 33, 21, "Auswertung: Balken-Elementlasten"),
    ("AW_QUERSCHNITT", 33, 23, "Auswertung: Querschnitt darstellen"),
    ("AW_FEKNOTEN", 33, 24, "Auswertung: FE-Knoten darstellen"),
    ("AWPLHOEH", 33, 26, "Auswertung: Höhenlinien"),
    ("AW_HOEHENLINIEN", 33, 27, "Auswertung: Höhenlinien der Momente"),
    ("AW_TEXT", 33, 36, "Auswertung: Text"),
    ("AW_VERFORMUNG_DARST", 33, 38, "Auswertung: Darstellung der Verformung"),
    ("AW_KOORDINATENKREUZ", 33, 39, "Auswertung: Koordinatenkreuz"),
    ("AW_HL_SPANNUNG", 33, 40, "Auswertung: Höhenlinien der Spannungen"),
    ("AW_WEGINKREMENT", 33, 41, "Auswertung: Drehschritt"),
    ("AW_WDREHEN", 33, 42, "Auswertung: Ansicht drehen"),
    ("AW_PLFEDKR", 33, 43, "Auswertung: Federkräfte"),
    ("AW_TIMEHIST", 33, 47, "Auswertung: Zeitverlauf"),
    ("AW_MIN_QUERKRAFT", 33, 48, "Auswertung: Minimale Querkraft"),
    ("AW_KANTENWERT", 33, 51, "Auswertung: Kantenwert"),
    ("AW_AUSWAHL_SCHEIBE", 33, 52, "Auswertung: Scheibengröße"),
    ("AW_SPANNUNG_DEHNUNG", 33, 53, "Auswertung: Spannung oder Dehnung"),
    ("AW_GRUNDBEWEHRUNG", 33, 54, "Auswertung: Grundbewehrung"),
    ("AWPLHOEHU", 33, 55, "Auswertung: Elementwerte"),
    ("AW_AUSWAHL_MOMENTE", 33, 56, "Auswertung: Momentengröße"),
    ("AW_VEKTORWINKEL", 33, 59, "Auswertung: Winkel für Vektoren"),
    # FE evaluation: beam forces, section diagram, sheet labels.
    ("AWBTHSKRAFT", 33, 22, "Auswertung: Balkenschnittkräfte"),
    ("PESCHNITT", 33, 28, "Auswertung: Schnitt durch Höhenlinien"),
    ("AW_BESCHRIFTUNG", 33, 35, "Auswertung: Blattbeschriftung"),
    ("AWBTHSKRAFT2", 33, 50, "Auswertung: Balkenkräfte als Zahlen"),
    ("FE_WAS_RECHNEN", 29, 29, "FE: Platte oder Scheibe wählen"),
    ("FEB_ADDIEREN", 29, 9, "FE: Plattenbalken"),
    # FE supports and hinges, loads, wall lines.
    ("FEL_ADDIEREN_PLATTE", 29, 4, "FE: Plattenlager addieren"),
    ("LAST_ADDIEREN_PLATTE", 29, 5, "FE: Plattenlast addieren"),
    ("FS_ADDIEREN", 29, 34, "FE: Wandlinien addieren"),
    ("FEL_ADDIEREN_SCHEIBE", 29, 42, "FE: Scheibenlager addieren"),
    ("LAST_ADD_SCHEIBE", 29, 43, "FE: Scheibenlast addieren"),
    ("FE_GELENK_ADDIEREN", 29, 45, "FE: Plattengelenke addieren"),
    ("FE_VOREINSTELLUNGEN", 29, 7, "FE: Voreinstellungen"),
    ("DialogLFDEF", 29, 46, "FE: Lastfälle definieren"),
    # FE mesh input.
    ("NETZ_ADDIEREN_PLATTE", 29, 1, "FE: Plattennetz addieren"),
    ("NETZ_ADD_SCHEIBE", 29, 41, "FE: Scheibennetz addieren"),
    # FE plate presets and changes, solver settings, mesh editing.
    ("PLATTE_VORBELEGEN", 29, 8, "FE: Platte vorbelegen"),
    ("FE_ZAHLENFAKTOR", 29, 14, "FE: Zahlenfaktor"),
    ("PLATTE_AENDERN", 29, 16, "FE: Platte ändern"),
    ("PLATTE_AENDERN_MAT", 29, 38, "FE: Schichtplatten ändern"),
    ("SULM_EINSTELLUNG", 29, 23, "FE: SULM Einstellung"),
    ("FED_TEILEN", 29, 10, "FE: Element teilen"),
    ("NETZ_SCHNITT", 29, 17, "FE: Netzpunkte auf Linie ziehen"),
    ("ELEMENTDIAGONALE", 29, 18, "FE: Viereck an Diagonale teilen"),
    ("KREISERZEUGUNG", 29, 19, "FE: Netzpunkte auf Kreisbogen ziehen"),
    ("KREISSCHNITT", 29, 20, "FE: Hilfskreisbogen zeichnen"),
    ("KREISMITTE_AENDERN", 29, 36, "FE: Bewehrungsrichtungen radial"),
    # FE membrane presets and changes, system lines, dimension cross and
    # information text.
    ("SCHEIBE_VORBELEGEN", 29, 30, "FE: Scheibe vorbelegen"),
    ("SCHEIBE_AENDERN", 29, 31, "FE: Scheibe ändern"),
    ("SYSTEMLINIE", 29, 32, "FE: Systemlinie zwischen zwei Kanten"),
    ("BEMASSUNGSKREUZ", 29, 22, "FE: Bemaßungskreuz"),
    ("FEM_INFOTEXT", 29, 21, "FE: FEM-Informationstext"),
    # Solver coupling.
    ("NETZKNOTEN_VEREINEN", 29, 3, "FE: Netzknoten vereinen"),
    # Solver coupling: plate outline and reinforcement read-back.
    ("PE_UMRISS", 29, 25, "FE: Plattenumriss"),
    ("FEBEWLES", 29, 13, "FE: Bewehrung einlesen"),
    # FE display, FE-Info, debug pointers.
    ("FE_DARSTELLUNG", 29, 12, "FE: Darstellung"),
    ("FE_INFO", 29, 15, "FE: FE-Info"),
    ("PEDEBUG", 29, 37, "FE: Debug-Ausgabe"),
    # Side-length meshes, column heads, special loads.
    ("NETZ_PUNKTE_FANGEN", 29, 39, "FE: Netzpunkte fangen"),
    ("NETZ_SEITENL_PLATTE", 29, 40, "FE: Plattennetz nach Elementseitenlänge"),
    ("NETZ_SEITENL_SCHEIBE", 29, 44, "FE: Scheibennetz nach Elementseitenlänge"),
    ("STUETZENKOPF", 29, 24, "FE: Stützenkopf"),
    ("SONDERLASTEN", 29, 28, "FE: Sonderlasten"),
    # Reinforcement contour lines and their labels.
    ("PE_HOEHL", 29, 26, "FE: Höhenlinien der Bewehrung"),
    ("PEHOEHSCHR", 29, 27, "FE: Höhenlinien beschriften"),
    # Solver input of layered nonlinear plates.
    ("SCHREIBE_SULM_DKLAY", 29, 35, "FE: WinSULM-Eingabe Schichtplatten"),
    # FE evaluation (group 33): opening a calculated model, the FE input
    # layers hidden and shown again.
    ("AUSW_OEFFNEN", 33, 1, "Auswertung: MicroSULM-Datei einlesen"),
    ("FE_FOLIEN_ZEIGEN", 33, 57, "Auswertung: FE-Folien zeigen"),
    ("FE_FOLIEN_VERSTECKEN", 33, 58, "Auswertung: FE-Folien verstecken"),
    # FE evaluation: system lines, crack pattern, outline, reset, folded plates.
    ("AW_SYSTEM", 33, 2, "Auswertung: Systemlinien"),
    ("AWCRACK", 33, 5, "Auswertung: Rissbild"),
    ("AWUMRISS", 33, 29, "Auswertung: Umriss"),
    ("MUELL", 33, 33, "Auswertung: neu beginnen"),
    ("AW_FAOBENUNTEN", 33, 44, "Auswertung: Faltwerk oben/unten"),
    ("AW_FABEWRICHTUNG", 33, 45, "Auswertung: Faltwerk Bewehrungsrichtungen"),
    ("AW_FABEWEHRUNG", 33, 46, "Auswertung: Faltwerk Bewehrung"),
    # Solver coupling: the folded-plate description.
    ("SCHREIBE_FALTWERK", 29, 33, "FE: Faltwerk-Eingabedatei schreiben"),
    # The FE calculation.
    ("FE_BERECHNUNG", 29, 6, "FE: Berechnung"),
    ("ST_SCHUBBEMESSUNG", 20, 1, "Schub- und Torsionsbemessung"),
    ("ST_BIEGEBEMESSUNG", 20, 2, "Biegebemessung"),
    ("ST_RISSBREITE", 20, 9, "Rissbreitennachweis"),
    ("ST_KRIECHEN", 20, 21, "Kriechen und Schwinden"),
    ("ST_FUNDAMENT", 20, 3, "Einzelfundament"),
    ("ST_STUETZE", 20, 4, "Stütze"),
    ("ST_DURCHSTANZEN", 20, 5, "Durchstanzen"),
    ("ST_STB_WAND", 20, 12, "Stahlbetonwand"),
    ("ST_STREIFENFUNDAMENT", 20, 16, "Streifenfundament"),
    ("ST_STURZ", 20, 18, "Sturz"),
    ("ST_DLT", 20, 19, "Durchlaufträger"),
    ("ST_BLATTKOPF", 20, 15, "Blattkopf"),
    ("ST_MAUERWERK_T1", 20, 7, "Mauerwerk nach DIN 1053-1"),
    ("ST_HILFSPROG_DIN1053", 20, 8, "Mauerwerk DIN 1053-1: Werte"),
    ("ST_HILFSPROG_MW100", 20, 11, "Mauerwerk DIN 1053-100: Werte"),
    # The same command in the tools and in the construction group.
    ("LASTEINZUGSFLAECHEN", 10, 21, "Lasteinzugsflächen"),
    ("EINZUGSFLAECHEN", 28, 25, "Lasteinzugsflächen"),
    # Bar reinforcement: bending shapes, extracts, position marks, laying
    # lines and their positioning marks, laying areas.
    ("BF_ADDIEREN", 21, 1, "Biegeform addieren"),
    ("BF_VORBELEGEN", 21, 2, "Biegeform vorbelegen"),
    ("BF_AENDERN", 21, 3, "Biegeform ändern"),
    ("AZ_ADDIEREN", 21, 4, "Auszug addieren"),
    ("PZ_ADDIEREN", 21, 5, "Positionszeichen addieren"),
    ("AZ_AENDERN", 21, 7, "Auszug ändern"),
    ("PZ_AENDERN", 21, 8, "Positionszeichen ändern"),
    ("AZ_VORBELEGEN", 21, 9, "Auszug vorbelegen"),
    ("AZ_GENERIEREN", 21, 10, "Auszüge generieren"),
    ("PZ_VORBELEGEN", 21, 11, "Positionszeichen vorbelegen"),
    ("VL_ADDIEREN", 22, 1, "Verlegelinie addieren"),
    ("VP_ADDIEREN", 22, 2, "Verlegelinie-Positionierung addieren"),
    ("VL_AENDERN", 22, 3, "Verlegelinie ändern"),
    ("VP_AENDERN", 22, 4, "Verlegelinie-Positionierung ändern"),
    ("VL_VORBELEGEN", 22, 5, "Verlegelinie vorbelegen"),
    ("VP_VORBELEGEN", 22, 6, "Verlegelinie-Positionierung vorbelegen"),
    ("VF_ADDIEREN", 23, 1, "Verlegefläche addieren"),
    ("VF_AENDERN", 23, 2, "Verlegefläche ändern"),
    ("VF_VORBELEGEN", 23, 3, "Verlegefläche vorbelegen"),
    ("ST_MAUERWERK_100", 20, 10, "Mauerwerk DIN 1053-100: Wand und Pfeiler"),
    ("ST_TEILFLAECHENPRESS", 20, 20, "Mauerwerk DIN 1053-100: Teilflächenpressung"),
    ("ST_KELLERWAND", 20, 22, "Mauerwerk DIN 1053-100: Kellerwand"),
    ("ST_MKAPPA", 20, 17, "M-Kappa-Linie"),
    ("SCHIEFE_BIEGUNG", 20, 23, "Bemessung für schiefe Biegung"),
    # Meshes: mesh areas, the mesh list's positions, check, presets and
    # maintenance, single meshes and their laying over a polygon.
    ("MF_ADDIEREN", 24, 1, "Mattenfläche addieren"),
    ("MF_VORBELEGEN", 24, 2, "Mattenfläche vorbelegen"),
    ("MF_AENDERN", 24, 3, "Mattenfläche ändern"),
    ("ML_POSITIONIEREN", 25, 9, "Mattenliste positionieren"),
    ("ML_PRUEFEN", 25, 10, "Mattenliste prüfen"),
    ("ML_SELEKTIEREN", 25, 11, "Mattenliste selektieren"),
    ("ML_VORBELEGEN", 25, 14, "Mattenliste vorbelegen"),
    ("ML_INITIALISIEREN", 25, 15, "Mattenliste initialisieren"),
    ("ML_AUSGEBEN", 25, 13, "Mattenliste ausgeben"),
    ("ML_AENDERN", 25, 16, "Mattenliste ändern"),
    ("ML_VORSCHAU", 25, 18, "Mattenliste: Schnittplan-Vorschau"),
    ("ML_TAUSCH", 25, 19, "Mattennummern tauschen (MLTAUSCH.DAT)"),
    ("ML_INFO", 25, 20, "Mattenliste Info"),
    ("MT_ERZEUGEN", 26, 1, "Matte erzeugen"),
    ("MT_VORBELEGEN", 26, 2, "Matte vorbelegen"),
    ("MT_AENDERN", 26, 3, "Matte ändern"),
    ("MT_PARAMETER", 26, 4, "Matten: Verlegeparameter"),
    ("MT_VERLEGEN", 26, 5, "Matten im Polygon verlegen"),
]


# Texts of the drawing commands (prompts, choices, messages) by number,
# merged into the text table TEXTE.CAD: entries the table has are kept.
DRAWING_TEXTS = {
    1: 'Marke addieren',
    2: 'absolut',
    3: 'relativ',
    4: 'Markenort angeben',
    5: 'delta-x vom Bezugspunkt',
    6: 'delta-y vom Bezugspunkt',
    7: 'Element picken',
    8: 'Element unzulässig',
    9: 'Maßstab der Vorlage 1:',
    10: 'Referenzpunkt der Vorlage',
    11: 'Referenzpunkt des Plans',
    12: 'Initialisierung fehlt',
    13: 'digitalisieren',
    14: 'Punkte',
    15: 'Kanten',
    16: 'Punkt',
    17: 'Kante addieren',
    18: 'beliebig',
    19: 'horizontal',
    20: 'vertikal',
    21: 'paralell',
    22: 'Polygon beliebig',
    23: 'Polygon orthogonal',
    24: 'senkrecht',
    25: 'fest',
    26: 'Polygon fest',
    27: 'Anfangspunkt',
    28: 'Endpunkt',
    29: 'Punkte identisch',
    30: 'Abstand',
    31: 'durch_Punkt',
    32: 'Abstand',
    33: 'Punkt',
    36: 'Seite',
    37: 'Anfangspunkt',
    38: 'Polygonpunkt',
    39: 'Punkte identisch',
    40: 'Anfangspunkt',
    41: 'Kante picken',
    42: 'Element ist keine Kante!',
    43: 'Kante zu klein, Lotlänge(m) ?',
    44: 'Kante fest',
    45: 'Länge/Winkel',
    46: 'deltax/deltay',
    47: 'Anfangspunkt',
    48: 'Länge',
    49: 'Länge zu klein',
    50: 'Winkel (°)',
    51: 'delta_x',
    52: 'delta_y',
    53: 'Kante zu klein',
    54: 'Kante verlängern/verkürzen',
    55: 'um_Strecke',
    56: 'auf_Gesamtlänge',
    57: 'auf_Punkt',
    58: 'Strecke',
    59: 'Punkt',
    60: 'Kante picken',
    61: 'Element ist keine Kante!',
    62: 'Punkt gehört zur Kante!',
    63: 'zu verschiebender Punkt',
    64: 'Punkt gehört nicht zur Kante!',
    65: 'Gesamtlänge = 0!',
    66: 'Kante_teilen',
    67: 'Faktor(0<x<1)',
    68: 'feste_Strecke',
    69: 'auf_Punkt',
    70: 'Anzahl',
    71: 'Faktor(0<x<1)',
    72: 'Strecke',
    73: 'Punkt',
    74: 'Anzahl Teilstücke',
    75: 'Kante picken',
    76: 'Element ist keine Kante!',
    77: 'Strecke >= Kantenlänge',
    78: 'Festpunkt',
    79: 'Punkt gehört nicht zur Kante!',
    80: 'Teilung zu klein',
    81: '1. Kante picken',
    83: '2. Kante picken',
    84: 'Radius(m)',
    85: 'Abstand vom Eck(m)',
    86: 'zu stoßende Kante picken',
    87: 'Stoßkante/-kreis/-ellipse picken',
    88: 'Kante_ändern',
    89: 'verlängern',
    90: 'teilen',
    91: 'verknüpfen',
    92: 'stoßen',
    93: 'ausrunden',
    94: 'abfasen',
    95: '2_P+Loc',
    899: 'mit_Kante',
    96: '2_P+Ab+Wi',
    97: '1_P+Loc',
    98: '1_P+Ab+Wi',
    99: 'Block',
    100: 'Linie addieren',
    101: 'Winkel der Linie zu P1-P2 (°)',
    104: 'Linienpunkt',
    105: 'Abstand zu P1-P2',
    106: 'Globaler Winkel der Linie (°)',
    108: 'Abstand der 1. Linie zu P1-P2',
    109: 'Abstand zw. den Linien',
    110: 'Anzahl Linien',
    227: 'Kreis ändern',
    228: 'Radius',
    229: 'Winkel',
    230: 'aufschneiden',
    231: 'MP_anzeigen',
    232: 'Kreis picken',
    233: 'Element ist kein Kreis',
    234: 'Kreisradius(m)',
    235: 'Kreisbogenwinkel(°)',
    236: 'Schnittkante picken',
    237: 'Element ist keine Kante',
    238: 'Keine 2 Schnittpunkte vorhanden',
    239: 'nicht möglich bei diesem Kreistyp',
    240: 'Kreis',
    241: 'KR_MP',
    242: 'KR_3P',
    243: 'KR_MR',
    244: 'KB_PPW',
    245: 'KB_3P',
    246: 'KB_PPR',
    247: 'parallel',
    248: 'nicht_belegt',
    249: 'Kreismittelpunkt',
    251: 'Punkte identisch',
    252: '1.Kreispunkt',
    254: 'Punkt_1 = Punkt_2',
    256: 'Punkt_3 = Punkt_2',
    257: 'Punkt_3 = Punkt_1',
    258: 'Radius',
    259: 'Kreismittelpunkt',
    260: 'Winkel(°)',
    261: 'Kreisbogenanfangspunkt',
    263: 'Anfangspunkt = Endpunkt',
    264: 'Bogenseite',
    266: 'Anfangspunkt = Bogenpunkt',
    267: 'Endpunkt = Bogenpunkt',
    268: 'Radius',
    269: 'Durchmesser < Punktabstand',
    270: 'Kreis/Ellipsenauflösung (3-76)',
    271: 'Abstand(m) außen: + innen: -',
    272: 'Abstand zu klein',
    273: 'Kreis picken',
    274: 'Element ist kein Kreis',
    275: 'Abstand <= Radius',
    322: 'Polygon wird durch Mausabbruch geschlossen',
    368: 'Ellipse_ändern',
    369: 'alles',
    370: 'Neigung',
    371: 'Radius_x',
    372: 'Radius_y',
    373: 'Anfangswinkel',
    374: 'Endwinkel',
    375: 'welche Ellipse ändern ?',
    376: 'Element ist keine Ellipse',
    377: 'Ellipsenneigung',
    378: 'Ellipsenradius_x(m)',
    379: 'Ellipsenradius_y(m)',
    380: 'Ellipsenanfangswinkel(°)',
    381: 'Ellipsenendwinkel(°)',
    382: 'Ellipse addieren',
    383: 'Ellipse',
    384: 'Ellipsenbogen',
    392: 'Ellipsenanfangswinkel(°)',
    393: 'Ellipsenendwinkel(°)',
    394: 'Ellipsenmittelpunkt',
    485: 'Zusätzlicher Rahmen um das gesamte Blatt ?',
    486: 'Linienstärke für den inneren Rahmen',
    487: 'Rand links in echten m',
    488: 'Rand rechts in echten m',
    489: 'Rand unten in echten m',
    490: 'Rand oben in echten m',
    491: 'Rasterweite in x-Richtung',
    492: 'Rasterweite in y-Richtung',
    493: 'Rasterursprungs-Verschiebung in x-Richtung',
    494: 'Rasterursprungs-Verschiebung in y-Richtung',
    495: 'Fangweite mit Plangrößen (m)',
    496: 'Raster zu klein zum Darstellen!',
    812: 'teilen',
    816: 'Fangweite auf dem Bildschirm (m)',
    817: 'Art der Fangweite',
    818: 'absolut',
    819: 'nach_Maßstab',
    820: 'löschen_Linien_ohne_Bezug',
    898: 'Abstand:',
    901: 'Mindestwinkel(°)',
    902: 'Mindestwinkel:',
    903: 'Radius:',
    904: 'Abstand zum Kreispunkt (+ nach innen)',
    907: 'Radius des Kreises (m)',
    908: 'KR_MP',
    909: 'KR_MR',
    910: 'Winkel:',
    919: 'Punkt_ändern',
    920: 'verschieben',
    921: 'ausrichten',
    922: 'rotieren',
    923: 'spiegeln',
    924: 'angleichen',
    925: 'strecken',
    926: 'stoßen',
    927: 'eingrenzen',
    928: 'selektierte',
    929: 'einzeln',
    930: 'Punkt_verschieben',
    931: 'beliebig',
    932: 'horizontal',
    933: 'vertikal',
    934: 'Punkt_ausrichten',
    935: 'gefordertes Maß zw. den Ausrichtungspunkten',
    936: 'Strecke zu klein',
    937: 'Festpunkt',
    938: 'Maßpunkt',
    939: 'Punkte identisch',
    940: 'Winkel (°)',
    941: 'Mittelpunkt',
    942: 'Kante/Linie picken',
    944: 'Geradenpunkt_1',
    945: 'Geradenpunkt_2',
    946: 'Punkte identisch',
    947: 'Punkt_strecken',
    948: 'zentrisch',
    949: 'senkrecht_zu_einer_Geraden',
    950: 'Streckfaktor',
    951: 'Streckzentrum',
    952: 'Richtungspunkt_1',
    953: 'Richtungspunkt_2',
    954: 'Punkt_1 der Stoßgeraden',
    955: 'Punkt_2 der Stoßgeraden',
    956: 'Punkte identisch',
    957: 'Punkt_1 der Stoßrichtung',
    958: 'Punkt_2 der Stoßrichtung',
    959: 'zu_verschiebender_Punkt',
    960: 'Stoßgerade ist parallel zur Stoßrichtung',
    961: 'Linie ändern',
    962: 'alles',
    963: 'Abstand/Radius',
    964: 'Winkel',
    965: 'Bezugspunkte',
    966: 'Richtung',
    967: 'Länge',
    968: 'Linie ändern Abstand/Radius:',
    969: 'absolut',
    970: 'relativ_zur_vorh._Linie',
    971: 'Abstand von dem/den Bezugspunkt(en)',
    972: 'Abstand von der vorh. Linie',
    973: 'Winkel der Linie',
    974: 'Faktor für Linienüberstand 2P-Linie(0.05<f<10.0)',
    976: 'Element ist keine Linie',
    977: 'Bezugspunkt_1',
    978: 'Bezugspunkt_2',
    1000: 'Punkte selektieren:',
    1001: 'einzeln',
    1002: 'einrahmen_Rechteck',
    1003: 'einrahmen_Polygon',
    1005: 'Punkte unselektieren:',
    1006: 'alle',
    1007: 'einzeln',
    1008: 'einrahmen',
    1012: 'Typ = Linie, aber falsche Linienart',
    1043: '1. Diagonalpunkt',
    1044: '2. Diagonalpunkt',
    1045: '. Polygonpunkt',
    1226: 'Linienüberstand links 1P-Linie(m)',
    1227: 'Linienüberstand rechts 1P-Linie(m)',
    1010: 'Schnittpunkt',
    1011: 'Einzelelemente',
    1015: '1. Element (Kante/Linie/Kreis/Ellipse)',
    1016: 'Nur Kante/Linie/Kreis/Ellipse sind erlaubt',
    1017: '2. Element (Kante/Linie/Kreis/Ellipse)',
    1018: 'Elemente sind identisch',
    1019: 'Kein Schnittpunkt vorhanden',
    1020: 'funktioniert noch nicht',
    1048: 'Tangente von welchem Punkt aus',
    1049: 'an welches Element (Kreis/Ellipse)',
    1050: 'Element ist kein Kreis oder keine Ellipse',
    1051: 'Punkt innerhalb von Kreis/Ellipse',
    1052: 'Koordinaten',
    1053: 'Abstand_Ursprung',
    1054: 'beschriften',
    1055: 'beschriften_mit_Transformation',
    1056: 'Anzahl Kommastellen',
    1057: 'Textwinkel (°)',
    1058: 'Ursprung angeben',
    1059: 'Winkel des Koordinatensystems (°)',
    1060: 'Punkt angeben',
    1061: 'Ab:',
    1062: '  xp:',
    1063: '  yp:',
    1064: '  Wi:',
    1065: 'Punkt angeben',
    1066: '/',
    1067: 'kopieren',
    1068: 'beliebig',
    1069: 'horizontal',
    1070: 'vertikal',
    1071: 'deltax/deltay',
    1072: 'Größe+Winkel',
    1073: 'wie oft kopieren',
    1074: 'Anfangspunkt',
    1075: 'Endpunkt',
    1076: 'Punkte identisch',
    1077: 'x-Komponente',
    1078: 'y-Komponente',
    1079: 'Vektorgröße',
    1080: 'Winkel(°)',
    1081: 'Anzahl kopierter Elemente:',
    1082: 'Es sind keine Elemente selektiert',
    1083: 'Kante/Linie picken',
    1085: 'Anzahl gespiegelter Elemente:',
    1086: 'wie oft rotieren',
    1087: 'Rotationswinkel (+ = links herum)',
    1088: 'Rotationspunkt',
    1089: 'Anzahl rotierter Elemente:',
    3732: 'Anzahl selektierter Elemente:',
    1119: 'Rechteck',
    1120: '2_Diagonalpunkte',
    1121: 'Mittelpunkt_Größe',
    1122: 'Eckpunkt_Größe',
    1123: '1. Ecke',
    1124: '2. Ecke',
    1125: 'Breite(m)',
    1126: 'Höhe(m)',
    1127: 'Mittelpunkt',
    1128: 'Eckpunkt',
    1030: 'Lot',
    1031: 'Lot_fällen',
    1032: 'Lot_errichten',
    1033: 'Lot fällen von Punkt',
    1034: 'auf Kante/Linie',
    1035: 'nur Kante/Linie',
    1036: 'Abstand',
    1037: 'Teilung (Punkt 1 = 0 Punkt 2 = 1)',
    1038: 'Punkt 1',
    1039: 'Punkt 2',
    1040: 'Lotseite',
    1225: 'selektierte Kanten',
    1228: 'Linienüberstandsfaktor 2P-Linie',
    1295: 'Bezugspunkt angeben',
    2976: 'MA_setzen',
    2977: 'in_Kanten_auflösen',
    3183: 'Wandstärke (m)',
    3184: 'E-Modul (MN/m2) oder Verhältniswert',
    3631: 'Kante parallel',
    3773: 'Richtung',
    7364: 'delta_x/Winkel',
    7365: 'delta_y/Winkel',
}


# Texts of the text commands and the calculator, merged the same way.
TEXT_TEXTS = {
    407: 'Farbe',
    656: 'Folie',
    682: 'Linienstärke',
    685: 'Elemente Selektieren',
    686: 'picken',
    687: 'Typ',
    688: 'Folie',
    689: 'einrahmen Rechteck',
    690: 'einrahmen Polygon',
    691: 'Achtung: Schon selektierte Elemente vorhanden!',
    692: 'Element picken',
    693: 'Foliennummer',
    694: 'Elemente unselektieren',
    695: 'alle',
    696: 'picken',
    697: 'Typ',
    698: 'Folie',
    699: 'einrahmen',
    700: 'Element picken',
    701: 'Foliennummer',
    702: 'im_Plan_vorhandene_Folie_auswählen',
    703: 'Folie_aus_Folienliste_auswählen',
    705: 'Keine Folien vorhanden',
    497: 'Variante ändern', 498: 'Priorität', 499: 'Parametername', 500: 'Parameter picken',
    501: 'Element ist kein Variantenelement', 502: 'Priorität', 503: 'Parametername', 504: 'Parametername',
    505: 'Festpunkt', 506: 'Maßpunkt', 507: 'Maßpunkt darf nicht Festpunkt sein', 508: 'Richtungspunkt_1',
    509: 'Richtungspunkt_2', 510: 'Richtungspunkt_2 = Richtungspunkt_1', 511: 'Verschiebungspunkt',
    512: 'Festpunkt darf nicht verschoben werden !', 513: 'Punkt schon vorhanden', 514: 'Parameterfeld voll',
    657: 'Folie_sichtbar', 658: 'alle_Folien', 659: 'eine_Folie', 660: 'Elementtyp', 661: 'Folienbereich',
    662: 'von Folie', 663: 'bis Folie', 664: ' Elemente sichtbar gemacht', 665: 'keine Elemente sichtbar gemacht',
    666: 'Folie_unsichtbar', 667: 'alle_Folien', 668: 'eine_Folie', 669: 'Elementtyp', 670: 'Folienbereich',
    671: ' Elemente unsichtbar gemacht', 672: 'keine Elemente unsichtbar gemacht', 673: 'Folie ändern',
    674: 'picken', 675: 'Typ', 676: 'Folie', 677: 'selektierte', 679: 'Zielfolie angeben',
    680: 'Element picken', 681: 'alte Folie', 683: ' Elementen geändert', 684: 'keine Elemente geändert',
    3417: 'Komplette Folienliste wirklich löschen?', 3418: 'Liste löschen', 3419: 'Folientext existiert schon',
    3421: 'neu', 3422: 'ändern', 3423: 'löschen', 3424: 'importiern', 3425: 'exportiern',
    3426: 'Folienlisten bearbeiten', 3427: 'Foliennummer', 3428: 'Foliennummer existiert schon',
    3429: 'Folienbezeichnung', 3430: 'Folie wurde aus der Folienliste gelöscht',
    3434: 'Folienbeschreibung wurde geändert', 3435: 'Starten von Folie', 3436: 'Enden mit Folie',
    3439: 'Die Folienliste ist voll', 3441: 'Foliendatei editiern',
    364: 'Achtung: Textattribute vorher festlegen !', 365: 'Faktor für Textabstand (1.0=Textboxhöhe)',
    366: 'linker oberer Textpunkt', 3431: 'Folienliste ausgeben', 3432: 'Folienliste',
    3433: 'im Plan benutzte Folien', 3440: 'Anzahl ausgegebener Folien:', 3442: 'im Plan', 3443: 'editieren',
    3713: 'Standard-Datei editieren', 3714: 'SL-Kopf', 3715: 'ML-Kopf', 3716: 'Planformate',
    3717: 'Standardtexte', 3718: 'User-Makros', 3719: 'User-Menüs', 3720: 'Kommandos', 3721: 'Matten',
    3722: 'Makros', 3723: 'FEM-Makros', 3724: 'Menue', 3725: 'FEM-Menue', 3726: 'Fehlerdatei',
    3727: 'Bildschirmfarben', 3728: 'Druckerfarben',
    425: 'Punkt angeben', 429: 'vorhandene Kommandos, weiter ?', 447: 'Faktor für Textabstand (1.0=Textboxhöhe)',
    449: 'linker oberer Textpunkt', 450: 'Datei existiert nicht', 451: 'Koordinatenpaare einlesen, Ausgabe als',
    452: 'Marken', 453: 'Kantenpolygon', 455: 'Fehler beim Einlesen', 456: 'Datei existiert nicht',
    3611: 'Lage des 1. Punktes', 443: 'Pfad existiert nicht', 444: 'Neuer Pfad (aktueller = Return)',
    1138: 'Maßstab',
    3420: 'Foliennummer_eingeben',
    3632: 'Linientyp',
    979: 'löschen',
    980: 'Elemente picken',
    981: 'selektierte Elemente',
    982: 'nicht selektierte Elemente',
    983: 'selekt. Elemente wirklich löschen ?',
    984: 'NICHT selekt. Elemente wirklich löschen ?',
    985: 'Element picken',
    986: 'nicht löschbar, da ein anderes Element Bezug darauf hat',
    1129: 'Fangweite (m)',
    1130: 'Achtung: Selektierte Punkte sind identisch!',
    1131: 'Es wurden keine identischen Punkte gefunden.',
    3464: 'Bitte kurz warten',
    3762: 'Achtung: Selektierte Elemente sind identisch!',
    3763: 'Es wurden keine identischen Elemente gefunden.',
    221: 'Suchtext ',
    222: ' mal gefunden',
    223: 'Suchtext nicht vorhanden',
    1112: '1. Kante/Linie',
    1114: '2. Kante/Linie',
    190: 'Text addieren',
    191: 'an_Linie',
    192: 'frei',
    193: 'Winkel (°)',
    194: 'Text (in Hochkommas, wenn Leerzeichen dazwischen)',
    195: 'Bezugslinie',
    197: 'Textort',
    198: 'Text-Feld voll',
    199: 'Textdarstellung',
    200: 'normal',
    201: 'symbolisch',
    202: 'TX_ändern',
    203: 'Text',
    204: 'Tx_position',
    205: 'Tx_bindung',
    206: 'Winkel',
    207: 'alles',
    208: 'suchen',
    209: 'ersetzen',
    210: 'unterstr.',
    211: 'box',
    212: 'hinterlegen',
    213: 'Winkel (°)',
    214: 'neuer Textort',
    215: 'welchen Text ändern ?',
    216: 'Element ist kein Text',
    217: 'Suchtext',
    218: 'Ersetztext',
    219: 'neuer Text',
    220: 'In diesem Fall Text löschen!',
    224: 'Suchtext ',
    225: ' mal ersetzt',
    226: 'Suchtext nicht vorhanden',
    322: 'Polygon wird durch Abbruch automatisch geschlossen',
    515: 'Unzulässiges Zeichen:',
    828: 'rechnen',
    829: 'Text suchen/ersetzen',
    1090: 'rechnen',
    1091: 'Zahlenrechnen',
    1092: 'Punktabstand',
    1093: 'Winkel Ge Ge',
    1094: 'Polygon',
    1097: 'Eckpunkt',
    1098: 'Fläche:',
    1099: '  Umfang:',
    1104: 'Punkt 1',
    1105: 'Punkt 2',
    1106: 'Punkte identisch',
    1107: 'Abstand:',
    1108: 'm  dx:',
    1109: 'm  dy:',
    1110: 'm  Winkel:',
    1111: '°  Summe:',
    1113: 'Element ist keine Kante/Linie',
    1115: 'Winkel(°) =',
    1116: 'Zahlenausdruck',
    1117: 'Ergebnis =',
    1118: 'Synthaxfehler',
    3005: 'Form:  xy=2,45+z',
    3006: 'Variable/Rechenausdruck',
    3007: '= fehlt',
    3008: 'Anzahl Kommastellen',
    3789: 'Variablenname',
}


# Texts of the load areas and the sheet header.
# Texts of the biaxial bending module (statics 23).
SB_TEXTS = {
    7261: 'Daten für die Bemessung für schiefe Biegung',
    7262: 'aus Plan',
    7263: 'aus Datei',
    7264: 'ändern',
    7266: 'Welches Objekt soll geändert werden?',
    7267: 'Schrittweite d fuer die Dehnung (o/oo)',
    7268: 'Max. Zugdehnung Beton (o/oo)',
    7269: 'Schranke fuer Differenznorm',
    7270: 'Max. Anzahl Iterationen',
    7271: 'Bew.eingabe (dm = 0   As = 1)',
    7272: 'Berechnungs-Norm (0=DIN 1045-1988 1=neue(s.o.))',
    7273: 'Berechnungsart(0=GG.iteration,nur As=fest 1=Bemessung)',
    7274: 'Bemessungsart (1=As fest 2=As=Asd 3=As>=Asd)',
    7275: 'Art Iteration (1=Lauer 2=Konrad 3=Lamellen)',
    7276: 'Kopfzeile',
    7277: 'Sicherheitsfaktor Stahl',
    7278: 'Fließspannung Stahl (MN/m²)',
    7279: 'E-Modul Stahl (MN/m²)',
    7280: 'Fließdehnung Stahl (o/oo)',
    7281: 'Bruchdehnung Stahl (o/oo)',
    7282: 'Beton',
    7283: 'Sicherheitsfaktor Beton',
    7284: 'Rechenfestigkeit Beton (MN/m²)',
    7285: 'E-Modul Beton (MN/m²)',
    7286: 'Fließdehnung Beton (o/oo)',
    7287: 'Bruchdehnung Beton (o/oo)',
    7288: 'Normalkraft (kN)',
    7289: 'Moment My (kNm)',
    7290: 'Moment Mz (kNm)',
    7291: 'Sicherheitsfaktor Last(-)',
    7292: 'Belastungspunkt y-Richtung (m)',
    7293: 'Belastungspunkt z-Richtung (m)',
    7294: 'Belastungspunkt Neigung (°)',
    7295: 'Mindestdurchmesser (mm) Stahlnr.',
    7296: 'Maximaldurchmesser (mm) Stahlnr.',
    7297: 'Mindestbew. (cm²) Stahlnr.',
    7298: 'Maximalbew (cm²) Stahlnr.',
    7299: 'Dieses Objekt kann nicht geändert werden.',
    7300: 'Ende der Iteration nach Schritt',
    7306: 'Keine selektierten Marken vorhanden',
    7307: 'Es sind zu viele Bewehrungspunkte vorhanden.',
    7308: 'Das Polygon hat zu viele Punkte.',
}


MODUL_TEXTS = {
    3202: 'Lasteinzugsflächen',
    3203: 'mittlere_Lasten+Lastordinaten',
    3204: 'Winkelaufteilung',
    3205: 'Lastordinaten',
    3206: 'ohne',
    3207: 'mit',
    3208: 'mittlere Linienlasten',
    3209: 'ohne',
    3210: 'mit',
    3211: 'Eigengewicht (kN/m²)',
    3212: 'Verkehrslast (kN/m²)',
    3213: 'Auf die erste Strecke der Fläche wird gemittelt',
    3214: 'Eckpunkt(Anfangspunkt=Endpunkt)',
    3215: 'funktioniert noch nicht',
    3220: 'Rand_oben (echte m)',
    3221: 'Rand_links (echte m)',
    3222: 'Rand_rechts (echte m)',
    3223: 'Kopfhöhe (echte m)',
    3224: 'Name Zeile 1 (max. 30 Zeichen)',
    3225: 'Name Zeile 2 (max. 30 Zeichen)',
    3226: 'Projekt (max. 30 Zeichen)',
    3227: 'Position (max. 30 Zeichen)',
    3228: 'Seite (max.5 Zeichen)',
    3229: 'Kopforientierung',
    3230: 'horizontal',
    3231: 'vertikal',
    3232: ' Projekt',
    3233: ' Position',
    3234: ' Seite',
    3235: 'Blattkopf',
    3236: 'vorbelegen',
    3237: 'ausgeben',
}


# Corrections of the steel construction's built-in texts: the profile list's
# real name and the bolt prompt's spelling.
STAHL_TEXTS = {
    2457: 'Datei profile.tab nicht vorhanden',
    2495: 'Länge des Schraubensymbols (m)',
}


# Prompts and choices of the drawing aids of the construction group.
HILFEN_TEXTS = {
    37: 'Anfangspunkt',
    38: 'Polygonpunkt',
    39: 'Punkte identisch',
    260: 'Winkel(°)',
    2170: 'Auf welche FOLIE sollen die Achsen gelegt werden?',
    2171: 'Anzahl der Achsen in X-Richtung',
    2172: 'Anzahl der Achsen in Y-Richtung',
    2173: 'Achsenabstand in X-Richtung (-links +rechts) [m]',
    2174: 'Achsenabstand in Y-Richtung (-runter +hoch) [m]',
    2175: '1. Achsenschnittpunkt',
    2176: 'Kreuzungspunkte der Achsen erzeugen?',
    2177: 'Kreuzungspunkte werden erzeugt ...',
    2380: 'Schnittrichtung',
    2381: 'horizontal',
    2382: 'vertikal',
    2383: 'beliebig',
    2384: 'Schnittbezeichnung',
    2385: 'Anfangspunkt',
    2386: 'Eckpunkt',
    2387: 'Seite',
    2388: 'Erzeugen von 2 Kanten parallel zu 2 anderen Kanten',
    2389: 'Abstand der 2 neuen Kanten (m)',
    2390: '1. Kante picken',
    2391: 'Es sind nur Kanten erlaubt',
    2392: '2. Kante picken',
    2393: 'Pfeillänge maßstabsunbahängig in echten m',
    2394: 'Gesamtwinkel der Pfeilspitze(°)',
    2395: 'Pfeilrichtung:',
    2396: 'horizontal',
    2397: 'vertikal',
    2398: 'beliebig',
    2399: 'Anfangspunkt (Pfeilpunkt)',
    2400: 'Endpunkt',
    2405: 'Zeichenart:',
    2406: 'Kreis',
    2407: 'Viereck',
    2408: 'Sechseck',
    2409: 'Achteck',
    2410: 'Positionierungsart:',
    2411: 'einfach',
    2412: 'mit_Haken',
    2413: 'Richtung Verbindungsstrich:',
    2414: 'beliebig',
    2415: 'horizontal',
    2416: 'vertikal',
    2417: 'rechtwinklig',
    2418: 'Positionstext',
    2419: 'Kreismittelpunkt',
    2420: 'Endpunkt_Markierungsstrich',
}


# Prompts, choices and messages of walls, windows, doors and stairs.
WAND_TEXTS = {
    2270: 'Wanddicke',
    2271: 'Wand:',
    2272: 'beliebig',
    2273: 'horizontal',
    2274: 'vertikal',
    2275: 'Poly_bel.',
    2276: 'Poly_orthog.',
    2277: 'senkrecht',
    2278: 'fest',
    2279: 'Poly_fest',
    2280: 'parallel',
    2281: 'Wand fest',
    2282: 'Länge/Winkel',
    2283: 'deltax/deltay',
    2284: 'Anfangspunkt',
    2285: 'Endpunkt',
    2286: 'Punkte identisch',
    2287: 'senkrecht zu welcher Kante ?',
    2288: 'Element ist keine Kante!',
    2289: 'senkrechte Wand ist zu klein',
    2290: 'Länge',
    2291: 'Länge zu klein',
    2292: 'Winkel(°)',
    2293: 'deltax',
    2294: 'deltay',
    2295: 'Wand ist zu klein',
    2296: 'Wand parallel:',
    2297: 'Abstand',
    2298: 'durch_Punkt',
    2299: 'Abstand',
    2300: 'Punkt',
    2301: 'Bezugskante picken',
    2302: 'Element ist keine Kante!',
    2303: 'Wand auf welche Seite der Kante?',
    2304: 'Seite (Abbruch=mittig)',
    2305: 'Wand_verbinden',
    2306: 'anhängen',
    2307: 'stoßen',
    2308: '1.Wandkante',
    2309: 'Element ist keine Kante!',
    2310: '2.Wandkante',
    2311: 'Kante identisch!',
    2312: 'Stoßkante',
    2313: 'Schnittpunkt außerhalb der Kante',
    2314: 'Fenster',
    2315: 'frei_plazieren',
    2316: 'Bezugspunkt',
    2317: 'Fensterbreite (m)',
    2318: '1.Wandkante',
    2319: '2.Wandkante',
    2320: 'Fensterecke',
    2321: 'Bezugspunkt',
    2322: 'Punkt gehört zu keiner Wandkante',
    2323: 'Abstand vom Bezugspunkt(m)',
    2324: 'Fensterlage',
    2325: 'Schnittpunkt außerhalb der Kante',
    2326: 'Fenster zu groß für diese Wand',
    2327: 'Tür',
    2328: 'frei_plazieren',
    2329: 'Bezugspunkt',
    2330: 'Türbreite',
    2331: '1.Wandkante',
    2332: '2.Wandkante',
    2333: 'Türecke',
    2334: 'Bezugspunkt',
    2335: 'Punkt gehört zu keiner Wandkante',
    2336: 'Abstand vom Bezugspunkt(m)',
    2337: 'Türlage',
    2338: 'Bogenmittelpunkt',
    2339: 'falscher Punkt',
    2340: 'Schnittpunkt außerhalb der Kante',
    2341: 'Tür zu groß für diese Wand',
    2345: 'Anzahl Stufen',
    2346: 'Auftritt (m)',
    2347: 'Höhe Normalstufe (m)',
    2348: 'Höhe 1. Stufe (m)',
    2349: 'Überstand letzte Stufe (m)',
    2350: 'Laufdicke (m)',
    2351: 'Podestlänge unten (m)',
    2352: 'Podestdicke unten (m)',
    2353: 'Podestlänge oben (m)',
    2354: 'Podestdicke oben (m)',
    2355: 'Mit Bewehrung ?',
    2356: 'Beton',
    2358: 'Betondeckung der Treppe (m)',
    2359: 'dm Längsbewehrung Treppenlauf',
    2360: 'Anzahl Stäbe Längsbewehrung',
    2361: 'dm Querbewehrung Treppenlauf',
    2362: 'Abstand(m) Querbewehrung Treppenlauf',
    2363: 'Stablänge(m) Querbewehrung Treppenlauf',
    2364: 'dm Querbewehrung Podest unten',
    2365: 'Abstand(m) Querbewehrung Podest unten',
    2366: 'Stablänge(m) Querbewehrung Podest unten',
    2367: 'dm Querbewehrung Podest oben',
    2368: 'Abstand(m) Querbewehrung Podest oben',
    2369: 'Stablänge(m) Querbewehrung Podest oben',
    2370: 'Bewehrungsüberstand Podest oben (m)',
    2371: 'Bewehrung Podest unten weglassen ?',
    2372: 'Treppenrichtung',
    2373: 'nach_rechts',
    2374: 'nach_links',
    2375: 'Eckpunkt oben Treppenpodest unten',
    2376: 'TREPPENLAUF',
    2377: 'Bewehrungsüberstand Podest unten (m)',
    3388: 'Lage Rahmenstrich, 0 = keiner (m)',
    3389: 'Rahmenstrich',
    3390: 'Fenster vorbelegen',
    3391: 'Abstand_Doppelstrich',
    3392: 'Lage_Doppelstrich',
    3393: 'Attribute_Doppelstrich',
    3394: 'Abstand Doppelstrich (m)',
    3395: 'Lage Doppelstrich von der 1. Kante aus, 0 = mittig (m)',
    3396: 'Doppelstrich',
    3397: 'Tür vorbelegen',
    3398: 'Türtyp',
    3399: 'Länge_Türanschlag',
    3400: 'Dicke_Türanschlag',
    3401: 'Abstand_Türanschlag',
    3402: 'Türtyp',
    3403: 'normal',
    3404: 'mit_Türanschlag',
    3405: 'Länge Türanschlag (m)',
    3406: 'Dicke Türanschlag (m)',
    3407: 'Randabstand Türanschlag von der 1. Kante, 0 = mittig (m)',
    3408: 'Wand vorbelegen',
    3409: 'Wandtyp',
    3410: 'Abstand_Fassade',
    3411: 'Dicke_Fassade',
    3412: 'Wandtyp',
    3413: 'normal',
    3414: 'mit_Fassade',
    3415: 'Abstand der Fassade (m)',
    3416: 'Dicke der Fassade (m)',
}


# Prompts, choices and messages of the beam cross-section, continuous beam
# and single beam commands.
BALKEN_TEXTS = {
    2200: 'Mindest-dm der Längsbewehrung',
    2201: 'minimaler Stababstand quer der Längsbew. (m)',
    2202: 'Mindest-dm der Schubbewehrung',
    2203: 'minimaler Bügelabstand (m)',
    2204: 'Ort des 1. Auflagers',
    2205: 'Anzahl Felder',
    2206: 'Kragarm links',
    2207: 'Kragarm rechts',
    2208: 'alle Feldlängen gleich ?',
    2209: 'lichte Weite Feld',
    2210: 'alle Auflagerlängen gleich ?',
    2211: 'Auflagerlänge Auflager',
    2212: 'alle Querschnitte gleich ?',
    2213: 'Querschnittstyp Feld',
    2214: 'Rechteck',
    2215: 'symm_Plattenbalken',
    2216: 'unsymm_Plattenbalken',
    2217: 'Stegbreite(m)',
    2218: 'Gesamthöhe(m)',
    2219: 'Gesamtbreite(m)',
    2220: 'Plattendicke(m)',
    2221: 'Geometrie korrigieren ?',
    2222: 'welche Geometrie korrigieren',
    2223: 'Auflager',
    2224: 'Felder',
    2225: 'Querschnitte',
    2226: 'mit Statik',
    2227: 'Beton',
    2229: 'Betondeckung (m)',
    2230: 'Design-Last p,Ed (KN/m) Feld',
    2231: 'max_As_Feld(cm²)',
    2232: 'max_As_Stütze(cm²)',
    2233: 'Schubbewehrung staffeln ?',
    2234: 'max_As_Schub (cm²/m) Feld',
    2235: 'VEd/VRd,max Feld',
    2236: 'max_As_Schub_li (cm²/m) Feld',
    2237: 'max_As_Schub_re (cm²/m) Feld',
    2238: 'min_As_Schub (cm²/m) Feld',
    2239: '<=0,3',
    2240: '0,3<..<=0,6',
    2241: '>0,6',
    2242: 'VEd/VRd,max links Feld',
    2243: 'VEd/VRd,max rechts Feld',
    2244: 'Staffelstelle_von_links (m) Feld',
    2245: 'Staffelstelle_von_rechts (m) Feld',
    2246: 'Bewehrung korrigieren ?',
    2247: 'welche Bewehrung korrigieren',
    2248: 'Feldbewehrung',
    2249: 'Stützbewehrung',
    2250: 'Schubbewehrung',
    2251: 'SCHNITT',
    2252: 'Querschnittstyp',
    2253: 'Rechteck',
    2254: 'symm_Plattenbalken',
    2255: 'unsymm_Plattenbalken',
    2256: 'Breite(m)',
    2257: 'Gesamthöhe(m)',
    2258: 'Gesamtbreite(m)',
    2259: 'Plattendicke(m)',
    2260: 'VL oben: Anzahl(-)/Abstand(+m)',
    2261: 'VL unten: Anzahl(-)/Abstand(+m)',
    2262: 'Betondeckung (m)',
    2263: 'linke untere Ecke des Querschnitts',
    2264: 'Schnittbezeichnung',
    2265: 'VL oben: Durchmesser(mm)',
    2266: 'VL unten: Durchmesser(mm)',
    2267: 'Bügel: Durchmesser(mm)',
    2268: 'VL konstruktiv: Durchmesser(mm)',
    2654: 'Feld zu kurz, Bügel ungestaffelt: Feld',
    2655: 'Querschnitt unzulässig, kein SCHNITT',
    2660: 'Mindest-dm der Längsbewehrung',
    2661: 'minimaler Stababstand quer der Längsbew. (m)',
    2662: 'Mindest-dm der Schubbewehrung',
    2663: 'minimaler Bügelabstand (m)',
    2664: 'Lichte Weite Feld (m)',
    2665: 'Auflagerlänge links (m)',
    2666: 'Auflagerlänge rechts (m)',
    2667: 'Tragwerksart',
    2668: 'Balken',
    2669: 'Platte',
    2670: 'Querschnittstyp',
    2671: 'Rechteck',
    2672: 'symmetrischer_Plattenbalken',
    2673: 'unsymmetrischer_Plattenbalken',
    2674: 'Stegbreite(m)',
    2675: 'Gesamthöhe(m)',
    2676: 'Gesamtbreite(m)',
    2677: 'Plattendicke(m)',
    2678: 'Plattenhöhe(m)',
    2679: 'Beton',
    2681: 'Betondeckung (m)',
    2682: 'Design-Last p,Ed (KN/m)',
    2683: 'linke obere Ecke des Trägers',
    2684: 'Stahl falsch',
    2685: 'Beton falsch',
    2686: 'Querschnitt nicht ausreichend',
    2687: 'Fehler bei der Schubbemessung',
    2688: 'POSITION',
    2689: 'Stegbreite >= Gesamtbreite oder Plattendicke >= Höhe',
}


# Texts of the bar commands whose built-in wording is misspelt.
BAR_TEXTS = {
    1341: 'nicht zulässig, da Schenkellänge = 0',
    1382: 'Verlegelänge (m)',
}

# Messages of the mesh commands that have no built-in number of their own.
MESH_TEXTS = {
    3920: 'höchstens 19 Linien: Polygon nicht geschlossen',
    3921: 'Mattengröße 0: keine Matten verlegt',
    3922: 'Stoßlänge nicht kleiner als die Matte: keine Matten verlegt',
    3923: 'Mattenfläche nicht verlegbar bei Pos.',
}

# The mesh list's check, cutting plans, summary and support baskets.
MESH_LIST_TEXTS = {
    1781: 'Bitte warten, Mattenliste wird optimiert',
    1782: ' Mattenteile sortieren',
    1783: ' Mattenteile werden optimiert',
    1784: ' Mattenteile wurden optimiert',
    1785: 'Weiter ?',
    1786: 'Keine Matten vorhanden',
    1787: 'Max. 2000 Teilmatten möglich',
    1788: 'ZUSAMMENSTELLUNG',
    1789: 'FAKTOR:',
    1790: 'Typ',
    1791: 'Anzahl',
    1792: 'kg brutto',
    1793: 'kg netto',
    1794: 'Gesamtgewichte',
    1799: 'Typ',
    1800: 'Anzahl',
    1801: 'kg je Korb',
    1802: 'kg gesamt',
    1803: 'Gesamtgewicht',
    1804: 'UNTERSTÜTZUNGEN',
    1821: 'selektierte Elemente nicht positioniert',
    1822: 'keine Fehler in ML gefunden',
    1823: 'unterschiedl. Mattenart bei Pos.',
    1824: 'unterschiedl. Mattenbreite bei Pos.',
    1825: 'unterschiedl. Mattenhöhe bei Pos.',
    1826: 'Mattenabmessung zu groß bei Pos.',
    3385: 'falscher Mattentyp bei selektierten Elementen',
    3586: 'lbs brutto',
    3587: 'lbs netto',
    3588: 'lbs je Korb',
    3589: 'lbs gesamt',
    3935: 'Unterstützungskörbe: APSTA.CAD unvollständig',
}


# Texts of the area reinforcement and of the pad foundation.
FUNDAMENT_TEXTS = {
    2180: 'Flächenbewehrung',
    2181: 'festes_Rechteck',
    2182: 'mit_4_Punkten+Überstände',
    2183: 'Anzahl Stäbe',
    2184: 'Länge Rechteck = Stabrichtung',
    2185: 'Höhe Rechteck',
    2186: 'Winkel(°)',
    2187: 'Ort der VF',
    2188: 'Bewehrungsüberstand (m) am Anfang der VF',
    2189: 'Bewehrungsüberstand (m) am Ende der VF',
    2190: 'Anfangsabstand (m)',
    2191: 'Endabstand (m)',
    2192: 'Anzahl Stäbe',
    2193: 'Punkt_1',
    2194: 'Punkt_2',
    2195: 'Punkt_3',
    2196: 'Punkt_4',
    2197: 'Ort des Positionskreises der VF',
    2198: 'Ort des Auszugs',
    2575: 'Fundamentart',
    2576: 'normal',
    2577: 'mit_Köcher',
    2578: 'Fundamentbreite_x(m)',
    2579: 'Fundamentbreite_y(m)',
    2580: 'Fundamentdicke(m)',
    2581: 'Stützenbreite_x(m)',
    2582: 'Stützenbreite_y(m)',
    2583: 'Köcheraußenbreite_x(m)',
    2584: 'Köcheraußenbreite_y(m)',
    2585: 'Exzentrizität_x(m) (0=mittig)',
    2586: 'Exzentrizität_y(m) (0=mittig)',
    2587: 'Einbindetiefe_Köcher(m)',
    2588: 'Höhe_Köcher(m)',
    2589: 'Dicke_Köcher(m)',
    2590: 'Überschrift',
    2591: '"Fundament"',
    2592: 'wie oft für Stahlliste zählen ?',
    2593: 'Betonsorte',
    2595: 'Betondeckung Fundament (m)',
    2596: 'Betondeckung Stütze (m)',
    2597: 'Betondeckung Köcher (m)',
    2598: 'geschlossener Fundamentkorb ?',
    2599: 'Anzahl_Verlegebereiche_y-Richtung',
    2600: '1 Verlegebereich',
    2601: '3 Verlegebereiche',
    2602: 'erf.As unten in y-Richtung (cm²)',
    2603: 'erf.As unten linker Bereich y-Richtung (cm²)',
    2604: 'erf.As unten mittlerer Bereich y-Richtung (cm²)',
    2605: 'erf.As unten rechter Bereich y-Richtung (cm²)',
    2606: 'dm Bewehrung oben in y-Richtung',
    2607: 'dm Bewehrung unten in y-Richtung',
    2608: 'Abstände Bewehrung y-Richtung (m):',
    2609: 'neuer Durchmesser ?',
    2610: 'Anzahl_Verlegebereiche_x-Richtung',
    2611: '1 Verlegebereich',
    2612: '3 Verlegebereiche',
    2613: 'erf.As unten in x-Richtung (cm²)',
    2614: 'erf.As unten linker Bereich x-Richtung (cm²)',
    2615: 'erf.As unten mittlerer Bereich x-Richtung (cm²)',
    2616: 'erf.As unten rechter Bereich x-Richtung (cm²)',
    2617: 'dm Bewehrung oben in x-Richtung',
    2618: 'dm Bewehrung unten in x-Richtung',
    2619: 'Abstände Bewehrung x-Richtung (m):',
    2620: 'neuer Durchmesser ?',
    2621: 'dm seitliche Steckbügel',
    2622: 'Schubbewehrung',
    2623: 'keine',
    2624: 'Aufbiegungen',
    2627: 'Winkel der Schubaufbiegungen (°)',
    2628: 'dm Schubaufbiegungen y-Richtung',
    2629: 'Stabanzahl Schubaufbiegungen y-Richtung',
    2630: 'dm Schubaufbiegungen x-Richtung',
    2631: 'Stabanzahl Schubaufbiegungen x-Richtung',
    2632: 'mit Stützenanschlussbewehrung ?',
    2633: 'dm Anschlusseisen Stützenecken',
    2634: 'dm Bügel um Anschlusseisen',
    2635: 'Anzahl Bügel um Anschlusseisen',
    2636: 'zusätzl._Anschlusseisen_Stütze',
    2637: 'keine',
    2638: 'links/rechts',
    2639: 'oben/unten',
    2640: 'beides',
    2641: 'dm zusätzl. Anschlusseisen links/rechts',
    2642: 'Anzahl zusätzl. Anschlusseisen links/rechts',
    2643: 'dm zusätzl. Anschlusseisen oben/unten',
    2644: 'Anzahl zusätzl. Anschlusseisen oben/unten',
    2645: 'erf.As horizontal oben in einer Richtung (cm²)',
    2646: 'dm waagrechte Köcherbewehrung',
    2647: 'Abstand Bewehrung horizontal (m):',
    2648: 'neuer Durchmesser horizontal?',
    2649: 'erf.As vertikal in einer Richtung (cm²)',
    2650: 'dm senkrechte Köcherbewehrung',
    2651: 'Abstand Bewehrung vertikal (m):',
    2652: 'neuer Durchmesser vertikal?',
    2653: 'linke_untere_Ecke_des_Grundrisses',
}


# Texts of the mesh list's outputs: the output command, the text file's
# column lines (aligned with the records: name in 26-50, lengths ending in
# 58 and 68, weight in 81-89), the support-basket and placement prompts,
# the list texts and the stirrup-mesh table.
MESH_OUTPUT_TEXTS = {
    1836: 'ML ausgeben', 1837: 'zeichnen Plan', 1838: 'zeichnen Drucker/Plotter', 1839: 'Datei',
    1840: 'Dateiname (z.B. LISTE_1.MAT)', 1841: 'Faktor für gesamte ML (außer U-Körbe)',
    1842: 'Nettogewichte ausgeben ?', 1843: 'ja', 1844: 'nein',
    1845: '        POS  ANZAHL     ART                        LAENGE    BREITE          GES.GEWICHT',
    1846: ' ' * 54 + '(m)       (m)                 (kg)',
    1847: ' ' * 7 + '-' * 81,
    1848: ' ' * 53 + '(mm)      (mm)                 (kg)',
    1876: 'Anzahl Unterstützungskorb-Typen', 1877: 'U', 1878: 'SBA', 1879: 'S', 1880: 'DBV-DK',
    1881: 'DBV-DS', 1882: 'DBV-DT', 1883: 'Unterstützungskorb-Typ', 1884: 'Unterstützungskorb-Typ',
    1885: 'Anzahl dieses Typs', 1886: 'Anzahl Matten nebeneinander',
    1887: '1', 1888: '2', 1889: '3', 1890: '4', 1891: '5', 1892: '6', 1893: '7', 1894: '8', 1895: '9',
    1896: '10', 1897: 'beliebig', 1898: 'linke obere Ecke der Gesamttabelle',
    1899: 'linke obere Ecke der U-Korb-Tabelle', 1900: 'linke obere Ecke der Bügelmatten-Tabelle',
    1901: 'Projekt', 1902: 'Bauteil', 1903: 'Plan', 1904: 'Text unter dem Kopf auf allen Seiten',
    1993: 'BÜGELMATTEN', 1994: 'Pos', 1995: 'Anz', 1996: 'Typ', 1997: 'l(m)', 1998: 'Biegeform',
    3609: 'l(in)',
}

# The standard additional texts of extracts, marks and laying elements.
AZTEXTE = [
    "oben", "unten", "oben und unten", "Zulage", "Steckbügel", "je Seite", "je Lage",
    "innen", "außen", "Randeinfassung", "Montageeisen", "Bügel", "Querbewehrung",
    "Längsbewehrung", "Anschlussbewehrung", "Abstandhalter", "untere Lage", "obere Lage",
    "2. Lage", "gestaffelt", "im Stoß", "wechselseitig",
]


def text_table():
    """TEXTE.CAD with the drawing texts merged in, by number."""
    path = os.path.join(ROOT, "TEXTE.CAD")
    entries = {}
    with open(path, "rb") as f:
        for raw in f.read().decode("cp1252").splitlines():
            if raw[:5].strip().isdigit():
                entries[int(raw[:5])] = raw[6:]
    for number, text in (list(DRAWING_TEXTS.items()) + list(TEXT_TEXTS.items()) + list(STAHL_TEXTS.items())
                         + list(BAR_TEXTS.items()) + list(MODUL_TEXTS.items()) + list(MESH_TEXTS.items())
                         + list(MESH_LIST_TEXTS.items())
                         + list(HILFEN_TEXTS.items()) + list(SB_TEXTS.items()) + list(BALKEN_TEXTS.items())
                         + list(WAND_TEXTS.items()) + list(FUNDAMENT_TEXTS.items())
                         + list(MESH_OUTPUT_TEXTS.items())):
        entries.setdefault(number, text)
    return [f"{n:>5} {entries[n]}".rstrip() for n in sorted(entries)]



def command_list():
    lines = ["%% Kommandoliste: Name (1-20), Gruppe (21-28), Nummer (29-36), Beschreibung (39-78)"]
    for name, group, number, text in COMMANDS:
        lines.append(f"{name:<20}{group:>8}{number:>8}  {text}".rstrip())
    return lines


def macro(name, text, speech=""):
    return [name, text, speech]


MACROS = (
    macro("MENU", 'MENAUS "HAUPTMENUE"', "Hauptmenü")
    + macro("OEFFNEN", "DATEI 1", "öffnen")
    # Leaves the question "wirklich abbrechen ohne sichern ?" to the user.
    + macro("BEENDEN", "ABBRUCH", "beenden")
    # Not "SYSTEM": the lookup finds the command SYSTEMLINIE by that prefix.
    + macro("SYSTEMMENUE", 'MENAUS "SYSTEMMENUE"', "Systemmenü")
)

# Not "FEM": the lookup finds the command FEM_INFOTEXT by that prefix (the
# screen menu's name likewise).
MACROS_FEM = macro("%FE-Makros", "", "") + macro("FEMMENUE", 'MENAUS "FEMMENUE"', "FEM-Menü")


def menu_line(label, command="", text=""):
    return f"{label:<25}{command:<20}{text}".rstrip()


SCREEN_MENUS = [
    menu_line("HAUPTMENUE"),
    menu_line("Datei öffnen", "OEFFNEN", "Projektdatei und Plan öffnen"),
    menu_line("Pläne", ">PLAENE", "Pläne und Maßstäbe"),
    menu_line("Rückgängig", "ZURUECK", "letzten Befehl zurücknehmen"),
    menu_line("Löschen", "LOESCHEN", "Elemente löschen"),
    menu_line("Attribute", "ATTRIBUT", "Attribute ändern"),
    menu_line("System", ">SYSTEMMENUE", "Makros, Menüs"),
    menu_line("Sichern + Ende", "ENDE", "Plan sichern und beenden"),
    menu_line("Beenden", "BEENDEN", "beenden ohne zu sichern"),
    "",
    menu_line("PLAENE"),
    menu_line("Neuer Plan", "PLNEU", "neuen Plan anlegen"),
    menu_line("Plan lesen", "PLLES", "Plan der Projektdatei lesen"),
    menu_line("Plan sichern", "PLSICH", "Plan in die Projektdatei sichern"),
    menu_line("Plan speichern", "PLSPEI", "verdichten, speichern, schließen"),
    menu_line("Plan kopieren", "PLKOPIE", "unter neuem Namen speichern"),
    menu_line("Plan ändern", "PLANAENDERN", "Maßstab, Blatt, Lage, Name"),
    menu_line("Plan formatfüllend", "PLMAX", "Fenster auf die Zeichnung"),
    menu_line("Maßstab neu", "MSNEU", "weiteren Maßstab anlegen"),
    menu_line("Maßstab wechseln", "MSWECHSELN", "anderen Maßstab aktuell machen"),
    menu_line("Maßstab ändern", "MSAENDERN", "Wert und Ursprung ändern"),
    menu_line("Maßstab löschen", "MSLOE", "Maßstab mit Elementen löschen"),
    menu_line("Plan wegwerfen", "PLWEG", "Änderungen verwerfen"),
    menu_line("Plan löschen", "PLLOE", "Plan aus der Projektdatei löschen"),
    menu_line("Hauptmenü", ">HAUPTMENUE", "zurück zum Hauptmenü"),
    "",
    # Not "SYSTEM": a command's name begins with it.
    menu_line("SYSTEMMENUE"),
    menu_line("Makro definieren", "MAKRODEFINIEREN", "eigenes Makro anlegen oder ändern"),
    menu_line("Makros speichern", "MAKROSPEICHERN", "Makros in eine Datei schreiben"),
    menu_line("Menü wählen", "MENAUS", "Bildschirmmenü nach Namen zeigen"),
    menu_line("Voreinstellungen", "VOREINSTELLUNGEN", "allgemeine Voreinstellungen"),
    menu_line("Drucker wählen", "DRUCKEREINRICHTEN", "Drucker wählen und einrichten"),
    menu_line("Hauptmenü", ">HAUPTMENUE", "zurück zum Hauptmenü"),
]

SCREEN_MENUS_FEM = [
    menu_line("FEMMENUE"),
    menu_line("Hauptmenü", ">HAUPTMENUE", "zurück zum Hauptmenü"),
]

MENU_BAR = [
    "Menüleiste: #menu, Titel; #menuitem, Text, Befehl; #separator",
    "#menu", "Datei",
    "#menuitem", "Öffnen", "oeffnen",
    "#separator",
    "#menuitem", "Drucker einrichten", "druckereinrichten",
    "#separator",
    "#menuitem", "Sichern und Ende", "ende",
    "#menuitem", "Beenden", "beenden",
    "#menu", "Plan",
    "#menuitem", "Neuer Plan", "plneu",
    "#menuitem", "Plan lesen", "plles",
    "#menuitem", "Plan sichern", "plsich",
    "#menuitem", "Plan speichern", "plspei",
    "#menuitem", "Plan kopieren", "plkopie",
    "#menuitem", "Plan ändern", "planaendern",
    "#separator",
    "#menuitem", "Plan wegwerfen", "plweg",
    "#menuitem", "Plan löschen", "plloe",
    "#menuitem", "Plan aus Sicherung lesen", "plles_s64",
    "#menu", "Bearbeiten",
    "#menuitem", "Rückgängig", "zurueck",
    "#menuitem", "Löschen", "loeschen",
    "#menuitem", "Attribute", "attribut",
    "#menu", "Extras",
    "#menuitem", "Makro definieren", "makrodefinieren",
    "#menuitem", "Makros speichern", "makrospeichern",
    "#separator",
    "#menuitem", "Menü wählen", "menaus",
    "#menuitem", "Systemmenü", "systemmenue",
    "#separator",
    "#menuitem", "Voreinstellungen", "voreinstellungen",
]

TOOLBAR_HOR = [
    "Waagerechte Toolbars: #toolbar, Titel; #button, Tooltip, Befehl, Icon; #separator",
    "#toolbar", "Standard",
    "#button", "Datei öffnen", "oeffnen", "oeffnen.bmp",
    "#button", "Rückgängig", "zurueck", "zurueck.bmp",
    "#separator",
    "#button", "Sichern und Ende", "ende", "ende.bmp",
]

TOOLBAR_VER = [
    "Senkrechte Toolbars: #toolbar, Titel; #button, Tooltip, Befehl, Icon; #separator",
    "#toolbar", "Bearbeiten",
    "#button", "Elemente löschen", "loeschen", "loeschen.bmp",
    "#button", "Attribute", "attribut", "attribut.bmp",
    "#separator",
    "#button", "Makro definieren", "makrodefinieren", "makro.bmp",
    "#button", "Menü wählen", "menaus", "menue.bmp",
]


def presets():
    def num(v, c):
        return f" {v:>7}  {c}"

    def real(v, c):
        return f" {v:8.4f}  {c}"

    return [
        "Datei für allgemeine Voreinstellungen von WinKALMO",
        "-" * 50,
        num(5, "Anzahl Minuten für automatische Sicherung in *.S64 Datei"),
        num(1, "Anzeige Auswahl: 0 = Standard  1 = mit Bitmap"),
        num(1, "picken der auswahl genau = 1, nur vertikaler cursor = 2"),
        num(1, "wenn windowsmuster benutzt werden sollen = 1, sonst 0"),
        "",
        "",
        num(0, "mehrere pläne in eine datei = 0, nur ein plan = 1"),
        num(0, "Mattenmasse in mm = 1,  sonst = 0"),
        "mlkopf.kop",
        "slkopf.kop",
        "",
        num(-1, "font für matten- und stahllistenkopf"),
        num(-1, "font für matten- und stahlliste"),
        num(-1, "font für statikblattkopf"),
        real(0.2, "faktor für die vergrößerung beim dynamischen zoom"),
        real(0.1, "faktor für die vergrößerung beim dynamischen pan"),
        num(1, "Einstellung der aktuellen Sprache 1=DEU 2=ENG"),
        num(0, "Linienbreiten-Simulation 1=ein 0=aus"),
        num(1, "beep bei Fehler 1=ein 0=aus"),
        "matten.mt",
        num(0, "pfadausgabe auf dem plan  0=nein  1=ja"),
        "bitmap\\",
        num(1, "text am cursor anzeigen  0=nein  1=ja"),
        real(1.0, "faktor für die texthoehe des auswahltextes"),
        num(20, "testzeit fuer einen doppelklick (std. = 20 ms)"),
        num(1003, "font auswahltext (std.vektorfont = -1,arial = 1003)"),
        real(0.003, "faktor pick abstand in % der bildschirmbreite (std. = 0.003)"),
        "",
    ]


# Sheet formats beyond the built-in A0 to A5 (ISO 216 and DIN 476 sizes in
# millimetres, landscape: width, height).
FORMATS = [
    ("4A0", 2378, 1682), ("2A0", 1682, 1189), ("A6", 148, 105),
    ("B0", 1414, 1000), ("B1", 1000, 707), ("B2", 707, 500), ("B3", 500, 353),
    ("B4", 353, 250), ("B5", 250, 176), ("C3", 458, 324), ("C4", 324, 229),
    ("C5", 229, 162), ("C6", 162, 114),
]


def formats():
    lines = []
    for name, w, h in FORMATS:
        lines.append(f"{name:<10}")
        lines.append(f"{w / 1000:.3f} {h / 1000:.3f}")
    return lines


# Icons: 16 x 16 pixels, drawn from a few shapes on a light background.
BG = (0xF0, 0xF0, 0xF0)
INK = (0x20, 0x20, 0x20)
BLUE = (0x20, 0x50, 0xC0)
RED = (0xC0, 0x20, 0x20)
GREEN = (0x20, 0x90, 0x30)
YELLOW = (0xE0, 0xB0, 0x20)


class Picture:
    def __init__(self):
        self.px = [[BG] * 16 for _ in range(16)]

    def set(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill and x0 < x < x1 and y0 < y < y1:
                    self.set(x, y, fill)
                elif x in (x0, x1) or y in (y0, y1):
                    self.set(x, y, c)

    def bmp(self):
        rows = b""
        for y in range(15, -1, -1):  # bottom-up
            row = b"".join(bytes((b, g, r)) for (r, g, b) in self.px[y])
            rows += row  # 48 bytes: already a multiple of 4
        header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        return header + info + rows


def icon_oeffnen():
    p = Picture()
    p.box(1, 5, 12, 13, INK, YELLOW)
    p.box(1, 3, 6, 5, INK, YELLOW)
    p.line(9, 1, 14, 1, GREEN)
    p.line(14, 1, 14, 6, GREEN)
    p.line(14, 1, 8, 7, GREEN)
    return p


def icon_zurueck():
    p = Picture()
    for i in range(4):
        p.line(5 - i, 5 - i, 5 - i, 5 + i, BLUE)
    p.line(5, 5, 11, 5, BLUE)
    p.line(11, 5, 13, 7, BLUE)
    p.line(13, 7, 13, 11, BLUE)
    p.line(13, 11, 11, 13, BLUE)
    p.line(11, 13, 6, 13, BLUE)
    return p


def icon_ende():
    p = Picture()
    p.box(2, 1, 10, 14, INK, (0xC8, 0xC8, 0xC8))
    p.line(6, 7, 14, 7, RED)
    p.line(11, 4, 14, 7, RED)
    p.line(11, 10, 14, 7, RED)
    return p


def icon_loeschen():
    p = Picture()
    for d in range(-1, 2):
        p.line(2, 2 + d, 13, 13 + d, RED)
        p.line(13, 2 + d, 2, 13 + d, RED)
    return p


def icon_attribut():
    p = Picture()
    p.line(1, 3, 14, 3, INK)
    for x in range(1, 15, 3):
        p.line(x, 7, x + 1, 7, INK)
    p.box(1, 10, 14, 13, BLUE, BLUE)
    return p


def icon_makro():
    p = Picture()
    p.box(1, 2, 14, 13, INK, (0xFF, 0xFF, 0xFF))
    for y in (5, 8, 11):
        p.line(3, y, 12, y, GREEN)
    p.line(3, 2, 3, 0, INK)
    return p


def icon_menue():
    p = Picture()
    p.box(3, 1, 13, 14, INK, (0xFF, 0xFF, 0xFF))
    p.box(3, 1, 13, 4, INK, BLUE)
    for y in (7, 10, 13):
        p.line(5, y, 11, y, INK)
    return p


ICON_SET = {
    "oeffnen.bmp": icon_oeffnen,
    "zurueck.bmp": icon_zurueck,
    "ende.bmp": icon_ende,
    "loeschen.bmp": icon_loeschen,
    "attribut.bmp": icon_attribut,
    "makro.bmp": icon_makro,
    "menue.bmp": icon_menue,
}


# The installation's tablet menu ("tablett.CAD" in the language folder, the
# default of the tablet commands): records of row and column (2I3) and the
# command line of the field.
TABLET_FIELDS = [
    (1, 1, "OEFFNEN"),
    (1, 2, "ZURUECK"),
    (1, 3, "LOESCHEN"),
    (1, 4, "ATTRIBUT"),
    (1, 5, "PLGENERIEREN"),
    (1, 6, "SYSTEMMENUE"),
    (1, 7, "ENDE"),
    (1, 8, "BEENDEN"),
    (1, 9, "BILDSCHIRM"),
]


def tablet():
    lines = []
    for row, column, command in TABLET_FIELDS:
        lines += [f"{row:>3}{column:>3}", command]
    return lines


def main():
    write(os.path.join(DEU, "KOMMANDO.CAD"), command_list())
    write(os.path.join(ROOT, "TEXTE.CAD"), text_table())
    write(os.path.join(ROOT, "AZTEXTE.CAD"), AZTEXTE)
    # Mesh-number exchange pairs: none until the office writes its own.
    write(os.path.join(ROOT, "MLTAUSCH.DAT"), [])
    write(os.path.join(DEU, "MAKRO.CAD"), MACROS)
    write(os.path.join(DEU, "MAKROFEM.CAD"), MACROS_FEM)
    open(os.path.join(DEU, "MAKROUSR.CAD"), "wb").close()
    open(os.path.join(DEU, "MENUEUSR.CAD"), "wb").close()
    write(os.path.join(DEU, "MENUE.CAD"), SCREEN_MENUS)
    write(os.path.join(DEU, "MENUEFEM.CAD"), SCREEN_MENUS_FEM)
    write(os.path.join(DEU, "menue-sys.cad"), MENU_BAR)
    write(os.path.join(DEU, "toolbar-hor.cad"), TOOLBAR_HOR)
    write(os.path.join(DEU, "toolbar-ver.cad"), TOOLBAR_VER)
    write(os.path.join(DEU, "tablett.CAD"), tablet())
    write(os.path.join(ROOT, "VOREIN_A.CAD"), presets())
    write(os.path.join(USER, "DINFMT.CAD"), formats())
    os.makedirs(ICONS, exist_ok=True)
    for name, draw in ICON_SET.items():
        with open(os.path.join(ICONS, name), "wb") as f:
            f.write(draw().bmp())


if __name__ == "__main__":
    main()
