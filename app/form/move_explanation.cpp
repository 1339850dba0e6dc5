/*
 * Builds the explanation's sentences from what the tree reported of a cycle's walks. explainCycle
 * picks a title from the cycle's kind, then adds insertExplanation for a stored point,
 * queryExplanation for the search box, and the nearest search's line when it was shown.
 * insertExplanation picks one of three cases: the node split, it kept the point beyond capacity,
 * or it had room. routeText describes the full nodes passed on the way down, and quartersText
 * folds repeated quarters into runs.
 */
#include "app/form/move_explanation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "geometry/distance_order.h"
#include "quadtree/quarter.h"
#include "support/number_text.h"

namespace drawonme {

namespace {

std::string pointText(float x, float y) {
    return '(' + shortestText(x) + ", " + shortestText(y) + ')';
}

// "1 point", "7 points".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// "south-east", "north-west twice", "north-west 148 times": one run of equal quarters.
std::string runText(Quarter quarter, std::size_t times) {
    std::string text(quarterName(quarter));
    if (times == 2) {
        text += " twice";
    } else if (times > 2) {
        text += ' ' + std::to_string(times) + " times";
    }
    return text;
}

// The quarters in words, equal neighbours as one run: "south-east, north-west 3 times and
// north-east". A point at one position goes down the same quarter for a hundred levels and more.
std::string quartersText(const NodePath& path, std::size_t count) {
    std::vector<std::string> runs;
    // For the quarters south-east, north-west, north-west, north-west, north-east: the run at i =
    // 0 ends at 1, the one at i = 1 ends at 4, the one at i = 4 ends at 5. That gives
    // "south-east", "north-west 3 times" and "north-east".
    for (std::size_t i = 0; i < count;) {
        std::size_t end = i + 1;
        while (end < count && path[end] == path[i]) {
            ++end;
        }
        runs.push_back(runText(path[i], end - i));
        i = end;
    }
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) {
            // " and " goes before the last run and ", " before the others; a single run gets no
            // separator.
            text += i + 1 == runs.size() ? " and " : ", ";
        }
        text += runs[i];
    }
    return text;
}

// The way down through the first `full` nodes of the path, each full, so that the point went
// on: empty when it stopped at the root. Below, `last` names the node it reached.
struct Route {
    std::string text;
    std::string last;
};

Route routeText(const InsertWork& insert, std::size_t full) {
    const std::string point = pointText(insert.x, insert.y);
    const NodePath& path = insert.path;
    // full counts the nodes that were full and passed the point on; the path must hold at least
    // that many quarters. last names the node the following clause speaks of.
    if (full == 0) {
        return {"", "the root"};
    }
    const std::string first(quarterName(path[0]));
    if (full == 1) {
        return {"the root is full, so " + point + " went to its " + first + " quarter",
                "that quarter"};
    }
    if (full == 2) {
        return {"the root is full, so " + point + " went to its " + first +
                    " quarter; that is full too, so on to its " +
                    std::string(quarterName(path[1])) + " quarter",
                "that quarter"};
    }
    // For full = 4: "the root and the 3 quarters below it on the way are full", then the four
    // quarters path[0] to path[3] as runs.
    return {"the root and the " + std::to_string(full - 1) +
                " quarters below it on the way are full, so " + point +
                " went down through the quarters " + quartersText(path, full),
            "the last"};
}

