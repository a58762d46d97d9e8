#pragma once

// The share sheet of the Linux desktop, which has no system one: a dialog that lists the files and
// opens the folder that holds them, from where the coach takes them on.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include "features/matches/export/share_sheet.h"

namespace corvane::matches {

/// What the dialog shows of one request.
class ShareFilesDialogModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShareFilesDialogModel)
    QML_UNCREATABLE("Made by the desktop share sheet")
    /// The files' names, in the request's order.
    Q_PROPERTY(QStringList fileNames READ fileNames CONSTANT)
    /// The folder of the first file, as the user reads it.
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    explicit ShareFilesDialogModel(QStringList paths, QObject* parent = nullptr);

    QStringList fileNames() const;
    QString folder() const;
    const QStringList& paths() const { return _paths; }

    /// Shows the folder in the desktop's file manager.
    Q_INVOKABLE void openFolder() const;
    /// The dialog is done: the request completes.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void closed();

private:
    QStringList _paths;
    bool _closed = false;
};

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kDialogQml = "qrc:/corvane/qml/Corvane/Matches/Export/ShareFilesDialog.qml";

    explicit DesktopShareSheet(QQmlEngine& engine);

    QFuture<void> shareFiles(const QStringList& paths) override;

private:
    QPointer<QQmlEngine> _engine;
};

/// Registers the QML module "Corvane.Matches.Export" once.
void registerMatchExportQmlTypes();

}  // namespace corvane::matches
