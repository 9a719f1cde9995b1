#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "framework/KeypadBaseLayer.h"

// The root of the rate-us popup. While it is on the stage the back key is its own: the question
// is answered (as not now) instead of a dialog opening under the popup.
class RateUsPopup : public KeypadBaseLayer {
public:
    static engine::RefPtr<RateUsPopup> create();

    // Run by the back key; the popup owns it and takes it along when it goes.
    std::function<void()> backCallback;

    void onKeyBackClicked() override;
};
