#pragma once

// The marker and layer controls' model, for the settings' board defaults and for the board
// appearance panel over one tactic: the shown values, and each control's change as a new value
// with only its own field replaced. Read-only, every change is a no-op and the controls snap back.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/async/stream.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "shared/models/marker_appearance.h"
#include "shared/widgets/board/marker_appearance_value.h"

namespace corvane::settings {

/// The slider's percentage: the value times 100, rounded, then "%".
QString boardScalePercent(double value);
/// A slider's value on its 0.1 steps.
double boardScaleStep(double value);

class BoardAppearanceModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BoardAppearanceModel)
    QML_UNCREATABLE("Made by SettingsScreens")
    Q_PROPERTY(corvane::board::MarkerAppearanceValue appearance READ appearanceValue NOTIFY changed)
    Q_PROPERTY(bool photoDisplay READ photoDisplay NOTIFY changed)
    Q_PROPERTY(double jerseyScale READ jerseyScale NOTIFY changed)
    Q_PROPERTY(double numberScale READ numberScale NOTIFY changed)
    Q_PROPERTY(double nameScale READ nameScale NOTIFY changed)
    Q_PROPERTY(double directionIndicatorScale READ directionIndicatorScale NOTIFY changed)
    Q_PROPERTY(bool numberOutside READ numberOutside NOTIFY changed)
    Q_PROPERTY(bool showNames READ showNames NOTIFY changed)
    Q_PROPERTY(bool showHeights READ showHeights NOTIFY changed)
    Q_PROPERTY(bool showDirectionIndicator READ showDirectionIndicator NOTIFY changed)
    Q_PROPERTY(bool isDefaultAppearance READ isDefaultAppearance NOTIFY changed)
    Q_PROPERTY(bool showArrows READ showArrows NOTIFY changed)
    Q_PROPERTY(bool showBall READ showBall NOTIFY changed)
    Q_PROPERTY(bool showNotes READ showNotes NOTIFY changed)
    Q_PROPERTY(bool showObjects READ showObjects NOTIFY changed)
    Q_PROPERTY(bool hasKit READ hasKit NOTIFY changed)
    Q_PROPERTY(QColor kitPrimary READ kitPrimary NOTIFY changed)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    /// The values are there to show (the panel waits for its tactic's row).
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QColor oppositionPrimary READ oppositionPrimary NOTIFY changed)

public:
    struct Ports {
        std::function<models::MarkerAppearance()> appearance;
        std::function<BoardLayerVisibility()> layers;
        /// The preview's kit colour (ARGB); none without an active team.
        std::function<std::optional<std::uint32_t>()> kitPrimary{};
        /// Started without waiting; the shown values follow `watch`.
        std::function<void(models::MarkerAppearance)> setAppearance;
        std::function<void(BoardLayerVisibility)> setLayers;
        /// Calls `changed` after any shown value changed, while the subscriptions live.
        std::function<std::vector<Subscription>(std::function<void()> changed)> watch{};
        /// None: always ready.
        std::function<bool()> ready{};
        /// The active team's opposition shirt (ARGB), and its change; none without a team.
        std::function<std::optional<std::uint32_t>()> oppositionPrimary{};
        std::function<void(std::uint32_t)> setOppositionPrimary{};
    };

    explicit BoardAppearanceModel(Ports ports, QObject* parent = nullptr);

    board::MarkerAppearanceValue appearanceValue() const { return {_appearance}; }
    const models::MarkerAppearance& appearance() const { return _appearance; }
    const BoardLayerVisibility& layers() const { return _layers; }
    bool photoDisplay() const { return _appearance.playerDisplay == models::PlayerDisplay::photo; }
    double jerseyScale() const { return _appearance.jerseyScale; }
    double numberScale() const { return _appearance.numberScale; }
    double nameScale() const { return _appearance.nameScale; }
    double directionIndicatorScale() const { return _appearance.directionIndicatorScale; }
    bool numberOutside() const { return _appearance.numberPlacement == models::NumberPlacement::outside; }
    bool showNames() const { return _appearance.showNames; }
    bool showHeights() const { return _appearance.showHeights; }
    bool showDirectionIndicator() const { return _appearance.showDirectionIndicator; }
    bool isDefaultAppearance() const { return _appearance == models::MarkerAppearance{}; }
    bool showArrows() const { return _layers.showArrows; }
    bool showBall() const { return _layers.showBall; }
    bool showNotes() const { return _layers.showNotes; }
    bool showObjects() const { return _layers.showObjects; }
    bool hasKit() const { return _kit.has_value(); }
    QColor kitPrimary() const { return QColor::fromRgba(_kit.value_or(0xFF2563EB)); }
    bool readOnly() const { return _readOnly; }
    void setReadOnly(bool readOnly);
    bool ready() const { return _ready; }
    QColor oppositionPrimary() const { return QColor::fromRgba(_opposition.value_or(0xFFF5F5F5)); }

    Q_INVOKABLE void setPhotoDisplay(bool photo);
    /// `field`: "jersey", "number", "name" or "direction".
    Q_INVOKABLE void setScale(const QString& field, double value);
    Q_INVOKABLE void setNumberOutside(bool outside);
    /// `field`: "names", "heights" or "direction".
    Q_INVOKABLE void setMarkerSwitch(const QString& field, bool on);
    Q_INVOKABLE void resetSizes();
    /// `layer`: "arrows", "ball", "notes" or "objects"; the match-arrow overrides pass through.
    Q_INVOKABLE void setLayer(const QString& layer, bool shown);
    /// The other-team shirt picker's pick; read-only or without a team nothing happens.
    Q_INVOKABLE void setOppositionColor(const QColor& color);
    /// The picker's palette, then its extra colours.
    static QList<QColor> oppositionPalette();

    /// Reads the shown values again.
    void refresh();

Q_SIGNALS:
    void changed();
    void readOnlyChanged();

private:
    void report(const models::MarkerAppearance& next);

    Ports _ports;
    std::vector<Subscription> _watching;
    models::MarkerAppearance _appearance;
    BoardLayerVisibility _layers;
    std::optional<std::uint32_t> _kit;
    std::optional<std::uint32_t> _opposition;
    bool _ready = true;
    bool _readOnly = false;
};

}  // namespace corvane::settings
