#pragma once
// The monster intention icons ("Intention.json"), by the id monster actions name.

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

#include <string>
#include <string_view>

class TableIntention final : public BaseTableDic<std::string, Qorvel::IntentionData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <key>".
    const Qorvel::IntentionData* GetIntention(std::string_view key) const;
};
