#pragma once
// The safe-area margins of known screen sizes ("NotchMargin.json").

#include "data/BaseTable.h"
#include "data/rows/LobbyData.h"

class TableNotchMargin final : public BaseTable<Qorvel::NotchMarginData> {
public:
    // The first row whose width and height both equal the screen size; null for any other size.
    const Qorvel::NotchMarginData* GetNotchMarginData(int width, int height) const;
};
