#pragma once
// What the start-up road shows before the string table is loaded: texts built into the client in English and
// Korean (English when the client's language is 1, Korean otherwise), and OK boxes that show such a text as it
// stands. Main thread only.

#include "data/enums/ProtocolEnums.h"
#include "engine/record/DateTime.h"

#include <functional>
#include <string>
#include <string_view>

namespace Startup {

// Whether the client's language is English (1); Korean otherwise, also without a client state.
bool IsEnglish();
// `english` for an English client, `korean` otherwise.
std::string IntroText(std::string_view english, std::string_view korean);

// An OK box on the popup stack with `text` as it stands (never looked up); `onOk` runs when OK is pressed. False
// when no box could be shown.
bool ShowTextBox(std::string text, std::function<void()> onOk = {});
// An OK-Cancel box with `text` as it stands; `onAnswer` gets true for OK, false for Cancel (also when the box goes
// away unanswered).
bool AskTextBox(std::string text, std::function<void(bool ok)> onAnswer);
// An OK box whose message is a string-table key.
bool ShowKeyBox(std::string_view key, std::function<void()> onOk = {});

// The analytics event, then the attribution event, of that name.
void SendTrackingEvents(std::string_view eventName);

// A block's end date as the block box shows it: "yyyy-MM-dd HH:mm".
std::string BlockEndText(const engine::DateTime& date);
// The box of an account recovery's result code: "계정복구_복구성공" (OK quits), "계정복구_계정없음",
// "계정복구_탈퇴안됨", "계정복구_복구불가능", any other code "계정복구_복구실패".
void ShowRecoveryResult(Qorvel::ProtocolEnum::ResultCode code);

} // namespace Startup
