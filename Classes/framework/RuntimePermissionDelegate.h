#pragma once

// What a scene that asks for a runtime permission implements to hear the answer.
class RuntimePermissionDelegate {
public:
    RuntimePermissionDelegate() = default;
    // A delegate that goes away takes its pending callback with it, so a late answer reaches nobody.
    virtual ~RuntimePermissionDelegate();

    virtual void onPermissionGrantedResult(int requestCode, bool granted);
};
