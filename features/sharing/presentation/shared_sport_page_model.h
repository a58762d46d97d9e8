#pragma once

// The shared-sport page's own state: the item's sport status over the workspace access, and its
// switch step, which makes another active membership of that sport the active workspace.
#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/async/observable.h"
#include "features/sharing/domain/content_availability.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::sharing {

class SharedSportPageModel : public QObject {
    Q_OBJECT
    /// "ready", "switching" or "needsWorkspace".
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    /// A switch runs.
    Q_PROPERTY(bool switching READ switching NOTIFY changed)

public:
    /// Whether a workspace of the sport is active afterwards (`switchToSportWorkspace`).
    using SwitchTo = std::function<QFuture<bool>(const std::string& sportId)>;

    SharedSportPageModel(std::shared_ptr<Observable<WorkspaceAccess>> access, std::string sportId,
                         SwitchTo switchTo, QObject* parent = nullptr);
    ~SharedSportPageModel() override;

    SharedSportWorkspaceStatus status() const { return _status; }
    QString statusName() const;
    bool switching() const { return _switching; }

    /// The page's first frame: from then on every status of `switching` runs the switch step.
    Q_INVOKABLE void firstFrameShown();

Q_SIGNALS:
    void changed();

private:
    void recompute();
    void switchStep();

    std::shared_ptr<Observable<WorkspaceAccess>> _access;
    std::string _sportId;
    SwitchTo _switchTo;
    Subscription _listening;
    SharedSportWorkspaceStatus _status = SharedSportWorkspaceStatus::ready;
    bool _shown = false;
    bool _switching = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::sharing
