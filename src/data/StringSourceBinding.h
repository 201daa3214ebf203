#pragma once
// Plugs the string table into StringHelper (which sits below the data layer and cannot name it). Done once
// when the program starts; from then on StringHelper reads whatever TableString the registry holds, so
// texts appear as soon as a load has registered the table and disappear while a new load empties it.

// Installs the binding (again); harmless to repeat.
void BindStringSource();
