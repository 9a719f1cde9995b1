// The step-scene toolkit on one screen, for a person to look at: the guide hand cycling through
// its hints, the timed bar, the oven baking (door, panel and dials worked by a scripted finger),
// the bowl pouring, the spiral move, the brush canvas revealing the pizza oil and the sauce
// canvas drawing lines. Brush on the pizza or draw on the bun with the mouse. With --decoration, the
// decoration widgets on the burger and pizza pages instead (DecorationShowcase.h).
//
//   toolkit_showcase [options]   (toolkit_showcase --help lists them)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DecorationShowcase.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "LaunchOptions.h"
#include "Unit/CircleMove.h"
#include "Unit/ContainerNode.h"
#include "Unit/GuideLayer.h"
#include "Unit/OvenNode.h"
#include "Unit/ProgressBarNew.h"
#include "Unit/TouchLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/ViewConfig.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "v2.0/ScribbleNode.h"
#include "v2.0/ScribbleSauce.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kW = 640.f, kH = 960.f;

// Pictures drawn in code for the bowl, which has no pictures in the pack.
std::string writePicture(const fs::path& dir, const std::string& name, int w, int h,
                         const std::function<Color4B(int, int)>& colour) {
    // The colour function is asked once per pixel, with y counted from the top row. The result
    // goes to a file because the bowl takes its pictures by path.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = colour(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string path = (dir / name).string();
    Image::createFromRGBA(px.data(), w, h)->saveToFile(path);
    return path;
}

// A finger that the script moves: touches go in through the director like the platform's.
// `at` in design units; the platform reports frame pixels, y down, wherever the design is shown.
void finger(TouchPhase phase, Vec2 at) {
    // Undoes the view's mapping: scale, shift by the viewport's corner, then flip y. In a 1280x960
    // frame the design is shown at scale 1 with 320 pixels free on the left, so the point 100, 200
    // becomes pixel 420, 760.
    GLView* view = Director::getInstance()->getOpenGLView();
    const Rect shown = view->getViewportRect();
    const Vec2 pixel{shown.origin.x + at.x * view->getScaleX(),
                     view->getFrameSize().height - (shown.origin.y + at.y * view->getScaleY())};
    Director::getInstance()->onTouch({9, phase, pixel});
}

class Showcase : public Scene {
public:
    static RefPtr<Showcase> create(const fs::path& pictures) {
        RefPtr<Showcase> s(new Showcase());
        // Set before init(), which draws the bowl's pictures into this folder.
        s->pictures_ = pictures;
        if (!s->init()) return nullptr;
        return s;
    }

    bool init() override {
        if (!Scene::init()) return false;
        addChild(LayerColor::create({250, 232, 200, 255}), -10);
        guide_ = GuideLayer::create();
        // A high order keeps the hints above everything else on the screen.
        addChild(guide_, 50);
        startBar();
        buildOven();
        buildBowl();
        buildSpiral();
        buildCanvases();
        scheduleUpdate();
        return true;
    }

    void update(float) override {
        ++frame_;
        // The counter starts at 1, so hints change on frames 1, 421, 841 and so on.
        if (frame_ % 420 == 1) nextHint();
        brushStep();
        sauceStep();
        ovenStep();
        // The refill follows 2 s after each pour, well before the next pour 480 frames later.
        if (frame_ % 480 == 0) pourBowl();
    }

private:
    void nextHint() {
        // Frame 1 gives 0, frame 421 gives 1 and frame 2101 gives 5; frame 2521 is back at 0.
        const int n = static_cast<int>(frame_ / 420) % 6;
        switch (n) {
        case 0:
            guide_->showGuideMove({60, 430}, {280, 230}, 0.5f);
            break;
        case 1:
            guide_->showGuideTap({240, 600}, 0.5f);
            break;
        case 2:
            guide_->showGuideShake({480, 700}, 0.5f);
            break;
        case 3:
            guide_->showGuideRotateRight({480, 430}, 0.5f);
            break;
        case 4:
            guide_->showGuideArrow({480, 800}, 2, 0.5f);
            break;
        default:
            guide_->showGuideMix({420, 150}, 0.5f);
            break;
        }
        // The first step shows a second hint besides the move.
        if (n == 0) guide_->showGuideScrollHorizonal({320, 880}, 0.f);
    }

