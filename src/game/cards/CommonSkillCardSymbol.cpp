/*
 * Turns a skill row's Symbol string into keyword rows and fits the panel around them. Setup splits
 * the keys and starts the list, the list hands each row to OnFilledItem, and the fill of the last
 * key raises isResize. Update polls that flag and calls Resize, directly or through a routine that
 * waits a frame. Setup clears the flags first, so a request left from an earlier card does not
 * carry over.
 */
#include "game/cards/CommonSkillCardSymbol.h"

#include "app/UIViewController.h"
#include "data/Table.h"
#include "data/tables/TableSymbol.h"
#include "game/cards/SkillCardInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void SkillSymbol::DescribeBindings(engine::ViewBindings<SkillSymbol>& b) {
    b.Bind(&SkillSymbol::_title, "Title");
    b.Bind(&SkillSymbol::_desc, "Desc");
}

void SkillSymbol::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _title = map.Remap(_title);
    _desc = map.Remap(_desc);
}

// The defaulted copy constructor copies raw pointers, so a clone starts out pointing at the
// original's parts. A new pointer field needs its own line here, or the clone would resize or hide
// the original's objects.
void CommonSkillCardSymbol::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    _infiniteScroll = map.Remap(_infiniteScroll);
    _rectTransfContent = map.Remap(_rectTransfContent);
    _goParent = map.Remap(_goParent);
    _canvasGroupParent = map.Remap(_canvasGroupParent);
}

void SkillSymbol::Setup(const std::string& symbolId) {
    const auto* symbols = Table::Get<TableSymbol>();
    // With no row both texts are emptied; a recycled row would otherwise keep the words of the key
    // it showed before.
    const Qorvel::SymbolData* row = symbols ? symbols->GetSymbol(symbolId) : nullptr;
    if (_title) {
        _title->SetText(row ? StringHelper::GetString(row->Name) : std::string());
    }
    if (_desc) {
        _desc->SetText(row ? StringHelper::GetString(row->Desc) : std::string());
    }
}

void CommonSkillCardSymbol::Setup(const Qorvel::SkillData& skillData, bool isWaitFrame, engine::SceneObject* goParent,
                                  bool isOffAction) {
    isResize = false;
    _waiting = false;
    _symbolList.clear();
    _isWaitFrame = isWaitFrame;
    _goParent = goParent;
    _isOffAction = isOffAction;
    _canvasGroupParent = nullptr;
    if (_goParent) {
        _goParent->SetActive(true);
        _canvasGroupParent = _goParent->GetOrAddComponent<engine::CanvasGroup>();
        _canvasGroupParent->SetAlpha(0);
    }
    // Handled apart because the split below would turn an empty string into one empty key, and so
    // into one blank row.
    if (skillData.Symbol.empty()) {
        Owner()->SetActive(false);
        if (_infiniteScroll) {
            _infiniteScroll->InitData(0);
        }
        return;
    }
    // For "A;B" the first pass finds the separator at 1, stores "A" and moves begin to 2; the
    // second finds none, stores the rest and stops. A trailing ";" yields an empty last key.
    size_t begin = 0;
    while (true) {
        const size_t at = skillData.Symbol.find(';', begin);
        _symbolList.push_back(skillData.Symbol.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
        if (at == std::string::npos) {
            break;
        }
        begin = at + 1;
    }
    Owner()->SetActive(true);
    if (_infiniteScroll) {
        // Set before InitData, with the key list already complete, so that rows filled from then
        // on find both.
        _infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
        _infiniteScroll->InitData(static_cast<int>(_symbolList.size()));
    }
}

void CommonSkillCardSymbol::OnFilledItem(int index, ScrollItem* item) {
    if (index < 0 || index >= static_cast<int>(_symbolList.size())) {
        return;
    }
    if (auto* row = dynamic_cast<SkillSymbol*>(item)) {
        row->Setup(_symbolList[index]);
    }
    // With three keys the fill of index 2 asks for the resize.
    if (index == static_cast<int>(_symbolList.size()) - 1) {
        isResize = true;
    }
}

void CommonSkillCardSymbol::Update() {
    // _waiting keeps later frames from starting a second routine while the first still waits.
    if (!isResize || _waiting) {
        return;
    }
    if (!_isWaitFrame) {
        Resize();
        return;
    }
    _waiting = true;
    StartRoutine([](CommonSkillCardSymbol* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->_waiting = false;
        self->Resize();
    }(this));
}

void CommonSkillCardSymbol::Resize() {
    // A routine started before a newer Setup can arrive here after the flag was cleared; it then
    // has nothing to measure.
    if (!isResize) {
        return;
    }
    // A content height of 200 gives a panel of 332 by 230.
    const float contentHeight = _rectTransfContent ? _rectTransfContent->Size().y : 0;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, Width);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, contentHeight + ExtraHeight);
    }
    isResize = false;
    if (_isOffAction && _goParent) {
        // The alpha goes back to 1 while the panel is inactive, so whoever activates it next gets
        // it visible.
        _goParent->SetActive(false);
        if (_canvasGroupParent) {
            _canvasGroupParent->SetAlpha(1);
        }
    }
}
