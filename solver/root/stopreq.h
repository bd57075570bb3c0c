// Stop requests of a run. Two kinds:
// - "stop after this step": Ctrl+Q on the console (on Linux a Ctrl+Q read
//   without waiting from a terminal stdin) or a first SIGINT. The step in
//   hand is finished and written, the run saves its continuation state and
//   ends normally. Polled once per finished step.
// - "end at once": SIGTERM (the main program's cancel, a system shutdown)
//   or a second SIGINT. Every loop of an analysis (iterations, steps, load
//   cases, passes over the elements, factorisations, eigenvalue iterations,
//   the reading of the input) polls it; the first routine that sees it
//   writes " Berechnung auf Anforderung abgebrochen" to the protocol and
//   the console and fails, so the run ends with its error status (-1) like
//   any failed run. Should a loop not poll, the process ends on its own a
//   few seconds after the request, with the same line and status.
// Outside a watch the signals keep their former handling, and no request
// is pending.
#pragma once

#include <string>

namespace detail::stopreq {

// Installs the signal handlers for its lifetime and clears an old request.
// Watches nest: only the outermost one installs and clears.
class Watch {
 public:
  Watch();
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
};

// A stop after the step was asked for (or an end at once). Never blocks.
bool requested();

// An end at once was asked for (one load of a flag: cheap enough for inner
// loops).
bool abort_requested();

// The last watch (the last run) ended with a request to end at once.
bool ended_at_once();

// For the loops of an analysis: when an end at once was asked for, the
// protocol and console line is written (once per run) and the result is
// true; the caller then fails with its tag.
bool aborted();

// The emergency end for a request that no loop answers: the protocol file
// it appends its line to (empty: none). Set by the file set-up of a run.
void set_protocol_file(const std::string& name);

}  // namespace detail::stopreq
