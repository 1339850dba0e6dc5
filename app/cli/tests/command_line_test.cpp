/*
 * Tests parseCommandLine with tables of argument lists: the fields each accepted list sets in
 * CommandLine, and the exact UsageError message each rejected list throws. helpText is also
 * checked for the limits the parser enforces. Each loop names its row with SCOPED_TRACE, so a
 * failure shows which arguments caused it.
 */
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawonme {
namespace {

using Action = CommandLine::Action;

// Gives the tables one short call taking a vector of views, so rows can write their arguments as
// braced lists.
CommandLine parse(const std::vector<std::string_view>& arguments) {
    return parseCommandLine(arguments);
}

// Options take values either after '=' or as the next argument, in any order. A next argument that
// starts with a single '-', such as "-in", is still taken as a value.
TEST(CommandLine, AcceptedForms) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::optional<std::string> record;
        std::string replay;
        std::optional<std::string> png;
        std::optional<std::string> svg;
    };
    // "--record=-" keeps "-" as the name. --version after --replay still makes the action Version,
    // whatever came before it.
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
        // Help and Version rows give no expected fields, so only the action is compared for them.
        if (c.action == Action::Help || c.action == Action::Version) {
            continue;
        }
        EXPECT_EQ(line.record, c.record);
        EXPECT_EQ(line.replay, c.replay);
        EXPECT_EQ(line.png, c.png);
        EXPECT_EQ(line.svg, c.svg);
    }
}

// The view of the query's work goes with the window and with a replay, wherever it stands.
TEST(CommandLine, ShowQueryGoesWithTheWindowAndTheReplay) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        bool showQuery;
    };
    // --show-query counts both before and after --replay, next to --gif and --fps, and stays false
    // when it is not given.
    const std::vector<Case> cases = {
        {{}, Action::Window, false},
        {{"--show-query"}, Action::Window, true},
        {{"--record", "m.events", "--show-query"}, Action::Window, true},
        {{"--show-query", "--replay", "in", "--png", "a.png"}, Action::Replay, true},
        {{"--replay", "in", "--gif", "a.gif", "--show-query", "--fps", "5"}, Action::Replay, true},
        {{"--replay", "in", "--svg", "a.svg"}, Action::Replay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.settings.showQuery, c.showQuery);
    }
}

// The depth view and the tree's diagram: the depth with the window and a replay, the points
// hidden with it, the tree with a replay.
TEST(CommandLine, DepthAndTreeOptions) {
    // --hide-points is accepted only beside --show-depth; UsageErrors checks the rejection.
    const CommandLine window = parse({"--show-depth", "--hide-points"});
    EXPECT_EQ(window.action, Action::Window);
    EXPECT_TRUE(window.settings.showDepth && window.settings.hidePoints);
    const CommandLine replay = parse({"--replay", "in", "--tree=t.svg", "--show-depth"});
    EXPECT_EQ(replay.action, Action::Replay);
    EXPECT_EQ(replay.tree, "t.svg");
    EXPECT_TRUE(replay.settings.showDepth);
    EXPECT_FALSE(replay.settings.hidePoints);
    // Without --tree the diagram's path stays empty.
    EXPECT_EQ(parse({"--replay", "in", "--png", "a.png"}).tree, std::nullopt);
}

// --overwrite lets --record replace what its file holds, wherever it stands.
TEST(CommandLine, OverwriteGoesWithRecord) {
    // --overwrite is off unless it is given.
    EXPECT_FALSE(parse({"--record", "r"}).overwrite);
    EXPECT_TRUE(parse({"--record", "r", "--overwrite"}).overwrite);
    EXPECT_TRUE(parse({"--overwrite", "--record=r"}).overwrite);
}

