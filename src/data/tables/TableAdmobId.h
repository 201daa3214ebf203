#pragma once
// The rewarded-video service's ids ("AdmobIDs.json", one row).

#include "data/BaseTable.h"
#include "data/rows/AdData.h"

class TableAdmobId final : public BaseTable<Qorvel::AdmobIdData> {
public:
    // The first row; null, with an error logged, when the file held none.
    const Qorvel::AdmobIdData* Get() const;
};
