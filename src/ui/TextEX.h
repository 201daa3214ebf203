#pragma once
// A text widget that binds itself to a field of its view (by valueId, when its object wakes) and spreads its
// letters by an extra spacing.
//
// Binding: the nearest UIViewController on the widget's object or above is searched for the UIVariables
// field named valueId ("TextKey" binds to nothing). A UIProperty<engine::Ref<engine::Text>> field receives
// the widget itself; a UIProperty<std::string> field is followed: the widget shows its value at once and on
// every change. The binding ends when the widget is destroyed or rebound, so a property never reaches a
// widget that has gone and a rebound widget no longer follows its old property.
//
// Spacing is in hundredths of the font size: the j-th character of a line of L characters moves along x by
// unit x j - a x unit x (L - 1), unit = spacing x font size / 100, a = 0 / 0.5 / 1 for left / centred /
// right alignment; lines are the visible text split at line feeds.

#include "engine/ui/Text.h"
#include "ui/UIProperty.h"

#include <string>
#include <string_view>

class TextEX : public engine::Text {
public:
    static inline const std::string TextKeyString = "TextKey";

    TextEX() = default;
    // A copy binds itself when it wakes; it does not share the original's binding.
    TextEX(const TextEX& other);

    std::string valueId;

    const std::string& TextKey() const { return textKey; }
    // Stores the key; no text is looked up through it.
    void SetTextKey(std::string key) { textKey = std::move(key); }
    float Spacing() const { return spacing; }
    // Marks the mesh for rebuilding when the value changes.
    void SetSpacing(float value);
    float PreSpacing() const { return preSpacing; }
    void OnLocalize() {}

    float PreferredWidth() const override;

    // Shows the sender's value when the sender is a UIProperty<std::string>.
    void PropertyChanged(const UIPropertyBase& sender, const PropertyChangedEventArgs& args);
    // Ends the current binding and binds again to the field valueId names now.
    void Rebind();
    // A pooled copy handed out again binds afresh to the view it now sits under.
    void AcquireFromPool() override;
    // Following a property now.
    bool IsBound() const { return _binding.Active(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(std::vector<engine::UIVertex>& vertices) override;

private:
    std::string textKey;
    float spacing = 0;
    float preSpacing = 0;
    PropertyChangedSubscription _binding;
};
