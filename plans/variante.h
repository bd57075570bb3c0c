// The variant parameter names of a plan (PARAMETERFELD, 30 names of 50
// characters) and their dataset "VA_" in the project file.
#pragma once
#include <string_view>

int LVAR(std::string_view file, std::string_view plan);
int SVAR(std::string_view file, std::string_view plan);
int DVAR(std::string_view file, std::string_view plan);
