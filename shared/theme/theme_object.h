/*
 * Hands the colours, text styles and elevations of the app theme to QML as plain Qt values. The
 * colour and text getters work from one shared `_theme`, which has to agree with the two inputs
 * `dark` and `phone`. A single signal, `changed`, tells bindings to read again, so `_theme` must
 * be current before that signal goes out. The properties marked CONSTANT send no signal and rest
 * on values that neither input touches. Text styles and elevations travel as small value types, so
 * QML holds copies and never a pointer into the theme.
 */
#pragma once

// The theme as QML sees it: the singleton `Theme` of the module "Corvane.Theme", one per engine.
// The application sets `dark` (from the theme mode) and `phone` (from the layout); every colour and
// text style follows at once, without a transition.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>

#include "shared/theme/app_theme.h"

// A forward declaration is enough, because the engine appears below only as a pointer or a
// reference.
class QQmlEngine;

namespace corvane {

/// One text style for QML: `font: Theme.bodyMedium.font; lineHeight: Theme.bodyMedium.lineHeight;
/// lineHeightMode: Text.FixedHeight`.
class TextStyleValue {
    // A gadget has properties but no signals. A text style therefore cannot announce a change by
    // itself; QML learns of one through `ThemeObject::changed` and then reads the whole style
    // again.
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QFont font;
    qreal lineHeight = 0;
    qreal size = 0;
    // A default-constructed QColor is invalid, which is not the same as transparent or black, so a
    // style that was never filled can be told apart by `color.isValid()`.
    QColor color;

    // Turns a theme style into the QML form. The type scale getters call it on each read, so it
    // runs often and its result is not kept.
    static TextStyleValue from(const AppTextStyle& style);
    bool operator==(const TextStyleValue& other) const {
        return font == other.font && lineHeight == other.lineHeight && color == other.color;
    }
};

/// One elevation for QML: the shadow's `blur` and `offsetY` in logical pixels and its `opacity`.
class ElevationValue {
    // Also a gadget without signals. That is enough here, since the elevation properties of the
    // singleton are CONSTANT and bindings need to read them only once.
    Q_GADGET
    QML_VALUE_TYPE(elevation)
    Q_PROPERTY(qreal blur MEMBER blur)
    Q_PROPERTY(qreal offsetY MEMBER offsetY)
    Q_PROPERTY(qreal opacity MEMBER opacity)

public:
    qreal blur = 0;
    qreal offsetY = 0;
    // Zero means a fully transparent shadow, so a default-constructed elevation shows nothing.
    qreal opacity = 0;

    // Compares blur, offset and opacity exactly, with no rounding tolerance: opacities of 0.2 and
    // 0.2001 count as different.
    bool operator==(const ElevationValue&) const = default;
};

// The step from the theme's colour type to the one QML understands. The inline menu getters and
// `fieldOverlayAccent` below pass their results through it.
QColor toQColor(Argb color);
Argb toArgb(const QColor& color);

// Every property that is not CONSTANT shares the one notify signal, so a single emission makes QML
// evaluate all bindings on them again, even those whose colour stayed the same. A new property
// that depends on `dark` or `phone` must name `changed` too; marked CONSTANT, it would keep its
// first value in QML. The value types are written with their namespace in the property lines
// because moc compares type names as text.
class ThemeObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(bool phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(qreal menuRadius READ menuRadius CONSTANT)
    Q_PROPERTY(QColor menuSurface READ menuSurface NOTIFY changed)
    Q_PROPERTY(QColor menuItemSelectedFill READ menuItemSelectedFill NOTIFY changed)
    Q_PROPERTY(QColor menuItemOverlay READ menuItemOverlay NOTIFY changed)
    Q_PROPERTY(QColor fieldOverlayAccent READ fieldOverlayAccent NOTIFY changed)
    Q_PROPERTY(corvane::ElevationValue elevationLow READ elevationLow CONSTANT)
    Q_PROPERTY(corvane::ElevationValue elevationRaised READ elevationRaised CONSTANT)
    Q_PROPERTY(corvane::ElevationValue elevationFloating READ elevationFloating CONSTANT)
    Q_PROPERTY(corvane::ElevationValue elevationModal READ elevationModal CONSTANT)

    // Colour roles.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    /// The page background.
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    // Semantic colours.
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor boardHighlight READ boardHighlight NOTIFY changed)
    Q_PROPERTY(QColor calibrationMarker READ calibrationMarker NOTIFY changed)
    Q_PROPERTY(QColor chromeBackground READ chromeBackground NOTIFY changed)
    Q_PROPERTY(QColor glassFill READ glassFill NOTIFY changed)
    Q_PROPERTY(QColor chromeCard READ chromeCard NOTIFY changed)
    Q_PROPERTY(QColor chromeForeground READ chromeForeground NOTIFY changed)
    Q_PROPERTY(QColor chromeBorder READ chromeBorder NOTIFY changed)
    Q_PROPERTY(QColor canvas READ canvas NOTIFY changed)
    Q_PROPERTY(QColor navigationBackground READ navigationBackground NOTIFY changed)
    Q_PROPERTY(QColor previewBackground READ previewBackground NOTIFY changed)
    Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY changed)
    Q_PROPERTY(QColor focusOutline READ focusOutline NOTIFY changed)
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY changed)
    Q_PROPERTY(QColor disabledText READ disabledText NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor onPeer READ onPeer NOTIFY changed)
    // Type scale.
    Q_PROPERTY(corvane::TextStyleValue displayLarge READ displayLarge NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue displayMedium READ displayMedium NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue displaySmall READ displaySmall NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue headlineLarge READ headlineLarge NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue headlineMedium READ headlineMedium NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue labelLarge READ labelLarge NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue labelMedium READ labelMedium NOTIFY changed)
    Q_PROPERTY(corvane::TextStyleValue labelSmall READ labelSmall NOTIFY changed)

