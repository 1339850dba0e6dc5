#pragma once

// Files that must not outlive an interrupted program: while a TerminationCleanup lives, a
// termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) removes the files registered with it
// and then ends the program as the signal's default action does, so that the shell sees the
// usual status (128 + the signal). A signal that was ignored when it began stays ignored.

#include <array>
#include <csignal>
#include <cstddef>

namespace drawonme {

class TerminationCleanup {
  public:
    TerminationCleanup();
    ~TerminationCleanup();
    TerminationCleanup(const TerminationCleanup&) = delete;
    TerminationCleanup& operator=(const TerminationCleanup&) = delete;

    // `path` is removed should a termination signal arrive, until forget(path). The text must
    // stay valid until then. Throws std::length_error beyond kMostFiles.
    void remember(const char* path);
    void forget(const char* path) noexcept;

    static constexpr std::size_t kMostFiles = 16;

  private:
    std::array<struct sigaction, 4> m_previous{};
};

// Holds the termination signals while it lives; any that arrive meanwhile take effect when it
// ends.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld() noexcept;
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t m_previous{};
};

}  // namespace drawonme
