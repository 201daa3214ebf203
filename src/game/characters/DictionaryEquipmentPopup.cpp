#include "game/characters/DictionaryEquipmentPopup.h"

void DictionaryEquipmentPopup::Setup() {}
