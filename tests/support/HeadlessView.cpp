#include "tests/support/HeadlessView.h"

#include "engine/platform/FrameClock.h"
#include "engine/platform/ViewConfig.h"
#include "engine/scene/Director.h"

namespace testing_support {

engine::GLView* installHeadlessView(float frameWidth, float frameHeight) {
    engine::ViewConfig& config = engine::ViewConfig::current();
    config.headless = true;
    config.frameSize = {frameWidth, frameHeight};
    engine::FrameClock::shared().setFixedStep(true);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::RefPtr<engine::GLView> view = engine::GLView::create("test");
    director->setOpenGLView(view);
    return view.get();
}

} // namespace testing_support
