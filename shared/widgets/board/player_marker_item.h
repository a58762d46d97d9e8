#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <optional>

#include "shared/widgets/board/board_image_file.h"
#include "shared/widgets/board/marker_appearance_value.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::board {

/// One player marker for QML (roster cards, previews): `PlayerMarkerPainter` behind typed
/// properties. Its implicit size is the box the marker needs; `partRect` answers where a part stands
/// by its key.
class PlayerMarkerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerMarker)
    Q_PROPERTY(QString name MEMBER _name NOTIFY changed)
    /// Below 0: no number.
    Q_PROPERTY(int shirtNumber MEMBER _shirtNumber NOTIFY changed)
    /// A transparent primary colour stands for no kit.
    Q_PROPERTY(QColor kitPrimary MEMBER _kitPrimary NOTIFY changed)
    Q_PROPERTY(QColor kitSecondary MEMBER _kitSecondary NOTIFY changed)
    Q_PROPERTY(QString kitStyle MEMBER _kitStyle NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER _selected NOTIFY changed)
    Q_PROPERTY(bool focused MEMBER _focused NOTIFY changed)
    Q_PROPERTY(bool lifted MEMBER _lifted NOTIFY changed)
    Q_PROPERTY(bool showShadow MEMBER _showShadow NOTIFY changed)
    Q_PROPERTY(bool archived MEMBER _archived NOTIFY changed)
    Q_PROPERTY(bool showName MEMBER _showName NOTIFY changed)
    Q_PROPERTY(QString heightLabel MEMBER _heightLabel NOTIFY changed)
    /// "jersey", "circle" or "portrait".
    Q_PROPERTY(QString shape MEMBER _shape NOTIFY changed)
    /// Logical pixels; 0 or less for the default 40.
    Q_PROPERTY(double markerSize MEMBER _markerSize NOTIFY changed)
    Q_PROPERTY(bool longSleeves MEMBER _longSleeves NOTIFY changed)
    Q_PROPERTY(corvane::board::MarkerAppearanceValue appearance MEMBER _appearance NOTIFY changed)
    /// The photo: a local file (a path or a file URL), or a remote URL or storage object path that
    /// the remote image cache downloads. It is decoded at the marker's size, and the initials show
    /// until and unless it loads.
    Q_PROPERTY(QString photo READ photo WRITE setPhoto NOTIFY photoChanged)
    Q_PROPERTY(bool photoLoaded READ photoLoaded NOTIFY photoChanged)
    Q_PROPERTY(QColor accent MEMBER _accent NOTIFY changed)
    Q_PROPERTY(QColor labelFill MEMBER _labelFill NOTIFY changed)
    Q_PROPERTY(QColor labelText MEMBER _labelText NOTIFY changed)
    Q_PROPERTY(QColor themePrimary MEMBER _themePrimary NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)

public:
    explicit PlayerMarkerItem(QQuickItem* parent = nullptr);

    QString photo() const { return _photoFile.path(); }
    void setPhoto(const QString& photo);
    bool photoLoaded() const { return _photo.has_value(); }
    QString accessibleLabel() const { return painter().accessibleLabel(); }

    PlayerMarkerPainter painter() const;
    /// Where the part with this key stands in the item; empty when it does not show.
    Q_INVOKABLE QRectF partRect(const QString& key) const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();
    void photoChanged();

private:
    void relayout();
    void decodePhoto();

    QString _name;
    int _shirtNumber = -1;
    QColor _kitPrimary = Qt::transparent;
    QColor _kitSecondary = QColor::fromRgba(0xFFF5F5F5);
    QString _kitStyle = QStringLiteral("plain");
    bool _selected = false;
    bool _focused = false;
    bool _lifted = false;
    bool _showShadow = true;
    bool _archived = false;
    bool _showName = true;
    QString _heightLabel;
    QString _shape = QStringLiteral("jersey");
    double _markerSize = 0.0;
    bool _longSleeves = false;
    MarkerAppearanceValue _appearance;
    BoardImageFile _photoFile;
    std::optional<QImage> _photo;
    QColor _accent = QColor::fromRgba(0xFFD97706);
    QColor _labelFill = QColor::fromRgba(0xE607111E);
    QColor _labelText = QColor::fromRgba(0xFFF5F8FC);
    QColor _themePrimary = QColor::fromRgba(0xFF2563EB);
};

}  // namespace corvane::board
