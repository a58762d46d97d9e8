/*
 * Turns the plain arguments QML can pass (texts, numbers, value gadgets) into domain types, asks
 * the chrome, dock and export rules or the catalog labels, and converts the answer back for QML.
 * The object holds no state, so a binding's result depends on its arguments and, for texts, on the
 * localizations behind `strings`. Methods that take `strings` check it for null before anything
 * else. `popupShown` differs from the rest, since it inspects the live item tree of a window.
 * `registerMatchWorkspaceViews` makes the types known to QML and has to run before an engine loads
 * a view that imports them.
 */
#include "features/matches/presentation/workspace/views/match_view_labels.h"

#include <QQuickWindow>

#include "shared/l10n/app_strings.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/widgets/ui_kit.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Matches_Workspace_Views();

namespace corvane::matches {

namespace {

// Label and rule texts arrive as UTF-8, which `fromStdString` decodes, so accented names survive
// the conversion.
QString workspaceViewText(const std::string& text) {
    return QString::fromStdString(text);
}

// Only the exact text "compact" sets `compactWidth`. "medium", "expanded", an empty text or
// "Compact" all count as not compact, so an unexpected name falls back to the wider layout class.
MatchChromeLayoutClass layoutClassOf(const QString& widthClass, bool desktopPlatform, bool phoneLandscape) {
    return {.compactWidth = widthClass == QLatin1String("compact"),
            .desktopPlatform = desktopPlatform,
            .phoneLandscape = phoneLandscape};
}

}  // namespace

bool MatchViewLabels::phoneChrome(const QString& widthClass, bool desktopPlatform,
                                  bool phoneLandscape) const {
    return layoutClassOf(widthClass, desktopPlatform, phoneLandscape).phoneChrome();
}

MatchChromeParts MatchViewLabels::chromeParts(const QString& widthClass, bool desktopPlatform,
                                              bool phoneLandscape, bool hasPosition, bool hasOurTeam,
                                              bool showTypeRail, bool showSwipeHint, bool showAssignHint,
                                              bool hasPreviousTactic, bool hasNextTactic) const {
    // Built with the same `layoutClassOf` as `phoneChrome`, so the two calls can't disagree about
    // the layout for the same three arguments.
    const MatchChromeInputs inputs{.layout = layoutClassOf(widthClass, desktopPlatform, phoneLandscape),
                                   .hasPosition = hasPosition,
                                   .hasOurTeam = hasOurTeam,
                                   .showTypeRail = showTypeRail,
                                   .showSwipeHint = showSwipeHint,
                                   .showAssignHint = showAssignHint,
                                   .hasPreviousTactic = hasPreviousTactic,
                                   .hasNextTactic = hasNextTactic};
    return matchChromeParts(inputs);
}

int MatchViewLabels::dockExtent(bool phoneChrome) const {
    return MatchBottomDockRules::extentOf(phoneChrome);
}

QString MatchViewLabels::clock(qint64 ms) const {
    return workspaceViewText(MatchBottomDockRules::clock(ms));
}

QString MatchViewLabels::clockLine(qint64 elapsedMs, qint64 totalMs) const {
    return workspaceViewText(MatchBottomDockRules::clockLine(elapsedMs, totalMs));
}

bool MatchViewLabels::hasTrack(qint64 totalMs, int frameStartCount) const {
    // The rule takes an unsigned count. Without the clamp a negative count would wrap: -1 would
    // become the largest `std::size_t` and look like a very long list of frame starts, whereas
    // here it becomes 0.
    return MatchBottomDockRules::hasTrack(totalMs, static_cast<std::size_t>(std::max(0, frameStartCount)));
}

MatchBottomDockRules::TrackParts MatchViewLabels::trackParts(qreal availableWidth, qreal clockWidth) const {
    return MatchBottomDockRules::trackParts(availableWidth, clockWidth);
}

bool MatchViewLabels::bareDock(bool showPager, bool hasAnimation) const {
    return MatchBottomDockRules::bareLabel(showPager, hasAnimation);
}

bool MatchViewLabels::fullWidthDock(bool phoneChrome, bool hasAnimation, bool trackShown) const {
    return MatchBottomDockRules::fullWidth(phoneChrome, hasAnimation, trackShown);
}

QString MatchViewLabels::tacticBadge(AppStrings* strings, const QString& categoryId) const {
    // Without strings a badge is left empty, while `tacticCategory` and `tacticType` fall back to
    // the raw id or type they were given.
    if (strings == nullptr) {
        return {};
    }
    return workspaceViewText(CatalogLabels::tacticBadge(strings->localizations(), categoryId.toStdString()));
}

QString MatchViewLabels::tacticCategory(AppStrings* strings, const QString& categoryId) const {
    // The raw id stands in until strings are there, so the view still has something to show.
    if (strings == nullptr) {
        return categoryId;
    }
    return workspaceViewText(
        CatalogLabels::tacticCategory(strings->localizations(), categoryId.toStdString()));
}

QString MatchViewLabels::tacticType(AppStrings* strings, const QString& type) const {
    if (strings == nullptr) {
        return type;
    }
    return workspaceViewText(CatalogLabels::tacticType(strings->localizations(), type.toStdString()));
}

// Only the scope of the request matters here. `canExport` reads the same scope and count, so a
// view should pass both methods the same `tacticCount`.
int MatchViewLabels::exportCount(const MatchExportRequestValue& request, int tacticCount) const {
    return MatchExportRules::exportCount(request.request().scope, tacticCount);
}

bool MatchViewLabels::canExport(bool busy, const MatchExportRequestValue& request, int tacticCount) const {
    return MatchExportRules::canExport(busy, request.request().scope, tacticCount);
}

bool MatchViewLabels::offersOrientation(const QString& format) const {
    const auto parsed = parseExportFormat(format.toStdString());
    // Parsing answers an optional. A text that names no export format ends here as false, and the
    // dereference is reached only when parsing succeeded.
    return parsed && MatchExportRules::offersOrientation(*parsed);
}

bool MatchViewLabels::offersPhaseSheets(const QString& format) const {
    const auto parsed = parseExportFormat(format.toStdString());
    return parsed && MatchExportRules::offersPhaseSheets(*parsed);
}

QString MatchViewLabels::exportSummary(AppStrings* strings, const MatchExportRequestValue& request,
                                       int tacticCount) const {
    if (strings == nullptr) {
        return {};
    }
    const MatchExportRequest& r = request.request();
    // The label function takes scope and format by name, so the enum values go back through
    // `nameOf` first.
    return workspaceViewText(CatalogLabels::exportSummary(strings->localizations(), nameOf(r.scope),
                                                          nameOf(r.format), r.landscape, tacticCount));
}

QString MatchViewLabels::exportAction(AppStrings* strings, const QString& format) const {
    if (strings == nullptr) {
        return {};
    }
    // The format is handed on as text without `parseExportFormat`, so an unknown name reaches the
    // label function unchanged.
    return workspaceViewText(CatalogLabels::exportAction(strings->localizations(), format.toStdString()));
}

QString MatchViewLabels::exportOrientation(AppStrings* strings, bool landscape) const {
    if (strings == nullptr) {
        return {};
    }
    return workspaceViewText(CatalogLabels::exportOrientation(strings->localizations(), landscape));
}

QString MatchViewLabels::exportProgress(AppStrings* strings, int done, int total) const {
    if (strings == nullptr) {
        return {};
    }
    const AppLocalizations& l = strings->localizations();
    // A total of zero or below means there is nothing to count against yet, so `done` is ignored.
    // With 0 of 0 the plain exporting text appears, with 3 of 9 the counted one.
    if (total < 1) {
        return workspaceViewText(std::string(l.matchesExporting()));
    }
    return workspaceViewText(l.matchesExportProgress(done, total));
}

MatchExportRequestValue MatchViewLabels::defaultExportRequest() const {
    // The defaults come from the initial values of `MatchExportRequest` itself. Changing them
    // there changes what every caller of this method starts with.
    return MatchExportRequestValue(MatchExportRequest{});
}

void registerMatchWorkspaceViews() {
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together, so repeated calls cost nothing and register nothing twice. The bool exists only to
    // carry that initialiser.
    static const bool registered = [] {
        widgets::registerUiKitQmlTypes();
        qml_register_types_Corvane_Matches_Workspace_Views();
        return true;
    }();
    (void)registered;
}

// Finds the window's overlay among the children of its content item, then looks through what the
// overlay shows. An item that is null or not yet in a window answers false. With only a tooltip
// open the result is false; with a tooltip and a menu open the loop passes over the first and
// answers true for the second.
bool MatchViewLabels::popupShown(QQuickItem* item) const {
    if (item == nullptr || item->window() == nullptr) {
        return false;
    }
    for (QQuickItem* layer : item->window()->contentItem()->childItems()) {
        // The overlay is recognised by its class name, since Qt declares that class in a private
        // header. A Qt release that renames it would make this method answer false without any
        // build error.
        if (!layer->inherits("QQuickOverlay") || !layer->isVisible()) {
            continue;
        }
        for (QQuickItem* shown : layer->childItems()) {
            // A pop-up's item is a child of the pop-up itself.
            QObject* popup = shown->parent();
            // `inherits` also accepts subclasses, which is how menus and dialogs match
            // "QQuickPopup". A tooltip is a subclass too and therefore has to be excluded by name.
            if (shown->isVisible() && popup != nullptr && popup->inherits("QQuickPopup") &&
                !popup->inherits("QQuickToolTip")) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace corvane::matches

#include "moc_match_view_labels.cpp"
