// The measures of the book and the titles panel at the reference canvas of 1920x1080: the grids'
// shapes and cells, the detail area's boxes and font sizes.
//
// Kept apart from the builder so that the content checker measures the collection's texts
// against exactly the boxes the panels show them in. Plain values; nothing here builds anything.
#pragma once

#include <algorithm>

#include "engine/Math.h"

namespace qm::layout {

// The left page's grid area and the largest cells it holds: named cells (heroes, items, skills,
// endings) and the book's title cells, which show no name.
inline constexpr Vec2 BookGridArea{680, 600};
inline constexpr Vec2 BookCellLargest{176, 280};
inline constexpr Vec2 BookTitleCellLargest{176, 176};
inline constexpr Vec2 BookGridSpacing{14, 16};
inline constexpr int BookGridColumns = 4;

// The right page: the selected entry's name and description.
inline constexpr Vec2 BookDetailNameBox{620, 90};
inline constexpr float BookDetailNameSize = 40;
inline constexpr Vec2 BookDescriptionBox{600, 300};
inline constexpr float BookDescriptionSize = 28;
inline constexpr float BookDescriptionMinSize = 22;  // a hero with every part unlocked
// The line the hint's heading takes above the hint ("<size=50>").
inline constexpr float BookHintHeadingHeight = 70;
// The detail page's column, from its centre: the picture, the name, the description, the wear button.
inline constexpr float BookDetailIconSide = 220;
inline constexpr float BookDetailIconY = -270;
inline constexpr float BookDetailNameY = -100;
inline constexpr float BookDescriptionY = 95;
inline constexpr float BookSetTitleY = 300;

// The titles panel's cells, six by three.
inline constexpr Vec2 TitlePanelCell{200, 236};

// Columns and rows for `count` cells, as square as the area allows, and the cells as large as the
// design wants and no larger than the area gives.
struct GridShape {
    int columns = 1, rows = 1;
    Vec2 cell;
};
inline GridShape BookGridShape(int count, Vec2 area, Vec2 largest, Vec2 spacing, int columnsWanted) {
    GridShape g;
    g.columns = std::clamp(columnsWanted, 1, std::max(count, 1));
    g.rows = (count + g.columns - 1) / g.columns;
    // Too many rows for the area's height: more columns.
    while (g.rows > 1 && (area.y - spacing.y * static_cast<float>(g.rows - 1)) / static_cast<float>(g.rows) < largest.y * 0.5f &&
           g.columns < count) {
        ++g.columns;
        g.rows = (count + g.columns - 1) / g.columns;
    }
    float w = (area.x - spacing.x * static_cast<float>(g.columns - 1)) / static_cast<float>(g.columns);
    float h = (area.y - spacing.y * static_cast<float>(g.rows - 1)) / static_cast<float>(g.rows);
    float scale = std::min({1.f, w / largest.x, h / largest.y});
    g.cell = largest * scale;
    return g;
}

// A named cell: the picture on top, the name in the room left below it.
inline float BookCellPictureSide(Vec2 cell) { return std::min(cell.x - 16, cell.y * 0.62f); }
inline Vec2 BookCellNameBox(Vec2 cell) { return {cell.x - 12, cell.y - BookCellPictureSide(cell) - 20}; }
inline float BookCellNameSize(Vec2 cell) { return std::min(24.f, BookCellNameBox(cell).y / 2.4f); }
// The smallest the names shrink to so that a long word fits: in a cell, and on the detail page.
inline constexpr float BookCellNameMinSize = 15;
inline constexpr float BookDetailNameMinSize = 28;

}  // namespace qm::layout
