#pragma once
// A number text that flashes on change: SetNum(cur, set, duration) colours the text for a fall or a rise,
// shakes the object's scale and counts the shown number from cur to set over duration seconds, then
// restores the colour and scale the text had when the object woke. An unchanged number is only shown.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "ui/UiColors.h"

#include <cstdint>

namespace engine {
class Text;
}

class TextChangeEffect : public engine::Component {
public:
    TextChangeEffect() = default;
    TextChangeEffect(const TextChangeEffect& other);

    engine::Vector3 normalScale = engine::Vector3::One();
    engine::Color normalColor = engine::Color::White();
    engine::Color decreaseColor = Rgb255(245, 117, 117);
    engine::Color increaseColor = Rgb255(166, 219, 84);

    void SetNum(std::int64_t curNumber, std::int64_t setNumber, float duration);
    // The text component on the effect's object.
    engine::Text* TargetText() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
};
