/*
 * Runs a developer scene from its setup to the request for a test battle. Install registers the
 * scene, whose callback builds the canvas, two preloaders and the page; the page's Start then runs
 * CoStart, and CoLoading follows once the asset step reports completion. Only at the end of that
 * chain does the login object appear. The Set, TypeSetMonster and Random buttons each build a
 * UserStage and put it in _stage, Clear empties it, and SendLogin copies it into the request. An
 * empty _stage means that there is nothing to send.
 */
#include "game/devconsole/MonsterPatternIntro.h"

#include "app/CommonExtensions.h"
#include "app/MainThreadDispatcher.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/loading/AssetCatalogHelper.h"
#include "app/loading/ResourceJobLoader.h"
#include "app/loading/ViewTemplateManager.h"
#include "app/scenes/UISceneLoader.h"
#include "data/Table.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableMonsterDetail.h"
#include "data/tables/TableSkill.h"
#include "game/devconsole/DevToolsMessages.h"
#include "game/devconsole/EditorLoginWindow.h"
#include "game/devconsole/TestStubs.h"
#include "game/devconsole/UILocalizeManager.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "net/NetworkManager.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "state/rules/CurrencyRules.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger PatternLog{"devtools"};

} // namespace

namespace Qorvel {

// Works on `stage` in place and also returns the drawn row. None has two meanings: the stage
// already had monsters, which is not logged, or no row qualified, which is. In both cases the
// stage is unchanged.
std::optional<MonsterDetailData> SetMonster(UserStage& stage, const std::vector<MonsterDetailData>* excluded) {
    if (!stage.Monsters.empty()) {
        return std::nullopt;
    }
    const TableMonsterDetail* table = Table::Get<TableMonsterDetail>();
    const std::vector<MonsterDetailData>* group =
        table ? table->GetMonsterDetail(static_cast<int>(stage.Type)) : nullptr;
    std::vector<int> candidates;
    if (group) {
        for (const MonsterDetailData& row : *group) {
            // True means that the row is left out. A null `excluded` excludes nothing.
            const bool left =
                excluded && std::any_of(excluded->begin(), excluded->end(),
                                        [&row](const MonsterDetailData& out) { return out.Id == row.Id; });
            // Both bounds count: with 3 and 5 the levels 3, 4 and 5 qualify. A minimum above the
            // maximum matches no row and ends in the error below. An Id that stands on two
            // matching rows is entered twice and so is twice as likely to be drawn.
            if (!left && stage.MonsterMinP <= row.Level && row.Level <= stage.MonsterMaxP) {
                candidates.push_back(row.Id);
            }
        }
    }
    if (candidates.empty()) {
        engine::Log::Error(fmt::format("셋팅할 몬스터가 없음 Id: {0}, Type: {1}, min:{2} max:{3}", stage.Id,
                                       engine::EnumToName(stage.Type), stage.MonsterMinP, stage.MonsterMaxP));
        return std::nullopt;
    }
    CommonExtensions::Shuffle(candidates);
    const int chosenId = candidates.front();
    // The search cannot miss: a candidate exists only if `group` is not null, and its id was
    // copied from one of the group's rows. That is why `chosen` is used without a check against
    // the end.
    const auto chosen = std::find_if(group->begin(), group->end(),
                                     [chosenId](const MonsterDetailData& row) { return row.Id == chosenId; });
    const std::string* pivots[] = {&chosen->Pivot1, &chosen->Pivot2, &chosen->Pivot3};
    for (int i = 0; i < 3; ++i) {
        if (!pivots[i]->empty()) {
            // Keys are pivot numbers from 1, and gaps stay gaps. A row with Pivot1 "A", Pivot2
            // empty and Pivot3 "C" gives 1 -> "A" and 3 -> "C".
            stage.Monsters[i + 1] = *pivots[i];
        }
    }
    return *chosen;
}

void MonsterPatternIntro::DescribeBindings(engine::ViewBindings<MonsterPatternIntro>& b) {
    b.Bind(&MonsterPatternIntro::_login, "Login");
    b.Bind(&MonsterPatternIntro::_settingsStateStr, "State");
    b.Bind(&MonsterPatternIntro::toggles, "Types");
    b.Bind(&MonsterPatternIntro::_input, {"Ids/Id1", "Ids/Id2", "Ids/Id3"});
    b.Bind(&MonsterPatternIntro::_inputLocalScore, {"Levels/Min", "Levels/Max"});
}

void MonsterPatternIntro::Awake() {
    Handlers().Register("OnClick_LogIn", this, &MonsterPatternIntro::OnClick_LogIn);
    Handlers().Register("OnClick_Btn_Set", this, &MonsterPatternIntro::OnClick_Btn_Set);
    Handlers().Register("OnClick_TypeSetMonster", this, &MonsterPatternIntro::OnClick_TypeSetMonster);
    Handlers().Register("OnClick_Btn_Random", this, &MonsterPatternIntro::OnClick_Btn_Random);
    Handlers().Register("OnClick_Btn_Clear", this, &MonsterPatternIntro::OnClick_Btn_Clear);
    Handlers().Register("OnClick_Btn_GameStart", this, &MonsterPatternIntro::OnClick_Btn_GameStart);
}

void MonsterPatternIntro::Start() {
    StartRoutine("CoStart", CoStart());
}

// The login object must be tested too, because IntroResourceLoadComplted is set early in
// CoLoading, before the language and the tables are loaded. The result turns false again after
// OnClick_LogIn, which hides that object.
bool MonsterPatternIntro::IsReady() const {
    return _login && _login->ActiveSelf() && ClientGlobalData::Instance() &&
           ClientGlobalData::Instance()->IntroResourceLoadComplted;
}

engine::Routine MonsterPatternIntro::CoStart() {
    // Hidden first, so that nobody can go on before the tables are there; the end of CoLoading
    // shows it again.
    if (_login) {
        _login->SetActive(false);
    }
    // Install has added the developer tools' handler registration by the time the scene runs, so
    // it is known when the table is built here.
    Startup::BuildHandlerTable();
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetRunInBackground(true);
    MainThreadDispatcher::Clear();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Clear();
    }
    if (IntroTemplates) {
        co_await IntroTemplates->PreLoading();
    }

    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        auto init = catalog->InitializeAsync();
        auto initialised = [init] { return init.IsDone(); };
        // The asset step below starts only after the catalog has finished its own initialisation.
        // Without a catalog the wait is skipped.
        co_await engine::WaitUntil(initialised);
    }

    // The completion callback can run after the page has been destroyed, so it holds a Ref and
    // looks the page up again instead of keeping `this`.
    engine::Ref<MonsterPatternIntro> self(this);
    AssetCatalogHelper(
        std::string(AssetCatalogHelper::DefaultLabel),
        [](float progress) { engine::Log::Info(fmt::format("prog {}", progress)); },
        [self] {
            if (MonsterPatternIntro* page = self.Get()) {
                // Stopping the routine by name first means that a second completion starts the
                // loading over instead of running two copies side by side.
                page->StopRoutine("CoLoading");
                page->StartRoutine("CoLoading", page->CoLoading());
            }
        },
        [] { platform::DeviceServices::Quit(); })
        .Start();
}

