#pragma once

#include <functional>

class RuntimePermissionDelegate;

// Holds the one callback waiting for the host's permission answer and forwards requests.
class RuntimePermissionManager {
public:
    static RuntimePermissionManager* getInstance();

    // Receives every answer (request code, granted) until replaced or cleared.
    std::function<void(int, bool)> grantedCallback;

    // Points grantedCallback at the delegate's onPermissionGrantedResult and remembers who asked.
    void setGrantedCallback(RuntimePermissionDelegate* delegate);
    // Clears the callback when it still belongs to this delegate (a scene leaving the stage);
    // a newer scene's callback stays.
    void clearGrantedCallback(const RuntimePermissionDelegate* delegate);
    void clearGrantedCallback();

    void requestRuntimePermissions(int requestCode, long mask);

private:
    RuntimePermissionManager() = default;
    const RuntimePermissionDelegate* callbackOwner_ = nullptr;
};
