/*
 * Shows a race season's information in a popup: a header for the player's own grade, and three
 * tabs whose content is redrawn on demand. Setup fills the header once per opening from the race
 * manager and the data tables, then hands over to SetContent, which reads the active tab from the
 * toggles and fills just that tab. Tab changes and arrow clicks take the same route: they set the
 * current grade through SetCurrentGrade, which clamps it to the rift table, and then call
 * SetContent. The current grade is therefore the state shared by the second and third tabs, while
 * the header stays on the player's grade.
 */
#include "game/multi/MultiModeChapterInfoPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/stations/SnackViewPopup.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace {

const engine::Logger InfoLog{"multi"};

// Null means either no table or no row for the grade; callers treat both alike and fall back to
// empty text, zero points or an empty list.
const Qorvel::CommonRiftInfo* Rift(int grade) {
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    return rifts ? rifts->Get(grade) : nullptr;
}

// Goes from grade to rift row to that row's ChapterID to the chapter; a break at any link gives
// null.
const Qorvel::ChapterCommonInfoData* ChapterOfGrade(int grade) {
    const Qorvel::CommonRiftInfo* rift = Rift(grade);
    const auto* chapters = Table::Get<TableChapterCommon>();
    return rift && chapters ? chapters->GetChapterCommon(rift->ChapterID) : nullptr;
}

// The lowest and highest Grade of the rift table; none for an empty table.
std::optional<std::pair<int, int>> GradeRange() {
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    if (!rifts || rifts->GetRows().empty()) {
        return std::nullopt;
    }
    // Starts from the first row and scans them all, so the rows need no particular order: grades
    // 3, 1, 5 give the pair 1 and 5.
    int low = rifts->GetRows().front().Grade;
    int high = low;
    for (const Qorvel::CommonRiftInfo& row : rifts->GetRows()) {
        low = std::min(low, row.Grade);
        high = std::max(high, row.Grade);
    }
    return std::make_pair(low, high);
}

// Without a race manager the grade is 0, which SetCurrentGrade then raises to the lowest grade if
// that is higher.
int PlayerGrade() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    return race ? race->MultiplayRiftGrade : 0;
}

} // namespace

void MultiModeChapterInfoPopup::DescribeBindings(engine::ViewBindings<MultiModeChapterInfoPopup>& b) {
    using P = MultiModeChapterInfoPopup;
    b.Bind(&P::_chapterName, "Frame/ChapterName");
    b.Bind(&P::_chapterImg, "Frame/ChapterImg");
    std::vector<std::string> frames;
    std::vector<std::string> points;
    std::vector<std::string> empties;
    // Builds three parallel lists, so index i means the same star in each: for i = 2 they hold
    // Frame/Stars/2, its Point and its Empty. Setup relies on this pairing.
    for (int i = 0; i < 5; ++i) {
        frames.push_back(fmt::format("Frame/Stars/{}", i));
        points.push_back(fmt::format("Frame/Stars/{}/Point", i));
        empties.push_back(fmt::format("Frame/Stars/{}/Empty", i));
    }
    b.Bind(&P::_starObj, frames);
    b.Bind(&P::_starPoint, points);
    b.Bind(&P::_starEmpty, empties);
    b.Bind(&P::_limitText, "Frame/Limit");
    b.Bind(&P::_timer, "Frame/Timer");
    // The order matches the contents bound next, and CurrentTab parses the tab number from the
    // toggle object's name, so renaming these objects changes which content opens.
    b.Bind(&P::_toggles, {"Frame/Tabs/0", "Frame/Tabs/1", "Frame/Tabs/2"});
    b.Bind(&P::_contents, {"Frame/Contents/0", "Frame/Contents/1", "Frame/Contents/2"});
    b.Bind(&P::_food, "Frame/Contents/0/Food");
    b.Bind(&P::_foodDesc, "Frame/Contents/0/FoodDesc");
    b.Bind(&P::_seasonEquip, "Frame/Contents/0/SeasonEquip");
    b.Bind(&P::_escapeBigTitle, "Frame/Contents/1/Title");
    b.Bind(&P::_escapeInfo, "Frame/Contents/1/Info");
    b.Bind(&P::_goInfoButtonL, "Frame/Contents/1/Left");
    b.Bind(&P::_goInfoButtonR, "Frame/Contents/1/Right");
    b.Bind(&P::_rewardTitle, "Frame/Contents/2/Title");
    b.Bind(&P::_rewardScroll, "Frame/Contents/2/Scroll");
    b.Bind(&P::_goClearButtonL, "Frame/Contents/2/Left");
    b.Bind(&P::_goClearButtonR, "Frame/Contents/2/Right");
}

void MultiModeChapterInfoPopup::Register() {
    RegisterUiWidgetReaders();
    RegisterItemSlotView();
    TimeTracker::RegisterTemplateReader();
    RegisterViewClass<MultiModeChapterInfoPopup>("MultiModeChapterInfoPopup");
}

void MultiModeChapterInfoPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &MultiModeChapterInfoPopup::OnClickClose);
    Handlers().Register("OnclickLeft", this, &MultiModeChapterInfoPopup::OnclickLeft);
    Handlers().Register("OnclickRight", this, &MultiModeChapterInfoPopup::OnclickRight);
    Handlers().Register("OnClickFood", this, &MultiModeChapterInfoPopup::OnClickFood);
    // Once per view: a pooled popup is set up again at every opening.
    for (engine::Toggle* toggle : _toggles) {
        if (toggle) {
            // The new value is ignored because OnToggle reads the toggles again to find the active
            // one.
            toggle->OnValueChanged.AddListener([this](bool) { OnToggle(); });
        }
    }
}

void MultiModeChapterInfoPopup::OnPop() {
    UIBasePopup::OnPop();
    if (_rewardScroll) {
        // The reward tab installs a callback that captures this popup; an empty one replaces it on
        // closing, so later fill requests no longer touch the reward list. SetContent installs the
        // real one again.
        _rewardScroll->OnFill = [](int, ScrollItem*) {};
    }
}

// With grades 1 to 5 in the table, 0 becomes 1 and 6 becomes 5.
void MultiModeChapterInfoPopup::SetCurrentGrade(int grade) {
    if (const std::optional<std::pair<int, int>> range = GradeRange()) {
        grade = std::clamp(grade, range->first, range->second);
    }
    _currentGrade = grade;
}

// The first toggle that is on decides. Its object name is parsed as a number, so "2" gives 2; a
// name that doesn't start with a number leaves 0, the same result as when no toggle is on.
int MultiModeChapterInfoPopup::CurrentTab() const {
    for (const engine::Toggle* toggle : _toggles) {
        if (toggle && toggle->IsOn()) {
            const std::string& name = toggle->Owner()->Name();
            int tab = 0;
            std::from_chars(name.data(), name.data() + name.size(), tab);
            return tab;
        }
    }
    return 0;
}

void MultiModeChapterInfoPopup::Setup() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    const int seasonId = race ? race->MultiplaySeasonId : 0;
    const int riftPoint = race ? race->MultiplayRiftPoint : 0;
    // Without a rift table the player's grade stands as it is.
    SetCurrentGrade(PlayerGrade());
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlayInfo(seasonId) : nullptr;
    // Must be set before SetContent runs, since the season tab takes its snack from this copy; a
    // missing season clears what an earlier opening stored.
    _commonMultiPlayInfo = season ? std::optional(*season) : std::nullopt;
    const Qorvel::CommonRiftInfo* rift = Rift(PlayerGrade());
    const int nextPoint = rift ? rift->NextPoint : 0;
    // Hides everything first, because stars shown at an earlier opening would otherwise remain
    // when the new grade needs fewer.
    for (std::size_t i = 0; i < _starObj.size(); ++i) {
        util::Show(_starObj[i], false);
        util::Show(i < _starPoint.size() ? _starPoint[i] : nullptr, false);
        util::Show(i < _starEmpty.size() ? _starEmpty[i] : nullptr, false);
    }
    for (std::size_t i = 0; i < _starObj.size(); ++i) {
        const int index = static_cast<int>(i);
        // NextPoint decides how many stars appear. With NextPoint 3 and 2 points held, stars 0 to
        // 2 show their frame and empty mark, 0 and 1 also show the point, and 3 and 4 stay hidden.
        if (index < nextPoint) {
            util::Show(_starObj[i], true);
            util::Show(i < _starEmpty.size() ? _starEmpty[i] : nullptr, true);
        }
        // The second condition caps the points at the visible stars: 7 points with NextPoint 3
        // still light three.
        if (index < riftPoint && index < nextPoint) {
            util::Show(i < _starPoint.size() ? _starPoint[i] : nullptr, true);
        }
    }
    const Qorvel::ChapterCommonInfoData* chapter = ChapterOfGrade(PlayerGrade());
    if (!chapter) {
        InfoLog.Warning(fmt::format("데이터 없음: chapter of rift grade {}", PlayerGrade()));
    }
    util::SetText(_chapterName, chapter ? StringHelper::GetString(chapter->Chapter_Name) : std::string{});
    if (_chapterImg && chapter) {
        _chapterImg->SetSprite(std::string(ChapterAtlas), chapter->Image);
    }
    util::SetText(_limitText, "");
    if (_timer && season) {
        _timer->SetTargetTimeUtc(season->SeasonEndTime);
    }
    // Comes last because it uses the grade and season stored above.
    SetContent();
}

// Returns to the player's grade, so a grade browsed with the arrows on one tab doesn't carry over
// to the next.
void MultiModeChapterInfoPopup::OnToggle() {
    SetCurrentGrade(PlayerGrade());
    SetContent();
}

