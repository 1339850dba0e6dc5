// draw-on-me: the window "Draw on me"; with arguments also recording and headless replay
// (see --help).

#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/event_recorder.h"
#include "app/cli/program.h"
#include "app/window/form_window.h"

namespace {

// Why the window system cannot start, when the environment says so before Qt tries: Qt would
// abort with its own advice. Empty when it may start.
std::optional<std::string> missingDisplay() {
    const auto isSet = [](const char* variable) {
        const char* const value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    const char* const platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view name = platform != nullptr ? platform : "";
    // Without a platform named, Qt takes X11's or Wayland's, whichever the session has.
    if ((name.empty() && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) ||
        (name.starts_with("xcb") && !isSet("DISPLAY"))) {
        return "no display to show it on (DISPLAY is not set); --replay needs none";
    }
    return std::nullopt;
}

// While the application starts, Qt's messages are held back: a fatal one (a display that does
// not answer, a platform that cannot load) ends the program as a failure, named by the first
// message's reason rather than Qt's advice to reinstall, instead of an abort; nothing has been
// written by then. Once it has started, the messages held go out as Qt would have sent them.
QtMessageHandler g_qtMessages = nullptr;
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> g_held;

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_held.push_back({type, context.category != nullptr ? context.category : "", message});
        return;
    }
    const std::string reason = (g_held.empty() ? message : g_held.front().text).toStdString();
    std::cerr << "draw-on-me: cannot open the window: " << reason.substr(0, reason.find('\n'))
              << std::endl;
    std::_Exit(EXIT_FAILURE);
}

void sendHeldMessages() {
    for (const HeldMessage& held : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.c_str());
        if (g_qtMessages != nullptr) {
            g_qtMessages(held.type, context, held.text);
        }
    }
    g_held.clear();
}

int runWindow(char* programName, const drawonme::WindowSession& session) {
    if (const std::optional<std::string> why = missingDisplay()) {
        throw std::runtime_error("cannot open the window: " + *why);
    }
    // Qt reads its own options from the arguments; ours are not for it.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    g_qtMessages = qInstallMessageHandler(startupMessage);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(g_qtMessages);
    sendHeldMessages();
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
    // The window is there: only now is the recording's file made or emptied.
    if (session.recorder != nullptr) {
        session.recorder->start();
    }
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
