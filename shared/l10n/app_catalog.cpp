/*
 * Connects the locale controller to QML. Every change of language passes through `load`, which
 * picks the locale, loads its texts and swaps the AppStrings object. It runs at construction, on
 * each controller notification and on a refresh of the system's language. Setters do not touch the
 * texts themselves: they change the controller, whose listener does the rest.
 */
#include "shared/l10n/app_catalog.h"

#include <QLocale>
#include <QQmlEngine>
#include <QVariantMap>

#include "shared/l10n/labels/app_locales.h"
#include "shared/qml_engine/engine_singleton.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_L10n();

namespace corvane {

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

Locale platformLocale() {
    return Locale::fromTag(QLocale::system().name().toStdString());
}

}  // namespace

void AppCatalog::provideTo(QQmlEngine& engine, AppCatalog* catalog) {
    // A static initialiser runs once per process, so further engines reuse the type registration
    // and only receive their own catalog.
    static const bool registered = [] {
        qml_register_types_Corvane_L10n();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, catalog);
}

AppCatalog* AppCatalog::create(QQmlEngine* engine, QJSEngine*) {
    return engineSingleton<AppCatalog>(engine);
}

AppCatalog::AppCatalog(std::shared_ptr<LocaleController> controller, SystemLocale systemLocale,
                       QObject* parent)
    : QObject(parent)
    , _controller(std::move(controller))
    , _systemLocale(systemLocale ? std::move(systemLocale) : SystemLocale(platformLocale)) {
    // Loaded before listening, so texts exist as soon as the constructor is done.
    load();
    _subscription = _controller->listen([this](const std::optional<Locale>&) {
        load();
        // Sent even when the texts stay the same: going from "system" on an English system to "en"
        // changes the code but not the language.
        Q_EMIT localeCodeChanged();
    });
}

void AppCatalog::load() {
    // The argument of `value_or` is evaluated in any case, so the system locale is queried even
    // when a language has been chosen.
    const Locale locale = _controller->state().value_or(AppLocales::resolve(_systemLocale()));
    std::shared_ptr<const AppLocalizations> next = AppLocalizations::delegate.load(locale);
    // Keeps the current AppStrings object when the language is unchanged, which spares QML a
    // needless evaluation of its bindings.
    if (_localizations && next->localeName() == _localizations->localeName()) {
        return;
    }
    _localizations = std::move(next);
    // The old object may still be read by bindings that are being evaluated again; it goes once
    // the event loop is back.
    if (_strings) {
        _strings->deleteLater();
    }
    _strings = new AppStrings(_localizations, this);
    Q_EMIT stringsChanged();
}

QString AppCatalog::localeName() const {
    return toQString(_localizations->localeName());
}

QString AppCatalog::localeCode() const {
    return toQString(AppLocales::encode(_controller->state()));
}

QList<LanguageChoiceValue> AppCatalog::languageChoices() const {
    QList<LanguageChoiceValue> entries;
    for (const LanguageChoice& choice : AppLocales::choices()) {
        entries.append({toQString(choice.code), toQString(choice.badge),
                        choice.locale ? toQString(AppLocales::nativeName(*choice.locale)) : QString()});
    }
    return entries;
}

bool AppCatalog::setLocaleCode(const QString& code) {
    return _controller->setLocaleCode(code.toStdString());
}

void AppCatalog::refreshSystemLocale() {
    // An explicit choice does not depend on the system's language. The code stays "system" here,
    // so only `stringsChanged` can follow.
    if (!_controller->state()) {
        load();
    }
}

}  // namespace corvane

#include "moc_app_catalog.cpp"
