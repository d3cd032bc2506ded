// Sharing saves what the window shows to the player's Pictures folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/engine.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/camera.h"
#include "framework/event_dispatcher.h"
#include "framework/message_box.h"
#include "framework/screenshot_share.h"
#include "support/scoped_temp_dir.h"

namespace fs = std::filesystem;
using framework::ScreenshotShare;

namespace {

// Feeds the lookup invented environments and real files in a temporary folder, from the strongest
// source to the weakest: the variable, the user-dirs file of XDG_CONFIG_HOME, the one under
// ~/.config, then Pictures in the home folder. Without HOME or any of the others there is no
// folder at all.
TEST(PicturesFolder, TheXdgPicturesFolderElseTheHomeFolders) {
    test_support::ScopedTempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home / ".config");
    fs::create_directories(dir.path() / "config");
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before a lookup reads it.
    auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    // The reader has to skip the comment and the desktop entry, and replace $HOME with the home
    // folder of the case, giving home / "Bilder". The other file below holds an absolute path, so
    // the result tells which of the two was read.
    write(dir.path() / "config" / "user-dirs.dirs",
          "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    write(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
    const std::string homeText = home.string(), configText = (dir.path() / "config").string();
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::optional<fs::path> folder;
    };
    // The second case sets a relative path and a config folder together, so ignoring the variable
    // has to continue with the next source and not give up. The "bare" home is never created, so
    // the folder need not exist to be returned.
    const Case cases[] = {
        {"the variable itself",
         {{"HOME", homeText}, {"XDG_PICTURES_DIR", "/data/pics"}},
         "/data/pics"},
        {"a relative variable is ignored",
         {{"HOME", homeText}, {"XDG_PICTURES_DIR", "pics"}, {"XDG_CONFIG_HOME", configText}},
         home / "Bilder"},
        {"user-dirs.dirs of XDG_CONFIG_HOME",
         {{"HOME", homeText}, {"XDG_CONFIG_HOME", configText}},
         home / "Bilder"},
        {"user-dirs.dirs of ~/.config", {{"HOME", homeText}}, "/srv/shots"},
        {"no user-dirs.dirs",
         {{"HOME", (dir.path() / "bare").string()}},
         dir.path() / "bare" / "Pictures"},
        {"no home", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands in for getenv: null for an unset name, otherwise a pointer into the case's own
        // map, which stays valid through the call.
        const auto env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ScreenshotShare::PicturesFolder(env), c.folder);
    }
}

TEST(PicturesFolder, FileNamesCarryTheTimeAndNeverReplaceAPicture) {
    test_support::ScopedTempDir dir;
    // One time is used for both calls, so the second name would equal the first if existing files
    // were not looked at.
    const auto now = std::chrono::system_clock::now();
    const fs::path first = ScreenshotShare::NextFile(dir.path(), now);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.filename().string().rfind("brindle-", 0), 0u);
    EXPECT_EQ(first.extension(), ".png");
    // Creating the file is what makes the name taken. The second call then puts "-1" before the
    // extension.
    std::ofstream(first) << "taken";
    const fs::path second = ScreenshotShare::NextFile(dir.path(), now);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-1");
}

// Toasts as the player would read them.
class ToastLog : public framework::MessageBox {
  public:
    // Dialogs are dropped and their callbacks never called, since the tests look at toasts alone.
    void Show(std::string, std::string, framework::PopupType, std::function<void()>,
              std::function<void()>) override {}
    void ShowToastMessage(std::string content, framework::ToastLength) override {
        toasts.push_back(std::move(content));
    }
    std::vector<std::string> toasts;
};