// The steps run in a fixed order: resource jobs, language, tables, lobby templates, canvas scaler,
// and last the login object, whose appearance tells the developer that everything before it is
// done.
engine::Routine MonsterPatternIntro::CoLoading() {
    ResourceJobLoader loader;
    // One Update per frame, so that the frames go on while the jobs run.
    while (!loader.IsDone()) {
        loader.Update();
        co_await engine::NextFrame();
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state) {
        state->IntroResourceLoadComplted = true;
    }
    UILocalizeManager* localize = UILocalizeManager::Instance();
    // Ends the loading for good: no tables are read and the login object stays hidden, so the log
    // line is the sign of what happened.
    if (!localize || !localize->LoadLanguage()) {
        engine::Log::Error("UILocalizeManager.Instance.LoadLanguage() failed!");
        co_return;
    }

    // SetMonster, CheckInvalid and the Random button look monsters up in these tables, so the load
    // has to finish before the page can be used.
    co_await Table::LoadAll();
    // The registry hands tables out read-only; building the skill details is the one change a table makes to
    // itself after its load.
    if (const TableSkill* skills = Table::Get<TableSkill>()) {
        const_cast<TableSkill*>(skills)->InitDetailList(false);
    }
    if (LobbyTemplates) {
        co_await LobbyTemplates->PreLoading();
    }

    engine::CanvasScaler* scaler = nullptr;
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        for (engine::SceneObject* root : scenes->ActiveObjects()) {
            // The assignment inside the condition is intended: the loop stops at the first object
            // that has a scaler at or below it, and otherwise leaves null, so that the page's own
            // parents are searched next.
            if ((scaler = root->GetComponentInChildren<engine::CanvasScaler>(true))) {
                break;
            }
        }
    }
    canvasScaler = scaler ? scaler : GetComponentInParent<engine::CanvasScaler>(true);
    if (canvasScaler) {
        canvasScaler->SetMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    }
    if (_login) {
        _login->SetActive(true);
    }
}

// No sign-in takes place here. The button marks the client data as a pattern test and uncovers the
// page.
void MonsterPatternIntro::OnClick_LogIn() {
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->isPatternTest = true;
    }
    if (_login) {
        _login->SetActive(false);
    }
}

void MonsterPatternIntro::ShowHint(const std::string& hint) {
    if (_settingsStateStr) {
        _settingsStateStr->SetText(hint);
    }
}

