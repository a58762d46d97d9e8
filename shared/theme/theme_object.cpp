#include "shared/theme/theme_object.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml>

#include "shared/theme/ui_adapter_object.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Theme();

namespace corvane {

namespace {

int themeTypeId = -1;

}  // namespace

QColor toQColor(Argb color) {
    return QColor::fromRgba(color);
}

Argb toArgb(const QColor& color) {
    return color.rgba();
}

TextStyleValue TextStyleValue::from(const AppTextStyle& style) {
    TextStyleValue value;
    value.font = QFont(QString::fromStdString(style.family));
    value.font.setPixelSize(static_cast<int>(style.size));
    value.font.setWeight(static_cast<QFont::Weight>(style.weight));
    value.font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    value.lineHeight = style.lineHeight;
    value.size = style.size;
    value.color = toQColor(style.color);
    return value;
}

ThemeObject::ThemeObject(QObject* parent) : QObject(parent), _theme(AppTheme::light()) {}

void ThemeObject::setDark(bool dark) {
    if (dark != _dark) {
        _dark = dark;
        rebuild();
    }
}

void ThemeObject::setPhone(bool phone) {
    if (phone != _phone) {
        _phone = phone;
        rebuild();
    }
}

void ThemeObject::rebuild() {
    const AppTheme& base = _dark ? AppTheme::dark() : AppTheme::light();
    _theme = _phone ? AppTheme::forPhone(base) : base;
    Q_EMIT changed();
}

QColor ThemeObject::peerColor(int index) const {
    return toQColor(_theme.semantic.peerColor(index));
}

QColor ThemeObject::inkOnFill(const QColor& fill) const {
    return toQColor(AppColors::inkOnFill(toArgb(fill)));
}

QColor ThemeObject::withOpacity(const QColor& color, qreal opacity) const {
    QColor result = color;
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

ElevationValue ThemeObject::elevation(const AppElevationLevel& level) {
    return {level.blur, level.offsetY, level.opacity};
}

ThemeObject* ThemeObject::of(QQmlEngine* engine) {
    registerThemeQmlTypes();
    return engine->singletonInstance<ThemeObject*>(themeTypeId);
}

QColor ThemeObject::primary() const {
    return toQColor(_theme.scheme.primary);
}

QColor ThemeObject::onPrimary() const {
    return toQColor(_theme.scheme.onPrimary);
}

QColor ThemeObject::secondary() const {
    return toQColor(_theme.scheme.secondary);
}

QColor ThemeObject::onSecondary() const {
    return toQColor(_theme.scheme.onSecondary);
}

QColor ThemeObject::tertiary() const {
    return toQColor(_theme.scheme.tertiary);
}

QColor ThemeObject::onTertiary() const {
    return toQColor(_theme.scheme.onTertiary);
}

QColor ThemeObject::error() const {
    return toQColor(_theme.scheme.error);
}

QColor ThemeObject::onError() const {
    return toQColor(_theme.scheme.onError);
}

QColor ThemeObject::surface() const {
    return toQColor(_theme.scheme.surface);
}

QColor ThemeObject::onSurface() const {
    return toQColor(_theme.scheme.onSurface);
}

QColor ThemeObject::surfaceContainer() const {
    return toQColor(_theme.scheme.surfaceContainer);
}

QColor ThemeObject::surfaceContainerHighest() const {
    return toQColor(_theme.scheme.surfaceContainerHighest);
}

QColor ThemeObject::onSurfaceVariant() const {
    return toQColor(_theme.scheme.onSurfaceVariant);
}

QColor ThemeObject::outline() const {
    return toQColor(_theme.scheme.outline);
}

QColor ThemeObject::outlineVariant() const {
    return toQColor(_theme.scheme.outlineVariant);
}

QColor ThemeObject::shadow() const {
    return toQColor(_theme.scheme.shadow);
}

QColor ThemeObject::scrim() const {
    return toQColor(_theme.scheme.scrim);
}

QColor ThemeObject::inverseSurface() const {
    return toQColor(_theme.scheme.inverseSurface);
}

QColor ThemeObject::onInverseSurface() const {
    return toQColor(_theme.scheme.onInverseSurface);
}

QColor ThemeObject::inversePrimary() const {
    return toQColor(_theme.scheme.inversePrimary);
}

QColor ThemeObject::background() const {
    return toQColor(_theme.scaffoldBackground);
}

QColor ThemeObject::success() const {
    return toQColor(_theme.semantic.success);
}

QColor ThemeObject::warning() const {
    return toQColor(_theme.semantic.warning);
}

QColor ThemeObject::boardHighlight() const {
    return toQColor(_theme.semantic.boardHighlight);
}

QColor ThemeObject::calibrationMarker() const {
    return toQColor(_theme.semantic.calibrationMarker);
}

QColor ThemeObject::chromeBackground() const {
    return toQColor(_theme.semantic.chromeBackground);
}

QColor ThemeObject::glassFill() const {
    return toQColor(_theme.semantic.glassFill);
}

QColor ThemeObject::chromeCard() const {
    return toQColor(_theme.semantic.chromeCard);
}

QColor ThemeObject::chromeForeground() const {
    return toQColor(_theme.semantic.chromeForeground);
}

QColor ThemeObject::chromeBorder() const {
    return toQColor(_theme.semantic.chromeBorder);
}

QColor ThemeObject::canvas() const {
    return toQColor(_theme.semantic.canvas);
}

QColor ThemeObject::navigationBackground() const {
    return toQColor(_theme.semantic.navigationBackground);
}

QColor ThemeObject::previewBackground() const {
    return toQColor(_theme.semantic.previewBackground);
}

QColor ThemeObject::inputFill() const {
    return toQColor(_theme.semantic.inputFill);
}

QColor ThemeObject::divider() const {
    return toQColor(_theme.semantic.divider);
}

QColor ThemeObject::controlBorder() const {
    return toQColor(_theme.semantic.controlBorder);
}

QColor ThemeObject::focusOutline() const {
    return toQColor(_theme.semantic.focusOutline);
}

QColor ThemeObject::mutedText() const {
    return toQColor(_theme.semantic.mutedText);
}

QColor ThemeObject::disabledText() const {
    return toQColor(_theme.semantic.disabledText);
}

QColor ThemeObject::accent() const {
    return toQColor(_theme.semantic.accent);
}

QColor ThemeObject::onPeer() const {
    return toQColor(_theme.semantic.onPeer);
}

void registerThemeQmlTypes() {
    static const bool registered = [] {
        for (const char* face : {"Regular", "Medium", "SemiBold", "Bold"}) {
            const QString path = QStringLiteral(":/corvane/fonts/Inter-%1.otf").arg(QLatin1String(face));
            if (QFontDatabase::addApplicationFont(path) < 0) {
                qWarning("The bundled font %s could not be loaded", qPrintable(path));
            }
        }
        qRegisterMetaType<TextStyleValue>();
        qRegisterMetaType<ElevationValue>();
        qml_register_types_Corvane_Theme();
        themeTypeId = qmlTypeId("Corvane.Theme", 1, 0, "Theme");
        return true;
    }();
    (void)registered;
}

void installAppStyle(QQmlEngine& engine) {
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("CorvaneStyle"));
        return true;
    }();
    (void)styled;
    engine.addImportPath(QStringLiteral("qrc:/corvane/qml"));
    registerThemeQmlTypes();
}

}  // namespace corvane

#include "moc_theme_object.cpp"
