// The error file "WinKALMO.err" in the temp folder: one line per internal
// error or diagnostic information, never shown when it happens. The "ERR"
// routines count an error; FEHLERANZAHL_AUS shows the count on the message
// line. Every entry opens the file, appends its line and closes it again.
//
// Texts and tags are fixed texts given with their length (a string_view);
// their trailing blanks are not written. Values follow in Fortran fields:
// integers I12, one or two reals F19.8, three F19.7, four F15.5.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kFehlerdateiEinheit = 39;
constexpr const char* kFehlerdateiName = "WinKALMO.err";

void GKSINFO(std::string_view text);
void GKSTINFO(std::string_view tag, std::string_view text);
void GKSRINFO(std::string_view text, const double& r1);
void GKS2RINFO(std::string_view text, const double& r1, const double& r2);
void GKS3RINFO(std::string_view text, const double& r1, const double& r2, const double& r3);
void GKS4RINFO(std::string_view text, const double& r1, const double& r2, const double& r3,
               const double& r4);
void GKSERR(std::string_view text);
void GKSTERR(std::string_view tag, std::string_view text);
void GKSIERR(std::string_view text, const std::int64_t& i1);
void GKS2IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2);
void GKS3IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2,
              const std::int64_t& i3);
void GKS4IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2,
              const std::int64_t& i3, const std::int64_t& i4);
void GKSRERR(std::string_view text, const double& r1);
void GKS2RERR(std::string_view text, const double& r1, const double& r2);
void GKS3RERR(std::string_view text, const double& r1, const double& r2, const double& r3);
void GKS4RERR(std::string_view text, const double& r1, const double& r2, const double& r3,
              const double& r4);

// Starts the file afresh (three header lines) and sets the count to 0.
void FEHLERDATEI_START();
// When errors were counted: "<temp>WinKALMO.err: Anzahl Fehler = n" on the
// message line (OUT24I without speech), cut at 80 characters.
void FEHLERANZAHL_AUS();

namespace kbase {
class Textleser;
}

namespace kdialog {
// Notes under the tag what reading a system file that the user edits met: a
// file that may not be read or is no regular file ("Fehler beim Lesen der
// Datei" with the name and why), a read error, and the lines not taken as
// written (kbase::lesehinweise). Nothing when the file was read as written
// or is not there.
void textdatei_notieren(std::string_view tag, const kbase::Textleser& leser, std::string_view name);
// The number of errors counted since FEHLERDATEI_START.
std::int64_t fehleranzahl();
// The native path of the error file.
std::string fehlerdatei_pfad();
// Fortran fields: Iw, and Fw.d with a leading zero; asterisks when the value
// does not fit.
std::string feld_i(std::int64_t v, int w);
std::string feld_f(double v, int w, int d);
}  // namespace kdialog

namespace kdialog {
// Points the record-file libraries' failure reports at the error file (the
// main program's start-up calls this once).
void fehlerdatei_fuer_dateibibliotheken();
}  // namespace kdialog
