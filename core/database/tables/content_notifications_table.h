/*
 * Declares the columns and key of the notification rows.
 */
#pragma once

// content_notifications: the user's inbox of share and comment notifications.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// The references to users and items are plain texts without foreign keys, so deleting what they
// name does not cascade here. An insert may omit only readAt and targetRemovedAt, which then stay
// NULL.
#define CORVANE_DB_CONTENT_NOTIFICATIONS_COLUMNS(C) \
    C(id, Text, Required)                           \
    C(userId, Text, Required)                       \
    C(kind, Text, Required)                         \
    C(entityType, Text, Required)                   \
    C(entityId, Text, Required)                     \
    C(actorId, Text, Required)                      \
    C(recordId, Text, Required)                     \
    C(createdAt, DateTime, Required)                \
    C(readAt, DateTime, Nullable)                   \
    C(targetRemovedAt, DateTime, Nullable)

CORVANE_DB_TABLE(ContentNotifications, ContentNotification,
                 "content_notifications", CORVANE_DB_CONTENT_NOTIFICATIONS_COLUMNS, ("id"))

}  // namespace corvane::db
