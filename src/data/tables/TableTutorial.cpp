/*
 * Finds a tutorial by walking the rows for its id; the first match wins.
 */
#include "data/tables/TableTutorial.h"

#include <algorithm>

QORVEL_TABLE(TableTutorial, 70, "Tutorial.json")

const Qorvel::TutorialData* TableTutorial::GetTutorialData(int id) const {
    auto it = std::ranges::find(data, id, &Qorvel::TutorialData::Id);
    return it == data.end() ? nullptr : &*it;
}
