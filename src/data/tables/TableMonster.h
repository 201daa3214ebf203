#pragma once
// The monster table ("Monster[_0-9]*.json"): hit points, names, model, species and the
// enemy-behaviour texts of every monster.

#include "data/BaseTable.h"
#include "data/rows/MonsterData.h"

#include <string>
#include <string_view>

class TableMonster final : public BaseTableDic<std::string, Qorvel::MonsterData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <id>".
    const Qorvel::MonsterData* GetMonster(std::string_view Id) const;
};
