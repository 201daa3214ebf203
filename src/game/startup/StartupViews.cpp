/*
 * Ties the name "Intro_Root" to its view class, then adds the intro popups and, in developer
 * builds, the fake login.
 */
#include "game/startup/StartupViews.h"

#include "app/UIViewController.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/FakeLogin.h"
#endif
#include "game/startup/IntroPopups.h"
#include "game/startup/Intro_Root.h"

void RegisterStartupViews() {
    RegisterViewClass<Intro_Root>("Intro_Root");
    RegisterIntroPopups();
#if QORVEL_DEV_TOOLS
    RegisterFakeLogin();
#endif
}
