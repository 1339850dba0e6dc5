#pragma once

// Strokes: where the strokes of a drawing's moves begin, and the strokes taken back by "Undo
// stroke", which "Redo" puts back. A stroke is the moves from a button going down to it going
// up, with the moves without a button that follow it, up to the next stroke: taking it back
// returns the drawing to the moment before its button went down. Moves without a button before
// the first stroke belong to none and stay.
//
// A button going up is no move, so the host reports it (buttonUp): two strokes with no move
// between them, a finger lifted and put down again, stay two. Moves read from a file record
// no release; there each run of moves with a button held is one stroke.

#include <cstddef>
#include <span>
#include <vector>

#include "app/events/mouse_event.h"

namespace drawonme {

class Strokes {
  public:
    // The strokes of `moves` as a file gives them, with nothing to redo.
    void reset(std::span<const MouseEvent> moves);
    // `moves` gained its last move, which starts a stroke when it holds a button and the move
    // before it held none or a button went up since.
    void added(std::span<const MouseEvent> moves);
    void buttonUp() noexcept { m_buttonUp = true; }

    [[nodiscard]] bool canUndo() const noexcept { return !m_starts.empty(); }
    [[nodiscard]] bool canRedo() const noexcept { return !m_undone.empty(); }
    // The index of the last stroke's first move; only when canUndo().
    [[nodiscard]] std::size_t lastStart() const noexcept { return m_starts.back(); }

    // Takes the last stroke, its first move to the last of `moves`, out of `moves` and keeps
    // it for redo. Only when canUndo().
    void undo(std::vector<MouseEvent>& moves);
    // Puts the stroke taken out last back at the end of `moves`. Only when canRedo().
    void redo(std::vector<MouseEvent>& moves);
    // A new stroke: the strokes taken out are gone.
    void dropUndone() noexcept { m_undone.clear(); }

  private:
    std::vector<std::size_t> m_starts;              // ascending
    std::vector<std::vector<MouseEvent>> m_undone;  // the last undone at the back
    bool m_buttonUp = true;
};

}  // namespace drawonme
