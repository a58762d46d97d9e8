/*
 * Checks which picture source a team image resolves to, using real files in temporary folders. One
 * test runs a table of local and stored path pairs through the batch call teamImageSources, then
 * through teamImageSource one pair at a time, and expects the same answer from both. The other
 * asks for a few files out of a folder of hundreds, changes the folder and asks again. Each test
 * owns its QTemporaryDir, so the files go away with it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "features/teams/presentation/image_source/team_image_source.h"

namespace corvane::teams {
namespace {

// Creates an empty file and returns its full path. The unnamed QFile closes at the end of its
// statement, so the file is on disk before the path is handed back. The content stays at zero
// bytes because these tests depend on existence alone.
std::string touched(const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QFile(path).open(QIODevice::WriteOnly);
    return path.toStdString();
}

// Many local copies in one folder (read through one listing) beside copies elsewhere: each picture
// keeps the rule of a local copy that still exists, else the stored path.
TEST(TeamImageSources, EachPictureShowsItsLocalCopyWhileItExistsElseTheStoredPath) {
    QTemporaryDir root;
    QDir logos(root.path());
    logos.mkdir("logos");
    logos.cd("logos");
    std::vector<std::string> kept;
    for (int i = 0; i < 6; ++i) {
        kept.push_back(touched(logos, QStringLiteral("team-%1.png").arg(i)));
    }
    // Created and then removed, so the path is well formed and its folder exists, but nothing is
    // left at it.
    const std::string gone = touched(logos, "gone.png");
    QFile::remove(QString::fromStdString(gone));
    const std::string picked = touched(QDir(root.path()), "picked elsewhere.png");
    const std::string linked = logos.filePath("linked.png").toStdString();
    QFile::link(QString::fromStdString(kept[0]), QString::fromStdString(linked));
    const std::string dangling = logos.filePath("dangling.png").toStdString();
    // The link's target is not created, so the folder has an entry for a picture that cannot be
    // opened. The expected result is the stored path, as for a deleted file.
    QFile::link(root.filePath("nowhere.png"), QString::fromStdString(dangling));
    // Whitespace around a local path is dropped: the expected source is kept[1] without the spaces
    // and the newline.
    const std::string padded = "  " + kept[1] + "\n";
    const std::string unknownFolder = root.filePath("no-such-folder/team.png").toStdString();
    const std::string folderItself = logos.path().toStdString();

    struct Case {
        const char* what;
        std::optional<std::string> local, stored;
        QString expected;
    };
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    const std::vector<Case> cases{
        {"kept copy", kept[2], "w/t2/logo.png", q(kept[2])},
        {"kept copy, nothing stored", kept[3], std::nullopt, q(kept[3])},
        {"deleted copy", gone, "w/gone/logo.png", "w/gone/logo.png"},
        {"deleted copy, nothing stored", gone, std::nullopt, ""},
        {"copy outside the folder", picked, "w/p/logo.png", q(picked)},
        {"link to a kept copy", linked, "w/l/logo.png", q(linked)},
        {"link to nothing", dangling, "w/d/logo.png", "w/d/logo.png"},
        {"padded path", padded, "w/t1/logo.png", q(kept[1])},
        {"blank path", std::string("  "), "w/b/logo.png", "w/b/logo.png"},
        {"no local copy", std::nullopt, "w/n/logo.png", "w/n/logo.png"},
        {"nothing at all", std::nullopt, std::nullopt, ""},
        {"folder that is gone", unknownFolder, "w/u/logo.png", "w/u/logo.png"},
        {"kept copy asked twice", kept[2], "w/t2/logo.png", q(kept[2])},
        {"path with a trailing slash", folderItself + "/", "w/f/logo.png", q(folderItself + "/")},
    };
    std::vector<TeamImagePaths> paths;
    for (const Case& entry : cases) {
        paths.push_back(TeamImagePaths::of(entry.local, entry.stored));
    }
    // The answers come back in the order of the request, one for each entry, even where a path is
    // repeated. The size is asserted first because the loop below indexes both vectors.
    const std::vector<QString> sources = teamImageSources(paths);
    ASSERT_EQ(sources.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sources[i], cases[i].expected) << cases[i].what;
        EXPECT_EQ(teamImageSource(cases[i].local, cases[i].stored), cases[i].expected) << cases[i].what << ", alone";
    }
}

// A few logos asked of a large picture folder: the answers hold when the folder holds far more
// files than are asked of it, and a file added or removed since an earlier call is seen.
TEST(TeamImageSources, ALargeFolderAndAChangedFolderAnswerAsTheDiskDoes) {
    QTemporaryDir root;
    const QDir folder(root.path());
    // Makes photo-0 to photo-299, so photo-300, asked for below, is the first name that does not
    // exist.
    for (int i = 0; i < 300; ++i) {
        touched(folder, QStringLiteral("photo-%1.jpg").arg(i));
    }
    const std::vector<std::optional<std::string>> asked{folder.filePath("photo-7.jpg").toStdString(),
                                                        folder.filePath("photo-299.jpg").toStdString(),
                                                        folder.filePath("photo-300.jpg").toStdString(),
                                                        folder.filePath("photo-8.jpg").toStdString()};
    const std::optional<std::string> stored("w/logo.png");
    // Builds the paths anew on each call, so the second call reflects the disk at that moment and
    // not an earlier answer.
    const auto sourcesNow = [&] {
        std::vector<TeamImagePaths> paths;
        for (const std::optional<std::string>& path : asked) {
            paths.push_back(TeamImagePaths::of(path, stored));
        }
        return teamImageSources(paths);
    };
    const auto q = [](const std::optional<std::string>& text) { return QString::fromStdString(*text); };
    EXPECT_EQ(sourcesNow(), (std::vector<QString>{q(asked[0]), q(asked[1]), "w/logo.png", q(asked[3])}));

    // Swaps the two outcomes: photo-300 now exists and photo-7 does not, so the stored path moves
    // from the third answer to the first.
    touched(folder, "photo-300.jpg");
    QFile::remove(q(asked[0]));
    EXPECT_EQ(sourcesNow(), (std::vector<QString>{"w/logo.png", q(asked[1]), q(asked[2]), q(asked[3])}));
}

}  // namespace
}  // namespace corvane::teams
