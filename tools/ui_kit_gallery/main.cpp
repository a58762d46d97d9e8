// Opens the UI kit's gallery in a window, waits for it to settle and saves a picture of it in the
// light and in the dark theme ("gallery-light.png", "gallery-dark.png" in the given folder).
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include "app/l10n/app_catalog.h"
#include "app/l10n/locale_controller.h"
#include "app/theme/theme_object.h"
#include "core/storage/shared_preferences.h"
#include "shared/widgets/ui_kit.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: ui_kit_gallery_shots <folder> [width height]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int width = argc > 3 ? std::atoi(argv[2]) : 1400;
    const int height = argc > 3 ? std::atoi(argv[3]) : 2700;
    QDir().mkpath(folder);

    corvane::widgets::registerUiKitQmlTypes();
    corvane::AppCatalog catalog(std::make_shared<corvane::LocaleController>(corvane::SharedPreferences::inMemory()),
                                [] { return corvane::Locale("en"); });
    QQuickView view;
    corvane::installAppStyle(*view.engine());
    view.rootContext()->setContextProperty("catalog", &catalog);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(width, height);
    view.setSource(corvane::widgets::uiKitGalleryUrl());
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return 1;
    }
    view.show();
    corvane::ThemeObject* theme = corvane::ThemeObject::of(view.engine());
    int exitCode = 0;
    auto save = [&](const char* name) {
        const QString path = folder + "/" + QString::fromLatin1(name);
        if (!view.grabWindow().save(path)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
            exitCode = 1;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    };
    theme->setDark(false);
    QTimer::singleShot(1500, &view, [&] {
        save("gallery-light.png");
        theme->setDark(true);
        QTimer::singleShot(1500, &view, [&] {
            save("gallery-dark.png");
            QGuiApplication::quit();
        });
    });
    QGuiApplication::exec();
    return exitCode;
}
