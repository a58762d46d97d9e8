#include "app/corvane_app.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>

namespace corvane {

CorvaneApp::CorvaneApp(ProviderContainer& container, QObject* parent)
    : QObject(parent), _container(container) {}

bool CorvaneApp::start(QQuickView& view, QString* error) {
    view.rootContext()->setContextProperty("corvaneApp", this);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QString::fromLatin1(kRootQml)));
    if (view.status() != QQuickView::Ready) {
        QStringList messages;
        for (const QQmlError& qmlError : view.errors()) {
            messages << qmlError.toString();
        }
        if (error != nullptr) {
            *error = messages.join('\n');
        }
        return false;
    }
    return true;
}

}  // namespace corvane
