/*
 * Fills UI components from the fields of view templates. RegisterUiWidgetReaders stores one reader
 * per component name in ComponentReaders; a reader receives the component together with an object
 * that gives access to its template fields. Plain values are written straight into a member,
 * values with a setter go through a callback, and links to other objects go through RefField or
 * ObjectsField, which take a member pointer. ReadGraphic holds the part that the text and image
 * readers share.
 */
#include "ui/UiWidgetReaders.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"
#include "ui/ButtonController.h"
#include "ui/CurrencyAnimation.h"
#include "ui/CurrencyButton.h"
#include "ui/DropDownWidgets.h"
#include "ui/GrayScale.h"
#include "ui/ImageEX.h"
#include "ui/ImageSpriteAnimation.h"
#include "ui/InfiniteScroll.h"
#include "ui/TextChangeEffect.h"
#include "ui/TextEX.h"
#include "ui/TextLerpValue.h"
#include "ui/ToggleWidgets.h"

#include <string>
#include <vector>

namespace {

// Ties the field access to one component type, so a reader for TextEX cannot be handed the fields
// of another component.
template <class T> using Fields = engine::ComponentFields<T>;
using engine::SceneObject;

// A reference field held as a Ref.
template <class Target, class T> void RefField(Fields<T>& f, std::string_view key, engine::Ref<Target> T::*member) {
    // The callback captures only the member pointer and gets the component as its argument, so it
    // holds no address of a particular component. The raw pointer becomes a Ref in the assignment.
    f.template Reference<Target>(key, [member](T& self, Target* target) { self.*member = target; });
}

// List counterpart of RefField, for members that hold several scene objects.
template <class T>
void ObjectsField(Fields<T>& f, std::string_view key, std::vector<engine::Ref<SceneObject>> T::*member) {
    // assign replaces the whole vector, so entries the member held before are dropped rather than
    // added to, and the order of the nodes is kept. Each raw pointer is converted to a Ref on the
    // way.
    f.template References<SceneObject>(
        key, [member](T& self, std::vector<SceneObject*> nodes) { (self.*member).assign(nodes.begin(), nodes.end()); });
}

// A template instead of a function on a base class, because Fields<T> is a separate type for each
// component. T needs SetColor, SetRaycastTarget and SetMaterial; a type that lacks one fails to
// compile here.
template <class T> void ReadGraphic(T& g, Fields<T>& f) {
    f.template Read<engine::Color>("color", [&](engine::Color c) { g.SetColor(c); });
    f.template Read<bool>("raycastTarget", [&](bool v) { g.SetRaycastTarget(v); });
    f.template Read<engine::MaterialPtr>("material", [&](engine::MaterialPtr m) { g.SetMaterial(std::move(m)); });
}

// Apart from valueId, the values go through TextEX setters, so a new field with a setter should
// follow that form instead of writing the member directly.
void ReadTextEX(TextEX& t, Fields<TextEX>& f) {
    ReadGraphic(t, f);
    f.Read<std::string>("text", [&](std::string v) { t.SetText(std::move(v)); });
    f.Read<std::string>("font", [&](std::string v) { t.SetFont(std::move(v)); });
    f.Read<int>("fontSize", [&](int v) { t.SetFontSize(v); });
    // Starts from the widget's present alignment, and the setter runs only when ReadEnum returns
    // true. Otherwise SetAlignment is not called and the alignment stays as it was.
    engine::TextAnchor alignment = t.Alignment();
    if (f.ReadEnum("alignment", alignment,
                   {{"UpperLeft", engine::TextAnchor::UpperLeft},
                    {"UpperCenter", engine::TextAnchor::UpperCenter},
                    {"UpperRight", engine::TextAnchor::UpperRight},
                    {"MiddleLeft", engine::TextAnchor::MiddleLeft},
                    {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                    {"MiddleRight", engine::TextAnchor::MiddleRight},
                    {"LowerLeft", engine::TextAnchor::LowerLeft},
                    {"LowerCenter", engine::TextAnchor::LowerCenter},
                    {"LowerRight", engine::TextAnchor::LowerRight}})) {
        t.SetAlignment(alignment);
    }
    f.Read<bool>("richText", [&](bool v) { t.SetSupportRichText(v); });
    // Stores the name only; no binding is made here. BindToViewField later takes such a name to
    // find the field on the nearest view.
    f.Read("valueId", t.valueId);
    f.Read<std::string>("textKey", [&](std::string v) { t.SetTextKey(std::move(v)); });
    f.Read<float>("spacing", [&](float v) { t.SetSpacing(v); });
}

void ReadImageEX(ImageEX& i, Fields<ImageEX>& f) {
    ReadGraphic(i, f);
    f.Read<engine::Sprite>("sprite", [&](engine::Sprite s) { i.SetSprite(std::move(s)); });
    f.Read("valueId", i.valueId);
    // Works on a copy although i.flip is accessible, so that a new value reaches the image through
    // SetFlip. Reading into i.flip directly would change the member without running the setter.
    ImageEX::Flip flip = i.flip;
    if (f.ReadEnum("flip", flip,
                   {{"Nothing", ImageEX::Flip::Nothing},
                    {"Horizontally", ImageEX::Flip::Horizontally},
                    {"Vertically", ImageEX::Flip::Vertically},
                    {"Both", ImageEX::Flip::Both}})) {
        i.SetFlip(flip);
    }
}

// Layout values are written straight into the members, which runs no code of InfiniteScroll.
// AdditionalItemCount is the exception and goes through its setter.
void ReadInfiniteScroll(InfiniteScroll& l, Fields<InfiniteScroll>& f) {
    RefField(f, "ItemTemplate", &InfiniteScroll::ItemTemplate);
    f.Read("Type", l.Type);
    f.Read("UseGridLayout", l.UseGridLayout);
    f.Read("TopPadding", l.TopPadding);
    f.Read("BottomPadding", l.BottomPadding);
    f.Read("LeftPadding", l.LeftPadding);
    f.Read("RightPadding", l.RightPadding);
    f.Read("ItemSpacing", l.ItemSpacing);
    f.Read("GridItemSpacing", l.GridItemSpacing);
    f.Read<int>("AdditionalItemCount", [&](int v) { l.SetAdditionalItemCount(v); });
}

// The keys do not all follow one form: _key, _containIcon, _grayScale and _iconAtlas are read as
// values, while _btn, _btnText and the three _currency members are references resolved to a
// component or object.
void ReadButtonController(ButtonController& b, Fields<ButtonController>& f) {
    f.Read("_key", b._key);
    f.Read("_containIcon", b._containIcon);
    RefField(f, "_btn", &ButtonController::_btn);
    f.Read("_grayScale", b._grayScale);
    RefField(f, "_btnText", &ButtonController::_btnText);
    RefField(f, "_currency", &ButtonController::_currency);
    RefField(f, "_currencyText", &ButtonController::_currencyText);
    RefField(f, "_currencyTextBackground", &ButtonController::_currencyTextBackground);
    f.Read("_iconAtlas", b._iconAtlas);
}

// The on and off halves mirror each other with four references each. Key and member pointer must
// be edited as a pair: the compiler checks only the member's type, so an off key aimed at an on
// member of the same type would still build.
void ReadCurrencyButton(CurrencyButton& b, Fields<CurrencyButton>& f) {
    f.Read("_iconAtlas", b._iconAtlas);
    RefField(f, "_on", &CurrencyButton::_on);
    RefField(f, "_currencyValueOn", &CurrencyButton::_currencyValueOn);
    RefField(f, "_currencyIconOn", &CurrencyButton::_currencyIconOn);
    RefField(f, "_textOn", &CurrencyButton::_textOn);
    RefField(f, "_off", &CurrencyButton::_off);
    RefField(f, "_currencyValueOff", &CurrencyButton::_currencyValueOff);
    RefField(f, "_currencyIconOff", &CurrencyButton::_currencyIconOff);
    RefField(f, "_textOff", &CurrencyButton::_textOff);
}

// The folded state has an outline colour, a text colour and a rotation; for the open state only an
// outline colour and a rotation are read.
void ReadDropDownColor(DropDownColorController& d, Fields<DropDownColorController>& f) {
    RefField(f, "_dropDown", &DropDownColorController::_dropDown);
    RefField(f, "_outline", &DropDownColorController::_outline);
    RefField(f, "_text", &DropDownColorController::_text);
    RefField(f, "_arrow", &DropDownColorController::_arrow);
    f.Read("foldOutLineColor", d.foldOutLineColor);
    f.Read("foldTextColor", d.foldTextColor);
    f.Read("openOutLineColor", d.openOutLineColor);
    f.Read("foldRotate", d.foldRotate);
    f.Read("openRotate", d.openRotate);
}

// Mind the spelling of the keys: _unSelectTextColor has a capital S, _unselectBackgroundColor a
// small one. Templates carry these strings, so renaming a member does not allow its key to change
// with it.
void ReadDropDownItem(DropDownItem& d, Fields<DropDownItem>& f) {
    RefField(f, "_text", &DropDownItem::_text);
    RefField(f, "_background", &DropDownItem::_background);
    RefField(f, "_select", &DropDownItem::_select);
    f.Read("_selectTextColor", d._selectTextColor);
    f.Read("_unSelectTextColor", d._unSelectTextColor);
    f.Read("_selectBackgroundColor", d._selectBackgroundColor);
    f.Read("_unselectBackgroundColor", d._unselectBackgroundColor);
}

} // namespace

// The string given to Register is the component's name in a template, independent of the C++ type
// name. Longer readers are named functions above, short ones are lambdas here, and a type
// registered without a reader takes no fields from this code.
void RegisterUiWidgetReaders() {
    using engine::ComponentReaders;
    ComponentReaders::Register<InfiniteScroll>("InfiniteScroll", &ReadInfiniteScroll);
    ComponentReaders::Register<TextEX>("TextEX", &ReadTextEX);
    ComponentReaders::Register<ImageEX>("ImageEX", &ReadImageEX);
    // No reader function: the component can be named in a template, but none of its members are
    // filled from here.
    ComponentReaders::Register<TextLerpValue>("TextLerpValue");
    ComponentReaders::Register<TextChangeEffect>("TextChangeEffect",
                                                 [](TextChangeEffect& e, Fields<TextChangeEffect>& f) {
                                                     f.Read("decreaseColor", e.decreaseColor);
                                                     f.Read("increaseColor", e.increaseColor);
                                                 });
    // The component parameter has no name because RefField works through member pointers and gets
    // the component in its callback.
    ComponentReaders::Register<CurrencyAnimation>("CurrencyAnimation",
                                                  [](CurrencyAnimation&, Fields<CurrencyAnimation>& f) {
                                                      RefField(f, "_animation", &CurrencyAnimation::_animation);
                                                      RefField(f, "_plus", &CurrencyAnimation::_plus);
                                                      RefField(f, "_minus", &CurrencyAnimation::_minus);
                                                  });
    ComponentReaders::Register<CurrencyButton>("CurrencyButton", &ReadCurrencyButton);
    ComponentReaders::Register<ButtonController>("ButtonController", &ReadButtonController);
    ComponentReaders::Register<GrayScale>("GrayScale");
    ComponentReaders::Register<ImageSpriteAnimation>("ImageSpriteAnimation",
                                                     [](ImageSpriteAnimation& a, Fields<ImageSpriteAnimation>& f) {
                                                         f.Read("sprites", a.sprites);
                                                         f.Read("animationSpeed", a.animationSpeed);
                                                     });
    // The keys here are "on" and "off", while ToggleObjectController below uses "_on" and "_off".
    // The two are not interchangeable in a template.
    ComponentReaders::Register<ToggleSceneObject>("ToggleSceneObject",
                                                  [](ToggleSceneObject&, Fields<ToggleSceneObject>& f) {
                                                      ObjectsField(f, "on", &ToggleSceneObject::on);
                                                      ObjectsField(f, "off", &ToggleSceneObject::off);
                                                  });
    ComponentReaders::Register<ToggleGraphicColor>("ToggleGraphicColor",
                                                   [](ToggleGraphicColor& t, Fields<ToggleGraphicColor>& f) {
                                                       RefField(f, "graphic", &ToggleGraphicColor::graphic);
                                                       f.Read("colorOn", t.colorOn);
                                                       f.Read("colorOff", t.colorOff);
                                                   });
    // Holds the same pair of object lists as ToggleSceneObject, plus a reference to the toggle.
    ComponentReaders::Register<ToggleObjectController>("ToggleObjectController",
                                                       [](ToggleObjectController&, Fields<ToggleObjectController>& f) {
                                                           ObjectsField(f, "_on", &ToggleObjectController::_on);
                                                           ObjectsField(f, "_off", &ToggleObjectController::_off);
                                                           RefField(f, "_toggle", &ToggleObjectController::_toggle);
                                                       });
    ComponentReaders::Register<DropDownColorController>("DropDownColorController", &ReadDropDownColor);
    ComponentReaders::Register<DropDownItem>("DropDownItem", &ReadDropDownItem);
}
