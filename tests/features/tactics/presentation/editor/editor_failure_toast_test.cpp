// Every action of the editor that fails on a real database failure tells the coach why, in their
// language, and leaves the board as it was stored.
#include <sqlite3.h>

#include "core/painting/board_note_style.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "tests/features/tactics/presentation/editor/editor_fixture.h"
#include "tests/support/failing_sqlite_vfs.h"
#include "tests/support/refused_write_causes.h"

namespace corvane::tactics::testing {
namespace {

using ::corvane::testing::FailingSqliteWrites;

class EditorFailureToastTest : public EditorTest {
public:
    // The table's actions drive the editor from outside.
    using EditorTest::drawn;
    using EditorTest::editor;
    using EditorTest::settle;
    using EditorTest::tacticRow;
    using EditorTest::timers;
    using EditorTest::waitForRows;

protected:
    void SetUp() override {
        // The shim must be the file layer before the database file is opened.
        ::corvane::testing::installFailingSqliteVfs();
        EditorTest::SetUp();
        addPlacement("p1", {0.3, 0.3});
        addPlacement("p2", {0.6, 0.6}, std::nullopt, "opposition");
        toastFailures = true;
    }

    void openIn(const char* language) {
        texts = lookupAppLocalizations(Locale(language));
        localizations = texts.get();
        open();
    }
    /// The error toasts shown since the last call.
    std::vector<std::string> errorToasts() {
        std::vector<std::string> shown;
        for (const auto& toast : ui->toasts) {
            if (toast.icon == EditorToastIcon::error) {
                shown.push_back(toast.text);
            }
        }
        ui->toasts.clear();
        return shown;
    }
    /// What the board has stored, as the placements, arrows, notes and frames it counts.
    std::string storedBoard() {
        const TacticBoardSnapshot rows = await(container->read(tacticRepositoryProvider)->boardSnapshot("t1"));
        std::string text;
        for (const auto& row : rows.placements) {
            text += row.id + "@" + std::to_string(row.canonicalX) + "," + std::to_string(row.canonicalY) + " ";
        }
        text += "arrows " + std::to_string(rows.arrows.size()) + " notes " + std::to_string(rows.notes.size());
        for (const auto& note : rows.notes) {
            text += " ink " + std::to_string(BoardNoteStyle::fromStored(note).inkColor);
        }
        return text + " frames " + std::to_string(rows.frames.size());
    }

    /// A spot no earlier move used, so every move changes the board.
public:
    Point2 nextSpot() {
        ++_moves;
        return {0.2 + 0.01 * _moves, 0.4};
    }

