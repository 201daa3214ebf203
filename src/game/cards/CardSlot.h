#pragma once
// A list slot holding one card view (template "Common_Card_Slot"; loose slots from the pool group of that
// name): a select button that fires once per setup, a tap callback, and a keyword panel that opens on the
// left for slots near the right edge of the screen. Every setup lays the panel out invisibly and ends with it
// hidden. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>

namespace Qorvel {
struct SkillData;
struct Skill_UserInfo;
} // namespace Qorvel

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class CommonSkillCardSymbol;
class SkillCardInfo;

class CardSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Card_Slot"};
    // Slots beyond this x open their keywords on the left: UI camera world units (the screen's centre at 0, its top
    // edge at the camera's orthographic size), not the screen pixels of the slot's transform.
    static constexpr float LeftSymbolX = 4.0f;

    using IndexCallback = std::function<void(int)>;
    using SymbolCallback = std::function<void(bool)>;

    CardSlot() = default;
    CardSlot(const CardSlot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CardSlot>& b);

    // A card from master data at a grade, optionally compared with another card.
    void Setup(int index, const Qorvel::SkillData& skillData, int Grade, IndexCallback cbCardSelect,
               IndexCallback cbClick, bool isSelectButton, SymbolCallback cbClickSymbol,
               const std::optional<std::string>& compareSkillCardId = std::nullopt);
    // An owned run card at the grade the run's character has for it (grade 1 when it has none).
    void Setup(int index, const Qorvel::Skill_UserInfo& skillUserInfo, IndexCallback cbCardSelect,
               IndexCallback cbClick, bool isSelectButton, SymbolCallback cbClickSymbol);

    void OnClickReceive();
    void OnClickSymbol();
    void OnClickSymbolClose();
    // Shows the keyword panel with the list on the left beyond LeftSymbolX, else on the right.
    void ShowSymbolPanel();
    // The slot's x in the UI camera's world units; 0 (the centre) when there is no camera.
    float CameraWorldX() const;

    // Turns the slot around z to the angle of the line pos1 -> pos2 over duration.
    void SetRotate(engine::Vector3 pos1, engine::Vector3 pos2, float duration);
    // Moves the slot along the quadratic Bezier curve p0, p1, p2, heading 180 degrees plus its direction.
    void MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                  std::optional<engine::AnimationCurve> aniCurve, float duration);
    // Tweens the uniform scale to endValue (linearly without a curve).
    void SetScale(float endValue, float duration, std::optional<engine::AnimationCurve> curve = std::nullopt);

    engine::SceneObject* _goCoverObj = nullptr;
    engine::SceneObject* _goButtonSymbol = nullptr;
    engine::SceneObject* _goSymbol = nullptr;
    engine::SceneObject* _goSymbolCover = nullptr;
    SkillCardInfo* skillCardInfo = nullptr;
    CommonSkillCardSymbol* _skillCardSymbol_Right = nullptr;
    CommonSkillCardSymbol* _skillCardSymbol_Left = nullptr;
    bool _isUseSymbol = false;
    engine::Button* _receiveButton = nullptr;
    int _index = 0;
    IndexCallback _cbClick;
    SymbolCallback _cbClickSymbol;
    bool isReceive = false;

    // The point of the curve p0, p1, p2 at rate t.
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    // Degrees of the direction from a to b around z.
    static float Angle(engine::Vector3 a, engine::Vector3 b);

protected:
    void Awake() override;

private:
    void Bind(IndexCallback cbCardSelect, IndexCallback cbClick, bool isSelectButton);
    void InitSymbol();
};
