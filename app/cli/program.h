#pragma once

// The program's entry behind main(): reads the command line, runs the window or a replay, and
// is the one place where errors outside the window's handlers are reported, each as a line on
// standard error with its exit status: 2 for a usage error or a bad event file, 1 for a file
// that cannot be read or written or any other failure.

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace drawonme {

class EventRecorder;

// Runs the window until it closes and returns the program's exit status. `recorder`, when not
// null, gets every mouse move before its cycle runs; `showQuery` draws the query's work over
// each picture.
using WindowRunner = std::function<int(EventRecorder* recorder, bool showQuery)>;

// `arguments` are those after the program's name. `stderrIsTerminal` allows the progress line
// of long replays.
[[nodiscard]] int runProgram(std::span<const std::string_view> arguments,
                             const WindowRunner& runWindow, std::ostream& out, std::ostream& err,
                             bool stderrIsTerminal);

}  // namespace drawonme
