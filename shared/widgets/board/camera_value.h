/*
 * Carries an orbit camera between the geometry code and QML as a plain value, converting both ways
 * field by field.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QQmlEngine>

#include "core/geometry/orbit_camera_state.h"

namespace corvane::board {

/// An orbit camera state as QML sees it: degrees and metres, as `OrbitCameraState` holds them.
class CameraValue {
    Q_GADGET
    QML_VALUE_TYPE(cameraValue)
    Q_PROPERTY(double azimuth MEMBER azimuth)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(double distance MEMBER distance)
    Q_PROPERTY(double lookAtX MEMBER lookAtX)
    Q_PROPERTY(double lookAtY MEMBER lookAtY)
    Q_PROPERTY(double fovY MEMBER fovY)

public:
    double azimuth = 0.0;
    double elevation = 0.0;
    double distance = 0.0;
    double lookAtX = 0.0;
    double lookAtY = 0.0;
    // Applies to a default-constructed value only; `of({})` takes the field of view from
    // `OrbitCameraState` instead.
    double fovY = 40.0;

    static CameraValue of(const geometry::OrbitCameraState& s) {
        // Filled by position, so the member order must match this list, and a user-declared
        // constructor would stop the braces from working.
        return {s.azimuthDeg, s.elevationDeg, s.distanceM, s.lookAtX, s.lookAtY, s.fovYDeg};
    }
    geometry::OrbitCameraState state() const {
        return {azimuth, elevation, distance, lookAtX, lookAtY, fovY};
    }

    friend bool operator==(const CameraValue& a, const CameraValue& b) { return a.state() == b.state(); }
};

}  // namespace corvane::board

// Stands outside the namespace because the macro specializes a Qt template.
Q_DECLARE_METATYPE(corvane::board::CameraValue)
