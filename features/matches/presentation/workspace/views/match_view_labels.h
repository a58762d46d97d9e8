#pragma once

// The QML singleton `MatchViewLabels` of "Corvane.Matches.Workspace.Views": the chrome's layout
// rules, the dock's clock and track, the export rules and the catalog labels the views show, each a
// call into the C++ rules. Texts take the catalog's `strings`, so a language change re-evaluates them.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQuickItem>
#include <QString>

#include "features/matches/presentation/workspace/views/match_chrome_rules.h"
#include "features/matches/presentation/workspace/views/match_view_values.h"
#include "shared/l10n/app_strings.h"

namespace corvane::matches {

class MatchViewLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MatchViewLabels(QObject* parent = nullptr) : QObject(parent) {}

    // The chrome and the dock.

    /// `widthClass` as the layout adapter names it ("compact", "medium", "expanded").
    Q_INVOKABLE bool phoneChrome(const QString& widthClass, bool desktopPlatform, bool phoneLandscape) const;
    Q_INVOKABLE corvane::matches::MatchChromeParts chromeParts(const QString& widthClass,
                                                               bool desktopPlatform, bool phoneLandscape,
                                                               bool hasPosition, bool hasOurTeam,
                                                               bool showTypeRail, bool showSwipeHint,
                                                               bool showAssignHint, bool hasPreviousTactic,
                                                               bool hasNextTactic) const;
    Q_INVOKABLE int dockExtent(bool phoneChrome) const;
    Q_INVOKABLE QString clock(qint64 ms) const;
    Q_INVOKABLE QString clockLine(qint64 elapsedMs, qint64 totalMs) const;
    Q_INVOKABLE bool hasTrack(qint64 totalMs, int frameStartCount) const;
    Q_INVOKABLE corvane::matches::MatchBottomDockRules::TrackParts trackParts(qreal availableWidth,
                                                                              qreal clockWidth) const;
    Q_INVOKABLE bool bareDock(bool showPager, bool hasAnimation) const;
    Q_INVOKABLE bool fullWidthDock(bool phoneChrome, bool hasAnimation, bool trackShown) const;

    /// Whether a pop-up other than a tooltip is shown in the window of `item`: a menu or a dialog
    /// takes its own Escape, a tooltip under the pointer must not.
    Q_INVOKABLE bool popupShown(QQuickItem* item) const;

    // Catalog labels.

    Q_INVOKABLE QString tacticBadge(corvane::AppStrings* strings, const QString& categoryId) const;
    Q_INVOKABLE QString tacticCategory(corvane::AppStrings* strings, const QString& categoryId) const;
    Q_INVOKABLE QString tacticType(corvane::AppStrings* strings, const QString& type) const;

    // The export overlay.

    Q_INVOKABLE int exportCount(const corvane::matches::MatchExportRequestValue& request,
                                int tacticCount) const;
    Q_INVOKABLE bool canExport(bool busy, const corvane::matches::MatchExportRequestValue& request,
                               int tacticCount) const;
    Q_INVOKABLE bool offersOrientation(const QString& format) const;
    Q_INVOKABLE bool offersPhaseSheets(const QString& format) const;
    Q_INVOKABLE QString exportSummary(corvane::AppStrings* strings,
                                      const corvane::matches::MatchExportRequestValue& request,
                                      int tacticCount) const;
    Q_INVOKABLE QString exportAction(corvane::AppStrings* strings, const QString& format) const;
    Q_INVOKABLE QString exportOrientation(corvane::AppStrings* strings, bool landscape) const;
    /// "Exporting…" until the total is known, then "Encoding 3 of 9".
    Q_INVOKABLE QString exportProgress(corvane::AppStrings* strings, int done, int total) const;
    /// The default request of every workspace.
    Q_INVOKABLE corvane::matches::MatchExportRequestValue defaultExportRequest() const;
};

/// Registers the "Corvane.Matches.Workspace.Views" types once (with the UI kit's); engines that show
/// the views call it.
void registerMatchWorkspaceViews();

}  // namespace corvane::matches
