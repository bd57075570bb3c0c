// The solver's build of the free-format reader (the engine is in
// freeformat_engine.h, shared with the main program's copy).
#pragma once
#include <string>
#include <string_view>

#include "solver/libs/freeformat_engine.h"

// The solver's reader routines (4-byte integers, messages to the protocol).
// Result 0 done, 1 failed after the messages and the routine's tag.
int FRSTART(std::string_view name, int unit, int slot);
int FRGETS(int slot);
int FRNUM(std::string& token, int slot);
int FRGETI(int& value, int lowest, int highest, int slot);
int FRGETVI(int* values, int count, int lowest, int highest, int slot);
int FRGETD(double& value, int slot);
int FRGETVD(double* values, int count, int slot);
// The same, with the input line of each value in lines[0..count-1].
int FRGETVD(double* values, int count, int slot, int* lines);
// The input line the reader of the slot stands in (the line of the value
// read last); 0 for a slot without a file.
int FRLINE(int slot);
int FRGETR(float& value, int slot);
int FRGETVR(float* values, int count, int slot);
// text: set to `declared` characters, blank-padded; length: characters stored.
int FRGETC(std::string& text, int declared, int& length, int slot);
