/*
 * Loads templates, sprites, atlases, texts, fonts and audio clips by address from a fixture folder
 * and a temporary download cache. Asynchronous calls return a pending operation that the next
 * engine frame completes, so tests start an operation, run one frame and then read its status,
 * result or error. Built-in loads answer within the call and read the asset folder alone. For
 * other loads, files listed in a cached label come before the asset folder. The fixture registers
 * the test components and sets both folders before each test.
 */
#include "engine/assets/AssetCatalog.h"

#include "TestComponents.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using assettest::Badge;
using engine::AssetCatalog;
using engine::AsyncOperationStatus;
using engine::SceneObject;
using engine::Sprite;
using engine::ViewTemplate;
using ::testing::HasSubstr;

// The two literals are joined at compile time, so the macro has to expand to a string literal.
const std::filesystem::path kFixtures = QORVEL_SOURCE_DIR "/tests/engine/assets/fixtures";

// Decodes any file into a half-second clip named after it.
class FakeDecoder : public engine::SilentAudioBackend {
protected:
    // The file's content is never read, so a fixture needs only the right name to count as audio.
    // "Click" with some extension becomes a clip called "Click".
    engine::Result<std::shared_ptr<engine::AudioClip>> Decode(const std::filesystem::path& file) override {
        return std::make_shared<engine::AudioClip>(file.stem().string(), 0.5);
    }
};

class AssetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name their components as text, so the types must be registered before a
        // template that uses them is loaded.
        assettest::RegisterTestComponents();
        _catalog.SetAssetRoot(kFixtures);
        _catalog.SetCacheFolder(_temp / "cache");
    }

    void RunFrame() { _engine.RunFrame(1.0f / 60); }

    // Writes a downloaded label's files and listing into the cache folder.
    void CacheLabel(const std::string& label, const std::vector<std::pair<std::string, std::string>>& files) {
        // Builds the JSON listing by hand, one entry with path and byte size for each file
        // written. Names go in unescaped, so they must hold no quotes or backslashes. An empty
        // list gives a valid listing without files.
        std::string listing = R"({"files": [)";
        for (size_t i = 0; i < files.size(); ++i) {
            _temp.Write("cache/" + label + "/files/" + files[i].first, files[i].second);
            listing += (i ? "," : "") + std::string(R"({"path": ")") + files[i].first + R"(", "size": )" +
                       std::to_string(files[i].second.size()) + "}";
        }
        _temp.Write("cache/" + label + "/catalog.json", listing + "]}");
    }

    // Destruction runs in reverse order: the catalog goes first, while its cache folder, the log
    // capture and the engine still exist.
    engine::Engine _engine;
    testsupport::LogCapture _log;
    testsupport::TempFolder _temp;
    AssetCatalog _catalog;
};

