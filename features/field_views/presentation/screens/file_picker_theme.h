#pragma once

// Qt's own file dialog (the one drawn in the window where the platform has none) takes its fills
// from the control palette and its texts from the app's style, so in the dark theme it showed a
// light block with light texts. This puts the app's colours into the palette of every such dialog
// in the host's window; the picker's FileDialog calls `apply` each time it opens.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace corvane::field_views {

class FilePickerTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Any item in the window the dialog shows in.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY changed)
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
    explicit FilePickerTheme(QObject* parent = nullptr);

    QQuickItem* host() const { return _host; }
    void setHost(QQuickItem* host);

    /// Paints the file dialogs now in the host's window; the number painted.
    Q_INVOKABLE int apply();

Q_SIGNALS:
    void changed();

private:
    QPointer<QQuickItem> _host;
    QColor _surface, _raised, _ink, _mutedInk, _accent, _selectedInk, _outline, _shadow;
};

}  // namespace corvane::field_views
