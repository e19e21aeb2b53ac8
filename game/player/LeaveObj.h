#pragma once

namespace game {

// Something a hero holds on to and can be made to let go of (a swing rope): boarding another
// carrier calls Leave() on the one held before. Implementers are engine objects (components),
// so heroes keep them through engine::Ref<LeaveObj>.
class LeaveObj {
public:
    virtual ~LeaveObj() = default;
    virtual void Leave() = 0;
};

} // namespace game
