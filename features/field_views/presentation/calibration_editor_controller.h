#pragma once

// The calibration editor around its working state: the stored points loaded once, saves as a draft
// or as a validation with their toasts, and the way back to the library with the view selected.
// Saves are not serialised: each completion updates the result and shows its own toast.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/field_view_reference_points_table.h"
#include "core/database/tables/field_views_table.h"
#include "core/mapping/calibration_service.h"
#include "features/field_views/presentation/rules/calibration_editor_state.h"
#include "features/field_views/presentation/screen_ports.h"

namespace corvane::field_views {

class CalibrationEditorController {
public:
    struct Ports {
        FieldViewsScreenPorts screen;
        /// `FieldViewRepository::pointsFor`.
        std::function<QFuture<std::vector<db::FieldViewReferencePoint>>(std::string viewId)> pointsFor;
        /// `FieldViewRepository::savePoints`.
        std::function<QFuture<mapping::CalibrationResult>(std::vector<mapping::ReferencePoint>,
                                                          db::FieldView)>
            savePoints;
        /// The view as the watched list holds it now; none when it left the list.
        std::function<std::optional<db::FieldView>()> currentView;
        std::function<void()> changed = [] {
        };
    };

    CalibrationEditorController(Ports ports, std::string fieldViewId);
    ~CalibrationEditorController();

    const std::string& fieldViewId() const { return _fieldViewId; }
    CalibrationEditorState& state() { return _state; }
    const CalibrationEditorState& state() const { return _state; }

    /// Reads the stored points; a completion after the screen is gone is dropped. A failed read
    /// keeps the editor unloaded with the error's text.
    QFuture<void> load();
    /// The text of a failed read of the stored points.
    const std::optional<std::string>& loadError() const { return _loadError; }
    /// The view's sport and photo size, from every build.
    void refresh(const db::FieldView& view);
    /// A draft save toasts "View saved" and stays; a validation leaves for the library when the
    /// result is validated and otherwise toasts why. Failures are toasted; the points stay. Nothing
    /// is saved before the stored points are in.
    QFuture<void> save(bool validate);
    /// "/field-views?tab=mine&selected=<id>".
    std::string libraryLocation() const;
    void openLibrary();

private:
    void notify() { _ports.changed(); }

    Ports _ports;
    std::string _fieldViewId;
    CalibrationEditorState _state;
    std::optional<std::string> _loadError;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::field_views
