#pragma once
// Plugs the item tables into ItemDisplay (item names and common item icons for the UI layer, which sits
// below the data layer and cannot name the tables). Done once when the program starts.

// Installs the binding (again); harmless to repeat.
void BindItemDisplaySource();
