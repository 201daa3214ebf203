#pragma once
// The list icon of one snack (no template of its own; embedded in the snack lists, confirmations and results):
// the sprite from the snack atlas, the name label with its grade marks, the grade effect and a tap that reports
// the item's index. A snack id without a row is drawn empty, its tap still working. Main thread only.

#include "app/ScrollItem.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace Qorvel {
struct InstanceBuffData;
} // namespace Qorvel

namespace engine {
class Animation;
class Image;
class SceneObject;
} // namespace engine

class InstanceBuffNameController;

class SnackInfo : public ScrollItem {
public:
    using IndexCallback = std::function<void(int)>;

    SnackInfo() = default;
    SnackInfo(const SnackInfo& other) : ScrollItem(other), _atlas(other._atlas) {}
    static void DescribeBindings(engine::ViewBindings<SnackInfo>& b);

    void SetUp(int index, const Qorvel::InstanceBuffData& buffInfo, IndexCallback cbClick, bool isSilhouette,
               bool isEffect);
    // A snack id looked up: its row, or an empty face after a warning.
    void SetUp(int index, const std::string& snackId, IndexCallback cbClick, bool isSilhouette, bool isEffect);
    void OnClickSnack();
    void RemoveEffect();

    int Index() const { return _index; }
    // The grade effect shown (-1 when none).
    int ShownEffect() const;

    std::string _atlas;
    engine::Image* _snackImage = nullptr;
    engine::Image* _silhouetteImage = nullptr;
    InstanceBuffNameController* _nameController = nullptr;
    std::vector<engine::SceneObject*> _goEff; // by grade 0..3
    engine::SceneObject* _goEffDisappear = nullptr;
    engine::Animation* _animation = nullptr;
    engine::SceneObject* _snack = nullptr;
    engine::SceneObject* _silhouette = nullptr;

    // Whether the atlas holds that sprite.
    static bool HasSprite(const std::string& atlas, const std::string& name);

protected:
    void Awake() override;

private:
    IndexCallback _cbClick;
    int _index = -1;
};

// "리소스 없음 - " + id + " - " + resource name, when the atlas lacks the row's sprite.
void WarnMissingSnackSprite(const std::string& atlas, const Qorvel::InstanceBuffData& row);
