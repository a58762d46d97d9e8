#pragma once

// A catalog tile or row as a drag source inside the scene: once the pointer has moved far enough
// along the source's axis, the drag follows it and the board under the pointer gets the drag and
// drop events with the text payload, as a platform drag would give them. No platform drag, no drag
// picture (the board draws its own preview); the source stays where it is while `dragging`.
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace corvane::tactics {

class CatalogDragSource : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    /// Where the payload can be dropped (the board canvas).
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    /// A drag starts on vertical motion (menu tiles), else on horizontal motion (panel rows).
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    /// Pointer travel along the axis that starts a drag, logical pixels.
    static constexpr double kStartDistance = 8.0;

    explicit CatalogDragSource(QQuickItem* parent = nullptr);

    QString payload() const { return _payload; }
    void setPayload(const QString& payload);
    QQuickItem* target() const { return _target; }
    void setTarget(QQuickItem* target);
    bool vertical() const { return _vertical; }
    void setVertical(bool vertical);
    bool dragging() const { return _dragging; }

Q_SIGNALS:
    void payloadChanged();
    void targetChanged();
    void verticalChanged();
    void draggingChanged();
    /// The payload was dropped on the target.
    void dropped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    /// The scene point inside the target, or none when the pointer is outside it.
    bool overTarget(QPointF scene, QPointF* local) const;
    void moveTo(QPointF scene);
    void finish(bool drop, QPointF scene);
    void setDragging(bool dragging);

    QString _payload;
    QPointer<QQuickItem> _target;
    bool _vertical = true;
    bool _pressed = false;
    bool _dragging = false;
    bool _inside = false;
    QPointF _pressScene;
};

}  // namespace corvane::tactics
