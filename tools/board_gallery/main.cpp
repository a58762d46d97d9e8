// Saves pictures of the board widgets' gallery: <folder>/<name>-light.png and <name>-dark.png, the
// whole page at the given window width.
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include "core/sports/sport_camera.h"
#include "shared/widgets/board/board_qml.h"
#include "shared/widgets/board/camera_value.h"
#include "tools/board_gallery/sample_item.h"
#include "tools/gallery_support/gallery_view.h"

namespace {

class GalleryObject : public QObject {
    Q_OBJECT

public:
    // Lets the page's QML ask for a sport's thumbnail camera by name; Q_INVOKABLE is what makes
    // the method callable from there.
    Q_INVOKABLE corvane::board::CameraValue thumbnailCamera(const QString& sport) const {
        return corvane::board::CameraValue::of(corvane::sports::thumbnailCameraFor(sport.toStdString()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fputs("usage: board_gallery_shots <folder> <name> <width> <height>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    QDir().mkpath(folder);

    // Registered before the page is loaded, since QML resolves its imports while it loads.
    corvane::board::registerBoardQmlTypes();
    qmlRegisterType<corvane::board::SampleItem>("Corvane.BoardGallery", 1, 0, "Sample");
    // The engine calls this factory on first use and owns the object it returns, so nothing here
    // deletes it.
    qmlRegisterSingletonType<GalleryObject>(
        "Corvane.BoardGallery", 1, 0, "Gallery",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new GalleryObject(); });
    corvane::tools::GalleryView gallery(width, height);
    if (!gallery.show(QUrl(QStringLiteral("qrc:/corvane/board_gallery/BoardGallery.qml")))) {
        return 1;
    }
    corvane::ThemeObject* theme = gallery.theme();
    theme->setPhone(width < 600);
    int exitCode = 0;
    // Runs from the timers inside exec(), while the locals of main it refers to are still alive. A
    // failed save sets the exit code but does not stop the second picture.
    const auto save = [&](const QString& file) {
        if (!gallery.save(folder + "/" + file)) {
            exitCode = 1;
        }
    };
    theme->setDark(false);
    // The dark timer is started from inside the light one, so the theme changes after the light
    // picture is taken and gets its own 1200 ms to be drawn before quit() ends exec().
    QTimer::singleShot(1200, &gallery.view(), [&] {
        save(name + "-light.png");
        theme->setDark(true);
        QTimer::singleShot(1200, &gallery.view(), [&] {
            save(name + "-dark.png");
            QGuiApplication::quit();
        });
    });
    QGuiApplication::exec();
    return exitCode;
}

#include "main.moc"
