#pragma once

// The settings screen's view model: the status texts both forms show, the phone list's open
// sections, the split layout's selected pane, search and sidebar, and the sign-out and account
// deletion flows. The facts it shows come through `SettingsFacts`, the actions through `Ports`, so
// the flows can be driven without a backend.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/stream.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "features/authentication/domain/session_state.h"
#include "features/settings/domain/settings_panes.h"
#include "l10n/catalog/localizations_base.h"
#include "l10n/messages/locale.h"
#include "shared/models/marker_appearance.h"

namespace corvane::settings {

/// What the settings screen shows, read at once.
struct SettingsFactsValue {
    ThemeMode themeMode = ThemeMode::system;
    /// Absent while the app follows the system's language.
    std::optional<Locale> locale;
    models::MarkerAppearance appearance;
    BoardLayerVisibility layers;
    bool sportsKeyConfigured = false;
    /// The active workspace's name; none without one.
    std::optional<std::string> workspaceName;
    bool cloudAvailable = false;
    SessionState session;
};

/// Where the facts come from: the container in the app, a double in tests.
class SettingsFacts {
public:
    virtual ~SettingsFacts() = default;
    virtual SettingsFactsValue read() = 0;
    /// Calls `changed` after any fact changed, as long as the subscriptions live.
    virtual std::vector<Subscription> watch(std::function<void()> changed) = 0;
};

/// "Local workspace" in local mode; signed in: the e-mail, else the display name, else "Signed
/// in"; else "Not signed in".
std::string settingsAccountLabel(const AppLocalizations& l, const SessionState& session);

/// The split layout's sidebar: 220 on the desktop, else 34 % of the width clamped to 280..340.
double settingsSidebarWidth(bool desktop, double availableWidth);

/// One entry of the language list.
class LanguageOptionValue {
    Q_GADGET
    QML_VALUE_TYPE(languageOption)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

public:
    QString code;
    QString badge;
    QString title;
    QString subtitle;