TEST_F(AssetCatalogTest, ALoadCompletesInALaterFrame) {
    int completions = 0;
    auto op = _catalog.LoadAssetAsync<ViewTemplate>("UI/RewardPopup.prefab");
    op.OnCompleted([&] { completions++; });
    // Before the frame nothing has happened yet, even for a file that exists: no status, no
    // progress, a null result and no callback.
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(op.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(op.PercentComplete(), 0.0f);
    EXPECT_EQ(op.Result(), nullptr);
    EXPECT_EQ(completions, 0);

    RunFrame();
    ASSERT_TRUE(op.IsDone());
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(op.PercentComplete(), 1.0f);
    ASSERT_NE(op.Result(), nullptr);
    EXPECT_EQ(op.Result()->Key(), "UI/RewardPopup");
    EXPECT_EQ(completions, 1);

    // A callback added once done runs at once.
    op.OnCompleted([&] { completions++; });
    EXPECT_EQ(completions, 2);
}

TEST_F(AssetCatalogTest, LoadsAreSharedWhileHeld) {
    auto first = _catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab");
    auto second = _catalog.LoadAssetAsync<ViewTemplate>("Badge"); // a key without the suffix is the same asset
    RunFrame();
    ASSERT_TRUE(first.Succeeded() && second.Succeeded());
    // Both handles point to the same object, so the asset was read once for the two of them.
    EXPECT_EQ(first.Result(), second.Result());

    _catalog.Release(first);
    auto third = _catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab");
    RunFrame();
    EXPECT_EQ(third.Result(), first.Result()); // `second` still holds it

    _catalog.Release(second);
    _catalog.Release(third);
    // If this repeated release counted again, it could take the asset away from some other holder.
    _catalog.Release(third); // a second release changes nothing
    auto fourth = _catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab");
    RunFrame();
    ASSERT_TRUE(fourth.Succeeded());
    EXPECT_NE(fourth.Result(), first.Result()); // read again once nobody held it
}

TEST_F(AssetCatalogTest, AFailedLoadIsLoggedAndReportsFailure) {
    auto missing = _catalog.LoadAssetAsync<ViewTemplate>("UI/Nope.prefab");
    // The JSON itself is well formed. It fails because no component type is registered as "Nope",
    // so the error names the file and the node.
    _temp.Write("views/Broken.json", R"({"name": "Broken", "components": {"Nope": {}}})");
    AssetCatalog other; // a catalog over a folder with a broken template
    other.SetAssetRoot(_temp.Path());
    other.SetCacheFolder(_temp / "cache");
    auto broken = other.LoadAssetAsync<ViewTemplate>("Broken.prefab");
    // One frame completes the pending loads of both catalogs.
    RunFrame();

    ASSERT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(missing.Result(), nullptr);
    // The message holds the address as it was asked for and the file that was looked for.
    EXPECT_THAT(missing.ErrorText(), HasSubstr("view template 'UI/Nope.prefab' not found (views/UI/Nope.json"));
    EXPECT_TRUE(_log.HasError("view template 'UI/Nope.prefab' not found"));

    EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(broken.ErrorText(), HasSubstr("Broken.json: node 'Broken': unknown component type 'Nope'"));
    EXPECT_TRUE(_log.HasError("unknown component type 'Nope'"));
}

// The operation is taken by value, so the coroutine keeps its own copy while it is suspended. If
// the load fails, the await throws, the line after it is not reached and the task ends up faulted.
engine::Task<int> CountBadge(engine::AsyncOperation<std::shared_ptr<const ViewTemplate>> op) {
    auto loaded = co_await op.AsTask();
    co_return loaded->RootPrototype<Badge>()->Count;
}

TEST_F(AssetCatalogTest, AnOperationCanBeAwaitedAsATask) {
    auto counted = CountBadge(_catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab"));
    auto failed = CountBadge(_catalog.LoadAssetAsync<ViewTemplate>("Gone.prefab"));
    // The coroutine waits at its await until the frame completes the load.
    EXPECT_FALSE(counted.IsCompleted());
    RunFrame();
    ASSERT_TRUE(counted.IsSucceeded());
    EXPECT_EQ(counted.Result(), 7);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.RethrowIfFailed(), engine::AsyncOperationError);
    EXPECT_TRUE(_log.HasError("'Gone.prefab' not found"));
}

TEST_F(AssetCatalogTest, SpritesAndAtlasesKnowTheirSizes) {
    auto coin = _catalog.LoadAssetAsync<Sprite>("Assets/Bundles/Sprite/Coin.png");
    auto atlas = _catalog.LoadAssetAsync<engine::SpriteAtlas>("Assets/Bundles/Sprite/Icons.spriteatlas");
    RunFrame();
    ASSERT_TRUE(coin.Succeeded()) << coin.ErrorText();
    // A loose sprite carries its full address as its name and leaves the atlas empty. One from an
    // atlas has a short name and the atlas address beside it, and the two together identify it.
    EXPECT_EQ(coin.Result()->Name, "Assets/Bundles/Sprite/Coin.png");
    EXPECT_TRUE(coin.Result()->Atlas.empty());
    EXPECT_EQ(coin.Result()->Size, engine::Vector2(24, 16));

    ASSERT_TRUE(atlas.Succeeded()) << atlas.ErrorText();
    EXPECT_EQ(atlas.Result()->SpriteCount(), 2);
    auto frame = atlas.Result()->GetSprite("Frame");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Atlas, "Assets/Bundles/Sprite/Icons.spriteatlas");
    EXPECT_EQ(frame->Size, engine::Vector2(32, 12));
    EXPECT_EQ(frame->Border, engine::Vector4(4, 4, 4, 4));
    EXPECT_FALSE(atlas.Result()->GetSprite("Moon").has_value());
    EXPECT_TRUE(_log.HasWarning("has no sprite 'Moon'"));

    // The catalog answers sizes for sprites that only carry their key.
    ASSERT_EQ(engine::SpriteSizeProvider::Current(), &_catalog);
    // This sprite was never loaded; its size is found from the name alone.
    Sprite byKey;
    byKey.Name = "Assets/Bundles/Sprite/Coin.png";
    EXPECT_EQ(_catalog.SpriteSize(byKey), engine::Vector2(24, 16));
    Sprite star;
    star.Atlas = "Assets/Bundles/Sprite/Icons.spriteatlas";
    star.Name = "Star";
    EXPECT_EQ(_catalog.SpriteSize(star), engine::Vector2(8, 8));
    // Inside an atlas the sprite resolves to its own picture file. The leading "Assets/" of the
    // address stands for the asset root.
    EXPECT_EQ(_catalog.SpriteFile(star), kFixtures / "Bundles/Sprite/Atlas/Star.png");
    Sprite unknown;
    unknown.Name = "Assets/Bundles/Sprite/None.png";
    // An unknown sprite gives no size at all rather than a size of zero.
    EXPECT_FALSE(_catalog.SpriteSize(unknown).has_value());
}

