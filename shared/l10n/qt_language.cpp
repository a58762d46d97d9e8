#include "shared/l10n/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>

#include "shared/l10n/app_catalog.h"

namespace corvane {

QtLanguage::QtLanguage(AppCatalog& catalog, QQmlEngine& engine, QString translationsPath, QObject* parent)
    : QObject(parent),
      _catalog(catalog),
      _engine(&engine),
      _translationsPath(translationsPath.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                                   : std::move(translationsPath)) {
    connect(&catalog, &AppCatalog::stringsChanged, this, &QtLanguage::apply);
    apply();
}

QtLanguage::~QtLanguage() {
    for (const auto& translator : _translators) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

void QtLanguage::apply() {
    const QString name = _catalog.localeName();
    const QLocale locale(name);
    QLocale::setDefault(locale);
    for (const auto& translator : _translators) {
        QCoreApplication::removeTranslator(translator.get());
    }
    _translators.clear();
    // "qt" holds the texts of the Quick controls, "qtbase" those of the base library (buttons of
    // standard dialogs). English needs none; a missing file leaves Qt's English texts.
    for (const char* prefix : {"qt", "qtbase"}) {
        auto translator = std::make_unique<QTranslator>();
        if (locale.language() != QLocale::English &&
            translator->load(locale, QString::fromLatin1(prefix), QStringLiteral("_"), _translationsPath)) {
            QCoreApplication::installTranslator(translator.get());
            _translators.push_back(std::move(translator));
        }
    }
    // Last, so that bindings on the UI language read the new default locale and translations.
    if (_engine) {
        _engine->setUiLanguage(name);
    }
}

}  // namespace corvane

#include "moc_qt_language.cpp"
