#pragma once

#include <QQuickPaintedItem>
#include <QString>

namespace corvane::board {

/// One sample of the gallery painted by the board's painters: `kind` is "marker", "ball" or
/// "note", `index` picks the state shown.
class SampleItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString kind MEMBER _kind NOTIFY changed)
    Q_PROPERTY(int index MEMBER _index NOTIFY changed)
    Q_PROPERTY(bool dark MEMBER _dark NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)

public:
    explicit SampleItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    QString caption() const;

Q_SIGNALS:
    void changed();

private:
    QString _kind;
    int _index = 0;
    bool _dark = false;
};

}  // namespace corvane::board
