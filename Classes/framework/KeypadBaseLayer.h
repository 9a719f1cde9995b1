#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "framework/KeypadDelegate.h"

// A plain layer that receives the back key while it is on the stage.
class KeypadBaseLayer : public engine::Layer, public KeypadDelegate {
public:
    static engine::RefPtr<KeypadBaseLayer> create();

    void onEnter() override;
    void onExit() override;
};
