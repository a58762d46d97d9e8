/*
 * Keeps a copy of the marker and layer settings read through the ports, and sends each edit back
 * out through a setter port. An edit does not touch the copy: the new value shows only once
 * refresh() reads it, normally from the watch callback. When an edit is refused, changed() is
 * emitted so that bound controls read the stored value again. Ports may be left empty, so each is
 * tested before it is called.
 */
#include "features/settings/presentation/board_appearance_model.h"

#include <cmath>

namespace corvane::settings {

QString boardScalePercent(double value) {
    return QString::number(static_cast<long long>(std::llround(value * 100))) + QLatin1Char('%');
}

// For example, 1.26 becomes 12.6, rounds to 13 and gives 1.3. The range is not limited here.
double boardScaleStep(double value) {
    return std::round(value * 10) / 10;
}

BoardAppearanceModel::BoardAppearanceModel(Ports ports, QObject* parent)
    : QObject(parent), _ports(std::move(ports)) {
    // The callback captures this, so the subscriptions are kept in a member and held no longer
    // than the model. Subscribing comes before the first read, so a change between the two still
    // leads to a refresh.
    if (_ports.watch) {
        _watching = _ports.watch([this] { refresh(); });
    }
    refresh();
}

void BoardAppearanceModel::refresh() {
    _appearance = _ports.appearance ? _ports.appearance() : models::MarkerAppearance{};
    _layers = _ports.layers ? _ports.layers() : BoardLayerVisibility{};
    _kit = _ports.kitPrimary ? _ports.kitPrimary() : std::nullopt;
    _opposition = _ports.oppositionPrimary ? _ports.oppositionPrimary() : std::nullopt;
    // The test for an empty port must come first, since calling an empty std::function throws.
    _ready = !_ports.ready || _ports.ready();
    Q_EMIT changed();
}

void BoardAppearanceModel::setReadOnly(bool readOnly) {
    // Setting the same value again emits nothing, so bindings are not re-evaluated needlessly.
    if (readOnly != _readOnly) {
        _readOnly = readOnly;
        Q_EMIT readOnlyChanged();
    }
}

void BoardAppearanceModel::report(const models::MarkerAppearance& next) {
    if (_readOnly || !_ports.setAppearance) {
        // The control moved; tell it the stored value again.
        Q_EMIT changed();
        return;
    }
    _ports.setAppearance(next);
}

void BoardAppearanceModel::setOppositionColor(const QColor& color) {
    if (_readOnly || !_opposition || !_ports.setOppositionPrimary) {
        Q_EMIT changed();
        return;
    }
    // rgba() packs the colour with alpha in the top byte, the same layout fromRgba() reads for the
    // shown colour.
    _ports.setOppositionPrimary(color.rgba());
}

QList<QColor> BoardAppearanceModel::oppositionPalette() {
    static constexpr std::uint32_t kColors[] = {0xFFF5F5F5, 0xFF18181B, 0xFFDC2626, 0xFF991B1B, 0xFF2563EB,
                                                0xFF172554, 0xFF38BDF8, 0xFF16A34A, 0xFF14532D, 0xFFFACC15,
                                                0xFFF97316, 0xFF7C3AED, 0xFFEC4899, 0xFF7F1D1D, 0xFFD4A017,
                                                0xFF9CA3AF, 0xFF0D9488, 0xFF78350F};
    QList<QColor> colors;
    for (const std::uint32_t argb : kColors) {
        // fromRgba keeps the alpha byte, whereas the QColor constructor taking a QRgb ignores it.
        colors.push_back(QColor::fromRgba(argb));
    }
    return colors;
}

void BoardAppearanceModel::setPhotoDisplay(bool photo) {
    report(_appearance.copyWith(
        {.playerDisplay = photo ? models::PlayerDisplay::photo : models::PlayerDisplay::jersey}));
}

void BoardAppearanceModel::setScale(const QString& field, double value) {
    const double stepped = boardScaleStep(value);
    models::MarkerAppearanceChanges changes;
    if (field == QLatin1String("jersey")) {
        changes.jerseyScale = stepped;
    } else if (field == QLatin1String("number")) {
        changes.numberScale = stepped;
    } else if (field == QLatin1String("name")) {
        changes.nameScale = stepped;
    } else if (field == QLatin1String("direction")) {
        changes.directionIndicatorScale = stepped;
    } else {
        // An unknown field ends here, with no setter call and no signal.
        return;
    }
    // The edit starts from the values of the last refresh; report() then decides whether it goes
    // out.
    report(_appearance.copyWith(changes));
}

void BoardAppearanceModel::setNumberOutside(bool outside) {
    report(_appearance.copyWith(
        {.numberPlacement = outside ? models::NumberPlacement::outside : models::NumberPlacement::inside}));
}

void BoardAppearanceModel::setMarkerSwitch(const QString& field, bool on) {
    models::MarkerAppearanceChanges changes;
    if (field == QLatin1String("names")) {
        changes.showNames = on;
    } else if (field == QLatin1String("heights")) {
        changes.showHeights = on;
    } else if (field == QLatin1String("direction")) {
        changes.showDirectionIndicator = on;
    } else {
        return;
    }
    report(_appearance.copyWith(changes));
}

void BoardAppearanceModel::resetSizes() {
    // With the defaults already in place nothing is written.
    if (!isDefaultAppearance()) {
        report(models::MarkerAppearance{});
    }
}

void BoardAppearanceModel::setLayer(const QString& layer, bool shown) {
    BoardLayerVisibilityChanges changes;
    if (layer == QLatin1String("arrows")) {
        changes.showArrows = shown;
    } else if (layer == QLatin1String("ball")) {
        changes.showBall = shown;
    } else if (layer == QLatin1String("notes")) {
        changes.showNotes = shown;
    } else if (layer == QLatin1String("objects")) {
        changes.showObjects = shown;
    } else {
        return;
    }
    // Layers have their own port, so the refusal that report() handles for markers is repeated
    // here. An unknown layer has already returned above, so it emits nothing even when read-only.
    if (_readOnly || !_ports.setLayers) {
        Q_EMIT changed();
        return;
    }
    _ports.setLayers(_layers.copyWith(changes));
}

}  // namespace corvane::settings

#include "moc_board_appearance_model.cpp"
