#include "game/battle/hand/SkillCardScrollView.h"

#include "game/cards/SkillCardInfo.h"

#include "engine/assets/ComponentReaders.h"

void SkillCardScrollView::RegisterReader() {
    engine::ComponentReaders::Register<SkillCardScrollView>(
        "SkillCardScrollView", [](SkillCardScrollView&, engine::ComponentFields<SkillCardScrollView>&) {});
}

void SkillCardScrollView::InitUseSelectSkillCard() {
    _dragMode = CardDragMode::Normal;
    _selectResult = SelectResult::None;
    SelectCard = nullptr;
    _selectCardList.clear();
}
