#include "app/cli/command_line.h"

namespace drawonme {

const std::string_view kUsage =
    "usage: draw-on-me [--record FILE]\n"
    "       draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]\n";

const std::string_view kHelp =
    "usage: draw-on-me [--record FILE]\n"
    "       draw-on-me --replay FILE [--png OUT.png] [--svg OUT.svg]\n"
    "\n"
    "Opens the window \"Draw on me\": drag with a mouse button held to store points in a\n"
    "quadtree; the points near the cursor are drawn in red.\n"
    "\n"
    "  --record FILE   append every mouse move to FILE as an event line (- for stdout)\n"
    "  --replay FILE   replay FILE's events without a window (- for stdin), then write the\n"
    "                  picture the window would show:\n"
    "  --png OUT.png     as a PNG\n"
    "  --svg OUT.svg     as an SVG\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "\n"
    "Event file: one move a line, \"x y button [shift]\" separated by spaces or tabs; x and y\n"
    "in client pixels, button the sum of the buttons held (left 1, right 2, middle 4), shift\n"
    "the sum of the keys held (Shift 1, Ctrl 2, Alt 4). # starts a comment.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or the program failed,\n"
    "2 a usage error or a bad event file.\n";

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

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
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
        std::optional<std::string>* target = nullptr;
        if (option == "--record") {
            target = &line.record;
        } else if (option == "--png") {
            target = &line.png;
        } else if (option == "--svg") {
            target = &line.svg;
        }
        const bool isReplay = option == "--replay";
        if (target == nullptr && !isReplay) {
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
            throw UsageError(std::string(option) + " needs a file name");
        }
        if (isReplay) {
            if (!line.replay.empty()) {
                throw UsageError("--replay given twice");
            }
            line.replay = value;
            continue;
        }
        if (target->has_value()) {
            throw UsageError(std::string(option) + " given twice");
        }
        *target = std::string(value);
    }

    const bool replaying = !line.replay.empty();
    if (replaying && line.record) {
        throw UsageError("--record and --replay cannot be used together");
    }
    if (!replaying && (line.png || line.svg)) {
        throw UsageError(std::string(line.png ? "--png" : "--svg") + " needs --replay");
    }
    if (line.png && line.svg && *line.png == *line.svg) {
        throw UsageError("--png and --svg name the same file");
    }
    line.action = replaying ? CommandLine::Action::Replay : CommandLine::Action::Window;
    return line;
}

}  // namespace drawonme
