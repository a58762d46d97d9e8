/*
 * Declares the columns and key of the view rows, with defaults for most of the image, calibration
 * and state columns.
 */
#pragma once

// field_views: named camera positions on a sport's pitch, 3-D or calibrated from a photo; a synchronised
// root, except the built-in views, which belong to no workspace (workspace_id NULL).
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// An insert must supply id, sportId, name, createdAt and updatedAt; the rest have a default or may
// be NULL. Each default has to match its column's kind, or describing the column throws: true is
// stored as 1, and 1.7778 is written as a real. OneLine has typed writes clean the name. Setting
// deletedAt is an ordinary update, so it does not set off the cascade to the reference points;
// deleting the row does.
#define CORVANE_DB_FIELD_VIEWS_COLUMNS(C)             \
    C(id, Text, Required)                             \
    C(workspaceId, Text, Nullable)                    \
    C(sportId, Text, Required)                        \
    C(name, Text, Required, OneLine)                  \
    C(assetPath, Text, Default(""))                   \
    C(imageWidth, Integer, Default(0))                \
    C(imageHeight, Integer, Default(0))               \
    C(assetVersion, Integer, Default(1))              \
    C(calibrationVersion, Integer, Default(1))        \
    C(calibrationStatus, Text, Default("draft"))      \
    C(aspectRatio, Real, Default(1.7778))             \
    C(orientation, Text, Default("goal_a_to_goal_b")) \
    C(cameraConfig, Text, Nullable)                   \
    C(transformMatrix, Text, Nullable)                \
    C(inverseTransformMatrix, Text, Nullable)         \
    C(reprojectionError, Real, Nullable)              \
    C(visiblePolygon, Text, Default("[]"))            \
    C(isActive, Boolean, Default(true))               \
    C(version, Integer, Default(1))                   \
    C(createdAt, DateTime, Required)                  \
    C(updatedAt, DateTime, Required)                  \
    C(deletedAt, DateTime, Nullable)                  \
    C(sourceType, Text, Default("custom"))            \
    C(localImagePath, Text, Nullable)                 \
    C(isDirty, Boolean, Default(false))

CORVANE_DB_TABLE(FieldViews, FieldView, "field_views", CORVANE_DB_FIELD_VIEWS_COLUMNS, ("id"))

}  // namespace corvane::db
