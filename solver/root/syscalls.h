// System-call wrappers of the solver: date and time, environment, current
// folder, file search, rename, keyboard. Texts are passed with their declared
// length as the size of the std::string; out texts are blank-padded to it.
// DATE1, DATET, TIME1 and TIMET are the program's exported routines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

void DATE1(int& day, int& month, int& year);
// Blanked; with more than 11 characters "dd.mm.yyyy" in widths 2, 2, 4.
void DATET(std::string& text);
void TIME1(int& hour, int& minute, int& second, int& hundredths);
// Blanked; with more than 11 characters "hh:mm:ss" in widths 2, 2, 2.
void TIMET(std::string& text);
// Runs a program. The command is split at blanks into the program and its
// arguments and started directly, never through a shell, so that no text in
// it is interpreted. Result the program's exit status, -1 when it cannot be
// started or ends by a signal.
int LF_SYSTEM(std::string_view command);
void GETENVR(std::string_view name, std::string& value);
// args[i] = argument i (args[0] the program), count = number of arguments.
void GETARGS(std::vector<std::string>& args, int& count);
// Hundredths of a second since midnight; also stored in t.
int TIMER(int& t);
void BEEP(int milliseconds);
void S_GETDRIVE(char& drive);
void S_GETPATH(std::string& path);
int S_SETDRIVE(char drive);
void S_SETPATH(std::string_view path, int& status);
int S_CURDIR(char& drive, std::string& path);
int S_CHDIR(std::string_view path);
int S_FINDFRST(std::string_view pattern, std::string& name);
int S_FINDNEXT(std::string& name);
int RENAME_FILE(std::string_view old_name, std::string_view new_name);
int S_INKEY(int& key);

namespace detail {
// The command line as the program received it (for GETARGS).
void set_program_arguments(int argc, char** argv);
// A fixed clock for the date and time routines (tests); clear_clock returns
// to the system clock.
void set_clock(int year, int month, int day, int hour, int minute, int second, int hundredths);
void clear_clock();
}  // namespace detail