engine::Result<StageType> MonsterPatternIntro::ChosenType() {
    engine::Toggle* toggle = toggles ? toggles->GetFirstActiveToggle() : nullptr;
    if (!toggle) {
        ShowHint("choose a stage type");
        return engine::MakeError("no stage type chosen");
    }
    // The name of the toggle's object carries the value: an object named "3" gives the StageType
    // with the number 3. Renaming a toggle in the template therefore changes the stage type it
    // selects.
    const std::string& name = toggle->Owner()->Name();
    auto number = util::ToInt(name);
    if (!number.Ok()) {
        ShowHint("the stage type toggle \"" + name + "\" has no number");
        return engine::MakeError(number.ErrorText());
    }
    return static_cast<StageType>(number.Value());
}

std::map<int, std::string> MonsterPatternIntro::CheckInvalid() const {
    std::map<int, std::string> pivots;
    // Reads at most three fields, and the key follows the field's position, not the count of hits.
    // With the first field empty, a known id in the second and an unknown one in the third, the
    // result has the single key 2.
    for (std::size_t i = 0; i < _input.size() && i < 3; ++i) {
        const std::string text = _input[i] ? _input[i]->GetText() : std::string();
        if (text.empty()) {
            continue;
        }
        if (const MonsterData* row = util::GetMonster(text)) {
            pivots[static_cast<int>(i) + 1] = row->Id;
        }
    }
    return pivots;
}

void MonsterPatternIntro::SetDummy() {
    // An existing stage is kept, so a caller that wants a new one must reset _stage first, as
    // OnClick_Btn_Set does.
    if (_stage) {
        return;
    }
    auto type = ChosenType();
    if (!type.Ok()) {
        return;
    }
    UserStage stage;
    stage.Id = StageId;
    stage.Type = type.Value();
    stage.MonsterMinP = 0;
    stage.MonsterMaxP = 10;
    stage.Monsters = CheckInvalid();
    _stage = std::move(stage);
}

void MonsterPatternIntro::OnClick_Btn_Set() {
    // The old stage goes before the new one is known to be valid. If no stage type is chosen,
    // _stage stays empty and a later start is refused.
    _stage.reset();
    SetDummy();
    SetLogString();
}

// Draws one monster row by stage type and level range instead of using the typed ids. Unlike Set,
// an early return here leaves the previous _stage in place.
void MonsterPatternIntro::OnClick_TypeSetMonster() {
    auto type = ChosenType();
    if (!type.Ok()) {
        return;
    }
    auto level = [this](std::size_t i) -> engine::Result<int> {
        // A missing field is passed on as empty text, so it takes the same road as a field left
        // blank.
        return util::ToInt(i < _inputLocalScore.size() && _inputLocalScore[i] ? _inputLocalScore[i]->GetText() : "");
    };
    auto lowest = level(0);
    auto highest = level(1);
    if (!lowest.Ok() || !highest.Ok()) {
        ShowHint("enter the lowest and the highest level as numbers");
        return;
    }
    UserStage stage;
    stage.Id = StageId;
    stage.Type = type.Value();
    stage.MonsterMinP = lowest.Value();
    stage.MonsterMaxP = highest.Value();
    // The result can be dropped because SetMonster writes the pivots into `stage` itself. The
    // stage is new and has no monsters, so the draw is not skipped.
    SetMonster(stage, nullptr);
    _stage = std::move(stage);
    SetLogString();
}

void MonsterPatternIntro::OnClick_Btn_Random() {
    auto type = ChosenType();
    if (!type.Ok()) {
        return;
    }
    const std::vector<const MonsterData*> monsters = util::GetMonsterList();
    if (monsters.empty()) {
        // Loaded from the data folder an earlier ordinary start filled: a first start has none to draw from.
        engine::Log::Error("Random: the monster table is empty; start the client normally once to fill it");
        ShowHint("no monsters loaded");
        return;
    }
    UserStage stage;
    stage.Id = StageId;
    stage.Type = type.Value();
    stage.MonsterMinP = 0;
    stage.MonsterMaxP = 10;
    for (int pivot = 1; pivot <= 3; ++pivot) {
        // Each pivot is drawn on its own from the whole table, so the same monster can stand on
        // two or three pivots. The empty check above guarantees a count of at least 1 for the
        // draw.
        stage.Monsters[pivot] = monsters[static_cast<std::size_t>(random.Next(static_cast<int>(monsters.size())))]->Id;
    }
    _stage = std::move(stage);
    SetLogString();
}

void MonsterPatternIntro::OnClick_Btn_Clear() {
    _stage.reset();
    ShowHint("");
}

