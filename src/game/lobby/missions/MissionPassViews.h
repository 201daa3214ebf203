#pragma once
// Registers the view classes and template components of the missions and the battle pass: MissionMain,
// MissionListItem, SpecialMissionPopup, GiftBox (with its pulse tween), BezierObject, BattlePassPopup,
// BattlePassPopupElement and BattlePassBuyPopup, after the UI layer's readers they use. Idempotent.
void RegisterMissionPassViews();
