#pragma once
// Small lobby tables: the user level curve ("UserLevel.json"), feature unlock levels
// ("ContentsUnlockLevel.json"), lobby rooms ("Lobby_Info.json"), tutorials ("Tutorial.json") and
// the safe-area margins of known screen sizes ("NotchMargin.json").

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UserLevelData {
    int Level = 0;
    int Exp = 0; // total experience at which the player leaves this level
};
QORVEL_RECORD_DECLARE(UserLevelData)

struct ContentsUnlockData {
    int Id = 0;          // a Define::ContentsUnlockType value
    int UnlockLevel = 0; // user level at which the feature opens
};
QORVEL_RECORD_DECLARE(ContentsUnlockData)

struct LobbyInfoData {
    int Id = 0;
    std::string NameString;   // string-table key of the room's name
    std::string UnlockString; // string-table key of the text shown while locked
    int UnlockLevel = 0;
};
QORVEL_RECORD_DECLARE(LobbyInfoData)

struct TutorialData {
    int Id = 0;
    std::string Prefab; // the tutorial's view template
};
QORVEL_RECORD_DECLARE(TutorialData)

struct NotchMarginData {
    int width = 0; // screen size in pixels
    int height = 0;
    int margin1 = 0; // the two margins the anchor component applies for that size
    int margin2 = 0;
};
QORVEL_RECORD_DECLARE(NotchMarginData)

} // namespace Qorvel
