#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/startup/local_data_copy.h"
#include "app/startup/session_bootstrap.h"
#include "core/async/stream.h"
#include "shared/qml_engine/engine_singleton.h"

namespace corvane {

class AppCatalog;

/// The QML singleton `LocalData` of "Corvane.App": the error page of a database that cannot be
/// opened, read or written, with its retry, and the notice that a rebuild kept the old file aside.
class LocalDataModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LocalData)
    QML_SINGLETON
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool retrying READ retrying NOTIFY changed)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY changed)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(QString fileLabel READ fileLabel NOTIFY changed)
    Q_PROPERTY(QString filePath READ filePath NOTIFY changed)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed)
    Q_PROPERTY(bool keptAside READ keptAside NOTIFY changed)
    Q_PROPERTY(QString keptAsideTitle READ keptAsideTitle NOTIFY changed)
    Q_PROPERTY(QString keptAsideMessage READ keptAsideMessage NOTIFY changed)
    Q_PROPERTY(QString keptAsidePath READ keptAsidePath NOTIFY changed)
    Q_PROPERTY(QString okLabel READ okLabel NOTIFY changed)

public:
    /// `filePath` names the database file on the error page (asked for once the page shows, so
    /// that nothing opens the database for it); `retry` opens it again (`SessionBootstrap::retryData`).
    LocalDataModel(std::shared_ptr<StartupDataNotifier> data, std::function<void()> retry,
                   std::function<std::string()> filePath, AppCatalog* catalog, QObject* parent = nullptr);
    static LocalDataModel* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<LocalDataModel>(engine); }

    bool failed() const { return _copy.failed; }
    bool retrying() const { return _retrying; }
    QString failureTitle() const { return QString::fromStdString(_copy.failureTitle); }
    QString failureMessage() const { return QString::fromStdString(_copy.failureMessage); }
    QString fileLabel() const { return QString::fromStdString(_copy.fileLabel); }
    QString filePath() const { return _filePath; }
    QString retryLabel() const { return QString::fromStdString(_copy.retryLabel); }
    bool keptAside() const { return _copy.keptAside; }
    QString keptAsideTitle() const { return QString::fromStdString(_copy.keptAsideTitle); }
    QString keptAsideMessage() const { return QString::fromStdString(_copy.keptAsideMessage); }
    QString keptAsidePath() const { return QString::fromStdString(_copy.keptAsidePath); }
    QString okLabel() const { return QString::fromStdString(_copy.okLabel); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void dismissKeptAside();

Q_SIGNALS:
    /// One signal for the page's texts: they change together, with the data's state or the language.
    void changed();

private:
    void update();

    std::shared_ptr<StartupDataNotifier> _data;
    std::function<void()> _retry;
    std::function<std::string()> _filePathOf;
    QString _filePath;
    AppCatalog* _catalog;
    LocalDataCopy _copy;
    bool _retrying = false;
    Subscription _listening;
};

}  // namespace corvane
