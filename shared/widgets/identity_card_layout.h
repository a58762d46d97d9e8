/*
 * Holds the inputs and the resulting flags of a card's layout as QML properties. The inputs can be
 * written, the flags only read, and each flag has its own signal, so a binding runs again only for
 * the part that changed. The accessors return stored fields; the deciding is done in update().
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace corvane::widgets {

/// Which parts `ChromeIdentityCard` shows at the width it gets: the play type's mark, the badge and
/// the page label.
class IdentityCardLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// "framed", "inline" or "plain" (anything else counts as plain).
    Q_PROPERTY(QString look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool hasPageLabel READ hasPageLabel WRITE setHasPageLabel NOTIFY hasPageLabelChanged)
    Q_PROPERTY(bool typeMark READ typeMark NOTIFY typeMarkChanged)
    Q_PROPERTY(bool badge READ badge NOTIFY badgeChanged)
    Q_PROPERTY(bool pageLabel READ pageLabel NOTIFY pageLabelChanged)

public:
    explicit IdentityCardLayout(QObject* parent = nullptr);

    // Returns the text as it was set, even if it counts as plain.
    QString look() const { return _look; }
    void setLook(const QString& look);
    bool compact() const { return _compact; }
    void setCompact(bool compact);
    qreal width() const { return _width; }
    void setWidth(qreal width);
    // An input, unlike pageLabel(), which is an outcome.
    bool hasPageLabel() const { return _hasPageLabel; }
    void setHasPageLabel(bool hasPageLabel);

    bool typeMark() const { return _typeMark; }
    bool badge() const { return _badge; }
    bool pageLabel() const { return _pageLabel; }

Q_SIGNALS:
    void lookChanged();
    void compactChanged();
    void widthChanged();
    void hasPageLabelChanged();
    void typeMarkChanged();
    void badgeChanged();
    void pageLabelChanged();

private:
    // Each setter calls this after storing its value; a new input must do the same or the flags go
    // stale.
    void update();

    QString _look = QStringLiteral("plain");
    bool _compact = false;
    qreal _width = 0;
    bool _hasPageLabel = false;
    // Starting values only: the constructor's update() replaces those that the default inputs
    // decide otherwise.
    bool _typeMark = false;
    bool _badge = false;
    bool _pageLabel = false;
};

}  // namespace corvane::widgets
