#include "app/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace drawonme {

void Timeline::replace(std::vector<MouseEvent> moves) {
    m_playing = false;
    m_moves = std::move(moves);
    m_reached = 0;
    m_unsavedDrawing = false;
    rewind();
    showPosition(0);
}

void Timeline::swapState(Timeline& other) noexcept {
    std::swap(m_moves, other.m_moves);
    std::swap(m_position, other.m_position);
    std::swap(m_reached, other.m_reached);
    std::swap(m_playing, other.m_playing);
    std::swap(m_speed, other.m_speed);
    std::swap(m_anchorPosition, other.m_anchorPosition);
    std::swap(m_anchorTime, other.m_anchorTime);
    std::swap(m_unsavedDrawing, other.m_unsavedDrawing);
}

void Timeline::goTo(std::size_t k) {
    if (k > m_moves.size()) {
        throw std::out_of_range("move " + std::to_string(k) + " of " +
                                std::to_string(m_moves.size()) + " does not exist");
    }
    m_playing = false;
    showPosition(k);
}

void Timeline::stepBack() {
    m_playing = false;
    if (m_position > 0) {
        showPosition(m_position - 1);
    }
}

void Timeline::stepForward() {
    m_playing = false;
    if (!atEnd()) {
        showPosition(m_position + 1);
    }
}

void Timeline::play(double now) {
    if (m_moves.empty()) {
        return;
    }
    if (atEnd()) {
        showPosition(0);
    }
    m_playing = true;
    anchor(now);
}

void Timeline::togglePlay(double now) {
    if (m_playing) {
        pause();
    } else {
        play(now);
    }
}

void Timeline::setSpeed(double movesPerSecond, double now) {
    if (!(movesPerSecond > 0)) {  // NaN too
        throw std::invalid_argument("a speed is a number of moves a second above 0");
    }
    m_speed = movesPerSecond;
    anchor(now);
}

std::size_t Timeline::dueAt(double now) const noexcept {
    if (!m_playing) {
        return m_position;
    }
    // A move falls due at its time even when the clock's sum rounds just below it.
    constexpr double kRounding = 1e-9;
    const double played = std::max(now - m_anchorTime, 0.0) * m_speed + kRounding;
    if (played < static_cast<double>(m_moves.size() - m_anchorPosition)) {
        return m_anchorPosition + static_cast<std::size_t>(played);
    }
    return m_moves.size();
}

bool Timeline::tick(double now) {
    if (!m_playing) {
        return false;
    }
    const std::size_t due = dueAt(now);
    if (due >= m_moves.size()) {
        m_playing = false;
    }
    if (due <= m_position) {
        return false;
    }
    forwardTo(due);
    return true;
}

void Timeline::userMove(const MouseEvent& move) {
    if (move.button > 0) {
        m_playing = false;
        if (!atEnd()) {
            // The picture of the last move is never drawn: the new move's cycle follows.
            for (std::size_t i = m_position; i < m_moves.size(); ++i) {
                m_form.storeMove(m_moves[i].button, m_moves[i].x, m_moves[i].y);
            }
            m_position = m_moves.size();
        }
        m_unsavedDrawing = true;
    } else if (!atEnd()) {
        m_form.lookAt(move.x, move.y);
        return;
    }
    m_moves.push_back(move);
    m_position = m_reached = m_moves.size();
    cycle(move);
}

void Timeline::showPosition(std::size_t k) {
    if (k <= m_position) {
        const auto storesNothing = [](const MouseEvent& move) { return move.button <= 0; };
        if (k > 0 &&
            std::all_of(m_moves.begin() + static_cast<std::ptrdiff_t>(k - 1),
                        m_moves.begin() + static_cast<std::ptrdiff_t>(m_position), storesNothing)) {
            // Move k and the moves after it stored nothing, so the tree is move k's already,
            // and running move k's cycle again draws its picture and logs what it did.
            m_form.setMovesTaken(k - 1);
            m_position = k;
            cycle(m_moves[k - 1]);
            return;
        }
        rewind();
        if (k == 0) {
            m_surface.Cls();
            m_surface.Refresh();
            return;
        }
    }
    forwardTo(k);
}

void Timeline::forwardTo(std::size_t k) {
    for (std::size_t i = m_position; i + 1 < k; ++i) {
        m_form.storeMove(m_moves[i].button, m_moves[i].x, m_moves[i].y);
    }
    m_position = k;
    m_reached = std::max(m_reached, k);
    cycle(m_moves[k - 1]);
}

void Timeline::rewind() {
    m_form.setQt({});
    m_form.Form_Load();
    m_position = 0;
}

void Timeline::cycle(const MouseEvent& move) {
    m_form.Form_MouseMove(move.button, move.shift, move.x, move.y);
}

void Timeline::anchor(double now) noexcept {
    m_anchorPosition = m_position;
    m_anchorTime = now;
}

}  // namespace drawonme
