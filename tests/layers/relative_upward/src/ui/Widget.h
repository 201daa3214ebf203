#pragma once
#include "../net/Queue.h"
