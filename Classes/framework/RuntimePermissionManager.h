#pragma once

#include <functional>

class RuntimePermissionDelegate;

// Holds the one callback waiting for the host's permission answer and forwards requests.
class RuntimePermissionManager {
public:
    using GrantedCallback = std::function<void(int requestCode, bool granted)>;

    static RuntimePermissionManager* getInstance();

    // The callable receives every answer until replaced or cleared. It is only set with its owner,
    // whose destruction clears it (RuntimePermissionDelegate's destructor), so no answer reaches a
    // scene that has gone. A null owner or an empty callable clears.
    void setGrantedCallback(const RuntimePermissionDelegate* owner, GrantedCallback callable);
    // The delegate's onPermissionGrantedResult, owned by the delegate.
    void setGrantedCallback(RuntimePermissionDelegate* delegate);
    // Clears the callback when it still belongs to this owner (a scene leaving the stage);
    // a newer owner's callback stays.
    void clearGrantedCallback(const RuntimePermissionDelegate* owner);
    void clearGrantedCallback();

    // A copy of the callable (empty when none), so one that replaces itself keeps running.
    GrantedCallback grantedCallback() const { return grantedCallback_; }

    void requestRuntimePermissions(int requestCode, long mask);

private:
    RuntimePermissionManager() = default;
    GrantedCallback grantedCallback_;
    const RuntimePermissionDelegate* callbackOwner_ = nullptr;
};
