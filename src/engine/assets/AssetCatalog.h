#pragma once
// The asset catalog: assets by address, loaded asynchronously; built-in resources loaded at once;
// downloadable labels; scene loads. Addresses and folders are described in docs/view-templates.md:
//   "UI/Popup/RewardListPopup.prefab"  view template  -> views/UI/Popup/RewardListPopup.json
//   "Assets/Bundles/Sprite/A.png"       sprite        -> Bundles/Sprite/A.png
//   "FX_sound/Click"                    audio clip    -> FX_sound/Click.<any extension>
// looked up first among the files of downloaded labels, then in the asset folder.
//
// Every load completes on the main thread in a later frame, never inside the call. A failed load is
// logged ("assets" domain) with its reason and completes with status Failed and an empty result.
// Loaded assets are shared: loading an address again gives the same object while it is held.
//
// One catalog is current at a time (the one constructed last and not yet destroyed); it also answers
// sprite sizes (SpriteSizeProvider) while current. Construct it after the engine, destroy it before.

#include "engine/Object.h"
#include "engine/assets/Assets.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/LabelDownloader.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

// What a load of T gives: a shared, read-only asset (audio clips are handed to the audio backend as they are).
template <class T> struct AssetTraits;
template <> struct AssetTraits<ViewTemplate> { using Pointer = std::shared_ptr<const ViewTemplate>; };
template <> struct AssetTraits<Sprite> { using Pointer = std::shared_ptr<const Sprite>; };
template <> struct AssetTraits<SpriteAtlas> { using Pointer = std::shared_ptr<const SpriteAtlas>; };
template <> struct AssetTraits<AudioClip> { using Pointer = std::shared_ptr<AudioClip>; };
template <> struct AssetTraits<FontAsset> { using Pointer = std::shared_ptr<const FontAsset>; };
template <> struct AssetTraits<TextAsset> { using Pointer = std::shared_ptr<const TextAsset>; };
template <class T> using AssetPtr = typename AssetTraits<T>::Pointer;

class AssetCatalog final : public SpriteSizeProvider {
public:
    AssetCatalog();
    ~AssetCatalog() override;
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    static AssetCatalog& Current();
    static AssetCatalog* CurrentOrNull();

    // ---- configuration ----------------------------------------------------------------------
    // The folder of the built-in assets: $QORVEL_ASSETS_DIR when set, else "assets" beside the executable.
    void SetAssetRoot(std::filesystem::path root);
    const std::filesystem::path& AssetRoot() const { return _assetRoot; }
    // Base URL of the downloadable labels; empty (the default) when there are none.
    void SetContentLocation(std::string baseUrl) { _contentLocation = std::move(baseUrl); }
    const std::string& ContentLocation() const { return _contentLocation; }
    // Where labels are downloaded to; by default "AssetCache" under the persistent data folder.
    void SetCacheFolder(std::filesystem::path folder);
    std::filesystem::path CacheFolder() const;

    // Reads what the cache holds. Loads and queries work without it (they initialise on first use).
    AsyncOperation<void> InitializeAsync();
    bool IsInitialized() const { return _initialized; }

    // ---- loads ----------------------------------------------------------------------------------
    // T is ViewTemplate, Sprite, SpriteAtlas, AudioClip, FontAsset or TextAsset.
    template <class T> AsyncOperation<AssetPtr<T>> LoadAssetAsync(std::string address) {
        auto op = AsyncOperation<AssetPtr<T>>::Start();
        ScheduleLoad(
            typeid(T), std::move(address),
            [op](std::shared_ptr<void> asset, const std::string* error) {
                if (error) {
                    op.Fail(*error);
                } else {
                    op.Succeed(std::static_pointer_cast<typename AssetPtr<T>::element_type>(asset));
                }
            },
            [op](std::function<void()> release) {
                if (op.IsReleased()) {
                    release();
                } else {
                    op.SetReleaseAction(std::move(release));
                }
            });
        return op;
    }
    // Drops the catalog's hold on what `op` loaded (the asset lives on while others hold it).
    template <class T> void Release(const AsyncOperation<T>& op) { op.Release(); }

    // A built-in resource by path, at once, from the asset folder only (downloaded labels are not
    // consulted): a view template at views/<path>.json, anything else at Resources/<path>[.<extension>].
    // Null (logged) when it is missing or unreadable.
    template <class T> AssetPtr<T> LoadBuiltIn(std::string_view path) {
        auto asset = LoadBuiltInAny(typeid(T), path);
        return std::static_pointer_cast<typename AssetPtr<T>::element_type>(asset);
    }

