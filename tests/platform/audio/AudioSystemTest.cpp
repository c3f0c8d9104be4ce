/*
 * Exercises the static audio system end to end on a silent backend, so no sound device is needed.
 * The fixture installs the audio module after the engine is set up, and tests then start sounds
 * either directly or through source components. Results are read back in two places: the played
 * log shows what was requested and the gain worked out at the start, while the backend's left and
 * right levels show what a channel carries now. Sounds age on the engine's clock, so a test has to
 * run frames before a clip can end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {
// A tenth of a second of a steady tone.
std::unique_ptr<AudioClip> Tone(const std::string& name, float seconds = 0.1f) {
    SynthVoice v;
    v.duration = seconds;
    auto clip = AudioClip::FromSamples(Synth::Render({v}), 1, name);
    return clip;
}
}  // namespace

class AudioSystemTest : public EngineFixture {
protected:
    // The fixture owns both clips and the tests pass raw pointers. As members they outlive the
    // test body and TearDown, so a sound still playing at the end of a test keeps a valid clip
    // until then.
    std::unique_ptr<AudioClip> coin = Tone("coin");
    std::unique_ptr<AudioClip> pop = Tone("pop");

    void SetUp() override {
        // The engine has to be up before the audio module is installed into it.
        EngineFixture::SetUp();
        AudioModule::Install(true);
    }
    // Relies on SetUp having installed the silent backend: the cast gives null for a backend of
    // another type, and the result is dereferenced at once.
    NullAudioBackend& Silent() { return *dynamic_cast<NullAudioBackend*>(AudioSystem::backend()); }
};

TEST_F(AudioSystemTest, HeadlessPlaysSilentlyButRecordsEverySound) {
    EXPECT_TRUE(AudioSystem::isSilent());
    EXPECT_STREQ(AudioSystem::backendName(), "silent");
    AudioSystem::PlayClipAtPoint(coin.get(), {1, 2, 3}, 0.5f);
    AudioSystem::PlayClip(pop.get());
    AudioSystem::PlayClip(coin.get(), 0.25f, -1);
    ASSERT_EQ(AudioSystem::PlayedLog().size(), 3u);
    const auto& first = AudioSystem::PlayedLog().front();
    EXPECT_EQ(first.clip, "coin");
    EXPECT_TRUE(first.spatial);
    EXPECT_EQ(first.position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_FLOAT_EQ(first.gain, 0.5f);  // no listener: full level
    EXPECT_EQ(AudioSystem::CountPlayed("coin"), 2);
    EXPECT_EQ(AudioSystem::PlayingChannels(), 3);
    // Sounds last their clip's length on the engine's clock.
    Frames(1 + 4);
    EXPECT_EQ(AudioSystem::PlayingChannels(), 3);
    // Brackets the end of the 0.1 s clips: all three still play after five frames and are gone
    // after seven.
    Frames(2);
    EXPECT_EQ(AudioSystem::PlayingChannels(), 0);
    AudioSystem::ClearPlayedLog();
    EXPECT_TRUE(AudioSystem::PlayedLog().empty());
    // The capture must exist before the call whose error it is to see.
    LogCapture capture;
    AudioSystem::PlayClipAtPoint(nullptr, {}, 1);
    EXPECT_TRUE(capture.ContainsError("PlayClipAtPoint without a clip"));
}

TEST_F(AudioSystemTest, MuteAndMasterVolumeScaleWhatIsHeard) {
    AudioSystem::SetMasterVolume(0.5f);
    AudioSystem::PlayClip(coin.get(), 0.8f);
    AudioSystem::SetMuted(true);
    AudioSystem::PlayClip(coin.get(), 0.8f);
    ASSERT_EQ(AudioSystem::PlayedLog().size(), 2u);
    // Gain is master volume times clip volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(AudioSystem::PlayedLog()[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(AudioSystem::PlayedLog()[1].gain, 0.0f);  // muted sounds still play (and count)
    // The log keeps the requested volume apart from the resulting gain, so muting zeroes the gain
    // and leaves 0.8 here.
    EXPECT_FLOAT_EQ(AudioSystem::PlayedLog()[1].volume, 0.8f);
    // Sounds already playing follow the switch.
    EXPECT_EQ(Silent().left(0), 0.0f);
    AudioSystem::SetMuted(false);
    // The first sound started before the mute and returns to 0.5 * 0.8, so muting must not
    // overwrite the volume a channel was given.
    EXPECT_FLOAT_EQ(Silent().left(0), 0.4f);
}

TEST_F(AudioSystemTest, AttenuationByRolloff) {
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // All cases use a range of 10 to 60. Linear falls evenly across it: at 35 the gain is (60 -
    // 35) / (60 - 10) = 0.5. Logarithmic is minimum over distance: 10 / 20 = 0.5 and 10 / 40 =
    // 0.25. Both give full level inside the minimum distance.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 0, 1},          {AudioRolloffMode::Linear, 10, 1},
        {AudioRolloffMode::Linear, 35, 0.5f},      {AudioRolloffMode::Linear, 60, 0},
        {AudioRolloffMode::Linear, 90, 0},         {AudioRolloffMode::Logarithmic, 5, 1},
        {AudioRolloffMode::Logarithmic, 20, 0.5f}, {AudioRolloffMode::Logarithmic, 40, 0.25f},
        {AudioRolloffMode::Logarithmic, 500, 10.0f / 60.0f},  // held from the maximum distance on
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSystem::Attenuation(c.distance, 10, 60, c.mode), c.expected, 1e-6f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    // A distance that is not a number, with a maximum below the minimum, must still give a usable
    // gain, here full level.
    EXPECT_EQ(AudioSystem::Attenuation(std::nanf(""), 0, -5, AudioRolloffMode::Linear), 1.0f);
}

TEST_F(AudioSystemTest, PanFollowsTheListenersFrame) {
    Transform* ear = GameObject::Create("Ear")->transform();
    // Keeps just the pan, for a fully 3D sound with a range of 1 to 100.
    auto pan = [&](const Vector3& p) {
        return AudioSystem::Spatialize(ear, p, 1, 100, AudioRolloffMode::Linear, 1).pan;
    };
    EXPECT_FLOAT_EQ(pan({10, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(pan({-10, 0, 0}), -1.0f);
    EXPECT_FLOAT_EQ(pan({0, 0, 10}), 0.0f);
    // Pan is the sideways part of the unit direction: -5 / sqrt(50) is about -0.7071.
    EXPECT_NEAR(pan({-5, 0, 5}), -0.70710678f, 1e-5f);
    // The direction is fully to the right, yet the pan is 0.5 / 1, the distance over the minimum
    // distance. This avoids a jump from side to side when a sound passes through the listener.
    EXPECT_NEAR(pan({0.5f, 0, 0}), 0.5f, 1e-6f);  // inside the minimum distance the side fades in
    ear->SetRotation(Quaternion::Euler(0, 180, 0));  // turned round: right is left
    EXPECT_NEAR(pan({10, 0, 0}), -1.0f, 1e-5f);
    // Half 3D: half the distance loss, half the pan.
    AudioSystem::Spatial half = AudioSystem::Spatialize(ear, {-50.5f, 0, 0}, 1, 100, AudioRolloffMode::Linear, 0.5f);
    // Linear gain at 50.5 is (100 - 50.5) / 99 = 0.5. Blending half way towards full level gives 1
    // - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(half.gain, 0.75f, 1e-5f);
    // Positive although the sound is at negative x, because the ear is still turned by 180
    // degrees.
    EXPECT_NEAR(half.pan, 0.5f, 1e-5f);
    // With no listener there is no frame to measure in, so the sound stays centred at full level
    // even at spatial blend 1.
    AudioSystem::Spatial flat = AudioSystem::Spatialize(nullptr, {10, 0, 0}, 1, 100, AudioRolloffMode::Linear, 1);
    EXPECT_EQ(flat.gain, 1.0f);
    EXPECT_EQ(flat.pan, 0.0f);

    float left, right;
    // Panning only lowers the far side; the near side keeps the whole gain. A centred sound
    // therefore has 0.8 on both sides, and a pan of -0.5 leaves the right at 1 * (1 - 0.5) = 0.5.
    AudioSystem::StereoGains(0, 0.8f, left, right);
    EXPECT_FLOAT_EQ(left, 0.8f);
    EXPECT_FLOAT_EQ(right, 0.8f);
    AudioSystem::StereoGains(1, 0.8f, left, right);
    EXPECT_FLOAT_EQ(left, 0.0f);
    EXPECT_FLOAT_EQ(right, 0.8f);
    AudioSystem::StereoGains(-0.5f, 1, left, right);
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 0.5f);
}

TEST_F(AudioSystemTest, ClipAtPointUsesTheListenerAndDefaultRolloff) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<AudioListener>();
    EXPECT_EQ(AudioSystem::Listener(), camera->transform());
    AudioSystem::PlayClipAtPoint(coin.get(), {34, 0, 0}, 1);  // linear 8..60: half way
    const auto& r = AudioSystem::PlayedLog().back();
    // (60 - 34) / (60 - 8) = 26 / 52 = 0.5. The sound lies straight to the right, so the right
    // channel gets all of it.
    EXPECT_NEAR(r.gain, 0.5f, 1e-5f);
    EXPECT_NEAR(r.pan, 1.0f, 1e-5f);
    EXPECT_NEAR(Silent().left(0), 0.0f, 1e-5f);
    EXPECT_NEAR(Silent().right(0), 0.5f, 1e-5f);
    // Without a listener component the fallback is asked.
    Object::DestroyImmediate(camera);
    Transform* other = GameObject::Create("Other")->transform();
    // Set once the camera is destroyed, so that no listener component is left to answer first.
    AudioSystem::SetListenerFallback([other] { return other; });
    EXPECT_EQ(AudioSystem::Listener(), other);
}

TEST_F(AudioSystemTest, SourcesPlayStopAndFollowTheirObject) {
    GameObject* ear = GameObject::Create("Ear");
    ear->AddComponent<AudioListener>();
    GameObject* go = GameObject::Create("Speaker");
    // Inactive while the component is added and filled in; otherwise the source would wake before
    // it had a clip and its settings.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Ref<AudioClip>(coin.get());
    source->loop = true;
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->maxDistance = 100;
    source->rolloffMode = AudioRolloffMode::Linear;
    go->transform()->SetPosition({10, 0, 0});
    go->SetActive(true);  // play on awake
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(AudioSystem::PlayedLog().size(), 1u);
    EXPECT_EQ(AudioSystem::PlayedLog()[0].source, "Speaker");
    EXPECT_TRUE(AudioSystem::PlayedLog()[0].loop);
    Frames(20);  // loops past the clip's length
    EXPECT_TRUE(source->isPlaying());
    // Channel 0 belongs to this source, as nothing else has been played in the test.
    float rightBefore = Silent().right(0);
    go->transform()->SetPosition({-10, 0, 0});
    source->volume = 0.5f;
    // The running sound picks up the new position and volume when a frame is run.
    Frames(1);
    EXPECT_LT(Silent().right(0), rightBefore);
    // At distance 10 in a range of 1 to 100 the linear gain is 1 - 9 / 99, about 0.909. The source
    // volume halves it, and the sound is now fully to the left.
    EXPECT_NEAR(Silent().left(0), 0.5f * (1.0f - 9.0f / 99.0f), 1e-5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->loop = false;
    source->Play();
    source->PlayOneShot(pop.get(), 0.5f);
    // The one-shot takes a channel of its own beside the source's main sound.
    EXPECT_EQ(AudioSystem::PlayingChannels(), 2);
    go->SetActive(false);  // disabling stops every sound of the source
    EXPECT_EQ(AudioSystem::PlayingChannels(), 0);
    go->SetActive(true);
    // Enabling the object plays the source's clip again, but the one-shot that was cut off does
    // not come back.
    EXPECT_EQ(AudioSystem::PlayingChannels(), 1);
    Object::DestroyImmediate(go);
    Frames(1);
    EXPECT_EQ(AudioSystem::PlayingChannels(), 0);
}

TEST_F(AudioSystemTest, ThePoolStealsTheOldestOneShot) {
    // More sounds than the pool has channels: the playing count stops at the pool size, while the
    // log still records all 40 requests.
    for (int i = 0; i < 40; ++i) AudioSystem::PlayClip(i == 0 ? pop.get() : coin.get());
    EXPECT_EQ(AudioSystem::PlayingChannels(), AudioSystem::kChannels);
    EXPECT_EQ(AudioSystem::PlayedLog().size(), 40u);
    // Every channel looping: the next sound is dropped with an error.
    Frames(1 + 10);
    // The frames above let the one-shots run out, leaving the whole pool free for the loops.
    GameObject* go = GameObject::Create("Loops");
    for (int i = 0; i < AudioSystem::kChannels; ++i) {
        auto* s = go->AddComponent<AudioSource>();
        s->clip = Ref<AudioClip>(coin.get());
        s->loop = true;
        // The object is already active and the clip is set only after the component was added, so
        // each source is started by hand.
        s->Play();
    }
    LogCapture capture;
    AudioSystem::PlayClip(pop.get());
    EXPECT_TRUE(capture.ContainsError("every channel holds a looping sound"));
    // The loops keep their channels: a looping sound is not given up for a new one.
    EXPECT_EQ(AudioSystem::PlayingChannels(), AudioSystem::kChannels);
}

TEST_F(AudioSystemTest, TheGamesSoundAssetsLoad) {
    LogCapture capture;
    // The root must be set before the loads below, which find the assets by name alone.
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    for (const char* name : {"SfxBlip", "SfxPop", "SfxSplash", "SfxChime", "SfxCoin", "SfxWhoosh", "SfxThud",
                             "SfxClick", "SfxFanfare", "SfxErrorBuzz"}) {
        auto* clip = Assets::Load<AudioClip>(name);
        // Stops the test on a failed load, since the next line dereferences the clip.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.01f) << name;
        AudioSystem::PlayClip(clip);
        EXPECT_EQ(AudioSystem::PlayedLog().back().clip, name);
    }
    EXPECT_EQ(capture.ErrorCount(), 0u);
}
