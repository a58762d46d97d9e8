#pragma once

// QML items that hold an orientation wish while they are shown on the phone form factor:
// `PhoneLandscapeLock { … }` and `PhonePortraitLock { … }` around a screen's content.
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <vector>

#include "core/layout/app_ui_adapter.h"
#include "core/orientation/phone_orientation_scope.h"

namespace corvane {

class PhoneOrientationLock : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    explicit PhoneOrientationLock(std::vector<DeviceOrientation> orientations, QQuickItem* parent = nullptr);
    ~PhoneOrientationLock() override;

    bool holding() const { return _holding; }
    const std::vector<DeviceOrientation>& orientations() const { return _orientations; }
    /// A rebuild with new inputs: the wish is stored again and re-sent even when it is the same.
    void setOrientations(std::vector<DeviceOrientation> orientations);

Q_SIGNALS:
    void holdingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watchWindow(QQuickWindow* window);
    void syncHold();

    std::vector<DeviceOrientation> _orientations;
    bool _holding = false;
    QMetaObject::Connection _widthWatch;
    QMetaObject::Connection _heightWatch;
};

class PhoneLandscapeLock : public PhoneOrientationLock {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PhoneLandscapeLock(QQuickItem* parent = nullptr)
        : PhoneOrientationLock({DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight},
                               parent) {}
};

class PhonePortraitLock : public PhoneOrientationLock {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PhonePortraitLock(QQuickItem* parent = nullptr)
        : PhoneOrientationLock({DeviceOrientation::portraitUp, DeviceOrientation::portraitDown}, parent) {}
};

/// Registers the locks under the QML module "Corvane.Orientation" 1.0.
void registerOrientationQmlTypes();

}  // namespace corvane
