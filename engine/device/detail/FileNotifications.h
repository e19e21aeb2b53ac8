#pragma once

#include "engine/device/LocalNotifications.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The desktop's stand-in: scheduled reminders are logged and kept in a small JSON file (in the
// data folder), so they outlive the run as a phone's do; those whose time has come are logged
// as shown at the next Init and dropped. Without a file they are kept in memory only.
class FileNotifications : public LocalNotifications {
public:
    using Clock = std::function<int64_t()>; // seconds since 1970

    explicit FileNotifications(std::string file);
    FileNotifications(std::string file, Clock clock);

    void Init() override;
    void Schedule(Notification notification, double delaySeconds) override;
    void CancelAll() override;
    std::vector<Notification> Scheduled() const override { return pending; }

    const std::string& File() const { return file; }

    // The file's text for a list, and back (false, leaving `out` empty, for a damaged file).
    static std::string ToJson(const std::vector<Notification>& list);
    static bool FromJson(const std::string& text, std::vector<Notification>& out);

private:
    void Save() const;

    std::string file;
    Clock clock;
    std::vector<Notification> pending;
};

} // namespace engine
