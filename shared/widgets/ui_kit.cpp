/*
 * Gives QML one object for the kit's measures, labels, shadows and play colours, mostly by passing
 * calls on to the plain functions of the namespace. The shadow methods draw nothing: they build an
 * image address whose picture `ShadowImageProvider` paints when it is loaded, so `create` must
 * have added that provider to the engine. Their rounding and limits have to agree with what the
 * provider accepts. The type registration at the end is separate and runs once per process.
 */
#include "shared/widgets/ui_kit.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

#include "shared/theme/theme_object.h"
#include "shared/widgets/app_logo_art.h"
#include "shared/widgets/crest_image_source.h"
#include "shared/theme/kit_icon.h"
#include "shared/widgets/kit_metrics.h"
#include "shared/widgets/platform_motion.h"
#include "shared/widgets/play_type_style.h"
#include "shared/widgets/playback_seek.h"
#include "shared/widgets/shadow_image.h"
#include "shared/widgets/test_id.h"

#ifndef CORVANE_LEGAL_SITE
// `QStringLiteral` needs a string literal, so a build that defines this must include the quotes in
// the value.
#define CORVANE_LEGAL_SITE ""
#endif

// Written by the QML modules' type registrars; the modules have no plugins.
void qml_register_types_Corvane_UiKit();
// Declared at global scope, where the registrars are defined; inside the namespace these would
// name other functions and fail to link.
void qml_register_types_Corvane_UiKit_Overlays();
void qml_register_types_Corvane_UiKit_Gallery();

namespace corvane::widgets {

UiKitObject::UiKitObject(QObject* parent)
    : QObject(parent), _animationsEnabled(PlatformMotion::instance().animationsEnabled()) {
    // The constructor reads the current setting first; this connection then brings later changes.
    // With `this` as receiver it ends when the object is destroyed.
    connect(&PlatformMotion::instance(), &PlatformMotion::changed, this, &UiKitObject::setAnimationsEnabled);
}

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
    // The `widgets::` prefix is needed here and in the methods below: the member hides the free
    // function of the same name, and an unqualified call would find the member itself.
    return widgets::testIdFromLabel(label);
}

qreal UiKitObject::fitScale(qreal content, qreal available) const {
    return widgets::fitScale(content, available);
}

qreal UiKitObject::appLogoWidth(qreal height, bool wordmark) const {
    return widgets::appLogoWidth(height, wordmark);
}

QString UiKitObject::emptyStateVariant(qreal height) const {
    // There is no `default`, so compilers can warn when a new variant is left out. `card` shares
    // the final return, which also covers the path after the switch.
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

KitInsetsValue UiKitObject::sheetScrollPadding(qreal extraBottom) const {
    return KitInsetsValue::of(widgets::sheetScrollPadding(extraBottom));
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

KitShadowValue UiKitObject::shadow(qreal blur, qreal radius, const QColor& color) const {
    // Rounding lets close values share one address and so one picture: blurs of 7.6 and 8.2 both
    // become 8. The limits stay within the provider's own 64 for blur and 128 for radius, so it
    // does not clamp them again.
    const double cappedRadius = std::clamp(std::round(radius), 0.0, 40.0);
    const double roundedBlur = std::clamp(std::round(blur), 0.0, 64.0);
    // The colour is padded to eight hex digits with alpha first: black at alpha 128 becomes
    // "80000000", the form the provider parses in base 16.
    const QString source = QStringLiteral("image://kitshadow/%1/%2/%3")
                               .arg(roundedBlur)
                               .arg(cappedRadius)
                               .arg(color.rgba(), 8, 16, QLatin1Char('0'));
    // Border and extent come from the same rounded numbers as the address; taken from the raw
    // arguments they could miss the picture's real corners and margin.
    return {source, shadowImageBorder(roundedBlur, cappedRadius), shadowExtent(roundedBlur)};
}

KitShadowValue UiKitObject::shapeShadow(qreal blur, qreal radius, const QColor& color, qreal width,
                                        qreal height) const {
    const double roundedBlur = std::clamp(std::round(blur), 0.0, 64.0);
    // Sizes round up to whole pixels, 10.2 to 11, and stay within 1 to 512 because the provider
    // rejects a shape outside that range.
    const int w = std::clamp(static_cast<int>(std::ceil(width)), 1, 512);
    const int h = std::clamp(static_cast<int>(std::ceil(height)), 1, 512);
    // Half-pixel steps keep odd-sized dots round: an 11 × 11 shape with radius 5.3 gets 5.5,
    // exactly half its side.
    const double r = std::clamp(std::round(radius * 2) / 2, 0.0, std::min(w, h) / 2.0);
    const QString source = QStringLiteral("image://kitshadow/%1/%2/%3/%4x%5")
                               .arg(roundedBlur)
                               .arg(r)
                               .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                               .arg(w)
                               .arg(h);
    // The border is 0 because this picture already has the shape's size and has no nine-patch to
    // stretch.
    return {source, 0, shadowExtent(roundedBlur)};
}

QString UiKitObject::normalizeType(const QString& type) const {
    // The style is looked up on each call and not stored here, so an answer follows whichever
    // style is current then.
    return PlayTypeStyle::current().normalizeType(type);
}

QColor UiKitObject::playTypeColor(bool dark, const QString& type, bool second) const {
    return PlayTypeStyle::current().color(dark, type, second);
}

UiKitObject* UiKitObject::create(QQmlEngine* engine, QJSEngine*) {
    // The engine takes ownership of the provider. The check keeps a further `create` on the same
    // engine from replacing the one in use.
    if (engine->imageProvider(QStringLiteral("kitshadow")) == nullptr) {
        engine->addImageProvider(QStringLiteral("kitshadow"), new ShadowImageProvider());
    }
    return new UiKitObject(nullptr);
}

void registerUiKitQmlTypes() {
    // The static's initialiser runs on the first call only, even with several threads, so repeated
    // calls register nothing twice. The theme's types go first, then the kit's modules. Call this
    // before loading QML that imports them, as they have no plugin to register them on import.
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

#include "moc_ui_kit.cpp"
