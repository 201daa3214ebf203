#include "game/startup/StartupViews.h"

#include "app/UIViewController.h"
#include "game/devconsole/FakeLogin.h"
#include "game/startup/IntroPopups.h"
#include "game/startup/Intro_Root.h"

void RegisterStartupViews() {
    RegisterViewClass<Intro_Root>("Intro_Root");
    RegisterIntroPopups();
    RegisterFakeLogin();
}
