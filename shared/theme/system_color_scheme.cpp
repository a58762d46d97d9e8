#include "shared/theme/system_color_scheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace corvane {

bool isDarkWindowColor(const QColor& window) {
    return window.lightnessF() < 0.5;
}

SystemColorScheme::SystemColorScheme(QObject* parent) : QObject(parent) {
    _dark = isDarkWindowColor(QGuiApplication::palette().color(QPalette::Window));
    qGuiApp->installEventFilter(this);
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::update() {
    const bool dark = isDarkWindowColor(QGuiApplication::palette().color(QPalette::Window));
    if (dark != _dark) {
        _dark = dark;
        Q_EMIT darkChanged();
    }
}

}  // namespace corvane

#include "moc_system_color_scheme.cpp"
