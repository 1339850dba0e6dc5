#include "app/cli/termination_cleanup.h"

#include <unistd.h>

#include <stdexcept>

namespace drawonme {

namespace {

constexpr std::array<int, 4> kTerminationSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the handler removes. Changed only while the signals are held, so the handler never sees
// a slot half-written.
std::array<const char*, TerminationCleanup::kMostFiles> g_files{};

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kTerminationSignals) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// Only async-signal-safe calls: unlink, sigaction, raise. The raised signal is blocked while
// the handler runs, so it ends the program, by its default action, as the handler returns.
void removeFilesAndEnd(int signal) {
    for (const char* file : g_files) {
        if (file != nullptr) {
            ::unlink(file);
        }
    }
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    ::raise(signal);
}

}  // namespace

TerminationSignalsHeld::TerminationSignalsHeld() noexcept {
    const sigset_t held = terminationSignals();
    ::sigprocmask(SIG_BLOCK, &held, &m_previous);
}

TerminationSignalsHeld::~TerminationSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &m_previous, nullptr);
}

TerminationCleanup::TerminationCleanup() {
    struct sigaction action {};
    action.sa_handler = removeFilesAndEnd;
    action.sa_mask = terminationSignals();  // one cleanup at a time
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
        ::sigaction(kTerminationSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN) {
            ::sigaction(kTerminationSignals[i], &action, nullptr);
        }
    }
}

TerminationCleanup::~TerminationCleanup() {
    const TerminationSignalsHeld held;
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
        ::sigaction(kTerminationSignals[i], &m_previous[i], nullptr);
    }
    g_files.fill(nullptr);
}

void TerminationCleanup::remember(const char* path) {
    const TerminationSignalsHeld held;
    for (const char*& slot : g_files) {
        if (slot == nullptr) {
            slot = path;
            return;
        }
    }
    throw std::length_error("more than 16 files to remove on interruption");
}

void TerminationCleanup::forget(const char* path) noexcept {
    const TerminationSignalsHeld held;
    for (const char*& slot : g_files) {
        if (slot == path) {
            slot = nullptr;
        }
    }
}

}  // namespace drawonme
