/*
 * Runs the real PlayerEditor page over a real model and repository, with clicks and signals in
 * place of a user. A test makes a model, hands it to the QML engine as testEditor, loads the page
 * and then checks both what is shown and what is stored. Saving, archiving and photo work finish
 * asynchronously, so steps wait for a condition before reading results. The photo tests replace
 * the file picker and the photo store with callbacks from the model's options. Tests that check
 * f.warnings also fail on a QML warning.
 */
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPromise>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/photo/photo_processor.h"
#include "features/roster/presentation/player_editor_model.h"
#include "shared/widgets/board/board_qml.h"
#include "tests/features/roster/data/player_fixture.h"
#include "tests/support/screen_harness.h"

// Declared by hand in the global namespace, because Qt's build generates this function for the
// Corvane.Roster module and it must match by name. Inside the namespaces below it would be a
// different function and fail to link.
void qml_register_types_Corvane_Roster();

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::KitFixture;
using ::corvane::testing::waitUntil;
using namespace std::chrono;

class PlayerEditorViewTest : public PlayerRepositoryTest {
protected:
    // The base fixture is set up first, and the QML types are registered before a test loads a
    // page, since the import of Corvane.Roster depends on them.
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Roster();
    }
    std::unique_ptr<PlayerEditorModel> editor() {
        PlayerEditorModel::Options options{repository, "t1", std::nullopt, "football", en.get()};
        // A fixed day keeps the ages expected below from changing with the calendar.
        options.today = [] {
            return year_month_day{year{2026}, December, day{15}};
        };
        return std::make_unique<PlayerEditorModel>(std::move(options));
    }
    /// The editor's phone page over `model`.
    static bool loadPage(KitFixture& f, PlayerEditorModel& model) {
        // Set before loading, because the page's binding to testEditor is resolved while it is
        // being created. The engine does not take ownership of the model, so the caller keeps it
        // alive as long as the page.
        f.engine().rootContext()->setContextProperty("testEditor", &model);
        // A phone's width, tall enough that the whole labelled form is in sight without a scroll.
        return f.load(
                   "import Corvane.Roster\nPlayerEditor { editorModel: testEditor; presentation: \"page\" }",
                   QSize(390, 1100)) != nullptr;
    }
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

