/*
 * Shares files by opening a QML dialog and returning a future that finishes when that dialog is
 * closed or destroyed. Each request gets its own model, which holds the paths and reports the
 * close; the dialog then owns the model. A missing engine or a dialog that cannot be created fails
 * the future instead of throwing.
 */
#include "features/matches/export/desktop_share_sheet.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QQmlComponent>
#include <QUrl>
#include <QWindow>
#include <memory>

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Matches_Export();

namespace corvane::matches {

ShareFilesDialogModel::ShareFilesDialogModel(QStringList paths, QObject* parent)
    : QObject(parent), _paths(std::move(paths)) {}

QStringList ShareFilesDialogModel::fileNames() const {
    QStringList names;
    for (const QString& path : _paths) {
        names << QFileInfo(path).fileName();
    }
    return names;
}

QString ShareFilesDialogModel::folder() const {
    // Only the first path decides the folder, both here and in openFolder; without paths the text
    // is empty and nothing is opened.
    return _paths.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(_paths.front()).absolutePath());
}

void ShareFilesDialogModel::openFolder() const {
    if (!_paths.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(_paths.front()).absolutePath()));
    }
}

void ShareFilesDialogModel::close() {
    // The flag is set before the signal goes out, so repeated or nested calls emit closed at most
    // once.
    if (!std::exchange(_closed, true)) {
        Q_EMIT closed();
    }
}

DesktopShareSheet::DesktopShareSheet(QQmlEngine& engine) : _engine(&engine) {
    // The QML types have to be registered before shareFiles loads the dialog that uses them.
    registerMatchExportQmlTypes();
}

QFuture<void> DesktopShareSheet::shareFiles(const QStringList& paths) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    if (_engine.isNull()) {
        promise->setException(std::make_exception_ptr(ShareSheetUnavailable()));
        promise->finish();
        return future;
    }
    // The model has no parent until the dialog exists, so the failure branch below has to delete
    // it itself.
    auto* model = new ShareFilesDialogModel(paths);
    QQmlComponent component(_engine.data(), QUrl(QString::fromLatin1(kDialogQml)));
    QObject* dialog =
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (dialog == nullptr) {
        delete model;
        promise->setException(std::make_exception_ptr(
            std::runtime_error("The share dialog could not open: " + component.errorString().toStdString())));
        promise->finish();
        return future;
    }
    model->setParent(dialog);
    // However the dialog goes, closed or destroyed with the engine, the request is over.
    auto done = [promise] {
        // A normal close gets here twice, first from closed and then from destroyed once the
        // deferred deletion runs; the second call must do nothing.
        if (!promise->future().isFinished()) {
            promise->finish();
        }
    };
    QObject::connect(model, &ShareFilesDialogModel::closed, dialog, [dialog, done] {
        done();
        // The model is the dialog's child and is still emitting closed here, so deleting the
        // dialog at once would destroy the sender in the middle of its signal.
        dialog->deleteLater();
    });
    QObject::connect(dialog, &QObject::destroyed, done);
    return future;
}

void registerMatchExportQmlTypes() {
    // A function-local static runs its initialiser once, even when several callers arrive
    // together.
    static const bool registered = [] {
        qml_register_types_Corvane_Matches_Export();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::matches

#include "moc_desktop_share_sheet.cpp"
