/*
 * Plays a recorded session through a Form1. The surface overload makes the form and forwards to
 * the form overload, which loads it, stores every move but the last, and runs the full mouse move
 * for the last one only.
 */
#include "app/cli/replay.h"

#include "app/form/form1.h"

namespace drawonme {

void replayEvents(std::span<const MouseEvent> events, DrawingSurface& surface,
                  const ReplayProgress& progress) {
    Form1 form(surface);
    replayEvents(events, form, progress);
}

void replayEvents(std::span<const MouseEvent> events, Form1& form, const ReplayProgress& progress) {
    constexpr std::size_t kProgressEvery = 1 << 14;
    form.Form_Load();
    if (events.empty()) {
        return;
    }
    const std::size_t last = events.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        form.storeMove(events[i].button, events[i].x, events[i].y);
        // Reports every 16384 events, counting i + 1 as done.
        if (progress && (i + 1) % kProgressEvery == 0) {
            progress(i + 1);
        }
    }
    const MouseEvent& final = events[last];
    form.Form_MouseMove(final.button, final.shift, final.x, final.y);
    if (progress) {
        progress(events.size());
    }
}

}  // namespace drawonme
