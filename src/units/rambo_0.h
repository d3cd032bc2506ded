#pragma once

#include <string>

#include "units/rambo.h"

// Character 0, the first playable hero. Its skill tree plugs into the hero's skill hooks; until
// it is learned-in, every hook keeps the hero's behaviour.
class Rambo_0 : public Rambo {
  public:
    std::string skinDefault = "default";
    std::string skinRage = "rage";
};