// A row passes only when parse throws UsageError with exactly the listed message. If parse
// returns, ADD_FAILURE marks the row; any other exception escapes the loop and fails the test.
TEST(CommandLine, UsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // A value may start with one '-' but not with "--": in "--png --svg b.svg", --svg is read as
    // an option and --png is left without a name. An empty value after '=' counts as missing, "-r"
    // is not a short option, and a bare word is rejected as unexpected. --play and --record may
    // not name the same file, though PlayOptions shows both may be "-".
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
        {{"--overwrite"}, "--overwrite needs --record"},
        {{"--replay", "in", "--svg", "a.svg", "--overwrite"}, "--overwrite needs --record"},
        {{"--record", "r", "--overwrite=yes"}, "--overwrite takes no value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--show-query=yes"}, "--show-query takes no value"},
        {{"--show-query", "--replay", "in", "--show-query"}, "--show-query given twice"},
        {{"--show-query", "in"}, "unexpected argument in"},
        {{"--gif", "a.gif"}, "--gif needs --replay"},
        {{"--replay", "in", "--gif", "a.gif", "--gif", "b.gif"}, "--gif given twice"},
        {{"--replay", "in", "--frames", "10"}, "--frames needs --gif"},
        {{"--replay", "in", "--png", "a.png", "--fps=10"}, "--fps needs --gif"},
        {{"--replay", "in", "--gif", "a.gif", "--frames"}, "--frames needs a number"},
        {{"--replay", "in", "--gif", "a.gif", "--fps="}, "--fps needs a number"},
        {{"--replay", "in", "--gif", "a.gif", "--fps", "--frames", "3"}, "--fps needs a number"},
        {{"--replay", "in", "--gif", "a.gif", "--frames", "3", "--frames", "4"},
         "--frames given twice"},
        {{"--play"}, "--play needs a file name"},
        {{"--play", "a", "--play", "b"}, "--play given twice"},
        {{"--play", "a", "--replay", "b"}, "--play and --replay cannot be used together"},
        {{"--play", "same", "--record", "same"}, "--play and --record name the same file"},
        {{"--speed", "10"}, "--speed needs --play"},
        {{"--record", "r", "--speed=10"}, "--speed needs --play"},
        {{"--play", "a", "--speed"}, "--speed needs a number"},
        {{"--play", "a", "--speed", "1", "--speed", "2"}, "--speed given twice"},
        {{"--replay", "in", "--png", "a.png", "--speed", "10"}, "--speed needs --play"},
        {{"--tree", "t.svg"}, "--tree needs --replay"},
        {{"--replay", "in", "--tree"}, "--tree needs a file name"},
        {{"--hide-points"}, "--hide-points needs --show-depth"},
        {{"--replay", "in", "--png", "a.png", "--hide-points"}, "--hide-points needs --show-depth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            (void)parse(c.arguments);
            // ADD_FAILURE records the failure and lets the loop go on to the next row.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Without --frames or --fps the GIF gets 240 frames at 25 a second. Numbers come after '=' or as
// the next argument, and "1e1" is read as 10.
TEST(CommandLine, AnimationOptions) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> gif;
        std::size_t frames;
        double fps;
    };
    // Rows without --gif still expect these values, so the fields hold their defaults even when
    // unused.
    const std::size_t frames = 240;
    const double fps = 25;
    const std::vector<Case> cases = {
        {{"--replay", "in", "--png", "a.png"}, {}, frames, fps},
        {{"--replay", "in", "--gif", "a.gif"}, "a.gif", frames, fps},
        {{"--gif=a.gif", "--fps", "12.5", "--replay", "in", "--frames", "100"}, "a.gif", 100, 12.5},
        {{"--replay", "in", "--gif", "-a.gif", "--frames=1", "--fps=50"}, "-a.gif", 1, 50},
        {{"--replay", "in", "--gif", "a.gif", "--frames", "10000", "--fps", "0.1"},
         "a.gif",
         10000,
         0.1},
        {{"--replay", "in", "--gif", "a.gif", "--fps", "1e1"}, "a.gif", frames, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, Action::Replay);
        EXPECT_EQ(line.gif, c.gif);
        EXPECT_EQ(line.frames, c.frames);
        EXPECT_EQ(line.fps, c.fps);
    }
}

