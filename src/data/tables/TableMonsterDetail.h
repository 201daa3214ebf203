#pragma once
// The monster groups per stage kind: files "Monster_Detail_Normal", "Monster_Detail_Elite" and
// "Monster_Detail_Boss", one row list each.

#include "data/BaseTable.h"
#include "data/rows/MonsterData.h"

#include <string>
#include <vector>

class TableMonsterDetail final : public BaseTableListDic<std::string, Qorvel::MonsterDetailData> {
public:
    // The groups of a stage type (a Qorvel::StageType number): Boss for 3, Elite for 2, Normal for
    // any other value; null, quietly, when that file was not loaded. The list is the table's own.
    const std::vector<Qorvel::MonsterDetailData>* GetMonsterDetail(int type) const;
};
