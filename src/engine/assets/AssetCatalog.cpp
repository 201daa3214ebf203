/*
 * Turns addresses into files, and files into shared assets whose type is erased to void.
 * Asynchronous loads go through ScheduleLoad, which queues a job on the main queue; the job finds
 * or reads the asset with LoadNow and counts a hold in _loaded until the operation is released.
 * References from templates share assets through weak pointers instead, and built-in loads bypass
 * the caches and the downloaded files. Queued jobs reach the catalog only through a weak pointer
 * to Shared, so they can outlive it. Whenever the asset root or the set of downloaded files
 * changes, the sprite sizes and the weak references are dropped, while held assets stay.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

inline const Logger AssetLog{"assets"};

// Gives the word for a type in error messages; an unlisted type is just "asset".
std::string_view KindName(std::type_index type) {
    if (type == typeid(ViewTemplate)) {
        return "view template";
    }
    if (type == typeid(Sprite)) {
        return "sprite";
    }
    if (type == typeid(SpriteAtlas)) {
        return "sprite atlas";
    }
    if (type == typeid(AudioClip)) {
        return "audio clip";
    }
    if (type == typeid(FontAsset)) {
        return "font";
    }
    if (type == typeid(TextAsset)) {
        return "text";
    }
    return "asset";
}

// "Assets/Bundles/A.png" -> "Bundles/A.png": the asset folder stands for "Assets".
std::string FileRelative(std::string_view address) {
    constexpr std::string_view prefix = "Assets/";
    if (address.starts_with(prefix)) {
        address.remove_prefix(prefix.size());
    }
    return std::string(address);
}

// "UI/Shop.prefab" and its key lead to the same JSON path, which is what lets RelativeFor serve as
// part of the cache key.
std::string TemplateRelative(std::string_view address) {
    return "views/" + ViewTemplate::KeyFromAddress(address) + ".json";
}

std::string RelativeFor(std::type_index type, std::string_view address) {
    return type == typeid(ViewTemplate) ? TemplateRelative(address) : FileRelative(address);
}

// Addresses that name the same file share one cache entry ("Badge" and "Badge.prefab").
std::string CacheKey(std::type_index type, std::string_view address) {
    return fmt::format("{}|{}", type.name(), RelativeFor(type, address));
}

// Relative paths only, without "." or ".." parts: an address never names a file outside its folder.
bool IsInsideRelative(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos) {
        return false;
    }
    // Whole parts are compared, so "a/../b" is refused while "a..b.png" passes.
    for (const auto& part : fs::path(relative)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// Whatever follows the last dot of the name counts: "Sound/v1.2" has the extension ".2" and so
// gets no search by stem.
bool HasExtension(const std::string& relative) {
    return !fs::path(relative).extension().empty();
}

Result<std::string> ReadText(const fs::path& file) {
    // Binary mode keeps the bytes as they are, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("{}: cannot be read", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return MakeError(fmt::format("{}: read error", file.string()));
    }
    return text.str();
}

fs::path DefaultAssetRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("QORVEL_ASSETS_DIR"); dir && *dir) {
        return fs::path(dir);
    }
    return Paths::DataPath() / "assets";
}

} // namespace

// The catalog owns the one lasting strong reference. Jobs and release actions lock a weak one
// while they run, and a failed lock tells them that the catalog is gone.
struct AssetCatalog::Shared {
    AssetCatalog* Catalog = nullptr;
};

AssetCatalog* AssetCatalog::_current = nullptr;

// Makes this catalog current and remembers the one before it, and likewise the sprite size
// provider, so that the destructor can put both back. The engine must exist already, as the
// downloader takes its main queue.
AssetCatalog::AssetCatalog()
    : _assetRoot(DefaultAssetRoot()), _shared(std::make_shared<Shared>()),
      _downloader(std::make_unique<LabelDownloader>(Engine::Current().MainQueue())) {
    _shared->Catalog = this;
    _previous = _current;
    _current = this;
    _previousSizes = SpriteSizeProvider::Current();
    SpriteSizeProvider::SetCurrent(this);
    // Re-reads the cache folder when a label changes, so that new files are found by the next
    // look-up.
    _downloader->SetOnLabelChanged([this](const std::string&) { RefreshCachedFiles(); });
}

AssetCatalog::~AssetCatalog() {
    _downloader.reset(); // joins the transfer threads before anything they report to goes
    // From here on, jobs still in the queue fail their operations, and release actions do nothing.
    _shared.reset();
    // Restores the earlier provider only if this one is still current; a later catalog or provider
    // keeps its place.
    if (SpriteSizeProvider::Current() == this) {
        SpriteSizeProvider::SetCurrent(_previousSizes);
    }
    if (_current == this) {
        _current = _previous;
    }
}

AssetCatalog& AssetCatalog::Current() {
    assert(_current && "no engine::AssetCatalog exists");
    return *_current;
}

AssetCatalog* AssetCatalog::CurrentOrNull() {
    return _current;
}

// Sizes and weak references were found under the old root, so they go. Assets in _loaded stay as
// they are until their holds end.
void AssetCatalog::SetAssetRoot(fs::path root) {
    _assetRoot = std::move(root);
    _spriteSizes.clear();
    _referenced.clear();
}

void AssetCatalog::SetCacheFolder(fs::path folder) {
    _cacheFolder = std::move(folder);
    // Before the first use there is nothing to refresh: EnsureInitialized will read the new
    // folder.
    if (_initialized) {
        RefreshCachedFiles();
    }
}

fs::path AssetCatalog::CacheFolder() const {
    return _cacheFolder ? *_cacheFolder : Paths::PersistentDataPath() / "AssetCache";
}

LabelDownloader::Config AssetCatalog::DownloadConfig() const {
    return {_contentLocation, CacheFolder()};
}

void AssetCatalog::EnsureInitialized() {
    if (!_initialized) {
        _initialized = true;
        RefreshCachedFiles();
    }
}

// Rebuilds the map from relative path to downloaded file. The two caches go as well, since a path
// that led to the asset folder may now lead to a downloaded file, or the other way round.
void AssetCatalog::RefreshCachedFiles() {
    _cachedFiles.clear();
    for (auto& [relative, file] : LabelDownloader::CachedFiles(CacheFolder())) {
        _cachedFiles.emplace(relative, file); // the first label holding a path wins
    }
    _spriteSizes.clear();
    _referenced.clear();
}

AsyncOperation<void> AssetCatalog::InitializeAsync() {
    auto op = AsyncOperation<void>::Start();
    std::weak_ptr<Shared> weak = _shared;
    Engine::Current().MainQueue().Enqueue([weak, op] {
        if (auto shared = weak.lock()) {
            // Clearing the flag forces a fresh read even when an earlier look-up has already
            // initialised the catalog.
            shared->Catalog->_initialized = false;
            shared->Catalog->EnsureInitialized();
            op.Succeed();
        } else {
            op.Fail("the asset catalog was destroyed");
        }
    });
    return op;
}

// ---- files -------------------------------------------------------------------------------------

std::optional<fs::path> AssetCatalog::FindInFolder(const fs::path& root, const std::string& relative) const {
    // With an error code, a missing folder yields an empty iteration here instead of an exception,
    // so it simply counts as not found.
    std::error_code ec;
    const fs::path exact = root / relative;
    if (fs::is_regular_file(exact, ec)) {
        return exact;
    }
    if (HasExtension(relative)) {
        return std::nullopt;
    }
    // No extension: the file of that name with any extension, the first by name.
    const fs::path folder = exact.parent_path();
    const std::string stem = exact.filename().string();
    std::optional<fs::path> best;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Directory order is unspecified, so the smallest path is taken: with Click.ogg and
        // Click.wav, "Click" always gives Click.ogg.
        if (entry.is_regular_file(ec) && entry.path().stem() == stem && (!best || entry.path() < *best)) {
            best = entry.path();
        }
    }
    return best;
}

// Searches in a fixed order: the exact path among the downloaded files, then there by name without
// extension, then the asset folder. A downloaded file thus replaces a built-in one of the same
// path. The path check comes first, because FindInFolder joins the path to the root unchecked.
std::optional<fs::path> AssetCatalog::LocateRelative(const std::string& relative) {
    if (!IsInsideRelative(relative)) {
        return std::nullopt;
    }
    EnsureInitialized();
    if (auto it = _cachedFiles.find(relative); it != _cachedFiles.end()) {
        return it->second;
    }
    if (!HasExtension(relative)) {
        const std::string* best = nullptr;
        for (const auto& [path, file] : _cachedFiles) {
            // The map is unordered, so the smallest path is chosen here too, to keep the result
            // independent of hashing. Folders must match as well: "A/Hum" matches "A/Hum.wav" but
            // not "B/Hum.wav".
            if (fs::path(path).replace_extension() == fs::path(relative) && (!best || path < *best)) {
                best = &path;
            }
        }
        if (best) {
            return _cachedFiles[*best];
        }
    }
    return FindInFolder(_assetRoot, relative);
}

std::optional<fs::path> AssetCatalog::Locate(std::string_view address) {
    // No type is given here, so the ending decides: only ".prefab" addresses are sought as view
    // templates.
    return LocateRelative(address.ends_with(".prefab") ? TemplateRelative(address) : FileRelative(address));
}

std::optional<fs::path> AssetCatalog::SpriteFile(const Sprite& sprite) {
    if (sprite.Atlas.empty()) {
        return Locate(sprite.Name);
    }
    // LoadNow adds no hold, so an atlas that nobody holds lives only for this call. The path is
    // copied out of its entry before the atlas goes.
    auto atlas = LoadNow(typeid(SpriteAtlas), sprite.Atlas);
    if (!atlas) {
        return std::nullopt;
    }
    const auto* entry = static_cast<const SpriteAtlas*>(atlas.Value().get())->Find(sprite.Name);
    return entry ? std::optional<fs::path>(entry->File) : std::nullopt;
}

// Remembers failures too: a sprite without a readable file stores an empty size and is not sought
// again until the caches are cleared. This matters for atlas sprites, whose atlas may have to be
// read for each look-up.
std::optional<Vector2> AssetCatalog::SpriteSize(const Sprite& sprite) const {
    const std::string key = sprite.Key();
    if (auto it = _spriteSizes.find(key); it != _spriteSizes.end()) {
        return it->second;
    }
    auto* self = const_cast<AssetCatalog*>(this); // the look-up fills caches only
    std::optional<Vector2> size;
    if (auto file = self->SpriteFile(sprite)) {
        if (auto read = ReadPngSize(*file)) {
            size = read.Value();
        }
    }
    _spriteSizes[key] = size;
    return size;
}

// ---- loads -------------------------------------------------------------------------------------

Result<std::shared_ptr<void>> AssetCatalog::LoadFile(std::type_index type, const fs::path& file,
                                                     const std::string& address) {
    // Each branch must store exactly the type it was asked for, since callers cast the void
    // pointer back by that type alone. The type is part of every cache key for the same reason.
    if (type == typeid(ViewTemplate)) {
        auto loaded = ViewTemplate::Load(file, ViewTemplate::KeyFromAddress(address));
        if (!loaded) {
            return std::move(loaded).TakeError();
        }
        // The const is removed only to fit the void pointer; AssetPtr<ViewTemplate> puts it back
        // when the callers cast.
        return std::shared_ptr<void>(std::const_pointer_cast<ViewTemplate>(loaded.Value()));
    }
    if (type == typeid(Sprite)) {
        auto size = ReadPngSize(file);
        if (!size) {
            return std::move(size).TakeError();
        }
        auto sprite = std::make_shared<Sprite>();
        // The address becomes the name and Atlas stays unset, so SpriteFile can later find the
        // same file through Locate.
        sprite->Name = address;
        sprite->Size = size.Value();
        return std::shared_ptr<void>(std::move(sprite));
    }
    if (type == typeid(SpriteAtlas)) {
        auto atlas = SpriteAtlas::Load(file, address);
        if (!atlas) {
            return std::move(atlas).TakeError();
        }
        return std::shared_ptr<void>(std::make_shared<SpriteAtlas>(std::move(atlas).Value()));
    }
    if (type == typeid(AudioClip)) {
        auto clip = Audio::LoadClip(file);
        if (!clip) {
            return MakeError(fmt::format("{}: {}", file.string(), clip.ErrorText()));
        }
        return std::shared_ptr<void>(clip.Value());
    }
    if (type == typeid(FontAsset)) {
        // Only describes the font file; its contents are not read here.
        return std::shared_ptr<void>(std::make_shared<FontAsset>(FontAsset{file.stem().string(), address, file}));
    }
    if (type == typeid(TextAsset)) {
        auto text = ReadText(file);
        if (!text) {
            return std::move(text).TakeError();
        }
        return std::shared_ptr<void>(
            std::make_shared<TextAsset>(TextAsset{file.stem().string(), address, file, std::move(text).Value()}));
    }
    return MakeError(fmt::format("{}: {} is not an asset type", address, ComponentTypeName(type)));
}

// Returns the held asset or reads the file, but does not store the result: ScheduleLoad does that,
// together with the hold. Calling this alone therefore leaves the cache unchanged.
Result<std::shared_ptr<void>> AssetCatalog::LoadNow(std::type_index type, const std::string& address) {
    if (auto it = _loaded.find(CacheKey(type, address)); it != _loaded.end() && it->second.Asset) {
        return it->second.Asset;
    }
    const std::string relative = RelativeFor(type, address);
    auto file = LocateRelative(relative);
    if (!file) {
        return MakeError(fmt::format("{} '{}' not found ({} in the downloaded labels or in {})", KindName(type),
                                     address, relative, _assetRoot.string()));
    }
    return LoadFile(type, *file, address);
}

// Always goes through the queue, even for an asset that is already held, so the caller has its
// operation before anything completes. In the job, a failure calls complete with a null asset and
// the error, and success passes a null error.
void AssetCatalog::ScheduleLoad(std::type_index type, std::string address, Complete complete, SetRelease setRelease) {
    std::weak_ptr<Shared> weak = _shared;
    Engine::Current().MainQueue().Enqueue(
        [weak, type, address = std::move(address), complete = std::move(complete), setRelease = std::move(setRelease)] {
            std::shared_ptr<Shared> shared = weak.lock();
            if (!shared) {
                const std::string error = "the asset catalog was destroyed";
                complete(nullptr, &error);
                return;
            }
            AssetCatalog& self = *shared->Catalog;
            auto asset = self.LoadNow(type, address);
            if (!asset) {
                AssetLog.Error(asset.ErrorText());
                complete(nullptr, &asset.ErrorText());
                return;
            }
            const std::string key = CacheKey(type, address);
            // Finds the entry of an earlier load or makes a new one. Two loads of one address give
            // Holds = 2; the first release leaves 1, and the second reaches 0 and erases the
            // entry.
            CacheEntry& entry = self._loaded[key];
            entry.Asset = asset.Value();
            entry.Holds++;
            // Set before complete, so that whoever is told of the completion can release at once.
            // If the operation was released while waiting, the action runs right here and may
            // erase the entry; the local result still keeps the asset alive for complete.
            setRelease([weak, key] {
                // The entry is looked up again by key, as a reference to it could be stale by the
                // time of the release.
                if (auto s = weak.lock()) {
                    auto& loaded = s->Catalog->_loaded;
                    if (auto it = loaded.find(key); it != loaded.end() && --it->second.Holds <= 0) {
                        loaded.erase(it);
                    }
                }
            });
            complete(asset.Value(), nullptr);
        });
}

// Loads without a hold: the catalog keeps only a weak pointer, so the asset lives as long as the
// template or whoever else took it. Assets held in _loaded are preferred, so that a reference and
// a load by address share one object.
Result<std::shared_ptr<void>> AssetCatalog::LoadReferencedAny(std::type_index type, const std::string& address) {
    if (auto it = _loaded.find(CacheKey(type, address)); it != _loaded.end() && it->second.Asset) {
        return it->second.Asset;
    }
    const std::optional<fs::path> file = LocateRelative(RelativeFor(type, address));
    if (!file) {
        return LoadNow(type, address); // its error says where the file was sought
    }
    // By file, so that "Sound/Hum" and "Sound/Hum.wav" share one clip.
    const std::string key = fmt::format("{}|{}", type.name(), file->string());
    if (auto it = _referenced.find(key); it != _referenced.end()) {
        // Locking both tests and keeps the asset; an expired entry falls through to a fresh load
        // that overwrites it.
        if (std::shared_ptr<void> alive = it->second.lock()) {
            return alive;
        }
    }
    auto asset = LoadFile(type, *file, address);
    if (asset) {
        // Removes dead entries whenever one is added, so the map does not grow with every asset
        // ever referenced.
        std::erase_if(_referenced, [](const auto& entry) { return entry.second.expired(); });
        _referenced[key] = asset.Value();
    }
    return asset;
}

// Reads the file anew on each call, so two calls give two objects, and no hold has to be released.
std::shared_ptr<void> AssetCatalog::LoadBuiltInAny(std::type_index type, std::string_view path) {
    const std::string relative =
        type == typeid(ViewTemplate) ? TemplateRelative(path) : "Resources/" + std::string(path);
    std::optional<fs::path> file;
    // FindInFolder does not check the path, so it is checked here; a refused path is reported as
    // not found.
    if (IsInsideRelative(relative)) {
        file = FindInFolder(_assetRoot, relative);
    }
    if (!file) {
        AssetLog.Error(
            fmt::format("built-in {} '{}' not found ({} in {})", KindName(type), path, relative, _assetRoot.string()));
        return nullptr;
    }
    auto asset = LoadFile(type, *file, std::string(path));
    if (!asset) {
        AssetLog.Error(asset.ErrorText());
        return nullptr;
    }
    return asset.Value();
}

std::vector<AssetPtr<TextAsset>> AssetCatalog::LoadBuiltInTexts(std::string_view folder) {
    std::vector<AssetPtr<TextAsset>> texts;
    const std::string relative = "Resources/" + std::string(folder);
    std::error_code ec;
    // A refused path and a missing folder both give an empty list, without an error in the log.
    if (!IsInsideRelative(relative) || !fs::is_directory(_assetRoot / relative, ec)) {
        return texts;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(_assetRoot / relative, ec)) {
        if (entry.is_regular_file(ec)) {
            files.push_back(entry.path());
        }
    }
    // Sorting makes the result independent of the order in which the file system lists entries.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Each text is named by its path from "Resources" with forward slashes and its extension:
        // Resources/Story/a.txt becomes "Story/a.txt".
        const std::string path = fs::relative(file, _assetRoot / "Resources").generic_string();
        auto text = LoadFile(typeid(TextAsset), file, path);
        // One unreadable text is logged and left out; the others are still returned.
        if (!text) {
            AssetLog.Error(text.ErrorText());
            continue;
        }
        texts.push_back(std::static_pointer_cast<const TextAsset>(text.Value()));
    }
    return texts;
}

AsyncOperation<Ref<SceneObject>> AssetCatalog::InstantiateAsync(std::string address, SceneObject* parent) {
    auto op = AsyncOperation<Ref<SceneObject>>::Start();
    Ref<SceneObject> parentRef(parent);
    // The reference alone cannot tell "no parent was given" from "the parent has since been
    // destroyed". The first makes a root object, the second fails the operation.
    const bool hasParent = parent != nullptr;
    ScheduleLoad(
        typeid(ViewTemplate), address,
        [op, parentRef, hasParent, address](std::shared_ptr<void> asset, const std::string* error) {
            if (error) {
                op.Fail(*error);
                return;
            }
            if (hasParent && !parentRef) {
                std::string message = fmt::format("'{}' not instantiated: its parent was destroyed", address);
                AssetLog.Error(message);
                op.Fail(std::move(message));
                return;
            }
            auto viewTemplate = std::static_pointer_cast<const ViewTemplate>(asset);
            op.Succeed(Ref<SceneObject>(viewTemplate->Instantiate(parentRef.Get())));
        },
        [op](std::function<void()> release) {
            // The caller may release the operation before the load has run; the hold just taken is
            // then dropped at once, as no later release would do it.
            if (op.IsReleased()) {
                release();
            } else {
                op.SetReleaseAction(std::move(release));
            }
        });
    return op;
}

// Destroys the object only. The hold on its template belongs to the operation from
// InstantiateAsync and ends when that is released.
void AssetCatalog::ReleaseInstance(SceneObject* instance) {
    Object::Destroy(instance);
}

// ---- labels and scenes -------------------------------------------------------------------------

AsyncOperation<std::int64_t> AssetCatalog::GetDownloadSizeAsync(std::string label) {
    // The configuration is built for each call, so a new content location or cache folder applies
    // from the next request on.
    return _downloader->GetDownloadSize(DownloadConfig(), std::move(label));
}

AsyncOperation<std::int64_t> AssetCatalog::DownloadDependenciesAsync(std::string label) {
    return _downloader->Download(DownloadConfig(), std::move(label));
}

AsyncOperation<Scene*> AssetCatalog::LoadSceneAsync(std::string name, LoadSceneMode mode, int priority) {
    if (SceneManager* scenes = SceneManager::CurrentOrNull()) {
        return scenes->LoadSceneAsync(std::move(name), mode, priority);
    }
    auto op = AsyncOperation<Scene*>::Start();
    std::string error = fmt::format("Scene '{}' cannot load: there is no scene manager", name);
    AssetLog.Error(error);
    // The failure is queued rather than set at once, so that callers see it complete later, like
    // any other load.
    Engine::Current().MainQueue().Enqueue([op, error] { op.Fail(error); });
    return op;
}

} // namespace engine
