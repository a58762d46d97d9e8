/*
 * Declares the columns and key of the point rows, each tied to one field view.
 */
#pragma once

// field_view_reference_points: the reference points of a photo calibration, deleted with their view.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// References("field_views") becomes REFERENCES field_views (id) ON DELETE CASCADE, which SQLite
// acts on only while foreign keys are enabled. The four coordinates are required and must be
// finite; residualError may stay NULL. Points saved without a displayOrder all get 0, so that
// column alone does not order them.
#define CORVANE_DB_FIELD_VIEW_REFERENCE_POINTS_COLUMNS(C)     \
    C(id, Text, Required)                                     \
    C(fieldViewId, Text, Required, References("field_views")) \
    C(landmarkCode, Text, Required)                           \
    C(canonicalX, Real, Required)                             \
    C(canonicalY, Real, Required)                             \
    C(imageU, Real, Required)                                 \
    C(imageV, Real, Required)                                 \
    C(residualError, Real, Nullable)                          \
    C(displayOrder, Integer, Default(0))                      \
    C(createdAt, DateTime, Required)                          \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(FieldViewReferencePoints, FieldViewReferencePoint,
                 "field_view_reference_points", CORVANE_DB_FIELD_VIEW_REFERENCE_POINTS_COLUMNS, ("id"))

}  // namespace corvane::db
