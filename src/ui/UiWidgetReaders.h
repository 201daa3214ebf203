#pragma once
// Registers the view-template readers of this layer's list and widgets ("InfiniteScroll", "TextEX",
// "ImageEX", "TextLerpValue", "TextChangeEffect", "CurrencyAnimation", "CurrencyButton", "ButtonController",
// "GrayScale", "ImageSpriteAnimation", "ToggleSceneObject", "ToggleGraphicColor", "ToggleObjectController",
// "DropDownColorController", "DropDownItem"). Keys are the fields' names. Safe to call again.

void RegisterUiWidgetReaders();
