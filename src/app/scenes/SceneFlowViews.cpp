/*
 * Registers the view frame's own components and then the loading curtain's view class.
 */
#include "app/scenes/SceneFlowViews.h"

#include "app/UIViewController.h"
#include "app/scenes/CommonLoadingPopup.h"

void RegisterSceneFlowFrameViews() {
    RegisterViewFrameComponents();
    RegisterViewClass<CommonLoadingPopup>("CommonLoadingPopup");
}
