/*
 * Defines EquipmentEntries, the catalogue rows of this list, through MessageFamily.inc.
 */
#include "net/messages/EquipmentMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Equipment.def"
#define QORVEL_MESSAGE_ENTRIES EquipmentEntries
#include "net/messages/MessageFamily.inc"
