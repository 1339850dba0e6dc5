#include "app/cli/program.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/animation.h"
#include "app/cli/command_line.h"
#include "app/cli/distinct_files.h"
#include "app/cli/event_recorder.h"
#include "app/cli/input_file.h"
#include "app/cli/output_files.h"
#include "app/cli/progress_meter.h"
#include "app/cli/structure_report.h"
#include "app/cli/tee_surface.h"
#include "app/events/event_file.h"
#include "app/events/replay.h"
#include "app/events/structure_replay.h"
#include "app/form/depth_view.h"
#include "app/form/form1.h"
#include "app/form/nearest_view.h"
#include "app/form/query_view.h"
#include "app/treeview/tree_layout.h"
#include "app/treeview/tree_svg.h"
#include "drawing/gif_encoder.h"
#include "drawing/png_encoder.h"
#include "drawing/raster_surface.h"
#include "drawing/svg_surface.h"
#include "structures/structure.h"

#ifndef DRAWONME_VERSION
#error "DRAWONME_VERSION must be defined by the build"
#endif

namespace drawonme {

namespace {

constexpr int kUsageOrInputError = 2;

// Every colour a replay draws: the surface's background and foreground, and the red of the
// points near the cursor; with the query's work shown, its colours too. A colour missing here
// makes the GIF fail with a message naming it, never a wrong picture.
constexpr std::array<Colour, 3> kWindowColours = {kWhite, kBlack, RGB(255, 0, 0)};

std::vector<Colour> paletteOf(const CommandLine& line) {
    std::vector<Colour> palette(kWindowColours.begin(), kWindowColours.end());
    if (line.settings.showQuery) {
        palette.insert(palette.end(), std::begin(query_view::kColours),
                       std::end(query_view::kColours));
    }
    if (line.settings.nearest) {
        for (const Colour colour : nearest_view::kColours) {
            if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
                palette.push_back(colour);
            }
        }
    }
    if (line.settings.showDepth) {
        palette.insert(palette.end(), std::begin(depth_view::kScale), std::end(depth_view::kScale));
        palette.push_back(depth_view::kLegendFrame);
    }
    return palette;
}

// Encodes the pictures asked for and writes them all or none, with the tree view and a report
// that goes to a file; a report to standard output follows once they are all written.
void writeOutputs(const CommandLine& line, const RasterSurface& raster, const SvgSurface* svg,
                  GifEncoder* gif, const std::string& treeText, const std::string& reportText,
                  std::ostream& out) {
    std::vector<std::uint8_t> png;
    std::string svgText;
    std::vector<std::uint8_t> gifBytes;
    std::vector<OutputFile> outputs;
    if (line.png) {
        png = encodePng(raster);
        outputs.push_back({*line.png, std::as_bytes(std::span(png))});
    }
    if (line.svg) {
        svgText = svg->svg();
        outputs.push_back({*line.svg, std::as_bytes(std::span(svgText))});
    }
    if (line.gif) {
        gifBytes = gif->finish();
        outputs.push_back({*line.gif, std::as_bytes(std::span(gifBytes))});
    }
    if (line.tree) {
        outputs.push_back({*line.tree, std::as_bytes(std::span(treeText))});
    }
    const bool reportToStandardOutput = line.report && *line.report == "-";
    if (line.report && !reportToStandardOutput) {
        outputs.push_back({*line.report, std::as_bytes(std::span(reportText))});
    }
    writeFilesAtomically(outputs);
    if (reportToStandardOutput) {
        out << reportText << std::flush;
        if (!out) {
            throw std::runtime_error("cannot write the report to standard output");
        }
    }
}

// The files a replay reads and writes, as the command line names them.
std::vector<NamedFile> filesOf(const CommandLine& line) {
    std::vector<NamedFile> files = {{"--replay", line.replay, line.replay == "-"}};
    for (const auto& [option, path] :
         {std::pair("--png", &line.png), std::pair("--svg", &line.svg),
          std::pair("--gif", &line.gif), std::pair("--tree", &line.tree),
          std::pair("--report", &line.report)}) {
        if (*path && !(option == std::string_view("--report") && **path == "-")) {
            files.push_back({option, **path});
        }
    }
    return files;
}

// The window's client area: the root box of its tree, and of every structure.
constexpr Bounds clientArea() {
    return {0, 0, static_cast<float>(Form1::kClientWidth),
            static_cast<float>(Form1::kClientHeight)};
}

// The structures' settings as the command line gives them.
StructureSettings structureSettingsOf(const CommandLine& line) {
    return {line.settings.capacity, line.cell};
}

// Reads the events (all of them, before anything is written), replays them and writes the
// pictures asked for, of the quadtree or of the structure asked for, and the report. With an
// animation, the whole mouse cycle runs at each of its frames' moves; without, at the last move
// alone.
void replay(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress) {
    const ProgressMeter::Clock::time_point started = ProgressMeter::Clock::now();
    requireDistinctFiles(filesOf(line));
    const std::vector<MouseEvent> events = readEventFile(line.replay);
    const std::vector<std::size_t> drawnMoves =
        frameMoves(events.size(), line.gif ? line.frames : 1);

    RasterSurface raster(Form1::kClientWidth, Form1::kClientHeight);
    std::optional<SvgSurface> svg;
    std::optional<TeeSurface> both;
    DrawingSurface* surface = &raster;
    if (line.svg) {
        svg.emplace(Form1::kClientWidth, Form1::kClientHeight);
        surface = &both.emplace(raster);
    }
    // The SVG keeps one element per drawing call, so it is drawn on in the last cycle alone.
    const auto attachSvgWhenNextIsLast = [&](std::size_t framesDone) {
        if (both && framesDone + 1 == drawnMoves.size()) {
            both->attachSecond(&*svg);
        }
    };
    attachSvgWhenNextIsLast(0);

    std::optional<GifEncoder> gif;
    std::vector<int> delays;
    if (line.gif) {
        gif.emplace(Form1::kClientWidth, Form1::kClientHeight, paletteOf(line));
        // Without moves the animation is the one picture of the untouched window.
        delays = frameDelays(std::max<std::size_t>(drawnMoves.size(), 1), line.fps);
    }
    std::string treeText;  // the tree view after the last move, with --tree
    {
        std::optional<ProgressMeter> meter;
        if (showProgress) {
            meter.emplace(err, events.size(), line.gif ? drawnMoves.size() : 0, started);
        }
        const FrameHandler onFrame = [&](std::size_t frame) {
            if (gif) {
                gif->addFrame(raster, delays[frame]);
            }
            attachSvgWhenNextIsLast(frame + 1);
        };
        const ReplayProgress onProgress = [&](std::size_t eventsDone, std::size_t framesDone) {
            if (meter) {
                meter->update(eventsDone, framesDone);
            }
        };
        if (line.structure == StructureKind::QuadTree) {
            Form1 form(*surface);
            form.setSettings(line.settings);
            replayFrames(events, drawnMoves, form, onFrame, onProgress);
            if (line.tree) {
                const TreeSnapshot tree = form.Qt()->snapshot();
                treeText = treeSvg(tree, layOutTree(tree));
            }
        } else {
            const std::unique_ptr<Structure> structure =
                makeStructure(line.structure, clientArea(), structureSettingsOf(line));
            replayStructureFrames(events, drawnMoves, *structure, line.settings.querySize, *surface,
                                  onFrame, onProgress);
        }
    }
    if (gif && drawnMoves.empty()) {
        gif->addFrame(raster, delays.front());
    }
    std::string reportText;
    if (line.report) {
        reportText = structureReport(events, clientArea(), structureSettingsOf(line),
                                     line.settings.querySize);
    }
    writeOutputs(line, raster, svg ? &*svg : nullptr, gif ? &*gif : nullptr, treeText, reportText,
                 out);
}

}  // namespace

