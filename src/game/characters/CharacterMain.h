#pragma once
// The character page (view template "Character_Root", normal stack): every character of the game in a strip, the
// browsed character's skins, stats and model, the switch and purchase buttons, and the browsed character's level
// mission with its completion, gem skip and level-up presentation. The server decides every change: the page
// checks locally, sends "character/change-character" (switch and purchase alike) or "mission/character/complete",
// and redraws from the replies. Thin master data is drawn as far as it goes and logged. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/CharacterData.h"
#include "data/rows/MissionData.h"
#include "net/messages/EquipmentMessages.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserMission.h"
#include "ui/ButtonController.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterStat;
class CharacterThumbnail;
} // namespace Qorvel

class CharacterStatDetail;
class ItemSlot;
class SkillCardInfo;

class CharacterMain : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Character_Root"};
    static constexpr const char* ThumbnailGroup = "Character_Thumbnail";
    static constexpr const char* CardGroup = "Common_SkillCard";
    static constexpr const char* StatsInClip = "Character_Root_Stats_in";
    static constexpr const char* LevelUpClip = "level_up";

    CharacterMain() = default;
    CharacterMain(const CharacterMain& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterMain>& b);

    // Fills the whole page. With true it first re-selects the character in use and its skin and rebuilds the
    // character strip; with false it redraws the browsed character and skin.
    void Setup(bool setThumbnail);
    void OnTop() override;

    void OnClickLeft();
    void OnClickRight();
    void OnClickSelectCharacter();
    void OnClickBuyCharacter();
    void OnClickCanNotPurchease();
    void OnClickCharacterMaterialIcon();
    void OnClickCharacterSkinInfo();
    void OnClickCardDictionary();
    void OnClickCharacterStatHelp();
    void OnClickLevelUpInfo();
    void OnClickLevelMissionHelp() {}
    void SetOnOffSkinInfo(bool isOn);
    void OnClickMissionComplete();
    void OnClickSkipMission();
    void OnClickSkipLevelupAni();

    // The browsed character's skin rows in file order (empty without its file).
    std::vector<CharacterSkinData> SkinDatas() const;
    // The index of the browsed skin among them: 0 when there are none, -1 when it is not among them.
    int CurrentIndex() const;

    int SelectCharacterId() const { return _selectCharacterId; }
    const std::string& SelectSkinId() const { return _selectSkinId; }
    bool ExistCharacter() const { return _existCharacter; }
    bool ExistSkin() const { return _existSkin; }
    const Qorvel::UserMission* CharacterMission() const { return _characterMission ? &*_characterMission : nullptr; }
    const std::vector<Qorvel::CharacterLevelSettingData>& LevelUpSettings() const { return _levelUpSettings; }
    const std::vector<Qorvel::CharacterThumbnail*>& Thumbnails() const { return _thumbnails; }
    bool ChangePending() const { return _changePending; }
    // The look the purchase button was last given.
    ButtonState PurchaseState() const { return _purchaseState; }
    bool LevelUpPlaying() const { return _levelupAni.IsRunning(); }

    // Parts set in the view template.
    engine::Text* _title = nullptr;
    engine::Text* _level = nullptr;
    engine::Text* _levelMax = nullptr;
    std::vector<Qorvel::CharacterStat*> _statInfo;
    engine::SceneObject* _thumbnailContent = nullptr;
    engine::SceneObject* _skinThumbnailContent = nullptr;
    engine::Text* _textSkinName = nullptr;
    engine::SceneObject* _goSkinEquip = nullptr;
    engine::Button* _left = nullptr;
    engine::Button* _right = nullptr;
    engine::SceneObject* _modelAnchor = nullptr;
    engine::SceneObject* _characterChangeBtn = nullptr;
    ButtonController* _characterAddBtn = nullptr;
    engine::SceneObject* _lockCharacter = nullptr;
    engine::Text* _lockText = nullptr;
    engine::SceneObject* _characterPurcheaseMaterialObj = nullptr;
    engine::Image* _characterPurcheaseMaterial = nullptr;
    engine::SceneObject* _goSkinInfo = nullptr;
    std::vector<Qorvel::CharacterStat*> _skinStat;
    engine::SceneObject* _goSkillCardOn = nullptr;
    engine::SceneObject* _goSkillCardOff = nullptr;
    engine::SceneObject* _skinInfoObj = nullptr;
    engine::SceneObject* _statPopup = nullptr;
    std::vector<CharacterStatDetail*> _statDetail;
    engine::Animation* _statActiveAni = nullptr;
    engine::SceneObject* _missionTitle = nullptr;
    engine::SceneObject* _missionObj = nullptr;
    engine::SceneObject* _missionMax = nullptr;
    engine::Text* _missionText = nullptr;
    engine::Slider* _missionProgressBar = nullptr;
    engine::Text* _missionProgressText = nullptr;
    ItemSlot* _reward = nullptr;
    ButtonController* _clearBtn = nullptr;
    ButtonController* _skipBtn = nullptr;
    std::vector<engine::SceneObject*> _levelupAniObjs;
    // The skin's unlock card, a pooled card view under _goSkillCardOn; made on first use.
    SkillCardInfo* _skinUnlockCard = nullptr;

