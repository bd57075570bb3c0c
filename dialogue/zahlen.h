// Number, text and file prompts. Each reads its answer from the type-ahead
// line first and waits in the line editor only when the line is used up or
// the next item is "["; "]" or an abort gives 1. Limits are inclusive.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

int BSINT(std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
          const std::int64_t& oben);
int BSINTD(std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
           const std::int64_t& oben);
int BSREAL(std::string_view prompt, double& wert, const double& unten, const double& oben);
int BSREALD(std::string_view prompt, double& wert, const double& unten, const double& oben,
            const std::int64_t& dezimalen);
// text[0..laenge) in/out, blank-padded.
int BSTEXT(std::string_view prompt, char* text, std::int64_t laenge, const std::int64_t& maxlaenge);
int BSDATEI(const std::int64_t& typ, std::string_view prompt, char* name, std::int64_t laenge,
            const std::int64_t& maxlaenge);

namespace kdialog {
// The message of a real value beyond its limits, as the real prompts give
// it ("Eingabe außerhalb der zul. Grenzen  unten  oben"), blank-padded.
std::string grenzen_meldung(double unten, double oben, std::int64_t dezimalen);
// Whether the next item of the type-ahead line would be taken by BSINT with
// these limits, without waiting: true when it would (it stays unread), and
// for the line used up or a marker. Otherwise its message is shown, the item
// is removed (what follows it stays) and the result is false.
bool ganzzahl_annehmbar(std::int64_t unten, std::int64_t oben);
// BSTEXT / BSDATEI on a std::string (its size is the text's length).
int bstext(std::string_view prompt, std::string& text, std::int64_t maxlaenge);
// The text prompt of a name or a folder (of a file, a plan) whose default
// must be taken as offered: the default (in: name, its trailing blanks
// dropped) is offered as one quoted item (kbase::quoted_item), so that Enter
// takes it whole whatever it holds (blanks, quotes, ';'), nothing of it is
// read as the next command, and a default longer than the answer line
// (which then shows its beginning) is taken whole with Enter as well; an
// edited line is taken as edited. Out: the answer without trailing blanks,
// at most maxlaenge characters (a longer one is refused and asked again).
// A blank default offers an empty line. 0 answered, 1 aborted.
int bsname(std::string_view prompt, std::string& name, std::int64_t maxlaenge);
}  // namespace kdialog
