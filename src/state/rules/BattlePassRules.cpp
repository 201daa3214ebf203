/*
 * Resolves a battle pass to its setting and reward rows in the loaded tables, then tests the
 * pass's level, experience and claimed lists for a waiting reward. The lookup returns either a
 * bundle whose setting, clear and repeat pointers are all set, or nothing, so the claim check
 * reads them without null tests. The overload without arguments hands the pass held in the global
 * client data to the one that does the work.
 */
#include "state/rules/BattlePassRules.h"

#include "data/Table.h"
#include "data/tables/TableBattlePassReward.h"
#include "data/tables/TableBattlePassSetting.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "state/records/UserInfo.h"

#include <algorithm>
#include <fmt/format.h>

namespace util {
namespace {
const engine::Logger PassLog{"battlepass"};
}

const Qorvel::BattlePassRewardData* BattlePassRows::RowOf(int level) const {
    for (const Qorvel::BattlePassRewardData* row : Rows) {
        if (row->Level == level) {
            return row;
        }
    }
    return nullptr;
}

std::optional<BattlePassRows> GetBattlePassRows(const Qorvel::UserBattlePass& pass) {
    const TableBattlePassSetting* settings = Table::Get<TableBattlePassSetting>();
    const TableBattlePassReward* rewards = Table::Get<TableBattlePassReward>();
    BattlePassRows rows;
    rows.Setting = settings ? settings->GetBattlePassSettingData(pass.BattlePassId) : nullptr;
    if (!rows.Setting) {
        PassLog.Error(fmt::format("no battle pass setting row: {}", pass.BattlePassId));
        return std::nullopt;
    }
    if (rewards) {
        rows.Rows = rewards->GetBattlePassRewardList(rows.Setting->BattlePassRewardId);
    }
    // Clear and Repeat are picked by position from the end, so two rows are the minimum. A reward
    // table that is not loaded ends here too, because Rows is then still empty.
    if (rows.Rows.size() < 2) {
        PassLog.Error(fmt::format("battle pass {} needs a clear and a repeat row", pass.BattlePassId));
        return std::nullopt;
    }
    rows.Clear = rows.Rows[rows.Rows.size() - 2];
    rows.Repeat = rows.Rows[rows.Rows.size() - 1];
    return rows;
}

bool Contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool isRewardBattlePass(const Qorvel::UserBattlePass& pass) {
    const std::optional<BattlePassRows> rows = GetBattlePassRows(pass);
    if (!rows) {
        return false;
    }
    const int clearLevel = rows->Clear->Level;
    for (int i = 1; i <= pass.Level; ++i) {
        // The clear level is left out of the free check; the paid loop below does include it.
        if (i != clearLevel && !Contains(pass.FreeRewardedList, i)) {
            return true;
        }
    }
    if (pass.IsPaid) {
        for (int j = 1; j <= pass.Level; ++j) {
            if (!Contains(pass.PaidRewardedList, j)) {
                return true;
            }
        }
    }
    // Reached only when no level reward is waiting. With clear level 30 and a repeat row of 500
    // Exp, a pass at level 30 with 30 in its paid list gives true at 500 Exp and false at 499.
    return pass.Level == clearLevel && Contains(pass.PaidRewardedList, clearLevel) && pass.Exp >= rows->Repeat->Exp;
}

bool isRewardBattlePass() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo || !data->UserInfo->BattlePass) {
        return false;
    }
    return isRewardBattlePass(*data->UserInfo->BattlePass);
}

} // namespace util
