#include "shell/dialog_zugang.h"

#include "core/base/fixtext.h"
#include "core/system/dialog_haken.h"
#include "platform/menue.h"

namespace kshell {

DialogZugang DIALOG;

std::string text_nr(int nr, std::string_view eingebaut) { return etxt(nr, std::string(eingebaut)); }

void meldung_out24(std::string_view text) {
  if (kdialog::HAKEN.out24) kdialog::HAKEN.out24(kbase::trim_right(text));
}

}  // namespace kshell
