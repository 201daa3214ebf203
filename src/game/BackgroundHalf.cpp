#include "game/BackgroundHalf.h"

#include "engine/Object.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include <optional>

namespace {

engine::Routine Load(engine::Image* target, std::string address, std::optional<engine::Logger> log, std::string who) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        co_return;
    }
    const bool given = target != nullptr;
    const engine::Ref<engine::Image> half(target);
    auto load = catalog->LoadAssetAsync<engine::Sprite>(address);
    // Named: a capturing lambda written inside the co_await expression is destroyed twice by this compiler.
    auto loaded = [load] { return load.IsDone(); };
    co_await engine::WaitUntil(loaded);
    if (given && !half) {
        // Its view went during the load: nothing is left to draw on or to report for.
        co_return;
    }
    if (!load.Succeeded() || !load.Result()) {
        if (log) {
            log->Warning(fmt::format("{}: no background {}", who, address));
        }
        co_return;
    }
    if (engine::Image* image = half.Get()) {
        image->SetSprite(*load.Result());
    }
}

} // namespace

engine::Routine LoadBackgroundHalf(engine::Image* half, std::string address) {
    return Load(half, std::move(address), std::nullopt, {});
}

engine::Routine LoadBackgroundHalf(engine::Image* half, std::string address, engine::Logger log, std::string who) {
    return Load(half, std::move(address), log, std::move(who));
}
