// The real draw-on-me executable on the command line, run without a display: replay, the
// pictures it writes, and its answers to bad input.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/events/event_file.h"
#include "app/events/replay.h"
#include "app/events/structure_replay.h"
#include "app/form/form1.h"
#include "app/form/form_settings.h"
#include "app/form/query_view.h"
#include "drawing/gif_encoder.h"
#include "drawing/png_encoder.h"
#include "drawing/raster_surface.h"
#include "drawing/testing/gif_decoder.h"
#include "drawing/testing/png_decoder.h"
#include "drawing/testing/svg_document.h"
#include "geometry/bounds.h"
#include "structures/structure.h"

// The environment is copied from here for each program started, with the display variables taken
// out.
extern char** environ;

namespace drawonme {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The default status -1 is what a run that could not start returns, with empty output.
struct Outcome {
    int status = -1;  // the exit status, or minus the signal that ended the program
    std::string out;
    std::string err;
};

// Reads in binary mode, so carriage returns and any bytes come back unchanged. A file that cannot
// be opened reads as empty.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder per test; the program runs with no display in its environment.
class Program : public ::testing::Test {
  protected:
    // Each test gets a fresh temporary folder. The program's standard streams go into its "run"
    // subfolder, which names() lists as one entry and contents() leaves out.
    Program() {
        std::string pattern = (fs::temp_directory_path() / "draw-on-me-test.XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fs::create_directory(folder / "run");
    }
    // Removes the folder with everything the program left, pipes and links included.
    ~Program() override { fs::remove_all(folder); }

    // An absolute path in the test's folder, as the program is given it and as its messages print
    // it.
    [[nodiscard]] std::string path(const std::string& name) const {
        return (folder / name).string();
    }

    // Replaces any file of that name with exactly this text.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // The names in the test's folder, so that any leftover shows.
    [[nodiscard]] std::set<std::string> names() const {
        // Lists only the folder's top level, so any leftover temporary or picture shows by its
        // name.
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    [[nodiscard]] Outcome run(const std::vector<std::string>& arguments,
                              const std::string& input = "") const {
        // Standard input is a file written afresh for each run. The default empty text gives the
        // program empty input.
        std::ofstream(folder / "run" / "stdin", std::ios::binary) << input;
        return finish(start(arguments, folder / "run" / "stdin"));
    }

    // Starts the program with standard input from `input`; finish() waits for it.
    // `environment` adds its variables to the program's.
    [[nodiscard]] pid_t start(const std::vector<std::string>& arguments, const fs::path& input,
                              const std::vector<std::string>& environment = {}) const {
        // Both files are emptied on each start, so an outcome holds only that run's output.
        const fs::path out = folder / "run" / "stdout";
        const fs::path err = folder / "run" / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The file actions open these files in the child before the program begins, so the test
        // process's own streams stay as they are.
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The program's own path is also its first argument.
        std::vector<std::string> words{DRAW_ON_ME};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // argv points into words, which must live until posix_spawn has returned.
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        // Every variable except DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is passed on, so the
        // program sees no display unless a test adds one. Matching with the "=" keeps other
        // variables whose names begin the same way.
        std::vector<char*> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable(*entry);
            if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
                !variable.starts_with("QT_QPA_PLATFORM=")) {
                variables.push_back(*entry);
            }
        }
        // A copy, so that data() gives writable char pointers that live until the spawn.
        std::vector<std::string> added = environment;
        for (std::string& variable : added) {
            variables.push_back(variable.data());
        }
        variables.push_back(nullptr);

        pid_t pid = 0;
        // posix_spawn returns its error number rather than setting errno, hence strerror(spawned).
        const int spawned =
            posix_spawn(&pid, DRAW_ON_ME, &files, nullptr, argv.data(), variables.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << DRAW_ON_ME << ": " << std::strerror(spawned);
            // A pid of -1 makes finish() return the default outcome.
            return -1;
        }
        return pid;
    }

    // Waits for the program to end; one that goes on for more than a minute is killed and
    // fails the test.
    [[nodiscard]] Outcome finish(pid_t pid) const {
        Outcome result;
        if (pid < 0) {
            return result;
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // With WNOHANG, waitpid answers 0 while the program runs, so the loop can check the
        // deadline every 10 ms.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                // After the kill, a blocking wait reaps the program, so status holds the kill and
                // no zombie is left.
                ADD_FAILURE() << "the program did not end";
                (void)::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A program ended by SIGINT (2) gives -2; an exit with code 2 gives 2.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        // Read only after the program has ended, so the files are complete.
        result.out = readFile(folder / "run" / "stdout");
        result.err = readFile(folder / "run" / "stderr");
        return result;
    }

    // Every file under the folder (but the program's standard streams) with its content, and
    // every folder, link and pipe with its kind, so that any change shows.
    [[nodiscard]] std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> found;
        // Walks the whole tree, so a file made or changed anywhere shows in the comparison.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = fs::relative(entry.path(), folder).string();
            // The program's standard streams change on every run, so they are left out by the name
            // of their folder.
            if (name.starts_with("run")) {
                continue;
            }
            // Links are checked first because is_regular_file follows a link. Otherwise a link
            // would show its target's content, and a change of target would not show.
            if (entry.is_symlink()) {
                found[name] = "link to " + fs::read_symlink(entry.path()).string();
            } else if (entry.is_regular_file()) {
                found[name] = readFile(entry.path());
            } else {
                // A pipe is not read, since reading would wait for a writer. Its kind is enough to
                // show that it is still a pipe.
                found[name] = entry.is_directory() ? "folder" : "other";
            }
        }
        return found;
    }

    fs::path folder;
};

// Five points stored (the fifth splits the root), then a move without a button whose search
// box holds two of them.
const std::string kSession =
    "# a short drawing\n"
    "100 100 1\n"
    "500 100 1 0\n"
    "100.25 400 1\r\n"
    "\n"
    "500 400\t1\n"
    "520.5 420 1 2\n"
    "510 410 0 # no button: stores nothing\n";