    bool operator==(const LanguageOptionValue&) const = default;
};

/// The sidebar's rows: a heading (`kind` "heading") then its panes (`kind` "pane").
class SettingsSidebarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KindRole = Qt::UserRole + 1, PaneRole, TitleRole, SubtitleRole };

    struct Row {
        QString kind;
        QString pane;
        QString title;
        QString subtitle;
        bool operator==(const Row&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    const std::vector<Row>& rows() const { return _rows; }

    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

class SettingsScreenModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsScreenModel)
    QML_UNCREATABLE("Made by SettingsScreens.screen()")
    /// The selected pane's value name.
    Q_PROPERTY(QString pane READ pane NOTIFY paneChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    /// The route's `need` query value; "sports-key" selects the sports pane each time it arrives.
    Q_PROPERTY(QString need READ need WRITE setNeed NOTIFY needChanged)
    Q_PROPERTY(bool prompted READ prompted NOTIFY needChanged)
    Q_PROPERTY(corvane::settings::SettingsSidebarModel* sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QStringList openSections READ openSections NOTIFY openSectionsChanged)
    Q_PROPERTY(bool appearanceOpen READ appearanceOpen NOTIFY openSectionsChanged)
    Q_PROPERTY(bool boardOpen READ boardOpen NOTIFY openSectionsChanged)
    Q_PROPERTY(bool sportsOpen READ sportsOpen NOTIFY openSectionsChanged)
    Q_PROPERTY(bool workspaceOpen READ workspaceOpen NOTIFY openSectionsChanged)
    Q_PROPERTY(bool accountOpen READ accountOpen NOTIFY openSectionsChanged)
    /// 0 light, 1 dark, 2 system.
    Q_PROPERTY(int themeMode READ themeMode NOTIFY statusChanged)
    Q_PROPERTY(QString themeSubtitle READ themeSubtitle NOTIFY statusChanged)
    Q_PROPERTY(QString localeCode READ localeCode NOTIFY statusChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY statusChanged)
    Q_PROPERTY(QString boardDefaultsLabel READ boardDefaultsLabel NOTIFY statusChanged)
    Q_PROPERTY(bool sportsKeyConfigured READ sportsKeyConfigured NOTIFY statusChanged)
    Q_PROPERTY(QString sportsStatus READ sportsStatus NOTIFY statusChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY statusChanged)
    Q_PROPERTY(QString peopleSubtitle READ peopleSubtitle NOTIFY statusChanged)
    Q_PROPERTY(QString accountLabel READ accountLabel NOTIFY statusChanged)
    Q_PROPERTY(bool cloudAvailable READ cloudAvailable NOTIFY statusChanged)
    Q_PROPERTY(bool localMode READ localMode NOTIFY statusChanged)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    Q_PROPERTY(QList<corvane::settings::LanguageOptionValue> languageOptions READ languageOptions NOTIFY
                   statusChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailDescription READ detailDescription NOTIFY detailChanged)

public:
    struct Ports {
        std::function<void(ThemeMode)> setThemeMode;
        std::function<void(std::string code)> setLocaleCode;
        std::function<QFuture<bool>()> hasPendingChanges;
        std::function<QFuture<void>()> stopPush;
        std::function<QFuture<void>(bool force)> signOut;
        std::function<QFuture<void>()> requestAccountDeletion;
        /// Before a forced sign-out: writes the pending work to a file, then discards it.
        std::function<QFuture<void>()> discardPendingWork;
        /// After the finishing step's next frame: read the session afresh.
        std::function<void()> invalidateAuthState;
        std::function<void(std::string location)> go;
        /// The platform's first preferred UI language; none when it reports none.
        std::function<std::optional<std::string>()> preferredLanguage{};
    };

    SettingsScreenModel(std::shared_ptr<SettingsFacts> facts, const LocalizationScope& texts, Ports ports,
                        QObject* parent = nullptr);
    ~SettingsScreenModel() override;

    QString pane() const { return q(settingsPaneName(_pane)); }
    SettingsPane selectedPane() const { return _pane; }
    QString query() const { return _query; }
    void setQuery(const QString& query);
    QString need() const { return _need; }
    void setNeed(const QString& need);
    bool prompted() const { return _need == QLatin1String("sports-key"); }
    SettingsSidebarModel* sidebar() { return &_sidebar; }
    QStringList openSections() const;
    bool appearanceOpen() const { return isOpen(QStringLiteral("appearance")); }
    bool boardOpen() const { return isOpen(QStringLiteral("board")); }
    bool sportsOpen() const { return isOpen(QStringLiteral("sports")); }
    bool workspaceOpen() const { return isOpen(QStringLiteral("workspace")); }
    bool accountOpen() const { return isOpen(QStringLiteral("account")); }
    int themeMode() const { return static_cast<int>(_facts.themeMode); }
    QString themeSubtitle() const;
    QString localeCode() const;
    QString languageLabel() const { return q(_status.languageLabel); }
    QString boardDefaultsLabel() const { return q(_status.boardDefaultsLabel); }
    bool sportsKeyConfigured() const { return _status.sportsKeyConfigured; }
    QString sportsStatus() const;
    QString workspaceName() const { return q(_status.workspaceName); }
    QString peopleSubtitle() const { return q(_status.peopleSubtitle); }
    QString accountLabel() const { return q(_status.accountLabel); }
    bool cloudAvailable() const { return _facts.cloudAvailable; }
    bool localMode() const { return _facts.session.localMode(); }
    bool signingOut() const { return _signingOut; }
    QString detailTitle() const;
    QList<LanguageOptionValue> languageOptions() const;
    QString detailDescription() const;
    const SettingsPaneStatus& status() const { return _status; }

    Q_INVOKABLE void selectPane(const QString& pane);
    Q_INVOKABLE void toggleSection(const QString& section);
    Q_INVOKABLE bool isOpen(const QString& section) const;
    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setLocaleCode(const QString& code);
    /// The sidebar's width: 220 on the desktop, else 34 % of the width clamped to 280..340.
    Q_INVOKABLE double sidebarWidth(bool desktop, double availableWidth) const {
        return settingsSidebarWidth(desktop, availableWidth);
    }

    /// The sign-out row: refused changes lead to `unsyncedChangesConfirmation`.
    Q_INVOKABLE void signOut();
    /// "Discard and sign out": exports and discards the pending work, then signs out with force;
    /// a failure keeps the user signed in and is shown.
    Q_INVOKABLE void discardAndSignOut();
    /// The deletion flow after its confirmation said yes.
    Q_INVOKABLE void deleteAccount();
    /// The screen goes away: nothing is done after a wait from now on.
    Q_INVOKABLE void close();

    QFuture<void> signOutFlow();
    QFuture<void> discardAndSignOutFlow();
    QFuture<void> deleteAccountFlow();

Q_SIGNALS:
    void paneChanged();
    /// The shown pane's title and description: another pane, or the same in another language.
    void detailChanged();
    void queryChanged();
    void needChanged();
    void openSectionsChanged();
    void statusChanged();
    void signingOutChanged();
    void unsyncedChangesConfirmation();
    void snackbar(const QString& message);

private:
    static QString q(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    void refresh();
    void rebuildSidebar();
    void setSigningOut(bool signingOut);
    void setPane(SettingsPane pane);
    void finishSignOut();
    void report(const std::exception_ptr& error);
    bool shown() const { return *_alive; }
    const AppLocalizations& texts() const { return *_texts.localizations(); }

    std::shared_ptr<SettingsFacts> _factsSource;
    const LocalizationScope& _texts;
    Ports _ports;
    std::vector<Subscription> _watching;
    SettingsFactsValue _facts;
    SettingsPaneStatus _status;
    SettingsPane _pane = SettingsPane::appearance;
    QString _query;
    QString _need;
    bool _signingOut = false;
    std::set<QString> _openSections{QStringLiteral("appearance")};
    SettingsSidebarModel _sidebar;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::settings
