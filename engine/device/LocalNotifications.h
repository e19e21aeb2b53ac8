#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A reminder the system shows later, even when the app is closed.
struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::string channel;
    int64_t fireTime = 0; // seconds since 1970 (UTC)
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Once at start-up: channels, permission, reminders that fired while the app was away.
    virtual void Init() = 0;
    // Shows `notification` `delaySeconds` from now; one with the same id replaces it.
    virtual void Schedule(Notification notification, double delaySeconds) = 0;
    virtual void CancelAll() = 0;
    // Those still to fire, soonest first.
    virtual std::vector<Notification> Scheduled() const = 0;
};

} // namespace engine
