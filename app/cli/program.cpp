#include "app/cli/program.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/event_file.h"
#include "app/cli/event_recorder.h"
#include "app/cli/input_file.h"
#include "app/cli/output_files.h"
#include "app/cli/progress_meter.h"
#include "app/cli/replay.h"
#include "app/cli/tee_surface.h"
#include "drawing/png_encoder.h"
#include "drawing/raster_surface.h"
#include "drawing/svg_surface.h"
#include "app/form/form1.h"

#ifndef DRAWONME_VERSION
#error "DRAWONME_VERSION must be defined by the build"
#endif

namespace drawonme {

namespace {

constexpr int kUsageOrInputError = 2;

// Reads the events (all of them, before anything is written), replays them and writes the
// pictures asked for.
void replay(const CommandLine& line, std::ostream& err, bool showProgress) {
    const ProgressMeter::Clock::time_point started = ProgressMeter::Clock::now();
    const std::string text = readInputFile(line.replay);
    const std::vector<MouseEvent> events =
        parseEvents(text, line.replay == "-" ? kStandardInputName : line.replay);

    RasterSurface raster(Form1::kClientWidth, Form1::kClientHeight);
    std::optional<SvgSurface> svg;
    std::optional<TeeSurface> both;
    DrawingSurface* surface = &raster;
    if (line.svg) {
        svg.emplace(Form1::kClientWidth, Form1::kClientHeight);
        surface = &both.emplace(raster, *svg);
    }
    {
        std::optional<ProgressMeter> meter;
        if (showProgress) {
            meter.emplace(err, events.size(), started);
        }
        replayEvents(events, *surface, [&](std::size_t done) {
            if (meter) {
                meter->update(done);
            }
        });
    }

    std::vector<std::uint8_t> png;
    std::string svgText;
    std::vector<OutputFile> outputs;
    if (line.png) {
        png = encodePng(raster);
        outputs.push_back({*line.png, std::as_bytes(std::span(png))});
    }
    if (line.svg) {
        svgText = svg->svg();
        outputs.push_back({*line.svg, std::as_bytes(std::span(svgText))});
    }
    writeFilesAtomically(outputs);
}

}  // namespace

int runProgram(std::span<const std::string_view> arguments, const WindowRunner& runWindow,
               std::ostream& out, std::ostream& err, bool stderrIsTerminal) {
    try {
        const CommandLine line = parseCommandLine(arguments);
        switch (line.action) {
            case CommandLine::Action::Help:
                out << kHelp;
                return EXIT_SUCCESS;
            case CommandLine::Action::Version:
                out << "draw-on-me " << DRAWONME_VERSION << '\n';
                return EXIT_SUCCESS;
            case CommandLine::Action::Replay:
                replay(line, err, stderrIsTerminal);
                return EXIT_SUCCESS;
            case CommandLine::Action::Window: {
                std::unique_ptr<EventRecorder> recorder;
                if (line.record) {
                    recorder = std::make_unique<EventRecorder>(*line.record);
                }
                return runWindow(recorder.get());
            }
        }
        return EXIT_FAILURE;
    } catch (const UsageError& error) {
        err << "draw-on-me: " << error.what() << '\n'
            << kUsage << "Try 'draw-on-me --help' for more.\n";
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
