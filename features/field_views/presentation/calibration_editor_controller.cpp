/*
 * Runs the calibration editor's asynchronous work: a load turns stored rows into the working
 * points, and a save sends those points with the current view and puts the result back into the
 * same state. Saving depends on a finished load. Both operations hold a shared flag that the
 * destructor turns false, and check it after waiting before they touch members. A finished save
 * ends in a toast, a failed load in a stored text.
 */
#include "features/field_views/presentation/calibration_editor_controller.h"

#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "features/field_views/presentation/rules/field_views_query.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

CalibrationEditorController::CalibrationEditorController(Ports ports, std::string fieldViewId)
    : _ports(std::move(ports)), _fieldViewId(std::move(fieldViewId)) {}

// Coroutines still waiting share this flag through their own copy of the pointer, so it stays
// readable after the controller is gone.
CalibrationEditorController::~CalibrationEditorController() {
    *_alive = false;
}

// Does not notify: it runs from every build, so it would signal a change from inside the build
// itself.
void CalibrationEditorController::refresh(const db::FieldView& view) {
    _state.setView(view.sportId, static_cast<double>(view.imageWidth), static_cast<double>(view.imageHeight));
}

QFuture<void> CalibrationEditorController::load() {
    const auto alive = _alive;
    std::vector<db::FieldViewReferencePoint> rows;
    try {
        rows = co_await awaitFuture(_ports.pointsFor(_fieldViewId));
    } catch (...) {
        if (*alive) {
            _loadError = CatalogLabels::uiError(_ports.screen.texts(), std::current_exception());
            notify();
        }
        co_return;
    }
    if (!*alive) {
        co_return;
    }
    std::vector<mapping::ReferencePoint> points;
    points.reserve(rows.size());
    for (const db::FieldViewReferencePoint& row : rows) {
        points.push_back({row.landmarkCode,
                          {row.canonicalX, row.canonicalY},
                          {row.imageU, row.imageV},
                          row.residualError,
                          static_cast<int>(row.displayOrder)});
    }
    _state.load(std::move(points));
    notify();
}

QFuture<void> CalibrationEditorController::save(bool validate) {
    const auto alive = _alive;
    if (!_state.loaded()) {
        co_return;  // an empty list would replace the stored points
    }
    try {
        // Read at save time, because the watched list may have dropped the view since the editor
        // opened; the exception goes to the handler below and becomes a toast.
        const std::optional<db::FieldView> view = _ports.currentView();
        if (!view) {
            throw AppException("This field view is no longer in your library.", "field_view_not_found");
        }
        mapping::CalibrationResult result = co_await awaitFuture(_ports.savePoints(_state.points(), *view));
        if (!*alive) {
            co_return;
        }
        const AppLocalizations& l = _ports.screen.texts();
        // Status and message are copied first because `result` is moved into the state below.
        const bool validated = result.status == mapping::CalibrationStatus::validated;
        const std::optional<std::string> message = result.message;
        _state.setSavedResult(std::move(result));
        notify();
        if (!validate) {
            _ports.screen.toast({std::string(l.fieldViewsViewSaved()), false});
        } else if (!validated) {
            _ports.screen.toast({message.value_or(std::string(l.fieldViewsCalibrationInvalid())), true});
        } else {
            _ports.screen.toast({std::string(l.fieldViewsCalibrationValid()), false});
            // Nothing after this touches the controller, which the navigation may destroy.
            openLibrary();
        }
    } catch (...) {
        if (*alive) {
            _ports.screen.toast(
                {CatalogLabels::uiError(_ports.screen.texts(), std::current_exception()), true});
        }
    }
}

std::string CalibrationEditorController::libraryLocation() const {
    return kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine, .selectedId = _fieldViewId})
        .location();
}

void CalibrationEditorController::openLibrary() {
    _ports.screen.go(libraryLocation(), {});
}

}  // namespace corvane::field_views
