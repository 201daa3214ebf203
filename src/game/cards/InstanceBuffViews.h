#pragma once
// The small snack views: the name label with its grade stars, fish bone and season mark
// (InstanceBuffNameController), one keyword row (ItemCardBuffInfo, pool group "InstanceBuff_Symbol"), the
// stand-alone snack tooltip of reward lists (InstanceBuffToolTip), and the two effect popups shown after
// hit-point changes, whose templates play the effect. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class InstanceBuffNameController : public engine::Component {
public:
    InstanceBuffNameController() = default;
    InstanceBuffNameController(const InstanceBuffNameController&) = default;
    void RemapReferences(const engine::CloneMap& map) override;

    // The coloured name; the fish bone for grade 0, stars 1 to 3 for grades above 0, 1 and 2 of a snack that is
    // no season snack; the season mark for a season snack.
    void SetUp(const Qorvel::InstanceBuffData& buffInfo);

    engine::Text* _nameText = nullptr;
    engine::SceneObject* _goStar1 = nullptr;
    engine::SceneObject* _goStar2 = nullptr;
    engine::SceneObject* _goStar3 = nullptr;
    engine::SceneObject* _goFishBone = nullptr;
    engine::SceneObject* _goSeason = nullptr;
};

class ItemCardBuffInfo : public engine::Component {
public:
    static constexpr const char* PoolGroup = "InstanceBuff_Symbol";

    ItemCardBuffInfo() = default;
    ItemCardBuffInfo(const ItemCardBuffInfo&) = default;
    void RemapReferences(const engine::CloneMap& map) override;

    // The keyword's name and explanation from the string table; both empty without a row.
    void SetUp(const Qorvel::SymbolData* symbol);

    engine::Text* NameText = nullptr;
    engine::Text* DescText = nullptr;
};

class InstanceBuffToolTip : public engine::Component {
public:
    InstanceBuffToolTip() = default;
    InstanceBuffToolTip(const InstanceBuffToolTip&) = default;
    void RemapReferences(const engine::CloneMap& map) override;

    // Name, description, an empty remaining-uses line, then the keyword rows.
    void Setup(const Qorvel::InstanceBuffData& InstanceBuff);
    // No keywords: the keyword parent hidden; otherwise its children replaced by one pooled row per key.
    void SetSymbol();

    engine::Text* _TurnCountText = nullptr;
    engine::Text* _DescText = nullptr;
    engine::SceneObject* _goSymbol = nullptr;
    Qorvel::InstanceBuffData _instanceBuff;
    InstanceBuffNameController* _nameController = nullptr;
};

// Heal effect (template "Common_Eff_Heal").
class CommonHealEffPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Eff_Heal"};
    CommonHealEffPopup() = default;
    CommonHealEffPopup(const CommonHealEffPopup& other) : UIBasePopup(other) {}
};

// Maximum hit-point loss effect (template "Common_Eff_Maxhp_Decrease").
class CommonHPDecreaseEffPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Eff_Maxhp_Decrease"};
    CommonHPDecreaseEffPopup() = default;
    CommonHPDecreaseEffPopup(const CommonHPDecreaseEffPopup& other) : UIBasePopup(other) {}
};

// The keys of a ";"-separated Symbol cell, empty pieces skipped.
std::vector<std::string> SplitSymbolKeys(std::string_view text);

// Takes a pooled keyword row under parent, active, set up with the Symbol.json row of key.
ItemCardBuffInfo* AcquireSymbolRow(engine::SceneObject* parent, const std::string& key);
