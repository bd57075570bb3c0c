// The message commands of the utilities (group 10): a text on the prompt or
// message line for some seconds. Recordings begin with one of them.
#include <chrono>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "shell/kommandoschleife.h"

namespace {

int meldetext(std::int64_t prompt_nr, std::string_view prompt, bool fehler) {
  std::string t(79, ' ');
  if (kdialog::bstext(kdialog::text_nr(prompt_nr, prompt), t, 79) != 0) return 0;
  std::int64_t sekunden = 3;
  if (BSINTD(kdialog::text_nr(427, "Wartezeit (sec)"), sekunden, 0, 50) != 0) return 0;
  const std::string text(kbase::trim_right(t));
  if (fehler)
    OUT24(text);
  else
    OUT22(0, text);
  // Measured on the monotonic clock: a wait over midnight still ends.
  kshell::warte_hs(sekunden * 100);
  return 0;
}

}  // namespace

int MELDETEXT_KMD() { return meldetext(426, "Meldetext", false); }
int FEHLERTEXT_KMD() { return meldetext(428, "Fehlertext", true); }
