/*
 * Drives a Form1 through a recorded session. drawnMoves is checked first, then Form_Load runs
 * once, and each event gets either a full Form_MouseMove cycle, if it is the next drawn move, or
 * only storeMove for its point. The overloads that take a surface build a Form1 over it and
 * forward. replayEvents draws only the last event.
 */
#include "app/events/replay.h"

#include <stdexcept>

#include "app/form/form1.h"

namespace drawonme {

void replayFrames(std::span<const MouseEvent> events, std::span<const std::size_t> drawnMoves,
                  Form1& form, const FrameHandler& onFrame, const ReplayProgress& progress) {
    // Undrawn events report progress every 16384 events.
    constexpr std::size_t kProgressEvery = 1 << 14;
    // Checked before Form_Load, so a bad index throws before anything is drawn.
    for (std::size_t frame = 0; frame < drawnMoves.size(); ++frame) {
        if (drawnMoves[frame] >= events.size() ||
            (frame > 0 && drawnMoves[frame] <= drawnMoves[frame - 1])) {
            throw std::invalid_argument("the drawn moves must be ascending indices of events");
        }
    }
    form.Form_Load();
    std::size_t frame = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const MouseEvent& event = events[i];
        const std::size_t done = i + 1;
        // Because drawnMoves is ascending, only the next entry has to be compared with i.
        if (frame < drawnMoves.size() && drawnMoves[frame] == i) {
            form.Form_MouseMove(event.button, event.shift, event.x, event.y);
            if (onFrame) {
                onFrame(frame);
            }
            ++frame;
        } else {
            form.storeMove(event.button, event.x, event.y);
            // An undrawn move reports only at each 16384th event and at the last; a drawn move
            // always reports. With 40000 events this reports at 16384, 32768 and 40000, and after
            // every frame.
            if (done % kProgressEvery != 0 && done != events.size()) {
                continue;
            }
        }
        if (progress) {
            progress(done, frame);
        }
    }
}

void replayFrames(std::span<const MouseEvent> events, std::span<const std::size_t> drawnMoves,
                  DrawingSurface& surface, const FrameHandler& onFrame,
                  const ReplayProgress& progress) {
    Form1 form(surface);
    replayFrames(events, drawnMoves, form, onFrame, progress);
}

void replayEvents(std::span<const MouseEvent> events, DrawingSurface& surface,
                  const ReplayProgress& progress) {
    Form1 form(surface);
    replayEvents(events, form, progress);
}

void replayEvents(std::span<const MouseEvent> events, Form1& form, const ReplayProgress& progress) {
    // With no events there are no frames, but replayFrames still runs Form_Load.
    if (events.empty()) {
        replayFrames(events, {}, form, {}, progress);
        return;
    }
    const std::size_t last = events.size() - 1;
    // The one-element span points at the local `last`, which outlives the call.
    replayFrames(events, std::span(&last, 1), form, {}, progress);
}

}  // namespace drawonme
