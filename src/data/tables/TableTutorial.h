#pragma once
// The tutorials ("Tutorial.json").

#include "data/BaseTable.h"
#include "data/rows/LobbyData.h"

class TableTutorial final : public BaseTable<Qorvel::TutorialData> {
public:
    // The first row whose Id is `id`; null when none is.
    const Qorvel::TutorialData* GetTutorialData(int id) const;
};
