#pragma once
// The cook truck of a stage (template "Chapter_SnackTruck", on the page stack): draws one random snack, which may
// be redrawn for badges a limited number of times and joins the run only once accepted; a chapter may add a free
// draw for watching an advert. The server decides every draw; the truck keeps the pending draw and the counters
// from the replies, shows the draw through the snack result popup and leaves the station once a snack is accepted.
// The popup fades itself in, so every new pooled copy of it starts at alpha 0 (StartTransparent, the pool's new-copy
// hook). Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "data/rows/BuffData.h"
#include "net/messages/SignInMessages.h"
#include "net/messages/StationsMessages.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class Image;
class SceneObject;
} // namespace engine

class StationLeave;

class CookPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_SnackTruck"};

    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::Image* BG_R = nullptr;
    engine::Image* BG_L = nullptr;
    engine::Button* _gachaButton = nullptr;
    engine::Button* _clearButton = nullptr;
    engine::SceneObject* _goGacha = nullptr;
    engine::Button* _adBtn = nullptr;
    engine::SceneObject* _goAdSoldOut = nullptr;
    engine::SceneObject* _adBtns = nullptr;
    engine::SceneObject* _goRare = nullptr;
    engine::SceneObject* _goRareShadow = nullptr;
    std::vector<engine::SceneObject*> _goEffectRare;
    engine::MaterialPtr _grayMaterial;
    engine::Animation* _animation = nullptr;
    StationLeave* _leave = nullptr; // sends the leave, once per showing, after "SnackTruck_out"

    CookPopup() = default;
    CookPopup(const CookPopup& other) : UIBasePopup(other), CanvasGroup(other.CanvasGroup) {}

    static void DescribeBindings(engine::ViewBindings<CookPopup>& b);
    // Registers the view class "CookPopup" for view templates (safe to call again).
    static void Register();

    // When the copy's root carries a CookPopup, sets that popup's canvas group to alpha 0; nothing otherwise.
    static void StartTransparent(engine::SceneObject& copy);

    // The truck on the page stack, unless it is closing; null without one.
    static CookPopup* OpenTruck();

    // The arrival routine, started when the truck is pushed: the background halves, the buttons and advert group,
    // "SnackTruck_in", then the draw group or the pending draw, then "SnackTruck_idle".
    engine::Routine Setup();
    // Asks the server for a snack draw ("ingame/gacha-cook", a redraw when `isRetry`), under the request lock; a first
    // draw past the chapter's count is refused with a box.
    void OnClickGachaCook(bool isRetry);
    // A draw's reply: "SnackTruck_cook", then the result (or the no-row box).
    void FinishGacha(const std::string& snackId);
    // An accept's reply: "SnackTruck_cook_out", then the station is left.
    void FinishGetGacha();
    // The advert draw is used up.
    void RefreshAd();
    void OnClickAd();
    void OnClickStageClear();
    // The server refused a draw, an accept or the leave, or a draw came back without a snack row: the truck is
    // usable again as after its arrival (a pending draw shown again, the leave control on).
    void ResumeIdle();

    const std::optional<Qorvel::AdData>& AdData() const { return _adData; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnPush() override;
    void OnTop() override;

private:
    engine::Routine CoFinishGacha(std::string snackId);
    engine::Routine CoFinishGetGacha();
    engine::Routine Co_SnackPopupOut();
    engine::Routine CoPlayClearAni(std::function<void()> send);
    void SetButtons(bool on);
    void SetAdGroup();
    // Pushes the draw result of the pending snack row (GainAdCook after an advert), then the finish tutorial.
    void ShowResult(const Qorvel::InstanceBuffData& row);

    std::optional<Qorvel::AdData> _adData;
};

namespace ReceivePacketHandler {
void GachaCook(Qorvel::LocalResponse::GachaCook& reply, Qorvel::ProtocolEnum::ResultCode code);
void GachaGetCook(Qorvel::LocalResponse::GachaGetCook& reply, Qorvel::ProtocolEnum::ResultCode code);
} // namespace ReceivePacketHandler
