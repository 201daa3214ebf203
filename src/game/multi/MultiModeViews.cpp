#include "game/multi/MultiModeViews.h"

#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "state/records/InGameInfo.h"

#include <fmt/format.h>

#include <algorithm>