// Every row keeps the action Window. The speed defaults to 100 and takes exponents, as in "2.5e2".
// --play and --record may both be "-", even though they may not otherwise share a name.
TEST(CommandLine, PlayOptions) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> play;
        double speed;
        std::optional<std::string> record;
    };
    const double speed = 100;
    const std::vector<Case> cases = {
        {{}, {}, speed, {}},
        {{"--play", "in.events"}, "in.events", speed, {}},
        {{"--play=-", "--speed", "0.1"}, "-", 0.1, {}},
        {{"--speed=1000000", "--play", "in", "--record", "out"}, "in", 1e6, "out"},
        {{"--play", "-", "--record", "-", "--speed", "2.5e2"}, "-", 250, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, Action::Window);
        EXPECT_EQ(line.play, c.play);
        EXPECT_EQ(line.speed, c.speed);
        EXPECT_EQ(line.record, c.record);
    }
}

// Anything but a whole number of frames within the limits, or a finite speed within them.
TEST(CommandLine, BadFrameCountsAndSpeedsAreUsageErrors) {
    // Frames must be plain decimal digits from 1 to 10000: a sign, blank, fraction or exponent is
    // refused. The last value lies beyond a 64-bit unsigned integer and is refused as well.
    const std::vector<std::string_view> badFrames = {
        "0", "-1", "10001", "many", "12x", "1.5", "1e3", "+5", " 5", "18446744073709551617"};
    // Frame rates take decimal numbers, exponents included, but not "nan", "inf", a '+',
    // hexadecimal or a trailing unit. "0.09" and "50.01" sit just outside 0.1 to 50, and "1e-400"
    // underflows a double.
    const std::vector<std::string_view> badFps = {
        "0", "-25", "0.09", "50.01", "1e9", "nan", "inf", "fast", "25fps", "+25", "0x19", "1e-400"};
    for (const std::string_view value : badFrames) {
        SCOPED_TRACE(value);
        try {
            (void)parse({"--replay", "in", "--gif", "a.gif", "--frames", value});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), "--frames takes a whole number from 1 to 10000, not \"" +
                                        std::string(value) + "\"");
        }
    }
    // Speeds follow the same rules over 0.1 to 1000000: "1e7" is above that range, "0.09" below
    // it.
    const std::vector<std::string_view> badSpeeds = {
        "0", "-1", "0.09", "1000001", "1e7", "nan", "inf", "fast", "10/s", "+10", "1e-400"};
    for (const std::string_view value : badSpeeds) {
        SCOPED_TRACE(value);
        try {
            (void)parse({"--play", "in", "--speed", value});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(),
                      "--speed takes a number of moves a second from 0.1 to 1000000, not \"" +
                          std::string(value) + "\"");
        }
    }
    // Every message repeats the range and quotes the rejected text as it was given.
    for (const std::string_view value : badFps) {
        SCOPED_TRACE(value);
        try {
            (void)parse({"--replay", "in", "--gif", "a.gif", "--fps", value});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(),
                      "--fps takes a number from 0.1 to 50, not \"" + std::string(value) + "\"");
        }
    }
}