int runProgram(std::span<const std::string_view> arguments, const WindowRunner& runWindow,
               std::ostream& out, std::ostream& err, bool stderrIsTerminal) {
    try {
        const CommandLine line = parseCommandLine(arguments);
        switch (line.action) {
            case CommandLine::Action::Help:
                out << helpText();
                return EXIT_SUCCESS;
            case CommandLine::Action::Version:
                out << "draw-on-me " << DRAWONME_VERSION << '\n';
                return EXIT_SUCCESS;
            case CommandLine::Action::Replay:
                replay(line, out, err, stderrIsTerminal);
                return EXIT_SUCCESS;
            case CommandLine::Action::Window: {
                // The moves to play are read whole before anything opens: a bad file shows no
                // window and creates no recording.
                WindowSession session;
                session.speed = line.speed;
                if (line.play && line.record && *line.record != "-") {
                    requireDistinctFiles(std::vector<NamedFile>{
                        {"--play", *line.play, *line.play == "-"}, {"--record", *line.record}});
                }
                if (line.play) {
                    session.play = readEventFile(*line.play);
                }
                std::unique_ptr<EventRecorder> recorder;
                if (line.record) {
                    recorder = std::make_unique<EventRecorder>(
                        *line.record, line.overwrite ? EventRecorder::Existing::Overwrite
                                                     : EventRecorder::Existing::Refuse);
                }
                session.recorder = recorder.get();
                session.settings = line.settings;
                return runWindow(session);
            }
        }
        return EXIT_FAILURE;
    } catch (const UsageError& error) {
        err << "draw-on-me: " << error.what() << '\n'
            << usageText() << "Try 'draw-on-me --help' for more.\n";
        return kUsageOrInputError;
    } catch (const EventFileError& error) {
        err << error.what() << '\n';
        return kUsageOrInputError;
    } catch (const std::exception& error) {
        err << "draw-on-me: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

}  // namespace drawonme
