// The time history of one node value: a displacement or support-reaction
// component of a node over all load steps, drawn as a line diagram into
// the plan (its own plan window fitted around it), with its minimum and
// maximum on the message line and, on request, written to a text file.
// Command 47 (AW_TIMEHIST).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// id: the evaluation's equation-number table. 0 done, 1 failed or
// cancelled ("<AUSW> TIMEHISTORY" in the error file).
int TIMEHISTORY(std::int64_t* id);
// Widens (xmin, xmax, ymin, ymax) by a margin of 1/7.5 of the larger range,
// fits it to the aspect of the plan window and sets it as the window of
// scale `massstab`. 1 when the plan window cannot be queried.
int PLWIND(const std::int64_t& massstab, double& xmin, double& xmax, double& ymin, double& ymax);
// Command 47.
int AW_TIMEHIST();

namespace kausw {

// Kept for the run: kind (1 "Verformungen", 2 "Auflagerkräfte"), node and
// direction of the last call; the diagram window of PLWIND.
struct ZeitVorgaben {
  std::int64_t art = 1, knoten = 1, richtung = 1;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};
extern ZeitVorgaben ZEIT_VORGABEN;

// The diagram scale K of a history: n / (max - min) when n exceeds the
// range, else 1 (also for a history of equal values).
double zeit_massstab(std::int64_t n, double vmin, double vmax);

// True for a format of two real edit descriptors (E, ES, F, G w.d, E and
// G with an optional exponent width), "(2e15.7)" or "(f10.3,e15.7)".
bool zeit_format_gueltig(std::string_view format);

// The lines of the history file: step j and h[j] in the format, j = 1..n;
// false when the format cannot write them.
bool zeit_zeilen(std::string_view format, const std::vector<double>& h, std::string& text);

// The file name typed: a relative name lies in the project folder (the
// folder of the loaded model when no project folder is set).
std::string zeit_dateiname(std::string_view name);

void zeitverlauf_anmelden();

}  // namespace kausw
