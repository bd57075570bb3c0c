// The keyed record-file database: project files "*.P64", backups "*.S64",
// variant and settings files. One file of 512-byte records holds named,
// typed two-dimensional arrays (entries); the directory of the entries
// follows the data area.
//
// File layout (all integers little-endian):
//   record 1        header: N (8 bytes), L (8), N, L again, version 15.0
//                   (8-byte real), title (80 characters)
//   records 2..L+1  data; every entry one run of consecutive records
//   records L+2..   directory, four entries of 128 bytes per record:
//                   name (80), first, last, type, extra, rows, columns (8 each)
//
// Every operation is self-contained: it connects the file on unit 18, loads
// header and directory, works, writes header and directory back when it
// changed anything and disconnects.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The fixed unit of the database.
constexpr std::int64_t DB_EINHEIT = 18;

namespace kbase {
// The record length of both record-file formats.
constexpr std::size_t db_record_bytes = 512;
// Directory capacity (entries, free slots included).
constexpr std::int64_t db_capacity = 2000;
constexpr std::size_t db_name_length = 80;
constexpr double db_version = 15.0;
inline constexpr std::string_view db_title = "Neue 64-bit Datenbank vom 28.7.2004";
// The name that marks a free slot.
inline constexpr std::string_view db_free_name = "%_%_leer";
// The unit the print mode of DB_SCHLIESSEN copies a file to.
constexpr std::int64_t db_print_unit = 98;

// Columns of the directory table.
constexpr int db_first = 1;  // first record
constexpr int db_last = 2;   // last record
constexpr int db_type = 3;   // 2 I4, 3 R4, 4 R8, 5 I8, -n text of n characters
constexpr int db_extra = 4;  // caller's value
constexpr int db_rows = 5;   // used rows
constexpr int db_cols = 6;   // columns

// Services of the calculation-module frame that the database calls. The
// frame fills the table at start-up; an empty entry does nothing.
struct db_print_services_t {
  // Called once with the print unit before a file is copied to the printer.
  void (*druck_leer)(std::int64_t& unit) = nullptr;
  // The file or device that stands for the printer "PRN"; empty: no printer.
  std::string drucker;
};
extern db_print_services_t db_print_services;
}  // namespace kbase

namespace kbase::detail {
struct verzeichnis_roh;
}

// The in-memory directory of the database connected last.
//
// Every write of an entry goes through the non-const accessors, which mark
// the entry's block of 64 entries as changed: the record engine keeps the
// directory of a file between connections and compares or takes back only
// the marked blocks. Reads of a directory that is not to be changed go
// through a const reference (a non-const read marks its block too, which
// costs time but never correctness).
struct DB_DATEI_t {
  // Entries a block of the change marks.
  static constexpr std::int64_t block = 64;
  static_assert(kbase::db_capacity <= 32 * block, "one bit a block");

 private:
  friend struct kbase::detail::verzeichnis_roh;
  char namen[kbase::db_capacity][kbase::db_name_length];
  // Directory values column by column, leading dimension kbase::db_capacity.
  std::int64_t tabelle[6 * kbase::db_capacity];
  // Bit b: an entry of block b (entries 64 b + 1 .. 64 b + 64) written since
  // the marks were last cleared.
  std::uint32_t geaendert = ~std::uint32_t{0};
  // The same marks for the name index of the record engine, cleared only
  // when the index has taken the marked blocks in.
  std::uint32_t index_veraltet = ~std::uint32_t{0};
  void markieren(std::int64_t i) {
    const std::uint32_t bit = std::uint32_t{1} << ((i - 1) / block);
    geaendert |= bit;
    index_veraltet |= bit;
  }

 public:
  std::int64_t n = 0;  // number of directory entries
  std::int64_t l = 0;  // number of data records
  double version = 0.0;
  char titel[kbase::db_name_length];
  char leer_name[kbase::db_name_length];
  char blank_name[kbase::db_name_length];

  // Entry i (1-based), column c (kbase::db_first .. kbase::db_cols).
  std::int64_t& wert(std::int64_t i, int c) {
    markieren(i);
    return tabelle[(c - 1) * kbase::db_capacity + (i - 1)];
  }
  std::int64_t wert(std::int64_t i, int c) const { return tabelle[(c - 1) * kbase::db_capacity + (i - 1)]; }
  char* name_ptr(std::int64_t i) {
    markieren(i);
    return namen[i - 1];
  }
  std::string_view name(std::int64_t i) const { return {namen[i - 1], kbase::db_name_length}; }
  // The blocks written since the name index last asked; the marks are
  // cleared by asking.
  std::uint32_t index_marken_nehmen() { return std::exchange(index_veraltet, 0); }
};
extern DB_DATEI_t DB_DATEI;

// The entry that the last lookup or reservation found.
struct DB_AKTUELLER_EINTRAG_t {
  std::int64_t index = 0;  // directory index, 0 = none
  char name[kbase::db_name_length];
  std::int64_t werte[6] = {0, 0, 0, 0, 0, 0};
  std::int64_t& wert(int c) { return werte[c - 1]; }
  std::int64_t wert(int c) const { return werte[c - 1]; }
};
extern DB_AKTUELLER_EINTRAG_t DB_AKTUELLER_EINTRAG;

// Connects a file to a unit for direct access by 512-byte record. Mode "p"
// only asks whether the file exists (0 yes); mode "o" opens it with status
// "new", "old" or "unknown". 0 done, 1 failed or refused.
int DB_DATEI_OEFFNEN(std::int64_t unit, std::string_view datei, std::string_view status,
                     std::string_view modus);
// Connects the database file on unit 18 (created empty when missing) and
// loads header and directory. 1 for a blank name (errno EINVAL), a file
// that cannot be connected (errno the system's reason), or a file whose
// header the directory table cannot hold (errno 0).
int DB_OEFFNEN(std::string_view datei);
// Loads header and directory from unit 18. Always 0.
int DB_KOPF_LESEN();
// Writes header and directory to unit 18. 0 done, 1 write error (the file is
// then put back as it was loaded) or a database that may not be changed.
int DB_KOPF_SCHREIBEN();
// Looks an entry up. A blank name steps by position. Match mode 1 or more:
// exact; 0 or less: prefix. The name receives the stored name, cut or
// blank-padded to its length (an empty string receives the stored name
// without trailing blanks). 0 found, 1 not found or not connected, 2 the
// free-slot name.
int DB_EINTRAG_SUCHEN(std::string_view datei, std::string& name, std::int64_t modus,
                      std::int64_t& position);
// Reserves the records of an entry (new or replaced). 0 reserved; 1 byte count
// 0 or less (entry freed) or not connected / not to be changed; 2 the
// free-slot name, a blank name, or the directory is full.
int DB_EINTRAG_ANLEGEN(std::string_view datei, std::string_view name, std::int64_t bytes,
                       std::int64_t typ, std::int64_t extra, std::int64_t zeilen,
                       std::int64_t spalten);
// Frees directory entry k and merges it with free neighbours; k follows the
// entry through the merges.
void DB_EINTRAG_FREIGEBEN(std::int64_t& k);
// Removes blank and empty entries and sorts the directory by first record.
void DB_VERZEICHNIS_ORDNEN();
// Disconnects a unit. Mode containing "DELETE"/"delete" deletes the file,
// "PRINT"/"print" copies it to the printer first. 0 done or not connected,
// 1 failed.
int DB_SCHLIESSEN(std::int64_t unit, std::string_view datei, std::string_view modus);
// -1 when the name is a device name ("con", "nul", "prn", ...), else 0.
int GERAETENAME_TEST(std::string_view datei);
