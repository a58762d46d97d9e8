/*
 * Builds a library controller whose ports either reach the real repository or write down what was
 * asked of them, so a test can run the controller step by step and then read the lists. Nothing
 * fires by itself: debounced work waits in `debounce` until `fireDebounce`, and after-frame work
 * waits in `frames` until `drawFrames`, which also moves the clock. The dialogs answer at once
 * from fields that the test sets beforehand.
 */
#pragma once

// The field views screens over the real repository of the data tests (a database file with the
// built-in views seeded), with recorded navigation and toasts, a manual timer and frame clock, and
// answers for the dialogs and the picker.
#include <deque>

#include "features/field_views/presentation/camera_view_editor_controller.h"
#include "features/field_views/presentation/field_views_library_controller.h"
#include "tests/features/field_views/data/field_view_fixture.h"

namespace corvane::field_views::testing {

struct Navigation {
    std::string location;
    std::optional<geometry::OrbitCameraState> camera;
};

// Keeps its callback in a list owned by the fixture, which must outlive the timer. The delay is
// ignored, and starting again replaces the waiting callback, as a debounce does. Timers made by
// one fixture share that list, so starting or cancelling one also drops what another left there.
class ManualLibraryTimer final : public FieldViewsTimer {
public:
    explicit ManualLibraryTimer(std::vector<std::function<void()>>& pending) : _pending(pending) {}
    void start(int, std::function<void()> fire) override {
        _pending.clear();
        _pending.push_back(std::move(fire));
    }
    void cancel() override { _pending.clear(); }

private:
    std::vector<std::function<void()>>& _pending;
};

class FakePicker final : public ImagePicker {
public:
    QFuture<std::optional<std::string>> pickImage() override { return QtFuture::makeReadyFuture(answer); }
    // Empty until a test sets it, which stands for a picker closed without a choice.
    std::optional<std::string> answer;
};

class FieldViewScreensTest : public FieldViewRepositoryTest {
protected:
    const AppLocalizations& texts() const { return *en; }

    FieldViewsScreenPorts screenPorts() {
        return {[this](const std::string& location, std::any extra) {
                    // The pointer form of `any_cast` gives null for an empty or differently typed
                    // extra, so a navigation without a camera is recorded with none instead of
                    // throwing.
                    const auto* camera = std::any_cast<geometry::OrbitCameraState>(&extra);
                    navigations.push_back({location, camera ? std::optional(*camera) : std::nullopt});
                    // The controller's `currentLocation` port reads this field, so its next step
                    // already sees the location it has just gone to.
                    currentLocation = location;
                },
                [this](FieldViewsToast toast) { toasts.push_back(std::move(toast)); },
                [this]() -> const AppLocalizations& {
                    return *en;
                }};
    }

    /// The live views of the repository's sport by name, as `watchAll` lists them.
    std::vector<db::FieldView> liveViews(const std::string& sportId = "football") {
        auto rows = await(
            database->select(db::Query<db::FieldViewsTable>().orderBy(db::FieldViewsTable::name.asc())));
        // The query orders by name and the filter keeps that order, so positions in the result can
        // be compared with those of a list shown by name.
        std::erase_if(rows, [&sportId](const db::FieldView& v) {
            return v.deletedAt || !v.isActive || v.sportId != sportId;
        });
        return rows;
    }

