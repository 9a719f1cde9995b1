#pragma once

// Forwards each permission request to the host bridge.
class RuntimePermission {
public:
    static RuntimePermission* getInstance();
    void requestRuntimePermissions(int requestCode, long mask);

private:
    RuntimePermission() = default;
};
