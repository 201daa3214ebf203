#pragma once
// The deck list popup (template "Chapter_DeckList_Popup"): a pile or the whole deck in a recycling list
// of card slots, styled per pile, with an empty marker. A tapped card gets a cover until the popup is on
// top again; without a click callback a tap opens the card enlarged. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class ScrollRect;
class SceneObject;
class Text;
} // namespace engine

class CardSlot;
class InfiniteScroll;
class ScrollItem;

class DeckListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_DeckList_Popup"};
    enum class DeckListType { Entire = 0, Normal = 1, UsedCard = 2, Vanish = 3 };

    DeckListPopup() = default;
    DeckListPopup(const DeckListPopup& other) : UIBasePopup(other), iconAtlas(other.iconAtlas) {}
    static void DescribeBindings(engine::ViewBindings<DeckListPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("iconAtlas", view.iconAtlas);
    }

    void Setup(const std::vector<Qorvel::Skill_UserInfo>& deckList, const std::string& titleText,
               DeckListType deckListType, std::function<void(int)> cbClick, bool isOnlyDesc, bool isCloseButton,
               bool isToolTipBtn);
    void OnClickBack();
    void OnFillItem(int index, ScrollItem* item);
    void OnclickSkillCard(int index);
    void OnSetScrollRect(bool isOn);
    void OnTop() override;

    InfiniteScroll* deckListScroll = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;
    engine::Text* TitleText = nullptr;
    engine::SceneObject* _goCloseButton = nullptr;
    std::function<void(int)> _cbClickSkillcard;
    std::vector<Qorvel::Skill_UserInfo> _deckList;
    std::vector<CardSlot*> _cardSlot;
    bool _isOnlyDesc = false;
    engine::SceneObject* _goNormalFrame = nullptr;
    engine::SceneObject* _goRemoveFrame = nullptr;
    engine::Image* _titleIconImage = nullptr;
    std::string iconAtlas;
    engine::SceneObject* _goEmpty = nullptr;
    engine::Text* _textEmpty = nullptr;
    engine::Image* _emptyImage = nullptr;
    engine::SceneObject* _toolTip = nullptr;
    engine::SceneObject* _toolTipBtn = nullptr;
    engine::Text* _toolTipText = nullptr;

protected:
    void Awake() override;
};
