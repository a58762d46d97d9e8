#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include "shared/widgets/board/ball_painters.h"
#include "shared/widgets/board/board_image_file.h"
#include "shared/widgets/board/note_marker_painter.h"

namespace corvane::board {

/// One board note for QML (the note style sheet's preview, the catalog's thumbnails):
/// `BoardNoteMarkerPainter` behind typed properties; its implicit size is the card's box.
class BoardNoteMarkerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BoardNoteMarker)
    /// The stored names: "sticky", "callout", "headline", "crest" ("logo" too); anything else is sticky.
    Q_PROPERTY(QString kind MEMBER _kind NOTIFY changed)
    Q_PROPERTY(QString body MEMBER _body NOTIFY changed)
    /// "sans", "serif" or "marker".
    Q_PROPERTY(QString font MEMBER _font NOTIFY changed)
    /// The stored size: "sm", "md", "lg" or a decimal factor.
    Q_PROPERTY(QString noteSize MEMBER _noteSize NOTIFY changed)
    /// "upright", "right", "down" or "left".
    Q_PROPERTY(QString orientation MEMBER _orientation NOTIFY changed)
    Q_PROPERTY(QColor inkColor MEMBER _inkColor NOTIFY changed)
    Q_PROPERTY(QColor paperColor MEMBER _paperColor NOTIFY changed)
    /// Logical pixels; 0 or less for the default 88.
    Q_PROPERTY(double cardWidth MEMBER _cardWidth NOTIFY changed)
    /// Callouts and headlines; 0 or less for the content's height.
    Q_PROPERTY(double cardHeight MEMBER _cardHeight NOTIFY changed)
    /// The board's shorter side; 0 or less for 800.
    Q_PROPERTY(double referenceExtent MEMBER _referenceExtent NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER _selected NOTIFY changed)
    /// A transparent colour stands for no live-session member.
    Q_PROPERTY(QColor peerColor MEMBER _peerColor NOTIFY changed)
    Q_PROPERTY(bool lifted MEMBER _lifted NOTIFY changed)
    Q_PROPERTY(bool compact MEMBER _compact NOTIFY changed)
    /// The own team and the opponent of crest notes: names and crests (a local file as a path or a
    /// file URL, or a remote URL or storage object path that the remote image cache downloads; a
    /// shield stands in until and unless it loads). A blank name stands for no team.
    Q_PROPERTY(QString teamName MEMBER _teamName NOTIFY changed)
    Q_PROPERTY(QString teamCrest READ teamCrest WRITE setTeamCrest NOTIFY changed)
    Q_PROPERTY(QString opponentName MEMBER _opponentName NOTIFY changed)
    Q_PROPERTY(QString opponentCrest READ opponentCrest WRITE setOpponentCrest NOTIFY changed)
    /// The localized name of the note's kind.
    Q_PROPERTY(QString kindLabel MEMBER _kindLabel NOTIFY changed)
    Q_PROPERTY(QColor accent MEMBER _accent NOTIFY changed)
    Q_PROPERTY(QColor labelText MEMBER _labelText NOTIFY changed)
    Q_PROPERTY(QColor onSurface MEMBER _onSurface NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)

public:
    explicit BoardNoteMarkerItem(QQuickItem* parent = nullptr);

    BoardNoteMarkerPainter painter() const;
    QString accessibleLabel() const { return painter().accessibleLabel(); }
    QString teamCrest() const { return _teamCrest.file.path(); }
    void setTeamCrest(const QString& crest);
    QString opponentCrest() const { return _opponentCrest.file.path(); }
    void setOpponentCrest(const QString& crest);
    /// Whether the crest of the team (false: the opponent) is decoded.
    Q_INVOKABLE bool crestLoaded(bool team) const {
        return (team ? _teamCrest : _opponentCrest).image.has_value();
    }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    /// A crest's file and its picture, decoded once per file rather than at every paint.
    struct Crest {
        BoardImageFile file;
        std::optional<QImage> image;
        void decode();
    };
    void relayout();
    void setCrest(Crest& crest, const QString& path);

    QString _kind = QStringLiteral("sticky");
    QString _body;
    QString _font = QStringLiteral("sans");
    QString _noteSize = QStringLiteral("md");
    QString _orientation = QStringLiteral("upright");
    QColor _inkColor = QColor::fromRgba(0xFF1A1A1A);
    QColor _paperColor = QColor::fromRgba(0xFFFFF3B0);
    double _cardWidth = 0.0;
    double _cardHeight = 0.0;
    double _referenceExtent = 0.0;
    bool _selected = false;
    QColor _peerColor = Qt::transparent;
    bool _lifted = false;
    bool _compact = false;
    QString _teamName;
    Crest _teamCrest;
    QString _opponentName;
    Crest _opponentCrest;
    QString _kindLabel;
    QColor _accent = QColor::fromRgba(0xFFFFB547);
    QColor _labelText = QColor::fromRgba(0xFFF5F8FC);
    QColor _onSurface = QColor::fromRgba(0xFFE6EAF0);
};

/// A sport's field object (the catalog's ball, the drop preview) for QML: `FieldObjectMarkerPainter`
/// of the object with that id; nothing is drawn for an unknown one.
class FieldObjectMarkerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FieldObjectMarker)
    Q_PROPERTY(QString sportId MEMBER _sportId NOTIFY changed)
    Q_PROPERTY(QString objectId MEMBER _objectId NOTIFY changed)
    /// Logical pixels; 0 or less for the default 40.
    Q_PROPERTY(double markerSize MEMBER _markerSize NOTIFY changed)
    Q_PROPERTY(bool highlighted MEMBER _highlighted NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)

public:
    explicit FieldObjectMarkerItem(QQuickItem* parent = nullptr);

    bool known() const { return painter().has_value(); }
    std::optional<FieldObjectMarkerPainter> painter() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    void relayout();

    QString _sportId = QStringLiteral("football");
    QString _objectId = QStringLiteral("ball");
    double _markerSize = 0.0;
    bool _highlighted = false;
};

}  // namespace corvane::board
