#pragma once
// Registers the template readers of the start-up views (Intro_Root). Safe to call again.
void RegisterStartupViews();