    void startBar() {
        RefPtr<ProgressBarNew> bar =
            ProgressBarNew::create("content/common/progress/progress.png", "content/common/progress/progress_bar.png",
                                   "content/common/progress/p_mask.png", 1);
        if (!bar) return;
        bar->setFlag(70, 104, 5, 2, 2);
        bar->setColorSegment({90, 200, 70}, {250, 180, 40}, {220, 60, 40});
        bar->setPosition(320, 930);
        // Full, it removes itself; a new one starts in the next frame.
        bar->onStageCallback = [this](ProgressBarNew*, int stage) {
            // The wait and the restart run on the scene and not on the bar, which is gone by then.
            if (stage == 9)
                runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { startBar(); })));
        };
        addChild(bar, 5);
        bar->beginProgress(5.f);
    }

    // Also used to begin again after a bake, so an old oven is taken out first. If the new one
    // cannot be made, oven_ is null and ovenStep() does nothing.
    void buildOven() {
        if (oven_) oven_->removeFromParent();
        oven_ = OvenNode::create();
        if (!oven_) return;
        oven_->setScale(0.45f);
        oven_->setPosition(170, 660);
        oven_->setOvenSettings(250, 8);
        oven_->onBakeCallback = [this](OvenNode* o, int stage) {
            if (stage == 1) o->openDoor();
        };
        addChild(oven_, 2);
        // The script counts its frames from here, so each new oven goes through the same steps.
        ovenStart_ = frame_;
    }

    // The scripted bake: tap the door open, close it, bring the panel, stroke both dials, lift.
    void ovenStep() {
        if (!oven_) return;
        const long t = frame_ - ovenStart_;
        // Worked out through the oven, so the point follows its position and scale.
        const Vec2 door = oven_->convertToWorldSpace({0, -30});
        // Touches are let in before the tap at frame 60.
        if (t == 30) oven_->setTouchEnable(true);
        if (t == 60) finger(TouchPhase::Began, door);
        if (t == 61) finger(TouchPhase::Ended, door);
        if (t == 200) oven_->closeDoor();
        if (t == 320) oven_->showControlFrame();
        // Runs on each frame until the time is set, so its length depends on the dials and not on
        // a fixed frame count.
        if (t >= 420 && !oven_->isTimeSet()) {
            // One stroke per dial; lifting after the second starts the bake.
            Node* panel = oven_->getControlPanel();
            // The temperature comes first; once it is set, the finger goes to the time dial.
            Sprite* dial = oven_->isTempSet() ? oven_->getTimeDial() : oven_->getTempDial();
            // The finger swings between 8 left and 8 right of the dial's middle on alternate
            // frames, so each frame is a real movement of 16.
            Vec2 at = panel->convertToWorldSpace(dial->getPosition()) + Vec2{t % 2 ? 8.f : -8.f, 0.f};
            // A stroke has to begin with a press: on the first frame, and again on the frame after
            // the finger left the first dial.
            finger(t == 420 || strokeJustSwitched_ ? TouchPhase::Began : TouchPhase::Moved, at);
            strokeJustSwitched_ = false;
            // The touch just sent may have set the temperature. The finger is then lifted from
            // that dial once, and the flag makes the next frame press the other one.
            if (oven_->isTempSet() && !tempDone_) {
                tempDone_ = true;
                strokeJustSwitched_ = true;
                finger(TouchPhase::Ended, at);
            }
        }
        // Sent once per bake; without the flag the release would be repeated on each later frame.
        if (oven_->isTimeSet() && !lifted_) {
            lifted_ = true;
            finger(TouchPhase::Ended, door);
        }
        // Only the first frame that finds the food baked is noted; -1 means not yet.
        if (oven_->getBaked() && bakedAt_ < 0) bakedAt_ = frame_;
        // The result stays for 240 frames. The flags must be cleared before the next round, or the
        // finger would not be lifted from the dials again.
        if (bakedAt_ >= 0 && frame_ - bakedAt_ > 240) {
            bakedAt_ = -1;
            tempDone_ = lifted_ = false;
            buildOven();
        }
    }

    void buildBowl() {
        // The lower half of a disc: its middle is at 110, 30, and rows above 30 are left out,
        // which gives the flat opening.
        auto inBowl = [](int x, int y, float r) {
            float dx = x - 110.f, dy = y - 30.f;
            return y >= 30 && dx * dx + dy * dy <= r * r;
        };
        body_ = writePicture(pictures_, "bowl.png", 220, 150, [&](int x, int y) {
            return inBowl(x, y, 108) ? Color4B{90, 150, 220, 255} : Color4B{0, 0, 0, 0};
        });
        mask_ = writePicture(pictures_, "bowl_mask.png", 220, 150, [&](int x, int y) {
            // The radius is 14 less than the body's, so the food leaves a rim of the bowl showing.
            return inBowl(x, y, 94) ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        // Checks of 16 pixels, in a picture larger than the mask, so that the food fills the whole
        // opening.
        food_ = writePicture(pictures_, "chips.png", 260, 180, [](int x, int y) {
            return ((x / 16 + y / 16) % 2) ? Color4B{250, 200, 60, 255} : Color4B{230, 120, 40, 255};
        });
        // The pictures are written once; later refills reuse their paths.
        fillBowl();
    }

    // Replaces the bowl with a full one under a new owner node. On the first call there is no old
    // owner to take out.
    void fillBowl() {
        if (bowlOwner_) bowlOwner_->removeFromParent();
        bowlOwner_ = Node::create();
        bowlOwner_->setPosition(480, 680);
        addChild(bowlOwner_, 2);
        bowl_ = ContainerNode::create(bowlOwner_);
        bowl_->addBody(body_);
        bowl_->addFood(food_, mask_, {0, 0});
    }

    // Pours, then puts a full bowl in place after 2 s.
    void pourBowl() {
        bowl_->pourFood(true);
        runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { fillBowl(); })));
    }

    // Left out when the picture is missing.
    void buildSpiral() {
        RefPtr<Sprite> dot = Sprite::create("content/make/brush.png");
        if (!dot) return;
        dot->setPosition(540, 430);
        addChild(dot, 3);
        dot->runAction(RepeatForever::create(CircleMove::create(3.f, {480, 430}, 70.f, 720.f)));
    }

    void buildCanvases() {
        oil_ = ScribbleNode::create({440, 440});
        if (oil_) {
            oil_->setScale(0.6f);
            oil_->setPosition(170, 330);
            oil_->useBrush("content/make/brush.png", 0, 1.f);
            oil_->useTarget("content/make/pizza/1/sauce1.png");
            addChild(oil_, 1);
            // The sauce picture is drawn alone on a canvas of the same size to learn how much of
            // it the picture can cover. If 30 % stays transparent, reference_ is 70, and
            // brushStep() takes the oil as done at 67.2.
            RefPtr<MyRenderTexture> alone = MyRenderTexture::create(440, 440);
            if (RefPtr<Sprite> picture = Sprite::create("content/make/pizza/1/sauce1.png"); alone && picture) {
                // Puts the picture's corner on the canvas's corner, so that nothing of it falls
                // outside the measurement.
                picture->setAnchorPoint({0, 0});
                alone->begin();
                alone->visit(picture);
                alone->end();
                reference_ = 100.f - alone->getPercentageTransparent();
            }
        }
        bun_ = ScribbleSauce::create({300, 150});
        if (bun_) {
            bun_->setPosition(320, 60);
            bun_->setBrush(Sprite::create("content/make/hotdog/5/0.png"));
            bun_->setDrawing(true);
            addChild(bun_, 1);
        }
        // A person's strokes brush the pizza; the bun draws from its own listener.
        touch_ = TouchLayer::create();
        touch_->touchMovedCallback = [this](Touch* t, Event*) {
            // Each movement paints from the finger's last point to its new one, so a fast stroke
            // has no gaps.
            if (oil_) oil_->paint(t->getPreviousLocation(), t->getLocation());
        };
        addChild(touch_, 40);
    }

    // Rows of short strokes over the canvas; at 96 % of the picture's own coverage, the whole
    // picture, then a fresh start.
    void brushStep() {
        if (!oil_) return;
        // While the finished picture is shown nothing is painted; the canvas is cleared on the
        // frame the count reaches zero.
        if (brushHold_ > 0) {
            if (--brushHold_ == 0) oil_->resetCanvas();
            return;
        }
        // One stroke every second frame.
        if (frame_ % 2) return;
        // Twelve strokes to a row and fourteen rows, then from the top of the count again. Stroke
        // 25 is the second of the third row: x0 is 70 and y is 238. Strokes are 24 long but 20
        // apart, so neighbours overlap.
        const float x0 = 50 + static_cast<float>(brushStroke_ % 12) * 20.f;
        const float y = 200 + static_cast<float>(brushStroke_ / 12 % 14) * 19.f;
        oil_->paint(Vec2{x0, y}, Vec2{x0 + 24, y + 6});
        // The stroke count is tested first, so the canvas is measured only after every 20th
        // stroke.
        if (++brushStroke_ % 20 == 0 && 100.f - oil_->getCanvas()->getPercentageTransparent() >= 0.96f * reference_) {
            oil_->paint("content/make/pizza/1/sauce1.png");
            brushHold_ = 120;
            brushStroke_ = 0;
        }
    }

    void sauceStep() {
        if (!bun_) return;
        // A round of 200 frames: clear, draw for 120 frames, then leave the line to be seen for
        // 80.
        const long i = frame_ % 200;
        if (i == 0) bun_->reset();
        if (i >= 120) return;
        // The line runs from x 340 to 580 in steps of 2.
        const float x0 = 340 + static_cast<float>(i) * 2.f, x1 = x0 + 2.f;
        // Each piece ends where the next begins, as its end uses the wave at i + 1, so the curve
        // has no breaks.
        bun_->paint(Vec2{x0, 135 + 40 * std::sin(static_cast<float>(i) * 0.12f)},
                    Vec2{x1, 135 + 40 * std::sin(static_cast<float>(i + 1) * 0.12f)});
    }

    fs::path pictures_;
    long frame_ = 0;
    RefPtr<GuideLayer> guide_;
    RefPtr<OvenNode> oven_;
    long ovenStart_ = 0, bakedAt_ = -1;
    bool tempDone_ = false, lifted_ = false, strokeJustSwitched_ = false;
    RefPtr<Node> bowlOwner_;
    RefPtr<ContainerNode> bowl_;
    std::string body_, mask_, food_;
    RefPtr<ScribbleNode> oil_;
    RefPtr<ScribbleSauce> bun_;
    RefPtr<TouchLayer> touch_;
    // The hold is above zero only while the finished picture is on show.
    int brushStroke_ = 0, brushHold_ = 0;
    // Stays at 100 when the picture could not be measured.
    float reference_ = 100.f;
};

