#pragma once

// The tactic details page for QML over the tactic's row, its sport and the workspace access.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/async/posted_task.h"
#include "core/providers/provider_container.h"
#include "features/tactics/presentation/library/tactic_details_screen_state.h"

namespace corvane::tactics {

/// Everything the page shows in one value.
struct TacticDetailsPageValue {
    Q_GADGET
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(bool busy MEMBER busy)
    Q_PROPERTY(bool viewOnly MEMBER viewOnly)
    Q_PROPERTY(QString sportId MEMBER sportId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QStringList typeLabels MEMBER typeLabels)
    Q_PROPERTY(int typeIndex MEMBER typeIndex)
    Q_PROPERTY(QStringList categoryLabels MEMBER categoryLabels)
    Q_PROPERTY(int categoryIndex MEMBER categoryIndex)
    Q_PROPERTY(QStringList sideLabels MEMBER sideLabels)
    Q_PROPERTY(int sideIndex MEMBER sideIndex)
    Q_PROPERTY(QStringList styleLabels MEMBER styleLabels)
    Q_PROPERTY(int styleIndex MEMBER styleIndex)
    Q_PROPERTY(int rating MEMBER rating)
    Q_PROPERTY(QStringList tagLabels MEMBER tagLabels)
    Q_PROPERTY(QStringList tagKeys MEMBER tagKeys)
    Q_PROPERTY(QString tagKey MEMBER tagKey)
    Q_PROPERTY(QString tagValue MEMBER tagValue)

public:
    /// `TacticDetailsPageState` as a number.
    int state = 0;
    bool editable = false;
    bool busy = false;
    bool viewOnly = false;
    /// The sport of the form, and of the shared-sport page.
    QString sportId;
    QString name;
    QStringList typeLabels;
    int typeIndex = 0;
    QStringList categoryLabels;
    int categoryIndex = 0;
    QStringList sideLabels;
    int sideIndex = 0;
    QStringList styleLabels;
    int styleIndex = 0;
    int rating = 0;
    QStringList tagLabels;
    QStringList tagKeys;
    QString tagKey;
    QString tagValue;

    friend bool operator==(const TacticDetailsPageValue&, const TacticDetailsPageValue&) = default;
};

class TacticDetailsScreenModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvane::tactics::TacticDetailsPageValue page READ page NOTIFY pageChanged)

public:
    struct Dependencies {
        ProviderContainer& container;
        std::shared_ptr<const AppLocalizations> localizations;
        std::shared_ptr<TacticDetailsUi> ui = std::make_shared<TacticDetailsUi>();
    };

    TacticDetailsScreenModel(Dependencies dependencies, std::string tacticId, QObject* parent = nullptr);
    ~TacticDetailsScreenModel() override;

    const TacticDetailsPageValue& page() const { return _page; }
    TacticDetailsScreenState& state() { return *_state; }
    void flushRebuild() { _rebuildTask.flush(); }

    Q_INVOKABLE void setName(const QString& name);
    /// 0 type, 1 category, 2 side, 3 style.
    Q_INVOKABLE void pick(int field, int index);
    Q_INVOKABLE void setRating(double value);
    Q_INVOKABLE void setTagKey(const QString& key);
    Q_INVOKABLE void setTagValue(const QString& value);
    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(const QString& key);
    Q_INVOKABLE void save();
    Q_INVOKABLE void clone();
    /// The shared-sport page's way back: the library.
    Q_INVOKABLE void leaveToLibrary();
    /// Shows the page in another language ("de", "pt_BR") and keeps what was typed.
    Q_INVOKABLE void setLocale(const QString& localeName);

Q_SIGNALS:
    void pageChanged();

private:
    struct Watches;

    void rebuild();
    void edited();
    /// Shows the busy state now and the page as the write left it.
    void showWhileBusy(QFuture<void> writing);

    Dependencies _deps;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::unique_ptr<TacticDetailsScreenState> _state;
    std::unique_ptr<Watches> _watches;
    TacticDetailsPageValue _page;
    PostedTask _rebuildTask{this, [this] {
                                rebuild();
                            }};
};

}  // namespace corvane::tactics
