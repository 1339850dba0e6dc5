#pragma once

// Timeline: the moves of one drawing and the move shown, for a learner who sets the pace.
//
// The picture at move k is the window's after its k-th move: the first k moves replayed from
// an empty drawing (Load, then each move's stored point), the whole mouse cycle of move k
// drawn; at move 0 the untouched window, cleared. Going forward replays only the moves in
// between; going back replays the prefix from an empty drawing, as a quadtree keeps no history
// and removes no point, unless move k and the moves gone back over held no button and so
// stored nothing.
//
// Playing moves forward at a speed in moves a second, by a clock the host passes in (seconds,
// any origin): each tick() goes to the move that is due, so a slow frame shows a later move
// rather than falling behind. Stepping, going to a move and drawing pause it.
//
// The user's own pointer moves (userMove) join the drawing and are never dropped:
// - at the last move, every move is added after it and runs its cycle, as in the window;
// - at an earlier move, a move with no button runs its cycle on the state shown (the red
//   points near the pointer, explained as a look) and is not kept, as it changes nothing but the
//   picture; a move with a button held first goes on to the last move, then is added after it.
//
// A host may keep no move without a button at all (setKeepsLooks(false)): then pointing at the
// last move is a look too, and only drawing adds moves, so that pointing at a prepared drawing
// never renumbers its moves. The tree is the same either way, as such moves store nothing.
//
// On request (setFindsMoments), the timeline also knows its moments (app/timeline/moments.h):
// the moves that store a point and those that split a node, to go to the next or previous.
//
// "Undo stroke" takes the last stroke out of the moves (a stroke and the moves without a button
// after it, app/timeline/strokes.h) and shows the last move left; "Redo" puts it back and shows
// its last move: each picture is the replay of the moves then kept. While there is a stroke to
// redo, a move without a button at the last move is a look, kept not, so that Redo still puts
// the stroke back where it was; the next move with a button held starts a new stroke, and the
// strokes undone are gone. "Clear" (clear) starts an empty drawing.
//
// The timeline draws through a Form1 that the host made and loaded; a handler's run-time error
// escapes to the host, whose dispatch reports it and stops (the timeline is not used again).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/form/form1.h"
#include "app/timeline/moments.h"
#include "app/timeline/strokes.h"
#include "drawing/surface.h"

namespace drawonme {

class Timeline {
  public:
    // A speed that plays every move still to come at the next tick.
    static constexpr double kAtOnce = std::numeric_limits<double>::infinity();
    static constexpr double kDefaultSpeed = 100;

    // `form` draws on `surface` and has been loaded; the timeline starts at move 0 of no moves.
    Timeline(Form1& form, DrawingSurface& surface) noexcept : m_form(form), m_surface(surface) {}
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    [[nodiscard]] std::span<const MouseEvent> moves() const noexcept { return m_state.moves; }
    [[nodiscard]] std::size_t size() const noexcept { return m_state.moves.size(); }
    // The move shown, from 0 (none) to size().
    [[nodiscard]] std::size_t position() const noexcept { return m_state.position; }
    [[nodiscard]] bool atEnd() const noexcept { return m_state.position == m_state.moves.size(); }
    // The furthest move shown since the moves were set (a jump passes over moves without
    // showing them): the moves up to it are the drawing's, to be recorded.
    [[nodiscard]] std::size_t reached() const noexcept { return m_state.reached; }

    // Makes `moves` the drawing's and shows move 0, paused, with nothing to redo. The speed
    // stays.
    void replace(std::vector<MouseEvent> moves);
    // An empty drawing: no moves, nothing to redo, nothing unsaved.
    void clear() { replace({}); }
    // Trades moves, strokes, move shown, playing, speed and saved state with `other`, which draws
    // on a form and surface of its own: a host that prepared a drawing aside trades their tree and
    // picture too, and so shows it whole. Neither form nor surface is drawn on.
    void swapState(Timeline& other) noexcept;

    // Builds the tree anew and replays the moves up to the one shown into it, for a form whose
    // settings now build another tree (its capacity): the same move shown, its moments found
    // again; playing goes on.
    void rebuild();

