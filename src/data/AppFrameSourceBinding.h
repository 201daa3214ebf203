#pragma once
// Plugs what the view frame reads from above it into the frame (which sits below the data layer and cannot name
// it): the message boxes get string-table texts, the client's language and the item and gem icon rows; the anchor
// component gets the screen-margin rows. Done once when the program starts; the look-ups read whatever tables
// the registry holds at the time of each call.

// Installs the bindings (again); harmless to repeat.
void BindAppFrameSources();
