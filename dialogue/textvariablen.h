// Text variables: "{{name}}" in a text element shows the value of a
// predefined variable or of one of up to 200 variables of the project file,
// which are kept in the project file and exchanged through "*.TXV" files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int64_t kTxvMax = 200;
constexpr std::size_t kTxvName = 30;
constexpr std::size_t kTxvText = 80;

struct TEXTVARIABLEN_t {
  std::int64_t anzahl = 0;  // highest slot in use
  char name[kTxvMax][kTxvName];  // slot k at [k - 1]
  char text[kTxvMax][kTxvText];
  TEXTVARIABLEN_t();
};
extern TEXTVARIABLEN_t TEXTVARIABLEN;

// text: 80 characters in/out; flag 1 all references resolved.
void TXV_ERSETZEN(char* text, std::int64_t& flag);
void TXV_LESEN(std::string_view projektdatei);
void TXV_SPEICHERN(std::string_view projektdatei);
// name: 30 characters; wert (out) blank-padded to its length.
void TXV_WERT(std::string_view name, std::int64_t& slot, char* wert, std::int64_t laenge);
void TXV_LOESCHEN(std::string_view name, std::int64_t& slot);
void TXV_ALLE_LOESCHEN();
// The command: "neu" preselected until the user chooses otherwise in the
// run; "alle löschen" deletes only after a "JA".
int TXV_DIALOG();
int TXV_EXPORTIEREN(std::string_view pfad);
// Reads a .TXV file as the user's editor wrote it (UTF-8 or Latin-1, lines
// of 80 characters, names of 30). 1 when it cannot be opened, is no regular
// file or fails to read (the table then as before), else 0.
int TXV_IMPORTIEREN(const std::int64_t& ueberschreiben, std::string_view pfad);
int Q_TXVAR_DATEI(char* pfad, std::int64_t laenge);

namespace kdialog {
// What the text variables read of the plans subsystem; filled by its owner.
struct TxvUmgebung {
  std::string projektdatei;  // path of the open project file
  // The file chooser (type 104 "*.TXV"): 0 with a path, 1 cancelled. Empty:
  // the open-file dialog of the shell with the text-variable filter.
  int (*qdatei)(std::int64_t typ, std::string& pfad) = nullptr;
};
extern TxvUmgebung TXV_UMGEBUNG;
}  // namespace kdialog
