#include "shared/widgets/ui_kit.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/theme/theme_object.h"
#include "shared/widgets/app_logo_art.h"
#include "shared/widgets/crest_image_source.h"
#include "shared/widgets/kit_icon.h"
#include "shared/widgets/kit_metrics.h"
#include "shared/widgets/marquee.h"
#include "shared/widgets/play_type_style.h"
#include "shared/widgets/playback_seek.h"
#include "shared/widgets/playback_track.h"
#include "shared/widgets/shadow_image.h"
#include "shared/widgets/test_id.h"

#ifndef CORVANE_LEGAL_SITE
#define CORVANE_LEGAL_SITE ""
#endif

// Written by the QML modules' type registrars; the modules have no plugins.
void qml_register_types_Corvane_UiKit();
void qml_register_types_Corvane_UiKit_Overlays();
void qml_register_types_Corvane_UiKit_Gallery();

namespace corvane::widgets {

namespace {

double unboundedIfNegative(qreal length) {
    return length < 0 ? std::numeric_limits<double>::infinity() : length;
}

}  // namespace

UiKitObject::UiKitObject(QObject* parent) : QObject(parent) {}

void UiKitObject::setAnimationsEnabled(bool enabled) {
    if (enabled != _animationsEnabled) {
        _animationsEnabled = enabled;
        Q_EMIT animationsEnabledChanged();
    }
}

QString UiKitObject::legalSiteAddress() const {
    return QStringLiteral(CORVANE_LEGAL_SITE);
}

QString UiKitObject::testIdFromLabel(const QString& label) const {
    return widgets::testIdFromLabel(label);
}

qreal UiKitObject::fitScale(qreal content, qreal available) const {
    return widgets::fitScale(content, available);
}

qreal UiKitObject::appLogoWidth(qreal height, bool wordmark) const {
    return widgets::appLogoWidth(height, wordmark);
}

QString UiKitObject::emptyStateVariant(qreal height) const {
    switch (emptyStateVariantFor(unboundedIfNegative(height))) {
        case EmptyStateVariant::bar:
            return QStringLiteral("bar");
        case EmptyStateVariant::compactCard:
            return QStringLiteral("compactCard");
        case EmptyStateVariant::card:
            break;
    }
    return QStringLiteral("card");
}

QVariantMap UiKitObject::sheetScrollPadding(qreal extraBottom) const {
    const Insets insets = widgets::sheetScrollPadding(extraBottom);
    return {{"left", insets.left}, {"top", insets.top}, {"right", insets.right}, {"bottom", insets.bottom}};
}

qreal UiKitObject::sheetMaxHeight(qreal screenHeight) const {
    return widgets::sheetMaxHeight(screenHeight);
}

QString UiKitObject::unreadBadgeLabel(qint64 count) const {
    return widgets::unreadBadgeLabel(count);
}

qreal UiKitObject::chromeActionBaseSize(bool compact, bool showLabel, bool horizontal) const {
    return widgets::chromeActionBaseSize(compact, showLabel, horizontal);
}

QVariantMap UiKitObject::identityCardParts(const QString& look, bool compact, qreal width,
                                           bool hasPageLabel) const {
    const IdentityCardLook kind = look == QLatin1String("framed")   ? IdentityCardLook::framed
                                  : look == QLatin1String("inline") ? IdentityCardLook::inlined
                                                                    : IdentityCardLook::plain;
    const IdentityCardParts parts = widgets::identityCardParts(kind, compact, width, hasPageLabel);
    return {{"typeMark", parts.typeMark}, {"badge", parts.badge}, {"pageLabel", parts.pageLabel}};
}

QVariantMap UiKitObject::swipeDirections(bool hasDelete, bool hasSecondary) const {
    const SwipeDirections directions = swipeDirectionsFor(hasDelete, hasSecondary);
    return {{"towardsStart", directions.towardsStart}, {"towardsEnd", directions.towardsEnd}};
}

QVariantMap UiKitObject::swipeChildShape(qreal borderWidth, bool flat, qreal radius) const {
    const RowShape shape = widgets::swipeChildShape(borderWidth, flat, radius);
    return {{"radius", shape.radius}, {"borderWidth", shape.borderWidth}};
}

int UiKitObject::dropdownSelectedIndex(const QVariantList& values, const QVariant& value) const {
    return widgets::dropdownSelectedIndex(std::vector<QVariant>(values.begin(), values.end()), value);
}

QString UiKitObject::marqueeMode(qreal viewportWidth, qreal textWidth, bool animationsEnabled) const {
    switch (marqueeModeFor(unboundedIfNegative(viewportWidth), textWidth, animationsEnabled)) {
        case MarqueeMode::plain:
            return QStringLiteral("plain");
        case MarqueeMode::scrolling:
            return QStringLiteral("scrolling");
        case MarqueeMode::ellipsis:
            break;
    }
    return QStringLiteral("ellipsis");
}

QVariantMap UiKitObject::marqueeTiming(qreal textWidth) const {
    const MarqueeTiming timing = MarqueeTiming::forTextWidth(textWidth);
    return {{"distance", timing.distance},
            {"slideMs", static_cast<qint64>(timing.slideMs)},
            {"cycleMs", static_cast<qint64>(timing.cycleMs)}};
}

qreal UiKitObject::marqueeOffset(qreal textWidth, qreal value) const {
    return MarqueeTiming::forTextWidth(textWidth).offsetAt(value);
}

qreal UiKitObject::trackFraction(qint64 elapsedMs, qint64 totalMs) const {
    return PlaybackTrackGeometry::fraction(elapsedMs, totalMs);
}

qreal UiKitObject::trackMarkerPosition(int index, const QVariantList& starts, qint64 totalMs) const {
    std::vector<std::int64_t> values;
    values.reserve(static_cast<std::size_t>(starts.size()));
    for (const QVariant& start : starts) {
        values.push_back(start.toLongLong());
    }
    return index < 0
               ? 0
               : PlaybackTrackGeometry::markerPosition(static_cast<std::size_t>(index), values, totalMs);
}

qreal UiKitObject::trackMarkerCentre(qreal t, int frameCount, qreal width) const {
    return PlaybackTrackGeometry::markerCentre(t, static_cast<std::size_t>(std::max(frameCount, 0)), width);
}

qreal UiKitObject::trackMarkerLeft(qreal centre, bool compact) const {
    return PlaybackTrackGeometry::markerLeft(centre, compact);
}

qreal UiKitObject::trackPlayheadLeft(qreal width, qreal fraction) const {
    return PlaybackTrackGeometry::playheadLeft(width, fraction);
}

QVariantMap UiKitObject::shadow(qreal blur, qreal radius, const QColor& color) const {
    const double cappedRadius = std::clamp(std::round(radius), 0.0, 40.0);
    const double roundedBlur = std::clamp(std::round(blur), 0.0, 64.0);
    const QString source = QStringLiteral("image://kitshadow/%1/%2/%3")
                               .arg(roundedBlur)
                               .arg(cappedRadius)
                               .arg(color.rgba(), 8, 16, QLatin1Char('0'));
    return {{"source", source},
            {"border", shadowImageBorder(roundedBlur, cappedRadius)},
            {"extent", shadowImageBorder(roundedBlur, 0)}};
}

QString UiKitObject::normalizeType(const QString& type) const {
    return PlayTypeStyle::current().normalizeType(type);
}

QColor UiKitObject::playTypeColor(bool dark, const QString& type, bool second) const {
    return PlayTypeStyle::current().color(dark, type, second);
}

UiKitObject* UiKitObject::create(QQmlEngine* engine, QJSEngine*) {
    if (engine->imageProvider(QStringLiteral("kitshadow")) == nullptr) {
        engine->addImageProvider(QStringLiteral("kitshadow"), new ShadowImageProvider());
    }
    return new UiKitObject(nullptr);
}

void registerUiKitQmlTypes() {
    static const bool registered = [] {
        registerThemeQmlTypes();
        qml_register_types_Corvane_UiKit();
        qml_register_types_Corvane_UiKit_Overlays();
        qml_register_types_Corvane_UiKit_Gallery();
        return true;
    }();
    (void)registered;
}

QUrl uiKitGalleryUrl() {
    return QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/UiKit/Gallery/UiKitGallery.qml"));
}

}  // namespace corvane::widgets
