/*
 * Answers questions about a unit's snacks and registers the unit's wire fields with the record
 * engine. Both queries read _UserInstanceBuffList and leave it unchanged: the sum is handed to a
 * shared rule function, while the list is filtered here.
 */
#include "state/records/IngamePlayer.h"

#include "engine/record/Record.h"
#include "state/records/NullAsDefault.h"
#include "state/rules/RunRules.h"

namespace Qorvel {

int IngamePlayer::GetInstanceBuffValue(InstanceBuffType type) const {
    return util::SumInstanceBuffValue(_UserInstanceBuffList, type);
}

// The matching snacks are copied, so changing the returned list does not touch the unit.
std::vector<UserInstanceBuffInfo> IngamePlayer::GetUserInstanceBuffList(InstanceBuffType type) const {
    std::vector<UserInstanceBuffInfo> snacks;
    for (const UserInstanceBuffInfo& snack : _UserInstanceBuffList) {
        if (util::IsInstanceBuffOfType(snack, type)) {
            snacks.push_back(snack);
        }
    }
    return snacks;
}

// A null _EquipemtSlotList reads as five empty slots instead of an empty list, which keeps lookup
// by slot position valid.
QORVEL_RECORD(IngamePlayer, QORVEL_FIELD(_Index), QORVEL_FIELD(_MonsterId), QORVEL_FIELD(_CurHP), QORVEL_FIELD(_MaxHP),
              QORVEL_FIELD(_Pivot), QORVEL_FIELD(_Damage), QORVEL_FIELD(_TargetPlayers), QORVEL_FIELD(_BuffMap),
              QORVEL_FIELD(_BehaviourList), QORVEL_FIELD(_SpecialBehaviourList), QORVEL_FIELD(_CurrentBehaviour),
              QORVEL_FIELD(_PreviousBehaviour), QORVEL_FIELD(_PrepareList), QORVEL_FIELD(_AlreadyActiveList),
              QORVEL_FIELD(_isLive), QORVEL_FIELD(_AtkValue), QORVEL_FIELD(_defenceValue), QORVEL_FIELD(_LuckValue),
              QORVEL_FIELD_NULL_AS_DEFAULT(_EquipemtSlotList), QORVEL_FIELD(_UserInstanceBuffList),
              QORVEL_FIELD(_IngameBadge), QORVEL_FIELD(_TotalDamageinBattle))

} // namespace Qorvel
