#pragma once

// Qt's own file dialog (the one drawn in the window where the platform has none) takes its fills
// from the control palette and its texts from the app's style, so in the dark theme it showed a
// light block with light texts. This puts the app's colours into the palette of every such dialog
// in the host's window each time the watched dialog opens. The kit's `FilePickerTheme` gives it the
// theme's colours.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace corvane::widgets {

class FileDialogPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Any item in the window the dialog shows in; unset, the nearest item among its owners.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY changed)
    /// The FileDialog whose opening repaints the window's dialogs.
    Q_PROPERTY(QObject* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    Q_PROPERTY(QColor surface MEMBER _surface NOTIFY changed)
    Q_PROPERTY(QColor raised MEMBER _raised NOTIFY changed)
    Q_PROPERTY(QColor ink MEMBER _ink NOTIFY changed)
    Q_PROPERTY(QColor mutedInk MEMBER _mutedInk NOTIFY changed)
    Q_PROPERTY(QColor accent MEMBER _accent NOTIFY changed)
    /// The highlighted row's text: the row is only tinted with the accent, so this is a plain ink.
    Q_PROPERTY(QColor selectedInk MEMBER _selectedInk NOTIFY changed)
    Q_PROPERTY(QColor outline MEMBER _outline NOTIFY changed)
    Q_PROPERTY(QColor shadow MEMBER _shadow NOTIFY changed)

public:
    explicit FileDialogPalette(QObject* parent = nullptr);

    QQuickItem* host() const { return _host; }
    void setHost(QQuickItem* host);
    QObject* dialog() const { return _dialog; }
    void setDialog(QObject* dialog);

    /// Paints the file dialogs now in the host's window; the number painted.
    Q_INVOKABLE int apply();

Q_SIGNALS:
    void changed();
    void dialogChanged();

private:
    QPointer<QQuickItem> _host;
    QPointer<QObject> _dialog;
    QMetaObject::Connection _opened;
    QColor _surface, _raised, _ink, _mutedInk, _accent, _selectedInk, _outline, _shadow;
};

}  // namespace corvane::widgets
