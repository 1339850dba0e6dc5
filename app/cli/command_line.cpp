#include "app/cli/command_line.h"

#include <array>
#include <charconv>
#include <system_error>
#include <utility>

namespace drawonme {

const std::string_view kUsage =
    "usage: draw-on-me [--play FILE [--speed N]] [--record FILE [--overwrite]] [--show-query]\n"
    "       draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]\n"
    "                  [--gif OUT.gif [--frames N] [--fps F]] [--show-query]\n";

const std::string_view kHelp =
    "usage: draw-on-me [--play FILE [--speed N]] [--record FILE [--overwrite]] [--show-query]\n"
    "       draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]\n"
    "                  [--gif OUT.gif [--frames N] [--fps F]] [--show-query]\n"
    "\n"
    "Opens the window \"Draw on me\": drag with a mouse button held to store points in a\n"
    "quadtree; the points near the cursor are drawn in red. Keys: Space plays or pauses the\n"
    "moves, Left and Right step back and forward, Home and End go to the first and last move.\n"
    "\n"
    "  --play FILE     play FILE's moves in the window (- for stdin), then go on drawing\n"
    "  --speed N         N moves a second (0.1 to 1000000, default 100)\n"
    "  --record FILE   write every mouse move the drawing keeps to FILE as an event line\n"
    "                  (- for stdout); with --play, the moves played too. FILE must be new\n"
    "                  or empty, so that it holds this session alone\n"
    "  --overwrite       replace what FILE holds\n"
    "  --replay FILE   replay FILE's events without a window (- for stdin), then write the\n"
    "                  picture the window would show:\n"
    "  --png OUT.png     as a PNG\n"
    "  --svg OUT.svg     as an SVG\n"
    "  --gif OUT.gif     as a GIF that shows the drawing grow and loops: the window after\n"
    "                    evenly spaced moves, from the first to the last\n"
    "  --frames N        at most N frames in the GIF (1 to 10000, default 240)\n"
    "  --fps F           F frames a second in the GIF (0.1 to 50, default 25); the last\n"
    "                    frame stays 2 seconds longer\n"
    "  --show-query    in the window and the pictures, show the query's work over each\n"
    "                  picture: the nodes it visited (green boxes), the search box (blue)\n"
    "                  and the points it tested but did not find (purple), with a legend\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "\n"
    "Event file: one move a line, \"x y button [shift]\" separated by spaces or tabs; x and y\n"
    "in client pixels, button the sum of the buttons held (left 1, right 2, middle 4), shift\n"
    "the sum of the keys held (Shift 1, Ctrl 2, Alt 4). # starts a comment.\n"
    "\n"
    "A line may be at most 4 MiB long.\n"
    "\n"
    "The files named must be distinct: no picture may be the event file or another picture.\n"
    "Pictures are written in full beside their names, then all renamed into place; should\n"
    "one fail, none is changed. A pipe or device is written directly, after the files are\n"
    "ready. Interrupted, the program leaves no file of its own behind.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or the program failed,\n"
    "2 a usage error or a bad event file, 128 + N ended by signal N.\n";

namespace {

// Splits "--option=value" into the option and its value.
struct Argument {
    std::string_view option;
    std::optional<std::string_view> attached;
};

Argument split(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string_view::npos) {
        return {argument, std::nullopt};
    }
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::size_t frameCount(std::string_view text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > CommandLine::kMaxFrames) {
        throw UsageError("--frames takes a whole number from 1 to 10000, not \"" +
                         std::string(text) + "\"");
    }
    return static_cast<std::size_t>(value);
}

double framesPerSecond(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written so that NaN fails too.
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= CommandLine::kMinFps && value <= CommandLine::kMaxFps)) {
        throw UsageError("--fps takes a number from 0.1 to 50, not \"" + std::string(text) + "\"");
    }
    return value;
}

double movesPerSecond(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= CommandLine::kMinSpeed && value <= CommandLine::kMaxSpeed)) {
        throw UsageError("--speed takes a number of moves a second from 0.1 to 1000000, not \"" +
                         std::string(text) + "\"");
    }
    return value;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    std::optional<std::string_view> frames;
    std::optional<std::string_view> fps;
    std::optional<std::string_view> speed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto [option, attached] = split(arguments[i]);
        if (option == "--help" || option == "--version") {
            if (attached) {
                throw UsageError(std::string(option) + " takes no value");
            }
            line.action =
                option == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
            return line;
        }
        if (option == "--show-query") {
            if (attached) {
                throw UsageError("--show-query takes no value");
            }
            if (line.showQuery) {
                throw UsageError("--show-query given twice");
            }
            line.showQuery = true;
            continue;
        }
        if (option == "--overwrite") {
            if (attached) {
                throw UsageError("--overwrite takes no value");
            }
            line.overwrite = true;
            continue;
        }
        std::optional<std::string>* file = nullptr;
        std::optional<std::string_view>* number = nullptr;
        if (option == "--record") {
            file = &line.record;
        } else if (option == "--play") {
            file = &line.play;
        } else if (option == "--png") {
            file = &line.png;
        } else if (option == "--svg") {
            file = &line.svg;
        } else if (option == "--gif") {
            file = &line.gif;
        } else if (option == "--frames") {
            number = &frames;
        } else if (option == "--fps") {
            number = &fps;
        } else if (option == "--speed") {
            number = &speed;
        }
        const bool isReplay = option == "--replay";
        if (file == nullptr && number == nullptr && !isReplay) {
            throw UsageError(option.starts_with("-") && option != "-"
                                 ? "unknown option " + std::string(option)
                                 : "unexpected argument " + std::string(arguments[i]));
        }
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            value = arguments[++i];
        }
        if (value.empty()) {
            throw UsageError(std::string(option) +
                             (number != nullptr ? " needs a number" : " needs a file name"));
        }
        if (isReplay) {
            if (!line.replay.empty()) {
                throw UsageError("--replay given twice");
            }
            line.replay = value;
            continue;
        }
        if (number != nullptr ? number->has_value() : file->has_value()) {
            throw UsageError(std::string(option) + " given twice");
        }
        if (number != nullptr) {
            *number = value;
        } else {
            *file = std::string(value);
        }
    }

    const bool replaying = !line.replay.empty();
    if (replaying && line.record) {
        throw UsageError("--record and --replay cannot be used together");
    }
    if (line.overwrite && !line.record) {
        throw UsageError("--overwrite needs --record");
    }
    if (replaying && line.play) {
        throw UsageError("--play and --replay cannot be used together");
    }
    if (line.play && line.record && *line.play == *line.record && *line.play != "-") {
        throw UsageError("--play and --record name the same file");
    }
    if (speed && !line.play) {
        throw UsageError("--speed needs --play");
    }
    const std::array<std::pair<const char*, const std::optional<std::string>*>, 3> outputs = {
        {{"--png", &line.png}, {"--svg", &line.svg}, {"--gif", &line.gif}}};
    for (const auto& [name, path] : outputs) {
        if (path->has_value() && !replaying) {
            throw UsageError(std::string(name) + " needs --replay");
        }
    }
    if ((frames || fps) && !line.gif) {
        throw UsageError(std::string(frames ? "--frames" : "--fps") + " needs --gif");
    }
    if (frames) {
        line.frames = frameCount(*frames);
    }
    if (fps) {
        line.fps = framesPerSecond(*fps);
    }
    if (speed) {
        line.speed = movesPerSecond(*speed);
    }
    line.action = replaying ? CommandLine::Action::Replay : CommandLine::Action::Window;
    return line;
}

}  // namespace drawonme
