/*
 * Defines ChapterRunEntries, the catalogue rows of this list, through MessageFamily.inc.
 */
#include "net/messages/ChapterRunMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/ChapterRun.def"
#define QORVEL_MESSAGE_ENTRIES ChapterRunEntries
#include "net/messages/MessageFamily.inc"