TEST_F(Program, ReplayWritesTheWindowsPictureAsSvgAndPng) {
    write("session.events", kSession);
    const Outcome result = run({"--replay", path("session.events"), "--png", path("picture.png"),
                                "--svg", path("picture.svg")});
    // On failure, the program's standard error is printed.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");

    // The elements come in drawing order: the background and the root's box, then a circle as each
    // of the first four points is stored. Once the fifth point splits the root, its four quarters
    // follow, 320.5 × 240.5 each (641 / 2 by 481 / 2), then the fifth point. Last come the two
    // points found around the move without a button, drawn again in red.
    EXPECT_THAT(svg::parse(readFile(folder / "picture.svg")).children,
                ElementsAreArray(std::vector<svg::Element>{
                    svg::background("641", "481"),
                    svg::box("0", "0", "641", "481"),
                    svg::circle("100", "100", "3"),
                    svg::circle("500", "100", "3"),
                    svg::circle("100.25", "400", "3"),
                    svg::circle("500", "400", "3"),
                    svg::box("0", "0", "320.5", "240.5"),
                    svg::box("320.5", "0", "320.5", "240.5"),
                    svg::box("0", "240.5", "320.5", "240.5"),
                    svg::box("320.5", "240.5", "320.5", "240.5"),
                    svg::circle("520.5", "420", "3"),
                    svg::circle("500", "400", "3", "#ff0000"),
                    svg::circle("520.5", "420", "3", "#ff0000"),
                }));

    const std::string png = readFile(folder / "picture.png");
    const DecodedPng decoded =
        decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    RasterSurface expected(Form1::kClientWidth, Form1::kClientHeight);
    // The expected picture is the headless replay of the same text, so the PNG must be the
    // window's picture pixel for pixel.
    replayEvents(parseEvents(kSession, "session"), expected);
    ASSERT_EQ(decoded.width, Form1::kClientWidth);
    ASSERT_EQ(decoded.height, Form1::kClientHeight);
    EXPECT_TRUE(std::ranges::equal(decoded.pixels, expected.pixels()));
    // Each red circle of radius 3 covers 16 pixels.
    EXPECT_EQ(std::ranges::count(decoded.pixels, RasterSurface::pixelOf(RGB(255, 0, 0))), 2 * 16)
        << "two red circles of radius 3";
}

// The README's pictures are what their commands make from the event file beside them; when
// the drawing changes, each picture is made again with its command.
TEST_F(Program, ReadmePicturesAreTheReplaysOfTheirEvents) {
    const fs::path docs = DOCS_DIR;
    // Pixels are compared, not bytes, so a PNG encoded differently but showing the same picture
    // still passes.
    const auto pixelsOf = [](const std::string& png) {
        return decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()))
            .pixels;
    };
    const fs::path events = fs::path(EXAMPLES_DIR) / "spiral-and-wave.events";
    // One run per README picture, with the options its command uses.
    for (const auto& [picture, options] :
         {std::pair<std::string, std::vector<std::string>>{"example.png", {}},
          {"query.png", {"--show-query"}}}) {
        std::vector<std::string> arguments = {"--replay", events.string(), "--png", path(picture)};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Outcome result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // On a mismatch the message gives the command that makes the picture again.
        EXPECT_EQ(pixelsOf(readFile(folder / picture)), pixelsOf(readFile(docs / picture)))
            << "make it again: draw-on-me --replay examples/spiral-and-wave.events --png docs/"
            << picture << (options.empty() ? "" : " --show-query");
    }
}

// A view of the string's bytes for the decoders, not a copy, so the string must outlive it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The window's picture after the first `moves` events, drawn by a replay cut there, with the
// query's work shown or not.
std::vector<std::uint32_t> pictureAfter(const std::vector<MouseEvent>& events, std::size_t moves,
                                        const FormSettings& settings = {}) {
    // With moves 0 the result is the blank window. moves must not exceed events.size().
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    Form1 form(surface);
    form.setSettings(settings);
    // The replay runs on the form, so the given settings take effect.
    replayEvents(std::span(events).first(moves), form);
    return {surface.pixels().begin(), surface.pixels().end()};
}

// Two strokes with the pointer carried between them, button up, so that the tree splits and
// the red circles follow the pointer.
std::string twoStrokes() {
    // Move i is at (30 + 23i, 60 + 55 × (i mod 7)); moves 10 to 14 carry no button, so they store
    // nothing. For example, move 12 is at (306, 335) with no button.
    std::string text;
    for (int i = 0; i < 25; ++i) {
        const int button = i >= 10 && i < 15 ? 0 : 1;
        text += std::to_string(30 + i * 23) + " " + std::to_string(60 + i % 7 * 55) + " " +
                std::to_string(button) + "\n";
    }
    return text;
}

