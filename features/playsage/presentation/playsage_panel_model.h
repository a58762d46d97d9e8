#pragma once

// The coach panel's state for QML: the conversation with the coach over the open tactic, one turn at
// a time, the reply's sections with the review of a proposal, applying it through the editor, the
// floating frame and dictation. QML lays it out; every decision is made here.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/playsage/data/playsage_client.h"
#include "features/playsage/domain/playsage_copy.h"
#include "features/playsage/presentation/playsage_plan_preview_model.h"
#include "features/playsage/presentation/playsage_session.h"
#include "features/playsage/presentation/speech_to_text.h"

namespace corvane::playsage {

/// The copy key of the text a failed turn or apply shows ("stale", "offline", "error"…).
std::string playsageErrorKey(const std::exception_ptr& failure);

/// The conversation's messages, oldest first: `role` ("user" or "assistant") and `text`.
class PlaysageMessageModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysageMessageModel)
    QML_UNCREATABLE("Given by the coach panel.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RoleRole = Qt::UserRole + 1, TextRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    void setRows(std::vector<PlaysageMessage> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<PlaysageMessage> _rows;
};

/// What the panel needs of the app, the same for every opening.
struct PlaysagePanelPorts {
    using Capture = std::function<QFuture<PlaysageContext>(
        std::string tacticId, std::string language, std::optional<std::string> teamId, OrderedJson view)>;
    /// None when the coach is not configured.
    std::function<std::shared_ptr<const PlaysageClient>()> client;
    Capture capture;
    /// The active team's id, or none.
    std::function<std::optional<std::string>()> activeTeamId;
    /// The application locale's tag ("en", "pt-BR").
    std::function<std::string()> localeTag;
    std::function<PlaysageCopy(const std::string& language)> copy;
    std::shared_ptr<PlaysageSpeech> speech;
};

/// One opening of the panel, as the editor gives it.
struct PlaysagePanelOpening {
    using Apply = std::function<QFuture<void>(PlaysageContext, PlaysageProposal)>;
    std::string tacticId;
    /// The board view context, or null.
    std::function<OrderedJson()> viewContext;
    Apply onApply;
    Apply onApplyCamera;
};

/// The panel of one opening; `closed` tells the editor it is gone.
class PlaysagePanelModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysagePanelModel)
    QML_UNCREATABLE("The editor opens the coach panel.")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(bool voiceStarting READ voiceStarting NOTIFY voiceStartingChanged)
    Q_PROPERTY(bool applied READ applied NOTIFY appliedChanged)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    /// The copy key of the error text above the input, or empty.
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY errorKeyChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    /// The language the panel's texts are in.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    /// "attack" or "defense": which build prompt the quick prompts offer.
    Q_PROPERTY(QString playType READ playType NOTIFY playTypeChanged)
    Q_PROPERTY(corvane::playsage::PlaysageMessageModel* messages READ messages CONSTANT)
    /// The shown reply's kind ("answer", "clarify", "proposal", "camera"), or empty.
    Q_PROPERTY(QString replyKind READ replyKind NOTIFY replyChanged)
    Q_PROPERTY(QStringList choices READ choices NOTIFY replyChanged)
    Q_PROPERTY(QStringList assumptions READ assumptions NOTIFY replyChanged)
    Q_PROPERTY(corvane::playsage::PlaysageRowModel* recommendations READ recommendations CONSTANT)
    /// The reply has a plan to review.
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY replyChanged)
    Q_PROPERTY(QString playersTitle READ playersTitle NOTIFY replyChanged)
    Q_PROPERTY(QString actionsTitle READ actionsTitle NOTIFY replyChanged)
    Q_PROPERTY(corvane::playsage::PlaysageRowModel* reviewPlayers READ reviewPlayers CONSTANT)
    Q_PROPERTY(corvane::playsage::PlaysageRowModel* reviewActions READ reviewActions CONSTANT)
    /// The plan preview, shown when the reply has a plan and its context is known.
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY replyChanged)
    Q_PROPERTY(corvane::playsage::PlaysagePlanPreviewModel* preview READ preview CONSTANT)
    Q_PROPERTY(bool hasCamera READ hasCamera NOTIFY replyChanged)
    /// "x 42% · y 71% · 1.25×".
    Q_PROPERTY(QString cameraLine READ cameraLine NOTIFY replyChanged)
    /// The panel's place inside the dialog area (x, y, width, height: fixed expanded, the most
    /// collapsed), logical pixels.
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)

