// The game in its window, read back as pictures: the running game from the command line,
// and the platform panels over it with their close buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/runtime.h"
#include "frontend/game_view/game_view.h"
#include "packages/ads/video_overlay.h"
#include "packages/hostbridge/service_page.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

using namespace frontend;
namespace fs = std::filesystem;

struct Rgba {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    const unsigned char* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

Rgba loadPng(const fs::path& file) {
    Rgba out;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return out;
    out.pixels.assign(data, data + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(data);
    return out;
}

bool nearWhite(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool buttonBlue(const unsigned char* p) { return p[2] > 170 && p[0] < 90 && p[1] > 90 && p[1] < 160; }

std::string run(const std::string& command) {
    std::string output;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return output;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
    pclose(p);
    return output;
}

struct Shot {
    Rgba picture;
    std::string log;
    bool skipped = false;
};

// Runs the game in a window for some frames of 1/60 s of game time and reads its last picture.
Shot playFrames(const std::string& scene, int frames) {
    fs::path dir = fs::temp_directory_path() / ("longhaul-window-" + std::to_string(::getpid()) + "-" + scene);
    fs::create_directories(dir);
    fs::path picture = dir / "shot.png";
    fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "longhaul";
    std::string driver = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    Shot shot;
    shot.log = run(driver + "'" + program.string() + "' --scene " + scene + " --frames " + std::to_string(frames) +
                   " --fixed-dt 0.0166667 --data-dir '" + dir.string() + "' --screenshot '" + picture.string() + "'");
    shot.skipped = shot.log.find("no window:") != std::string::npos;
    if (fs::exists(picture)) shot.picture = loadPng(picture);
    fs::remove_all(dir);
    return shot;
}

// Colours in 5 bits a channel over a sparse grid: one for a cleared picture, dozens for a scene.
size_t colourCount(const Rgba& shot) {
    std::set<unsigned> colours;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const unsigned char* p = shot.at(x, y);
            colours.insert(unsigned(p[0] >> 3) << 10 | unsigned(p[1] >> 3) << 5 | unsigned(p[2] >> 3));
        }
    return colours.size();
}

TEST(GameWindow, SampleSceneShowsTheWorldAndTheButtonLabel) {
    Shot run = playFrames("Sample", 45);
    if (run.skipped) GTEST_SKIP() << "no OpenGL window here: " << run.log;
    const Rgba& shot = run.picture;
    std::string output = run.log;
    ASSERT_EQ(shot.width, 1280) << output;
    ASSERT_EQ(shot.height, 720);

    // A real picture, not one cleared colour: sky, grass, road, the marker, the button.
    EXPECT_GT(colourCount(shot), 20u);
    const unsigned char* sky = shot.at(640, 20);
    EXPECT_GT(sky[2], sky[0]) << "the top of the picture is the hazy sky";

    // The button "加一" (240 x 80, 120 above the bottom centre): blue with white glyphs in it,
    // and no white glyph pixels outside the label's rectangle next to it.
    int blue = 0, white = 0, whiteBeside = 0;
    for (int y = 560; y < 640; ++y)
        for (int x = 520; x < 760; ++x) {
            blue += buttonBlue(shot.at(x, y));
            white += nearWhite(shot.at(x, y));
        }
    for (int y = 560; y < 640; ++y)
        for (int x = 780; x < 1000; ++x) whiteBeside += nearWhite(shot.at(x, y));
    EXPECT_GT(blue, 240 * 80 / 2);
    EXPECT_GT(white, 100) << "the label's Chinese glyphs";
    EXPECT_EQ(whiteBeside, 0);
    // The sample's scripted tap at frame 30 reached the button under the window's input.
    EXPECT_NE(output.find("counter 'Counter' is now 1"), std::string::npos) << output;
}

TEST(GameWindow, DrivingSceneStartsWithTheRoadTheTruckAndTheChineseDashboardTexts) {
    Shot run = playFrames("Main", 200);  // past the fade-in from black
    if (run.skipped) GTEST_SKIP() << "no OpenGL window here: " << run.log;
    const Rgba& shot = run.picture;
    ASSERT_EQ(shot.width, 1280) << run.log;
    EXPECT_GT(colourCount(shot), 20u);
    const unsigned char* sky = shot.at(640, 160);
    EXPECT_GT(sky[2], sky[0]) << "the sky above the truck";
    // The road: level grey over much of the lower half.
    int grey = 0, lower = 0;
    for (int y = 400; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2, ++lower) {
            const unsigned char* p = shot.at(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            grey += hi - lo < 20 && lo > 60 && hi < 180;
        }
    EXPECT_GT(grey, lower / 5);
    // The truck ahead of the camera: painted, neither sky nor road nor grass.
    int paint = 0;
    for (int y = 250; y < 500; y += 2)
        for (int x = 500; x < 780; x += 2) {
            const unsigned char* p = shot.at(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            paint += hi - lo > 90 && p[2] < hi;
        }
    EXPECT_GT(paint, 125 * 140 / 5);
    // The white glyphs of the welcome lines at the top of the dashboard.
    int white = 0;
    for (int y = 30; y < 130; ++y)
        for (int x = 320; x < 960; ++x) white += nearWhite(shot.at(x, y));
    EXPECT_GT(white, 300);
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

class GamePanels : public gl_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        view = GameView::Create();
        ASSERT_TRUE(view);
    }
    void TearDown() override { view.reset(); }
    Picture draw() {
        view->draw(width(), height(), timer);
        return readBackBuffer(width(), height());
    }
    engine::Vector2 buttonCentre() const {
        engine::Rect b = layoutPanel(width(), height()).button;
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    int whiteIn(const Picture& p, engine::Rect r) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x) n += nearWhite(p.pixel(x, y));
        return n;
    }

    engine::Runtime rt;
    std::unique_ptr<GameView> view;
    FrameTimer timer;
};

TEST_F(GamePanels, ServicePageShowsItsTextAndItsButtonClosesIt) {
    auto& page = hostbridge::ServicePage::Get();
    page.Show("客服中心", "工作时间：每天 9:00–18:00");
    EXPECT_TRUE(view->clickPanel({1, 1}, width(), height()));  // outside the button: taken, page stays
    EXPECT_TRUE(page.visible());

    Picture shown = draw();
    PanelLayout l = layoutPanel(width(), height());
    EXPECT_GT(whiteIn(shown, l.title), 20) << "the title's glyphs";
    EXPECT_GT(whiteIn(shown, l.button), 3) << "the caption 关闭";
    EXPECT_TRUE(view->panelShowing());

    EXPECT_TRUE(view->clickPanel(buttonCentre(), width(), height()));
    EXPECT_FALSE(page.visible());
    Picture after = draw();
    EXPECT_FALSE(view->panelShowing());
    EXPECT_EQ(whiteIn(after, l.title), 0);
    EXPECT_FALSE(view->clickPanel(buttonCentre(), width(), height()));  // nothing over the game now
}

TEST_F(GamePanels, VideoOverlayGoesBeforeTheHelpAndIsSkippedByItsButton) {
    bool closed = false;
    ads::VideoOverlay::Get().Play("广告", [] {}, [&] { closed = true; });
    rt.StepFrames(4 * 60, 1.0f / 60);  // past the seconds that cannot be skipped
    view->showHelp = true;
    draw();
    view->clickPanel(buttonCentre(), width(), height());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(view->showHelp);  // the help was under the video and is still up
    view->clickPanel(buttonCentre(), width(), height());
    EXPECT_FALSE(view->showHelp);
}

TEST_F(GamePanels, EscapePutsAwayTheTopPanelFirstAsThePhonesBackKeyDoes) {
    auto& page = hostbridge::ServicePage::Get();
    page.Show("隐私政策", "……");
    view->showHelp = true;
    EXPECT_TRUE(view->closePanel());
    EXPECT_FALSE(page.visible());
    EXPECT_TRUE(view->showHelp);
    EXPECT_TRUE(view->closePanel());
    EXPECT_FALSE(view->showHelp);
    EXPECT_FALSE(view->closePanel()) << "nothing up: Esc is the game's";
}

}  // namespace
