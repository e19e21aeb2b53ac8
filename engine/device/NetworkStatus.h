#pragma once

namespace engine {

// Whether the internet can be reached (the game shows its no-connection panel when not).
class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual bool IsReachable() const = 0;
};

// The desktop has no such question to ask: a setting, reachable unless told otherwise
// (tests of the offline paths, --offline).
class SettableNetworkStatus : public NetworkStatus {
public:
    bool IsReachable() const override { return reachable; }
    void SetReachable(bool value) { reachable = value; }

private:
    bool reachable = true;
};

} // namespace engine