public:
    static constexpr int kMaxPromptLength = 2000;
    static constexpr int kHistoryLength = 6;
    static constexpr int kInitializeMs = 15'000;
    static constexpr int kListenCallMs = 10'000;
    static constexpr int kListenForMs = 60'000;
    static constexpr int kCancelMs = 2'000;

    PlaysagePanelModel(PlaysagePanelPorts ports, std::shared_ptr<PlaysageSession> session,
                       PlaysagePanelOpening opening, QObject* parent = nullptr);
    ~PlaysagePanelModel() override;

    bool busy() const { return _busy; }
    bool listening() const { return _listening; }
    bool voiceStarting() const { return _voiceStarting; }
    bool applied() const { return _applied; }
    bool collapsed() const { return _session->collapsed; }
    QString errorKey() const { return QString::fromStdString(_error); }
    QString prompt() const { return _prompt; }
    void setPrompt(const QString& prompt);
    QString language() const { return QString::fromStdString(_copy.language()); }
    QString playType() const { return _playType; }
    PlaysageMessageModel* messages() { return &_messages; }
    QString replyKind() const;
    QStringList choices() const;
    QStringList assumptions() const;
    PlaysageRowModel* recommendations() { return &_recommendations; }
    bool hasPlan() const;
    QString playersTitle() const;
    QString actionsTitle() const;
    PlaysageRowModel* reviewPlayers() { return &_reviewPlayers; }
    PlaysageRowModel* reviewActions() { return &_reviewActions; }
    bool hasPreview() const { return hasPlan() && _context.has_value(); }
    PlaysagePlanPreviewModel* preview() { return &_preview; }
    bool hasCamera() const;
    QString cameraLine() const;
    QRectF frame() const { return _frame; }
    bool isOpen() const { return _open; }

    /// The text of a copy key; `language` is the panel's, passed so bindings follow it.
    Q_INVOKABLE QString text(const QString& key, const QString& language) const;
    /// One turn with the prompt field's text; nothing for an empty or too long prompt or while busy.
    Q_INVOKABLE void send();
    /// A quick prompt ("formation", "build", "analyze", "select") into the field; nothing is sent.
    Q_INVOKABLE void pickQuickPrompt(const QString& tile);
    /// A clarifying question's answer, sent at once.
    Q_INVOKABLE void pickChoice(int index);
    /// Applies the shown plan or camera through the editor, at most once.
    Q_INVOKABLE void apply();
    Q_INVOKABLE void newConversation();
    Q_INVOKABLE void toggleCollapsed();
    /// Starts dictation, or ends the one that runs.
    Q_INVOKABLE void dictate();
    /// The dialog's size and the keyboard's height, logical pixels.
    Q_INVOKABLE void setArea(qreal width, qreal height, qreal keyboardHeight = 0);
    /// One drag update of the header, by the pointer's movement since the last.
    Q_INVOKABLE void dragBy(qreal dx, qreal dy);
    /// Whether the close button and system back may close the panel now.
    Q_INVOKABLE bool canClose() const { return !_busy; }
    /// Writes the panel's state back to the session and ends dictation; refused while busy.
    Q_INVOKABLE void close();
    /// The app went to the background (paused, hidden) or came back.
    void setBackgrounded(bool backgrounded);

    /// The running turn or apply, for tests: completes when it has ended.
    QFuture<void> pending() const { return _pending; }

Q_SIGNALS:
    void busyChanged();
    void listeningChanged();
    void voiceStartingChanged();
    void appliedChanged();
    void collapsedChanged();
    void errorKeyChanged();
    void promptChanged();
    void languageChanged();
    void playTypeChanged();
    void replyChanged();
    void frameChanged();
    /// Scroll the conversation to its end (after the next frame, animated).
    void scrollToEnd();
    void closed();

private:
    QFuture<void> runTurn(QString prompt);
    QFuture<void> runApply();
    QFuture<void> runDictation();
    /// Ends a turn or an apply of an open panel: its failure's text, and no longer busy.
    void finishRun(const std::exception_ptr& failure);
    void endVoice();
    void cancelSpeech();
    bool voiceCurrent(int generation) const;
    void setBusy(bool busy);
    void setError(std::string key);
    void setListening(bool listening);
    void setVoiceStarting(bool starting);
    void setApplied(bool applied);
    void setResult(std::optional<PlaysageResult> result, std::optional<PlaysageContext> context);
    void refreshCopy();
    void refreshPlayType();
    void rebuildReply();
    void relayout();
    std::string conversationLanguage() const;
    std::string playerName(const std::string& rosterId) const;

    PlaysagePanelPorts _ports;
    std::shared_ptr<PlaysageSession> _session;
    PlaysagePanelOpening _opening;
    PlaysageCopy _copy;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _open = true;
    bool _busy = false;
    bool _listening = false;
    bool _voiceStarting = false;
    bool _backgrounded = false;
    bool _applied = false;
    int _voiceGeneration = 0;
    std::string _voiceBase;
    std::string _error;
    QString _prompt;
    QString _playType = QStringLiteral("attack");
    std::optional<PlaysageResult> _result;
    std::optional<PlaysageContext> _context;
    PlaysageMessageModel _messages;
    PlaysageRowModel _recommendations;
    PlaysageRowModel _reviewPlayers;
    PlaysageRowModel _reviewActions;
    PlaysagePlanPreviewModel _preview;
    QRectF _frame;
    QSizeF _area;
    qreal _keyboard = 0;
    QFuture<void> _pending;
};

}  // namespace corvane::playsage