TEST_F(AssetCatalogTest, TextFontsAndAudioClipsLoadByAddress) {
    // Clips are decoded by the current audio backend, so the fake one has to be in place before
    // the frame that completes the loads.
    engine::Audio::SetBackend(std::make_unique<FakeDecoder>());
    auto text = _catalog.LoadAssetAsync<engine::TextAsset>("Resources/Batch/hello.txt");
    auto font = _catalog.LoadAssetAsync<engine::FontAsset>("ImageFont/Damage.fontsettings");
    auto click = _catalog.LoadAssetAsync<engine::AudioClip>("FX_sound/Click"); // any extension
    auto silence = _catalog.LoadAssetAsync<engine::AudioClip>("FX_sound/Silence");
    RunFrame();
    // The backend is global, so it is removed before the assertions: a failing ASSERT leaves the
    // test at once and would skip a later reset.
    engine::Audio::SetBackend(nullptr);

    ASSERT_TRUE(text.Succeeded()) << text.ErrorText();
    EXPECT_EQ(text.Result()->Text, "echo hello\n");
    EXPECT_EQ(text.Result()->Name, "hello");
    ASSERT_TRUE(font.Succeeded()) << font.ErrorText();
    EXPECT_EQ(font.Result()->File, kFixtures / "ImageFont/Damage.fontsettings");
    ASSERT_TRUE(click.Succeeded()) << click.ErrorText();
    EXPECT_EQ(click.Result()->Name(), "Click");
    EXPECT_FLOAT_EQ(click.Result()->Length(), 0.5f);
    // The fake decoder accepts any file, so this failure comes from the lookup, which finds no
    // file of that name.
    EXPECT_EQ(silence.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(_log.HasError("audio clip 'FX_sound/Silence' not found"));
}

TEST_F(AssetCatalogTest, AnAddressNeverLeavesItsFolder) {
    _temp.Write("secret.txt", "no");
    // Covers a leading "..", one in the middle of the path and an absolute path. Each gives no
    // location, while an ordinary relative address still resolves under the asset root.
    EXPECT_FALSE(_catalog.Locate("../" + _temp.Path().filename().string() + "/secret.txt").has_value());
    EXPECT_FALSE(_catalog.Locate("Resources/../../secret.txt").has_value());
    EXPECT_FALSE(_catalog.Locate("/etc/hostname").has_value());
    EXPECT_EQ(_catalog.Locate("Resources/Batch/hello.txt"), kFixtures / "Resources/Batch/hello.txt");
}

TEST_F(AssetCatalogTest, BuiltInResourcesLoadAtOnceFromTheAssetFolderOnly) {
    // The cached copy has different text, so reading "echo hello" shows that the cache was not
    // consulted. No frame is run before the result is used.
    CacheLabel("default", {{"Resources/Batch/hello.txt", "downloaded"}});
    auto text = _catalog.LoadBuiltIn<engine::TextAsset>("Batch/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "echo hello\n");
    auto popup = _catalog.LoadBuiltIn<ViewTemplate>("UI/RewardPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RootName(), "RewardPopup");

    // A missing built-in gives null and logs an error, where an asynchronous load would give a
    // failed operation.
    EXPECT_EQ(_catalog.LoadBuiltIn<ViewTemplate>("UI/Missing"), nullptr);
    EXPECT_TRUE(_log.HasError("built-in view template 'UI/Missing' not found (views/UI/Missing.json"));
    EXPECT_EQ(_catalog.LoadBuiltIn<engine::TextAsset>("Batch/none"), nullptr);
    EXPECT_TRUE(_log.HasError("built-in text 'Batch/none' not found"));
}

TEST_F(AssetCatalogTest, AllBuiltInTextsOfAFolderComeInPathOrder) {
    auto texts = _catalog.LoadBuiltInTexts("Lang");
    ASSERT_EQ(texts.size(), 2u);
    // Subfolders are included. "Lang/Sub/ko.json" precedes "Lang/en.json" because an upper-case S
    // sorts before a lower-case e.
    EXPECT_EQ(texts[0]->Address, "Lang/Sub/ko.json");
    EXPECT_EQ(texts[0]->Text, R"({"b": "B"})");
    EXPECT_EQ(texts[1]->Address, "Lang/en.json");
    // A folder that does not exist and one reached through ".." both give an empty list.
    EXPECT_TRUE(_catalog.LoadBuiltInTexts("Nothing").empty());
    EXPECT_TRUE(_catalog.LoadBuiltInTexts("../views").empty());
}

TEST_F(AssetCatalogTest, DownloadedLabelFilesComeBeforeTheAssetFolder) {
    CacheLabel("default", {{"views/Badge.json", R"({"components": {"TestBadge": {"count": 70}}})"},
                           {"Resources/Batch/hello.txt", "downloaded"}});
    auto initialized = _catalog.InitializeAsync();
    EXPECT_FALSE(initialized.IsDone());
    RunFrame();
    ASSERT_TRUE(initialized.Succeeded());
    EXPECT_TRUE(_catalog.IsInitialized());

    auto badge = _catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab");
    auto text = _catalog.LoadAssetAsync<engine::TextAsset>("Resources/Batch/hello");
    auto popup = _catalog.LoadAssetAsync<ViewTemplate>("UI/RewardPopup.prefab"); // only in the asset folder
    RunFrame();
    ASSERT_TRUE(badge.Succeeded()) << badge.ErrorText();
    // The cached template says 70 where the one in the asset folder says 7, so the number tells
    // which file was read.
    EXPECT_EQ(badge.Result()->RootPrototype<Badge>()->Count, 70);
    EXPECT_EQ(text.Result()->Text, "downloaded");
    EXPECT_TRUE(popup.Succeeded());
}

TEST_F(AssetCatalogTest, ACachedFileWithoutItsListingEntryIsNotUsed) {
    // Written without CacheLabel, because here the file must be present while the listing stays
    // empty. The load then falls back to the asset folder and its count of 7.
    _temp.Write("cache/default/files/views/Badge.json", R"({"components": {"TestBadge": {"count": 70}}})");
    _temp.Write("cache/default/catalog.json", R"({"files": []})");
    auto badge = _catalog.LoadAssetAsync<ViewTemplate>("Badge.prefab");
    RunFrame();
    ASSERT_TRUE(badge.Succeeded());
    EXPECT_EQ(badge.Result()->RootPrototype<Badge>()->Count, 7);
}

TEST_F(AssetCatalogTest, InstantiateAsyncBuildsUnderItsParentInALaterFrame) {
    SceneObject* parent = SceneObject::Create("Anchor");
    auto op = _catalog.InstantiateAsync("Badge.prefab", parent);
    // Nothing is added to the parent within the call, so callers cannot use the new child until a
    // frame has run.
    EXPECT_EQ(parent->ChildCount(), 0);
    RunFrame();
    ASSERT_TRUE(op.Succeeded()) << op.ErrorText();
    SceneObject* made = op.Result().Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), parent);
    // The template's reference must lead to the icon inside this very copy, not to an object of
    // the template or of another instance.
    EXPECT_EQ(made->GetComponent<Badge>()->Target, made->Find("Icon"));

    auto again = _catalog.InstantiateAsync("Badge.prefab", parent);
    RunFrame();
    EXPECT_NE(again.Result().Get(), made);
    EXPECT_EQ(parent->ChildCount(), 2);

    // Takes one instance away and leaves its sibling. After the next frame the operation's result,
    // a handle to the object, tests false instead of pointing at a destroyed one.
    _catalog.ReleaseInstance(made);
    RunFrame();
    EXPECT_FALSE(op.Result());
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(AssetCatalogTest, InstantiateAsyncFailsWhenTheParentIsGone) {
    SceneObject* parent = SceneObject::Create("Anchor");
    auto op = _catalog.InstantiateAsync("Badge.prefab", parent);
    // The parent disappears between the request and the frame that builds the instance. The
    // operation then fails with an error of its own, and does not create the object without a
    // parent.
    engine::Object::DestroyImmediate(parent);
    auto missing = _catalog.InstantiateAsync("Nothing.prefab");
    RunFrame();
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(_log.HasError("'Badge.prefab' not instantiated: its parent was destroyed"));
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(_log.HasError("'Nothing.prefab' not found"));
}

TEST_F(AssetCatalogTest, WithoutAContentLocationNothingIsDownloadable) {
    // No content location is set, so both operations succeed with 0 instead of failing. They still
    // take a frame like any other operation, so callers need no special path.
    auto size = _catalog.GetDownloadSizeAsync("default");
    auto download = _catalog.DownloadDependenciesAsync("default");
    EXPECT_FALSE(size.IsDone());
    EXPECT_FALSE(download.IsDone());
    RunFrame();
    ASSERT_TRUE(size.Succeeded());
    EXPECT_EQ(size.Result(), 0);
    ASSERT_TRUE(download.Succeeded());
    EXPECT_EQ(download.Result(), 0);
}

TEST_F(AssetCatalogTest, ASceneLoadNeedsASceneManager) {
    auto op = _catalog.LoadSceneAsync("Lobby");
    // The error is logged within the call, before any frame. The status is read after one, as with
    // the other operations.
    EXPECT_TRUE(_log.HasError("Scene 'Lobby' cannot load: there is no scene manager"));
    RunFrame();
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Failed);
}

} // namespace
