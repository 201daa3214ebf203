#pragma once
// The developer scene "MonsterPattern": it starts the client by itself (no title page, version check, sign-in or
// game start), lets a developer build a test stage of up to three monsters and a stage type, and asks the server
// for a battle on it ("ingame/battle-start-test"); the reply moves to "BattleNormal". The page lives in its own
// scene, under its own canvas, not on the screen stack. Developer builds only; main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/MonsterData.h"
#include "state/records/ChapterInfo.h"

#include "engine/Random.h"
#include "engine/Result.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CanvasScaler;
class InputField;
class SceneManager;
class SceneObject;
class Text;
class ToggleGroup;
} // namespace engine

class ViewTemplateManager;

namespace Qorvel {

// Draws the monsters of `stage` from the groups of its type: nothing when it already has monsters; the rows whose
// Id is an excluded row's are left out; the candidates lie in [MonsterMinP, MonsterMaxP] by Level; one is taken
// after a shuffle (CommonExtensions::rand) and the first group row with its id fills the pivots whose text is not
// empty. Without a candidate (or without the group file) the error is logged and the result is none.
std::optional<MonsterDetailData> SetMonster(UserStage& stage, const std::vector<MonsterDetailData>* excluded);

class MonsterPatternIntro : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MonsterPatternIntro"};
    static constexpr std::string_view SceneName = "MonsterPattern";
    static constexpr std::string_view TestModeKey = "DEV_MONSTER_PATTERN_TEST_MODE_ID";
    static constexpr int StageId = 2;

    // The intro and lobby preloaders (set by the scene).
    ViewTemplateManager* IntroTemplates = nullptr;
    ViewTemplateManager* LobbyTemplates = nullptr;
    engine::CanvasScaler* canvasScaler = nullptr;
    // The generator of the Random build.
    engine::Rng random;

    MonsterPatternIntro() = default;
    MonsterPatternIntro(const MonsterPatternIntro& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<MonsterPatternIntro>& b);

    // The back key never leaves this page.
    bool OnPreBack() override { return false; }

    void OnClick_LogIn();
    void OnClick_Btn_Set();
    void OnClick_TypeSetMonster();
    void OnClick_Btn_Random();
    void OnClick_Btn_Clear();
    void OnClick_Btn_GameStart();

    void SetDummy();
    // Pivot (1 to 3) -> the id of the monster row each non-empty id field names; unknown ids are left out.
    std::map<int, std::string> CheckInvalid() const;
    void SetLogString();
    void SendLogin();

    engine::Routine CoStart();
    engine::Routine CoLoading();

    // True once loading has finished (the login button is on).
    bool IsReady() const;
    const std::optional<UserStage>& Stage() const { return _stage; }
    engine::Text* StateText() const { return _settingsStateStr; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The stage type from the first active toggle's digits; an error (shown as the state text) otherwise.
    engine::Result<StageType> ChosenType();
    void ShowHint(const std::string& hint);

    engine::SceneObject* _login = nullptr;
    engine::Text* _settingsStateStr = nullptr;
    engine::ToggleGroup* toggles = nullptr;
    std::vector<engine::InputField*> _input;
    std::vector<engine::InputField*> _inputLocalScore;
    std::optional<UserStage> _stage;
};

} // namespace Qorvel

namespace util {
// The rows of the monster table, in table order; empty when it is not loaded.
std::vector<const Qorvel::MonsterData*> GetMonsterList();
} // namespace util

namespace DevTools {
// Registers the developer tools' views, components, reply handlers and the scene "MonsterPattern" (the page under
// its canvas with the language manager, and the intro and lobby preloaders). Safe to call again.
void Install(engine::SceneManager& scenes);
} // namespace DevTools
