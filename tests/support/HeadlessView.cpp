/*
 * Sets up a headless view for tests, with the settings and the director's reset done by
 * prepareHeadless before installHeadlessView creates the view and hands it to the director.
 */
#include "tests/support/HeadlessView.h"

#include "engine/platform/FrameClock.h"
#include "engine/platform/ViewConfig.h"
#include "engine/scene/Director.h"

namespace testing_support {

void prepareHeadless(float frameWidth, float frameHeight) {
    engine::ViewConfig& config = engine::ViewConfig::current();
    config.headless = true;
    config.frameSize = {frameWidth, frameHeight};
    engine::FrameClock::shared().setFixedStep(true);
    engine::Director::getInstance()->reset();
}

engine::GLView* installHeadlessView(float frameWidth, float frameHeight) {
    prepareHeadless(frameWidth, frameHeight);
    engine::RefPtr<engine::GLView> view = engine::GLView::create("test");
    engine::Director::getInstance()->setOpenGLView(view);
    // The caller gets a plain pointer and owns nothing; the local reference ends here.
    return view.get();
}

} // namespace testing_support
