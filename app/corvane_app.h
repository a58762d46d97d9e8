#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "core/providers/provider_container.h"

class QQuickView;

namespace corvane {

/// The root application view: it keeps the application-wide services alive by watching their
/// providers for the whole run, and shows the application frame in the window.
class CorvaneApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    static constexpr const char* kTitle = "Corvane";
    static constexpr const char* kRootQml = "qrc:/corvane/app/qml/Main.qml";

    CorvaneApp(ProviderContainer& container, QObject* parent = nullptr);

    /// Builds the frame into `view`. Returns false, with `error` set, when the frame cannot be built.
    bool start(QQuickView& view, QString* error);

    QString title() const { return QString::fromLatin1(kTitle); }

private:
    ProviderContainer& _container;
    std::vector<ProviderSubscription> _watched;
};

}  // namespace corvane
