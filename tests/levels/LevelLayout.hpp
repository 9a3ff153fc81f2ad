// The layout of a board: the cells a player plans around, fixed for the
// whole level (walls, iron and teleports), as against the numbers and bombs
// that come and go. Two boards share a layout when one of them, turned or
// mirrored (as another gravity turns a board) and laid on the other, shows
// the same skeleton but for a few cells.
#pragma once

#include "levels/LevelSource.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace leveltest {

// Row by row: 'X' where the cell is fixed, '.' where it is not.
using Layout = std::vector<std::string>;

// At least this share of the fixed cells alike: the same layout.
inline constexpr double kSharedLayout = 0.95;

inline bool IsFixed(char symbol)
{
    return symbol == '#' || symbol == 'I' || symbol == 'J' || symbol == 'K' || levels::TelePair(symbol) != 0;
}

inline Layout LayoutOf(const std::vector<std::string>& rows)
{
    Layout layout = rows;
    for (std::string& row : layout)
        for (char& c : row)
            c = IsFixed(c) ? 'X' : '.';
    return layout;
}

// A quarter turn clockwise.
inline Layout Turned(const Layout& layout)
{
    const std::size_t rows = layout.size();
    const std::size_t columns = rows == 0 ? 0 : layout[0].size();
    Layout turned(columns, std::string(rows, '.'));
    for (std::size_t y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < columns; ++x)
            turned[x][rows - 1 - y] = layout[y][x];
    return turned;
}

inline Layout Mirrored(Layout layout)
{
    for (std::string& row : layout)
        std::reverse(row.begin(), row.end());
    return layout;
}

// Whether anything but the board's outer ring is fixed: an open room is no
// layout of its own.
inline bool HasInnerLayout(const Layout& layout)
{
    for (std::size_t y = 1; y + 1 < layout.size(); ++y)
        for (std::size_t x = 1; x + 1 < layout[y].size(); ++x)
            if (layout[y][x] == 'X')
                return true;
    return false;
}

// How alike two layouts are, from 0 to 1: the smaller board in each of its
// eight turns and mirrors, laid on the larger at every place where nine
// tenths of it or more lie on the larger; of the cells fixed on either
// board where they lie on each other, the share that is fixed on both, at
// the best place. 0 when the smaller board covers less than half of the
// larger one.
inline double Likeness(const Layout& a, const Layout& b)
{
    const auto area = [](const Layout& l) { return l.empty() ? 0 : l.size() * l[0].size(); };
    const Layout& small = area(a) <= area(b) ? a : b;
    const Layout& large = area(a) <= area(b) ? b : a;
    if (area(small) == 0 || 2 * area(small) < area(large))
        return 0.0;
    const long rows = static_cast<long>(large.size());
    const long columns = static_cast<long>(large[0].size());
    double best = 0.0;
    Layout turn = small;
    for (int quarter = 0; quarter < 4; ++quarter, turn = Turned(turn))
        for (const Layout& laid : {turn, Mirrored(turn)}) {
            const long height = static_cast<long>(laid.size());
            const long width = static_cast<long>(laid[0].size());
            for (long dy = 1 - height; dy < rows; ++dy)
                for (long dx = 1 - width; dx < columns; ++dx) {
                    const long overlap = (std::min(rows, dy + height) - std::max(0L, dy)) *
                                         (std::min(columns, dx + width) - std::max(0L, dx));
                    if (10 * overlap < 9 * height * width)
                        continue;
                    int both = 0;
                    int either = 0;
                    for (long y = 0; y < height; ++y)
                        for (long x = 0; x < width; ++x) {
                            if (y + dy < 0 || y + dy >= rows || x + dx < 0 || x + dx >= columns)
                                continue;
                            const bool fixedHere = laid[y][x] == 'X';
                            const bool fixedThere = large[y + dy][x + dx] == 'X';
                            both += fixedHere && fixedThere ? 1 : 0;
                            either += fixedHere || fixedThere ? 1 : 0;
                        }
                    if (either > 0)
                        best = std::max(best, static_cast<double>(both) / either);
                }
        }
    return best;
}

} // namespace leveltest