// The help states each number's limits and default as the parser applies them.
TEST(CommandLine, HelpStatesTheLimitsAndDefaults) {
    // Each line must appear verbatim, padding and newline included; its limits match those the
    // rejection tests above expect.
    const std::string help = helpText();
    for (const std::string_view line :
         {"--frames N        at most N frames in the GIF (1 to 10000, default 240)\n",
          "--fps F           F frames a second in the GIF (0.1 to 50, default 25); the last\n",
          "--speed N         N moves a second (0.1 to 1000000, default 100)\n"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace drawonme

namespace drawonme {
namespace {

// The capacity, the search box's size and the nearest search, for the window, --play and the
// replay; their defaults are the window's own picture.
TEST(CommandLine, ExploreOptions) {
    // With no options the capacity is 4, the search box 80x60 and the nearest search off. 641x481
    // is accepted as the largest box.
    struct Case {
        std::vector<std::string_view> arguments;
        std::int32_t capacity;
        FormSettings::QuerySize size;
        bool nearest;
    };
    const std::vector<Case> cases = {
        {{}, 4, {80, 60}, false},
        {{"--capacity", "1"}, 1, {80, 60}, false},
        {{"--play", "in", "--capacity=8", "--query-size", "641x481"}, 8, {641, 481}, false},
        {{"--replay", "in", "--png", "a.png", "--nearest", "--query-size=1x1"}, 4, {1, 1}, true},
        {{"--replay", "in", "--gif", "a.gif", "--nearest", "--capacity", "2"}, 2, {80, 60}, true},
        {{"--nearest", "--record", "r"}, 4, {80, 60}, true},
    };
    // Only the settings are compared here; the action varies from row to row.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.settings.capacity, c.capacity);
        EXPECT_EQ(line.settings.querySize, c.size);
        EXPECT_EQ(line.settings.nearest, c.nearest);
    }
}

TEST(CommandLine, BadExploreOptionsAreUsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // Every --query-size rejection starts with this text and ends with the quoted value.
    const std::string sizes = "--query-size takes WxH, whole pixels from 1x1 to 641x481, not ";
    // --nearest with --replay is refused while no image output is named, yet with --record it is
    // accepted.
    std::vector<Case> cases = {
        {{"--capacity"}, "--capacity needs a number"},
        {{"--query-size"}, "--query-size needs a size WxH"},
        {{"--nearest=yes"}, "--nearest takes no value"},
        {{"--replay", "in", "--nearest"},
         "--nearest with --replay needs --png, --svg or --gif "
         "to show it in"},
        {{"--capacity", "2", "--capacity", "3"}, "--capacity given twice"},
    };
    // The capacity must be whole decimal digits from 1 to 8: "1e0" fails even though it equals 1.
    for (const std::string_view bad : {"0", "9", "-1", "4.5", "four", "+4", " 4", "1e0"}) {
        cases.push_back(
            {{"--capacity", bad},
             "--capacity takes a whole number from 1 to 8, not \"" + std::string(bad) + "\""});
    }
    // Width and height must both be given, joined by a lowercase 'x', as whole numbers from 1 to
    // 641 and from 1 to 481, with no sign, blank or fraction.
    for (const std::string_view bad :
         {"80", "80x", "x60", "0x60", "80x0", "642x60", "80x482", "80X60", "80x60x1", "80.5x60",
          "-80x60", "80 x 60", "+80x60"}) {
        cases.push_back({{"--query-size", bad}, sizes + "\"" + std::string(bad) + "\""});
    }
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

// Defaults are the quadtree and 40x30 cells. --cell is taken with grid or with --report, and
// --query-size with grid leaves the cell at its default.
TEST(CommandLine, StructureOptions) {
    struct Case {
        std::vector<std::string_view> arguments;
        StructureKind structure;
        CellSize cell;
        std::optional<std::string> report;
    };
    // A --report value of "-" is kept as the name, and --capacity is accepted with kd-tree once
    // --report is given.
    const std::vector<Case> cases = {
        {{"--replay", "in", "--png", "a.png"}, StructureKind::QuadTree, {40, 30}, {}},
        {{"--replay", "in", "--structure", "quadtree"}, StructureKind::QuadTree, {40, 30}, {}},
        {{"--replay", "in", "--png", "a.png", "--structure=point-quadtree"},
         StructureKind::PointQuadTree,
         {40, 30},
         {}},
        {{"--structure", "kd-tree", "--replay", "in", "--gif", "a.gif"},
         StructureKind::KdTree,
         {40, 30},
         {}},
        {{"--replay", "in", "--structure", "grid", "--cell", "4x4"},
         StructureKind::Grid,
         {4, 4},
         {}},
        {{"--replay", "in", "--structure", "grid", "--cell=641x481"},
         StructureKind::Grid,
         {641, 481},
         {}},
        {{"--replay", "in", "--report", "-"}, StructureKind::QuadTree, {40, 30}, "-"},
        {{"--replay", "in", "--report=r.txt", "--cell", "100x80", "--capacity", "2"},
         StructureKind::QuadTree,
         {100, 80},
         "r.txt"},
        {{"--replay", "in", "--structure", "kd-tree", "--capacity", "2", "--report", "r"},
         StructureKind::KdTree,
         {40, 30},
         "r"},
        {{"--replay", "in", "--structure", "grid", "--query-size", "10x10", "--png", "a.png"},
         StructureKind::Grid,
         {40, 30},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, Action::Replay);
        EXPECT_EQ(line.structure, c.structure);
        EXPECT_EQ(line.cell, c.cell);
        EXPECT_EQ(line.report, c.report);
    }
}

// Each option here needs --replay, needs its value, and may be given only once. --cell and
// --capacity are refused with a structure they do not shape, unless --report is given.
TEST(CommandLine, BadStructureOptionsAreUsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // The list of names as every --structure message spells it.
    const std::string names = "quadtree, point-quadtree, kd-tree or grid";
    std::vector<Case> cases = {
        {{"--structure", "grid"}, "--structure needs --replay"},
        {{"--report", "-"}, "--report needs --replay"},
        {{"--cell", "40x30"}, "--cell needs --replay"},
        {{"--record", "r", "--structure", "kd-tree"}, "--structure needs --replay"},
        {{"--replay", "in", "--structure"}, "--structure needs a name: " + names},
        {{"--replay", "in", "--cell"}, "--cell needs a size WxH"},
        {{"--replay", "in", "--report"}, "--report needs a file name"},
        {{"--replay", "in", "--structure", "grid", "--structure", "grid"},
         "--structure given twice"},
        {{"--replay", "in", "--cell", "40x30"},
         "--cell cuts the grid's cells: it needs --structure grid or --report"},
        {{"--replay", "in", "--structure", "kd-tree", "--cell", "40x30"},
         "--cell cuts the grid's cells: it needs --structure grid or --report"},
        {{"--replay", "in", "--structure", "kd-tree", "--capacity", "2"},
         "--capacity builds the quadtree: with --structure kd-tree it needs --report"},
    };
    // Each view refused with grid names itself in its message.
    for (const std::string_view view : {"--show-query", "--nearest", "--show-depth"}) {
        cases.push_back({{"--replay", "in", "--png", "a.png", "--structure", "grid", view},
                         std::string(view) +
                             " shows the quadtree's own work and cannot go with --structure grid"});
    }
    // --tree is refused with point-quadtree in the same words.
    cases.push_back({{"--replay", "in", "--tree", "t.svg", "--structure", "point-quadtree"},
                     "--tree shows the quadtree's own work and cannot go with --structure "
                     "point-quadtree"});
    // Names are matched exactly and case-sensitively, one at a time: "Grid", "kdtree" and a
    // comma-joined list are all refused.
    for (const std::string_view bad :
         {"list", "Grid", "kd", "kdtree", "point quadtree", "quadtree,grid", "-"}) {
        cases.push_back({{"--replay", "in", "--structure", bad},
                         "--structure takes " + names + ", not \"" + std::string(bad) + "\""});
    }
    // Cells run from 4x4 to 641x481, so "3x30" and "40x3" are refused; the other rules match those
    // of --query-size.
    for (const std::string_view bad : {"40x", "x30", "0x30", "40x0", "40X30", "3x30", "40x3",
                                       "642x30", "40x482", "40x30x1", "40.5x30", "-40x30", "40"}) {
        cases.push_back({{"--replay", "in", "--structure", "grid", "--cell", bad},
                         "--cell takes WxH, whole pixels from 4x4 to 641x481, not \"" +
                             std::string(bad) + "\""});
    }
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
