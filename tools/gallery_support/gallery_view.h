#pragma once

// The window the picture tools draw their galleries in: the theme, the controls style and the
// English catalog, a root item sized to the window, and saving what it shows.
#include <QQmlError>
#include <QQuickView>
#include <QString>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "core/storage/shared_preferences.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"

namespace corvane::tools {

class GalleryView {
public:
    GalleryView(int width, int height)
        : _catalog(std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                   [] { return Locale("en"); }) {
        installAppStyle(*_view.engine());
        AppCatalog::provideTo(*_view.engine(), &_catalog);
        _view.setResizeMode(QQuickView::SizeRootObjectToView);
        _view.resize(width, height);
    }

    QQuickView& view() { return _view; }
    ThemeObject* theme() { return ThemeObject::of(_view.engine()); }

    /// Loads and shows the page; false, with the errors printed, when it does not load.
    bool show(const QUrl& url) {
        _view.setSource(url);
        if (_view.status() != QQuickView::Ready) {
            for (const QQmlError& error : _view.errors()) {
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            }
            return false;
        }
        _view.show();
        return true;
    }

    /// Saves what the window shows (or a part of it); false, with a message, when it cannot.
    bool save(const QString& path, QRect part = {}) {
        const QImage frame = _view.grabWindow();
        if (!(part.isNull() ? frame : frame.copy(part)).save(path)) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

private:
    AppCatalog _catalog;
    QQuickView _view;
};

}  // namespace corvane::tools
