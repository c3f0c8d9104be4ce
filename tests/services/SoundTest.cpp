/*
 * Exercises the sound services by playing effects through a SoundManager and reading back
 * AudioSystem's log of started clips. The fixture builds settings, clips and a source template by
 * hand, installs the manager as the shared instance and runs one frame so that its pool is filled.
 * The tests then alternate Play with Frames, because a type starts at most once per frame and lent
 * sources come back only as time passes. The last two tests swap the hand-made setup for content:
 * one writes scenes and prefabs to a scratch folder, the other reads the game's own assets.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/assets/SceneManager.h"
#include "ServicesFixture.h"
#include "services/SoundButton.h"
#include "services/SoundEffectPlayer.h"
#include "services/SoundManager.h"
#include "services/SoundManagerLoader.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using Type = SoundEffectType;

namespace {

// Owns the clips and settings that the manager works on, so both must outlive the manager's use of
// them.
class SoundTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AudioModule::Register();
        AudioModule::Install(true);
        AudioSystem::ClearPlayedLog();
        // Clip names double as identifiers: index 0 is A, 1 is B and 2 is C, and the played log is
        // compared against these names.
        for (const char* name : {"A", "B", "C"}) clips.push_back(AudioClip::FromPreset(SynthPreset::Pop, name));
        settings = std::make_unique<SoundManagerSettings>();
        // Seconds a source stays lent. Frames advance by 0.02 s, so 0.1 s is five frames.
        settings->delayMuteModifier = 0.1f;
        // Three shapes of entry: several clips to choose from, a single clip, and an entry with
        // none. Types not listed here, such as star_appear, have no entry at all.
        settings->soundEffects.push_back(Effect(Type::coin_found, {0, 1, 2}));
        settings->soundEffects.push_back(Effect(Type::button_click, {0}));
        settings->soundEffects.push_back(Effect(Type::error, {}));
        sourceTemplate = GameObject::CreateDetached("EffectSource");
        sourceTemplate->AddComponent<AudioSource>()->playOnAwake = false;

        GameObject* go = GameObject::Create("SoundManager");
        manager = go->AddComponent<SoundManager>();
        // The manager gets a plain pointer, so a test can change settings later and the next sound
        // uses the new value.
        manager->settings = settings.get();
        manager->effectSourceTemplate = sourceTemplate;
        SoundManager::SetInstance(manager);
        Frames(1);  // the manager starts and fills its pool
    }
    void TearDown() override {
        // The shared instance is cleared first, so nothing reaches the manager through it during
        // teardown. Settings and clips go last because the manager and the effect entries refer to
        // them without owning them.
        SoundManager::SetInstance(nullptr);
        AudioSystem::Shutdown();
        ServicesFixture::TearDown();
        settings.reset();
        clips.clear();
    }

    // Builds an entry from indexes into clips. The indexes are not range-checked, and clips must
    // already be filled.
    SoundManagerSettings::SoundEffect Effect(Type type, std::vector<int> clipIndexes) {
        SoundManagerSettings::SoundEffect e;
        e.effectKey = SoundEffectTypeName(type);
        e.effectType = type;
        for (int i : clipIndexes) e.audioClips.emplace_back(clips[static_cast<size_t>(i)].get());
        return e;
    }
    // Names of the started clips in the order they began, since the log was last cleared.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& record : AudioSystem::PlayedLog()) names.push_back(record.clip);
        return names;
    }
    void Play(Type type, bool random = false) { manager->PlaySoundAtPosition(Vector3{1, 2, 3}, type, random); }

    std::vector<std::unique_ptr<AudioClip>> clips;
    std::unique_ptr<SoundManagerSettings> settings;
    GameObject* sourceTemplate = nullptr;
    SoundManager* manager = nullptr;
};

// Three calls in one frame give two starts, as the second coin_found is dropped. After a frame
// coin_found plays again, so B and C together count 2. A is left out of that sum because
// button_click plays it.
TEST_F(SoundTest, AnEffectStartsOncePerFrame) {
    ASSERT_EQ(manager->PoolSize(), SoundManager::EFFECTS_BUFFER_SIZE);
    Play(Type::coin_found);
    Play(Type::coin_found);
    Play(Type::button_click);  // another type is not held back
    EXPECT_EQ(Played().size(), 2u);
    Frames(1);
    Play(Type::coin_found);
    EXPECT_EQ(AudioSystem::CountPlayed("B") + AudioSystem::CountPlayed("C"), 2);
}

TEST_F(SoundTest, SequentialClipsStartWithTheSecondAndCycle) {
    for (int i = 0; i < 5; ++i) {
        Play(Type::coin_found);
        // Without a frame between the calls, the once-per-frame rule would drop all but the first.
        Frames(1);
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{"B", "C", "A", "B", "C"}));
}

// Order within a pass is free, so sets are compared. Three plays can only yield three different
// names if none repeats, and a repeat such as A, C, A would leave B out.
TEST_F(SoundTest, RandomClipsPlayEachOnceBeforeAnyRepeats) {
    for (int pass = 0; pass < 3; ++pass) {
        AudioSystem::ClearPlayedLog();
        for (int i = 0; i < 3; ++i) {
            Play(Type::coin_found, true);
            Frames(1);
        }
        auto names = Played();
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"A", "B", "C"}));
    }
}

TEST_F(SoundTest, SourcesAreLentForTheDelayAndPlayAtTheEffectsPosition) {
    Play(Type::coin_found);
    // One source has left the idle list while the pool itself keeps its size.
    EXPECT_EQ(manager->IdleCount(), SoundManager::EFFECTS_BUFFER_SIZE - 1);
    ASSERT_EQ(AudioSystem::PlayedLog().size(), 1u);
    EXPECT_EQ(AudioSystem::PlayedLog().back().source, "EffectSource");
    // A reference into the manager's lent list, so it is read here, before the frames that hand
    // the source back.
    const SoundManager::SoundElement& lent = manager->LentSounds().front();
    EXPECT_EQ(lent.audioSource->transform()->position(), (Vector3{1, 2, 3}));
    Frames(4);  // 0.08 s of the 0.1 s
    EXPECT_EQ(manager->IdleCount(), SoundManager::EFFECTS_BUFFER_SIZE - 1);
    // The fifth frame reaches 0.1 s and the source is idle again.
    Frames(1);
    EXPECT_EQ(manager->IdleCount(), SoundManager::EFFECTS_BUFFER_SIZE);
}

// Sound off means volume 0, not a skipped effect: the source is still lent and the start is still
// logged.
TEST_F(SoundTest, WithSoundOffEffectsTakeASourceAndPlaySilently) {
    manager->TurnSoundOn(false);
    EXPECT_FALSE(manager->IsSoundOn());
    EXPECT_EQ(store->GetInt(SoundManager::SOUND_KEY), 0);
    EXPECT_EQ(store->SaveCount(), 0) << "the switch is written, not flushed";
    EXPECT_EQ(manager->GetMasterVolume(), 0.0f);
    Play(Type::coin_found);
    EXPECT_EQ(manager->IdleCount(), SoundManager::EFFECTS_BUFFER_SIZE - 1);
    ASSERT_EQ(AudioSystem::PlayedLog().size(), 1u);
    EXPECT_EQ(AudioSystem::PlayedLog().back().volume, 0.0f);

    manager->TurnSoundOn(true);
    // Moves to a new frame, as coin_found has already started in this one.
    Frames(1);
    Play(Type::coin_found);
    EXPECT_EQ(AudioSystem::PlayedLog().back().volume, 1.0f);
}

TEST_F(SoundTest, OnlyAStoredOneTurnsSoundOn) {
    store->SetInt(SoundManager::SOUND_KEY, 7);
    manager->TurnSoundOn(true);  // marks the cached switch stale
    // Overwrites what TurnSoundOn has just stored, so the next IsSoundOn reads 7 and must not take
    // it for on.
    store->SetInt(SoundManager::SOUND_KEY, 7);
    EXPECT_FALSE(manager->IsSoundOn());
}

TEST_F(SoundTest, ThePoolGrowsByABlockWhenEverySourceIsLent) {
    // The 32 plays below span 32 x 0.02 = 0.64 s, so with a 1 s delay not even the first source is
    // back when the last one is taken.
    settings->delayMuteModifier = 1.0f;
    for (int i = 0; i < SoundManager::EFFECTS_BUFFER_SIZE; ++i) {
        Play(Type::coin_found);
        Frames(1);
    }
    EXPECT_EQ(manager->PoolSize(), 32);
    EXPECT_EQ(manager->IdleCount(), 0);
    // The 33rd sound finds no idle source, so the pool gains another 32 and the sound still plays.
    Play(Type::coin_found);
    EXPECT_EQ(manager->PoolSize(), 64);
    EXPECT_EQ(AudioSystem::PlayedLog().size(), 33u);
}

TEST_F(SoundTest, TypesWithoutSoundsLogAndTakeNothing) {
    // Must exist before the plays, as it is what records their errors.
    LogCapture capture;
    Play(Type::star_appear);
    EXPECT_TRUE(capture.ContainsError("SoundManager: sound not found for effectType: star_appear"));
    Play(Type::error);  // an entry without clips
    EXPECT_TRUE(capture.ContainsError("SoundManager: no clips for effectType: error"));
    Play(Type::none);
    EXPECT_EQ(capture.ErrorCount(), 2u) << "none is silently ignored";
    // Neither kind of failure may lend a source or grow the pool.
    EXPECT_EQ(manager->PoolSize(), SoundManager::EFFECTS_BUFFER_SIZE);
    EXPECT_EQ(manager->IdleCount(), SoundManager::EFFECTS_BUFFER_SIZE);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, PlayersAndButtonsAskTheManager) {
    GameObject* go = GameObject::Create("Player");
    auto* player = go->AddComponent<SoundEffectPlayer>();
    player->soundType = Type::button_click;
    player->delay = 0.1f;
    player->playOnEnable = false;
    player->PlaySound();
    // 0.08 s is still short of the 0.1 s delay. Two more frames make 0.12 s, past it with a frame
    // to spare.
    Frames(4);
    EXPECT_TRUE(Played().empty());
    Frames(2);
    EXPECT_EQ(Played().size(), 1u);

    auto* button = GameObject::Create("Button")->AddComponent<SoundButton>();
    Frames(1);
    button->PlayUpSound();  // none by default
    button->PlayDownSound();
    // The player's sound plus the button's down sound. The up sound adds nothing.
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundTest, TheLoaderMakesOneManagerThatOutlivesSceneLoads) {
    // Removes the fixture's manager so that the loader finds none. The frame lets the destruction
    // take effect, and the manager field must not be used after it.
    SoundManager::SetInstance(nullptr);
    Object::Destroy(manager->gameObject());
    Frames(1);

    // A manager template and a scene to move to, in a content folder of their own.
    std::filesystem::create_directories(scratch / "scenes");
    WriteScratch("scenes/Next.json", R"({ "objects": [ { "name": "Loader", "components": [
        { "type": "SoundManagerLoader", "soundManagerTemplate": "prefab:TestSoundManager" } ] } ] })");
    std::filesystem::create_directories(scratch / "prefabs");
    WriteScratch("prefabs/TestSoundManager.json", R"({ "name": "SoundManager", "components": [
        { "type": "SoundManager", "effectSourceTemplate": "prefab:TestSource" } ] })");
    WriteScratch("prefabs/TestSource.json", R"({ "name": "Source", "components": [
        { "type": "AudioSource", "playOnAwake": false } ] })");
    Assets::SetRoot(scratch.string());

    ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
    // The loader does its work once the scene has run a frame.
    Frames(1);
    ASSERT_TRUE(SoundManager::IsExists());
    SoundManager* first = SoundManager::Instance();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));  // a second loader
    Frames(1);
    // The second loader must keep the existing manager. The unchanged pool size shows that it was
    // not filled a second time.
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(first->PoolSize(), SoundManager::EFFECTS_BUFFER_SIZE);
}

// The game's own sound content: every effect type has at least one clip,
// and every clip is a real sound.
TEST_F(SoundTest, EveryEffectTypeHasSynthesizedClips) {
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    // Loading must add no content errors, so the count is compared with this starting value at the
    // end.
    size_t errorsBefore = ContentLoader::ErrorCount();
    auto* gameSettings = Assets::Load<SoundManagerSettings>("SoundManagerSettings");
    ASSERT_NE(gameSettings, nullptr);
    EXPECT_GT(gameSettings->delayMuteModifier, 0.0f);
    std::map<Type, const SoundManagerSettings::SoundEffect*> byType;
    // emplace keeps the first entry when a type is listed twice.
    for (const auto& effect : gameSettings->soundEffects) byType.emplace(effect.effectType, &effect);
    // Walks the numeric values from 0 to star_appear, so a type numbered beyond star_appear is not
    // checked unless this bound moves.
    for (int value = 0; value <= static_cast<int>(Type::star_appear); ++value) {
        auto type = static_cast<Type>(value);
        auto it = byType.find(type);
        if (it == byType.end()) {
            // Records the failure and goes on, so one run lists all types without a sound.
            ADD_FAILURE() << "no sound for " << SoundEffectTypeName(type);
            continue;
        }
        EXPECT_EQ(it->second->effectKey, SoundEffectTypeName(type));
        EXPECT_FALSE(it->second->audioClips.empty()) << SoundEffectTypeName(type);
        for (const auto& clip : it->second->audioClips) {
            // Has to stop the test, because the clip is dereferenced next.
            ASSERT_TRUE(clip) << SoundEffectTypeName(type) << " refers to a missing clip";
            // rfind with position 0 matches only at the start, so this is a prefix test: a clip's
            // name must begin with its effect type's name.
            EXPECT_EQ(clip->name().rfind(SoundEffectTypeName(type), 0), 0u) << clip->name();
            EXPECT_GT(clip->length(), 0.005f) << clip->name();
            EXPECT_LT(clip->length(), 2.0f) << clip->name();
        }
    }
    EXPECT_EQ(ContentLoader::ErrorCount(), errorsBefore);
    ASSERT_NE(Assets::LoadPrefab("SoundManager"), nullptr);
    EXPECT_NE(Assets::LoadPrefab("SoundManager")->GetComponent<SoundManager>()->effectSourceTemplate.get(), nullptr);
}

}  // namespace
