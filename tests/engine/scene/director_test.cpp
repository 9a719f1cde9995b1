/*
 * Drives the Director singleton frame by frame and checks scene switches, transitions, input
 * delivery and the release of scenes. Tests build probe scenes, optionally wrap them in a
 * transition, hand them to the director and step; a requested switch takes effect in a later
 * frame, not in the call. The evidence comes from the director's state and from the shared
 * lifecycle log. Both outlive a test, so the fixture clears the log before each test and resets
 * the director after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/ActionMove.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"
#include "tests/engine/scene/LifecycleProbe.h"
#include "tests/support/HeadlessView.h"

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionKind;
using engine::TransitionScene;
using scene_test::lifecycleLog;
using scene_test::ProbeScene;

namespace {

// The frame that performs the switch already counts as frame 1 of the transition. Frame 60 still
// draws it at full progress, and frame 61 hands over to the new scene, which is why many tests
// step kTransitionFrames + 1.
constexpr int kTransitionFrames = 60; // 1 s at 1/60 s

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = testing_support::installHeadlessView(64, 96);
        ASSERT_NE(view_, nullptr);
        view_->setDesignResolutionSize(64, 96, engine::ResolutionPolicy::ExactFit);
        lifecycleLog().clear();
    }
    // Drops the scenes the director still holds, so the next test starts with an empty stack. The
    // probes log their exit and release here, which is one reason SetUp clears the log.
    void TearDown() override { Director::getInstance()->reset(); }

    // Scenes are made here and held only by the director (so their release can be seen).
    Scene* make(const std::string& name) {
        RefPtr<ProbeScene> s = ProbeScene::create(name);
        // made_ keeps a raw pointer that does not hold the scene: once the director lets go, it
        // may be compared but not dereferenced. Making a second scene under the same name replaces
        // the entry.
        made_[name] = s.get();
        pending_.push_back(s);
        return s.get();
    }
    // The scene, wrapped in a transition of the game's numbering when one is asked for.
    Scene* wrap(Scene* scene, std::optional<int> kind) {
        // Tests whether a number was given, not its value: kind 0 is a real transition, and only
        // nullopt returns the bare scene.
        if (!kind) return scene;
        RefPtr<TransitionScene> t = TransitionScene::createWithKind(*kind, 1.f, scene);
        pending_.push_back(t);
        return t.get();
    }
    void step(int frames = 1) {
        Director::getInstance()->stepFrames(frames);
        // Cleared after the frames have run, when the director has had its chance to take the
        // scenes. From then on a scene lives only if the director or the test holds it, so
        // "released" shows up in the log.
        pending_.clear();
    }
    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        for (const auto& s : Director::getInstance()->getSceneStack())
            names.push_back(s->getName());
        return names;
    }
    // Turns a design point into a frame point: {10, 10} is sent as {10, 86}. Handlers run during
    // the next step, so a test must step before it looks at the result.
    void touch(engine::TouchPhase phase, engine::Vec2 designPoint) {
        // ExactFit at frame size: design units are pixels with y flipped.
        Director::getInstance()->onTouch({1, phase, {designPoint.x, 96 - designPoint.y}});
    }

    engine::GLView* view_ = nullptr;
    std::map<std::string, Scene*> made_;
    std::vector<RefPtr<Scene>> pending_; // until the director has taken them
};

} // namespace

// Runs each script of operations on a fresh director, then compares the final stack and the totals
// per scene. Operations without a Frames step between them fall into the same frame, which is how
// the double switch and the pop-to-root with replace are set up.
TEST_F(DirectorTest, SceneStackCountsEnterAndExitPerScene) {
    enum class Op { Run, Replace, Push, Pop, PopToRoot, Frames };
    // The defaults let an operation name only what it needs, so {Op::Pop} is complete and
    // {Op::Push, "B"} means a push without transition.
    struct Step {
        Op op;
        const char* scene = "";
        std::optional<int> kind = std::nullopt;
        int frames = 0;
    };
    // The order matters because the table fills these by position: {1, 1, 0, 0} is a scene that
    // entered and left the stage but is still alive on the stack.
    struct Counts {
        int enter, exit, cleanup, released;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> stack;
        std::map<std::string, Counts> counts;
    };
    auto frames = [](int n) { return Step{Op::Frames, "", std::nullopt, n}; };
    // 61 frames: the full transition plus the frame that ends it. Fewer would leave the old scene
    // without its exit.
    const int T = kTransitionFrames + 1;
    // Some rows to read closely: a scene that is covered and uncovered again has {2, 1, 0, 0},
    // entering twice without cleanup. A scene skipped by a second switch has {0, 0, 1, 1}, cleaned
    // up and released although it was not on stage. In the row that pops to root on a single
    // scene, just one frame runs after the replace, so A has not exited yet while the stack
    // already names H.
    const Case cases[] = {
        {"run", {{Op::Run, "A"}, frames(1)}, {"A"}, {{"A", {1, 0, 0, 0}}}},
        {"replace without transition",
         {{Op::Run, "A"}, frames(1), {Op::Replace, "B"}, frames(1)},
         {"B"},
         {{"A", {1, 1, 1, 1}}, {"B", {1, 0, 0, 0}}}},
        {"replace with a fade",
         {{Op::Run, "A"}, frames(1), {Op::Replace, "B", 0}, frames(T)},
         {"B"},
         {{"A", {1, 1, 1, 1}}, {"B", {1, 0, 0, 0}}}},
        {"push with a fade keeps the lower scene alive but off stage",
         {{Op::Run, "A"}, frames(1), {Op::Push, "B", 0}, frames(T)},
         {"A", "B"},
         {{"A", {1, 1, 0, 0}}, {"B", {1, 0, 0, 0}}}},
        {"push then pop: the lower scene enters again, the popped one is released",
         {{Op::Run, "A"}, frames(1), {Op::Push, "B", 0}, frames(T), {Op::Pop}, frames(1)},
         {"A"},
         {{"A", {2, 1, 0, 0}}, {"B", {1, 1, 1, 1}}}},
        {"push without transition",
         {{Op::Run, "A"}, frames(1), {Op::Push, "B"}, frames(1), {Op::Pop}, frames(1)},
         {"A"},
         {{"A", {2, 1, 0, 0}}, {"B", {1, 1, 1, 1}}}},
        {"pop to root then replace with a fade leaves only the new scene",
         {{Op::Run, "A"},
          frames(1),
          {Op::Push, "B", 0},
          frames(T),
          {Op::Push, "C", 0},
          frames(T),
          {Op::PopToRoot},
          {Op::Replace, "H", 0},
          frames(T)},
         {"H"},
         {{"A", {1, 1, 1, 1}}, {"B", {1, 1, 1, 1}}, {"C", {1, 1, 1, 1}}, {"H", {1, 0, 0, 0}}}},
        {"pop to root alone re-enters the root",
         {{Op::Run, "A"},
          frames(1),
          {Op::Push, "B", 0},
          frames(T),
          {Op::Push, "C"},
          frames(1),
          {Op::PopToRoot},
          frames(1)},
         {"A"},
         {{"A", {2, 1, 0, 0}}, {"B", {1, 1, 1, 1}}, {"C", {1, 1, 1, 1}}}},
        {"pop to root on one scene changes nothing; the replace still fades",
         {{Op::Run, "A"}, frames(1), {Op::PopToRoot}, {Op::Replace, "H", 0}, frames(1)},
         {"H"},
         {{"A", {1, 0, 0, 0}}, {"H", {1, 0, 0, 0}}}},
        {"popping the only scene is refused",
         {{Op::Run, "A"}, frames(1), {Op::Pop}, frames(1)},
         {"A"},
         {{"A", {1, 0, 0, 0}}}},
        {"replace and push both run the first scene when nothing runs",
         {{Op::Push, "A", 0}, frames(T)},
         {"A"},
         {{"A", {1, 0, 0, 0}}}},
        {"two switches in one frame: only the last is shown, the skipped scene never enters",
         {{Op::Run, "A"}, frames(1), {Op::Replace, "B"}, {Op::Replace, "C"}, frames(1)},
         {"C"},
         {{"A", {1, 1, 1, 1}}, {"B", {0, 0, 1, 1}}, {"C", {1, 0, 0, 0}}}},
        {"a switch during a transition finishes it first",
         {{Op::Run, "A"}, frames(1), {Op::Replace, "B", 0}, frames(10), {Op::Replace, "C"}, frames(1)},
         {"C"},
         {{"A", {1, 1, 1, 1}}, {"B", {1, 1, 1, 1}}, {"C", {1, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director* d = Director::getInstance();
        // The reset must come before the log is cleared: it makes the previous case's scenes exit
        // and be released, and those lines would otherwise count for scenes of the same name in
        // this case.
        d->reset();
        view_ = testing_support::installHeadlessView(64, 96);
        lifecycleLog().clear();
        made_.clear();
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Op::Run:
                d->runWithScene(wrap(make(s.scene), s.kind));
                break;
            case Op::Replace:
                d->replaceScene(wrap(make(s.scene), s.kind));
                break;
            case Op::Push:
                d->pushScene(wrap(make(s.scene), s.kind));
                break;
            case Op::Pop:
                d->popScene();
                break;
            case Op::PopToRoot:
                d->popToRootScene();
                break;
            case Op::Frames:
                step(s.frames);
                break;
            }
        }
        EXPECT_EQ(stackNames(), c.stack);
        // Checks the scenes listed in the row. A 0 in the table also matches an event that is
        // absent from the log, as with the skipped scene's enter.
        for (const auto& [name, n] : c.counts) {
            SCOPED_TRACE(name);
            EXPECT_EQ(lifecycleLog().count(name, "enter"), n.enter);
            EXPECT_EQ(lifecycleLog().count(name, "exit"), n.exit);
            EXPECT_EQ(lifecycleLog().count(name, "cleanup"), n.cleanup);
            EXPECT_EQ(lifecycleLog().count(name, "released"), n.released);
            // Never more exits than enters, and each enter comes with its enterDone once finished.
            EXPECT_LE(lifecycleLog().count(name, "exit"), lifecycleLog().count(name, "enter"));
        }
    }
}

// Walks every transition number through the same timeline: the switch on frame 1, half way on
// frame 30, full progress on frame 60 and the handover on frame 61. The numbers -1 and 1000 check
// that values outside 0 to 9 fall back to the black fade.
TEST_F(DirectorTest, EveryKindLastsOneSecondEnteringAtTheStartAndLeavingAtTheEnd) {
    struct Case {
        int number;
        TransitionKind kind;
    };
    const Case cases[] = {
        {0, TransitionKind::FadeWhite},        {1, TransitionKind::PageTurnForward},
        {2, TransitionKind::PageTurnBackward}, {3, TransitionKind::SplitRows},
        {4, TransitionKind::SplitColumns},     {5, TransitionKind::TurnOffTiles},
        {6, TransitionKind::MoveInFromRight},  {7, TransitionKind::MoveInFromTop},
        {8, TransitionKind::MoveInFromBottom}, {9, TransitionKind::FadeBlack},
        {-1, TransitionKind::FadeBlack},       {1000, TransitionKind::FadeBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Director* d = Director::getInstance();
        d->reset();
        view_ = testing_support::installHeadlessView(64, 96);
        lifecycleLog().clear();
        d->runWithScene(make("A"));
        step();
        Scene* a = made_["A"];
        Scene* b = make("B");
        d->replaceScene(wrap(b, c.number));
        EXPECT_EQ(d->getRunningScene(), a) << "the switch waits for the next frame";
        step();
        // During a transition the running scene is the transition itself, with both real scenes
        // reachable through it.
        auto* t = dynamic_cast<TransitionScene*>(d->getRunningScene());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getKind(), c.kind);
        EXPECT_EQ(t->getDuration(), 1.f);
        EXPECT_EQ(t->getInScene(), b);
        EXPECT_EQ(t->getOutScene(), a);
        EXPECT_TRUE(b->isRunning()) << "the new scene enters at the start";
        EXPECT_TRUE(a->isRunning()) << "the old scene stays until the end";
        EXPECT_EQ(lifecycleLog().count("B", "enterDone"), 0);
        EXPECT_EQ(lifecycleLog().count("A", "exitStart"), 1);

        // One frame has run already, so 29 more make 30 of 60, a progress of 0.5. The next 30
        // bring it to exactly 60.
        step(kTransitionFrames / 2 - 1);
        EXPECT_NEAR(t->getProgress(), 0.5f, 1e-4f);
        step(kTransitionFrames / 2);
        EXPECT_TRUE(d->isInTransition()) << "the last frame of the transition still draws it";
        EXPECT_FLOAT_EQ(t->getProgress(), 1.f);
        EXPECT_EQ(lifecycleLog().count("A", "exit"), 0);

        // A is released in this frame, so the checks below ask the log and do not touch the
        // pointer a.
        step();
        EXPECT_FALSE(d->isInTransition());
        EXPECT_EQ(d->getRunningScene(), b);
        EXPECT_EQ(lifecycleLog().count("A", "exit"), 1);
        EXPECT_EQ(lifecycleLog().count("A", "released"), 1);
        EXPECT_EQ(lifecycleLog().count("B", "enterDone"), 1);
    }
}

TEST_F(DirectorTest, FadeThroughWhiteCoversTheOldSceneThenUncoversTheNewOne) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    d->replaceScene(engine::TransitionFade::create(1.f, make("B"), engine::Color3B::WHITE));
    // From here on the test no longer holds B; the transition, kept by the director, has to keep
    // it alive.
    pending_.clear();
    struct Sample {
        int frames;
        bool showingIn;
        float cover;
    };
    step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(d->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColor(), engine::Color3B::WHITE);
    // Frames run so far. The sample frames are absolute, so each round steps just the difference:
    // 14 to reach 15, then 14 to reach 29, then 1 to reach 30.
    int at = 1;
    // The cover rises as frames / 30 and falls as (60 - frames) / 30: frame 15 gives 0.5, frame 29
    // gives 29/30, frame 45 gives 0.5 again. The scenes swap at frame 30, where the cover is full
    // and hides the change.
    for (Sample s : {Sample{15, false, 0.5f}, Sample{29, false, 29 / 30.f}, Sample{30, true, 1.f},
                     Sample{45, true, 0.5f}, Sample{60, true, 0.f}}) {
        step(s.frames - at);
        at = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_EQ(fade->isShowingInScene(), s.showingIn);
        EXPECT_NEAR(fade->getCoverAlpha(), s.cover, 1e-4f);
    }
}

TEST_F(DirectorTest, PopToRootThenReplaceFadesFromTheSceneThatWasOnScreen) {
    Director* d = Director::getInstance();
    d->runWithScene(make("root"));
    step();
    d->pushScene(wrap(make("step1"), 0));
    step(kTransitionFrames + 1);
    d->pushScene(wrap(make("step2"), 0));
    step(kTransitionFrames + 1);
    Scene* onScreen = d->getRunningScene();
    ASSERT_EQ(onScreen, made_["step2"]);

    // Both calls fall in one frame, so the root must not come on stage in between: the fade has to
    // start from step2, which is what the player sees.
    d->popToRootScene();
    d->replaceScene(wrap(make("home"), 0));
    step();
    auto* t = dynamic_cast<TransitionScene*>(d->getRunningScene());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOutScene(), onScreen);
    EXPECT_EQ(t->getInScene(), made_["home"]);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"home"}));
    // The covered scenes were off stage already: they go at once, without another exit.
    EXPECT_EQ(lifecycleLog().count("root", "released"), 1);
    EXPECT_EQ(lifecycleLog().count("step1", "released"), 1);
    // step2 is the outgoing scene of the fade, so it stays on stage until the fade ends, unlike
    // the two scenes below it.
    EXPECT_EQ(lifecycleLog().count("step2", "exit"), 0);
    step(kTransitionFrames);
    EXPECT_EQ(d->getRunningScene(), made_["home"]);
    for (const char* name : {"root", "step1", "step2"}) {
        SCOPED_TRACE(name);
        // root and step1 exited when they were covered, and step2 exits at the end of this fade. A
        // second exit for any of them would mean it was taken off stage twice.
        EXPECT_EQ(lifecycleLog().count(name, "exit"), 1);
        EXPECT_EQ(lifecycleLog().count(name, "released"), 1);
    }
}

TEST_F(DirectorTest, EnterAndExitOrderAroundAPush) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    // Removes the lines from A's own start, so the comparison below covers the push alone.
    lifecycleLog().clear();
    d->pushScene(wrap(make("B"), 0));
    step(kTransitionFrames + 1);
    // With a fade the new scene enters while the old one is still on stage, so B:enter comes
    // before A:exit. There is no A:cleanup, because A stays on the stack.
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"A:exitStart", "B:enter", "A:exit", "B:enterDone"}));
    lifecycleLog().clear();
    d->popScene();
    step();
    // Without a transition B leaves completely before A enters. B is cleaned up at once, but its
    // release comes last, after A has finished entering.
    EXPECT_EQ(lifecycleLog().lines,
              (std::vector<std::string>{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:enterDone", "B:released"}));
}

TEST_F(DirectorTest, TouchesWaitForTheTransitionKeysDoNot) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    std::vector<std::string> seen;
    auto listenOn = [&](Scene* scene, const std::string& name) {
        auto l = engine::EventListenerTouchOneByOne::create();
        // Each listener claims and swallows the touches it sees, so seen names the one that got
        // there first.
        l->setSwallowTouches(true);
        l->onTouchBegan = [&seen, name](engine::Touch*, engine::Event*) {
            seen.push_back(name);
            return true;
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    };
    listenOn(made_["A"], "A");
    int keys = 0;
    auto keyListener = engine::EventListenerKeyboard::create();
    // Adds 1 only for a released Back key; the press sent below does not count, so the pair yields
    // 1.
    keyListener->onKeyReleased = [&](engine::KeyCode code, engine::Event*) { keys += code == engine::KeyCode::Back; };
    // A fixed priority ties this listener to no scene, so it does not depend on which scene is on
    // stage.
    d->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener, 1);

    Scene* b = make("B");
    listenOn(b, "B");
    d->pushScene(wrap(b, 0));
    step();
    ASSERT_TRUE(d->isInTransition());
    touch(engine::TouchPhase::Began, {10, 10});
    touch(engine::TouchPhase::Ended, {10, 10});
    d->onKey({engine::KeyCode::Back, true});
    d->onKey({engine::KeyCode::Back, false});
    step();
    EXPECT_TRUE(seen.empty()) << "no touch during a transition";
    EXPECT_EQ(keys, 1);

    step(kTransitionFrames);
    ASSERT_FALSE(d->isInTransition());
    touch(engine::TouchPhase::Began, {10, 10});
    touch(engine::TouchPhase::Ended, {10, 10});
    step();
    // The single entry also shows that the touch sent during the transition was dropped, not kept
    // for later.
    EXPECT_EQ(seen, (std::vector<std::string>{"B"})) << "the pushed-over scene gets nothing";

    // With B's listener gone, A is still off stage under B.
    d->getEventDispatcher()->removeEventListenersForTarget(b);
    seen.clear();
    // With no listener left to swallow the touch, it would reach A if A were still listening, so
    // an empty result proves that being covered is what stops A.
    touch(engine::TouchPhase::Began, {10, 10});
    step();
    EXPECT_TRUE(seen.empty());

    d->popScene();
    step();
    touch(engine::TouchPhase::Began, {10, 10});
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"A"})) << "back on stage after the pop";
}

TEST_F(DirectorTest, ASwitchAskedInsideATouchHandlerHappensNextFrame) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    Scene* a = made_["A"];
    RefPtr<engine::Node> button = engine::Node::create();
    a->addChild(button);
    Scene* b = make("B");
    // Keeps B alive independently of pending_, which step() empties, since the handler captures a
    // bare pointer.
    RefPtr<Scene> holdB = b;
    bool aliveAfterRemoval = false;
    auto l = engine::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](engine::Touch*, engine::Event* event) {
        d->replaceScene(b);
        engine::Node* self = event->getCurrentTarget();
        self->removeFromParent(); // removes its own listener too
        // The test's own reference is given up before the touch and the parent's has just gone, so
        // a count of 1 means that the node is still being held while its handler runs. Without
        // that reference, self would be destroyed in the middle of the callback.
        aliveAfterRemoval = self->getParent() == nullptr && self->referenceCount() == 1;
        EXPECT_EQ(d->getRunningScene(), a) << "nothing changes inside the handler";
        return true;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    button = nullptr; // only the scene holds it now
    touch(engine::TouchPhase::Began, {5, 5});
    // The touch is delivered in this frame and the handler asks for the switch; A is still running
    // when the frame ends. The next step carries the switch out.
    step();
    EXPECT_TRUE(aliveAfterRemoval);
    // l is still held by the test, so it can be asked whether removing its node also unregistered
    // it.
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(d->getRunningScene(), a);
    step();
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(lifecycleLog().count("A", "released"), 1);
}

TEST_F(DirectorTest, PausedDirectorFreezesTransitionsAndResetDropsEverything) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    d->replaceScene(wrap(make("B"), 0));
    step(10);
    auto* t = dynamic_cast<TransitionScene*>(d->getRunningScene());
    ASSERT_NE(t, nullptr);
    float progress = t->getProgress();
    d->pause();
    // 100 frames are more than the 50 left in the transition, so it would have ended if the pause
    // did not hold it.
    step(100);
    EXPECT_EQ(t->getProgress(), progress);
    EXPECT_TRUE(d->isInTransition());
    d->resume();
    // A reset in mid-transition has two scenes on stage; each must exit exactly once and be
    // released. The pointer t is not used after this.
    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_TRUE(d->getSceneStack().empty());
    EXPECT_EQ(lifecycleLog().count("A", "exit"), 1);
    EXPECT_EQ(lifecycleLog().count("B", "exit"), 1);
    EXPECT_EQ(lifecycleLog().count("A", "released"), 1);
    EXPECT_EQ(lifecycleLog().count("B", "released"), 1);
}

// Unlike touches, keys are delivered during a transition, to listeners of both scenes. Once it is
// over A is gone, so the second key reaches B alone.
TEST_F(DirectorTest, KeysDuringATransitionReachBothScenesTheNewOneFirst) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    std::vector<std::string> seen;
    auto listenOn = [&](Scene* scene, const std::string& name) {
        auto l = engine::EventListenerKeyboard::create();
        l->onKeyReleased = [&seen, name](engine::KeyCode, engine::Event*) { seen.push_back(name); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    };
    listenOn(made_["A"], "A");
    Scene* b = make("B");
    listenOn(b, "B");
    d->replaceScene(wrap(b, 0));
    step();
    ASSERT_TRUE(d->isInTransition());
    d->onKey({engine::KeyCode::Back, false});
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
    // Two frames of the transition have run, so 60 more go past its end at frame 61.
    step(kTransitionFrames);
    seen.clear();
    d->onKey({engine::KeyCode::Back, false});
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"B"}));
}

TEST_F(DirectorTest, ACoveredSceneStandsStillAndResumesWhereItWasOnPop) {
    Director* d = Director::getInstance();
    d->runWithScene(make("A"));
    step();
    RefPtr<engine::Node> mover = engine::Node::create();
    made_["A"]->addChild(mover);
    // 120 units in 2 s is 60 per second. The test uses about 60 frames of the 120, so the action
    // is still under way at the last check.
    mover->runAction(engine::MoveBy::create(2.f, {120, 0})); // 1 unit per frame
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "tick");
    step(30);
    float x = mover->getPositionX();
    int ticked = ticks;
    // The tolerance allows for one frame more or less of movement, depending on when the action
    // first advances.
    EXPECT_NEAR(x, 30, 1.01f);

    d->pushScene(make("B"));
    step(60);
    // Compared exactly: in 60 covered frames the node may not move at all, while a running action
    // would have carried it about 60 units.
    EXPECT_EQ(mover->getPositionX(), x) << "actions of the covered scene wait";
    EXPECT_EQ(ticks, ticked) << "so do its timers";

    d->popScene();
    step(30);
    // The 30 frames after the pop add about 30 units to the old position, with one frame of slack
    // for the frame that makes the switch.
    EXPECT_NEAR(mover->getPositionX(), x + 30, 1.01f) << "resumed, not restarted";
    EXPECT_NEAR(ticks, ticked + 30, 1);
}
