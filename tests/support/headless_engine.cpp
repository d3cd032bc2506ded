#include "support/headless_engine.h"
