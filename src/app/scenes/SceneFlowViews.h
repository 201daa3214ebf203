#pragma once
// Registers the template reader of the loading curtain (CommonLoadingPopup). Safe to call again.
void RegisterSceneFlowFrameViews();
