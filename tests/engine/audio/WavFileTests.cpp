/*
 * Checks that WAV files turn into clips with the right name, length, rate and channel count, and
 * that unusable input gives an error result. The input files are written to a temporary folder
 * first, so the reader works on real bytes from disk. The last test uses no files: it moves a
 * clock by hand and compares the backend's record of started voices with the list of those
 * sounding now.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct WavCase {
    const char* Name;
    double Seconds;
    int Rate;
    int Channels;
};

class WavLength : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLength, ReadsTheLengthOfTheDataChunk) {
    const WavCase& c = GetParam();
    testsupport::TempFolder folder;
    auto file = testsupport::WriteSilentWav(folder / "Sound/Beep.wav", c.Seconds, c.Rate, c.Channels);
    auto clip = engine::ReadWavClip(file);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_EQ(clip.Value()->Name(), "Beep");
    // The writer rounds to whole frames, so the length may differ from the request by a fraction
    // of one frame; the tolerance is one frame, 1/8000 s at 8000 Hz.
    EXPECT_NEAR(clip.Value()->LengthAsDouble(), c.Seconds, 1.0 / c.Rate);
    EXPECT_EQ(clip.Value()->Frequency(), c.Rate);
    EXPECT_EQ(clip.Value()->Channels(), c.Channels);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLength,
                         ::testing::Values(WavCase{"HalfSecondMono", 0.5, 8000, 1},
                                           WavCase{"TwoSecondsStereo", 2.0, 22050, 2}, WavCase{"Empty", 0.0, 8000, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The file holds RIFF data under an .mp3 name, so a reader that chose by extension would fail
// here.
TEST(WavFile, ContentDecidesNotTheExtension) {
    testsupport::TempFolder folder;
    auto file = testsupport::WriteSilentWav(folder / "BGM/Track.mp3", 1.0);
    auto clip = engine::ReadWavClip(file);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_EQ(clip.Value()->Name(), "Track");
    EXPECT_NEAR(clip.Value()->Length(), 1.0f, 1e-3f);
}

TEST(WavFile, RejectsMissingForeignAndTruncatedFiles) {
    testsupport::TempFolder folder;
    EXPECT_FALSE(engine::ReadWavClip(folder / "none.wav").Ok());
    auto text = folder.Write("text.wav", "this is not a sound file at all");
    EXPECT_NE(engine::ReadWavClip(text).ErrorText().find("not a WAVE"), std::string::npos);
    // A header without its data chunk.
    auto whole = testsupport::WriteSilentWav(folder / "whole.wav", 0.1);
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // In the written layout the fmt body covers bytes 20 to 35 and the data tag starts at 36, so
    // 30 bytes end inside the fmt body.
    auto cut = folder.Write("cut.wav", bytes.substr(0, 30));
    EXPECT_FALSE(engine::ReadWavClip(cut).Ok());
}

TEST(SilentAudioRecord, KeepsEveryStartedVoiceAndWhatSoundsNow) {
    double now = 0;
    engine::WavSilentAudioBackend backend([&] { return now; });
    auto shortClip = std::make_shared<engine::AudioClip>("short", 0.5);
    auto longClip = std::make_shared<engine::AudioClip>("long", 2.0);
    const int a = backend.Play(shortClip, 1.0f, false);
    const int b = backend.Play(longClip, 0.5f, false);
    backend.SetVolume(b, 0.25f);
    ASSERT_EQ(backend.Played().size(), 2u);
    EXPECT_EQ(backend.Played()[0].Voice, a);
    EXPECT_EQ(backend.Played()[1].Clip, "long");
    // Played keeps the volume the voice started with, 0.5, while Heard further down reports the
    // current 0.25 set through SetVolume.
    EXPECT_EQ(backend.Played()[1].Volume, 0.5f);
    ASSERT_EQ(backend.Heard().size(), 2u);
    now = 1.0;
    auto heard = backend.Heard();
    ASSERT_EQ(heard.size(), 1u); // the short clip has ended
    EXPECT_EQ(heard[0].Clip, "long");
    EXPECT_EQ(heard[0].Volume, 0.25f);
    EXPECT_NEAR(heard[0].Position, 1.0, 1e-9);
    // A paused voice leaves Heard, but its start still counts in PlayCount.
    backend.SetPaused(b, true);
    EXPECT_TRUE(backend.Heard().empty());
    EXPECT_EQ(backend.PlayCount("long"), 1);
    EXPECT_EQ(backend.PlayCount("other"), 0);
}

} // namespace
