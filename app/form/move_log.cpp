/*
 * Turns what the tree reported about one mouse move into a sentence, and keeps the last few such
 * sentences. describeMove joins the split, storing, query and nearest sentences with "; " in the
 * order they happened. Each of those sentences is built from pointText and counted. MoveLog puts a
 * move prefix on each entry and holds no more than kMoves of them, dropping the oldest when a new
 * one comes in.
 */
#include "app/form/move_log.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "geometry/distance_order.h"
#include "support/number_text.h"

namespace drawonme {

namespace {

// Each coordinate is written with shortestText, so a whole-number Single such as 212 prints with
// no fraction, as in "(212, 87)".
std::string pointText(float x, float y) {
    return '(' + shortestText(x) + ", " + shortestText(y) + ')';
}

// "1 point", "7 points".
std::string counted(std::size_t count, const char* noun) {
    // Only a count of exactly one drops the "s", so zero takes the plural: counted(0, "point") is
    // "0 points".
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string splitSentence(const InsertWork::Split& split) {
    // The box's two corners are joined by an en dash.
    return "the node " + pointText(split.box.x1, split.box.y1) + "\u2013" +
           pointText(split.box.x2, split.box.y2) + " held " + counted(split.pointsHeld, "point") +
           " and split into four";
}

std::string storedSentence(const InsertWork& insert) {
    // An empty storedAtDepth means Insert kept nothing.
    if (!insert.storedAtDepth) {
        return pointText(insert.x, insert.y) + " lies outside the tree: not stored";
    }
    return "stored " + pointText(insert.x, insert.y) + " at depth " +
           std::to_string(*insert.storedAtDepth);
}

std::string querySentence(const QueryFigures& query) {
    return "found " + counted(query.pointsFound, "point") + ", visited " +
           counted(query.nodesVisited, "node") + ", tested " + counted(query.pointsTested, "point");
}

std::string nearestSentence(const NearestWork& nearest) {
    std::string text = "no point stored";
    if (nearest.nearest) {
        // Takes the root of the squared distance from the pointer to the found point. For example,
        // (200, 80) to (212, 87) gives 144 + 49 = 193, whose root is about 13.89, printed as
        // "13.9".
        const double distance = std::sqrt(
            squaredDistance(nearest.x, nearest.y, nearest.nearest->x, nearest.nearest->y));
        std::array<char, 32> away{};
        std::snprintf(away.data(), away.size(), "%.1f", distance);
        text = "nearest " + pointText(nearest.nearest->x, nearest.nearest->y) + ", " + away.data() +
               " px away";
    }
    // The counts come from figures() even when nothing was found, so "no point stored" still
    // reports the nodes visited.
    const NearestFigures figures = nearest.figures();
    return text + "; visited " + counted(figures.nodesVisited, "node") + ", tested " +
           counted(figures.pointsTested, "point");
}

std::string describeMove(const InsertWork* insert, const QueryFigures& query,
                         const NearestWork* nearest) {
    std::string text;
    // A null insert leaves out both the split sentence and the storing sentence, so the text
    // starts with the query.
    if (insert != nullptr) {
        if (insert->split) {
            text += splitSentence(*insert->split) + "; ";
        }
        text += storedSentence(*insert) + "; ";
    }
    text += querySentence(query);
    if (nearest != nullptr) {
        text += "; " + nearestSentence(*nearest);
    }
    return text;
}

void MoveLog::add(std::size_t move, const std::string& entry) {
    push("move " + std::to_string(move) + ": " + entry);
}

void MoveLog::addLook(std::size_t atMove, const std::string& entry) {
    push("pointer at move " + std::to_string(atMove) + ", not kept: " + entry);
}

void MoveLog::push(std::string entry) {
    m_entries.push_back(std::move(entry));
    // The cap is kMoves (6): the seventh entry pushes out the first, so entries() stays oldest
    // first.
    if (m_entries.size() > kMoves) {
        m_entries.pop_front();
    }
}

}  // namespace drawonme
