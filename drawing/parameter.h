// Parameters of variants: the substitution of named values into an
// expression and its evaluation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Replaces, in list order, every occurrence of each non-blank name by its
// value in parentheses (8 decimals) and evaluates the result with MATHE.
// A name with a character outside digits, letters, "_" and ( ) * + , - . /
// is reported ("Unzulässiges Zeichen:") and skipped. 0 done, 1 invalid.
int PARAM_RECHNEN(const std::vector<std::string>& namen, const std::vector<double>& werte, std::string& ausdruck,
                  double& ergebnis);
// 1 when the text holds a name (anything but a plain number or arithmetic).
int IST_AUSDRUCK(const std::string& text);
