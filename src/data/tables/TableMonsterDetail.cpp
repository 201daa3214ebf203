/*
 * Maps a stage type number to one of three fixed file keys and returns that list.
 */
#include "data/tables/TableMonsterDetail.h"

#include "data/enums/QorvelEnums.h"


QORVEL_TABLE(TableMonsterDetail, 18, "Monster_Detail_.*.json")

const std::vector<Qorvel::MonsterDetailData>* TableMonsterDetail::GetMonsterDetail(int type) const {
    switch (static_cast<Qorvel::StageType>(type)) {
    case Qorvel::StageType::EnemyBoss:
        return GetRowByKey("Monster_Detail_Boss");
    case Qorvel::StageType::EnemyElite:
        return GetRowByKey("Monster_Detail_Elite");
    // Numbers without a case of their own share the normal groups.
    default:
        return GetRowByKey("Monster_Detail_Normal");
    }
}
