#pragma once
// The detail popup of one snack row (template "Dictionary_SnackView_Popup"): sprite, name, description, the
// keyword lines "name - description" of its symbols, stars for a good snack, the debuff or season mark. Main
// thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace Qorvel {
struct InstanceBuffData;
} // namespace Qorvel

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class SnackViewPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_SnackView_Popup"};

    SnackViewPopup() = default;
    SnackViewPopup(const SnackViewPopup& other) : UIBasePopup(other), _atlas(other._atlas) {}
    static void DescribeBindings(engine::ViewBindings<SnackViewPopup>& b);

    void Setup(const Qorvel::InstanceBuffData& row);
    void OnClickClose() { Close(); }

    // The keyword lines of a row's symbols ("name - description", one per id of its ";"-list).
    static std::string SymbolLines(const Qorvel::InstanceBuffData& row);

    std::string _atlas;
    engine::Image* _image = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _desc = nullptr;
    engine::Text* _info = nullptr;
    std::vector<engine::SceneObject*> _imgStar;
    engine::SceneObject* _debuff = nullptr;
    engine::SceneObject* _season = nullptr;

protected:
    void Awake() override;
};
