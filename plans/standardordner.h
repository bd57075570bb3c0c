// The standard project and variant folders of the general presets as the
// program uses them. The presets keep each folder as the user set it, also
// one that is not there at the start (a network folder not yet connected)
// or that he may not write (an archive kept read-only): such a folder is
// said beside the work, and one that is not there is used as soon as it is.
#pragma once
#include <string>
#include <string_view>

namespace kplan {

// Whether this user may keep projects in a folder: 0 when he may write
// into it, else the system's reason (ENOENT when it is no folder).
int ordner_schreibgrund(std::string_view ordner);

// The standard folder `standard` while it is there, else `aktuell` (the
// current folder, as without a standard folder): where the file chooser
// lists and starts.
const std::string& standard_oder(const std::string& standard, const std::string& aktuell);

// Looks at the standard project and variant folders (PROJEKTPFADE): a
// folder newly set (the start, the presets dialog) that is not there, or
// that this user may not write, is said, under its own name, until that
// changes; one that was not there becomes the current folder once it is,
// where the current folder is still the one taken in its place (a folder
// the user has chosen since stays his). The start-up calls it after
// PFADE_LESEN, the command loop before each command; while nothing is
// said and the setting stays, it looks at no disk.
void standardordner_pruefen();

}  // namespace kplan
