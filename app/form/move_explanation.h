#pragma once

// The move shown, explained in words built from what the tree reported of its own walks: where
// the point went and why ("the root is full, so (400, 300) went to its south-east quarter,
// which had room: stored at depth 1"), the node it split on the way, and what the query around
// the pointer did ("the search box meets 7 of 21 boxes; 14 boxes were skipped without looking
// at their points; 19 points tested, 5 inside"). The words depend on that one cycle alone, so a
// move reads the same however it was reached.

#include <cstddef>
#include <optional>
#include <string>

#include "quadtree/walk_figures.h"

namespace drawonme {

// One mouse cycle as the explanation needs it.
struct CycleAccount {
    enum class Kind {
        None,  // no cycle since the load: the drawing is empty
        Move,  // move `move` of the drawing
        Look,  // a pointer without a button at move `move`, which is not kept
    };
    Kind kind = Kind::None;
    std::size_t move = 0;
    std::optional<InsertWork> insert;  // when a button was held
    QueryFigures query;
    std::size_t treeNodes = 1;             // after the cycle
    const NearestWork* nearest = nullptr;  // the nearest search, when the settings show it
};

// Where Insert put the point and why, as one sentence ending with a full stop.
[[nodiscard]] std::string insertExplanation(const InsertWork& insert);
// What the query around the pointer did, against the nodes the tree has.
[[nodiscard]] std::string queryExplanation(const QueryFigures& query, std::size_t treeNodes);

// "nearest (212, 87), 14.2 px away; visited 6 nodes, tested 19 points", or "no point stored; …".
[[nodiscard]] std::string nearestSentence(const NearestWork& nearest);

// The explanation as lines: a title ("Move 5", "Pointer at move 5, not kept", "No move yet"),
// then a sentence a line; the nearest search last, when it was shown.
[[nodiscard]] std::string explainCycle(const CycleAccount& cycle);

}  // namespace drawonme
