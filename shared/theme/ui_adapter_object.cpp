#include "shared/theme/ui_adapter_object.h"

namespace corvane {

UiAdapterObject::UiAdapterObject(QObject* parent) : QObject(parent) {
    refresh();
}

void UiAdapterObject::setWindow(QQuickWindow* window) {
    if (_window == window) {
        return;
    }
    if (_window) {
        disconnect(_window, nullptr, this, nullptr);
    }
    _window = window;
    if (_window) {
        connect(_window, &QWindow::widthChanged, this, &UiAdapterObject::refresh);
        connect(_window, &QWindow::heightChanged, this, &UiAdapterObject::refresh);
    }
    Q_EMIT windowChanged();
    refresh();
}

void UiAdapterObject::refresh() {
    const LogicalSize size = _window ? LogicalSize{static_cast<double>(_window->width()),
                                                   static_cast<double>(_window->height())}
                                     : LogicalSize{1280, 800};
    const AppUiAdapter next = AppUiAdapter::from(currentTargetPlatform(), size);
    if (next == _adapter && _window) {
        return;
    }
    _adapter = next;
    Q_EMIT changed();
}

void UiAdapterObject::setSafeAreaLeft(qreal inset) {
    if (inset != _safeAreaLeft) {
        _safeAreaLeft = inset;
        Q_EMIT safeAreaChanged();
    }
}

void UiAdapterObject::setSafeAreaRight(qreal inset) {
    if (inset != _safeAreaRight) {
        _safeAreaRight = inset;
        Q_EMIT safeAreaChanged();
    }
}

QString UiAdapterObject::widthClass() const {
    switch (_adapter.widthClass) {
        case LayoutWidthClass::compact:
            return QStringLiteral("compact");
        case LayoutWidthClass::medium:
            return QStringLiteral("medium");
        case LayoutWidthClass::expanded:
            break;
    }
    return QStringLiteral("expanded");
}

QString UiAdapterObject::formFactor() const {
    switch (_adapter.formFactor) {
        case AppFormFactor::phone:
            return QStringLiteral("phone");
        case AppFormFactor::tablet:
            return QStringLiteral("tablet");
        case AppFormFactor::desktop:
            break;
    }
    return QStringLiteral("desktop");
}

}  // namespace corvane

#include "moc_ui_adapter_object.cpp"
