#pragma once

// How a host runs a handler of Form1. A run-time error ends the handler and every caller up to
// the host, which reports it; this is where the host catches it, so that its event loop (Qt's,
// or the browser's) never sees an exception.

#include <exception>
#include <optional>
#include <string>

namespace drawonme {

// Runs `handler`; the error's message when it failed, nothing when it ran to its end.
template <class Handler>
[[nodiscard]] std::optional<std::string> handlerError(const Handler& handler) {
    try {
        handler();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

}  // namespace drawonme
