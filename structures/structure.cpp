/*
 * Maps each structure kind to its name and back, and builds a new, empty structure of a chosen
 * kind over a root box. structureNamed walks kStructureKinds comparing against structureName, so
 * it accepts exactly the names structureName returns and nothing else. makeStructure gives the
 * quadtree the settings' capacity and the grid its cell size; the two split trees and the list
 * need only the root.
 */
#include "structures/structure.h"

#include "structures/grid.h"
#include "structures/kd_tree.h"
#include "structures/point_list.h"
#include "structures/point_quadtree.h"
#include "structures/quad_tree_structure.h"

namespace drawonme {

std::string_view structureName(StructureKind kind) noexcept {
    switch (kind) {
        case StructureKind::QuadTree:
            return "quadtree";
        case StructureKind::PointQuadTree:
            return "point-quadtree";
        case StructureKind::KdTree:
            return "kd-tree";
        case StructureKind::Grid:
            return "grid";
        // The List case leaves the switch for the final return, which also answers any value
        // outside the enumerators.
        case StructureKind::List:
            break;
    }
    return "list";
}

std::optional<StructureKind> structureNamed(std::string_view name) noexcept {
    for (const StructureKind kind : kStructureKinds) {
        if (structureName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Structure> makeStructure(StructureKind kind, const Bounds& root,
                                         const StructureSettings& settings) {
    switch (kind) {
        case StructureKind::QuadTree:
            return std::make_unique<QuadTreeStructure>(root, settings.capacity);
        case StructureKind::PointQuadTree:
            return std::make_unique<PointQuadTree>(root);
        case StructureKind::KdTree:
            return std::make_unique<KdTree>(root);
        case StructureKind::Grid:
            return std::make_unique<Grid>(root, settings.cells);
        case StructureKind::List:
            break;
    }
    return std::make_unique<PointList>(root);
}

}  // namespace drawonme
