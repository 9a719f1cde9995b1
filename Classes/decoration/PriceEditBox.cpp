/*
 * Builds the edit box on its three pictures and, on each entry to the stage, schedules the opening
 * of the keyboard as an action of the box itself.
 */
#include "decoration/PriceEditBox.h"

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

// Null when the pictures or the size cannot be set up, so the result needs a check.
RefPtr<PriceEditBox> PriceEditBox::create(const Size& size, const std::string& normalPicture,
                                          const std::string& pressedPicture, const std::string& disabledPicture) {
    RefPtr<PriceEditBox> box(new PriceEditBox());
    // The pressed and disabled pictures show the box's states too.
    if (!box->initWithSize(size, normalPicture, pressedPicture, disabledPicture)) return nullptr;
    return box;
}

PriceEditBox::PriceEditBox() = default;
PriceEditBox::~PriceEditBox() = default;

void PriceEditBox::onEnter() {
    EditBox::onEnter();
    // Without a keyboard no action is queued and the box stays a plain field.
    if (!isKeyboardAvailable()) return;
    runAction(Sequence::create(DelayTime::create(kKeyboardDelay), CallFunc::create([this] { openKeyboard(); })));
}
