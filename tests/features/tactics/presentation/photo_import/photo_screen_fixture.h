/*
 * Lets a test steer the photo screen by setting fields and then read back what the screen asked
 * for. The lambdas made by `ports()` capture the fixture's address and read its fields when
 * called, so a change takes effect on the next call, and the fixture must stay in place and
 * outlive whatever holds the ports. Picking and preparing answer with finished futures, while
 * fits, imports and held analyses stay open as promises. The finish methods settle such a promise
 * and then drain events.
 */
#pragma once

// The photo screen's state over fakes: a picker that answers with a prepared path, a preparation
// that answers at once, an analysis that replies with a scripted scene or failure, camera fits held
// until the test lets each one finish, and a recording importer.
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/backend_errors.h"
#include "core/errors/coded_error.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screen_model.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screen_state.h"
#include "l10n/app_localizations.h"
#include "tests/support/photo_scenes.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics::testing {

class FakePicker final : public TacticPhotoImagePicker {
public:
    QFuture<std::optional<std::string>> pickImage() override {
        ++asked;
        // An empty `next` answers the pick without a path; the value stays set for later picks.
        return QtFuture::makeReadyFuture(next);
    }
    std::optional<std::string> next;
    int asked = 0;
};

struct PhotoScreenFakes {
    // Member initialisers run before this body, so the folder and the picker already exist here.
    PhotoScreenFakes() { picker->next = write("photo.jpg", QByteArray("jpeg bytes")); }

    /// A file of `bytes` in the fixture's folder; its path.
    std::string write(const QString& name, const QByteArray& bytes) {
        // The file closes when this local is destroyed, so the bytes are written out by the time
        // the caller has the path. Writing the same name again replaces the content.
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName().toStdString();
    }

    TacticPhotoScreenState::Ports ports() {
        TacticPhotoScreenState::Ports p;
        p.picker = picker;
        p.prepare = [this](QByteArray bytes) {
            // Recorded before the failure check, so failed preparations count too.
            prepared.push_back(bytes);
            if (prepareFailure) {
                return QtFuture::makeExceptionalFuture<TacticPhoto>(
                    std::make_exception_ptr(CodedError(*prepareFailure)));
            }
            return QtFuture::makeReadyFuture(TacticPhoto{bytes, 1.5});
        };
        p.analysis = [this]() -> TacticPhotoScreenState::Ports::Analyze {
            // Checked each time an analysis is requested, so a test can switch the backend off
            // midway; the null function stands for no backend.
            if (!backendConfigured) {
                return nullptr;
            }
            return [this](const TacticPhoto&, std::string workspaceId, std::string sportId, std::string tag) {
                // Workspace "w1", sport "football" and tag "en" are recorded as "w1|football|en".
                analysed.push_back(workspaceId + "|" + sportId + "|" + tag);
                // Holding takes precedence over `analysisFailure`. A second held call replaces the
                // first promise, and destroying an unfinished QPromise cancels its future.
                if (holdAnalysis) {
                    pendingAnalysis.emplace();
                    pendingAnalysis->start();
                    return pendingAnalysis->future();
                }
                if (analysisFailure) {
                    return QtFuture::makeExceptionalFuture<TacticPhotoAnalysis>(analysisFailure);
                }
                // A reply that fails to parse becomes a failed future, so it reaches the screen
                // the same way as a scripted failure.
                try {
                    return QtFuture::makeReadyFuture(
                        TacticPhotoAnalysis{PhotoScene::parse(reply, sportId, 1.5)});
                } catch (...) {
                    return QtFuture::makeExceptionalFuture<TacticPhotoAnalysis>(std::current_exception());
                }
            };
        };
        p.importTactic = [this](TacticPhotoImportRequest request, const PhotoScene& scene) {
            requests.push_back(request);
            // The scene is only borrowed for this call, so the count is taken now.
            importedPlayers = scene.players.size();
            // Stays open until the test finishes `importing` itself.
            importing.emplace();
            importing->start();
            return importing->future();
        };
        p.access = [this] {
            return access;
        };
        p.fitCamera = [this](PhotoScene) {
            fits.emplace_back();
            fits.back().start();
            return fits.back().future();
        };
        p.close = [this](std::string id) {
            closedWith.push_back(id);
        };
        p.back = [this] {
            ++backs;
        };
        p.languageTag = [] {
            return std::string("en");
        };
        // A borrowed pointer; `l` keeps ownership.
        p.localizations = l.get();
        return p;
    }

    /// Answers the held analysis with the scripted reply.
    void finishAnalysis() {
        // Needs a held analysis to be pending. The scene is parsed as football whatever sport was
        // requested.
        pendingAnalysis->addResult(TacticPhotoAnalysis{PhotoScene::parse(reply, "football", 1.5)});
        pendingAnalysis->finish();
        // The future shares the result state, so dropping the promise loses nothing.
        pendingAnalysis.reset();
        ::corvane::testing::drainEvents();
    }

    /// Lets the `index`-th camera fit finish with `camera` (none: the fit failed).
    void finishFit(std::size_t index, std::optional<geometry::OrbitCameraState> camera,
                   bool approximate = false) {
        // Fits are numbered in the order they were requested, from 0; `at` throws if that fit was
        // not requested.
        QPromise<PhotoCameraMatch>& fit = fits.at(index);
        if (camera) {
            fit.addResult(PhotoCameraMatch{*camera, approximate});
        } else {
            fit.setException(std::make_exception_ptr(CodedError("calibration_required")));
        }
        fit.finish();
        ::corvane::testing::drainEvents();
    }

    QTemporaryDir folder;
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    std::unique_ptr<AppLocalizations> l = lookupAppLocalizations(Locale("en"));
    std::optional<std::string> prepareFailure;
    std::vector<QByteArray> prepared;
    bool backendConfigured = true;
    OrderedJson reply = ::corvane::testing::smallPhotoScene();
    // While null, the analysis parses `reply` instead of failing.
    std::exception_ptr analysisFailure;
    /// The analysis waits for `finishAnalysis`.
    bool holdAnalysis = false;
    std::optional<QPromise<TacticPhotoAnalysis>> pendingAnalysis;
    std::vector<std::string> analysed;
    // Growing a deque at its end leaves earlier promises where they are, and they can be finished
    // in any order.
    std::deque<QPromise<PhotoCameraMatch>> fits;
    std::vector<TacticPhotoImportRequest> requests;
    std::size_t importedPlayers = 0;
    std::optional<QPromise<std::string>> importing;
    WorkspaceAccess access = ::corvane::testing::workspaceAccessAs(WorkspaceRole::owner);
    std::vector<std::string> closedWith;
    int backs = 0;
};

// The sport matches the one `finishAnalysis` parses with.
inline TacticPhotoScreenInputs photoInputs() {
    return {"w1", "football", "Typed name", "defense"};
}

inline geometry::OrbitCameraState someCamera() {
    geometry::OrbitCameraState camera;
    camera.azimuthDeg = 270;
    camera.elevationDeg = 40;
    camera.distanceM = 80;
    camera.lookAtX = 34;
    camera.lookAtY = 52.5;
    return camera;
}

}  // namespace corvane::tactics::testing