    std::unique_ptr<AppLocalizations> texts;

private:
    int _moves = 0;
};

struct Action {
    const char* name;
    /// What the action needs before it runs, written while writes still succeed.
    std::function<void(EditorFailureToastTest&)> prepare;
    /// The action as the screen starts it.
    std::function<void(EditorFailureToastTest&)> act;
    /// Checks of what the coach sees after the failure, writes working again.
    std::function<void(EditorFailureToastTest&)> after{};
};

const std::vector<Action>& actions() {
    static const std::vector<Action> all = {
        {"drag",
         {},
         [](EditorFailureToastTest& t) {
             t.editor->onBeforeEdit();
             t.editor->reported(t.editor->onPlacementMoved(t.drawn("p1"), t.nextSpot()));
         }},
        {"save",
         [](EditorFailureToastTest& t) {
             t.editor->onBeforeEdit();
             await(t.editor->onPlacementMoved(t.drawn("p1"), t.nextSpot()));
             ASSERT_TRUE(waitUntil([&] { return t.tacticRow().hasUnsavedDraft; }));
         },
         [](EditorFailureToastTest& t) { t.editor->saveNow(); },
         [](EditorFailureToastTest& t) {
             // Save stays offered, and a second press saves.
             EXPECT_TRUE(t.tacticRow().hasUnsavedDraft);
             await(t.editor->save(t.tacticRow()));
             EXPECT_FALSE(t.tacticRow().hasUnsavedDraft);
         }},
        {"undo",
         [](EditorFailureToastTest& t) {
             t.editor->onBeforeEdit();
             await(t.editor->onPlacementMoved(t.drawn("p1"), t.nextSpot()));
             t.settle();
         },
         [](EditorFailureToastTest& t) { t.editor->undo(); }},
        {"redo",
         [](EditorFailureToastTest& t) {
             t.editor->onBeforeEdit();
             await(t.editor->onPlacementMoved(t.drawn("p1"), t.nextSpot()));
             await(t.editor->applyHistory(true));
             t.settle();
         },
         [](EditorFailureToastTest& t) { t.editor->redo(); }},
        {"delete",
         [](EditorFailureToastTest& t) { t.editor->selectPlacement(t.drawn("p2")); },
         [](EditorFailureToastTest& t) { t.editor->deleteSelectionNow(); }},
        {"add frame", {}, [](EditorFailureToastTest& t) { t.editor->addFrameNow(); }},
        {"camera save",
         {},
         [](EditorFailureToastTest& t) {
             auto camera = *t.editor->camera();
             camera.azimuthDeg += 20;
             t.editor->applySessionCamera(camera);
             t.timers.advance(TacticEditorScreenState::kCameraSaveMs);
         }},
        {"drop",
         {},
         [](EditorFailureToastTest& t) {
             t.editor->run(t.editor->dropCatalogItem({0.5, 0.5}, "slot:own", t.editor->build().snapshot, "football"));
         }},
        {"arrow",
         {},
         [](EditorFailureToastTest& t) {
             t.editor->run(t.editor->onCreateArrow(StrokePath{{0.3, 0.3}, {0.3, 0.5}},
                                                   FootHit{"p1", PlayerFoot::plant, {0.3, 0.3}}, std::nullopt,
                                                   LineKind::run, std::nullopt));
         }},
        {"note style",
         [](EditorFailureToastTest& t) {
             const std::size_t notes = t.editor->build().snapshot.notes.size();
             await(t.editor->dropCatalogItem({0.5, 0.5}, "note:sticky", t.editor->build().snapshot, "football"));
             ASSERT_TRUE(t.waitForRows([&](const auto& rows) { return rows.notes.size() == notes + 1; }));
         },
         [](EditorFailureToastTest& t) {
             const db::TacticNote note = t.editor->build().snapshot.notes.at(0);
             BoardNoteStyle style = BoardNoteStyle::fromStored(note);
             style.inkColor = 0xFF0000FF;
             t.editor->reported(t.editor->onNoteStyleChanged(note, style));
         }},
    };
    return all;
}

// Each action on each cause of a refused write, in English and in German: one toast with the
// cause's catalog text (never SQLite's words), and nothing of the action stored.
TEST_F(EditorFailureToastTest, EachFailedActionToastsItsCauseInTheCoachsLanguage) {
    const auto& causes = ::corvane::testing::kRefusedWriteCauses;
    const char* languages[] = {"en", "de"};
    for (std::size_t l = 0; l < std::size(languages); ++l) {
        const char* language = languages[l];
        for (std::size_t a = 0; a < actions().size(); ++a) {
            const Action& action = actions()[a];
            // Each cause meets two actions in each language, other ones in German than in English.
            const auto& cause = causes[(a + 3 * l) % causes.size()];
            SCOPED_TRACE(std::string(language) + " " + action.name);
            openIn(language);
            if (action.prepare) {
                action.prepare(*this);
                settle();
            }
            errorToasts();
            const std::string before = storedBoard();
            {
                const FailingSqliteWrites failing(cause.code);
                action.act(*this);
                ASSERT_TRUE(waitUntil([&] { return !ui->toasts.empty(); }));
                settle();
            }
            const std::string expected((texts.get()->*cause.text)());
            EXPECT_EQ(errorToasts(), std::vector<std::string>{expected});
            EXPECT_EQ(storedBoard(), before);
            if (action.after) {
                action.after(*this);
            }
            editor.reset();
            container.reset();
            drainEvents();
        }
    }
}

}  // namespace
}  // namespace corvane::tactics::testing