    // An asset a template being read refers to, at once (the template's reader already runs inside a load):
    // the one the catalog holds, else the one an earlier reference loaded from the same file while it lives,
    // else a fresh load from the labels or the asset folder. An error names the address and where it was sought.
    template <class T> Result<AssetPtr<T>> LoadReferenced(std::string_view address) {
        auto asset = LoadReferencedAny(typeid(T), std::string(address));
        if (!asset) {
            return std::move(asset).TakeError();
        }
        return std::static_pointer_cast<typename AssetPtr<T>::element_type>(asset.Value());
    }

    // Every text file under Resources/<folder> of the asset folder (sub-folders included), by path; empty
    // when there is none or the folder is missing.
    std::vector<AssetPtr<TextAsset>> LoadBuiltInTexts(std::string_view folder);

    // Loads the template at `address` and instantiates it under `parent` (a root of the active scene when
    // null) in a later frame. Fails when the template fails or `parent` is destroyed meanwhile.
    AsyncOperation<Ref<SceneObject>> InstantiateAsync(std::string address, SceneObject* parent = nullptr);
    // Destroys an instance made by InstantiateAsync.
    void ReleaseInstance(SceneObject* instance);

    // ---- downloadable labels -------------------------------------------------------------------
    // Bytes of the label that the cache still lacks (0 when it holds them all or there is no content location).
    AsyncOperation<std::int64_t> GetDownloadSizeAsync(std::string label);
    // Downloads what the label lacks (see LabelDownloader::Download); the result is the bytes fetched.
    AsyncOperation<std::int64_t> DownloadDependenciesAsync(std::string label);

    // ---- scenes -----------------------------------------------------------------------------------
    // Loads a scene of the current scene manager (SceneManager::LoadSceneAsync).
    AsyncOperation<Scene*> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single,
                                          int priority = 100);

    // ---- files ------------------------------------------------------------------------------------
    // The file an address names (downloaded labels first, then the asset folder), or nothing.
    std::optional<std::filesystem::path> Locate(std::string_view address);
    // The PNG file a sprite is drawn from, or nothing.
    std::optional<std::filesystem::path> SpriteFile(const Sprite& sprite);
    std::optional<Vector2> SpriteSize(const Sprite& sprite) const override;

private:
    using Complete = std::function<void(std::shared_ptr<void> asset, const std::string* error)>;
    using SetRelease = std::function<void(std::function<void()>)>;

    struct CacheEntry {
        std::shared_ptr<void> Asset;
        int Holds = 0;
    };
    struct Shared; // what queued jobs reach through a weak pointer

    void ScheduleLoad(std::type_index type, std::string address, Complete complete, SetRelease setRelease);
    Result<std::shared_ptr<void>> LoadNow(std::type_index type, const std::string& address);
    Result<std::shared_ptr<void>> LoadReferencedAny(std::type_index type, const std::string& address);
    std::shared_ptr<void> LoadBuiltInAny(std::type_index type, std::string_view path);
    Result<std::shared_ptr<void>> LoadFile(std::type_index type, const std::filesystem::path& file,
                                           const std::string& address);
    std::optional<std::filesystem::path> LocateRelative(const std::string& relative);
    std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& root,
                                                      const std::string& relative) const;
    void EnsureInitialized();
    void RefreshCachedFiles();
    LabelDownloader::Config DownloadConfig() const;

    static AssetCatalog* _current;
    AssetCatalog* _previous = nullptr;
    const SpriteSizeProvider* _previousSizes = nullptr;

    std::filesystem::path _assetRoot;
    std::string _contentLocation;
    std::optional<std::filesystem::path> _cacheFolder;
    bool _initialized = false;
    std::unordered_map<std::string, std::filesystem::path> _cachedFiles; // relative path -> downloaded file
    std::map<std::string, CacheEntry, std::less<>> _loaded;              // "<type>|<address>" -> asset
    mutable std::map<std::string, std::optional<Vector2>, std::less<>> _spriteSizes;
    std::map<std::string, std::weak_ptr<void>, std::less<>> _referenced; // "<type>|<file>" -> LoadReferenced
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<LabelDownloader> _downloader;
};

} // namespace engine