    // Pauses and shows move k; the last move for any k beyond it (a host's control may ask
    // for a move of a drawing that has since been replaced by a shorter one). Going to the
    // move shown draws its picture again and replays nothing.
    void goTo(std::size_t k);
    // Pauses and shows the move before (after) the one shown; at the first (last) move, only
    // pauses.
    void stepBack();
    void stepForward();

    [[nodiscard]] bool playing() const noexcept { return m_state.playing; }
    [[nodiscard]] double speed() const noexcept { return m_state.speed; }
    // Plays from the move shown; at the last move, from move 0 again. Nothing without moves.
    void play(double now);
    void pause() noexcept { m_state.playing = false; }
    void togglePlay(double now);
    // Moves a second, above 0 (kAtOnce included). Throws std::invalid_argument otherwise. While
    // playing, the new speed counts from `now` on.
    void setSpeed(double movesPerSecond, double now);
    // Shows the move due at `now` while playing; stops at the last move. True when the
    // picture changed.
    bool tick(double now);
    // The move tick(now) would show: the one due while playing, the move shown when paused.
    [[nodiscard]] std::size_t dueAt(double now) const noexcept;

    // A move of the user's pointer (see the rules above).
    void userMove(const MouseEvent& move);
    // Whether userMove(move) adds the move to the drawing (after every move there is).
    [[nodiscard]] bool keeps(const MouseEvent& move) const noexcept {
        return move.button > 0 || (atEnd() && m_keepsLooks && !m_state.strokes.canRedo());
    }
    // Whether a move without a button at the last move is added (true unless set otherwise).
    void setKeepsLooks(bool keep) noexcept { m_keepsLooks = keep; }
    // The host's word that the buttons went up: the next move with a button starts a stroke.
    void userButtonUp() noexcept { m_state.strokes.buttonUp(); }

    // Finds the moves that store a point or split a node, now and as moves are added; off
    // until asked, as it costs a second insertion per move. Its tree is made by the form.
    void setFindsMoments(bool on);
    // Empty while not finding them.
    [[nodiscard]] const Moments& moments() const noexcept { return m_state.moments; }
    // Pause and show the next (previous) move that splits a node or that stores a point;
    // false, changing nothing but the playing, when there is none.
    bool goToNextSplit();
    bool goToPreviousSplit();
    bool goToNextStored();
    bool goToPreviousStored();

    // Pause, then take the last stroke out (show the last move left) or put the stroke taken
    // out last back (show its last move). False, changing nothing, when there is none.
    bool undoStroke();
    bool redoStroke();
    [[nodiscard]] bool canUndo() const noexcept { return m_state.strokes.canUndo(); }
    [[nodiscard]] bool canRedo() const noexcept { return m_state.strokes.canRedo(); }

    // Whether moves with a button held were added by the user (or put back by Redo) since the
    // moves were set or marked saved: replacing the moves would lose a drawing. Undo leaves it
    // as it is, as Redo may bring back what it took.
    [[nodiscard]] bool hasUnsavedDrawing() const noexcept { return m_state.unsavedDrawing; }
    void markSaved() noexcept { m_state.unsavedDrawing = false; }

  private:
    // Replays moves [m_state.position, k) and draws the cycle of move k; k > m_state.position.
    void forwardTo(std::size_t k);
    // An empty drawing: a new tree, loaded.
    void rewind();
    void cycle(const MouseEvent& move);
    void showPosition(std::size_t k);
    void anchor(double now) noexcept;
    bool goToFound(std::optional<std::size_t> move);
    void findMomentsAgain();

    Form1& m_form;
    DrawingSurface& m_surface;
    // All that swapState trades: a member added here goes with the drawing it belongs to.
    struct State {
        std::vector<MouseEvent> moves;
        Strokes strokes;  // of moves
        std::size_t position = 0;
        std::size_t reached = 0;
        bool playing = false;
        double speed = kDefaultSpeed;
        // Playing shows move anchorPosition + floor((now - anchorTime) * speed).
        std::size_t anchorPosition = 0;
        double anchorTime = 0;
        bool unsavedDrawing = false;
        Moments moments;  // of moves, while finding them
    };
    State m_state;
    bool m_keepsLooks = true;
    bool m_findsMoments = false;
};

}  // namespace drawonme
