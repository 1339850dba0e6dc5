#include "app/form/move_log.h"

#include <utility>

#include "support/number_text.h"

namespace drawonme {

namespace {

std::string pointText(float x, float y) {
    return '(' + shortestText(x) + ", " + shortestText(y) + ')';
}

// "1 point", "7 points".
std::string counted(std::size_t count, const char* noun) {
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string splitSentence(const InsertWork::Split& split) {
    return "the node " + pointText(split.box.x1, split.box.y1) + "\u2013" +
           pointText(split.box.x2, split.box.y2) + " held " + counted(split.pointsHeld, "point") +
           " and split into four";
}

std::string storedSentence(const InsertWork& insert) {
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

std::string describeMove(const InsertWork* insert, const QueryFigures& query) {
    std::string text;
    if (insert != nullptr) {
        if (insert->split) {
            text += splitSentence(*insert->split) + "; ";
        }
        text += storedSentence(*insert) + "; ";
    }
    return text + querySentence(query);
}

void MoveLog::add(std::size_t move, const std::string& entry) {
    push("move " + std::to_string(move) + ": " + entry);
}

void MoveLog::addLook(std::size_t atMove, const std::string& entry) {
    push("pointer at move " + std::to_string(atMove) + ", not kept: " + entry);
}

void MoveLog::push(std::string entry) {
    m_entries.push_back(std::move(entry));
    if (m_entries.size() > kMoves) {
        m_entries.pop_front();
    }
}

}  // namespace drawonme
