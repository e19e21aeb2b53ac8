#include "app/RegisterComponents.h"

#include "engine/core/ComponentType.h"

namespace app {

void RegisterComponents() {}

} // namespace app
