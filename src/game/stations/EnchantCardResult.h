#pragma once
// The result of a card gained, reinforced or changed in a run (template "Card_ReinforceResult_Popup"): the result
// kind and the card's row; OK runs the opener's action once and closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/enums/DefineEnums.h"
#include "data/rows/SkillData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>

namespace engine {
class Text;
} // namespace engine

class EnchantCardResult : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_ReinforceResult_Popup"};
    using Action = std::function<void()>;

    EnchantCardResult() = default;
    EnchantCardResult(const EnchantCardResult& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EnchantCardResult>& b);

    // before is read only for a change.
    void Setup(Define::CardResultEnum resultEnum, const Qorvel::SkillData& skillData, Action onClickOK,
               const std::optional<Qorvel::SkillData>& before = std::nullopt);
    void OnClickOk();
    bool OnPreBack() override { return false; }

    Define::CardResultEnum ResultKind() const { return _resultEnum; }

    engine::Text* _titleText = nullptr;

protected:
    void Awake() override;

private:
    Action onClickOK;
    Define::CardResultEnum _resultEnum = Define::CardResultEnum::Gain;
    Qorvel::SkillData _skillData;
    bool _finished = false;
};
