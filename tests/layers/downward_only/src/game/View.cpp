#include "Near.h"
#include "engine/Task.h"
#include "net/Queue.h"
#include <fmt/format.h>
