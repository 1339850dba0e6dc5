/*
 * Turns a foresight of one move into a question of one of three kinds, with its choices, the index
 * of the right one, and an explanation. The explanation is written by replaying the insertion
 * through a snapshot of the tree before the move. judgeChoice and judgeBox compare a learner's
 * answer with that index and build feedback around the same explanation, and Score tallies the
 * verdicts.
 */
#include "app/predict/question.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/number_text.h"

namespace drawonme {

namespace {

std::string pointText(float x, float y) {
    return '(' + shortestText(x) + ", " + shortestText(y) + ')';
}

// Example: counted(1, "point") gives "1 point", and counted(3, "box", "es") gives "3 boxes".
std::string counted(std::size_t count, const char* noun, const char* plural = "s") {
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : plural);
}

std::string capitalised(std::string text) {
    // Only an ASCII lowercase first letter is raised; any other text, and an empty string, come
    // back unchanged.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// How Insert took the point down the tree, box by box, from the rule: a full box passes the
// point on to the quarter that holds it, splitting first if it has not split yet; the first
// box with room keeps it; a full box too small to split keeps it beyond its capacity.
std::string insertStory(const Foresight& foresight, const TreeSnapshot& before,
                        std::int32_t capacity) {
    const InsertWork& insert = *foresight.insert;
    // A foresight with no stored depth means the point was not stored, and the text puts that down
    // to its lying outside the root's box.
    if (!insert.storedAtDepth) {
        return pointText(insert.x, insert.y) +
               " lies outside the whole drawing's box, so the tree does not store it.";
    }
    const auto full = static_cast<std::size_t>(capacity);
    const NodePath& path = insert.path;
    std::string story;
    std::size_t at = 0;  // the snapshot's node on the path
    // path[depth] is the quarter the point enters from the node at that depth. at follows the path
    // through the snapshot's child indices, starting from node 0 as the root.
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        const TreeSnapshot::Node& node = before.nodes.at(at);
        const std::string quarter(quarterName(path[depth]));
        story += depth == 0 ? "The whole drawing's box was full (" : "; that box was full too (";
        story += counted(node.pointCount, "point") + ")";
        // A full node that has not divided yet is where the split happens. The path's last step
        // leads into one of its new, empty quarters, so the story ends here, at a depth one past
        // this node.
        if (!node.divided()) {
            story += " and had not split yet, so it split into four; its " +
                     counted(node.pointCount, "point") +
                     " stay in it, and the new point went on to its new " + quarter +
                     " quarter, which is empty: the point is stored there, at depth " +
                     std::to_string(depth + 1) + '.';
            return story;
        }
        story += (depth == 0 ? ", so the point went on to its " : ", so on to its ") + quarter +
                 " quarter";
        at = node.children[static_cast<std::size_t>(path[depth])];
    }
    // Reached with no split, at is now the box the point stops in. Example with capacity 4: the
    // root has divided and holds 4 points, and the one-step path leads to a quarter holding 2. The
    // story then ends "had room (2 of 4 points): the point is stored there, at depth 1."
    const TreeSnapshot::Node& node = before.nodes.at(at);
    const std::string depth = std::to_string(path.size());
    if (path.empty()) {
        story = "The whole drawing's box";
    } else {
        story += ", a box that";
    }
    if (node.pointCount < full) {
        return story + " had room (" + std::to_string(node.pointCount) + " of " +
               counted(full, "point") + "): the point is stored there, at depth " + depth + '.';
    }
    // A box at or over capacity at the end of the path can only be one that may not divide
    // further, so the point is kept there beyond capacity.
    return story + " was full (" + counted(node.pointCount, "point") +
           ") but is too small to split, so it keeps the point beyond its capacity, at depth " +
           depth + '.';
}

std::string quoted(const std::string& choice) {
    return "\u201c" + choice + "\u201d";
}

std::string depthNote(const NodePath& path) {
    return " (depth " + std::to_string(path.size()) + ')';
}

}  // namespace

std::string boxName(const NodePath& path) {
    if (path.empty()) {
        return "the whole drawing";
    }
    std::string name = "the ";
    for (std::size_t i = 0; i < path.size(); ++i) {
        name += (i == 0 ? "" : ", then ") + std::string(quarterName(path[i]));
    }
    return name + " quarter";
}

namespace {

// The fields every question takes from the move it asks about.
Question questionAbout(const Foresight& foresight, QuestionKind kind, std::string text) {
    Question question;
    question.kind = kind;
    question.move = foresight.move;
    question.x = foresight.event.x;
    question.y = foresight.event.y;
    question.searchBox = foresight.searchBox;
    question.text = std::move(text);
    return question;
}

}  // namespace