class ScreenshotShareTest : public testing::Test {
  protected:
    // The display is made once for the whole suite and shared by its tests, then deleted after the
    // last one.
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }
    void SetUp() override {
        // The old value is copied at once, because the setenv call below may invalidate the
        // pointer that getenv returned. An unset variable is remembered as nullopt so that it can
        // be unset again.
        const char* old = std::getenv("XDG_PICTURES_DIR");
        oldPictures = old ? std::optional<std::string>(old) : std::nullopt;
        // Sends the pictures into the temporary folder instead of the player's own. "Shots" is not
        // created here, so a test can tell whether sharing made it.
        setenv("XDG_PICTURES_DIR", (dir.path() / "Shots").c_str(), 1);
        framework::MessageBox::Provide(toasts);
    }
    void TearDown() override {
        // Withdrawn before the fixture's members are destroyed, so that the message box in use
        // does not refer to a dead object.
        framework::MessageBox::Withdraw(toasts);
        if (oldPictures)
            setenv("XDG_PICTURES_DIR", oldPictures->c_str(), 1);
        else
            unsetenv("XDG_PICTURES_DIR");
    }
    // Runs one share to its end and returns how many success events it posted. Both outcomes go
    // through here, as a share that fails later is still accepted at the start.
    int Shares(engine::Engine& engine) {
        int shares = 0;
        framework::EventDispatcher::GetOrCreate()
            .RegisterListener<framework::EventID::ShareFacebookSuccess>(nullptr,
                                                                        [&shares] { ++shares; });
        EXPECT_TRUE(ScreenshotShare::Share(engine.ActiveScene()));
        // No frame has run yet, so the first share is still in progress and a second one is
        // refused.
        EXPECT_FALSE(ScreenshotShare::Share(engine.ActiveScene())) << "one at a time";
        // The share is finished during later frames. The limit of 200 turns one that never ends
        // into a failed check instead of a hanging test.
        for (int i = 0; i < 200 && ScreenshotShare::IsSharing(); ++i) engine.RunFrames(1);
        EXPECT_FALSE(ScreenshotShare::IsSharing());
        return shares;
    }

    static inline testing_support::TestDisplay* display = nullptr;
    test_support::ScopedTempDir dir;
    std::optional<std::string> oldPictures;
    ToastLog toasts;
};

TEST_F(ScreenshotShareTest, TheWindowIsSavedAsAPictureAndTheToastNamesIt) {
    // A machine that cannot provide a display skips this test with the reason.
    if (!display->Ok()) GTEST_SKIP() << display->Reason();
    engine::Engine engine(engine::EngineConfig{false, 1, 8});
    engine::WindowSettings ws;
    // Frames need not wait for the display's refresh, which matters when many are run.
    ws.vsync = false;
    engine.AddModule<engine::WindowModule>(ws);
    engine.ActiveScene().CreateObject("Camera").AddComponent<engine::Camera>();
    // Draws a frame before sharing, so the window already shows something when it is saved.
    engine.RunFrames(1);
    EXPECT_EQ(Shares(engine), 1) << "a saved picture counts as a share";

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(dir.path() / "Shots"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    std::ifstream png(saved[0], std::ios::binary);
    // A PNG file begins with eight fixed bytes, of which the second to fourth spell "PNG". The
    // array starts zeroed, so a file that is too short fails the comparison.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    ASSERT_EQ(toasts.toasts.size(), 1u);
    // The toast gives the folder's last name and the file name, not the full path.
    EXPECT_EQ(toasts.toasts[0], "Screenshot saved to Shots: " + saved[0].filename().string());
    engine.ActiveScene().Clear();
}

TEST_F(ScreenshotShareTest, WithoutAWindowTheFailureIsSaidAndNothingCounts) {
    engine::Engine engine(engine::EngineConfig{true, 1, 8});
    // Share still returns true here; the failure comes out while frames run, as a toast and
    // without a success event.
    EXPECT_EQ(Shares(engine), 0);
    EXPECT_EQ(toasts.toasts, std::vector<std::string>{"The screenshot could not be saved."});
    // A failed share must not leave an empty folder behind.
    EXPECT_FALSE(fs::exists(dir.path() / "Shots"));
    engine.ActiveScene().Clear();
}

}  // namespace
