// The art library and the sound module read files only through Resources: a path that leaves
// the resource root names nothing, even when the file it points at exists.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/wav_fixture.h"
#include "engine/render/art_library.h"
#include "support/scoped_temp_dir.h"

namespace {

using namespace engine;

TEST(ContentPaths, ArtAndSoundStayInsideTheRoot) {
    test_support::ScopedTempDir dir;
    const auto root = dir.path() / "resources";
    std::filesystem::create_directories(root / "Art");
    std::filesystem::create_directories(root / "Sound");
    const std::string square =
        R"({"pixelsPerUnit": 10, "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ff0000"}]})";
    std::ofstream(root / "Art/square.json") << square;
    std::ofstream(dir.path() / "outside.json") << square;
    testing_support::WriteWav(root / "Sound/beep.wav", 0.1);
    testing_support::WriteWav(dir.path() / "outside.wav", 0.1);

    ArtLibrary art(root);
    EXPECT_NE(art.Load("Art/square"), nullptr);
    for (const char* path : {"../outside", "Art/../../outside", "/tmp/outside", "Art\\square"})
        EXPECT_EQ(art.Load(path), nullptr) << path;

    AudioModule audio(std::make_unique<NullAudioBackend>(), root);
    EXPECT_NE(audio.LoadClip("Sound/beep"), nullptr);
    for (const char* path : {"../outside", "Sound/../../outside", "Sound\\beep"})
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
}

}  // namespace