protected:
    void Awake() override;

private:
    void SetThumnails();
    void SetupStats(const Qorvel::UserCharacter& character, const Qorvel::CharacterData& characterData,
                    const CharacterSkinData* selectSkinData);
    void SetCharacterBtn();
    void SetSkinInfo(const std::string& skinId, const Qorvel::CharacterThumbnail& trigger);
    void SetSkinStrip();
    void SetupMission(const Qorvel::UserCharacter& character);
    void SetupMissionSection();
    void SetupMissionBtn(const std::optional<std::vector<Qorvel::ItemForm>>& currency);
    void OnClickCharacterThumbnail(int characterId, const std::string& skinId, Qorvel::CharacterThumbnail* clicked);
    void OnClickSkinThumbnail(int characterId, const std::string& skinId, Qorvel::CharacterThumbnail* clicked);
    void RequestChange();
    void RequestMissionComplete(bool forced);
    void ApplyMissionReply(const Qorvel::LocalResponse::CharacterMissionComplete& reply);
    void OnLevelUpAnimationEnd();
    void SetClearBtnInput(bool on);
    engine::Routine ModelSet(int characterId, std::string resources);

    // The purchase questions shared by the buttons refresh and the can-not-purchase click.
    struct Purchase {
        std::optional<Qorvel::ItemForm> Price; // none: the cell is empty or "-1"
        bool Affordable = false;
        bool Unlocked = true;     // the character's chapter condition
        bool LevelReached = true; // a skin purchase only
        bool IsSkin = false;
    };
    Purchase ReadPurchase() const;

    std::vector<Qorvel::CharacterData> _characterDatas;
    std::vector<Qorvel::CharacterThumbnail*> _thumbnails;
    std::vector<engine::Ref<engine::SceneObject>> _thumbnailSlots;
    int _selectCharacterId = -1;
    std::string _selectSkinId;
    std::optional<Qorvel::CharacterData> _curCharacterData;
    std::optional<Qorvel::UserMission> _characterMission;
    std::vector<Qorvel::MissionData> _missionData;
    std::vector<Qorvel::CharacterLevelSettingData> _levelUpSettings;
    bool _existCharacter = false;
    bool _existSkin = false;
    engine::Animation* _animation = nullptr;
    engine::RoutineHandle _levelupAni;
    engine::RoutineHandle _model;
    int _modelLoad = 0;
    bool _changePending = false;
    ButtonState _purchaseState = ButtonState::Normal;
};

namespace ReceivePacketHandler {
void ChangeCharacter(Qorvel::LocalResponse::ChangeCharacter& reply, Qorvel::ProtocolEnum::ResultCode code);
} // namespace ReceivePacketHandler
