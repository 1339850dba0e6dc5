#pragma once

// The program's entry behind main(): reads the command line, runs the window or a replay, and
// is the one place where errors outside the window's handlers are reported, each as a line on
// standard error with its exit status: 2 for a usage error or a bad event file, 1 for a file
// that cannot be read or written or any other failure.

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/form/form_settings.h"

namespace drawonme {

class EventRecorder;

// What the window starts with.
struct WindowSession {
    // When not null, gets every move the drawing keeps, in order. Checked but not started:
    // the window starts it (EventRecorder::start) once it is there.
    EventRecorder* recorder = nullptr;
    // Moves to play at `speed` moves a second; the user draws on after them.
    std::optional<std::vector<MouseEvent>> play;
    double speed = 0;
    // What the window's form draws with.
    FormSettings settings;
};

// Runs the window until it closes and returns the program's exit status.
using WindowRunner = std::function<int(const WindowSession& session)>;

// `arguments` are those after the program's name. `stderrIsTerminal` allows the progress line
// of long replays.
[[nodiscard]] int runProgram(std::span<const std::string_view> arguments,
                             const WindowRunner& runWindow, std::ostream& out, std::ostream& err,
                             bool stderrIsTerminal);

}  // namespace drawonme
