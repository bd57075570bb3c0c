// The plot command: the open plan onto a printer (a PDF file when there is
// no display), the clipboard or a metafile, true to scale (in sections when
// the sheet does not fit the paper) or fitted, with the plot stamp.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

int PLOTTEN();
// Asks target, colour mode and line-width factor; gives the workstation.
int PLOTZIEL(std::int64_t& ziel, std::int64_t& typ, std::int64_t& wkid, std::int64_t& verbindung);
// The stamp as a text element (mode 1) or as GKS text at (x, y).
void PLOTSTEMPEL(const std::int64_t& modus, const double& x, const double& y);
void PLOTSTEMPEL_AUS(const double& x, const double& y);

namespace kplan {
// The print dialog of the window (title: the plan name); 0 a printer was
// chosen, 1 cancelled. Filled by the shell; empty: cancelled.
struct plot_dienste_t {
  int (*druckdialog)(std::string_view titel) = nullptr;
};
extern plot_dienste_t PLOT_DIENSTE;
// Goes through the element rows in plotting order (fills, lines (marks
// are screen aids and left out),
// linear elements by ascending width, the other classes, texts last), of
// visible layers, handing each to senden; abbruch is asked before each row
// of each pass. False when abbruch stopped it.
bool plot_durchlaufen(const std::function<bool()>& abbruch, const std::function<void(std::int64_t)>& senden);
// The stamp text: file, plan, date, time, program and version.
std::string plotstempel_text();
}  // namespace kplan