    // The ports capture the fixture itself, so the controller must be destroyed before it. Each
    // call also overwrites `nameAnswer`; a later change of that field still reaches the
    // controller, since the port reads it when asked.
    std::unique_ptr<FieldViewsLibraryController> library(
        std::optional<std::string> askNameAnswer = std::nullopt) {
        nameAnswer = std::move(askNameAnswer);
        FieldViewsLibraryController::Ports ports;
        ports.screen = screenPorts();
        ports.currentLocation = [this] {
            return currentLocation;
        };
        ports.saveCameraPreset = [this](geometry::OrbitCameraState c, std::string n) {
            return repository->saveCameraPreset(c, std::move(n));
        };
        ports.createDraft = [this](std::string n, std::string path, std::int64_t w, std::int64_t h) {
            return repository->createDraft(std::move(n), std::move(path), w, h);
        };
        ports.duplicate = [this](db::FieldView v, std::string n) {
            return repository->duplicate(std::move(v), n);
        };
        ports.deleteView = [this](std::string id) {
            return repository->deleteView(std::move(id));
        };
        ports.updateCamera = [this](geometry::OrbitCameraState c, std::string id) {
            return repository->updateCamera(c, std::move(id));
        };
        // Recorded only: the repository and the prefs stay as they are, so a test that needs the
        // new favourite must hand in fresh data.
        ports.toggleFavorite = [this](std::string id) {
            favorites.push_back(std::move(id));
        };
        ports.setLastSelected = [this](std::string id) {
            lastSelected.push_back(std::move(id));
        };
        ports.picker = picker;
        ports.processPhoto = [this](std::string file, std::string base) -> QFuture<FieldViewPhotoFile> {
            processed.push_back(file + " as " + base);
            // The failure travels inside the future and not as a throw from the port, and the
            // attempt is already in `processed` by then.
            if (processingError) {
                return QtFuture::makeExceptionalFuture<FieldViewPhotoFile>(
                    std::make_exception_ptr(std::runtime_error(*processingError)));
            }
            return QtFuture::makeReadyFuture(
                FieldViewPhotoFile{"/support/field-images/" + base + ".jpg", 2048, 1536});
        };
        ports.askName = [this](std::string prefill) {
            namePrefills.push_back(prefill);
            return QtFuture::makeReadyFuture(nameAnswer);
        };
        ports.confirmDelete = [this](std::string name) {
            deletePrompts.push_back(name);
            return QtFuture::makeReadyFuture(confirmAnswer);
        };
        ports.openFullscreen = [this](const FieldViewCatalogItem& item) {
            fullscreens.push_back(item.view.id);
        };
        ports.makeTimer = [this] {
            return std::make_unique<ManualLibraryTimer>(debounce);
        };
        ports.afterFrame = [this](std::function<void()> run) {
            frames.push_back(std::move(run));
        };
        ports.reducedMotion = [this] {
            return reducedMotion;
        };
        ports.nowMs = [this] {
            return nowMs;
        };
        ports.runFrames = [this](bool on) {
            framesRunning = on;
        };
        return std::make_unique<FieldViewsLibraryController>(std::move(ports));
    }

    /// Draws frames until nothing more is scheduled: the after-frame work, then transition ticks.
    void drawFrames(FieldViewsLibraryController& controller, int ticks = 30) {
        for (int i = 0; i < ticks; ++i) {
            // The list is swapped out before it runs, so work that schedules more work does not
            // change the list being walked; the new entries wait for the next round.
            auto pending = std::exchange(frames, {});
            for (auto& run : pending) {
                run();
            }
            if (!framesRunning && frames.empty()) {
                return;
            }
            // A round is 16 ms, so the default of 30 rounds covers at most 480 ms. A longer
            // transition needs more ticks, or it is left unfinished when the loop ends.
            nowMs += 16;
            controller.frame();
        }
    }
    void fireDebounce() {
        // Taken out before running, so a callback that starts the timer again leaves its new entry
        // waiting for the next call.
        auto pending = std::exchange(debounce, {});
        for (auto& fire : pending) {
            fire();
        }
    }

    FieldViewsLibraryData dataFor(bool canWrite = true, FieldViewLibraryPrefs prefs = {}) {
        return {liveViews(), std::nullopt, std::move(prefs), {}, canWrite};
    }

    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    std::string currentLocation = "/field-views";
    std::vector<Navigation> navigations;
    std::vector<FieldViewsToast> toasts;
    std::vector<std::string> favorites;
    std::vector<std::string> lastSelected;
    std::vector<std::string> processed;
    std::vector<std::string> namePrefills;
    std::vector<std::string> deletePrompts;
    std::vector<std::string> fullscreens;
    std::vector<std::function<void()>> debounce;
    std::vector<std::function<void()>> frames;
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    std::optional<std::string> nameAnswer;
    std::optional<std::string> processingError;
    bool confirmAnswer = true;
    bool reducedMotion = false;
    bool framesRunning = false;
    // A fixed start for the clock; `drawFrames` is what advances it here, so timings do not depend
    // on the machine.
    std::int64_t nowMs = 1'750'000'000'000;
};

// The id of a built-in view, fixed by the seeding, so tests can name the view without a query.
inline const std::string kBroadcast = "00000000-0000-4000-8000-000000000006";

}  // namespace corvane::field_views::testing