// The launcher's options that the showcase takes, with its own defaults.
std::string usage() {
    return "usage: toolkit_showcase [options]\n"
           "  --decoration         the decoration widgets on the burger and pizza pages instead\n"
           "  --frame WxH          window frame in pixels (default 640x960, the design size)\n"
           "  --headless           no window: fixed 1/60 s frames, screenshots to a folder\n"
           "  --seconds S          headless run length in game seconds (default 5)\n"
           "  --screenshot-every S headless seconds between screenshots (default 1)\n"
           "  --screenshots DIR    where headless screenshots go (default: <data>/screens)\n"
           "  --assets DIR         the built asset pack\n"
           "  --data DIR           the writable folder, where the bowl's pictures are drawn\n"
           "                       (default: <temporary folder>/toolkit-showcase)\n"
           "  --verbose            debug log lines too\n"
           "  --help               this text\n";
}

// True only when the option stands in the list as a whole argument.
bool asked(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Looks for an X11 or a Wayland display; a variable that is set but empty counts as none.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto page = std::find(args.begin(), args.end(), "--decoration");
    // Noted before erase(), after which the iterator may no longer be used.
    const bool decoration = page != args.end();
    // This option is the showcase's own, so it is taken out before the launcher's parser reads the
    // list.
    if (decoration) args.erase(page);
    auto options = tovanu::parseLaunchOptions(args, error);
    if (options && asked(args, "--album")) {
        // Dropping the options sends this case down the same path as a parse error, with exit code
        // 2.
        options.reset();
        error = "--album is not taken here: the showcase saves no photos";
    }
    if (!options) {
        std::fprintf(stderr, "toolkit_showcase: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->verbose) setLogThreshold(LogPriority::Debug);
    // Filled in before the view is created.
    ViewConfig& config = ViewConfig::current();
    // The parsed size is used only when it was asked for; otherwise the frame has the design size,
    // where one unit is one pixel.
    config.frameSize = asked(args, "--frame")
                           ? Size(static_cast<float>(options->frameWidth), static_cast<float>(options->frameHeight))
                           : Size(kW, kH);
    // Without a display the run turns headless by itself, even if the option was not given.
    config.headless = options->headless || !hasDisplay();
    // A fixed step makes a headless run advance by the same game time per frame, however fast the
    // machine draws.
    FrameClock::shared().setFixedStep(config.headless);
    FileUtils::getInstance()->setAssetRoot(options->assetDir.empty() ? TOVANU_DEFAULT_ASSETS : options->assetDir);

    Director* director = Director::getInstance();
    RefPtr<GLView> view = GLView::create("toolkit showcase");
    if (!view) {
        std::fprintf(stderr, "toolkit_showcase: no OpenGL ES 3 drawing surface\n");
        return 1;
    }
    director->setOpenGLView(view);
    // The whole scene, undistorted, in any frame.
    view->setDesignResolutionSize(kW, kH, ResolutionPolicy::ShowAll);

    std::error_code ec;
    fs::path work =
        options->dataDir.empty() ? fs::temp_directory_path(ec) / "toolkit-showcase" : fs::path(options->dataDir);
    // Must exist before the scene is made, as both showcases write pictures into it.
    fs::create_directories(work, ec);
    FileUtils::getInstance()->setWritablePath(work.string() + "/");
    // Made after the view and the folders are set, since building the scene loads pictures and
    // lays out nodes.
    RefPtr<Scene> scene = decoration ? createDecorationShowcase(work) : RefPtr<Scene>(Showcase::create(work));
    director->runWithScene(scene);

    if (!config.headless) {
        while (!director->hasEnded()) {
            view->pollEvents(*director);
            director->mainLoop();
            FrameClock::shared().waitForNextFrame();
        }
        return 0;
    }
    fs::path shots = options->screenshotDir.empty() ? work / "screens" : fs::path(options->screenshotDir);
    fs::create_directories(shots, ec);
    // Game seconds at 60 frames each: the default 5 s is 300 frames.
    const long frames = std::lround(options->seconds * 60.0);
    // At least 1, because a very short interval would round to 0 and the remainder below would
    // divide by zero.
    const long every = std::max(1L, std::lround(options->screenshotEvery * 60.0));
    int shot = 0;
    // Counting from 1 puts the first picture after a full interval. By default that is frame 60,
    // and frame 300 gives the fifth and last.
    for (long f = 1; f <= frames; ++f) {
        director->stepFrame();
        if (f % every == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "showcase-%03d.png", ++shot);
            saveScreenshot(*view, (shots / name).string());
        }
    }
    std::printf("toolkit_showcase: %d screenshots of %gx%g in %s\n", shot, view->getFrameSize().width,
                view->getFrameSize().height, shots.string().c_str());
    return 0;
}
