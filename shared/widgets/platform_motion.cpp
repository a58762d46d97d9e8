/*
 * Answers whether animations are on, from an override if one is set, else from the platform. The
 * answer is cached in the one instance and read again by `refresh()`, which signals just a real
 * change.
 */
#include "shared/widgets/platform_motion.h"

#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace corvane::widgets {
namespace {

std::optional<bool>& overrideValue() {
    static std::optional<bool> value;
    return value;
}

#if defined(Q_OS_LINUX)
/// KDE's duration factor (0 turns animations off), else GTK's switch; none when neither says.
std::optional<bool> desktopAnimations() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QSettings kde(QDir(config).filePath(QStringLiteral("kdeglobals")), QSettings::IniFormat);
    const QVariant factor = kde.value(QStringLiteral("KDE/AnimationDurationFactor"));
    // A factor of 0.5 means on and 0 means off; a value that is no number falls through to GTK's
    // file.
    if (factor.isValid()) {
        bool ok = false;
        const double value = factor.toDouble(&ok);
        if (ok) {
            return value > 0;
        }
    }
    const QSettings gtk(QDir(config).filePath(QStringLiteral("gtk-3.0/settings.ini")), QSettings::IniFormat);
    const QVariant enabled = gtk.value(QStringLiteral("Settings/gtk-enable-animations"));
    if (enabled.isValid()) {
        const QString text = enabled.toString().trimmed().toLower();
        // Just "false" and "0", in any case and with spaces around them, turn animations off;
        // other text leaves them on.
        return !(text == QLatin1String("false") || text == QLatin1String("0"));
    }
    return std::nullopt;
}
#endif

bool readPlatform() {
    if (overrideValue()) {
        return *overrideValue();
    }
#if defined(Q_OS_WIN)
    BOOL enabled = TRUE;
    // When the call fails, animations count as on.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &enabled, 0)) {
        return enabled != FALSE;
    }
    return true;
#elif defined(Q_OS_LINUX)
    return desktopAnimations().value_or(true);
#else
    return true;
#endif
}

}  // namespace

PlatformMotion::PlatformMotion() : _enabled(readPlatform()) {
    // Without a QGuiApplication at this moment nothing is connected, and later changes are seen
    // through `refresh()` or `setOverride` alone.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                refresh();
            }
        });
    }
}

PlatformMotion& PlatformMotion::instance() {
    static PlatformMotion* motion = new PlatformMotion();  // lives as long as the process
    return *motion;
}

void PlatformMotion::refresh() {
    const bool enabled = readPlatform();
    if (enabled != _enabled) {
        _enabled = enabled;
        Q_EMIT changed(enabled);
    }
}

void PlatformMotion::setOverride(std::optional<bool> enabled) {
    // Stored before the refresh, which reads it; `nullopt` hands the answer back to the platform.
    // If this call creates the instance, its constructor already sees the override and `changed`
    // is not emitted.
    overrideValue() = enabled;
    instance().refresh();
}

}  // namespace corvane::widgets
