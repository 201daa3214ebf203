#pragma once
// Registers the template readers of the start-up views (Intro_Root, its developer panel and the intro popups).
// Safe to call again.
void RegisterStartupViews();
