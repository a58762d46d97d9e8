#pragma once

// Qt's side of the chosen language: the default locale (dates, weekday and month names), the QML
// engine's UI language and Qt's own translations of its standard controls, all following the
// catalog's resolved locale from the start and on every change.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

class QQmlEngine;

namespace corvane {

class AppCatalog;

class QtLanguage : public QObject {
    Q_OBJECT

public:
    /// `translationsPath`: where Qt's .qm files lie; by default Qt's own translations folder.
    QtLanguage(AppCatalog& catalog, QQmlEngine& engine, QString translationsPath = {}, QObject* parent = nullptr);
    ~QtLanguage() override;

    /// How many of Qt's translation files are installed for the current language.
    int loadedTranslations() const { return static_cast<int>(_translators.size()); }

private:
    void apply();

    AppCatalog& _catalog;
    QPointer<QQmlEngine> _engine;
    QString _translationsPath;
    std::vector<std::unique_ptr<QTranslator>> _translators;
};

}  // namespace corvane