// Goes through a refused save and then a successful one in each layout, with a fresh model and
// window per round and a store shared by the rounds.
TEST_F(PlayerEditorViewTest, EachPresentationSavesThroughTheModelAndShowsItsErrorLine) {
    struct Presentation {
        const char* name;
        const char* key;
        const char* saveKey;
        QSize size;
    };
    // "page" runs twice, on a phone and on a wide window. The sheet has a save button with a key
    // of its own.
    for (const Presentation& p : std::vector<Presentation>{
             {"page", "player-editor-page", "player-editor-save", {390, 844}},
             {"landscape", "player-editor-landscape", "player-editor-save", {844, 390}},
             {"sheet", "player-editor-sheet", "player-editor-sheet-save", {640, 900}},
             {"page", "player-editor-page", "player-editor-save", {1280, 720}}}) {
        SCOPED_TRACE(p.name);
        // Declared before the window fixture, so it is destroyed after it and the page never
        // outlives its model.
        const auto model = editor();
        KitFixture f;
        f.engine().rootContext()->setContextProperty("testEditor", model.get());
        ASSERT_NE(
            f.load(QByteArray(
                       "import Corvane.Roster\nPlayerEditor { editorModel: testEditor; presentation: \"") +
                       p.name + "\" }",
                   p.size),
            nullptr)
            << f.error;
        ASSERT_NE(f.find(p.key), nullptr);
        EXPECT_TRUE(f.find("player-position-field")->isVisible());
        // No date of birth is set yet, so there is no age to show.
        EXPECT_FALSE(f.find("player-age")->isVisible());

        // The name is still empty, which makes this first save fail.
        f.click(f.find(p.saveKey));
        ASSERT_TRUE(waitUntil([&] { return !model->error().isEmpty(); }));
        f.settle();
        auto* error = qobject_cast<QQuickItem*>(f.find("player-editor-error"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->property("text").toString(), "Enter a display name.");
        // The error stands below the fields: the form scrolls it into sight, above the sheet's footer.
        f.settle();
        // Scene coordinates take the form's scrolling into account, so the check covers where the
        // line really stands. On the sheet its bottom edge may reach 900 - 68 = 832.
        const QRectF shown = error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
        const qreal footer = std::string(p.name) == "sheet" ? 68 : 0;
        EXPECT_TRUE(shown.top() >= 0 && shown.bottom() <= p.size.height() - footer)
            << p.size.width() << "x" << p.size.height() << ": the error stands at " << shown.top() << " to "
            << shown.bottom();

        model->setName(QString("Player ") + p.name);
        // The date is passed as one number, year, month and day in order: 20010302 is 2 March
        // 2001. On 15 December 2026 that birthday has passed, so the age is 2026 - 2001 = 25.
        model->pickDateOfBirth(20010302);
        f.settle();
        EXPECT_EQ(f.find("player-date-of-birth")->property("text").toString(), "Mar 2, 2001");
        EXPECT_EQ(f.find("player-age")->property("text").toString(), "25 years");
        // Pictures are taken on request; the theme goes back to light so that the remaining steps
        // run as they do without them.
        if (::corvane::testing::shotsWanted()) {
            f.saveShot(std::string("player-editor-") + p.name + "-light");
            f.theme()->setDark(true);
            f.settle();
            f.saveShot(std::string("player-editor-") + p.name + "-dark");
            f.theme()->setDark(false);
        }
        // The signal is looked up by its text at run time, and the spy must be in place before the
        // click.
        QSignalSpy closed(f.root, SIGNAL(closeRequested()));
        f.click(f.find(p.saveKey));
        ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
    // One player from each of the four rounds. They share a date of birth, so it does not matter
    // which one comes first.
    EXPECT_EQ(stored().players.size(), 4u);
    EXPECT_EQ(stored().players[0].dateOfBirth, Timestamp{sys_days{year{2001} / March / 2}});
}

TEST_F(PlayerEditorViewTest, EachPresentationOrdersItsFieldsAndActionsAsTheCoachReadsThem) {
    // An existing player is needed here, because the delete action is among the items expected to
    // be visible.
    const db::Player ben = await(repository->create(newPlayer("Ben Stone", 4)));
    struct Presentation {
        const char* name;
        QSize size;
        /// Shown items from top to bottom in the column of fields.
        std::vector<const char*> column;
    };
    // Reading order for the two upright layouts, which keep the actions in the same column as the
    // fields.
    const std::vector<const char*> fieldsAndActions = {
        "player-catalog-button", "player-name-field",   "player-number-field",  "player-position-field",
        "player-nickname-field", "player-height-field", "player-date-of-birth", "player-side-field",
        "player-photo-button",   "player-editor-delete"};
    for (const Presentation& p : std::vector<Presentation>{
             {"page", {390, 844}, fieldsAndActions},
             {"sheet", {640, 900}, fieldsAndActions},
             {"landscape",
              {844, 600},
              {"player-name-field", "player-number-field", "player-position-field", "player-nickname-field",
               "player-height-field", "player-date-of-birth", "player-side-field"}}}) {
        SCOPED_TRACE(p.name);
        PlayerEditorModel model(PlayerEditorModel::Options{repository, "t1", ben, "football", en.get()});
        KitFixture f;
        f.engine().rootContext()->setContextProperty("testEditor", &model);
        ASSERT_NE(f.load(QByteArray("import Corvane.Roster\nPlayerEditor { editorModel: testEditor; "
                                    "presentation: \"") +
                             p.name + "\" }",
                         p.size),
                  nullptr)
            << f.error;
        // Starts below zero so that a first item at the very top passes; after that, each item
        // must stand strictly lower than the one before.
        double above = -1;
        for (const char* key : p.column) {
            QQuickItem* item = f.find(key);
            ASSERT_NE(item, nullptr) << key;
            // isVisible() tells whether the item is shown at all, not whether it lies inside the
            // window, so fields that need scrolling pass too.
            EXPECT_TRUE(item->isVisible()) << key;
            // The items may have different parents, so their positions are comparable in scene
            // coordinates but not through their own y.
            const double y = item->mapToScene(QPointF(0, 0)).y();
            EXPECT_GT(y, above) << key;
            above = y;
        }
        if (std::string(p.name) == "landscape") {
            // The preview's pane holds the catalog, photo and delete actions in that order, left of
            // the fields.
            const double fieldsLeft = f.find("player-name-field")->mapToScene(QPointF(0, 0)).x();
            double paneAbove = -1;
            for (const char* key : {"player-catalog-button", "player-photo-button", "player-editor-delete"}) {
                QQuickItem* item = f.find(key);
                ASSERT_NE(item, nullptr) << key;
                EXPECT_TRUE(item->isVisible()) << key;
                const QPointF at = item->mapToScene(QPointF(0, 0));
                // The right edge is compared, not the left one, so an action reaching into the
                // fields' column fails.
                EXPECT_LT(at.x() + item->width(), fieldsLeft) << key;
                EXPECT_GT(at.y(), paneAbove) << key;
                paneAbove = at.y();
            }
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// Follows the preferred side from the label and choices the model offers, through the dropdown, to
// the stored row.
TEST_F(PlayerEditorViewTest, ThePreferredSideIsPickedByTheSportsWordAndSaved) {
    const db::Player ben = await(repository->create(newPlayer("Ben Stone", 4)));
    PlayerEditorModel model(PlayerEditorModel::Options{repository, "t1", ben, "football", en.get()});
    EXPECT_EQ(model.preferredSideLabel(), "Preferred foot");
    ASSERT_EQ(model.sideItems().size(), 3);
    EXPECT_EQ(model.sideItems()[0].value, "left");
    EXPECT_EQ(model.sideItems()[2].text, "Both");
    // A temporary model for another sport, asked for its label alone: the wording follows the
    // sport, not the player.
    EXPECT_EQ(PlayerEditorModel(PlayerEditorModel::Options{repository, "t1", ben, "handball", en.get()})
                  .preferredSideLabel(),
              "Dominant hand");

    KitFixture f;
    ASSERT_TRUE(loadPage(f, model)) << f.error;
    QQuickItem* side = f.find("player-side-field");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->property("label").toString(), "Preferred foot");
    // The dropdown's pick goes to the model, and Save stores it.
    QMetaObject::invokeMethod(side, "picked", Q_ARG(QVariant, QVariant(QStringLiteral("left"))));
    // The invocation runs in this thread, so the page's handler has already passed the pick on by
    // now.
    EXPECT_EQ(model.preferredFoot(), "left");
    QSignalSpy closed(f.root, SIGNAL(closeRequested()));
    // Saved through the model and not by a click, so this also shows that the page asks to be
    // closed when its model reports a save.
    model.save();
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    EXPECT_EQ(player(ben.id).preferredFoot, std::optional<std::string>("left"));
}

TEST_F(PlayerEditorViewTest, TheCatalogButtonWaitsForOnlineFeaturesAndSaysWhyInItsTooltip) {
    const auto model = editor();
    KitFixture f;
    ASSERT_TRUE(loadPage(f, *model)) << f.error;
    QQuickItem* button = f.find("player-catalog-button");
    ASSERT_NE(button, nullptr);
    // The tooltip hangs on the item around the button, so it can answer the pointer while the
    // button itself is disabled.
    QQuickItem* around = button->parentItem();
    const auto tooltip = [&] {
        // ToolTip.text is an attached property; the item's own QML context is needed for the name
        // ToolTip to resolve.
        return QQmlProperty(around, "ToolTip.text", qmlContext(around)).read().toString();
    };
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(tooltip(), "Search API-Sports");

    // Changing the flag on the live model must update both the button and the text, without
    // loading the page again.
    model->setCatalogAvailable(false);
    f.settle();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(tooltip(), "Connect to the internet to use this.");
    // The disabled button still says why when the pointer rests on it.
    QTest::mouseMove(&f.window(),
                     button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil(
        [&] { return QQmlProperty(around, "ToolTip.visible", qmlContext(around)).read().toBool(); }));
    // One spy covers both clicks, so the count of 1 at the end also proves that the disabled click
    // was not delivered late.
    QSignalSpy requested(f.root, SIGNAL(catalogRequested()));
    f.clickDisabled(button);
    EXPECT_EQ(requested.count(), 0);

    model->setCatalogAvailable(true);
    f.settle();
    f.click(button);
    EXPECT_EQ(requested.count(), 1);
}

// The first attempt is made as a viewer and refused, the second as an editor and accepted, both in
// the same open page.
TEST_F(PlayerEditorViewTest, DeleteAsksThenArchivesTheExistingPlayerAndARefusalStaysOpen) {
    const db::Player ben = await(repository->create(newPlayer("Ben Stone", 4)));
    PlayerEditorModel::Options options{repository, "t1", ben, "football", en.get()};
    PlayerEditorModel model(std::move(options));
    KitFixture f;
    ASSERT_TRUE(loadPage(f, model)) << f.error;
    QSignalSpy closed(f.root, SIGNAL(closeRequested()));
    ASSERT_NE(f.find("player-editor-delete"), nullptr);
    EXPECT_TRUE(f.find("player-editor-delete")->isVisible());

    // A refused archive keeps the editor open and says why.
    setRole("viewer");
    f.click(f.find("player-editor-delete"));
    // The dialog's items are searched with anywhere() and may not exist until it opens, hence the
    // null check before the visibility check.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* confirm = f.anywhere("player-editor-delete-confirm");
        return confirm != nullptr && confirm->isVisible();
    }));
    EXPECT_EQ(f.anywhere("player-editor-delete-message")->property("text").toString(),
              "Remove Ben Stone from this squad?");
    f.saveShot("player-editor-delete-page-light");
    f.click(f.anywhere("player-editor-delete-confirm"));
    // The refusal arrives later than the click; once it is here, the page must not have asked to
    // close and the row must be unchanged.
    ASSERT_TRUE(waitUntil([&] { return !model.error().isEmpty(); }));
    EXPECT_EQ(model.error(), "You can view this workspace but cannot make changes.");
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(player(ben.id).isArchived);

    setRole("editor");
    // The delete action is pressed again, because the second attempt goes through the confirmation
    // just like the first.
    f.click(f.find("player-editor-delete"));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* confirm = f.anywhere("player-editor-delete-confirm");
        return confirm != nullptr && confirm->isVisible();
    }));
    f.click(f.anywhere("player-editor-delete-confirm"));
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    // Deleting archives: the row can still be read by its id and carries the flag.
    EXPECT_TRUE(player(ben.id).isArchived);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();

    // A new player has nothing to delete.
    const auto fresh = editor();
    // An empty message stands for having nothing to delete.
    EXPECT_TRUE(fresh->deleteMessage().isEmpty());
}

