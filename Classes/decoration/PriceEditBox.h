#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/ui/EditBox.h"

// The price field of a sale: an edit box on 9-slice pictures that opens the keyboard by itself
// 0.3 s after it comes on stage, where the platform has one.
class PriceEditBox : public engine::EditBox {
public:
    static engine::RefPtr<PriceEditBox> create(const engine::Size& size, const std::string& normalPicture,
                                               const std::string& pressedPicture, const std::string& disabledPicture);
    ~PriceEditBox() override;
    void onEnter() override;

    static constexpr float kKeyboardDelay = 0.3f;

private:
    PriceEditBox();
};
