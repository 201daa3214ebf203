#pragma once
// One battle unit, the player or a monster, as the battle messages carry it. Every key begins with an
// underscore, spelled as the server spells it ("_EquipemtSlotList", "_TotalDamageinBattle").

#include "data/enums/QorvelEnums.h"
#include "data/terms/EnemyBehaviour.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/RecordInfo.h"
#include "state/records/BuffInfo.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

struct IngamePlayer {
    static constexpr int EquipmentSlotCount = 5;

    int _Index = 0;                        // 0 the player, 1 and up the monsters; also the drawing order
    std::optional<std::string> _MonsterId; // none or empty for the player
    int _CurHP = 0;
    int _MaxHP = 0;
    int _Pivot = 0;                           // monster position, 1 to 3
    double _Damage = 0;                       // carried
    std::vector<IngamePlayer> _TargetPlayers; // carried
    engine::OrderedMap<BuffId, BuffInfo> _BuffMap; // in the server's key order
    std::vector<Enemy_Behaviour> _BehaviourList;        // carried
    std::vector<Enemy_Behaviour> _SpecialBehaviourList; // carried
    std::optional<Enemy_Behaviour> _CurrentBehaviour;   // carried
    std::optional<Enemy_Behaviour> _PreviousBehaviour;  // carried
    std::vector<Enemy_Behaviour> _PrepareList;          // carried
    std::vector<Enemy_Behaviour> _AlreadyActiveList;    // carried
    bool _isLive = true;                                // carried
    int _AtkValue = 0;
    int _defenceValue = 0;
    int _LuckValue = 0;
    // The player unit's pieces by slot; empty entries are null.
    std::vector<std::optional<UserEquipment>> _EquipemtSlotList =
        std::vector<std::optional<UserEquipment>>(EquipmentSlotCount);
    std::vector<UserInstanceBuffInfo> _UserInstanceBuffList;
    std::int64_t _IngameBadge = 0;
    int _TotalDamageinBattle = 0;

    // The sum of the row Value (a whole decimal integer, else nothing) over this unit's snacks of that type.
    int GetInstanceBuffValue(InstanceBuffType type) const;
    // A new list of this unit's snacks whose row has that type, in list order; empty when none.
    std::vector<UserInstanceBuffInfo> GetUserInstanceBuffList(InstanceBuffType type) const;
};
QORVEL_RECORD_DECLARE(IngamePlayer)

} // namespace Qorvel
