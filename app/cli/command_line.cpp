/*
 * Turns the program's arguments into a CommandLine, driven by the single table kOptions. The type
 * of each entry's member-pointer target decides how its text is read: a bool is a switch, an
 * arithmetic type a number within limits, QuerySize or CellSize a WxH size, StructureKind a name,
 * and a string a file name. parseCommandLine first collects each option's text into one slot per
 * table entry and checks how the options combine. Only then does store() read the values, in table
 * order. usageText and helpText are built from the same table, so a new entry shows up in parsing,
 * usage and help together.
 */
#include "app/cli/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/form/form1.h"

namespace drawonme {

namespace {

using Option = CommandLineOption;
using Use = CommandLineOption::Use;

// The order of this table is the order in which --help lists options, usage lines show them and
// store() runs. Every `with` must name an entry of this table, because the checks call find() on
// it and dereference the result without a null test.
const std::array kOptions = {
    Option{.name = "--play",
           .value = "FILE",
           .target = &CommandLine::play,
           .use = Use::Window,
           .help = "play FILE's moves in the window (- for stdin), then go on drawing"},
    Option{.name = "--speed",
           .value = "N",
           .target = &CommandLine::speed,
           .use = Use::Window,
           .with = "--play",
           .limits = {0.1, 1'000'000, "a number of moves a second"},
           .help = "N moves a second {limits}"},
    Option{.name = "--record",
           .value = "FILE",
           .target = &CommandLine::record,
           .use = Use::Window,
           .help = "write every mouse move the drawing keeps to FILE as an event line\n"
                   "(- for stdout); with --play, the moves played too. FILE must be new\n"
                   "or empty, so that it holds this session alone"},
    Option{.name = "--overwrite",
           .target = &CommandLine::overwrite,
           .use = Use::Window,
           .with = "--record",
           .help = "replace what FILE holds"},
    Option{.name = "--replay",
           .value = "FILE",
           .target = &CommandLine::replay,
           .use = Use::Replay,
           .help = "replay FILE's events without a window (- for stdin), then write the\n"
                   "picture the window would show:"},
    Option{.name = "--png",
           .value = "OUT.png",
           .target = &CommandLine::png,
           .use = Use::Replay,
           .with = "--replay",
           .help = "as a PNG"},
    Option{.name = "--svg",
           .value = "OUT.svg",
           .target = &CommandLine::svg,
           .use = Use::Replay,
           .with = "--replay",
           .help = "as an SVG"},
    Option{.name = "--gif",
           .value = "OUT.gif",
           .target = &CommandLine::gif,
           .use = Use::Replay,
           .with = "--replay",
           .help = "as a GIF that shows the drawing grow and loops: the window after\n"
                   "evenly spaced moves, from the first to the last"},
    Option{.name = "--tree",
           .value = "OUT.svg",
           .target = &CommandLine::tree,
           .use = Use::Replay,
           .with = "--replay",
           .help = "and write the tree itself after the last move as an SVG diagram: the\n"
                   "root at the top, each node's quarters below it (NW, NE, SW, SE),\n"
                   "each with the number of points it holds itself"},
    // The limits keep a GIF's delays exact (browsers show delays under 2 centiseconds slower,
    // and one lasts at most 655 seconds) and its making bounded.
    Option{.name = "--frames",
           .value = "N",
           .target = &CommandLine::frames,
           .use = Use::Replay,
           .with = "--gif",
           .limits = {1, 10'000, "a whole number"},
           .help = "at most N frames in the GIF {limits}"},
    Option{.name = "--fps",
           .value = "F",
           .target = &CommandLine::fps,
           .use = Use::Replay,
           .with = "--gif",
           .limits = {0.1, 50, "a number"},
           .help = "F frames a second in the GIF {limits}; the last\n"
                   "frame stays 2 seconds longer"},
    Option{.name = "--structure",
           .value = "NAME",
           .target = &CommandLine::structure,
           .use = Use::Replay,
           .with = "--replay",
           .help = "draw the pictures of NAME instead of this quadtree, on the same points:\n"
                   "point-quadtree (the textbook one: each node holds one point and\n"
                   "divides its region into four at it), kd-tree (each node divides its\n"
                   "region in two, on x and y in turn) or grid (cells of --cell);\n"
                   "quadtree is the default"},
    Option{.name = "--cell",
           .value = "WxH",
           .target = &CommandLine::cell,
           .use = Use::Replay,
           .with = "--replay",
           .help = "with --structure grid or --report, cut the grid's cells W x H whole\n"
                   "pixels from the top-left corner (4x4 to 641x481, default 40x30)"},
    Option{.name = "--report",
           .value = "FILE",
           .target = &CommandLine::report,
           .use = Use::Replay,
           .with = "--replay",
           .help = "write to FILE (- for stdout) one line for each structure after the\n"
                   "last move: quadtree, point-quadtree, kd-tree, grid and the plain\n"
                   "list, each with its points, nodes and depth, the work of the last\n"
                   "move's query (nodes visited, points tested and found) and the stored\n"
                   "point nearest to it"},
    Option{.name = "--show-query",
           .target = &FormSettings::showQuery,
           .use = Use::Both,
           .help = "in the window and the pictures, show the query's work over each\n"
                   "picture: the nodes it visited (green boxes), the search box (blue)\n"
                   "and the points it tested but did not find (purple), with a legend"},
    Option{.name = "--capacity",
           .value = "N",
           .target = &FormSettings::capacity,
           .use = Use::Both,
           .limits = {1, FormSettings::kMaxCapacity, "a whole number"},
           .help = "build the tree with nodes that hold N points before they split\n"
                   "{limits}"},
    Option{.name = "--query-size",
           .value = "WxH",
           .target = &FormSettings::querySize,
           .use = Use::Both,
           .help = "search a box of W x H whole pixels around the cursor (1x1 to\n"
                   "641x481, default 80x60)"},
    Option{.name = "--nearest",
           .target = &FormSettings::nearest,
           .use = Use::Both,
           .help = "find the stored point nearest to the cursor, ring it (brown) and show\n"
                   "the search's work: the nodes it visited (green), those it skipped\n"
                   "(grey) and the points it tested (purple), with a legend; a replay\n"
                   "needs a picture to show it in"},
    Option{.name = "--show-depth",
           .target = &FormSettings::showDepth,
           .use = Use::Both,
           .help = "in the window and the pictures, shade each box by its depth, from\n"
                   "pale yellow at the root (depth 0) to dark blue at depth 8 and\n"
                   "deeper, with a legend"},
    Option{.name = "--hide-points",
           .target = &FormSettings::hidePoints,
           .use = Use::Both,
           .with = "--show-depth",
           .help = "leave out the stored points' circles (the points found stay red)"},
    Option{.name = "--help",
           .target = CommandLine::Action::Help,
           .use = Use::Alone,
           .help = "show this help"},
    Option{.name = "--version",
           .target = CommandLine::Action::Version,
           .use = Use::Alone,
           .help = "show the version"},
};

// Written after "usage: " in each usage line; its length also sets how far wrapped usage lines are
// indented.
constexpr std::string_view kProgram = "draw-on-me";

// Finds an option by exact, linear comparison, so "--png=a.png" must be split at '=' before the
// lookup. Returns nullptr for an unknown name.
const Option* find(std::string_view name) {
    const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                     [name](const Option& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// The entry's position in kOptions, used to index the parser's `given` slots. It is meaningful
// only for references into kOptions, such as those find() returns.
std::size_t indexOf(const Option& option) {
    return static_cast<std::size_t>(&option - kOptions.data());
}

// The object a member pointer of a target points into.
CommandLine& owner(CommandLine& line, auto CommandLine::*) {
    return line;
}
// Overload resolution on the member pointer's class routes FormSettings targets to line.settings.
// This lets store() and limitsText() write or read both kinds of target with the same code.
FormSettings& owner(CommandLine& line, auto FormSettings::*) {
    return line.settings;
}

// The primary template is left undefined, so only member-pointer types can be passed to the traits
// below.
template <class Target>
struct MemberOf;
template <class Value, class Owner>
struct MemberOf<Value Owner::*> {
    using type = Value;
};

template <class Target>
constexpr bool kIsSwitch = std::is_same_v<typename MemberOf<Target>::type, bool>;
template <class Target>
constexpr bool kIsSize = std::is_same_v<typename MemberOf<Target>::type, FormSettings::QuerySize>;
template <class Target>
constexpr bool kIsCells = std::is_same_v<typename MemberOf<Target>::type, CellSize>;
template <class Target>
constexpr bool kIsName = std::is_same_v<typename MemberOf<Target>::type, StructureKind>;
// bool is arithmetic too, so it has to be excluded here. Otherwise a switch would also count as a
// number.
template <class Target>
constexpr bool kIsNumber =
    std::is_arithmetic_v<typename MemberOf<Target>::type> && !kIsSwitch<Target>;

// An Action counts as a switch, so --help and --version reject "=value" and never consume the next
// argument.
bool isSwitch(const Option& option) {
    return std::visit(
        [](auto target) {
            if constexpr (std::is_same_v<decltype(target), CommandLine::Action>) {
                return true;
            } else {
                return kIsSwitch<decltype(target)>;
            }
        },
        option.target);
}

// Used only to choose the "needs a number" message when a value is missing.
bool isNumber(const Option& option) {
    return std::visit(
        [](auto target) {
            if constexpr (std::is_same_v<decltype(target), CommandLine::Action>) {
                return false;
            } else {
                return kIsNumber<decltype(target)>;
            }
        },
        option.target);
}

// A limit or default as the help shows it: whole numbers in full (1000000), others shortest.
std::string numberText(double value) {
    // Whole values print as integers, so the limit 1'000'000 shows as "1000000" rather than an
    // exponent form. Other values such as 0.1 take to_chars' shortest form.
    if (std::abs(value) < 1e15 && value == std::floor(value)) {
        return std::to_string(static_cast<long long>(value));
    }
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    // If to_chars fails, the text is empty instead of holding partial characters.
    return std::string(text.data(), error == std::errc() ? end : text.data());
}

// Reads a number in full; "+5", " 5", "0x19" and the like are none.
template <class Number>
bool readNumber(std::string_view text, Number& value) {
    // The whole text must be consumed, so "5x" and "" fail. An integer out of long long's range
    // also fails, because from_chars reports an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Both query sizes and grid cells share the WxH syntax and the "needs a size WxH" message.
bool isSize(const Option& option) {
    return std::visit(
        [](auto target) {
            if constexpr (std::is_same_v<decltype(target), CommandLine::Action>) {
                return false;
            } else {
                return kIsSize<decltype(target)> || kIsCells<decltype(target)>;
            }
        },
        option.target);
}

// "WxH": two whole numbers joined by an x, from minimum x minimum to the client area.
template <class Size>
Size readSize(const Option& option, std::string_view text, std::int32_t minimum) {
    // The split happens at the first 'x'. For "80x60", width is 80 and height 60. "80x60x2" fails
    // because "60x2" is not a whole number, and "x60" fails on its empty width.
    const std::size_t x = text.find('x');
    long long width = 0;
    long long height = 0;
    // The bounds are compared as long long before narrowing, so the casts below see only values
    // between minimum and the client area's size.
    if (x == std::string_view::npos || !readNumber(text.substr(0, x), width) ||
        !readNumber(text.substr(x + 1), height) || width < minimum || width > Form1::kClientWidth ||
        height < minimum || height > Form1::kClientHeight) {
        const std::string least = std::to_string(minimum);
        throw UsageError(std::string(option.name) + " takes WxH, whole pixels from " + least + "x" +
                         least + " to " + std::to_string(Form1::kClientWidth) + "x" +
                         std::to_string(Form1::kClientHeight) + ", not \"" + std::string(text) +
                         "\"");
    }
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

// The names --structure takes: every structure's but the list's, which has no picture of its
// own beside the points.
std::string structureNames() {
    // This text must match what readStructure accepts; it appears in both the missing-value and
    // the bad-name errors.
    return "quadtree, point-quadtree, kd-tree or grid";
}

StructureKind readStructure(const Option& option, std::string_view text) {
    const std::optional<StructureKind> kind = structureNamed(text);
    // The list has a name that structureNamed knows, but it is rejected here because it has no
    // picture to draw.
    if (!kind || *kind == StructureKind::List) {
        throw UsageError(std::string(option.name) + " takes " + structureNames() + ", not \"" +
                         std::string(text) + "\"");
    }
    return *kind;
}

// Stores the option's value (its text; empty for a switch) in `line`.
void store(const Option& option, std::string_view text, CommandLine& line) {
    // The branch order matters. Action comes first, then bool (before the number test), then the
    // two size kinds and the structure name, and then numbers. Whatever is left, a plain or
    // optional string, takes the text as given.
    std::visit(
        [&](auto target) {
            using Target = decltype(target);
            if constexpr (std::is_same_v<Target, CommandLine::Action>) {
                line.action = target;
            } else if constexpr (kIsSwitch<Target>) {
                owner(line, target).*target = true;
            } else if constexpr (kIsSize<Target>) {
                owner(line, target).*target = readSize<FormSettings::QuerySize>(option, text, 1);
            } else if constexpr (kIsCells<Target>) {
                owner(line, target).*target = readSize<CellSize>(option, text, CellSize::kMin);
            } else if constexpr (kIsName<Target>) {
                owner(line, target).*target = readStructure(option, text);
            } else if constexpr (kIsNumber<Target>) {
                using Value = typename MemberOf<Target>::type;
                using Read = std::conditional_t<std::is_integral_v<Value>, long long, double>;
                Read value = 0;
                // Written so that NaN fails too.
                if (!readNumber(text, value) ||
                    !(static_cast<double>(value) >= option.limits.min &&
                      static_cast<double>(value) <= option.limits.max)) {
                    // For example, "--frames 0" fails because 0 < 1, and gives: --frames takes a
                    // whole number from 1 to 10000, not "0".
                    throw UsageError(
                        std::string(option.name) + " takes " + std::string(option.limits.what) +
                        " from " + numberText(option.limits.min) + " to " +
                        numberText(option.limits.max) + ", not \"" + std::string(text) + "\"");
                }
                // The range check above has already kept the value inside the option's limits
                // before this cast to the member's type.
                owner(line, target).*target = static_cast<Value>(value);
            } else {
                owner(line, target).*target = std::string(text);
            }
        },
        option.target);
}

// "(MIN to MAX, default D)" of a number option.
std::string limitsText(const Option& option) {
    // Defaults come from a default-constructed CommandLine, so the help always shows the member
    // initializers. For --fps this gives "(0.1 to 50, default 25)".
    CommandLine defaults;
    std::string text = "(";
    text += numberText(option.limits.min);
    text += " to ";
    text += numberText(option.limits.max);
    text += ", default ";
    std::visit(
        [&](auto target) {
            if constexpr (!std::is_same_v<decltype(target), CommandLine::Action>) {
                if constexpr (kIsNumber<decltype(target)>) {
                    text += numberText(static_cast<double>(owner(defaults, target).*target));
                }
            }
        },
        option.target);
    return text + ")";
}

// "[--gif OUT.gif [--frames N] [--fps F]]": the option, its value and the options it goes with.
std::string usageOf(const Option& option) {
    // The function recurses through `with`, so options that depend on dependent options nest.
    // --gif gives "[--gif OUT.gif [--frames N] [--fps F]]".
    std::string text(option.name);
    if (!option.value.empty()) {
        text += ' ';
        text += option.value;
    }
    for (const Option& inner : kOptions) {
        if (inner.with == option.name) {
            text += ' ' + usageOf(inner);
        }
    }
    text.insert(text.begin(), '[');
    return text + ']';
}

// One usage line of a use: its options, wrapped so that no line is wider than kWidth.
std::string usageLine(std::string_view start, Use use) {
    // Options that have a `with` are skipped here because their parent's item already shows them.
    // Both-use options appear on the window line and the replay line alike.
    std::vector<std::string> items;
    for (const Option& option : kOptions) {
        if (!option.with.empty() || (option.use != use && option.use != Use::Both)) {
            continue;
        }
        // Among replay options only --replay has no `with`, so it is the one written unbracketed.
        // Its dependents (--png, --gif with its own, --structure and so on) follow as separate
        // items.
        if (option.use == Use::Replay) {
            // The replay's own option names the use: not optional, and the options that go
            // with it follow as items of their own.
            items.push_back(std::string(option.name) + ' ' + std::string(option.value));
            for (const Option& inner : kOptions) {
                if (inner.with == option.name) {
                    items.push_back(usageOf(inner));
                }
            }
        } else {
            items.push_back(usageOf(option));
        }
    }
    constexpr std::size_t kWidth = 90;
    const std::string indent(start.size() + kProgram.size(), ' ');
    std::string text = std::string(start) + std::string(kProgram);
    std::size_t lineStart = 0;
    for (const std::string& item : items) {
        // `text.size() - lineStart` is the current line's length. If a space plus the item would
        // pass 90 columns, the line breaks and the next one is indented to align under the first
        // option. An item wider than that still goes whole on its own line.
        if (text.size() - lineStart + 1 + item.size() > kWidth) {
            text += '\n';
            lineStart = text.size();
            text += indent;
        }
        text += ' ' + item;
    }
    return text + '\n';
}

const std::string_view kAbout =
    "Opens the window \"Draw on me\": drag with a mouse button held to store points in a\n"
    "quadtree; the points near the cursor are drawn in red. Keys: Space plays or pauses the\n"
    "moves, Left and Right step back and forward, Home and End go to the first and last move.\n";

const std::string_view kDetails =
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

// An option's lines in the help: its name and value, then its help from the column 18 (20
// for an option that goes with another).
std::string helpOf(const Option& option) {
    // Dependent options start their help two columns further right, matching their deeper indent
    // in the list.
    const std::size_t column = option.with.empty() ? 18 : 20;
    std::string name = "  " + std::string(option.name);
    if (!option.value.empty()) {
        name += ' ';
        name += option.value;
    }
    // The name is padded to the help column, but always gets at least one space. "  --query-size
    // WxH" is 18 characters, which already reaches column 18, so it becomes 19.
    name.resize(std::max(column, name.size() + 1), ' ');
    std::string help(option.help);
    // Only the first "{limits}" is replaced.
    if (const std::size_t at = help.find("{limits}"); at != std::string::npos) {
        help.replace(at, std::string_view("{limits}").size(), limitsText(option));
    }
    std::string text = name;
    // Each '\n' in the help is followed by the column's width of spaces, so continuation lines
    // align under the first.
    for (const char c : help) {
        text += c;
        if (c == '\n') {
            text += std::string(column, ' ');
        }
    }
    return text + '\n';
}

// Another structure's pictures have none of the quadtree's own views, and the settings of
// a structure not drawn count only in the report.
void requireStructureOptionsFit(const std::vector<std::optional<std::string_view>>& given,
                                StructureKind structure) {
    // Every name passed in must exist in kOptions, because find() is dereferenced.
    const auto isGiven = [&](std::string_view name) {
        return given[indexOf(*find(name))].has_value();
    };
    const std::string_view drawn = structureName(structure);
    const bool reporting = isGiven("--report");
    // When another structure is drawn, the quadtree-only views are refused outright. --capacity is
    // still allowed with --report, because the report builds the quadtree too.
    if (structure != StructureKind::QuadTree) {
        for (const std::string_view view :
             {"--show-query", "--nearest", "--show-depth", "--tree"}) {
            if (isGiven(view)) {
                throw UsageError(std::string(view) + " shows the quadtree's own work and " +
                                 "cannot go with --structure " + std::string(drawn));
            }
        }
        if (isGiven("--capacity") && !reporting) {
            throw UsageError("--capacity builds the quadtree: with --structure " +
                             std::string(drawn) + " it needs --report");
        }
    }
    // This also holds for the default quadtree: --cell alone is refused there, because no grid
    // would use it.
    if (isGiven("--cell") && structure != StructureKind::Grid && !reporting) {
        throw UsageError("--cell cuts the grid's cells: it needs --structure grid or --report");
    }
}

}  // namespace

// The span views the static table, so it stays valid for the program's whole run.
std::span<const CommandLineOption> commandLineOptions() noexcept {
    return kOptions;
}

// The parser works in two passes. The loop below only records each option's raw text and catches
// unknown, valueless or repeated options. The checks after it look at how options combine before
// any value is converted.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    // Each option's text as given (empty for a switch), in the table's order.
    std::vector<std::optional<std::string_view>> given(kOptions.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "--option=value" is the option with its value attached.
        const std::string_view argument = arguments[i];
        // Only arguments starting with "--" are split, and only at the first '='. "--png=a=b.png"
        // gives the name "--png" and the value "a=b.png".
        const std::size_t equals = argument.find('=');
        const bool hasValue = argument.starts_with("--") && equals != std::string_view::npos;
        const std::string_view name = hasValue ? argument.substr(0, equals) : argument;
        const Option* const option = find(name);
        if (option == nullptr) {
            // "-x" is reported as an unknown option, while "-" or a bare word is an unexpected
            // argument.
            throw UsageError(name.starts_with("-") && name != "-"
                                 ? "unknown option " + std::string(name)
                                 : "unexpected argument " + std::string(argument));
        }
        std::string_view value;
        if (isSwitch(*option)) {
            if (hasValue) {
                throw UsageError(std::string(name) + " takes no value");
            }
        } else {
            if (hasValue) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                value = arguments[++i];
            }
            if (value.empty()) {
                throw UsageError(std::string(name) + (isNumber(*option) ? " needs a number"
                                                      : isSize(*option) ? " needs a size WxH"
                                                      : name == "--structure"
                                                          ? " needs a name: " + structureNames()
                                                          : " needs a file name"));
            }
        }
        // --help and --version return at once, and later arguments are not looked at. Earlier ones
        // have already been checked, so "--bogus --help" still throws.
        if (std::holds_alternative<CommandLine::Action>(option->target)) {
            store(*option, value, line);
            return line;
        }
        std::optional<std::string_view>& slot = given[indexOf(*option)];
        // A repeated option is an error even when both copies give the same value.
        if (slot) {
            throw UsageError(std::string(name) + " given twice");
        }
        slot = value;
    }

    const auto isGiven = [&](std::string_view name) { return given[indexOf(*find(name))]; };
    const bool replaying = isGiven("--replay").has_value();
    for (const Option& option : kOptions) {
        // Each dependency is checked on its own. "--frames 5 --gif a.gif" without --replay fails
        // on --gif's own need for --replay.
        if (given[indexOf(option)] && !option.with.empty() && !isGiven(option.with)) {
            throw UsageError(std::string(option.name) + " needs " + std::string(option.with));
        }
    }
    // Window options that have a `with` (--speed, --overwrite) need no check here: their parent
    // would already be refused.
    for (const Option& option : kOptions) {
        if (given[indexOf(option)] && option.use == Use::Window && option.with.empty() &&
            replaying) {
            throw UsageError(std::string(option.name) + " and --replay cannot be used together");
        }
    }
    if (replaying && isGiven("--nearest") && !isGiven("--png") && !isGiven("--svg") &&
        !isGiven("--gif")) {
        throw UsageError("--nearest with --replay needs --png, --svg or --gif to show it in");
    }
    const std::optional<std::string_view> play = isGiven("--play");
    const std::optional<std::string_view> record = isGiven("--record");
    // "-" is allowed for both, because it means standard input to --play and standard output to
    // --record.
    if (play && record && *play == *record && *play != "-") {
        throw UsageError("--play and --record name the same file");
    }
    // Values are converted only now, in table order, so a combination error is reported before a
    // bad number or size. --structure is stored here before requireStructureOptionsFit reads
    // line.structure.
    for (const Option& option : kOptions) {
        if (const std::optional<std::string_view>& text = given[indexOf(option)]) {
            store(option, *text, line);
        }
    }
    requireStructureOptionsFit(given, line.structure);
    // Every path that reaches this point decides between Window and Replay by whether --replay was
    // given.
    line.action = replaying ? CommandLine::Action::Replay : CommandLine::Action::Window;
    return line;
}

std::string usageText() {
    // The second prefix is as wide as "usage: ", so the two lines' program names line up.
    return usageLine("usage: ", Use::Window) + usageLine("       ", Use::Replay);
}

std::string helpText() {
    // The usage lines come first, then the description, each option's entry in table order, and
    // the closing details.
    std::string text = usageText() + '\n' + std::string(kAbout) + '\n';
    for (const Option& option : kOptions) {
        text += helpOf(option);
    }
    return text + '\n' + std::string(kDetails);
}

}  // namespace drawonme
