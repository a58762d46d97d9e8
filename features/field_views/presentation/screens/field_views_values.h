/*
 * Defines three copyable groups of plain values that the library model exposes as its `header`,
 * `browse` and `selection` properties. The fields have no change signals of their own, so QML
 * learns of a change through the model's signal for the whole group. Memberwise equality lets a
 * newly built group be compared with the one on show.
 */
#pragma once

// The value groups the field views screens show, as QML reads them.
#include <QMetaType>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include "shared/widgets/board/camera_value.h"

namespace corvane::field_views {

/// The page header and the library's load state.
class FieldViewsHeaderValue {
    Q_GADGET
    QML_VALUE_TYPE(fieldViewsHeaderValue)
    Q_PROPERTY(QString tab MEMBER tab)
    Q_PROPERTY(int presetCount MEMBER presetCount)
    Q_PROPERTY(int mineCount MEMBER mineCount)
    Q_PROPERTY(bool canWrite MEMBER canWrite)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(QString loadError MEMBER loadError)

public:
    QString tab = QStringLiteral("presets");
    int presetCount = 0;
    int mineCount = 0;
    // Writing stays off until the access state says otherwise.
    bool canWrite = false;
    // Starts true, so a group without data reads as loading and not as an empty library with zero
    // counts.
    bool loading = true;
    QString loadError;

    // Defaulted, so a field added later is compared too; two headers that differ only in
    // `mineCount`, 2 against 3, are unequal.
    friend bool operator==(const FieldViewsHeaderValue&, const FieldViewsHeaderValue&) = default;
};

/// The browse panel's controls and states.
class FieldViewsBrowseValue {
    Q_GADGET
    QML_VALUE_TYPE(fieldViewsBrowseValue)
    Q_PROPERTY(QString resultLabel MEMBER resultLabel)
    Q_PROPERTY(QString searchText MEMBER searchText)
    Q_PROPERTY(QString chip MEMBER chip)
    Q_PROPERTY(QString sort MEMBER sort)
    Q_PROPERTY(QString layout MEMBER layout)
    Q_PROPERTY(bool favoritesOnly MEMBER favoritesOnly)
    Q_PROPERTY(bool hasMore MEMBER hasMore)
    /// "", "mine" (create your first view) or "search" (no matching views).
    Q_PROPERTY(QString emptyState MEMBER emptyState)

public:
    QString resultLabel;
    QString searchText;
    // Chip, sort and layout travel as strings in both directions: the model's `chooseChip`,
    // `chooseSort` and `chooseLayout` take strings as well, so a renamed value must change on both
    // sides.
    QString chip = QStringLiteral("all");
    QString sort = QStringLiteral("mostUsed");
    QString layout = QStringLiteral("grid");
    bool favoritesOnly = false;
    bool hasMore = false;
    QString emptyState;

    friend bool operator==(const FieldViewsBrowseValue&, const FieldViewsBrowseValue&) = default;
};

/// The selected view, its preview camera and the action card.
class FieldViewSelectionValue {
    Q_GADGET
    QML_VALUE_TYPE(fieldViewSelectionValue)
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QString viewId MEMBER viewId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString sourceLabel MEMBER sourceLabel)
    Q_PROPERTY(QString modeLine MEMBER modeLine)
    Q_PROPERTY(QString sportId MEMBER sportId)
    Q_PROPERTY(QString cameraConfig MEMBER cameraConfig)
    Q_PROPERTY(bool favorite MEMBER favorite)
    Q_PROPERTY(bool canUse MEMBER canUse)
    Q_PROPERTY(bool hasCamera MEMBER hasCamera)
    Q_PROPERTY(corvane::board::CameraValue camera MEMBER camera)
    /// "top" or "orbit".
    Q_PROPERTY(QString tool MEMBER tool)
    Q_PROPERTY(bool showGestureHelp MEMBER showGestureHelp)
    Q_PROPERTY(bool offersSaveAngle MEMBER offersSaveAngle)

public:
    // Check this first: while it is false, the fields below may hold nothing but their defaults.
    bool present = false;
    QString viewId;
    QString name;
    QString sourceLabel;
    QString modeLine;
    QString sportId = QStringLiteral("football");
    QString cameraConfig;
    bool favorite = false;
    bool canUse = false;
    bool hasCamera = false;
    // Holds a value even when `hasCamera` is false, so bindings need no null check, but that flag
    // has to be read before the camera is taken as the view's own.
    board::CameraValue camera = board::CameraValue::of({});
    QString tool = QStringLiteral("orbit");
    bool showGestureHelp = true;
    bool offersSaveAngle = false;

    // Includes the camera, so two selections of the same view with different preview cameras are
    // unequal.
    friend bool operator==(const FieldViewSelectionValue&, const FieldViewSelectionValue&) = default;
};

}  // namespace corvane::field_views

// The macro has to stand at global scope, after the complete types, hence the fully qualified
// names outside the namespace.
Q_DECLARE_METATYPE(corvane::field_views::FieldViewsHeaderValue)
Q_DECLARE_METATYPE(corvane::field_views::FieldViewsBrowseValue)
Q_DECLARE_METATYPE(corvane::field_views::FieldViewSelectionValue)
