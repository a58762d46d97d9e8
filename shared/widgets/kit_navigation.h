#pragma once

// Where the kit's own navigation controls lead. The kit knows no routes: the composition root
// gives each engine's navigation its destinations; until then the controls do nothing.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace corvane {

class KitNavigation : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KitNavigation)
    QML_SINGLETON

public:
    explicit KitNavigation(QObject* parent) : QObject(parent) {}

    /// The engine's navigation, made on first use and owned by the engine.
    static KitNavigation& of(QQmlEngine& engine);
    static KitNavigation* create(QQmlEngine* engine, QJSEngine*) { return &of(*engine); }

    void setOpenSettings(std::function<void()> openSettings) { _openSettings = std::move(openSettings); }

    /// The phone chrome's settings button.
    Q_INVOKABLE void openSettings() const {
        if (_openSettings) {
            _openSettings();
        }
    }

private:
    std::function<void()> _openSettings;
};

}  // namespace corvane
