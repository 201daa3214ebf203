/*
 * Binds one star's lit look and clip player, and registers its class for templates.
 */
#include "game/multi/MultiStar.h"

#include "engine/anim/Animation.h"

void MultiStar::DescribeBindings(engine::ViewBindings<MultiStar>& b) {
    b.Bind(&MultiStar::_active, "Active");
    b.Bind(&MultiStar::_ani, "");
}

void MultiStar::Register() {
    engine::ViewClasses::Register<MultiStar>("MultiStar", "");
}
