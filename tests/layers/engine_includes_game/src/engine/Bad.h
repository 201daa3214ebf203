#pragma once
#include <vector>
#include "engine/Task.h"
#include "game/battle/Battle2.h"
