#include "state/records/IngamePlayer.h"

#include "state/rules/RunRules.h"

namespace Qorvel {

int IngamePlayer::GetInstanceBuffValue(InstanceBuffType type) const {
    return util::SumInstanceBuffValue(_UserInstanceBuffList, type);
}

std::vector<UserInstanceBuffInfo> IngamePlayer::GetUserInstanceBuffList(InstanceBuffType type) const {
    std::vector<UserInstanceBuffInfo> snacks;
    for (const UserInstanceBuffInfo& snack : _UserInstanceBuffList) {
        if (util::IsInstanceBuffOfType(snack, type)) {
            snacks.push_back(snack);
        }
    }
    return snacks;
}

} // namespace Qorvel
