#pragma once

#include "stage/base_item_drop.h"

// A health pack: the base pick-up, kept until taken.
class ItemDropHealth : public BaseItemDrop {};
