#pragma once

// What the navigation shell and the launch screen show, for QML: the five destinations with their
// catalog labels, the local-mode marker, and the launch copy of the current progress.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

#include "app/startup/launch_progress.h"
#include "shared/l10n/app_catalog.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

class ShellModel : public QObject {
    Q_OBJECT
    /// Maps of `identifier`, `label` and `icon` in branch order.
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY destinationsChanged)
    Q_PROPERTY(bool localMode READ localMode NOTIFY localModeChanged)
    Q_PROPERTY(QString localLabel READ localLabel NOTIFY destinationsChanged)

public:
    ShellModel(AppCatalog& catalog, std::shared_ptr<Observable<StartupSession>> session,
               QObject* parent = nullptr);

    QVariantList destinations() const;
    bool localMode() const { return _session->state().localMode; }
    QString localLabel() const;
    /// The title of a route's placeholder page.
    Q_INVOKABLE QString titleFor(const QString& routeName) const;

signals:
    void destinationsChanged();
    void localModeChanged();

private:
    AppCatalog& _catalog;
    std::shared_ptr<Observable<StartupSession>> _session;
    Subscription _listening;
};

class LaunchScreenModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int phase READ phase NOTIFY changed)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(QString progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(qreal fraction READ fraction NOTIFY changed)

public:
    /// `catalog` may be null: the launch screen also works without one.
    LaunchScreenModel(std::shared_ptr<LaunchProgressNotifier> progress, AppCatalog* catalog,
                      QObject* parent = nullptr);

    int phase() const { return static_cast<int>(_progress->state().phase); }
    QString eyebrow() const { return QString::fromStdString(_copy.eyebrow); }
    QString title() const { return QString::fromStdString(_copy.title); }
    QString detail() const { return QString::fromStdString(_copy.detail); }
    QString progressLabel() const { return QString::fromStdString(_copy.progressLabel); }
    QString progressValue() const { return QString::fromStdString(_copy.progressValue); }
    qreal fraction() const { return _copy.fraction; }

signals:
    void changed();

private:
    void update();

    std::shared_ptr<LaunchProgressNotifier> _progress;
    AppCatalog* _catalog;
    LaunchCopy _copy;
    Subscription _listening;
};

}  // namespace corvane
