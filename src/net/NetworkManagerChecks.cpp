/*
 * Two routines run on the manager's object, and CheckMaintenance restarts both by name. One
 * fetches server time, version and maintenance documents in that order, stores each in
 * ServerDefine, and then tests the maintenance window against the time just stored. A failed fetch
 * goes through Fail, which stops the other routine too, while a found window ends only the
 * maintenance checks. The other routine wakes on a fixed interval and posts an activity report
 * when the last one is old enough. The popup opener and the report body come from registered
 * callbacks.
 */
#include "net/NetworkManagerChecks.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/VersionLoader.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

namespace NetworkManagerChecks {
namespace {

const engine::Logger NetLog{"net"};

// A function-local static is built on first use, so a setter may register a callback at any point
// of start-up.
std::function<void()>& MaintenancePopupOpener() {
    static std::function<void()> opener;
    return opener;
}

std::function<Qorvel::LogLogin()>& LogLoginSource() {
    static std::function<Qorvel::LogLogin()> source;
    return source;
}

// Missing client data counts as Korean, so a failure before that data exists still gets a definite
// language.
bool ClientIsKorean() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return !data || data->_langType == Define::LangType::KR;
}

// Logs the failure, stops every routine of the service (this one ends when it next suspends) and shows the
// box whose OK quits.
void Fail(NetworkManager& manager, Document document, const std::string& error) {
    NetLog.Error(error);
    const bool korean = ClientIsKorean();
    manager.StopAllRoutines();
    // Without a UI manager or a box, the failure is only logged and the routines stay stopped;
    // nothing quits.
    if (UIManager* ui = UIManager::Instance()) {
        if (auto* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->SetLangType(korean ? 0 : 1);
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, FailureText(document, korean, error),
                       [] { platform::DeviceServices::Quit(); });
        }
    }
}

} // namespace

void SetMaintenancePopupOpener(std::function<void()> opener) { MaintenancePopupOpener() = std::move(opener); }

void SetLogLoginSource(std::function<Qorvel::LogLogin()> source) { LogLoginSource() = std::move(source); }

std::string FailureText(Document document, bool korean, std::string_view error) {
    switch (document) {
    case Document::Time:
        return korean ? "버전 시간 정보 확인에 실패했습니다. \n" : "VersionTime Info Check Failed. \n";
    case Document::Version:
        return (korean ? std::string("버전 정보 확인에 실패했습니다. \n") : std::string("Version Info Check Failed. \n")) +
               std::string(error);
    case Document::Maintenance:
        return (korean ? std::string("점검 정보 확인에 실패했습니다. \n") : std::string("Maintenance Info Check Failed. \n")) +
               std::string(error);
    }
    return std::string(error);
}

void CheckMaintenance(NetworkManager& manager, std::string buildVersion, std::int32_t buildNumber) {
    // Stopping by name first keeps a repeated call from leaving two copies of a routine running.
    manager.StopRoutine(MaintenanceRoutine);
    manager.StopRoutine(LogLoginRoutine);
    manager.StartRoutine(std::string(MaintenanceRoutine), Co_MainTenanace(manager, std::move(buildVersion), buildNumber));
    manager.StartRoutine(std::string(LogLoginRoutine), Co_LogLogin(manager));
}

// The build version is taken by value so the coroutine owns it across its suspensions; the manager
// is only referenced.
engine::Routine Co_MainTenanace(NetworkManager& manager, std::string buildVersion, std::int32_t buildNumber) {
    // Starting at the full cycle makes the first frame pass the test below: 60 plus any frame time
    // is not under 60.
    double timer = CycleSeconds;
    for (;;) {
        co_await engine::NextFrame();
        timer += engine::Time::DeltaTime();
        // A "Local" build keeps looping frame by frame without fetching.
        if (timer < CycleSeconds || buildVersion == "Local") {
            continue;
        }

        std::string error;
        try {
            ServerDefine::VersionTimeInfo = co_await VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl(buildVersion));
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The return is needed after Fail, since stopping takes effect only at a suspension and
        // the next fetch would otherwise be started.
        if (!error.empty()) {
            Fail(manager, Document::Time, error);
            co_return;
        }
        try {
            ServerDefine::VersionData = co_await VersionLoader::GetVersion(ServerDefine::VersionServerUrl(buildVersion));
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            Fail(manager, Document::Version, error);
            co_return;
        }
        try {
            ServerDefine::MaintenanceInfo = co_await VersionLoader::GetMaintenance(ServerDefine::MaintenanceUrl(buildVersion));
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            Fail(manager, Document::Maintenance, error);
            co_return;
        }

        // A missing window or server time counts as no maintenance.
        const std::optional<::MaintenanceInfo>& window = ServerDefine::MaintenanceInfo;
        if (window && !window->isBypass && ServerDefine::VersionTimeInfo &&
            window->Covers(ServerDefine::VersionTimeInfo->serverTime) && !ServerDefine::IsReview(buildVersion, buildNumber)) {
            if (const auto& open = MaintenancePopupOpener()) {
                open();
            } else {
                NetLog.Warning("maintenance window found, but no maintenance popup is registered");
            }
            co_return;
        }
        // Reset only after all three fetches, so their duration is not counted in the next 60 s.
        timer = 0;
    }
}

engine::Routine Co_LogLogin(NetworkManager& manager) {
    for (;;) {
        co_await engine::WaitSeconds(ReportSeconds);
        const ClientGlobalData* data = ClientGlobalData::Instance();
        if (!data || data->UserId() <= 0) {
            continue;
        }
        const std::int64_t now = TimeManager::GetCurrntUTCTime();
        const std::int64_t last = TimeManager::ToUTCTime(data->LastLogLoginTime);
        // With last = 1000, a wake at 1299 skips and one at 1300 sends. Nothing here changes
        // LastLogLoginTime, so later wakes keep sending until it moves.
        if (now - last < ReportIntervalSeconds) {
            continue;
        }
        const auto& source = LogLoginSource();
        Qorvel::LogLogin body = source ? source() : Qorvel::LogLogin{};
        manager.RequestInstance(LogLoginPath, body);
    }
}

} // namespace NetworkManagerChecks
