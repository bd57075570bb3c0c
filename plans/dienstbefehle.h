// The utility commands of the tools group: opening a text file in the text
// editor (for the listings, the layer files and the presets), starting the
// editor without a file, showing a point, redrawing the status panel, and
// importing coordinate and text files; and the installation folder the
// editor is started from.
#pragma once
#include <string>
#include <string_view>

// The installation folder (8-bit, ends in "\"): the system block's entry,
// else the folder the start-up determined.
std::string CS_INSTALLPFAD();

// Opens the text file in the text editor ("notepad.exe" of the installation
// folder, which the platform maps to the configured editor). The editor runs
// on its own; nothing waits for it. Result 0.
int DATEI_EDITIEREN(std::string_view datei);

// Starts the text editor without a file. Result 0.
int NOTEPAD_START();

// Shows a point of the plan with a polymarker. 0, or 1 without a plan.
int PUNKT_ZEIGEN();
// Redraws the status panel. Result 0.
int STATUS_KMD();
// Reads coordinate pairs from a text file (free form, x then y, each pair
// from a new line) and makes marks or one edge polygon, the first point at
// the point given, the others at their distances from it. 0 done or
// cancelled at a prompt; 1 without a plan, for a cancelled file choice, a
// file that cannot be opened ("Datei existiert nicht"), one that is no
// regular file or fails to read ("Fehler beim Lesen der Datei" with the
// name and why), something that is not a number ("Fehler beim Einlesen") or
// an element that cannot be stored (after the field's message); the
// elements made so far stay. Both imports read the file as the user's
// editor wrote it (UTF-8 or Latin-1) and say the lines whose characters the
// texts cannot hold.
int KOORDINATEN_IMPORT();
// Reads a text file into free texts, one line each (80 characters), from the
// point given downwards by the text box height times the factor; a blank
// line makes no text but moves the point. 0 done or cancelled at a prompt;
// 1 without a plan, for a cancelled file choice, a file that cannot be
// opened or read (as above), or a text that cannot be stored (after the
// field's message).
int TEXTDATEI_IMPORT();
// Changes the project folder (asked with the current one as default,
// upper-cased, asked again while the name check fails) and opens the
// project file chosen last in it. 0 done or cancelled; 1 when the folder
// does not exist ("Pfad existiert nicht", nothing changed) or the project
// file cannot be opened.
int PROJEKTPFAD();
int VARIANTENPFAD();

namespace kplan {
// Enters the utility commands into the command table.
void dienstbefehle_eintragen();
}  // namespace kplan