// Each arrow hides at its end of the range: with grades 1 to 5 and grade 1 current, just the right
// one shows. Without a range both are hidden.
void MultiModeChapterInfoPopup::ShowArrows(engine::SceneObject* left, engine::SceneObject* right) const {
    const std::optional<std::pair<int, int>> range = GradeRange();
    util::Show(left, range && _currentGrade != range->first);
    util::Show(right, range && _currentGrade != range->second);
}

void MultiModeChapterInfoPopup::SetContent() {
    const int tab = CurrentTab();
    for (engine::SceneObject* content : _contents) {
        util::Show(content, false);
    }
    // The tab number comes from an object name, so it is checked before it is used as an index.
    if (tab >= 0 && tab < static_cast<int>(_contents.size())) {
        util::Show(_contents[static_cast<std::size_t>(tab)], true);
    }
    switch (static_cast<ChapterInfoPopupState>(tab)) {
    case ChapterInfoPopupState::SeasonInfo: {
        const auto* snacks = Table::Get<TableInstanceBuff>();
        const Qorvel::InstanceBuffData* snack =
            _commonMultiPlayInfo && snacks ? snacks->GetInstanceBuff(_commonMultiPlayInfo->SeasonCook) : nullptr;
        // OnClickFood opens its popup from this copy; when it is empty the click does nothing.
        _seasonBuff = snack ? std::optional(*snack) : std::nullopt;
        if (snack) {
            if (_food) {
                _food->SetSprite(std::string(CookAtlas), snack->Resources);
            }
            util::SetText(_foodDesc, StringHelper::GetInstanceBuffDesc(*snack));
        }
        const MultiPlayManager* race = MultiPlayManager::Instance();
        const int seasonId = race ? race->MultiplaySeasonId : 0;
        const auto* equipment = Table::Get<TableEquipment>();
        // Season 0 is the value used when there is no race manager, so it is not looked up, and
        // the equipment slot is hidden.
        const Qorvel::EquipmentData* kind =
            equipment && seasonId > 0 ? equipment->GetSeasonEquipment(seasonId) : nullptr;
        util::Show(_seasonEquip, kind != nullptr);
        if (kind && _seasonEquip) {
            _seasonEquip->SetEquipment(*kind, -1, nullptr, 0, 0, 0);
        }
        break;
    }
    case ChapterInfoPopupState::EscapeInfo: {
        util::SetText(_escapeBigTitle, StringHelper::GetStringFormat("멀티모드_인포팝업_대균열등급", _currentGrade));
        // Looks up the browsed grade, not the player's, so the arrows change this text while the
        // header keeps its chapter.
        const Qorvel::ChapterCommonInfoData* chapter = ChapterOfGrade(_currentGrade);
        util::SetText(_escapeInfo, chapter ? StringHelper::GetString(chapter->NightmareInfoString) : std::string{});
        ShowArrows(_goInfoButtonL, _goInfoButtonR);
        break;
    }
    case ChapterInfoPopupState::RewardInfo: {
        util::SetText(_rewardTitle, StringHelper::GetStringFormat("멀티모드_인포팝업_대균열등급", _currentGrade));
        const Qorvel::CommonRiftInfo* rift = Rift(_currentGrade);
        _commonRiftInfo = rift ? std::optional(*rift) : std::nullopt;
        // A grade without a rift row shows an empty list.
        _rewardList = rift ? Qorvel::DslUtil::ParseViewForm(rift->RewardView) : std::vector<Qorvel::ViewForm>{};
        if (_rewardScroll) {
            // Set before InitData, as OnPop may have left the empty callback in place. The reward
            // list is already replaced by then, so the count and the rows OnFill reads agree.
            _rewardScroll->OnFill = [this](int index, ScrollItem* item) { OnFill(index, item); };
            _rewardScroll->InitData(static_cast<int>(_rewardList.size()));
        }
        ShowArrows(_goClearButtonL, _goClearButtonR);
        break;
    }
    default:
        break;
    }
}

// Ignores items that aren't ItemSlot and indexes outside the list; with three rewards, just 0 to 2
// are filled.
void MultiModeChapterInfoPopup::OnFill(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ItemSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(_rewardList.size())) {
        return;
    }
    slot->SetItem(_rewardList[static_cast<std::size_t>(index)], true);
}

// Needs no bounds check of its own: at lowest grade 1 the step to 0 is clamped back to 1, and the
// same content is drawn again.
void MultiModeChapterInfoPopup::OnclickLeft() {
    SetCurrentGrade(_currentGrade - 1);
    SetContent();
}

void MultiModeChapterInfoPopup::OnclickRight() {
    SetCurrentGrade(_currentGrade + 1);
    SetContent();
}

void MultiModeChapterInfoPopup::OnClickFood() {
    UIManager* ui = UIManager::Instance();
    if (!_seasonBuff || !ui) {
        return;
    }
    if (SnackViewPopup* popup = ui->PushPopup<SnackViewPopup>()) {
        popup->Setup(*_seasonBuff);
    }
}
