#pragma once

namespace game {

// Something the back key can close: the back stack calls OnBack on the entry on top.
class IBack {
public:
    virtual ~IBack() = default;
    virtual void OnBack() = 0;
};

} // namespace game
