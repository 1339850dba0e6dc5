#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawonme {
namespace {

using Action = CommandLine::Action;

CommandLine parse(const std::vector<std::string_view>& arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, AcceptedForms) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::optional<std::string> record;
        std::string replay;
        std::optional<std::string> png;
        std::optional<std::string> svg;
    };
    const std::vector<Case> cases = {
        {{}, Action::Window, {}, "", {}, {}},
        {{"--record", "moves.events"}, Action::Window, "moves.events", "", {}, {}},
        {{"--record=-"}, Action::Window, "-", "", {}, {}},
        {{"--replay", "-"}, Action::Replay, {}, "-", {}, {}},
        {{"--replay", "in", "--png", "a.png"}, Action::Replay, {}, "in", "a.png", {}},
        {{"--svg", "a.svg", "--replay", "in", "--png=a.png"},
         Action::Replay,
         {},
         "in",
         "a.png",
         "a.svg"},
        {{"--replay", "-in", "--png", "-out.png"}, Action::Replay, {}, "-in", "-out.png", {}},
        {{"--help"}, Action::Help, {}, "", {}, {}},
        {{"--replay", "in", "--version"}, Action::Version, {}, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::Help || c.action == Action::Version) {
            continue;
        }
        EXPECT_EQ(line.record, c.record);
        EXPECT_EQ(line.replay, c.replay);
        EXPECT_EQ(line.png, c.png);
        EXPECT_EQ(line.svg, c.svg);
    }
}

TEST(CommandLine, UsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-r"}, "unknown option -r"},
        {{"moves.events"}, "unexpected argument moves.events"},
        {{"--replay", "a", "b"}, "unexpected argument b"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay"}, "--replay needs a file name"},
        {{"--replay="}, "--replay needs a file name"},
        {{"--replay", "in", "--png"}, "--png needs a file name"},
        {{"--replay", "in", "--png", "--svg", "b.svg"}, "--png needs a file name"},
        {{"--replay", "a", "--replay", "b"}, "--replay given twice"},
        {{"--replay", "in", "--svg", "a", "--svg", "b"}, "--svg given twice"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--png", "a.png"}, "--png needs --replay"},
        {{"--record", "r", "--svg", "a.svg"}, "--svg needs --replay"},
        {{"--replay", "in", "--png", "same", "--svg", "same"},
         "--png and --svg name the same file"},
        {{"--help=yes"}, "--help takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            (void)parse(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace drawonme
