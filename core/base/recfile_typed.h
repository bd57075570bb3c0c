// Typed entries of the record-file database: read and write named
// two-dimensional arrays (column-major with a leading dimension LDA, packed to
// their used rows in the file), query and change directory values, look
// entries up, list a file. Every operation connects the file on unit 18,
// works and disconnects.
//
// Arrays are passed as spans; the span must hold what the leading dimension
// and the columns address ((columns - 1) x LDA + rows elements, texts n
// characters each), otherwise the operation is refused with 1.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/recfile.h"
#include "core/base/units.h"

// Readers: 0 read, or no such entry (rows = columns = extra = 0); 1 refused
// (free-slot name, another stored type, stored rows above LDA, array too
// small) or failed.
int DB_LESEN_I8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<std::int64_t> feld);
int DB_LESEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<std::int32_t> feld);
int DB_LESEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<double> feld);
int DB_LESEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<float> feld);
// Texts of n characters per element (the sign of n is ignored).
int DB_LESEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                std::int64_t& zeilen, std::int64_t& spalten, std::int64_t& extra, std::span<char> feld);

// Writers: 0 written, or deleted (rows or columns 0); 1 failed. The array is
// the work area: packed for the transfer and spread back afterwards.
int DB_SCHREIBEN_I8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<std::int64_t> feld);
int DB_SCHREIBEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<std::int32_t> feld);
int DB_SCHREIBEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<double> feld);
int DB_SCHREIBEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<float> feld);
int DB_SCHREIBEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                    std::int64_t zeilen, std::int64_t spalten, std::int64_t extra, std::span<char> feld);

// 0 found or not found (then all four 0); 1 refused or failed.
int DB_EINTRAG_INFO(std::string_view datei, std::string_view name, std::int64_t& typ, std::int64_t& zeilen,
                    std::int64_t& spalten, std::int64_t& extra);
int DB_EXTRA_LESEN(std::string_view datei, std::string_view name, std::int64_t& extra);
int DB_EXTRA_SETZEN(std::string_view datei, std::string_view name, std::int64_t extra);
// 0 found; 1 not found; 2 refused or failed. See DB_EINTRAG_SUCHEN for the
// name argument.
int DB_FINDEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position);
// Capacity 2000, the entry count (free slots included) and the version
// (15.0 current or empty file, 0 another file). 0 done, 1 failed (errno as
// DB_OEFFNEN leaves it where the file could not be opened).
int DB_OEFFNEN_INFO(std::string_view datei, std::int64_t& kapazitaet, std::int64_t& anzahl, double& version);
namespace kbase {
// True when the file opens as a database but its directory is damaged (a
// truncated file, runs that overlap or leave the data area): its sound
// entries can still be read, but every change is refused.
bool db_beschaedigt(std::string_view datei);
// The stored bytes of an entry (rows x columns x element size, as they lie
// in its records) handed to `nimm` in order, a piece at a time (a large
// entry never lies whole in memory). 0 read (nothing handed on when there is
// no such entry); 1 refused or failed.
int db_eintrag_stuecke(std::string_view datei, std::string_view name,
                       const std::function<void(std::string_view)>& nimm);
// The state of the database file on the disk (core/base/units.h): equal
// stamps at two times mean that nothing was written to it in between. 0
// done; 1 the file could not be opened as a database.
int db_stempel(std::string_view datei, unit_stamp& s);
// The records an entry's run holds (belegt) and the records its rows x
// columns of its type need (noetig; -1 for a type or size no reader
// accepts). A sound entry holds exactly what it needs: a directory value
// changed on the disk shows as a difference. 0 found; 1 no such entry; 2
// refused or failed.
int db_eintrag_saetze(std::string_view datei, std::string_view name, std::int64_t& belegt, std::int64_t& noetig);
}  // namespace kbase
// Lists the directory on a connected sequential text unit. 0 / 1.
int DB_LISTE(std::string_view datei, std::int64_t einheit);

// Record transfer: count elements (texts: characters) from / to one record
// of a unit, from the record's first byte. 0 done, 1 transfer error.
int DB_SATZ_LESEN_I8(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<std::int64_t> feld);
int DB_SATZ_LESEN_I4(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<std::int32_t> feld);
int DB_SATZ_LESEN_R8(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<double> feld);
int DB_SATZ_LESEN_R4(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<float> feld);
int DB_SATZ_LESEN_CH(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<char> feld);
int DB_SATZ_SCHREIBEN_I8(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl,
                         std::span<const std::int64_t> feld);
int DB_SATZ_SCHREIBEN_I4(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl,
                         std::span<const std::int32_t> feld);
int DB_SATZ_SCHREIBEN_R8(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<const double> feld);
int DB_SATZ_SCHREIBEN_R4(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<const float> feld);
int DB_SATZ_SCHREIBEN_CH(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<const char> feld);

// Packing to the used rows and spreading back to the leading dimension, in
// place. Nothing happens when rows >= LDA, columns < 2, LDA or rows <= 0, or
// the array cannot hold (columns - 1) x LDA + rows elements.
void FELD_VERDICHTEN_I8(std::span<std::int64_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_SPREIZEN_I8(std::span<std::int64_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_VERDICHTEN_I4(std::span<std::int32_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_SPREIZEN_I4(std::span<std::int32_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_VERDICHTEN_R8(std::span<double> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_SPREIZEN_R8(std::span<double> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_VERDICHTEN_R4(std::span<float> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_SPREIZEN_R4(std::span<float> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten);
void FELD_VERDICHTEN_CH(std::span<char> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten,
                        std::int64_t n);
void FELD_SPREIZEN_CH(std::span<char> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten,
                      std::int64_t n);
