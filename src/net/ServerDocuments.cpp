/*
 * Defines the record field tables for the structs of the header, which pair with its declarations.
 * Each table lists the members that take part in reading and writing.
 */
#include "net/ServerDocuments.h"

#include "engine/record/Record.h"

QORVEL_RECORD(VersionTimeInfo, QORVEL_FIELD(serverTime))
QORVEL_RECORD(VersionInfo, QORVEL_FIELD(clientVersion), QORVEL_FIELD(tableUrl), QORVEL_FIELD(authUrl),
              QORVEL_FIELD(tableVersion), QORVEL_FIELD(bundleVersion))
QORVEL_RECORD(VersionData, QORVEL_FIELD(live), QORVEL_FIELD(review))
QORVEL_RECORD(MaintenanceMessage, QORVEL_FIELD(lang), QORVEL_FIELD(content))
QORVEL_RECORD(MaintenanceInfo, QORVEL_FIELD(startTime), QORVEL_FIELD(endTime), QORVEL_FIELD(messages),
              QORVEL_FIELD(isBypass))
