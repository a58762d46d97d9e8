#pragma once

// The text catalog for QML and for the view models: holds the catalog of the current language and
// hands QML a fresh `AppStrings` object whenever the language changes, so that every binding that
// reads a text through `strings` is evaluated again. The choice itself lives in `LocaleController`;
// this object only follows it (and the system's language while the choice follows the system).
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "l10n/app_localizations.h"
#include "shared/l10n/app_strings.h"
#include "shared/l10n/locale_controller.h"

class QQmlEngine;
class QJSEngine;

namespace corvane {

/// One entry of the language picker: the stored `code`, the short `badge` and the language's own
/// `nativeName` (empty for the system entry, whose label is the catalog's `settingsLanguageSystem`).
class LanguageChoiceValue {
    Q_GADGET
    QML_VALUE_TYPE(languageChoice)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString nativeName MEMBER nativeName)

public:
    QString code;
    QString badge;
    QString nativeName;

    bool operator==(const LanguageChoiceValue&) const = default;
};

/// The QML singleton `Catalog` of "Corvane.L10n": the catalog its engine was given.
class AppCatalog : public QObject, public LocalizationScope {
    Q_OBJECT
    QML_NAMED_ELEMENT(Catalog)
    QML_SINGLETON
    Q_PROPERTY(corvane::AppStrings* strings READ strings NOTIFY stringsChanged)
    Q_PROPERTY(QString localeName READ localeName NOTIFY stringsChanged)
    Q_PROPERTY(QString localeCode READ localeCode NOTIFY localeCodeChanged)
    Q_PROPERTY(QList<corvane::LanguageChoiceValue> languageChoices READ languageChoices CONSTANT)

public:
    /// The system's locale; by default the platform's.
    using SystemLocale = std::function<Locale()>;

    explicit AppCatalog(std::shared_ptr<LocaleController> controller, SystemLocale systemLocale = {},
                        QObject* parent = nullptr);

    AppStrings* strings() const { return _strings; }
    const AppLocalizations* localizations() const override { return _localizations.get(); }
    std::shared_ptr<const AppLocalizations> current() const { return _localizations; }

    QString localeName() const;
    /// The stored choice: "system" or a supported locale's code.
    QString localeCode() const;
    /// The picker's entries, the system entry first.
    QList<LanguageChoiceValue> languageChoices() const;

    /// Gives `engine` the catalog that its `Catalog` singleton is; call before loading QML that
    /// uses it. The catalog must outlive the engine's QML.
    static void provideTo(QQmlEngine& engine, AppCatalog* catalog);
    /// The engine's catalog (see `provideTo`); the engine does not own it.
    static AppCatalog* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE bool setLocaleCode(const QString& code);
    /// Reads the system's language again; takes effect while the choice follows the system.
    Q_INVOKABLE void refreshSystemLocale();

Q_SIGNALS:
    void stringsChanged();
    void localeCodeChanged();

private:
    void load();

    std::shared_ptr<LocaleController> _controller;
    SystemLocale _systemLocale;
    Subscription _subscription;
    std::shared_ptr<const AppLocalizations> _localizations;
    QPointer<AppStrings> _strings;
};

}  // namespace corvane
