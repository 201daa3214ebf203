#include "game/multi/MultiModeChapterInfoPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "game/multi/MultiPlayManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

void MultiModeChapterInfoPopup::DescribeBindings(engine::ViewBindings<MultiModeChapterInfoPopup>& b) {
    b.Bind(&MultiModeChapterInfoPopup::_textRiftGrade, "Frame/RiftGrade");
    b.Bind(&MultiModeChapterInfoPopup::_textChapterName, "Frame/ChapterName");
}

void MultiModeChapterInfoPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &MultiModeChapterInfoPopup::OnClickClose);
}

void MultiModeChapterInfoPopup::Setup() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    _currentGrade = race ? race->MultiplayRiftGrade : 0;
    util::SetText(_textRiftGrade, StringHelper::GetStringFormat("공용스트링_대균열_인자", _currentGrade));
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    const Qorvel::CommonRiftInfo* rift = rifts ? rifts->Get(_currentGrade) : nullptr;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter =
        rift && chapters ? chapters->GetChapterCommon(rift->ChapterID) : nullptr;
    if (!chapter) {
        engine::Logger{"multi"}.Warning(fmt::format("데이터 없음: chapter of rift grade {}", _currentGrade));
    }
    util::SetText(_textChapterName, chapter ? StringHelper::GetString(chapter->Chapter_Name) : std::string{});
}
