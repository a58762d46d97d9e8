/*
 * Carries a marker appearance between C++ and QML as a value whose fields are properties. The
 * wrapped model holds all the state: flags are written straight into it, scales replace it through
 * copyWith, and enums cross as text. A gadget has no signals, so an owner learns of a change when
 * the value is assigned to its own property, where the comparison tells whether anything differs.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include "shared/models/marker_appearance.h"

namespace corvane::board {

/// A marker appearance as QML sees it, for the settings' preview: the stored values, the display and
/// the number placement by their stored names ("jersey", "photo"; "inside", "outside").
class MarkerAppearanceValue {
    Q_GADGET
    QML_VALUE_TYPE(markerAppearance)
    Q_PROPERTY(QString playerDisplay READ playerDisplay WRITE setPlayerDisplay)
    Q_PROPERTY(double numberScale READ numberScale WRITE setNumberScale)
    Q_PROPERTY(double nameScale READ nameScale WRITE setNameScale)
    Q_PROPERTY(double jerseyScale READ jerseyScale WRITE setJerseyScale)
    Q_PROPERTY(bool showNames READ showNames WRITE setShowNames)
    Q_PROPERTY(bool showHeights READ showHeights WRITE setShowHeights)
    Q_PROPERTY(QString numberPlacement READ numberPlacement WRITE setNumberPlacement)

public:
    models::MarkerAppearance value{};

    // fromLatin1 reads up to a terminating zero, so the names that nameOf returns must end in one.
    QString playerDisplay() const { return QString::fromLatin1(models::nameOf(value.playerDisplay).data()); }
    // Text other than "photo", empty text included, selects the jersey.
    void setPlayerDisplay(const QString& display) {
        value.playerDisplay =
            display == QLatin1String("photo") ? models::PlayerDisplay::photo : models::PlayerDisplay::jersey;
    }
    double numberScale() const { return value.numberScale; }
    void setNumberScale(double scale) { value = value.copyWith({.numberScale = scale}); }
    double nameScale() const { return value.nameScale; }
    void setNameScale(double scale) { value = value.copyWith({.nameScale = scale}); }
    double jerseyScale() const { return value.jerseyScale; }
    void setJerseyScale(double scale) { value = value.copyWith({.jerseyScale = scale}); }
    bool showNames() const { return value.showNames; }
    void setShowNames(bool show) { value.showNames = show; }
    bool showHeights() const { return value.showHeights; }
    void setShowHeights(bool show) { value.showHeights = show; }
    QString numberPlacement() const {
        return QString::fromLatin1(models::nameOf(value.numberPlacement).data());
    }
    // The reading of the text is left to the model, which also decides what an unknown name
    // becomes.
    void setNumberPlacement(const QString& placement) {
        value.numberPlacement = models::numberPlacementFromStored(placement.toStdString());
    }

    // MarkerAppearancePreviewItem::setAppearance relies on this to skip a repaint for an equal
    // value.
    friend bool operator==(const MarkerAppearanceValue& a, const MarkerAppearanceValue& b) {
        return a.value == b.value;
    }
};

}  // namespace corvane::board

// Has to stand outside the namespace with the full name, since it specialises a global template.
Q_DECLARE_METATYPE(corvane::board::MarkerAppearanceValue)