std::string capitalized(std::string text) {
    // Only an ASCII lowercase first letter changes; a text that begins with '(' is left as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string insertExplanation(const InsertWork& insert) {
    // No depth means Insert stored nothing, as for a point outside the tree's box.
    if (!insert.storedAtDepth) {
        return pointText(insert.x, insert.y) + " lies outside the tree's box: nothing stored.";
    }
    const std::string depth = ": stored at depth " + std::to_string(*insert.storedAtDepth) + '.';
    const std::size_t levels = insert.path.size();
    std::string text;
    if (insert.split) {
        // The node that split is the one above the storing node: its new quarters are empty.
        const Route route = routeText(insert, levels - 1);
        const std::string held = counted(insert.split->pointsHeld, "point", "points");
        text = route.text + (route.text.empty() ? "" : "; ") + route.last + " held " + held +
               ", so it split into four quarters; its " + held + " stay in it; the new point " +
               (route.text.empty() ? pointText(insert.x, insert.y) + ' ' : "") +
               "went down to its " + std::string(quarterName(insert.path.back())) + " quarter";
    } else if (insert.keptBeyondCapacity) {
        // Every node on the path was full, the last one included, so it reads "is full" at the
        // root and "is full too" below it.
        const Route route = routeText(insert, levels);
        text = route.text + (route.text.empty() ? "" : "; ") + route.last +
               (route.text.empty() ? " is full" : " is full too") +
               ", but its box is too small to split, so it keeps the point beyond its capacity";
    } else {
        const Route route = routeText(insert, levels);
        text = route.text.empty()
                   ? "the root had room for " + pointText(insert.x, insert.y)
                   : route.text + (levels <= 2 ? ", which had room" : "; the last had room");
    }
    return capitalized(text) + depth;
}

std::string queryExplanation(const QueryFigures& query, std::size_t treeNodes) {
    // Clamped at zero, so visits beyond the node count cannot wrap the unsigned subtraction.
    const std::size_t skipped =
        treeNodes >= query.nodesVisited ? treeNodes - query.nodesVisited : 0;
    return "The search box meets " + std::to_string(query.nodesVisited) + " of " +
           counted(treeNodes, "box", "boxes") + "; " +
           counted(skipped, "box was skipped without looking at its points",
                   "boxes were skipped without looking at their points") +
           "; " + counted(query.pointsTested, "point", "points") + " tested, " +
           std::to_string(query.pointsFound) + " inside.";
}

std::string nearestSentence(const NearestWork& nearest) {
    std::string text = "no point stored";
    if (nearest.nearest) {
        // The distance is the square root of the squared distance, printed with one decimal into a
        // 32-byte buffer.
        const double distance = std::sqrt(
            squaredDistance(nearest.x, nearest.y, nearest.nearest->x, nearest.nearest->y));
        std::array<char, 32> away{};
        std::snprintf(away.data(), away.size(), "%.1f", distance);
        text = "nearest " + pointText(nearest.nearest->x, nearest.nearest->y) + ", " + away.data() +
               " px away";
    }
    const NearestFigures figures = nearest.figures();
    return text + "; visited " + counted(figures.nodesVisited, "node", "nodes") + ", tested " +
           counted(figures.pointsTested, "point", "points");
}

namespace {

// The nearest search's line, when it was shown: the sentence with a capital and a full stop.
std::string nearestLine(const NearestWork* nearest) {
    if (nearest == nullptr) {
        return {};
    }
    std::string sentence = nearestSentence(*nearest);
    // The sentence always begins with "nearest" or "no", so its first letter is an 'n' made
    // capital.
    sentence.front() = sentence.front() == 'n' ? 'N' : sentence.front();
    return sentence + ".\n";
}

}  // namespace

std::string explainCycle(const CycleAccount& cycle) {
    const std::string move = std::to_string(cycle.move);
    // None and Look return whole here; only Move falls through to the code below.
    switch (cycle.kind) {
        case CycleAccount::Kind::None:
            return "No move yet\nThe drawing is empty.\n";
        case CycleAccount::Kind::Look:
            return "Pointer at move " + move + ", not kept\nNo button held: nothing stored.\n" +
                   queryExplanation(cycle.query, cycle.treeNodes) + '\n' +
                   nearestLine(cycle.nearest);
        case CycleAccount::Kind::Move:
            break;
    }
    std::string text = "Move " + move + '\n';
    // No insertion means no point was stored this move: no button was held.
    if (cycle.insert) {
        text += insertExplanation(*cycle.insert) + '\n';
    } else {
        text += "No button held: nothing stored.\n";
    }
    return text + queryExplanation(cycle.query, cycle.treeNodes) + '\n' +
           nearestLine(cycle.nearest);
}

}  // namespace drawonme
