/*
 * Brings the table files into the table folder, by copying them from a design folder for a Local
 * build and otherwise by downloading one archive and unpacking it. DownloadTable is a coroutine
 * that throws on failure, so the reason reaches whoever awaits the task. It takes the address from
 * ServerDefine, which needs the version document to be held already, and leaves the file work to
 * TableUnpack.
 */
#include "net/TablePatcher.h"

#include "data/Table.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "net/ServerDefine.h"
#include "net/TableUnpack.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A plain GET: no header of the client's own, no time-out of the HTTP client's own.
engine::HttpRequest GetRequest(const std::string& url) {
    engine::HttpRequest request;
    request.Method = "GET";
    request.Url = url;
    return request;
}

const engine::Logger TableLog{"table"};

fs::path& LocalSourceOverride() {
    static fs::path folder;
    return folder;
}

const fs::path kDesignFolder = fs::path("design") / "ExcelJson";

} // namespace

fs::path TablePatcher::LocalSourcePath() {
    if (!LocalSourceOverride().empty()) {
        return LocalSourceOverride();
    }
    // The relative path is tested against the working folder first. These calls report through ec,
    // so a folder that cannot be examined just moves the search on.
    std::error_code ec;
    if (fs::is_directory(kDesignFolder, ec)) {
        return fs::absolute(kDesignFolder, ec);
    }
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / kDesignFolder, ec)) {
                return dir / kDesignFolder;
            }
            // The parent of the root is the root itself, so without this break the climb would
            // never end.
            if (dir == dir.root_path()) {
                break;
            }
        }
    }
    return fs::absolute(kDesignFolder, ec);
}

void TablePatcher::SetLocalSource(fs::path folder) { LocalSourceOverride() = std::move(folder); }

engine::Task<void> TablePatcher::DownloadTable(Progress, std::string buildVersion) {
    // Made absolute at the start, so a later change of working folder, even while the download is
    // awaited, does not move the destination.
    const fs::path destination = fs::absolute(Table::TABLE_PATH()).lexically_normal();
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) {
        throw std::runtime_error(fmt::format("cannot create {}: {}", destination.string(), ec.message()));
    }

    if (buildVersion == "Local") {
        const fs::path source = LocalSourcePath();
        if (!fs::is_directory(source, ec)) {
            throw std::runtime_error("Can not find source path : " + source.string());
        }
        if (auto copied = TableUnpack::CopyTables(source, destination); !copied) {
            throw std::runtime_error(copied.ErrorText());
        }
        co_return;
    }

    // With no version entry held TableUrl is empty, and url is then only the file name. FileName
    // is read again after the await, so this object must outlive the task.
    const std::string url = ServerDefine::JoinPath(ServerDefine::TableUrl(buildVersion), FileName);
    const std::optional<std::string> bytes = co_await Download(url);
    // An empty body is treated like a failed transfer, so Unpack is not reached without bytes.
    if (!bytes || bytes->empty()) {
        throw std::runtime_error("Can not download File: " + FileName);
    }
    if (auto unpacked = TableUnpack::Unpack(*bytes, destination); !unpacked) {
        throw std::runtime_error(unpacked.ErrorText());
    }
}

engine::Task<std::optional<std::string>> TablePatcher::Download(std::string url) {
    // One client per download: going away with it aborts a transfer still running.
    auto client = std::make_unique<engine::HttpClient>(engine::Engine::Current().MainQueue());
    std::shared_ptr<engine::HttpExchange> exchange = client->Send(GetRequest(url));
    // The lambda holds its own share of the exchange, so the state it polls stays alive while the
    // coroutine is suspended.
    auto done = [exchange] { return exchange->IsDone(); };
    co_await engine::WaitUntil(done);
    const engine::HttpResult& result = exchange->Result();
    if (!result.Succeeded()) {
        TableLog.Error(fmt::format("Download {} failed: {}", url, result.Error));
        co_return std::nullopt;
    }
    // result refers into the exchange, so the body is copied out before the exchange and the
    // client are released.
    co_return result.Body;
}
