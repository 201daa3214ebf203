/*
 * Looks for an exact screen size; width and height are not interchangeable, so 1080 x 2400 does
 * not match 2400 x 1080.
 */
#include "data/tables/TableNotchMargin.h"

#include <algorithm>

QORVEL_TABLE(TableNotchMargin, 72, "NotchMargin.json")

const Qorvel::NotchMarginData* TableNotchMargin::GetNotchMarginData(int width, int height) const {
    auto it = std::ranges::find_if(data, [width, height](const Qorvel::NotchMarginData& row) {
        return row.width == width && row.height == height;
    });
    return it == data.end() ? nullptr : &*it;
}
