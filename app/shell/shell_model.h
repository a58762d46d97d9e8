#pragma once

// What the navigation shell and the launch screen show, for QML: the five destinations with their
// catalog labels, the local-mode marker, and the launch copy of the current progress.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/launch_progress.h"
#include "shared/l10n/app_catalog.h"
#include "shared/qml_engine/engine_singleton.h"
#include "shared/startup/startup_ports.h"

namespace corvane {

/// One section of the navigation shell.
struct ShellDestination {
    std::string identifier;
    std::string label;
    std::string icon;
    bool operator==(const ShellDestination&) const = default;
};

/// Sections in branch order: `identifier`, `label` and `icon` roles.
class ShellDestinationModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdentifierRole = Qt::UserRole + 1, LabelRole, IconRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }

    /// Relabels rows in place when only the labels changed, so the delegates stay.
    void setRows(std::vector<ShellDestination> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<ShellDestination> _rows;
};

/// The QML singleton `Shell` of "Corvane.App".
class ShellModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON
    /// All five sections.
    Q_PROPERTY(corvane::ShellDestinationModel* destinations READ destinations CONSTANT)
    /// The first four: the phone's bottom bar and the phone-landscape rail leave settings out.
    Q_PROPERTY(corvane::ShellDestinationModel* barDestinations READ barDestinations CONSTANT)
    Q_PROPERTY(bool localMode READ localMode NOTIFY localModeChanged)
    Q_PROPERTY(QString localLabel READ localLabel NOTIFY localLabelChanged)

public:
    static constexpr int kBarDestinationCount = 4;

    ShellModel(AppCatalog& catalog, std::shared_ptr<Observable<StartupSession>> session,
               QObject* parent = nullptr);
    static ShellModel* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<ShellModel>(engine); }

    ShellDestinationModel* destinations() { return &_destinations; }
    ShellDestinationModel* barDestinations() { return &_barDestinations; }
    bool localMode() const { return _localMode; }
    QString localLabel() const { return _localLabel; }
    /// The title of a route's placeholder page.
    Q_INVOKABLE QString titleFor(const QString& routeName) const;
    /// A short message over whichever page shows (the root view shows it as a toast).
    void showSnackbar(const QString& text) { Q_EMIT snackbarRequested(text); }

Q_SIGNALS:
    void localModeChanged();
    void localLabelChanged();
    void snackbarRequested(const QString& text);

private:
    void relabel();

    AppCatalog& _catalog;
    std::shared_ptr<Observable<StartupSession>> _session;
    ShellDestinationModel _destinations;
    ShellDestinationModel _barDestinations;
    bool _localMode = false;
    QString _localLabel;
    Subscription _listening;
};

/// The QML singleton `Launch` of "Corvane.App".
class LaunchScreenModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Launch)
    QML_SINGLETON
    Q_PROPERTY(int phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY eyebrowChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY detailChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY progressLabelChanged)
    Q_PROPERTY(QString progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(qreal fraction READ fraction NOTIFY fractionChanged)

public:
    /// `catalog` may be null: the launch screen also works without one.
    LaunchScreenModel(std::shared_ptr<LaunchProgressNotifier> progress, AppCatalog* catalog,
                      QObject* parent = nullptr);
    static LaunchScreenModel* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<LaunchScreenModel>(engine);
    }

    int phase() const { return _phase; }
    QString eyebrow() const { return QString::fromStdString(_copy.eyebrow); }
    QString title() const { return QString::fromStdString(_copy.title); }
    QString detail() const { return QString::fromStdString(_copy.detail); }
    QString progressLabel() const { return QString::fromStdString(_copy.progressLabel); }
    QString progressValue() const { return QString::fromStdString(_copy.progressValue); }
    qreal fraction() const { return _copy.fraction; }

Q_SIGNALS:
    void phaseChanged();
    void eyebrowChanged();
    void titleChanged();
    void detailChanged();
    void progressLabelChanged();
    void progressValueChanged();
    void fractionChanged();

private:
    /// Takes the progress and the catalog's texts again; only what changed is signalled, the phase
    /// first.
    void update();

    std::shared_ptr<LaunchProgressNotifier> _progress;
    AppCatalog* _catalog;
    int _phase = 0;
    LaunchCopy _copy;
    Subscription _listening;
};

}  // namespace corvane
