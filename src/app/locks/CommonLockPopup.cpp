/*
 * Paints the lock's background opaque black or fully transparent, if one is bound.
 */
#include "app/locks/CommonLockPopup.h"

#include "engine/Math.h"
#include "engine/ui/Image.h"

void CommonLockPopup::Setup(bool isBlack) {
    if (_bg) {
        _bg->SetColor(engine::Color(0, 0, 0, isBlack ? 1.0f : 0.0f));
    }
}
