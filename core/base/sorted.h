// Tables held by the caller: find a row by one column, insert a value into a
// column kept in ascending order, insert or delete a row, delete a column,
// and move a block of rows.
//
// A table is a column-major array A(LD, ncols): LD rows of room, ncols
// columns, n rows in use (rows 1..n, kept by the caller and updated by the
// routines that add or remove rows). The pointer is element (1, 1); rows,
// columns and positions count from 1. Free rows are 0 (numbers) or blank
// (texts); every routine that vacates a row clears it.
// Text tables: every element is lenA bytes (the declared length of the
// caller's array, passed right after it); L is the number of leading
// characters compared, moved or blanked.
// A refused insert or delete leaves the table and n unchanged.
#pragma once
#include <cstdint>
#include <string_view>

namespace kbase {
inline constexpr double kRealInsertTol = 1e-12;  // MRZINS: equal keys
}  // namespace kbase

// Search rows from..to of column col; true and pos = row at the first match,
// else false and pos = 0.
bool MISUCH(const std::int64_t& from, const std::int64_t& to, const std::int64_t& col,
            const std::int64_t& key, const std::int64_t& LD, const std::int64_t* A,
            std::int64_t& pos);
bool MRSUCH(const std::int64_t& from, const std::int64_t& to, const std::int64_t& col,
            const double& key, const std::int64_t& LD, const double* A, const double& tolerance,
            std::int64_t& pos);
bool MRSUCH8(const std::int64_t& from, const std::int64_t& to, const std::int64_t& col,
             const double& key, const std::int64_t& LD, const double* A, const double& tolerance,
             std::int64_t& pos);
bool MCSUCH(const std::int64_t& from, const std::int64_t& to, const std::int64_t& col,
            std::string_view key, const std::int64_t& nkey, const std::int64_t& LD, const char* A,
            std::int64_t lenA, const std::int64_t& L, std::int64_t& pos);

// Insert a value into column col kept in ascending order; an equal entry is
// found, not doubled. pos = its row, or 0 when the table is full.
void MIZINS(const std::int64_t& col, const std::int64_t& value, const std::int64_t& LD,
            const std::int64_t& ncols, std::int64_t* A, std::int64_t& pos, std::int64_t& n);
void MRZINS(const std::int64_t& col, const double& value, const std::int64_t& LD,
            const std::int64_t& ncols, double* A, std::int64_t& pos, std::int64_t& n);
void MRZINS8(const std::int64_t& col, const double& value, const std::int64_t& LD,
             const std::int64_t& ncols, double* A, std::int64_t& pos, std::int64_t& n);
void MCZINS(const std::int64_t& col, std::string_view key, const std::int64_t& nkey,
            const std::int64_t& LD, const std::int64_t& ncols, char* A, std::int64_t lenA,
            const std::int64_t& L, std::int64_t& pos, std::int64_t& n);

// Insert an empty row at pos (pos <= n < LD).
void MIZIN(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols,
           std::int64_t* A, std::int64_t& n);
void MRZIN(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, double* A,
           std::int64_t& n);
void MRZIN8(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, double* A,
            std::int64_t& n);
void MCZIN(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, char* A,
           std::int64_t lenA, const std::int64_t& L, std::int64_t& n);

// Delete row pos (pos <= n).
void MIZDE(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols,
           std::int64_t* A, std::int64_t& n);
void MRZDE(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, double* A,
           std::int64_t& n);
void MRZDE8(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, double* A,
            std::int64_t& n);
void MCZDE(const std::int64_t& pos, const std::int64_t& LD, const std::int64_t& ncols, char* A,
           std::int64_t lenA, const std::int64_t& L, std::int64_t& n);

// Delete column pos: the columns behind it move left over their first nrows
// values; ncols is lowered by one.
void MRSDE(const std::int64_t& pos, const std::int64_t& LD, std::int64_t& ncols, double* A,
           const std::int64_t& nrows);
void MRSDE8(const std::int64_t& pos, const std::int64_t& LD, std::int64_t& ncols, double* A,
            const std::int64_t& nrows);

// Move the rows from `from` on by `offset`: negative closes a gap of free
// rows starting at `from`, positive opens one there.
void ZEILEN_SCHIEBEN_I8(const std::int64_t& from, const std::int64_t& LD, const std::int64_t& ncols,
                        std::int64_t* A, std::int64_t& n, const std::int64_t& offset);
void ZEILEN_SCHIEBEN_R8(const std::int64_t& from, const std::int64_t& LD, const std::int64_t& ncols,
                        double* A, std::int64_t& n, const std::int64_t& offset);
void ZEILEN_SCHIEBEN_CH(const std::int64_t& from, const std::int64_t& LD, const std::int64_t& ncols,
                        char* A, std::int64_t lenA, const std::int64_t& L, std::int64_t& n,
                        const std::int64_t& offset, char fill);
