#pragma once

// The program's command line:
//   draw-on-me                      the window
//   draw-on-me --record FILE [--overwrite]
//                                   the window, writing every mouse move to FILE, which must
//                                   be new or empty unless --overwrite
//   draw-on-me --play FILE [--speed N] [--record FILE [--overwrite]]
//                                   the window, playing FILE's moves at N moves a second
//   draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]
//              [--gif OUT.gif [--frames N] [--fps F]]
//                                   no window: replays FILE's moves and writes the picture,
//                                   and the animation of the drawing
//   --show-query                    with the window or a replay: the pictures show the
//                                   query's work (app/form/query_view.h)
//   draw-on-me --help | --version
// A value may also follow its option after "=" (--png=OUT.png). FILE "-" is standard input
// for --replay and --play, and standard output for --record.

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace drawonme {

// A command line the program does not accept; the message says why.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct CommandLine {
    enum class Action { Window, Replay, Help, Version };

    // The animation's frame count is at most --frames, its speed --fps. A long drawing keeps
    // to a short, small file by default; the limits keep a GIF's delays exact (browsers show
    // delays under 2 centiseconds slower, and one lasts at most 655 seconds) and its making
    // bounded.
    static constexpr std::size_t kDefaultFrames = 240;
    static constexpr std::size_t kMaxFrames = 10000;
    static constexpr double kDefaultFps = 25;
    static constexpr double kMinFps = 0.1;
    static constexpr double kMaxFps = 50;
    // The window plays at most a million moves a second: far faster than any picture follows.
    static constexpr double kDefaultSpeed = 100;
    static constexpr double kMinSpeed = 0.1;
    static constexpr double kMaxSpeed = 1'000'000;

    Action action = Action::Window;
    std::optional<std::string> record;  // Window: the file to record to
    bool overwrite = false;             // Window: --record may replace what its file holds
    std::optional<std::string> play;    // Window: the event file to play
    double speed = kDefaultSpeed;       // Window: moves a second when playing
    std::string replay;                 // Replay: the event file
    std::optional<std::string> png;     // Replay: the pictures to write
    std::optional<std::string> svg;
    std::optional<std::string> gif;  // Replay: the animation to write
    std::size_t frames = kDefaultFrames;
    double fps = kDefaultFps;
    bool showQuery = false;  // Window and Replay
};

// Reads the arguments after the program's name. Throws UsageError.
[[nodiscard]] CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The usage lines, and the whole help text.
extern const std::string_view kUsage;
extern const std::string_view kHelp;

}  // namespace drawonme
