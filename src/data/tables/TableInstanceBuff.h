#pragma once
// The snack table ("InstanceBuff.json"): run-long passive bonuses by id, and by grade and kind.

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

#include <string>
#include <string_view>

class TableInstanceBuff final : public BaseTableDic<std::string, Qorvel::InstanceBuffData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <id>".
    const Qorvel::InstanceBuffData* GetInstanceBuff(std::string_view Id) const;
    // The first row of that grade and kind number; null after the warning "데이터 없음: " followed by
    // the grade and the kind run together (grade 1, kind 47: "데이터 없음: 147").
    const Qorvel::InstanceBuffData* GetInstanceBuff(int grade, int buffType) const;
};
