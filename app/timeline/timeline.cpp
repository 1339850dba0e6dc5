/*
 * Keeps one drawing's moves and the move shown, and turns each change of position, playback tick,
 * user move, undo or redo into calls on the form. rewind starts an empty tree; forwardTo stores
 * the points of the moves passed over and then runs the whole mouse cycle of the target move.
 * showPosition chooses between redrawing in place, running a move's cycle again when nothing
 * stored lies in between, and rewinding then replaying. Playback is worked out from an anchor
 * (position and time) set when play starts or the speed changes, so each tick computes the move
 * due rather than counting frames.
 */
#include "app/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace drawonme {

void Timeline::replace(std::vector<MouseEvent> moves) {
    m_state.playing = false;
    m_state.moves = std::move(moves);
    m_state.strokes.reset(m_state.moves);
    m_state.reached = 0;
    m_state.unsavedDrawing = false;
    rewind();
    // Position 0 takes showPosition's branch that rewinds and clears the surface, so no picture of
    // the old moves stays.
    showPosition(0);
    findMomentsAgain();
}

void Timeline::setFindsMoments(bool on) {
    m_findsMoments = on;
    findMomentsAgain();
}

void Timeline::rebuild() {
    // Kept aside because rewind sets the position to 0.
    const std::size_t shown = m_state.position;
    findMomentsAgain();
    rewind();
    // forwardTo needs k above 0, so move 0 goes through showPosition, which clears the surface
    // instead. playing and the anchor are left as they were, so playing goes on.
    if (shown > 0) {
        forwardTo(shown);
    } else {
        showPosition(0);
    }
}

// A tree takes no point out, so moves taken away (Undo) or put back (Redo) are found anew.
void Timeline::findMomentsAgain() {
    if (m_findsMoments) {
        // The moments are counted again over every move, starting from an empty tree the form
        // makes.
        m_state.moments.reset(m_form.emptyTree(), m_state.moves);
    } else {
        m_state.moments.clear();
    }
}

bool Timeline::goToFound(std::optional<std::size_t> move) {
    // Pauses even when there is no such move, the one change made in that case.
    m_state.playing = false;
    if (!move) {
        return false;
    }
    showPosition(*move);
    return true;
}

bool Timeline::goToNextSplit() {
    return goToFound(Moments::after(m_state.moments.splits(), m_state.position));
}

bool Timeline::goToPreviousSplit() {
    return goToFound(Moments::before(m_state.moments.splits(), m_state.position));
}

bool Timeline::goToNextStored() {
    return goToFound(Moments::after(m_state.moments.stores(), m_state.position));
}

bool Timeline::goToPreviousStored() {
    return goToFound(Moments::before(m_state.moments.stores(), m_state.position));
}

void Timeline::swapState(Timeline& other) noexcept {
    std::swap(m_state, other.m_state);
}

void Timeline::goTo(std::size_t k) {
    m_state.playing = false;
    // For example, k = 50 on a drawing of 30 moves shows move 30.
    showPosition(std::min(k, m_state.moves.size()));
}

void Timeline::stepBack() {
    m_state.playing = false;
    if (m_state.position > 0) {
        showPosition(m_state.position - 1);
    }
}

void Timeline::stepForward() {
    m_state.playing = false;
    if (!atEnd()) {
        showPosition(m_state.position + 1);
    }
}

void Timeline::play(double now) {
    if (m_state.moves.empty()) {
        return;
    }
    if (atEnd()) {
        showPosition(0);
    }
    m_state.playing = true;
    // Anchoring after any jump back to 0 makes the moves due count from the move now shown.
    anchor(now);
}

void Timeline::togglePlay(double now) {
    if (m_state.playing) {
        pause();
    } else {
        play(now);
    }
}

void Timeline::setSpeed(double movesPerSecond, double now) {
    if (!(movesPerSecond > 0)) {  // NaN too
        throw std::invalid_argument("a speed is a number of moves a second above 0");
    }
    m_state.speed = movesPerSecond;
    // The move shown becomes the anchor, so moves already played keep their place and only the
    // time from now on uses the new speed.
    anchor(now);
}

std::size_t Timeline::dueAt(double now) const noexcept {
    if (!m_state.playing) {
        return m_state.position;
    }
    // At kAtOnce every move still to come is due.
    if (m_state.speed != kAtOnce) {
        // A move falls due at its time even when the clock's sum rounds just below it.
        constexpr double kRounding = 1e-9;
        // max guards a clock read before the anchor. For example, speed 100, anchorPosition 10 and
        // 0.25 s gone give played ≈ 25, so move 35 is due when more than 25 moves remain.
        const double played = std::max(now - m_state.anchorTime, 0.0) * m_state.speed + kRounding;
        // The comparison is made in double before the cast, so the cast only sees a count below
        // the moves left. Otherwise the last move is due.
        if (played < static_cast<double>(m_state.moves.size() - m_state.anchorPosition)) {
            return m_state.anchorPosition + static_cast<std::size_t>(played);
        }
    }
    return m_state.moves.size();
}