void MonsterPatternIntro::SetLogString() {
    // Returning here keeps the hint that ChosenType has just shown; writing an empty text would
    // wipe the reason why no stage was made.
    if (!_stage) {
        return;
    }
    std::string text;
    // The map is sorted by key, so the lines come in pivot order: 1 -> "A" and 3 -> "C" show as
    // "pivot1: A" and then "pivot3: C".
    for (const auto& [pivot, id] : _stage->Monsters) {
        text += fmt::format("pivot{0}: {1}\n", pivot, id);
    }
    ShowHint(text);
}

void MonsterPatternIntro::OnClick_Btn_GameStart() {
    SendLogin();
}

// Sends the test battle, not a sign-in. The scaler mode and the stored id are dealt with before
// the stage check, so they take effect even when the press ends with the hint.
void MonsterPatternIntro::SendLogin() {
    if (canvasScaler) {
        canvasScaler->SetMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    }
    engine::Settings& settings = engine::Settings::Current();
    // The id is made once and then kept: for a device identifier "abc" it is the key's own text
    // followed by "abc". Later presses find the key and leave the value alone.
    if (!settings.HasKey(TestModeKey)) {
        settings.SetString(TestModeKey, std::string(TestModeKey) + platform::DeviceServices::DeviceUniqueIdentifier());
    }
    if (!_stage) {
        ShowHint("please Set pivot");
        return;
    }
    BattleStart_Test body;
    // A copy, so _stage survives the request and the same stage can be sent again until it is
    // replaced or cleared.
    body.Stage = *_stage;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(DevToolsPaths::BattleStartTest, body);
    } else {
        PatternLog.Error("no request queue to send the test battle with");
    }
}

} // namespace Qorvel

namespace util {

// Gathers the addresses of the rows, so the result must not be used after the table's rows have
// been moved or reloaded.
std::vector<const Qorvel::MonsterData*> GetMonsterList() {
    std::vector<const Qorvel::MonsterData*> rows;
    if (const TableMonster* table = Table::Get<TableMonster>()) {
        for (const Qorvel::MonsterData& row : table->GetRows()) {
            rows.push_back(&row);
        }
    }
    return rows;
}

} // namespace util

namespace DevTools {
namespace {

// Builds the objects in the order in which the page depends on them: loader, preloaders, canvas
// with the language manager, and the page last. CoLoading asks for UILocalizeManager::Instance()
// and gives up without it.
void BuildMonsterPatternScene() {
    UIRoot::FindOrCreate();
    // Created only when there is none yet, so opening the scene again does not add a second
    // loader.
    if (!UISceneLoader::Instance()) {
        engine::SceneObject::Create("UISceneLoader")->AddComponent<UISceneLoader>();
    }
    engine::SceneObject* controller = engine::SceneObject::Create("MonsterPattern");
    // Two managers share one object and differ only in their template names, so the page gets each
    // by pointer; a lookup by type could not tell them apart.
    auto* intro = controller->AddComponent<ViewTemplateManager>();
    intro->templateNames = SceneIntro::IntroTemplateKeys();
    auto* lobby = controller->AddComponent<ViewTemplateManager>();
    lobby->templateNames = SceneIntro::LobbyTemplateKeys();

    engine::SceneObject* canvasObject = engine::SceneObject::Create("MonsterPatternCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    auto* localize = canvasObject->AddComponent<UILocalizeManager>();
    LanguageOption languages;
    languages.DefaultLanguage = "English";
    languages.Languages = {"Korean", "English"};
    localize->languageOption = languages;
    localize->resourcesPath = "localize";

    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    auto page =
        catalog ? catalog->LoadBuiltIn<engine::ViewTemplate>(Qorvel::MonsterPatternIntro::ResourceKey.key) : nullptr;
    if (!page) {
        PatternLog.Error("the MonsterPatternIntro template is missing: the scene stays empty");
        return;
    }
    engine::SceneObject* object = page->Instantiate(canvasObject);
    // CoStart and CoLoading skip a preloader that is null without a message, so both pointers have
    // to be set before those routines reach them.
    if (auto* view = object ? object->GetComponent<Qorvel::MonsterPatternIntro>() : nullptr) {
        view->IntroTemplates = intro;
        view->LobbyTemplates = lobby;
    }
}

} // namespace

void Install(engine::SceneManager& scenes) {
    RegisterViewClass<Qorvel::MonsterPatternIntro>("MonsterPatternIntro");
    RegisterDeveloperSignInViews();
    RegisterLocalizeComponents();
    RegisterTestStubs();
    // Only hands over the function; CoStart calls BuildHandlerTable later, when the scene is
    // running.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterDevToolsHandlers);
    // Nothing is built at this point. The callback creates the objects when the scene is opened,
    // after the view classes registered above are known.
    scenes.RegisterScene(std::string(Qorvel::MonsterPatternIntro::SceneName),
                         [](engine::Scene&) { BuildMonsterPatternScene(); });
}

} // namespace DevTools
