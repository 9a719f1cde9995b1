/*
 * Checks the modal dialog from the outside: each test puts one on a running scene, finds its
 * buttons and labels by walking the node tree, sends touches, lets engine time pass and then looks
 * at callables, sounds and the dialog's parent. Time matters throughout, because a tapped button
 * first shrinks the panel and the callable and removal follow later, so tests look both during and
 * after the shrink. Later tests cover the helpers that show and close a dialog by tag 9999, also
 * during a scene transition, and a subclass that builds the dialog from an editor layout and
 * closes without a shrink.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dialog.h"
#include "core/ShowDialog.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

// Expected positions are worked out from this size: the menu, for example, belongs at (504 / 2,
// 360 * 0.2), which is (252, 72).
const Size kPanel(504, 360);

class DialogTest : public ScreenFixture {
protected:
    // Shown the way every caller shows one: on the running scene, z and tag 9999, at the visible origin.
    Dialog* open(int buttons, const char* text = "Are you sure you want to leave this page?") {
        // The scene takes over ownership at addChild and the local reference ends with this
        // method. The returned raw pointer is therefore good only while the dialog stays on the
        // scene; a test that looks at it after it closes must hold its own RefPtr.
        RefPtr<Dialog> dialog = Dialog::create(kPanel, &userData, buttons);
        dialog->setContentText(text);
        scene->addChild(dialog.get(), 9999, 9999);
        dialog->setPosition(Director::getInstance()->getVisibleOrigin());
        frames(1);
        return dialog.get();
    }
    // Takes the first Menu found under the dialog; at(0) throws if there is none, which fails the
    // test instead of reading past the end.
    static Menu* menuOf(Dialog* dialog) { return findAll<Menu>(dialog).at(0); }
    static std::vector<MenuItemSprite*> buttonsOf(Dialog* dialog) { return findAll<MenuItemSprite>(menuOf(dialog)); }
    static std::string pictureOf(MenuItemSprite* item) {
        // The cast gives null for an image that is not a Sprite, and a Sprite may have no texture,
        // so both are checked before the path is read.
        auto* sprite = dynamic_cast<Sprite*>(item->getNormalImage());
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static bool endsWith(const std::string& s, const std::string& tail) {
        // The length test must come first: the sizes are unsigned, so a tail longer than the
        // string would wrap the subtraction to a huge start index and compare would throw. With 25
        // characters and a tail of 17, the comparison starts at index 8.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Its address is handed to the dialog as user data, and the callables compare the pointer they
    // get with it, so identity is checked and not the value.
    int userData = 42;
};

// Only a count of exactly 1 gives the single ok button; 0 and 3 are in the table to pin down that
// other counts fall back to the yes and no pair.
TEST_F(DialogTest, ButtonCountGivesOneOkOrAYesNoPair) {
    struct Case {
        int count;
        std::vector<const char*> pictures;
    };
    for (const Case& c : std::vector<Case>{{1, {"dialog/btn_ok.png"}},
                                           {2, {"dialog/btn_yes.png", "dialog/btn_no.png"}},
                                           {0, {"dialog/btn_yes.png", "dialog/btn_no.png"}},
                                           {3, {"dialog/btn_yes.png", "dialog/btn_no.png"}}}) {
        SCOPED_TRACE(c.count);
        Dialog* dialog = open(c.count);
        std::vector<MenuItemSprite*> buttons = buttonsOf(dialog);
        // Has to be fatal, since the loop below indexes both lists with the same i and the
        // position checks read buttons[1].
        ASSERT_EQ(buttons.size(), c.pictures.size());
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_TRUE(endsWith(pictureOf(buttons[i]), c.pictures[i])) << pictureOf(buttons[i]);
        Menu* menu = menuOf(dialog);
        EXPECT_EQ(menu->getPosition(), Vec2(kPanel.width / 2, kPanel.height * 0.2f));
        if (buttons.size() == 1) {
            EXPECT_EQ(buttons[0]->getPosition(), Vec2(0, 0));
        } else {
            // Yes left of no, 30 apart, the pair centred on the menu.
            const float left = buttons[0]->getPositionX() + buttons[0]->getContentSize().width / 2;
            // Positions are button centres in the menu's space, so half a width leads to an edge.
            // Two buttons 100 wide would stand at -65 and 65, with inner edges at -15 and 15,
            // which are 30 apart, and outer edges at -115 and 115, which add up to 0.
            const float right = buttons[1]->getPositionX() - buttons[1]->getContentSize().width / 2;
            EXPECT_NEAR(right - left, 30.f, 1e-3f);
            const float outerLeft = buttons[0]->getPositionX() - buttons[0]->getContentSize().width / 2;
            const float outerRight = buttons[1]->getPositionX() + buttons[1]->getContentSize().width / 2;
            EXPECT_NEAR(outerLeft + outerRight, 0.f, 1e-3f);
        }
        // Clears the scene for the next count, so that two dialogs with the same tag are never on
        // it together.
        dialog->removeFromParent();
    }
}

// The delay is bracketed by two looks: at 0.15 s the panel is already smaller but nothing has run,
// and at 0.35 s the callable has run and the dialog is off the scene.
TEST_F(DialogTest, ButtonsRunTheirCallableAfterTheShrinkAndCloseTheDialog) {
    struct Case {
        const char* name;
        int count;
        size_t button; // index in the menu
        bool assign;
        int positive, negative, dismissSounds;
    };
    const std::vector<Case> cases = {
        {"ok of a one-button dialog", 1, 0, true, 1, 0, 0},
        {"yes runs the positive callable silently", 2, 0, true, 1, 0, 0},
        {"no plays its sound and runs the negative callable", 2, 1, true, 0, 1, 1},
        {"yes without callables only closes", 2, 0, false, 0, 0, 0},
        {"no without callables still plays its sound", 2, 1, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sound counts are compared per case, so plays left from the case before must go first.
        recorder().clear();
        Dialog* dialog = open(c.count);
        // The dialog leaves the scene by itself, and without this reference the parent checks
        // after the close could read a freed object.
        RefPtr<Dialog> hold(dialog);
        int positive = 0, negative = 0;
        // With assign false both callables stay empty, and the dialog must cope with that by
        // closing without calling them.
        if (c.assign) {
            dialog->positiveCallback = [&](void* data) {
                EXPECT_EQ(data, &userData);
                EXPECT_EQ(hold->getParent(), scene.get()); // still on the scene while it runs
                ++positive;
            };
            dialog->negativeCallback = [&](void* data) {
                EXPECT_EQ(data, &userData);
                ++negative;
            };
        }
        // The menu's parent is the node that shrinks, so the scale is read there and not on the
        // dialog itself.
        Node* panelNode = menuOf(dialog)->getParent();
        tapNode(buttonsOf(dialog).at(c.button));
        seconds(0.15f);
        EXPECT_EQ(positive + negative, 0) << "nothing runs during the shrink";
        EXPECT_LT(panelNode->getScale(), 1.f);
        EXPECT_EQ(hold->getParent(), scene.get());
        seconds(0.2f);
        EXPECT_EQ(positive, c.positive);
        EXPECT_EQ(negative, c.negative);
        EXPECT_EQ(plays("popup_dismiss.mp3"), static_cast<size_t>(c.dismissSounds));
        EXPECT_EQ(hold->getParent(), nullptr);
        EXPECT_EQ(scene->getChildByTag(9999), nullptr);
    }
}

TEST_F(DialogTest, OnlyTheFirstTapCounts) {
    Dialog* dialog = open(2);
    int positive = 0, negative = 0;
    dialog->positiveCallback = [&](void*) { ++positive; };
    dialog->negativeCallback = [&](void*) { ++negative; };
    std::vector<MenuItemSprite*> buttons = buttonsOf(dialog);
    tapNode(buttons[0]);
    // A few frames keep the next taps inside the shrink. If the buttons still listened then, the
    // tap on no would run the negative callable and play its sound, and the second tap on yes
    // would bring positive to 2.
    frames(3);
    tapNode(buttons[1]);
    tapNode(buttons[0]);
    seconds(1.f);
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(negative, 0);
    EXPECT_EQ(plays("popup_dismiss.mp3"), 0u);
}

// The callable hangs on the shrink finishing while the dialog is on the scene; taking the dialog
// away earlier drops the pending call for good.
TEST_F(DialogTest, RemovedDuringTheShrinkItRunsNoCallable) {
    Dialog* dialog = open(2);
    int calls = 0;
    dialog->positiveCallback = [&](void*) { ++calls; };
    dialog->negativeCallback = [&](void*) { ++calls; };
    tapNode(buttonsOf(dialog).at(0));
    seconds(0.1f);
    scene->getChildByTag(9999)->removeFromParent(); // as the back key closes it
    // Waits well past the moment the callable would have run. The dialog pointer is not used any
    // more, because the scene may have held the last reference.
    seconds(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(plays("popup_dismiss.mp3"), 0u);
}

TEST_F(DialogTest, SwallowsEveryTouchMeantForTheSceneBelow) {
    RefPtr<Button> below = Button::create("content/common/button/btn_home.png");
    ASSERT_TRUE(below);
    below->setPosition(Vec2(320, 568));
    scene->addChild(below.get());
    // The listener counts every event it gets, so a full tap adds 2. That first count proves the
    // button can be reached, without which the 0 under the dialog would mean nothing.
    int presses = 0;
    below->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++presses; });
    frames(1);
    tap({320, 568});
    EXPECT_EQ(presses, 2) << "began and ended reach the button without a dialog";

    presses = 0;
    Dialog* dialog = open(2);
    tap({320, 568});
    tap({20, 20});
    tap({620, 1100});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(dialog->getParent(), scene.get()) << "taps off the buttons do not close it";
    screenshot("dialog_leave_page");
}

TEST_F(DialogTest, TextsAndButtonPictures) {
    Dialog* dialog = open(2, "first");
    // Looks the label up anew at each use, by its font size of 40, so the checks hold whether
    // setting the text changes the label or puts a new one in its place.
    auto content = [&]() -> Label* {
        for (Label* l : findAll<Label>(dialog))
            if (l->getFontSize() == 40) return l;
        return nullptr;
    };
    ASSERT_TRUE(content());
    dialog->setContentText("second, a longer message that has to wrap inside the panel");
    EXPECT_EQ(content()->getString(), "second, a longer message that has to wrap inside the panel");
    // For the 504 by 360 panel this is (252, 216), and the text box below is 352.8 by 180; the
    // long message does not fit one line of that width, hence more than one line.
    EXPECT_EQ(content()->getPosition(), Vec2(kPanel.width / 2, kPanel.height * 0.6f));
    EXPECT_EQ(content()->getDimensions(), Size(kPanel.width * 0.7f, kPanel.height * 0.5f));
    EXPECT_GT(content()->getLineCount(), 1u);

    dialog->setTitleText("Title");
    dialog->setPositiveBtnText("Yes");
    dialog->setNegativeBtnText("No");
    std::vector<MenuItemSprite*> buttons = buttonsOf(dialog);
    EXPECT_EQ(findAll<Label>(buttons[0]).at(0)->getString(), "Yes");
    EXPECT_EQ(findAll<Label>(buttons[1]).at(0)->getString(), "No");
    // Title and content are told apart by font size, 50 against 40, and the scan covers all labels
    // because their order in the tree is not promised.
    bool titled = false;
    for (Label* l : findAll<Label>(dialog))
        titled = titled || (l->getFontSize() == 50 && l->getString() == "Title");
    EXPECT_TRUE(titled);
}

// The photo notices are one-button dialogs whose callers set both button texts.
TEST_F(DialogTest, OneButtonDialogTakesBothButtonTextsAndShowsOnlyItsOwn) {
    Dialog* dialog = open(1, "Your photo is in the album.");
    dialog->setPositiveBtnText("OK");
    // Setting the text of a button that was not built must be accepted quietly; the loop below
    // searches the whole dialog to make sure it does not turn up elsewhere.
    dialog->setNegativeBtnText("Cancel");
    std::vector<MenuItemSprite*> buttons = buttonsOf(dialog);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(findAll<Label>(buttons[0]).at(0)->getString(), "OK");
    for (Label* l : findAll<Label>(dialog))
        EXPECT_NE(l->getString(), "Cancel");
    int positive = 0;
    dialog->positiveCallback = [&](void*) { ++positive; };
    tapNode(buttons[0]);
    seconds(0.5f);
    EXPECT_EQ(positive, 1);
}

TEST_F(DialogTest, SelectedPicturesGiveTwoButtonsEvenOnAOneButtonDialog) {
    Dialog* dialog = open(1);
    ASSERT_EQ(buttonsOf(dialog).size(), 1u);
    dialog->setSelectBtn("btn_sure.png", "btn_notnow.png");
    // The list is fetched again since setSelectBtn changes the buttons, and pointers taken earlier
    // may no longer be valid. The names are passed bare, yet the pictures come from the dialog
    // folder.
    std::vector<MenuItemSprite*> buttons = buttonsOf(dialog);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(endsWith(pictureOf(buttons[0]), "dialog/btn_sure.png"));
    EXPECT_TRUE(endsWith(pictureOf(buttons[1]), "dialog/btn_notnow.png"));
    dialog->setNegativeBtnText("Later");
    EXPECT_EQ(findAll<Label>(buttons[1]).at(0)->getString(), "Later");
    int negative = 0;
    dialog->negativeCallback = [&](void*) { ++negative; };
    tapNode(buttons[1]);
    seconds(0.5f);
    EXPECT_EQ(negative, 1);
}

TEST_F(DialogTest, MissingPicturesStillGiveADialogThatCloses) {
    // Built by hand instead of through open, because the pictures are swapped before the dialog
    // goes on the scene and the reference is needed to read the parent after the close.
    RefPtr<Dialog> dialog = Dialog::create(kPanel, nullptr, 2);
    dialog->setSelectBtn("no_such_yes.png", "no_such_no.png");
    scene->addChild(dialog.get(), 9999, 9999);
    frames(1);
    int positive = 0;
    dialog->positiveCallback = [&](void*) { ++positive; };
    tapNode(buttonsOf(dialog.get()).at(0));
    seconds(0.5f);
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, ShowDialogNeverStacksASecondDialog) {
    // Must exist before the calls, since the refused dialog's text is looked for in what it
    // captured.
    LogCapture log;
    Dialog* first = showDialog(scene.get(), kPanel, &userData, "first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(showDialog(scene.get(), kPanel, &userData, "second"), nullptr);
    EXPECT_TRUE(log.contains("second"));
    size_t dialogs = 0;
    // Counts the children by tag, because a lookup by tag returns a single node and would not
    // reveal a second dialog.
    for (const auto& child : scene->getChildren())
        dialogs += child->getTag() == 9999;
    EXPECT_EQ(dialogs, 1u);
    EXPECT_EQ(scene->getChildByTag(9999), first);
    // No frame passes between this and the next showDialog, so closing has to free the tag at
    // once.
    EXPECT_TRUE(closeOpenDialog(scene.get()));
    EXPECT_NE(showDialog(scene.get(), kPanel, &userData, "third"), nullptr) << "once closed, the next one shows";
}

// A finger already on a button when the dialog opens does not press it when lifted.
TEST_F(DialogTest, OpeningCancelsTheTouchesInProgressBelow) {
    RefPtr<Button> below = Button::create("content/common/button/btn_home.png");
    ASSERT_TRUE(below);
    below->setPosition(Vec2(320, 568));
    scene->addChild(below.get());
    // Records the kinds in order: the button must get a Canceled when the dialog opens and then
    // hear nothing of the later move and lift, although the same finger is still over it.
    std::vector<Widget::TouchEventType> events;
    below->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { events.push_back(type); });
    frames(1);
    touch(TouchPhase::Began, {320, 568});
    Dialog* dialog = open(2);
    touch(TouchPhase::Moved, {322, 566});
    touch(TouchPhase::Ended, {322, 566});
    EXPECT_EQ(events,
              (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began, Widget::TouchEventType::Canceled}));
    EXPECT_FALSE(below->isHighlighted());
    EXPECT_EQ(dialog->getParent(), scene.get());
    // A finger on one of the dialog's own buttons is the dialog's: nothing takes it away.
    int positive = 0;
    dialog->positiveCallback = [&](void*) { ++positive; };
    tapNode(buttonsOf(dialog).at(0));
    seconds(0.5f);
    EXPECT_EQ(positive, 1);
}

// While a transition runs, the running scene is the transition: the dialog goes on the scene
// coming in and is still there when the transition is over.
TEST_F(DialogTest, DuringATransitionTheDialogGoesOnTheIncomingScene) {
    RefPtr<Scene> next = Scene::create();
    Director::getInstance()->replaceScene(TransitionScene::createWithKind(0, 0.5f, next.get()));
    // Lets the director make the transition the running scene, which the cast below depends on.
    frames(2);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(dynamic_cast<TransitionScene*>(running), nullptr);
    // The back key's toggle looks there too.
    ASSERT_NE(showDialog(running, kPanel, &userData, "first"), nullptr);
    // Given the transition, it must still find the dialog on the incoming scene; otherwise it
    // would return false and the next showDialog would be refused.
    EXPECT_TRUE(closeOpenDialog(running));
    EXPECT_EQ(next->getChildByTag(9999), nullptr);

    Dialog* dialog = showDialog(running, kPanel, &userData, "Do you want to start over with a new food?");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), next.get());
    EXPECT_EQ(running->getChildByTag(9999), nullptr);
    // Outlasts the 0.5 s transition, after which the incoming scene is the running one and must
    // still carry the same dialog.
    seconds(1.f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next.get());
    EXPECT_EQ(next->getChildByTag(9999), dialog);
}

// The editor-layout form, chosen by a subclass before the build.
class LayoutDialog : public Dialog {
public:
    // The constructor is private, so every instance comes through here and gets its init after
    // layoutSource_ is set; set any later, the flag would miss the build.
    static RefPtr<LayoutDialog> create(int buttons) {
        RefPtr<LayoutDialog> d(new LayoutDialog(buttons));
        d->init();
        return d;
    }

private:
    explicit LayoutDialog(int buttons) : Dialog(kPanel, nullptr, buttons) { layoutSource_ = true; }
};

// Differs from the picture form in two ways: an ok button alone reports through the negative
// callable, and the close is immediate, so the checks follow the tap with no time stepped.
TEST_F(DialogTest, LayoutFormRoutesItsButtonsByTag) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        recorder().clear();
        RefPtr<LayoutDialog> dialog = LayoutDialog::create(count);
        scene->addChild(dialog.get(), 9999, 9999);
        frames(1);
        int positive = 0, negative = 0;
        dialog->positiveCallback = [&](void*) { ++positive; };
        dialog->negativeCallback = [&](void*) { ++negative; };
        // Hidden buttons are still in the tree, so only the visible ones are counted against the
        // number asked for.
        std::vector<Button*> shown;
        for (Button* b : findAll<Button>(dialog.get()))
            if (b->isVisible()) shown.push_back(b);
        ASSERT_EQ(shown.size(), static_cast<size_t>(count));
        // Tag 0 (ok alone, or no of the pair) closes through the negative way, without a shrink.
        Button* tagZero = shown[0]->getTag() == 0 ? shown[0] : shown.back();
        tapNode(tagZero);
        EXPECT_EQ(negative, 1);
        EXPECT_EQ(positive, 0);
        EXPECT_EQ(plays("popup_dismiss.mp3"), 1u);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

} // namespace
