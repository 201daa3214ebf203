#pragma once
// The keyword list beside a card: one SkillSymbol row per key of the skill row's Symbol (";"-separated)
// in a recycling list, resized to 332 wide and the content height plus 30 high once the last row is
// filled (one frame later with isWaitFrame). An outer panel given to Setup is laid out invisible (alpha
// 0) and, with isOffAction, hidden again after the resize. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace Qorvel {
struct SkillData;
} // namespace Qorvel

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

class InfiniteScroll;

// One keyword row (template "Common_SkillSymbol"): its name and explanation.
class SkillSymbol : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_SkillSymbol"};
    SkillSymbol() = default;
    SkillSymbol(const SkillSymbol& other) : ScrollItem(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<SkillSymbol>& b);

    // Title and description: the string-table texts of the Symbol row's Name and Desc.
    void Setup(const std::string& symbolId);

    engine::Text* _title = nullptr;
    engine::Text* _desc = nullptr;
};

class CommonSkillCardSymbol : public engine::Component {
public:
    static constexpr float Width = 332;
    static constexpr float ExtraHeight = 30;

    CommonSkillCardSymbol() = default;
    CommonSkillCardSymbol(const CommonSkillCardSymbol&) = default;
    void RemapReferences(const engine::CloneMap& map) override;

    void Setup(const Qorvel::SkillData& skillData, bool isWaitFrame, engine::SceneObject* goParent, bool isOffAction);
    void OnFilledItem(int index, ScrollItem* item);

    InfiniteScroll* _infiniteScroll = nullptr;
    engine::RectTransform* _rectTransfContent = nullptr;
    std::vector<std::string> _symbolList;
    engine::SceneObject* _goParent = nullptr;
    bool _isWaitFrame = false;
    engine::CanvasGroup* _canvasGroupParent = nullptr;
    bool _isOffAction = false;
    bool isResize = false;

protected:
    void Update() override;

private:
    void Resize();
    bool _waiting = false;
};

// Registers the template readers of the card views. Safe to call again.
void RegisterCardViews();