Question willSplitQuestion(const Foresight& foresight, const TreeSnapshot& before,
                           std::int32_t capacity) {
    Question question =
        questionAbout(foresight, QuestionKind::WillSplit, "Will this point split a box?");
    question.choices = {"Yes, a box splits", "No, no box splits"};
    question.right = foresight.splits() ? 0 : 1;
    question.explanation = insertStory(foresight, before, capacity);
    return question;
}

Question whereStoredQuestion(const Foresight& foresight, const TreeSnapshot& before,
                             std::int32_t capacity, const NodePath& located) {
    Question question = questionAbout(foresight, QuestionKind::WhereStored,
                                      "Where will this point be stored? Pick its box.");
    const NodePath& answer = foresight.insert->path;
    // Each prefix of located, from the root's empty path down to located itself, becomes one
    // choice, which gives located.size() + 1 choices. The right one is the prefix equal to the
    // insertion's path, and the no-split precondition makes it one of them.
    for (std::size_t depth = 0; depth <= located.size(); ++depth) {
        NodePath box(located.begin(), located.begin() + static_cast<std::ptrdiff_t>(depth));
        question.choices.push_back(capitalised(boxName(box)) + depthNote(box));
        if (box == answer) {
            question.right = depth;
        }
        question.choiceBoxes.push_back(std::move(box));
    }
    question.explanation = insertStory(foresight, before, capacity);
    return question;
}

Question boxesVisitedQuestion(const Foresight& foresight) {
    Question question = questionAbout(foresight, QuestionKind::BoxesVisited,
                                      "How many boxes will the query visit?");
    const std::size_t visited = foresight.query.nodesVisited;
    const std::size_t boxes = foresight.nodesAfter;
    // The answer, every box (a query that skips nothing), and two near the answer.
    std::vector<std::size_t> numbers{visited, boxes, visited + (boxes - visited + 1) / 2,
                                     visited > 2 ? visited - 2 : visited + 2};
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // The right index is taken after sorting and de-duplication, so it points at visited among the
    // choices as shown.
    for (const std::size_t number : numbers) {
        if (number == visited) {
            question.right = question.choices.size();
        }
        question.choices.push_back(std::to_string(number));
    }
    // The new point counts toward the plain list's total only when it is stored.
    const std::size_t points = foresight.pointsBefore + (foresight.stores() ? 1 : 0);
    question.explanation =
        "The query's search box overlaps " + std::to_string(visited) + " of the " +
        counted(boxes, "box", "es") + (foresight.splits() ? " (after the split)" : "") +
        ": it visited those and tested their " + counted(foresight.query.pointsTested, "point") +
        ", and skipped the other " + std::to_string(boxes - visited) +
        " without looking at their points. A plain list would test all " + std::to_string(points) +
        '.';
    return question;
}

Verdict judgeChoice(const Question& question, std::size_t choice) {
    const std::string& picked = question.choices.at(choice);
    Verdict verdict;
    verdict.right = choice == question.right;
    if (verdict.right) {
        verdict.feedback = "Right: " + quoted(picked) + ". " + question.explanation;
    } else {
        verdict.feedback = "Not quite: you chose " + quoted(picked) + "; the answer is " +
                           quoted(question.choices[question.right]) + ". " + question.explanation;
    }
    return verdict;
}

Verdict judgeBox(const Question& question, const std::optional<NodePath>& picked) {
    if (picked) {
        const auto& boxes = question.choiceBoxes;
        const auto found = std::find(boxes.begin(), boxes.end(), *picked);
        // A picked box that is one of the choices is judged exactly as if it were chosen from the
        // list.
        if (found != boxes.end()) {
            return judgeChoice(question, static_cast<std::size_t>(found - boxes.begin()));
        }
    }
    // Any other pick leaves right false: either a box off the pointer's chain, or nullopt for a
    // place outside the drawing.
    Verdict verdict;
    verdict.feedback = "Not quite: you picked " +
                       (picked ? boxName(*picked) + depthNote(*picked) +
                                     ", which does not hold the pointer's position"
                               : std::string("a place outside the drawing")) +
                       "; the answer is " + quoted(question.choices.at(question.right)) + ". " +
                       question.explanation;
    return verdict;
}

std::string Score::text() const {
    return std::to_string(right) + " of " + std::to_string(answered) + " right";
}

}  // namespace drawonme
