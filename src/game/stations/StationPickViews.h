#pragma once
// Registers the view classes of the station pick lists' confirmations and of the snack views (safe to call again).
void RegisterStationPickViews();
