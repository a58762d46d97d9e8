/*
 * Follows whether the item's sport has an active workspace and starts a switch when the status
 * asks for one. The status is worked out at construction and again on every access change;
 * switches wait for the page's first frame and run one at a time.
 */
#include "features/sharing/presentation/shared_sport_page_model.h"

#include <QtGlobal>

#include "core/errors/error_text.h"
#include "features/sharing/presentation/future_outcome.h"

namespace corvane::sharing {

SharedSportPageModel::SharedSportPageModel(std::shared_ptr<Observable<WorkspaceAccess>> access,
                                           std::string sportId, SwitchTo switchTo, QObject* parent)
    : QObject(parent), _access(std::move(access)), _sportId(std::move(sportId)), _switchTo(std::move(switchTo)) {
    // Set directly, without a signal or a switch.
    _status = sharedSportWorkspaceStatus(_access->state(), _sportId);
    _listening = _access->listen([this](const WorkspaceAccess&) { recompute(); });
}

SharedSportPageModel::~SharedSportPageModel() {
    *_alive = false;
}

QString SharedSportPageModel::statusName() const {
    switch (_status) {
        case SharedSportWorkspaceStatus::ready:
            return QStringLiteral("ready");
        case SharedSportWorkspaceStatus::switching:
            return QStringLiteral("switching");
        case SharedSportWorkspaceStatus::needsWorkspace:
            break;
    }
    return QStringLiteral("needsWorkspace");
}

void SharedSportPageModel::firstFrameShown() {
    if (_shown) {
        return;
    }
    _shown = true;
    switchStep();
}

void SharedSportPageModel::recompute() {
    const SharedSportWorkspaceStatus next = sharedSportWorkspaceStatus(_access->state(), _sportId);
    if (next != _status) {
        _status = next;
        Q_EMIT changed();
    }
    // Runs even when the status did not change, so after a failed switch the next access change
    // tries again.
    if (_shown) {
        switchStep();
    }
}

void SharedSportPageModel::switchStep() {
    if (_status != SharedSportWorkspaceStatus::switching || _switching || !_switchTo) {
        return;
    }
    // Set before the call, so an access change arriving while _switchTo runs cannot start a second
    // switch.
    _switching = true;
    Q_EMIT changed();
    std::weak_ptr<bool> alive = _alive;
    outcomeOf(_switchTo(_sportId)).then(this, [this, alive](const std::exception_ptr& error) {
        if (error) {
            qWarning("Switching to a workspace of the item's sport failed: %s", describeError(error).c_str());
        }
        if (!alive.lock()) {
            return;
        }
        // The switch's own answer is not read: the status moves only through the access. No new
        // step starts here, so a failing switch does not loop.
        _switching = false;
        Q_EMIT changed();
    });
}

}  // namespace corvane::sharing

#include "moc_shared_sport_page_model.cpp"