public:
    // The default parent matters: the class declares no static `create` function, so the QML
    // engine can build the singleton only through a constructor that needs no arguments.
    explicit ThemeObject(QObject* parent = nullptr);

    bool dark() const { return _dark; }
    // `changed` is the notify signal of this property as well, so bindings on `dark` and bindings
    // on the colours wake together. They read back immediately, which is why the theme has to
    // match the new mode before the signal is sent.
    void setDark(bool dark);
    bool phone() const { return _phone; }
    // Follows the same order as `setDark`: bindings on the text styles read `_theme` while
    // `changed` is being delivered.
    void setPhone(bool phone);
    // Returns a reference to the member, not a snapshot. A caller that keeps it sees later themes
    // through it and must not use it after this object is destroyed; copy the theme to hold on to
    // one state.
    const AppTheme& theme() const { return _theme; }

    // Colour roles and semantic colours.
    QColor primary() const;
    // In an object body QML parses `onPrimary:` as a signal handler, so names that begin with `on`
    // are only good for reading, as in `color: Theme.onPrimary`.
    QColor onPrimary() const;
    QColor secondary() const;
    QColor onSecondary() const;
    QColor tertiary() const;
    QColor onTertiary() const;
    QColor error() const;
    QColor onError() const;
    QColor surface() const;
    QColor onSurface() const;
    QColor surfaceContainer() const;
    QColor surfaceContainerHighest() const;
    QColor onSurfaceVariant() const;
    QColor outline() const;
    QColor outlineVariant() const;
    QColor shadow() const;
    QColor scrim() const;
    QColor inverseSurface() const;
    QColor onInverseSurface() const;
    QColor inversePrimary() const;
    QColor background() const;
    QColor success() const;
    QColor warning() const;
    QColor boardHighlight() const;
    QColor calibrationMarker() const;
    QColor chromeBackground() const;
    QColor glassFill() const;
    QColor chromeCard() const;
    QColor chromeForeground() const;
    QColor chromeBorder() const;
    QColor canvas() const;
    QColor navigationBackground() const;
    QColor previewBackground() const;
    QColor inputFill() const;
    QColor divider() const;
    QColor controlBorder() const;
    QColor focusOutline() const;
    QColor mutedText() const;
    QColor disabledText() const;
    QColor accent() const;
    QColor onPeer() const;
    // Type scale.
    TextStyleValue displayLarge() const { return TextStyleValue::from(_theme.textTheme.displayLarge); }
    // Each read builds a new `TextStyleValue` from the current `_theme`. A binding on
    // `Theme.displayMedium.font` thus converts the whole style to obtain one field, and a second
    // binding on its `lineHeight` converts it once more.
    TextStyleValue displayMedium() const { return TextStyleValue::from(_theme.textTheme.displayMedium); }
    TextStyleValue displaySmall() const { return TextStyleValue::from(_theme.textTheme.displaySmall); }
    TextStyleValue headlineLarge() const { return TextStyleValue::from(_theme.textTheme.headlineLarge); }
    TextStyleValue headlineMedium() const { return TextStyleValue::from(_theme.textTheme.headlineMedium); }
    TextStyleValue headlineSmall() const { return TextStyleValue::from(_theme.textTheme.headlineSmall); }
    TextStyleValue titleLarge() const { return TextStyleValue::from(_theme.textTheme.titleLarge); }
    TextStyleValue titleMedium() const { return TextStyleValue::from(_theme.textTheme.titleMedium); }
    TextStyleValue titleSmall() const { return TextStyleValue::from(_theme.textTheme.titleSmall); }
    TextStyleValue bodyLarge() const { return TextStyleValue::from(_theme.textTheme.bodyLarge); }
    TextStyleValue bodyMedium() const { return TextStyleValue::from(_theme.textTheme.bodyMedium); }
    TextStyleValue bodySmall() const { return TextStyleValue::from(_theme.textTheme.bodySmall); }
    TextStyleValue labelLarge() const { return TextStyleValue::from(_theme.textTheme.labelLarge); }
    TextStyleValue labelMedium() const { return TextStyleValue::from(_theme.textTheme.labelMedium); }
    TextStyleValue labelSmall() const { return TextStyleValue::from(_theme.textTheme.labelSmall); }

    // A fixed name, hence CONSTANT. Qt does not fail on a family it cannot find but substitutes
    // another font, so a mismatch with the registered fonts would show only in the look of the
    // text.
    QString fontFamily() const { return QStringLiteral("Inter"); }
    // Taken from the class `AppTheme` rather than from `_theme`, so it is the same in light, dark
    // and phone mode and needs no notify signal.
    qreal menuRadius() const { return AppTheme::menuRadius; }
    // Worked out from the current scheme on each read. The scheme is part of `_theme`, so unlike
    // the radius this property has to notify through `changed`.
    QColor menuSurface() const { return toQColor(AppTheme::menuSurfaceOf(_theme.scheme)); }
    QColor menuItemSelectedFill() const { return toQColor(AppTheme::menuItemSelectedFillOf(_theme.scheme)); }
    QColor menuItemOverlay() const { return toQColor(AppTheme::menuItemOverlayOf(_theme.scheme)); }
    // Also derived from the scheme, though the rule sits in `AppColors` and not in `AppTheme` as
    // for the three menu colours.
    QColor fieldOverlayAccent() const { return toQColor(AppColors::fieldOverlayAccent(_theme.scheme)); }
    // Picks a fixed level and does not look at `_theme`, which is what allows the four elevation
    // properties to be CONSTANT.
    ElevationValue elevationLow() const { return elevation(AppElevationLevel::low); }
    ElevationValue elevationRaised() const { return elevation(AppElevationLevel::raised); }
    ElevationValue elevationFloating() const { return elevation(AppElevationLevel::floating); }
    ElevationValue elevationModal() const { return elevation(AppElevationLevel::modal); }

    /// The participant colour of a palette index (any integer).
    Q_INVOKABLE QColor peerColor(int index) const;
    // QML does not track what an invokable reads in C++. A binding that calls one runs again only
    // when a property read in the binding itself notifies, for example when `fill` is passed as
    // `Theme.primary`.
    Q_INVOKABLE QColor inkOnFill(const QColor& fill) const;
    Q_INVOKABLE QColor withOpacity(const QColor& color, qreal opacity) const;

    /// The engine's `Theme` singleton.
    static ThemeObject* of(QQmlEngine* engine);

Q_SIGNALS:
    // Carries no arguments, so a C++ listener cannot tell which input moved and has to read what
    // it needs again.
    void changed();

private:
    // Being static, it cannot reach `_dark`, `_phone` or `_theme`. Keep it so as long as the
    // elevations are CONSTANT.
    static ElevationValue elevation(const AppElevationLevel& level);
    void rebuild();

    // Until the application writes the two inputs, they describe a light theme on a layout that is
    // not a phone.
    bool _dark = false;
    bool _phone = false;
    // The state behind the colours and text styles. Changing it without emitting `changed` would
    // leave QML showing the old values.
    AppTheme _theme;
};

/// Registers the module "Corvane.Theme" 1.0 (`Theme`, `AppUi`) and the bundled fonts. Call before
/// the first QML of the process is loaded.
void registerThemeQmlTypes();
/// Makes "CorvaneStyle" the Qt Quick Controls style of the process (before any control is loaded)
/// and lets `engine` find it.
void installAppStyle(QQmlEngine& engine);

}  // namespace corvane
