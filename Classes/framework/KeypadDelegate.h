#pragma once

// A receiver of the device back key, taken as a second base beside an engine node.
class KeypadDelegate {
public:
    virtual void onKeyBackClicked();

protected:
    // Not deleted through this base: the node it sits beside owns the object.
    ~KeypadDelegate() = default;
};
