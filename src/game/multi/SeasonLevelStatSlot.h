#pragma once
// One stat line of the season-level panel: the stat's name, the player's lobby stat scaled by the level's rate, and
// the rate in per cent. Main thread only.

#include "data/rows/MultiplaySeasonLevelData.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <string>

namespace engine {
class Text;
} // namespace engine

class SeasonLevelStatSlot : public engine::Component {
public:
    SeasonLevelStatSlot() = default;
    SeasonLevelStatSlot(const SeasonLevelStatSlot& other) : engine::Component(other), statFormat(other.statFormat) {}
    static void DescribeBindings(engine::ViewBindings<SeasonLevelStatSlot>& b);
    static void Register();

    // type: an EquipmentBasicStatusType value (0 to 3); another type reads a rate of 0.
    void Setup(int type, const Qorvel::MultiplaySeasonLevelData& row);

    engine::Text* _textName = nullptr;
    engine::Text* _textStat = nullptr;
    engine::Text* _textStatRate = nullptr;
    std::string statFormat = "스탯표기_{0}_일반";
};
