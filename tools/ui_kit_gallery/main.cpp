// Opens the UI kit's gallery in a window, waits for it to settle and saves a picture of it in the
// light and in the dark theme ("gallery-light.png", "gallery-dark.png" in the given folder), with
// the glass section at full scale beside them ("gallery-glass-light.png", "gallery-glass-dark.png")
// and the list items of the light theme ("gallery-lists-light.png").
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include "features/tactics/presentation/library/tactic_play_type_style.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"
#include "tools/gallery_support/gallery_view.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: ui_kit_gallery_shots <folder> [width height]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int width = argc > 3 ? std::atoi(argv[2]) : 1400;
    const int height = argc > 3 ? std::atoi(argv[3]) : 3200;
    QDir().mkpath(folder);

    corvane::widgets::registerUiKitQmlTypes();
    corvane::widgets::PlayTypeStyle::install(std::make_shared<corvane::tactics::TacticPlayTypeStyle>());
    corvane::tools::GalleryView gallery(width, height);
    if (!gallery.show(corvane::widgets::uiKitGalleryUrl())) {
        return 1;
    }
    QQuickView& view = gallery.view();
    corvane::ThemeObject* theme = gallery.theme();
    int exitCode = 0;
    auto save = [&](const char* name, QRect part = {}) {
        if (!gallery.save(folder + "/" + QString::fromLatin1(name), part)) {
            exitCode = 1;
        }
    };
    theme->setDark(false);
    QTimer::singleShot(1500, &view, [&] {
        save("gallery-light.png");
        // The glass over the moving pitch, at full scale.
        save("gallery-glass-light.png", QRect(0, 100, 1040, 300));
        save("gallery-lists-light.png", QRect(0, 2020, 1040, 150));
        theme->setDark(true);
        QTimer::singleShot(1500, &view, [&] {
            save("gallery-dark.png");
            save("gallery-glass-dark.png", QRect(0, 100, 1040, 300));
            QGuiApplication::quit();
        });
    });
    QGuiApplication::exec();
    return exitCode;
}
