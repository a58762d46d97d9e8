#pragma once

// The QML face of the UI kit: the module "Corvane.UiKit" with its components, the painted items
// and controllers behind them, and the singleton `UiKit` with what the whole kit shares: test ids,
// sizes, shadows and play-type colours.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

#include "shared/widgets/kit_values.h"

class QQmlEngine;
class QJSEngine;

namespace corvane::widgets {

/// `SyncStatusKind` (core/sync) for QML: `SyncStatus.offline` … `SyncStatus.conflict`.
namespace SyncStatus {
Q_NAMESPACE
QML_ELEMENT
enum Kind { offline, onDevice, syncing, synchronized, failed, conflict };
Q_ENUM_NS(Kind)
}  // namespace SyncStatus

class UiKitObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(UiKit)
    QML_SINGLETON
    /// Off while the platform asks for reduced motion (`PlatformMotion`): overflowing titles are
    /// ellipsized instead of scrolling, sweeps and transitions do not run.
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY
                   animationsEnabledChanged)
    /// Where the legal pages live (scheme and host); a setting of the build.
    Q_PROPERTY(QString legalSiteAddress READ legalSiteAddress CONSTANT)

public:
    explicit UiKitObject(QObject* parent);
    /// The engine's kit; its first use also gives the engine the shadow pictures.
    static UiKitObject* create(QQmlEngine* engine, QJSEngine*);

    bool animationsEnabled() const { return _animationsEnabled; }
    void setAnimationsEnabled(bool enabled);
    QString legalSiteAddress() const;

    Q_INVOKABLE QString testIdFromLabel(const QString& label) const;
    Q_INVOKABLE qreal fitScale(qreal content, qreal available) const;
    Q_INVOKABLE qreal appLogoWidth(qreal height, bool wordmark) const;
    /// "bar", "compactCard" or "card"; a negative height stands for an unbounded one.
    Q_INVOKABLE QString emptyStateVariant(qreal height) const;
    Q_INVOKABLE corvane::widgets::KitInsetsValue sheetScrollPadding(qreal extraBottom = 0) const;
    Q_INVOKABLE qreal sheetMaxHeight(qreal screenHeight) const;
    Q_INVOKABLE QString unreadBadgeLabel(qint64 count) const;
    Q_INVOKABLE qreal chromeActionBaseSize(bool compact, bool showLabel, bool horizontal) const;
    /// The nine-patch picture of a box shadow. The corner radius is capped at 40: larger ones
    /// (pills) are drawn with the cap, which a pill cannot tell.
    Q_INVOKABLE corvane::widgets::KitShadowValue shadow(qreal blur, qreal radius, const QColor& color) const;
    /// The picture of the shadow of one small rounded shape of that size, drawn whole (its border
    /// is 0): a dot or a pill too small for the nine-patch to stretch over.
    Q_INVOKABLE corvane::widgets::KitShadowValue shapeShadow(qreal blur, qreal radius, const QColor& color,
                                                             qreal width, qreal height) const;

    /// "attack" or "defense" (anything else counts as attack).
    Q_INVOKABLE QString normalizeType(const QString& type) const;
    /// The play type's colour of the light or dark theme: the first (`accent`) or second colour.
    Q_INVOKABLE QColor playTypeColor(bool dark, const QString& type, bool second) const;

Q_SIGNALS:
    void animationsEnabledChanged();

private:
    bool _animationsEnabled = true;
};

/// Registers "Corvane.UiKit" 1.0, its singletons `AppSheets` and `AppToast` in
/// "Corvane.UiKit.Overlays" 1.0, the gallery "Corvane.UiKit.Gallery" and "Corvane.Theme", which they
/// build on. Safe to call often; call before the first QML that imports the kit is loaded.
void registerUiKitQmlTypes();
/// The kit's gallery page: every component in the current theme, with a switch between both.
QUrl uiKitGalleryUrl();

}  // namespace corvane::widgets
