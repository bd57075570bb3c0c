// The main program's copy of the free-format reader: the solver's engine
// with 8-byte integers, lines of 256 characters (the first 132 count) and
// no "#" comments. Files are read on the program's units; the reader's
// messages go to the message line, its routine tags to the error file.
// Result 0 done, 1 failed (after the messages).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "solver/libs/freeformat_engine.h"

int FRSTART(std::string_view name, const std::int64_t& unit, const std::int64_t& slot);
int FRGETI(std::int64_t& value, const std::int64_t& lowest, const std::int64_t& highest, const std::int64_t& slot);
int FRGETD(double& value, const std::int64_t& slot);
// n integers, each tested against lowest..highest.
int FRGETVI(std::int64_t* values, const std::int64_t& n, const std::int64_t& lowest, const std::int64_t& highest,
            const std::int64_t& slot);
// A real: in this program an 8-byte real, the same as FRGETD.
int FRGETR(double& value, const std::int64_t& slot);
// n reals.
int FRGETVR(double* values, const std::int64_t& n, const std::int64_t& slot);
// text: set to `laenge` characters, blank-padded; tokenlaenge: characters
// stored.
int FRGETC(std::string& text, const std::int64_t& laenge, std::int64_t& tokenlaenge, const std::int64_t& slot);
// Many values at once (the engine's Vorlauf): a window of about `bytes`
// bytes of the lines ahead of the slot, converted; false when not possible
// (the slot's line still holds a token, no line left). FRGENOMMEN: the
// slot takes the window's values up to `bis` as read.
using FrVorlauf = detail::ffread::Vorlauf<std::int64_t>;
bool FRVORLAUF(FrVorlauf& v, std::size_t bytes, const std::int64_t& slot);
bool FRGENOMMEN(FrVorlauf& v, const FrVorlauf::Stelle& bis, const std::int64_t& slot);
// Closes the unit a slot's file was opened on.
void FRENDE(const std::int64_t& unit);
// The line of the next token in the slot's file behind the values read, 0
// when none follows; the rest of the file is read without a message (for
// the end of a file's reading only).
std::int64_t FRMEHR(const std::int64_t& slot);
// The name of the file the reader's last message was about ("" when none
// since FRFEHLERDATEI_LOESCHEN).
std::string FRFEHLERDATEI();
void FRFEHLERDATEI_LOESCHEN();
// The number of the slot's current line in its file (lines read since
// FRSTART); 0 for a slot not in use.
std::int64_t FRZEILE(const std::int64_t& slot);
