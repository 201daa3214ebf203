#pragma once
// The snack card of one owned snack (no template of its own; embedded in the removal animation): sprite, grey
// copy, grade marks (one to three stars, the fish bone for grade 0, the season mark otherwise), name and
// description. A snack without a row logs "요리 정보 없음" and is drawn empty. Main thread only.

#include "app/UIViewController.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace Qorvel {
struct UserInstanceBuffInfo;
} // namespace Qorvel

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class SnackView : public UIViewController {
public:
    SnackView() = default;
    SnackView(const SnackView& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackView>& b);

    void Setup(const Qorvel::UserInstanceBuffInfo& snack, const std::string& atlas);

    engine::Image* _snackImage = nullptr;
    engine::Image* _graySnackImage = nullptr;
    std::vector<engine::SceneObject*> _goStar;
    engine::SceneObject* _goFishBone = nullptr;
    engine::SceneObject* _goSeason = nullptr;
    engine::Text* _textSnackDesc = nullptr;
    engine::Text* _textSnackName = nullptr;
};