// Each frame shows the window after its move: 5 frames of 25 moves are moves 1, 7, 13, 19 and
// 25. At 30 frames a second frames start at 0, 3.33, 6.67, 10 and 13.33 centiseconds, rounded,
// and the last one, which the PNG shows too, stays 2 s longer. The SVG is the one a replay
// without an animation writes.
TEST_F(Program, GifFramesAreTheWindowAfterEvenlySpacedMoves) {
    const std::string session = twoStrokes();
    write("drawing.events", session);
    const Outcome result =
        run({"--replay", path("drawing.events"), "--gif", path("drawing.gif"), "--png",
             path("drawing.png"), "--svg", path("drawing.svg"), "--frames", "5", "--fps=30"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const DecodedGif gif = decodeGif(bytesOf(readFile(folder / "drawing.gif")));
    EXPECT_EQ(gif.width, Form1::kClientWidth);
    EXPECT_EQ(gif.height, Form1::kClientHeight);
    EXPECT_EQ(gif.loopCount, 0) << "loops for ever";
    const std::vector<MouseEvent> events = parseEvents(session, "drawing");
    const std::vector<std::size_t> moves = {1, 7, 13, 19, 25};
    // The frames start at 0, 3, 7, 10 and 13 centiseconds once rounded, and a sixth frame would
    // start at 17. That gives gaps of 3, 4, 3, 3 and 4, and the last frame adds its 200
    // centiseconds.
    const std::vector<int> delays = {3, 4, 3, 3, 4 + 200};
    ASSERT_EQ(gif.frames.size(), moves.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // Frame k is the window after moves[k] moves; the frames are six moves apart, from move 1
        // to move 25.
        EXPECT_TRUE(gif.frames[k].screen == pictureAfter(events, moves[k]));
        EXPECT_EQ(gif.frames[k].delay, delays[k]);
    }
    // The PNG shows the same picture as the last frame.
    EXPECT_TRUE(gif.frames.back().screen ==
                decodePng(bytesOf(readFile(folder / "drawing.png"))).pixels);

    // A second run without --gif, --png or the frame options must write an SVG that is the same
    // byte for byte.
    const Outcome still = run({"--replay", path("drawing.events"), "--svg", path("still.svg")});
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(readFile(folder / "drawing.svg"), readFile(folder / "still.svg"));
}

// Up to 240 frames by default, at 25 a second: a short drawing shows every move; no moves at
// all, the window before any move.
TEST_F(Program, GifShowsEveryMoveOfAShortDrawing) {
    struct Case {
        std::string events;
        std::size_t frames;
    };
    // kSession's six moves fit within 240 frames, so there is a frame after each move. A file of
    // comments only gives one frame, of the blank window.
    const std::vector<Case> cases = {{kSession, 6}, {"# nothing drawn\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        write("drawing.events", c.events);
        const Outcome result =
            run({"--replay", path("drawing.events"), "--gif", path("drawing.gif")});
        ASSERT_EQ(result.status, 0) << result.err;
        const DecodedGif gif = decodeGif(bytesOf(readFile(folder / "drawing.gif")));
        const std::vector<MouseEvent> events = parseEvents(c.events, "drawing");
        ASSERT_EQ(gif.frames.size(), c.frames);
        for (std::size_t k = 0; k < c.frames; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            EXPECT_TRUE(gif.frames[k].screen ==
                        pictureAfter(events, std::min(k + 1, events.size())));
            // At 25 frames a second each frame lasts 4 centiseconds, and the last lasts 200 more.
            EXPECT_EQ(gif.frames[k].delay, k + 1 == c.frames ? 204 : 4);
        }
    }
}

// The README's animation is what its command makes from the event file beside it, byte for
// byte; when the drawing or the encoder changes, it is made again with that command.
TEST_F(Program, ReadmeAnimationIsTheReplayOfItsEvents) {
    const fs::path docs = DOCS_DIR;
    const Outcome result =
        run({"--replay", (fs::path(EXAMPLES_DIR) / "house-and-tree.events").string(), "--gif",
             path("growth.gif")});
    ASSERT_EQ(result.status, 0) << result.err;
    // Compared byte for byte, unlike the PNG pictures, so a change in the encoder's output shows
    // as well.
    EXPECT_TRUE(readFile(folder / "growth.gif") == readFile(docs / "growth.gif"))
        << "make it again: draw-on-me --replay examples/house-and-tree.events --gif "
           "docs/growth.gif";
}

// --show-query draws the query's work in every picture: the PNG and each GIF frame are the
// window's with the view on, the GIF's palette holds its colours exactly, and the SVG has its
// boxes, circles and legend. Without it the pictures are the plain window's.
TEST_F(Program, ShowQueryDrawsTheQuerysWorkInEveryPicture) {
    const std::string session = twoStrokes();
    write("drawing.events", session);
    const Outcome result =
        run({"--replay", path("drawing.events"), "--show-query", "--gif", path("drawing.gif"),
             "--frames", "5", "--png", path("drawing.png"), "--svg", path("drawing.svg")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<MouseEvent> events = parseEvents(session, "drawing");
    // The picture after all moves with the view on. The next check shows that it differs from the
    // plain window's, so a plain picture cannot pass the PNG check.
    const std::vector<std::uint32_t> last =
        pictureAfter(events, events.size(), {.showQuery = true});
    EXPECT_TRUE(decodePng(bytesOf(readFile(folder / "drawing.png"))).pixels == last);
    EXPECT_FALSE(last == pictureAfter(events, events.size()));

    const DecodedGif gif = decodeGif(bytesOf(readFile(folder / "drawing.gif")));
    const std::vector<std::size_t> moves = {1, 7, 13, 19, 25};
    ASSERT_EQ(gif.frames.size(), moves.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_TRUE(gif.frames[k].screen == pictureAfter(events, moves[k], {.showQuery = true}));
    }
    // Every colour of the view is in the palette exactly, so no colour was approximated when the
    // palette was made.
    for (const Colour colour : query_view::kColours) {
        EXPECT_THAT(gif.palette, ::testing::Contains(RasterSurface::pixelOf(colour)));
    }

    const std::string svgText = readFile(folder / "drawing.svg");
    // The SVG draws the search box and the visited nodes as unfilled boxes in their own colours,
    // and adds a legend.
    EXPECT_THAT(svgText, HasSubstr(R"(fill="none" stroke="#3060e0"/>)")) << "the search box";
    EXPECT_THAT(svgText, HasSubstr(R"(fill="none" stroke="#009e73"/>)")) << "a visited node";
    EXPECT_THAT(svgText, HasSubstr(">the query's work:</text>"));

    // The same drawing without --show-query gives the plain window's picture.
    const Outcome plain = run({"--replay", path("drawing.events"), "--png", path("plain.png")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(decodePng(bytesOf(readFile(folder / "plain.png"))).pixels ==
                pictureAfter(events, events.size()));
}

// The depth of each box, with the points and without, in the PNG and in every GIF frame.
TEST_F(Program, ShowDepthShadesEachBoxByItsDepthInEveryPicture) {
    const std::string session = twoStrokes();
    write("drawing.events", session);
    const std::vector<MouseEvent> events = parseEvents(session, "drawing");
    // Runs once with the points drawn and once with --hide-points.
    for (const bool hidePoints : {false, true}) {
        SCOPED_TRACE(hidePoints);
        std::vector<std::string> arguments = {"--replay",
                                              path("drawing.events"),
                                              "--show-depth",
                                              "--gif",
                                              path("drawing.gif"),
                                              "--frames",
                                              "5",
                                              "--png",
                                              path("drawing.png")};
        if (hidePoints) {
            arguments.push_back("--hide-points");
        }
        const Outcome result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // A headless replay with the same settings gives the expected pictures.
        const FormSettings settings{.showDepth = true, .hidePoints = hidePoints};
        EXPECT_TRUE(decodePng(bytesOf(readFile(folder / "drawing.png"))).pixels ==
                    pictureAfter(events, events.size(), settings));
        const DecodedGif gif = decodeGif(bytesOf(readFile(folder / "drawing.gif")));
        ASSERT_EQ(gif.frames.size(), 5U);
        // Frame 2 of five over 25 moves is the picture after move 13.
        EXPECT_TRUE(gif.frames[2].screen == pictureAfter(events, 13, settings));
    }
}

// The tree itself as an SVG diagram: one node box per node of the replayed tree, in
// pre-order, each with the points it holds itself.
TEST_F(Program, TreeWritesTheTreeAfterTheLastMove) {
    write("session.events", kSession);
    const Outcome result = run({"--replay", path("session.events"), "--tree", path("tree.svg"),
                                "--png", path("picture.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string text = readFile(folder / "tree.svg");
    const svg::Document document = svg::parse(text);
    const auto nodes =
        std::count_if(document.children.begin(), document.children.end(), [](const auto& e) {
            return e.name == "rect" && e.attributes.count("class") != 0 &&
                   e.attributes.at("class") == "node";
        });
    // kSession's five points make the root and, after the split, its four quarters.
    EXPECT_EQ(nodes, 5) << "the root and its four quarters";
    // The root keeps the first four points, the south-east quarter holds the fifth.
    std::vector<std::string> counts;
    // A node's count is found as black text made only of digits. The legend's words are skipped,
    // and so is any empty label.
    const std::string countStart = "fill=\"#000000\">";
    for (auto at = text.find(countStart); at != std::string::npos;
         at = text.find(countStart, at + 1)) {
        const std::size_t from = at + countStart.size();
        const std::string label = text.substr(from, text.find("</text>", from) - from);
        if (!label.empty() &&
            std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            counts.push_back(label);  // a node's count; the legend is words
        }
    }
    // In pre-order the root comes first, holding four points, then the four quarters; the last
    // quarter holds the fifth point.
    EXPECT_EQ(counts, (std::vector<std::string>{"4", "0", "0", "0", "1"}));
}

TEST_F(Program, ReplayReadsStandardInput) {
    write("session.events", kSession);
    const Outcome fromFile = run({"--replay", path("session.events"), "--svg", path("file.svg")});
    // "-" reads the same text from standard input, which must give the same SVG byte for byte.
    const Outcome fromInput = run({"--replay", "-", "--svg", path("stdin.svg")}, kSession);
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(readFile(folder / "stdin.svg"), readFile(folder / "file.svg"));
}

TEST_F(Program, ReplayOfNoEventsIsTheBlankWindow) {
    const Outcome result = run({"--replay", "-", "--svg", path("blank.svg")}, "# nothing yet\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // With no events even the root's box is missing; only the background is drawn.
    EXPECT_THAT(svg::parse(readFile(folder / "blank.svg")).children,
                ElementsAreArray(std::vector<svg::Element>{svg::background("641", "481")}));
}

// Each error names the file and the line, and no picture is written.
TEST_F(Program, BadEventFilesStopBeforeAnyOutput) {
    struct Case {
        std::string text;
        std::string message;  // after "FILE:"
    };
    const std::vector<Case> cases = {
        {"1 2 1\n3 4\n", "2: expected x y button [shift], found 2 fields"},
        {"1 2 1\n\n# c\n1 2 3 4 5\n", "4: expected x y button [shift], found 5 fields"},
        {"1 two 1\n", "1: y \"two\" is not a number"},
        {"1 2 1\r\nnan 2 1\r\n", "2: x \"nan\" is not a finite number"},
        {"1 2 1\n1e39 2 1\n", "2: x \"1e39\" is too large for a Single"},
        {"1 inf 1\n", "1: y \"inf\" is not a finite number"},
        {"1 2 40000\n", "1: button \"40000\" is outside -32768 to 32767"},
        {"1 2 1 -32769\n", "1: shift \"-32769\" is outside -32768 to 32767"},
        {"1 2 left\n", "1: button \"left\" is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("bad.events", c.text);
        const Outcome result = run(
            {"--replay", path("bad.events"), "--png", path("out.png"), "--svg", path("out.svg")});
        // Content that cannot be parsed ends with status 2, unlike an input that cannot be read at
        // all, which ends with status 1.
        EXPECT_EQ(result.status, 2);
        // The message gives the file's name, the line and the reason, and nothing else goes to
        // standard error.
        EXPECT_EQ(result.err, path("bad.events") + ":" + c.message + "\n");
        // Neither picture was written, not even in part.
        EXPECT_EQ(names(), (std::set<std::string>{"bad.events", "run"}));

        // Piped input is called <stdin> in the message.
        const Outcome piped = run({"--replay", "-", "--svg", path("out.svg")}, c.text);
        EXPECT_EQ(piped.status, 2);
        EXPECT_EQ(piped.err, "<stdin>:" + c.message + "\n");
        EXPECT_EQ(names(), (std::set<std::string>{"bad.events", "run"}));
    }
}

TEST_F(Program, UnreadableInputIsNamedWithTheReason) {
    const Outcome missing = run({"--replay", path("missing.events"), "--svg", path("out.svg")});
    // A file that cannot be read ends with status 1, and the message ends with the system's reason
    // text.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "draw-on-me: cannot read " + path("missing.events") +
                               ": No such file or directory\n");
    // A folder given as input is reported the same way, with its own reason.
    const Outcome folderAsInput = run({"--replay", path("run"), "--svg", path("out.svg")});
    EXPECT_EQ(folderAsInput.status, 1);
    EXPECT_EQ(folderAsInput.err, "draw-on-me: cannot read " + path("run") + ": Is a directory\n");
    // Neither run made an output.
    EXPECT_EQ(names(), std::set<std::string>{"run"});
}

// An output that cannot be written leaves nothing behind, not even the pictures that could be.
TEST_F(Program, UnwritableOutputLeavesNothingBehind) {
    write("session.events", kSession);
    // "plain" is a regular file, so a path through it fails with Not a directory. kept.svg is an
    // existing picture, which a failed run must leave as it was.
    write("plain", "a regular file");
    write("kept.svg", "an older picture");
    struct Case {
        std::string option;
        std::string target;
        std::string reason;
    };
    // /dev/full can be opened, but every write to it fails with No space left on device, so those
    // cases fail only while writing.
    const std::vector<Case> cases = {
        {"--png", path("missing/out.png"), "No such file or directory"},
        {"--png", path("plain/out.png"), "Not a directory"},
        {"--png", "/dev/full", "No space left on device"},
        {"--gif", path("missing/out.gif"), "No such file or directory"},
        {"--gif", "/dev/full", "No space left on device"},
        {"--tree", path("missing/tree.svg"), "No such file or directory"},
        {"--tree", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::vector<std::string> arguments = {
            "--replay", path("session.events"), "--svg", path("kept.svg"), c.option, c.target};
        // Besides the failing output, each run replaces kept.svg and writes a new GIF (unless the
        // failing output is the GIF). Neither may appear or change.
        if (c.option != "--gif") {
            arguments.insert(arguments.end(), {"--gif", path("new.gif")});
        }
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 1);
        // Only the output that failed is named.
        EXPECT_EQ(result.err, "draw-on-me: cannot write " + c.target + ": " + c.reason + "\n");
        EXPECT_EQ(names(), (std::set<std::string>{"kept.svg", "plain", "run", "session.events"}));
        EXPECT_EQ(readFile(folder / "kept.svg"), "an older picture");
    }
}

TEST_F(Program, UsageErrorsShowTheUsage) {
    // These all end with status 2 and the usage, as arguments refused, not with the status 1 of a
    // file that cannot be read. They include an unknown option, a lone file name, options given
    // without the option they need, frame or speed values of zero, less or not a number, an fps of
    // 1000, list as a --structure, and cell sizes with a capital X, a zero side or a missing
    // height.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"picture.png"},
        {"--replay"},
        {"--png", "out.png"},
        {"--record", "a", "--replay", "b"},
        {"--replay", "in", "--gif", "a.gif", "--frames", "0"},
        {"--replay", "in", "--gif", "a.gif", "--frames", "-3"},
        {"--replay", "in", "--gif", "a.gif", "--fps", "fast"},
        {"--replay", "in", "--gif", "a.gif", "--fps", "1000"},
        {"--replay", "in", "--png", "a.png", "--frames", "5"},
        {"--play", "in", "--speed", "0"},
        {"--play", "in", "--speed", "many"},
        {"--speed", "10"},
        {"--tree", "tree.svg"},
        {"--hide-points"},
        {"--replay", "in", "--png", "a.png", "--hide-points"},
        {"--structure", "grid"},
        {"--report", "-"},
        {"--replay", "in", "--structure", "list"},
        {"--replay", "in", "--structure", "grid", "--cell", "40X30"},
        {"--replay", "in", "--structure", "grid", "--cell", "0x30"},
        {"--replay", "in", "--report", "-", "--cell", "40x"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.err, StartsWith("draw-on-me: "));
        // The usage's first line follows the message after a newline.
        EXPECT_THAT(result.err, HasSubstr("\nusage: draw-on-me [--play FILE [--speed N]] "
                                          "[--record FILE [--overwrite]] [--show-query]\n"));
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(Program, HelpAndVersion) {
    const Outcome help = run({"--help"});
    // Help goes to standard output with status 0 and starts with the same usage line that errors
    // show.
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith("usage: draw-on-me [--play FILE [--speed N]] "
                                     "[--record FILE [--overwrite]] [--show-query]\n"));
    EXPECT_THAT(help.out, HasSubstr("--replay FILE"));
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line is the program's name followed by DRAW_ON_ME_VERSION.
    EXPECT_EQ(version.out, "draw-on-me " DRAW_ON_ME_VERSION "\n");
}

TEST_F(Program, RecordingToAFileThatCannotBeOpenedFailsBeforeTheWindow) {
    // There is no display here, yet the message is about the recording, so the file is opened
    // before the window is tried.
    const Outcome result = run({"--record", path("missing/moves.events")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "draw-on-me: cannot record to " + path("missing/moves.events") +
                              ": No such file or directory\n");
}

// Writing every output to the null device is a common way to time a run.
TEST_F(Program, EveryOutputMayGoToTheNullDevice) {
    write("session.events", kSession);
    // All three outputs name the same device, yet the run succeeds: the refusal of two outputs
    // naming one file lets the null device through.
    const Outcome result = run({"--replay", path("session.events"), "--png", "/dev/null", "--svg",
                                "/dev/null", "--gif", "/dev/null"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// --record FILE --overwrite reaches the recorder: once the window is there (offscreen here),
// FILE is emptied for the new session.
TEST_F(Program, RecordWithOverwriteEmptiesTheFileOnceTheWindowIsThere) {
    // A recording that holds moves, which --overwrite must empty.
    write("recorded.events", "10 10 1\n20 20 1\n");
    // Empty standard input.
    std::ofstream(folder / "run" / "stdin");
    const pid_t pid = start({"--record", path("recorded.events"), "--overwrite"},
                            folder / "run" / "stdin", {"QT_QPA_PLATFORM=offscreen"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls until the file is emptied, for at most 30 s; by then the window has been made.
    while (fs::file_size(folder / "recorded.events") != 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The window would run until ended, so once the file is checked it is sent SIGTERM and reaped.
    EXPECT_EQ(readFile(folder / "recorded.events"), "");
    ::kill(pid, SIGTERM);
    (void)finish(pid);
}

// A window that cannot open (no display, or one that does not answer) is a clear error, and
// changes no file: a recording to overwrite keeps its moves, a new one is not made.
TEST_F(Program, AWindowThatCannotOpenChangesNoFile) {
    write("session.events", kSession);
    write("recorded.events", "10 10 1\n20 20 1\n");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    };
    // The cases are no display at all (for a recording to replace, a new recording, and a play
    // with a recording), the X11 platform named without DISPLAY, a display that does not answer,
    // and a platform that does not exist.
    const std::vector<Case> cases = {
        {{"--record", path("recorded.events"), "--overwrite"}, {}},
        {{"--record", path("new.events")}, {}},
        {{"--play", path("session.events"), "--record", path("recorded.events"), "--overwrite"},
         {}},
        {{"--show-query"}, {"QT_QPA_PLATFORM=xcb"}},
        {{"--record", path("recorded.events"), "--overwrite"}, {"DISPLAY=:1987"}},
        {{"--record", path("new.events")}, {"QT_QPA_PLATFORM=no-such-platform"}},
    };
    // The folder's state before any case, compared after each one.
    const std::map<std::string, std::string> before = contents();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments) +
                     ::testing::PrintToString(c.environment));
        // Standard input is emptied for each run.
        std::ofstream(folder / "run" / "stdin");
        const Outcome result = finish(start(c.arguments, folder / "run" / "stdin", c.environment));
        // Status 1 whether the refusal comes before Qt starts or from Qt's own failure while it
        // starts.
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, StartsWith("draw-on-me: cannot open the window: "));
        // The recording to overwrite keeps its two moves, and new.events is never made.
        EXPECT_EQ(contents(), before);
    }
}

// Misuses that would lose a file the user has, or never end: each stops before anything is
// written, with its status and message, and every file stays byte for byte as it was.
TEST_F(Program, MisusesChangeNoFile) {
    write("session.events", kSession);
    write("unfinished.events", "10 10 1\n20 20 1");  // a last line without its newline
    write("picture.png", "an older picture");
    write("empty.events", "");
    fs::create_directory(folder / "sub");
    // A symbolic and a hard link to session.events, to be caught as the same file under other
    // names.
    fs::create_symlink("session.events", folder / "link.events");
    fs::create_hard_link(folder / "session.events", folder / "hard.events");
    const std::string session = path("session.events");
    const std::string png = path("picture.png");
    const std::string usage =
        "usage: draw-on-me [--play FILE [--speed N]] [--record FILE [--overwrite]] "
        "[--show-query]\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;     // standard error's first line
        std::string input = "";  // standard input's file, in the folder
    };
    // The same file is caught through a symbolic link, a hard link, "." and ".." in a path, and
    // standard input redirected from a file, and also for two outputs that do not exist yet. A
    // recording over any non-empty file is refused without --overwrite, even when its last line
    // has no newline. A line longer than 4194304 bytes is refused, so endless input such as
    // /dev/zero ends.
    const std::vector<Case> cases = {
        {{"--replay", session, "--svg", session},
         2,
         "draw-on-me: --replay " + session + " and --svg " + session + " name the same file"},
        {{"--replay", session, "--png", png, "--svg", folder.string() + "/./picture.png"},
         2,
         "draw-on-me: --png " + png + " and --svg " + folder.string() +
             "/./picture.png name the same file"},
        {{"--replay", path("link.events"), "--png", path("out.png"), "--gif", session},
         2,
         "draw-on-me: --replay " + path("link.events") + " and --gif " + session +
             " name the same file"},
        {{"--replay", session, "--png", path("hard.events")},
         2,
         "draw-on-me: --replay " + session + " and --png " + path("hard.events") +
             " name the same file"},
        {{"--replay", session, "--png", path("new.png"), "--svg", path("sub/../new.png")},
         2,
         "draw-on-me: --png " + path("new.png") + " and --svg " + path("sub/../new.png") +
             " name the same file"},
        {{"--replay", "-", "--svg", session},
         2,
         "draw-on-me: --replay - (standard input) and --svg " + session + " name the same file",
         "session.events"},
        {{"--replay", "-", "--png", path("out.png"), "--gif", path("out.png")},
         2,
         "draw-on-me: --png " + path("out.png") + " and --gif " + path("out.png") +
             " name the same file",
         "session.events"},
        {{"--play", session, "--record", path("link.events"), "--overwrite"},
         2,
         "draw-on-me: --play " + session + " and --record " + path("link.events") +
             " name the same file"},
        {{"--record", session},
         2,
         "draw-on-me: --record " + session +
             ": the file is not empty; give --overwrite to replace it"},
        {{"--record", path("unfinished.events")},
         2,
         "draw-on-me: --record " + path("unfinished.events") +
             ": the file is not empty; give --overwrite to replace it"},
        {{"--record", path("sub"), "--overwrite"},
         1,
         "draw-on-me: cannot record to " + path("sub") + ": Is a directory"},
        {{"--replay", session, "--overwrite"}, 2, "draw-on-me: --overwrite needs --record"},
        {{"--replay", "/dev/zero", "--png", path("out.png")},
         2,
         "/dev/zero:1: the line is longer than 4194304 bytes"},
        {{"--replay", "-", "--png", path("out.png")},
         2,
         "<stdin>:1: the line is longer than 4194304 bytes",
         "../../dev/zero"},
        {{"--replay", "-", "--png", path("out.png")},
         1,
         "draw-on-me: cannot read <stdin>: Is a directory",
         "sub"},
        {{"--replay", session, "--png", path("out.png"), "--svg", path("sub")},
         1,
         "draw-on-me: cannot write " + path("sub") + ": Is a directory"},
        {{"--replay", path("empty.events"), "--png", path("sub/"), "--svg", path("out.svg")},
         1,
         "draw-on-me: cannot write " + path("sub/") + ": Is a directory"},
    };
    const std::map<std::string, std::string> before = contents();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // c.input is relative to the folder; "../../dev/zero" reaches /dev/zero when the temporary
        // directory sits one level below the root, as /tmp does.
        const fs::path input = c.input.empty() ? folder / "run" / "stdin" : folder / c.input;
        // Emptied for the cases that read it; a case with its own input reads that file in the
        // folder instead.
        std::ofstream(folder / "run" / "stdin");
        const Outcome result = finish(start(c.arguments, input));
        EXPECT_EQ(result.status, c.status);
        // Only the first line is compared, since usage errors add the usage after it.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
        // Messages that start with the file's name and line report bad content and come without
        // the usage.
        if (c.status == 2 && c.message.starts_with("draw-on-me: ")) {
            EXPECT_THAT(result.err, HasSubstr("\n" + usage));
        }
        EXPECT_EQ(result.out, "");
        // Every file, link, folder and pipe is as it was, including the ones named twice.
        EXPECT_EQ(contents(), before);
    }
}

// A fixture that ends a running program with a signal, and makes sure no core file is left
// by SIGQUIT.
class InterruptedProgram : public Program {
  protected:
    // Core files are turned off for this process and so for the programs it starts, which inherit
    // the limit; SIGQUIT's default action writes a core file. The hard limit is kept, so the
    // destructor can restore the old soft limit.
    InterruptedProgram() {
        ::getrlimit(RLIMIT_CORE, &m_core);
        const rlimit none{0, m_core.rlim_max};
        ::setrlimit(RLIMIT_CORE, &none);
    }
    ~InterruptedProgram() override { ::setrlimit(RLIMIT_CORE, &m_core); }

    // Waits until a file whose name starts with `prefix` appears in the folder.
    void waitForFile(const std::string& prefix) const {
        // Polls every 5 ms for up to 30 s. On timeout the failure is reported and the test goes
        // on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& name : names()) {
                if (name.starts_with(prefix)) {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "no file " << prefix << "... appeared";
    }

  private:
    rlimit m_core{};
};

// A pipe is written directly, as its reader takes the bytes, after the files are ready.
TEST_F(InterruptedProgram, WritesAPipeAsItsReaderReadsIt) {
    write("session.events", kSession);
    // A named pipe: opening it for writing waits until a reader opens it.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const pid_t pid = start(
        {"--replay", path("session.events"), "--svg", path("pipe"), "--png", path("picture.png")},
        "/dev/null");
    // The read blocks until the program opens the pipe and ends when the program closes it, so
    // piped holds the whole SVG.
    const std::string piped = readFile(folder / "pipe");
    const Outcome result = finish(pid);
    ASSERT_EQ(result.status, 0) << result.err;
    // Another run writes the SVG to a plain file, which must match what came through the pipe.
    const Outcome still = run({"--replay", path("session.events"), "--svg", path("still.svg")});
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(piped, readFile(folder / "still.svg"));
    // The pipe is still a pipe: it was written into, not replaced by a file.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    // The PNG was written as a regular file.
    EXPECT_TRUE(fs::is_regular_file(folder / "picture.png"));
}

// A pipe nobody reads keeps the program waiting, but a termination signal ends it at once,
// with the signal's status, and the pictures made meanwhile are gone: nothing is left.
TEST_F(InterruptedProgram, ASignalEndsTheWaitForAPipesReader) {
    write("session.events", kSession);
    write("picture.png", "an older picture");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // One run for each of four termination signals.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(::strsignal(signal));
        // The pipe and the older picture.png are part of what must stay the same.
        const std::map<std::string, std::string> before = contents();
        const pid_t pid = start({"--replay", path("session.events"), "--png", path("picture.png"),
                                 "--gif", path("new.gif"), "--svg", path("pipe")},
                                "/dev/null");
        // The temporary files are written before the pipe is opened.
        waitForFile(".new.gif.");
        // Gives the program time to reach the pipe and wait there for a reader.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, signal);
        const Outcome result = finish(pid);
        // The program ends by the signal itself, not with an exit code.
        EXPECT_EQ(result.status, -signal) << result.err;
        // The temporaries are gone, and picture.png still holds the older text.
        EXPECT_EQ(contents(), before);
    }
}

// A termination signal that the program was started with set to be ignored (a parent's
// `trap '' HUP`, nohup) stays ignored: the program goes on and writes its pictures.
TEST_F(InterruptedProgram, ASignalIgnoredAtTheStartStaysIgnored) {
    write("session.events", kSession);
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // SIGHUP is ignored in this process while the program starts, and the ignored disposition
    // carries over to it through the spawn. The test's own handling is restored right after.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &saved), 0);
    const pid_t pid = start(
        {"--replay", path("session.events"), "--png", path("picture.png"), "--svg", path("pipe")},
        "/dev/null");
    ::sigaction(SIGHUP, &saved, nullptr);
    // Waits until the PNG's temporary exists, so the program is past its start and its signal
    // setup.
    waitForFile(".picture.png.");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGHUP);
    // Time for SIGHUP to end the program if it were not ignored.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    // If the program has ended, the pipe is not read, because with no writer the read would wait
    // for ever.
    if (::waitpid(pid, &status, WNOHANG) != 0) {
        ADD_FAILURE() << "SIGHUP ended the program: "
                      << (WIFSIGNALED(status) ? ::strsignal(WTERMSIG(status)) : "an exit");
        return;
    }
    // Reading the pipe lets the program finish.
    const std::string piped = readFile(folder / "pipe");
    const Outcome result = finish(pid);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(piped, HasSubstr("<svg"));
    EXPECT_TRUE(fs::is_regular_file(folder / "picture.png"));
}

// Ctrl-C during a long replay ends it with SIGINT's status and writes nothing.
TEST_F(InterruptedProgram, CtrlCEndsALongReplay) {
    std::string session;
    // 200000 moves with the button held, all within the client area: x = 7i mod 640 and y = 13i
    // mod 480.
    for (int i = 0; i < 200000; ++i) {
        session += std::to_string(i * 7 % 640) + " " + std::to_string(i * 13 % 480) + " 1\n";
    }
    write("long.events", session);
    // A long drawing and many frames keep the run going past the one-second wait.
    const pid_t pid = start({"--replay", path("long.events"), "--gif", path("long.gif"), "--frames",
                             "10000", "--png", path("long.png")},
                            "/dev/null");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(pid, SIGINT);
    const Outcome result = finish(pid);
    EXPECT_EQ(result.status, -SIGINT) << result.err;
    // Not even a temporary is left.
    EXPECT_EQ(names(), (std::set<std::string>{"long.events", "run"}));
}

// Every prepared example replays, and starts with its description: one sentence.
TEST_F(Program, EveryExampleReplaysAndDescribesItself) {
    std::size_t examples = 0;
    // Only .events files count as examples; anything else in the folder is skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES_DIR)) {
        if (entry.path().extension() != ".events") {
            continue;
        }
        ++examples;
        SCOPED_TRACE(entry.path().filename().string());
        const Outcome result = run({"--replay", entry.path().string(), "--png", path("out.png")});
        EXPECT_EQ(result.status, 0) << result.err;
        // The description is taken from the file's text and must be one sentence: it ends with a
        // full stop and holds no other.
        const std::string description = eventFileDescription(readFile(entry.path()));
        EXPECT_THAT(description, ::testing::EndsWith("."));
        EXPECT_EQ(description.find(". "), std::string::npos) << description;
    }
    EXPECT_GE(examples, 7U);
}

// Another structure's pictures: the structure after the moves, drawn as a mouse cycle draws
// it, with the points it finds around the last move in red; every frame of the GIF likewise.
TEST_F(Program, StructurePicturesAreTheStructureAfterTheMoves) {
    const std::string session = twoStrokes();
    write("drawing.events", session);
    const std::vector<MouseEvent> events = parseEvents(session, "drawing");
    // Each structure is built over the whole client area.
    const Bounds clientArea{0, 0, Form1::kClientWidth, Form1::kClientHeight};
    for (const StructureKind kind :
         {StructureKind::PointQuadTree, StructureKind::KdTree, StructureKind::Grid}) {
        const std::string name(structureName(kind));
        SCOPED_TRACE(name);
        // Three frames over 25 moves show moves 1, 13 and 25.
        const Outcome result =
            run({"--replay", path("drawing.events"), "--structure", name, "--cell", "100x50",
                 "--query-size", "300x200", "--png", path("drawing.png"), "--gif",
                 path("drawing.gif"), "--frames", "3", "--report", path("report.txt")});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto structurePicture = [&](std::size_t moves) {
            RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
            // The structure gets the same cell as --cell 100x50.
            auto structure = makeStructure(kind, clientArea, {4, {100, 50}});
            // One frame, after the last of the given moves, with the query size of --query-size
            // 300x200 around it.
            const std::size_t last = moves - 1;
            replayStructureFrames(std::span(events).first(moves), std::span(&last, 1), *structure,
                                  {300, 200}, surface, {});
            return std::vector<std::uint32_t>(surface.pixels().begin(), surface.pixels().end());
        };
        EXPECT_TRUE(decodePng(bytesOf(readFile(folder / "drawing.png"))).pixels ==
                    structurePicture(events.size()));
        const DecodedGif gif = decodeGif(bytesOf(readFile(folder / "drawing.gif")));
        const std::vector<std::size_t> moves = {1, 13, 25};
        ASSERT_EQ(gif.frames.size(), moves.size());
        for (std::size_t k = 0; k < moves.size(); ++k) {
            EXPECT_TRUE(gif.frames[k].screen == structurePicture(moves[k])) << "frame " << k;
        }
    }
    const Outcome quadtree = run({"--replay", path("drawing.events"), "--structure", "quadtree",
                                  "--png", path("quadtree.png")});
    ASSERT_EQ(quadtree.status, 0) << quadtree.err;
    // --structure quadtree gives the plain window's picture.
    EXPECT_TRUE(decodePng(bytesOf(readFile(folder / "quadtree.png"))).pixels ==
                pictureAfter(events, events.size()));
}

// The README's pictures of the structures are what their commands make of house-and-tree.
TEST_F(Program, ReadmeStructurePicturesAreTheReplaysOfTheirEvents) {
    const fs::path docs = DOCS_DIR;
    const fs::path events = fs::path(EXAMPLES_DIR) / "house-and-tree.events";
    for (const std::string structure : {"quadtree", "point-quadtree", "kd-tree", "grid"}) {
        SCOPED_TRACE(structure);
        // Each structure has its own picture in the docs folder, named after it.
        const std::string picture = "structure-" + structure + ".png";
        const Outcome result =
            run({"--replay", events.string(), "--structure", structure, "--png", path(picture)});
        ASSERT_EQ(result.status, 0) << result.err;
        // Pixels are compared, not bytes.
        EXPECT_TRUE(decodePng(bytesOf(readFile(folder / picture))).pixels ==
                    decodePng(bytesOf(readFile(docs / picture))).pixels)
            << "make it again: draw-on-me --replay examples/house-and-tree.events --structure "
            << structure << " --png docs/" << picture;
    }
}

// The report of every example, pinned: a change to a structure's rules, or to the quadtree,
// shows here.
TEST_F(Program, ReportsOfTheExamples) {
    // Each report has one line per structure: quadtree, point-quadtree, kd-tree, grid and list.
    // Each line gives the counts and the nearest point the report shows, so a change in any
    // structure's rules changes a number here.
    const std::map<std::string, std::string> reports = {
        {"dense-cluster",
         "structure=quadtree points=510 nodes=301 depth=9 visited=3 tested=6 found=1 "
         "nearest=300,180\n"
         "structure=point-quadtree points=510 nodes=510 depth=16 visited=9 tested=9 found=1 "
         "nearest=300,180\n"
         "structure=kd-tree points=510 nodes=510 depth=24 visited=13 tested=13 found=1 "
         "nearest=300,180\n"
         "structure=grid points=510 nodes=289 depth=0 visited=9 tested=1 found=1 "
         "nearest=300,180\n"
         "structure=list points=510 nodes=1 depth=0 visited=1 tested=510 found=1 "
         "nearest=300,180\n"},
        {"first-split",
         "structure=quadtree points=5 nodes=5 depth=1 visited=2 tested=5 found=1 "
         "nearest=420,300\n"
         "structure=point-quadtree points=5 nodes=5 depth=2 visited=3 tested=3 found=1 "
         "nearest=420,300\n"
         "structure=kd-tree points=5 nodes=5 depth=3 visited=4 tested=4 found=1 "
         "nearest=420,300\n"
         "structure=grid points=5 nodes=289 depth=0 visited=6 tested=1 found=1 "
         "nearest=420,300\n"
         "structure=list points=5 nodes=1 depth=0 visited=1 tested=5 found=1 "
         "nearest=420,300\n"},
        {"house-and-tree",
         "structure=quadtree points=416 nodes=257 depth=7 visited=49 tested=108 found=38 "
         "nearest=355,355\n"
         "structure=point-quadtree points=416 nodes=416 depth=41 visited=83 tested=83 found=38 "
         "nearest=355,355\n"
         "structure=kd-tree points=416 nodes=416 depth=43 visited=86 tested=86 found=38 "
         "nearest=355,355\n"
         "structure=grid points=416 nodes=289 depth=0 visited=9 tested=72 found=38 "
         "nearest=355,355\n"
         "structure=list points=416 nodes=1 depth=0 visited=1 tested=416 found=38 "
         "nearest=355,355\n"},
        {"one-position",
         "structure=quadtree points=300 nodes=101 depth=25 visited=92 tested=300 found=300 "
         "nearest=200,150\n"
         "structure=point-quadtree points=300 nodes=300 depth=299 visited=300 tested=300 "
         "found=300 nearest=200,150\n"
         "structure=kd-tree points=300 nodes=300 depth=299 visited=300 tested=300 found=300 "
         "nearest=200,150\n"
         "structure=grid points=300 nodes=289 depth=0 visited=9 tested=300 found=300 "
         "nearest=200,150\n"
         "structure=list points=300 nodes=1 depth=0 visited=1 tested=300 found=300 "
         "nearest=200,150\n"},
        {"spiral-and-wave",
         "structure=quadtree points=564 nodes=377 depth=5 visited=34 tested=70 found=28 "
         "nearest=280.9,217.4\n"
         "structure=point-quadtree points=564 nodes=564 depth=41 visited=62 tested=62 found=28 "
         "nearest=280.9,217.4\n"
         "structure=kd-tree points=564 nodes=564 depth=52 visited=56 tested=56 found=28 "
         "nearest=280.9,217.4\n"
         "structure=grid points=564 nodes=289 depth=0 visited=9 tested=57 found=28 "
         "nearest=280.9,217.4\n"
         "structure=list points=564 nodes=1 depth=0 visited=1 tested=564 found=28 "
         "nearest=280.9,217.4\n"},
        {"spread-evenly",
         "structure=quadtree points=2028 nodes=1173 depth=5 visited=43 tested=104 found=30 "
         "nearest=314.3,240.5\n"
         "structure=point-quadtree points=2028 nodes=2028 depth=89 visited=184 tested=184 "
         "found=30 nearest=314.3,240.5\n"
         "structure=kd-tree points=2028 nodes=2028 depth=90 visited=194 tested=194 found=30 "
         "nearest=314.3,240.5\n"
         "structure=grid points=2028 nodes=289 depth=0 visited=4 tested=30 found=30 "
         "nearest=314.3,240.5\n"
         "structure=list points=2028 nodes=1 depth=0 visited=1 tested=2028 found=30 "
         "nearest=314.3,240.5\n"},
        {"straight-stroke",
         "structure=quadtree points=301 nodes=213 depth=7 visited=33 tested=66 found=40 "
         "nearest=330,245.7\n"
         "structure=point-quadtree points=301 nodes=301 depth=300 visited=176 tested=176 "
         "found=40 nearest=330,245.7\n"
         "structure=kd-tree points=301 nodes=301 depth=300 visited=177 tested=177 found=40 "
         "nearest=330,245.7\n"
         "structure=grid points=301 nodes=289 depth=0 visited=9 tested=60 found=40 "
         "nearest=330,245.7\n"
         "structure=list points=301 nodes=1 depth=0 visited=1 tested=301 found=40 "
         "nearest=330,245.7\n"},
    };
    std::size_t examples = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES_DIR)) {
        if (entry.path().extension() != ".events") {
            continue;
        }
        ++examples;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const Outcome result = run({"--replay", entry.path().string(), "--report", "-"});
        ASSERT_EQ(result.status, 0) << result.err;
        // A new example without a pinned report fails, with its report printed ready to pin.
        ASSERT_EQ(reports.count(name), 1U) << "pin the report of this example:\n" << result.out;
        EXPECT_EQ(result.out, reports.at(name));
    }
    // Every pinned report still has its example.
    EXPECT_EQ(examples, reports.size());
}

// The report is written with the pictures, all or none; to standard output once they are.
TEST_F(Program, ReportIsWrittenWithThePicturesAllOrNone) {
    write("session.events", kSession);
    const Outcome toOutput = run({"--replay", path("session.events"), "--report", "-"});
    ASSERT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_THAT(toOutput.out, StartsWith("structure=quadtree points=5 nodes=5 depth=1 "));

    // With the report going to a file, nothing goes to standard output.
    const Outcome toFile = run({"--replay", path("session.events"), "--report", path("report.txt"),
                                "--png", path("picture.png")});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(folder / "report.txt"), toOutput.out);
    EXPECT_TRUE(fs::exists(folder / "picture.png"));

    // With "-", the report reaches standard output once the SVG is written.
    const Outcome both =
        run({"--replay", path("session.events"), "--report", "-", "--svg", path("picture.svg")});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, toOutput.out);
    EXPECT_TRUE(fs::exists(folder / "picture.svg"));

    // Cleared, so that the final check of names shows only what the failed runs below leave.
    fs::remove(folder / "report.txt");
    fs::remove(folder / "picture.png");
    fs::remove(folder / "picture.svg");
    // A report that cannot be written stops the run, and new.png is not made.
    const Outcome missing = run({"--replay", path("session.events"), "--png", path("new.png"),
                                 "--report", path("missing/report.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "draw-on-me: cannot write " + path("missing/report.txt") +
                               ": No such file or directory\n");
    // A picture that cannot be written stops the run before the report is printed.
    const Outcome unwritable = run(
        {"--replay", path("session.events"), "--report", "-", "--png", path("missing/new.png")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "") << "no report before the pictures are written";
    // The report may not name the input file either.
    const Outcome same =
        run({"--replay", path("session.events"), "--report", path("session.events")});
    EXPECT_EQ(same.status, 2);
    EXPECT_THAT(same.err,
                StartsWith("draw-on-me: --replay " + path("session.events") + " and --report " +
                           path("session.events") + " name the same file\n"));
    // None of the failed runs left a picture, a report or a temporary.
    EXPECT_EQ(names(), (std::set<std::string>{"run", "session.events"}));
    EXPECT_EQ(readFile(folder / "session.events"), kSession);
}

// A file to play is read before the window opens: its errors need no display.
TEST_F(Program, PlayingABadFileOpensNoWindow) {
    write("bad.events", "1 2 1\n3 4 left\n");
    // The file to play is read before the recording or the window, so its error comes with status
    // 2, and kept.events is never made.
    const Outcome bad = run({"--play", path("bad.events"), "--record", path("kept.events")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, path("bad.events") + ":2: button \"left\" is not an integer\n");
    EXPECT_EQ(names(), (std::set<std::string>{"bad.events", "run"})) << "no recording made";
    // A missing file to play is a read failure, with status 1.
    const Outcome missing = run({"--play", path("missing.events")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "draw-on-me: cannot read " + path("missing.events") +
                               ": No such file or directory\n");
}

}  // namespace
}  // namespace drawonme
