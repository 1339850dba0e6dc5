#pragma once

// The program's command line, from one table of its options (commandLineOptions()): the
// parser, the usage lines and --help all come from it, and each default is the one of
// CommandLine's member that the option sets. In short:
//   draw-on-me [--play FILE [--speed N]] [--record FILE [--overwrite]] [--show-query]
//              [--capacity N] [--query-size WxH] [--nearest]
//                                   the window; --record writes every mouse move to FILE
//   draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]
//              [--gif OUT.gif [--frames N] [--fps F]] [--structure NAME] [--cell WxH]
//              [--report FILE] [--show-query] [--capacity N] [--query-size WxH] [--nearest]
//                                   no window: replays FILE's moves and writes the picture,
//                                   and the animation of the drawing, of the quadtree or of
//                                   another structure, and the report of every structure
//   draw-on-me --help | --version
// A value may also follow its option after "=" (--png=OUT.png). FILE "-" is standard input
// for --replay and --play, and standard output for --record.
//
// A new option is one entry in the table (command_line.cpp) and the member it sets: in
// CommandLine, or in FormSettings when the form draws with it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "app/form/form_settings.h"
#include "app/timeline/timeline.h"
#include "structures/structure.h"

namespace drawonme {

// A command line the program does not accept; the message says why.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct CommandLine {
    enum class Action { Window, Replay, Help, Version };

    Action action = Action::Window;
    std::optional<std::string> record;       // Window: the file to record to
    bool overwrite = false;                  // Window: --record may replace what its file holds
    std::optional<std::string> play;         // Window: the event file to play
    double speed = Timeline::kDefaultSpeed;  // Window: moves a second when playing
    std::string replay;                      // Replay: the event file
    std::optional<std::string> png;          // Replay: the pictures to write
    std::optional<std::string> svg;
    std::optional<std::string> gif;   // Replay: the animation to write
    std::optional<std::string> tree;  // Replay: the tree view to write, as SVG
    // Replay: the structure the pictures show, the grid's cells, and the report of every
    // structure ("-" for standard output).
    StructureKind structure = StructureKind::QuadTree;
    CellSize cell{};
    std::optional<std::string> report;
    // A long drawing keeps to a short, small animation by default.
    std::size_t frames = 240;
    double fps = 25;
    FormSettings settings;  // Window and Replay: what the form draws with
};

// One option of the command line.
struct CommandLineOption {
    // Where the option's value goes; the member's type says how its text is read: a bool is a
    // switch that takes no value, a string a file name, an integer a whole number and a double
    // a number within `limits`. An Action is --help or --version, which stop the reading.
    // A QuerySize is read as WxH, whole pixels within the client area, a CellSize as WxH
    // within its limits, and a StructureKind by the structure's name.
    using Target =
        std::variant<CommandLine::Action, bool CommandLine::*, bool FormSettings::*,
                     std::optional<std::string> CommandLine::*, std::string CommandLine::*,
                     std::size_t CommandLine::*, double CommandLine::*,
                     std::int32_t FormSettings::*, FormSettings::QuerySize FormSettings::*,
                     CellSize CommandLine::*, StructureKind CommandLine::*>;
    // The use it goes with: the window, a replay, both, or neither (--help, --version).
    enum class Use { Window, Replay, Both, Alone };
    // A number's range and what the error calls it ("a whole number").
    struct Limits {
        double min = 0;
        double max = 0;
        std::string_view what{};
    };

    std::string_view name;     // "--speed"
    std::string_view value{};  // "N" in the usage and the help; empty for a switch
    Target target;
    Use use = Use::Both;
    // The option this one needs and goes with ("--play" for --speed); shown inside its
    // brackets and below it. A window option without one cannot go with --replay.
    std::string_view with{};
    Limits limits{};
    // The help's lines after the option's name, '\n' between them; "{limits}" stands for
    // "(MIN to MAX, default D)".
    std::string_view help;
};

// The options, in the order --help lists them.
[[nodiscard]] std::span<const CommandLineOption> commandLineOptions() noexcept;

// Reads the arguments after the program's name. Throws UsageError.
[[nodiscard]] CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The usage lines, which a usage error shows; the whole help text, which starts with them.
[[nodiscard]] std::string usageText();
[[nodiscard]] std::string helpText();

}  // namespace drawonme
