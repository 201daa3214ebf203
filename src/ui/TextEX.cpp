/*
 * Ties a text widget to a view field and widens its letter spacing. Waking and leaving the pool
 * both go through Rebind, which replaces the subscription held in _binding. Spacing is applied to
 * the finished quads after the base class has built the mesh, and the preferred width is enlarged
 * by the same unit.
 */
#include "ui/TextEX.h"

#include "engine/Utf8.h"
#include "ui/ViewFieldBinding.h"

#include <algorithm>

namespace {

// The visible text (markup removed) split at line feeds, as code-point counts per line.
std::vector<int> LineLengths(const engine::Text& text) {
    // Starts with one empty line, so the result is never empty and PreferredWidth can take its
    // maximum. "ab", a line feed and "c" give {2, 1}.
    std::vector<int> lengths{0};
    for (const engine::TextRun& run : text.Runs()) {
        for (char32_t c : engine::utf8::Decode(run.Text)) {
            if (c == U'\n') {
                lengths.push_back(0);
            } else {
                ++lengths.back();
            }
        }
    }
    return lengths;
}

float AlignmentFactor(engine::TextAnchor anchor) {
    switch (anchor) {
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::MiddleCenter:
    case engine::TextAnchor::LowerCenter:
        return 0.5f;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

// preSpacing and _binding stay at their defaults in the copy.
TextEX::TextEX(const TextEX& other)
    : engine::Text(other), valueId(other.valueId), textKey(other.textKey), spacing(other.spacing) {}

void TextEX::SetSpacing(float value) {
    if (value != spacing) {
        spacing = value;
        SetVerticesDirty();
    }
}

float TextEX::PreferredWidth() const {
    const std::vector<int> lengths = LineLengths(*this);
    const int longest = *std::max_element(lengths.begin(), lengths.end());
    // Only the gaps between letters count: spacing 10 at font size 20 adds 2 per gap, so 5 letters
    // add 8.
    return engine::Text::PreferredWidth() +
           spacing * static_cast<float>(FontSize()) / 100.0f * static_cast<float>(std::max(longest - 1, 0));
}

void TextEX::Awake() {
    engine::Text::Awake();
    Rebind();
}

void TextEX::AcquireFromPool() {
    engine::Text::AcquireFromPool();
    Rebind();
}

void TextEX::OnDestroy() {
    _binding.Reset();
    engine::Text::OnDestroy();
}

void TextEX::Rebind() {
    // The old subscription ends before the key test, so a widget switched to "TextKey" is left
    // unbound.
    _binding.Reset();
    if (valueId == TextKeyString) {
        return;
    }
    _binding = BindToViewField<engine::Text, std::string>(*this, valueId);
}

void TextEX::PropertyChanged(const UIPropertyBase& sender, const PropertyChangedEventArgs&) {
    if (const auto* text = dynamic_cast<const UIProperty<std::string>*>(&sender)) {
        SetText(text->Value());
    }
}

void TextEX::OnPopulateMesh(std::vector<engine::UIVertex>& vertices) {
    engine::Text::OnPopulateMesh(vertices);
    // preSpacing keeps the pass running once more after spacing returns to 0, and that pass resets
    // it.
    if ((spacing == 0 && preSpacing == 0) || !IsActiveAndEnabled()) {
        return;
    }
    const std::vector<int> lines = LineLengths(*this);
    const float unit = spacing * static_cast<float>(FontSize()) / 100.0f;
    const float a = AlignmentFactor(Alignment());
    // Shifts go into a copy, so an early return leaves no half-moved line.
    std::vector<engine::UIVertex> moved = vertices;
    size_t c = 0;
    for (size_t line = 0; line < lines.size(); ++line) {
        const int length = lines[line];
        for (int j = 0; j < length; ++j) {
            if (moved.size() < (c + 1) * 6) {
                return; // fewer quads than characters: keep the ordinary mesh
            }
            // With unit 2, three centred letters move by -2, 0 and 2; right-aligned ones move by
            // -4, -2 and 0.
            const float shift = unit * static_cast<float>(j) - a * unit * static_cast<float>(length - 1);
            for (size_t v = c * 6; v < c * 6 + 6; ++v) {
                moved[v].Position.x += shift;
            }
            ++c;
        }
        ++c; // the line feed's quad
    }
    vertices = std::move(moved);
    preSpacing = spacing;
}
