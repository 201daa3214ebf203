/*
 * Ties the card views' C++ classes to the string names they are registered under, in one call.
 * Shared widget readers are registered first, then one component with its own field reader, then
 * the plain view classes, and last the text variables of two of those views. The quoted names are
 * separate from the C++ identifiers, so renaming a class or member does not change them.
 */
#include "app/UIViewController.h"
#include "game/cards/CardSlot.h"
#include "game/cards/CommonAddCardPopup.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/cards/SkillTooltip.h"
#include "ui/InfiniteScroll.h"
#include "ui/UiWidgetReaders.h"
#include "ui/UIVariables.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/RectTransform.h"

void RegisterCardViews() {
    RegisterUiWidgetReaders();
    engine::ComponentReaders::Register<CommonSkillCardSymbol>(
        "CommonSkillCardSymbol", [](CommonSkillCardSymbol&, engine::ComponentFields<CommonSkillCardSymbol>& f) {
            // The field name and the member name may differ: "content" fills _rectTransfContent.
            f.Reference("infiniteScroll", &CommonSkillCardSymbol::_infiniteScroll);
            f.Reference("content", &CommonSkillCardSymbol::_rectTransfContent);
        });
    RegisterViewClass<SkillSymbol>("SkillSymbol");
    RegisterViewClass<SkillCardInfo>("SkillCardInfo");
    RegisterViewClass<CardSlot>("CardSlot");
    RegisterViewClass<DeckListPopup>("DeckListPopup");
    RegisterViewClass<CommonCardPopup>("CommonCardPopup");
    RegisterViewClass<CommonAddCardPopup>("CommonAddCardPopup");
    RegisterViewClass<SkillTooltip>("SkillTooltip");
    RegisterViewClass<SkillAlertPopup>("SkillAlertPopup");
    UIVariables::Register<SkillTooltip>("TextTitle", &SkillTooltip::TextTitle, {"Title"});
    UIVariables::Register<SkillTooltip>("TextMessage", &SkillTooltip::TextMessage, {"스킬설명"});
    UIVariables::Register<SkillAlertPopup>("SkillName", &SkillAlertPopup::SkillName, {"스킬이름"});
}