bool Timeline::tick(double now) {
    if (!m_state.playing) {
        return false;
    }
    const std::size_t due = dueAt(now);
    // Reaching the last move stops playing, on the same tick that draws it.
    if (due >= m_state.moves.size()) {
        m_state.playing = false;
    }
    // A tick that comes before the next move is due draws nothing and returns false.
    if (due <= m_state.position) {
        return false;
    }
    forwardTo(due);
    return true;
}

void Timeline::userMove(const MouseEvent& move) {
    if (move.button > 0) {
        m_state.playing = false;
        if (!atEnd()) {
            // The picture of the last move is never drawn: the new move's cycle follows.
            for (std::size_t i = m_state.position; i < m_state.moves.size(); ++i) {
                m_form.storeMove(m_state.moves[i].button, m_state.moves[i].x, m_state.moves[i].y);
            }
            // The remaining moves are stored without drawing, so the position jumps straight to
            // the end.
            m_state.position = m_state.moves.size();
        }
        m_state.unsavedDrawing = true;
        // A new stroke means the strokes undone can no longer be put back.
        m_state.strokes.dropUndone();
    } else if (!keeps(move)) {
        // Not kept: its cycle runs on the state shown, and the moves, strokes and moments stay as
        // they are.
        m_form.lookAt(move.x, move.y);
        return;
    }
    m_state.moves.push_back(move);
    m_state.strokes.added(m_state.moves);
    if (m_findsMoments) {
        // A single move is added to the moments rather than all of them being counted again.
        m_state.moments.add(move);
    }
    m_state.position = m_state.reached = m_state.moves.size();
    cycle(move);
}

bool Timeline::undoStroke() {
    if (!m_state.strokes.canUndo()) {
        return false;
    }
    m_state.playing = false;
    // The move before the stroke is shown while the stroke's moves are still there to go back
    // over; then they go.
    showPosition(m_state.strokes.lastStart());
    m_state.strokes.undo(m_state.moves);
    // The moves shrank, so reached may not point past them. unsavedDrawing is left as it is.
    m_state.reached = std::min(m_state.reached, m_state.moves.size());
    findMomentsAgain();
    return true;
}

bool Timeline::redoStroke() {
    if (!m_state.strokes.canRedo()) {
        return false;
    }
    m_state.playing = false;
    m_state.strokes.redo(m_state.moves);
    findMomentsAgain();
    m_state.unsavedDrawing = true;
    // Replays the moves put back, from the move shown up to the new last move, and draws that last
    // one.
    forwardTo(m_state.moves.size());
    return true;
}

void Timeline::showPosition(std::size_t k) {
    if (k == m_state.position && k > 0) {
        // The move shown: its picture again, on the tree it has.
        const MouseEvent& move = m_state.moves[k - 1];
        m_form.redrawAt(move.x, move.y);
        return;
    }
    if (k <= m_state.position) {
        const auto storesNothing = [](const MouseEvent& move) { return move.button <= 0; };
        // For example, position 8 and k 6: moves at indices 5, 6 and 7 are checked. If none held a
        // button, the tree already equals move 6's, and no replay is needed.
        if (k > 0 &&
            std::all_of(m_state.moves.begin() + static_cast<std::ptrdiff_t>(k - 1),
                        m_state.moves.begin() + static_cast<std::ptrdiff_t>(m_state.position),
                        storesNothing)) {
            // Move k and the moves after it stored nothing, so the tree is move k's already,
            // and running move k's cycle again draws its picture and logs what it did.
            m_form.setMovesTaken(k - 1);
            m_state.position = k;
            cycle(m_state.moves[k - 1]);
            return;
        }
        // Otherwise the tree may hold points stored after move k, so the prefix is replayed from
        // an empty drawing.
        rewind();
        if (k == 0) {
            m_surface.Cls();
            m_surface.Refresh();
            return;
        }
    }
    // Here k is always above the position: either it was larger, or rewind just set the position
    // to 0 and k is above 0.
    forwardTo(k);
}

void Timeline::forwardTo(std::size_t k) {
    // i + 1 < k stops before move k. For example, position 2 and k 5 store indices 2 and 3, and
    // then move 5's whole cycle runs at index 4.
    for (std::size_t i = m_state.position; i + 1 < k; ++i) {
        m_form.storeMove(m_state.moves[i].button, m_state.moves[i].x, m_state.moves[i].y);
    }
    m_state.position = k;
    m_state.reached = std::max(m_state.reached, k);
    cycle(m_state.moves[k - 1]);
}

void Timeline::rewind() {
    // The tree is replaced before Form_Load runs. The surface is not cleared here; the next cycle
    // or showPosition's move-0 branch draws over it.
    m_form.setQt({});
    m_form.Form_Load();
    m_state.position = 0;
}

void Timeline::cycle(const MouseEvent& move) {
    m_form.Form_MouseMove(move.button, move.shift, move.x, move.y);
}

void Timeline::anchor(double now) noexcept {
    // dueAt counts from this pair.
    m_state.anchorPosition = m_state.position;
    m_state.anchorTime = now;
}

}  // namespace drawonme
