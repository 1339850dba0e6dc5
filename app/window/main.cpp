// draw-on-me: the window "Draw on me"; with arguments also recording and headless replay
// (see --help).

#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/event_recorder.h"
#include "app/cli/program.h"
#include "app/window/form_window.h"

namespace {

int runWindow(char* programName, const drawonme::WindowSession& session) {
    // Qt reads its own options from the arguments; ours are not for it.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    // Names the installed desktop entry, so that desktops match the window to its menu entry
    // and icon where they go by the application's id (Wayland) rather than its window class.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.drawonme.DrawOnMe"));

    drawonme::FormWindow::MoveObserver onMove;
    if (drawonme::EventRecorder* const recorder = session.recorder) {
        onMove = [recorder](std::int16_t button, std::int16_t shift, float x, float y) {
            recorder->record({x, y, button, shift});
        };
    }
    drawonme::FormWindow window(std::move(onMove));
    window.form().setSettings(session.settings);
    if (!window.raiseLoad()) {
        return EXIT_FAILURE;
    }
    if (session.play && !window.play(*session.play, session.speed)) {
        return EXIT_FAILURE;
    }
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // A recording to a closed pipe is a write error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return drawonme::runProgram(
        arguments,
        [argv](const drawonme::WindowSession& session) { return runWindow(argv[0], session); },
        std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