// Takes one editor through four picks: a cancel, a file over the limit, a photo that is cropped
// and stored, and a crop that is cancelled.
TEST_F(PlayerEditorViewTest, APickedPhotoIsCroppedStoredAndShownAsTheReplacement) {
    QTemporaryDir folder;
    const QString small = folder.filePath("small.png");
    // The pixels are left unset, since the size is what this test looks at.
    QImage(640, 480, QImage::Format_RGB32).save(small, "PNG");
    const QString huge = folder.filePath("huge.bin");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing gives the
        // length without writing real image data.
        file.resize(PlayerEditorModel::kMaxPhotoBytes + 1);
    }
    // The scripted picker answers from a queue; an empty answer is a cancel.
    std::vector<std::optional<std::string>> answers{std::nullopt, huge.toStdString(), small.toStdString(),
                                                    small.toStdString()};
    std::vector<QByteArray> stored;
    PlayerEditorModel::Options options{repository, "t1", std::nullopt, "football", en.get()};
    // Takes the next answer off the queue. Every press of the photo button needs one waiting, as
    // front() on an empty vector is undefined; four presses follow.
    options.pickImage = [&answers] {
        std::optional<std::string> next = answers.front();
        answers.erase(answers.begin());
        return QtFuture::makeReadyFuture(next);
    };
    // Keeps the bytes for inspection and answers with a fixed path, so no file is written and the
    // model's path can be compared directly.
    options.storePhoto = [&stored](QByteArray png) {
        stored.push_back(png);
        return QtFuture::makeReadyFuture(std::string("/photos/1.png"));
    };
    PlayerEditorModel model(std::move(options));
    KitFixture f;
    ASSERT_TRUE(loadPage(f, model)) << f.error;
    QQuickItem* button = f.find("player-photo-button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("label").toString(), "Add photo");

    // A cancel is not an error: picking ends and the error line stays empty.
    f.click(button);  // cancelled: nothing changes and the button is back
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    EXPECT_TRUE(model.error().isEmpty());

    f.click(button);  // too large
    ASSERT_TRUE(waitUntil([&] { return !model.error().isEmpty(); }));
    EXPECT_EQ(model.error(), "The image is larger than 10 MB.");
    EXPECT_FALSE(model.pickingPhoto());

    f.click(button);
    // Picking lasts from the press until the crop dialog is done, and the button is disabled
    // meanwhile so a second pick cannot start on top.
    EXPECT_TRUE(model.pickingPhoto());
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(waitUntil(
        [&] {
            // The save button must be enabled as well as visible, since a click before that would
            // not be taken.
            QQuickItem* save = f.anywhere("player-photo-crop-save");
            return save != nullptr && save->isVisible() && save->isEnabled();
        }));
    f.click(f.anywhere("player-photo-crop-save"));
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    ASSERT_EQ(stored.size(), 1u);
    // The 640 x 480 photo leaves the crop as a PNG of 1024 x 1024, whatever the source's shape.
    EXPECT_EQ(QImage::fromData(stored[0], "PNG").size(), QSize(1024, 1024));
    EXPECT_EQ(model.localPhotoPath(), "/photos/1.png");
    EXPECT_EQ(model.photoPath(), std::nullopt);
    EXPECT_TRUE(model.error().isEmpty());
    f.settle();
    EXPECT_EQ(button->property("label").toString(), "Replace photo");

    // A cancelled crop keeps the photo there was.
    f.click(button);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* cancel = f.anywhere("player-photo-crop-cancel");
        return cancel != nullptr && cancel->isVisible();
    }));
    f.click(f.anywhere("player-photo-crop-cancel"));
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    // Still one stored photo, so the cancelled crop never reached storePhoto.
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(model.localPhotoPath(), "/photos/1.png");
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The same editor picks again and again: after a photo that cannot be processed, after a cancel and
// to replace its own pick; the picks it replaced, and the player's photo once the player is saved
// with the new one, leave the photos folder.
TEST_F(PlayerEditorViewTest, ThePhotoPickWorksAgainAndAReplacedPhotosFilesGo) {
    QTemporaryDir support;
    // A real photo processor over a temporary folder, so the test can watch files come and go.
    // Both are declared before the editors that use them and therefore outlive them.
    const PhotoProcessor photos(support.path());
    // True when the photo and its thumbnail both exist: for 1.png that means 1_thumb.jpg or
    // 1_thumb.png beside it.
    const auto stillThere = [&](const std::string& path) {
        const QFileInfo file(QString::fromStdString(path));
        const QString thumb = file.dir().filePath(file.completeBaseName() + "_thumb");
        return file.exists() && (QFileInfo::exists(thumb + ".jpg") || QFileInfo::exists(thumb + ".png"));
    };
    // Writes the source pictures outside the player-photos folder, so they do not disturb the file
    // count taken there later.
    const auto picture = [&](const char* name, QColor colour) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = support.filePath(QString::fromLatin1(name));
        image.save(path, "PNG");
        return path.toStdString();
    };
    const std::string first = picture("first.png", Qt::red);
    const std::string second = picture("second.png", Qt::blue);
    const std::string broken = support.filePath("broken.png").toStdString();
    {
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    // The player's photo as an earlier edit stored it.
    QImage old(640, 480, QImage::Format_RGB32);
    old.fill(Qt::green);
    QByteArray oldBytes;
    QBuffer buffer(&oldBytes);
    buffer.open(QIODevice::WriteOnly);
    old.save(&buffer, "PNG");
    // Stored under the name "0"; the editor's picks are numbered from 1, so they cannot overwrite
    // this file.
    const std::string oldPhoto = photos.processBytes("0", oldBytes, 1024, "player-photos").path.toStdString();
    PlayerRepository::NewPlayer withPhoto = newPlayer("Ben Stone", 4);
    withPhoto.localPhotoPath = oldPhoto;
    const db::Player ben = await(repository->create(std::move(withPhoto)));

    // One answer for each of the four presses in the first editor: the broken file, a pick that is
    // kept, one that is cancelled and the replacement.
    std::vector<std::string> answers{broken, first, first, second};
    // Gives each stored pick a new name. With a repeated name the replacement would land on the
    // earlier file and its removal could not be observed.
    int names = 0;
    // An editor of the player whose picker answers from the queue, over the folder above.
    const auto editorOf = [&](const db::Player& stored) {
        PlayerEditorModel::Options options{repository, "t1", stored, "football", en.get()};
        options.pickImage = [&answers] {
            std::optional<std::string> next = answers.front();
            answers.erase(answers.begin());
            return QtFuture::makeReadyFuture(next);
        };
        options.storePhoto = [&](QByteArray png) {
            // The processor's result is reduced to its path, which is what the model expects. With
            // the Sync policy this small step needs no thread of its own.
            return photos.processBytesAsync(std::to_string(++names), std::move(png), 1024, "player-photos")
                .then(QtFuture::Launch::Sync,
                      [](const ProcessedImage& stored) { return stored.path.toStdString(); });
        };
        // Lets the model drop files it no longer needs; the folder name matches the one used for
        // storing.
        options.removePhoto = [&photos](const std::string& path) {
            photos.removeStored(QString::fromStdString(path), "player-photos");
        };
        return std::make_unique<PlayerEditorModel>(std::move(options));
    };
    const auto editor = editorOf(ben);
    PlayerEditorModel& model = *editor;
    KitFixture f;
    ASSERT_TRUE(loadPage(f, model)) << f.error;
    QQuickItem* button = f.find("player-photo-button");
    const auto cropOpen = [&](const char* key) {
        return waitUntil([&] {
            QQuickItem* item = f.anywhere(key);
            return item != nullptr && item->isVisible() && item->isEnabled();
        });
    };
    // A failed ASSERT in here leaves the lambda but not the test, so the caller checks the picked
    // file afterwards.
    const auto cropAndSave = [&] {
        f.click(button);
        ASSERT_TRUE(cropOpen("player-photo-crop-save"));
        // The previous pick may have ended in an error, which must not linger when a good picture
        // opens.
        EXPECT_FALSE(f.anywhere("player-photo-crop-error")->isVisible());
        f.click(f.anywhere("player-photo-crop-save"));
        ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    };

    // A file that is not a picture: the dialog says so, and Cancel closes it.
    f.click(button);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* error = f.anywhere("player-photo-crop-error");
        return error != nullptr && error->isVisible();
    }));
    EXPECT_EQ(f.anywhere("player-photo-crop-error")->property("text").toString(),
              "Could not process this photo. Try another image.");
    // Saving is not an option for a broken file, so Cancel is the way out, and picking must end
    // with it.
    f.click(f.anywhere("player-photo-crop-cancel"));
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));

    // The next pick is taken; then one cancelled after its photo showed.
    cropAndSave();
    const std::string picked = model.localPhotoPath().value_or("");
    // Stops here if the pick left no files; an empty path fails this check too.
    ASSERT_TRUE(stillThere(picked));
    f.click(button);
    ASSERT_TRUE(cropOpen("player-photo-crop-save"));
    f.click(f.anywhere("player-photo-crop-cancel"));
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    EXPECT_EQ(model.localPhotoPath(), picked);

    // "Replace photo": the pick it replaces goes at once, the player's stored photo stays until saved.
    f.click(button);
    ASSERT_TRUE(cropOpen("player-photo-crop-save"));
    f.settle();
    f.saveShot("player-photo-replace-crop");
    f.click(f.anywhere("player-photo-crop-save"));
    ASSERT_TRUE(waitUntil([&] { return !model.pickingPhoto(); }));
    const std::string replacement = model.localPhotoPath().value_or("");
    // Different paths are a precondition for the checks below, which expect one file to stay and
    // the other to go.
    ASSERT_NE(replacement, picked);
    EXPECT_TRUE(stillThere(replacement));
    // Checked by itself because stillThere() is already false when just the thumbnail is missing.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(picked)));
    EXPECT_FALSE(stillThere(picked));
    // The player's row still points to this file until the save. Removing it earlier would leave
    // the row without its photo if the editor were closed unsaved.
    EXPECT_TRUE(stillThere(oldPhoto));
    EXPECT_EQ(player(ben.id).localPhotoPath, oldPhoto);

    model.save();
    // Waits for the row and for the end of saving together, since the old files are expected to be
    // gone once both hold.
    ASSERT_TRUE(waitUntil([&] { return player(ben.id).localPhotoPath == replacement && !model.saving(); }));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(oldPhoto)));
    EXPECT_TRUE(stillThere(replacement));
    EXPECT_EQ(QDir(support.filePath("player-photos")).entryList(QDir::Files).size(), 2);  // the photo, its thumbnail
    // Left once saved, the saved photo stays; a pick in an editor left without saving goes with it.
    model.close();
    EXPECT_TRUE(stillThere(replacement));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();

    // The four earlier answers are used up, so the queue is refilled for a second editor.
    answers = {second};
    // The row is read again so this editor starts from the replacement, not from the photo the
    // player was created with.
    const auto left = editorOf(player(ben.id));
    KitFixture g;
    ASSERT_TRUE(loadPage(g, *left)) << g.error;
    g.click(g.find("player-photo-button"));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* save = g.anywhere("player-photo-crop-save");
        return save != nullptr && save->isVisible() && save->isEnabled();
    }));
    g.click(g.anywhere("player-photo-crop-save"));
    ASSERT_TRUE(waitUntil([&] { return !left->pickingPhoto(); }));
    const std::string unsaved = left->localPhotoPath().value_or("");
    ASSERT_TRUE(stillThere(unsaved));
    // Left without saving: the new pick belongs to nobody and its file is removed, while the row
    // and the photo it names stay as they were.
    left->close();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(unsaved)));
    EXPECT_TRUE(stillThere(replacement));
    EXPECT_EQ(player(ben.id).localPhotoPath, replacement);
}

}  // namespace
}  // namespace corvane::roster::testing
