/*
 * Runs the coach panel: a prompt leads to a capture of the board, a question to the client and a
 * reply, which is kept and turned into rows for the view. Turns and applies are guarded by _busy
 * and end in finishRun; dictation is guarded by a generation number that silences outdated
 * callbacks. Coroutines hold the shared _alive flag and check it after waiting, because the model
 * may be destroyed meanwhile. The conversation enters the session as each turn succeeds, while the
 * draft, last result and applied state are saved by close.
 */
#include "features/playsage/presentation/playsage_panel_model.h"

#include <QGuiApplication>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/errors/coded_error.h"
#include "core/text/utf16.h"
#include "features/playsage/domain/playsage_json.h"
#include "features/playsage/domain/playsage_references.h"
#include "features/playsage/presentation/playsage_floating_frame.h"

namespace corvane::playsage {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

long long percent(double fraction) {
    return std::llround(fraction * 100.0);
}

// The most of a text that fits in `units` UTF-16 code units, never half a surrogate pair.
QString cutTo(const QString& text, int units) {
    if (text.size() <= units) {
        return text;
    }
    // With a limit of 5 and a fifth unit that is the first half of an emoji, the cut falls after 4
    // units.
    int end = units;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    return text.left(end);
}

}  // namespace

// Maps a failure to the key of the text to show. The pointer must not be null, since rethrowing a
// null one is undefined. Known codes come first; after them a timeout gives "offline", and
// everything else, including a network error that did not time out, gives "error".
std::string playsageErrorKey(const std::exception_ptr& failure) {
    std::string message;
    bool timedOut = false;
    try {
        std::rethrow_exception(failure);
    } catch (const CodedError& error) {
        message = error.code();
    } catch (const AppException& error) {
        message = error.code().value_or("");
    } catch (const TimeoutError&) {
        timedOut = true;
    } catch (const BackendNetworkError& error) {
        timedOut = error.timedOut();
    } catch (...) {
    }
    if (message == "stale_proposal") {
        return "stale";
    }
    if (message == "ai_not_configured") {
        return "unavailable";
    }
    if (message == "workspace_denied") {
        return "denied";
    }
    if (message == "context_too_large") {
        return "large";
    }
    if (message == "invalid_proposal") {
        return "invalid";
    }
    return timedOut ? "offline" : "error";
}

int PlaysageMessageModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which would be one of the rows, has no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant PlaysageMessageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) {
        return {};
    }
    const PlaysageMessage& row = _rows[static_cast<std::size_t>(index.row())];
    return role == RoleRole ? qs(row.role) : role == TextRole ? qs(row.text) : QVariant();
}

QHash<int, QByteArray> PlaysageMessageModel::roleNames() const {
    return {{RoleRole, "role"}, {TextRole, "text"}};
}

void PlaysageMessageModel::setRows(std::vector<PlaysageMessage> rows) {
    // Equal rows skip the reset, which would make attached views rebuild their items.
    if (rows == _rows) {
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

// _copy is built through conversationLanguage, which reads _session and _ports, so both must be
// declared ahead of _copy in the class. The body then restores what close saved; the result and
// context have to be in place before refreshPlayType and rebuildReply read them.
PlaysagePanelModel::PlaysagePanelModel(PlaysagePanelPorts ports, std::shared_ptr<PlaysageSession> session,
                                       PlaysagePanelOpening opening, QObject* parent)
    : QObject(parent)
    , _ports(std::move(ports))
    , _session(std::move(session))
    , _opening(std::move(opening))
    , _copy(_ports.copy(conversationLanguage())) {
    _prompt = qs(_session->draft);
    _result = _session->lastResult;
    _context = _session->lastContext;
    _applied = _session->applied;
    _messages.setRows(_session->messages);
    refreshPlayType();
    rebuildReply();
    // Under an application without a GUI the cast gives null, and the panel simply does not track
    // the background state.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            setBackgrounded(state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended);
        });
    }
    if (_ports.speech && _ports.speech->engine) {
        // The engine is shared and may outlive this panel. The listeners therefore hold the flag
        // weakly and test it before they touch any member.
        const auto alive = std::weak_ptr<bool>(_alive);
        _ports.speech->engine->setListeners({[this, alive](const std::string& status) {
                                                 const auto live = alive.lock();
                                                 if (live && *live && voiceCurrent(_voiceGeneration)) {
                                                     setListening(status == "listening");
                                                 }
                                             },
                                             [this, alive](const std::string&) {
                                                 const auto live = alive.lock();
                                                 // An engine error counts only while dictation is
                                                 // starting or running; at other times it would show
                                                 // a message for something the user did not ask for.
                                                 if (live && *live && voiceCurrent(_voiceGeneration) &&
                                                     (_listening || _voiceStarting)) {
                                                     endVoice();
                                                     setError("voiceError");
                                                     Q_EMIT scrollToEnd();
                                                 }
                                             }});
    }
}

// Clearing the flag tells suspended coroutines and late callbacks to leave this object alone.
// Listeners are removed only if the panel is still open: close has already removed them, and a
// newer panel may since have set its own on the same engine.
PlaysagePanelModel::~PlaysagePanelModel() {
    *_alive = false;
    if (_open && _ports.speech && _ports.speech->engine) {
        _ports.speech->engine->setListeners({});
    }
}

// The language settled by the last reply wins over the app's locale, so a conversation keeps its
// language from turn to turn; "en" is the last resort.
std::string PlaysagePanelModel::conversationLanguage() const {
    if (_session->language) {
        return *_session->language;
    }
    return _ports.localeTag ? _ports.localeTag() : std::string("en");
}

void PlaysagePanelModel::refreshCopy() {
    const std::string language = conversationLanguage();
    if (language == _copy.language()) {
        return;
    }
    _copy = _ports.copy(language);
    Q_EMIT languageChanged();
    // The rows contain words taken from _copy, so they are rebuilt after the new copy is in place.
    rebuildReply();
}

// The live view's play type wins, then the one in the last captured context, then "attack".
void PlaysagePanelModel::refreshPlayType() {
    QString playType = QStringLiteral("attack");
    const OrderedJson view = _opening.viewContext ? _opening.viewContext() : OrderedJson();
    if (const std::string* type = detail::text(view, "playType")) {
        playType = qs(*type);
    } else if (_context) {
        if (const std::string* stored = detail::text(_context->payload, "playType")) {
            playType = qs(*stored);
        }
    }
    if (playType != _playType) {
        _playType = playType;
        Q_EMIT playTypeChanged();
    }
}

void PlaysagePanelModel::setPrompt(const QString& prompt) {
    const QString cut = cutTo(prompt, kMaxPromptLength);
    if (cut == _prompt) {
        return;
    }
    _prompt = cut;
    Q_EMIT promptChanged();
}

// Answers from the current copy when the tag matches; for another tag it builds a copy for this
// one lookup.
QString PlaysagePanelModel::text(const QString& key, const QString& language) const {
    const std::string tag = language.toStdString();
    if (tag == _copy.language()) {
        return qs(_copy.get(key.toStdString()));
    }
    return qs(_ports.copy(tag).get(key.toStdString()));
}

QString PlaysagePanelModel::replyKind() const {
    return _result ? qs(_result->reply.kind()) : QString();
}

QStringList PlaysagePanelModel::choices() const {
    QStringList list;
    if (!_result || _result->reply.kind() != "clarify") {
        return list;
    }
    for (const OrderedJson& choice : detail::listOrEmpty(_result->reply.json(), "choices")) {
        // Entries that are not strings are skipped, so the index given to pickChoice counts
        // strings only.
        if (choice.is_string()) {
            list << qs(choice.get<std::string>());
        }
    }
    return list;
}

QStringList PlaysagePanelModel::assumptions() const {
    QStringList list;
    if (_result) {
        for (const std::string& assumption : _result->reply.assumptions()) {
            list << qs("• " + assumption);
        }
    }
    return list;
}

// Tests the plan itself rather than the reply's kind, so a plan object is enough for the review
// rows and for apply.
bool PlaysagePanelModel::hasPlan() const {
    return _result && _result->reply.plan().is_object();
}

QString PlaysagePanelModel::playersTitle() const {
    return qs(_copy.get("players") + " (" + std::to_string(_reviewPlayers.count()) + ")");
}

QString PlaysagePanelModel::actionsTitle() const {
    return qs(_copy.get("actions") + " (" + std::to_string(_reviewActions.count()) + ")");
}

bool PlaysagePanelModel::hasCamera() const {
    return _result && _result->reply.kind() == "camera" &&
           detail::member(_result->reply.json(), "camera") != nullptr &&
           detail::member(_result->reply.json(), "camera")->is_object();
}

// Focus (0.25, 0.5) with zoom 1.5 reads "x 25% · y 50% · 1.50×". Missing numbers show the same
// neutral values that editorProposalOf falls back to.
QString PlaysagePanelModel::cameraLine() const {
    if (!hasCamera()) {
        return {};
    }
    const OrderedJson& camera = *detail::member(_result->reply.json(), "camera");
    std::ostringstream line;
    line << "x " << percent(detail::number(camera, "focusX").value_or(0.5)) << "% · y "
         << percent(detail::number(camera, "focusY").value_or(0.5)) << "% · " << std::fixed
         << std::setprecision(2) << detail::number(camera, "zoom").value_or(1.0) << "×";
    return qs(line.str());
}

// Falls back to the id itself when there is no context, no matching roster entry or no name, so a
// row is not left blank for a known id.
std::string PlaysagePanelModel::playerName(const std::string& rosterId) const {
    if (_context) {
        for (const OrderedJson& entry : detail::listOrEmpty(_context->payload, "roster")) {
            const std::string* id = detail::text(entry, "id");
            if (id != nullptr && *id == rosterId) {
                const std::string* name = detail::text(entry, "name");
                return name != nullptr ? *name : rosterId;
            }
        }
    }
    return rosterId;
}

// Derives the shown rows and the preview from _result, _context and _copy, so it must run after a
// change to any of them. Without a result the lists become empty. replyChanged comes last, when
// the models already hold the new rows.
void PlaysagePanelModel::rebuildReply() {
    std::vector<PlaysageRow> recommendations;
    if (_result) {
        for (const OrderedJson& recommendation : _result->reply.recommendations()) {
            const std::string* playerId = detail::text(recommendation, "playerId");
            const std::string* role = detail::text(recommendation, "role");
            const std::string* reason = detail::text(recommendation, "reason");
            recommendations.push_back({playerId ? *playerId : "",
                                       playerName(playerId ? *playerId : "") + " · " + (role ? *role : ""),
                                       reason ? *reason : ""});
        }
    }
    _recommendations.setRows(std::move(recommendations));

    std::vector<PlaysageRow> players;
    std::vector<PlaysageRow> actions;
    if (hasPlan()) {
        const auto plan = std::make_shared<const OrderedJson>(_result->reply.plan());
        // References from the captured board are entered first, so that sync receives them
        // together with the plan's players.
        PlaysageReferences known;
        if (_context) {
            for (const OrderedJson& entry : detail::listOrEmpty(_context->payload, "players")) {
                const std::string* id = detail::text(entry, "id");
                const std::string* reference = detail::text(entry, "reference");
                if (id != nullptr && reference != nullptr) {
                    known.playerReferences[*id] = *reference;
                }
            }
        }
        std::vector<std::pair<std::string, std::string>> sides;
        for (const OrderedJson& player : detail::listOrEmpty(*plan, "players")) {
            const std::string* id = detail::text(player, "id");
            const std::string* side = detail::text(player, "side");
            // A player without a side counts as one's own, as in the label and the rows below.
            sides.emplace_back(id ? *id : "", side ? *side : "own");
        }
        const auto references = std::make_shared<const std::map<std::string, std::string>>(known.sync(sides));
        // The labels keep their own plan and references: the preview holds them past the next reply.
        const auto label = [plan, references, copy = _copy,
                            names = std::make_shared<std::map<std::string, std::string>>(),
                            this](const std::string& planId) -> std::string {
            for (const OrderedJson& player : detail::listOrEmpty(*plan, "players")) {
                const std::string* id = detail::text(player, "id");
                if (id == nullptr || *id != planId) {
                    continue;
                }
                const auto reference = references->find(planId);
                std::string text =
                    (reference != references->end() ? reference->second : std::string()) + " · ";
                if (const std::string* rosterId = detail::text(player, "playerId")) {
                    auto name = names->find(*rosterId);
                    if (name == names->end()) {
                        name = names->emplace(*rosterId, playerName(*rosterId)).first;
                    }
                    return text + name->second;
                }
                if (const std::string* role = detail::text(player, "role")) {
                    return text + *role;
                }
                const std::string* side = detail::text(player, "side");
                return text + copy.get(side != nullptr && *side == "opposition" ? "opposition" : "own");
            }
            return "—";
        };
        // Labelling each player here also fills the name cache while the plan's own context is
        // still the current one.
        for (const OrderedJson& player : detail::listOrEmpty(*plan, "players")) {
            const std::string id = detail::text(player, "id") ? *detail::text(player, "id") : "";
            const std::string* side = detail::text(player, "side");
            const bool opposition = side != nullptr && *side == "opposition";
            players.push_back({id, label(id),
                               _copy.get(opposition ? "opposition" : "own") + " · x " +
                                   std::to_string(percent(detail::number(player, "x").value_or(0))) +
                                   "% · y " +
                                   std::to_string(percent(detail::number(player, "y").value_or(0))) + "%",
                               opposition});
        }
        for (const OrderedJson& action : detail::listOrEmpty(*plan, "actions")) {
            const std::string* kind = detail::text(action, "kind");
            const std::string* actor = detail::text(action, "actorId");
            std::string second = label(actor ? *actor : "") + " → ";
            // A pass to a player names the receiver; an action without one shows its target point,
            // such as "(50%, 25%)" for x 0.5 and y 0.25.
            if (const std::string* receiver = detail::text(action, "receiverId")) {
                second += label(*receiver);
            } else {
                second += "(" + std::to_string(percent(detail::number(action, "x").value_or(0))) + "%, " +
                          std::to_string(percent(detail::number(action, "y").value_or(0))) + "%)";
            }
            actions.push_back({"",
                               _copy.get("step") + " " +
                                   std::to_string(detail::integer(action, "step").value_or(0)) + " · " +
                                   _copy.get(kind ? *kind : ""),
                               std::move(second)});
        }
        if (_context) {
            const OrderedJson* view = detail::member(_context->payload, "view");
            const OrderedJson* goals = view != nullptr ? detail::member(*view, "goalReferences") : nullptr;
            const std::string* playType = detail::text(_context->payload, "playType");
            _preview.setInput({plan, _context->sportId, playType ? *playType : "attack",
                               goals != nullptr ? *goals : OrderedJson(nullptr), references, label},
                              _copy);
        }
    } else {
        // Without a plan the preview gets an empty input, so the previous drawing does not stay
        // behind.
        _preview.setInput({}, _copy);
    }
    _reviewPlayers.setRows(std::move(players));
    _reviewActions.setRows(std::move(actions));
    Q_EMIT replyChanged();
}

// Like the setters after it, this one signals real changes only, so callers may set a value
// without checking it first.
void PlaysagePanelModel::setBusy(bool busy) {
    if (busy != _busy) {
        _busy = busy;
        Q_EMIT busyChanged();
    }
}

void PlaysagePanelModel::setError(std::string key) {
    if (key != _error) {
        _error = std::move(key);
        Q_EMIT errorKeyChanged();
    }
}

void PlaysagePanelModel::setListening(bool listening) {
    if (listening != _listening) {
        _listening = listening;
        Q_EMIT listeningChanged();
    }
}

void PlaysagePanelModel::setVoiceStarting(bool starting) {
    if (starting != _voiceStarting) {
        _voiceStarting = starting;
        Q_EMIT voiceStartingChanged();
    }
}

void PlaysagePanelModel::setApplied(bool applied) {
    if (applied != _applied) {
        _applied = applied;
        Q_EMIT appliedChanged();
    }
}

// Result and context are replaced as a pair, because the names in a reply's rows come from the
// context it was asked with.
void PlaysagePanelModel::setResult(std::optional<PlaysageResult> result,
                                   std::optional<PlaysageContext> context) {
    _result = std::move(result);
    _context = std::move(context);
    rebuildReply();
}

void PlaysagePanelModel::send() {
    const std::string prompt = trimmed(_prompt);
    // The length is measured after trimming and in UTF-16 units, the same unit in which setPrompt
    // cuts.
    if (_busy || prompt.empty() || text::utf16Length(prompt) > kMaxPromptLength) {
        return;
    }
    _pending = runTurn(qs(prompt));
}

// Runs one turn: capture, ask, then record. The session is not written until the reply has arrived
// and its language has passed the check, so a failed capture or question leaves the conversation
// and the typed prompt as they were, ready to be sent again. The text is taken by value because
// the coroutine outlives the caller's expression.
QFuture<void> PlaysagePanelModel::runTurn(QString promptText) {
    // This copy keeps the flag readable even after the model that created it has been destroyed.
    const auto alive = _alive;
    const std::string prompt = promptText.toStdString();
    const std::optional<PlaysageResult> rememberedResult = _result;
    const std::optional<PlaysageContext> rememberedContext = _context;
    const bool rememberedApplied = _applied;
    // Dictation stops first, since words arriving later would otherwise change the prompt during
    // the turn.
    endVoice();
    setBusy(true);
    setListening(false);
    setError("");
    std::exception_ptr failure;
    try {
        const std::shared_ptr<const PlaysageClient> client = _ports.client ? _ports.client() : nullptr;
        if (!client) {
            // playsageErrorKey turns this code into "unavailable".
            throw CodedError("ai_not_configured");
        }
        const std::string language = conversationLanguage();
        const std::optional<std::string> teamId = _ports.activeTeamId ? _ports.activeTeamId() : std::nullopt;
        const OrderedJson view = _opening.viewContext ? _opening.viewContext() : OrderedJson();
        const PlaysageContext context =
            co_await awaitFuture(_ports.capture(_opening.tacticId, language, teamId, view));
        // The flag is tested first because _open is a member and cannot be read once the model is
        // gone. Returning here also skips finishRun.
        if (!*alive || !_open) {
            co_return;
        }
        std::vector<OrderedJson> history;
        const auto& messages = _session->messages;
        // The comparison guards the unsigned subtraction, which would wrap around to a huge index
        // while the conversation is still short.
        const std::size_t from = messages.size() > kHistoryLength ? messages.size() - kHistoryLength : 0;
        for (std::size_t i = from; i < messages.size(); ++i) {
            history.push_back({{"role", messages[i].role},
                               {"text", cutTo(qs(messages[i].text), kMaxPromptLength).toStdString()}});
        }
        std::optional<PlaysageProposal> previous;
        // The earlier proposal goes along for refinement only if it has not been applied and the
        // context is unchanged since; a plan made for another state would mislead the answer.
        if (!rememberedApplied && rememberedResult && rememberedResult->reply.kind() == "proposal" &&
            rememberedContext && rememberedContext->fingerprint == context.fingerprint) {
            previous = rememberedResult->reply;
        }
        std::optional<PlaysageTask> task;
        // An open clarification continues only while the board matches the one its question was
        // about.
        if (_session->taskFingerprint == context.boardFingerprint) {
            task = _session->task;
        }
        const PlaysageResult result =
            co_await awaitFuture(client->ask(context, std::move(history), previous, prompt, task));
        if (!*alive || !_open) {
            co_return;
        }
        const OrderedJson* replyLanguage = detail::member(result.reply.json(), "language");
        // A reply may leave out its language, but one of another type is refused. playsageErrorKey
        // does not list this code, so the panel shows the general "error".
        if (replyLanguage != nullptr && !replyLanguage->is_string()) {
            throw CodedError("coach_unavailable");
        }
        const std::string* contextLanguage = detail::text(context.payload, "language");
        // The reply's language comes first, then the captured context's, then the one asked for.
        // conversationLanguage returns this value from the next turn on.
        _session->language = replyLanguage != nullptr ? replyLanguage->get<std::string>()
                                                      : (contextLanguage ? *contextLanguage : language);
        const std::string message = result.reply.message();
        if (result.reply.kind() == "clarify") {
            // The first question starts a task at turn 1, and a further question on the same board
            // makes it turn 2. A question about a changed board starts again at 1, and a reply of
            // another kind ends the task.
            _session->task = (!_session->task || _session->taskFingerprint != context.boardFingerprint)
                                 ? PlaysageTask::first(prompt, message)
                                 : _session->task->followUp(message);
            _session->taskFingerprint = context.boardFingerprint;
        } else {
            _session->task.reset();
            _session->taskFingerprint.reset();
        }
        _session->messages.push_back({"user", prompt});
        _session->messages.push_back({"assistant", message});
        if (_session->messages.size() > PlaysageSession::kMaxMessages) {
            // Messages enter at the end, so the oldest are the ones dropped from the front.
            _session->messages.erase(_session->messages.begin(),
                                     _session->messages.end() - PlaysageSession::kMaxMessages);
        }
        // The new reply has not been applied, so apply must become possible again even if the
        // previous one was.
        setApplied(false);
        _messages.setRows(_session->messages);
        // The reply may have changed the language, so the copy is replaced before setResult builds
        // its rows from it.
        _copy = _ports.copy(conversationLanguage());
        Q_EMIT languageChanged();
        setResult(result, context);
        refreshPlayType();
        setPrompt({});
        Q_EMIT scrollToEnd();
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        // Success and failure both end here, so _busy is released on either path.
        finishRun(failure);
    }
}

void PlaysagePanelModel::pickQuickPrompt(const QString& tile) {
    if (_busy || _listening) {
        return;
    }
    std::string key = tile.toStdString();
    // On a defending board the "build" tile uses its own prompt text. The chosen text is only
    // placed in the prompt, unlike pickChoice, which also sends it.
    if (key == "build" && _playType == QStringLiteral("defense")) {
        key = "defenseBuild";
    }
    if (key != "formation" && key != "build" && key != "defenseBuild" && key != "analyze" &&
        key != "select") {
        return;
    }
    setPrompt(qs(_copy.get(key)));
}

void PlaysagePanelModel::pickChoice(int index) {
    const QStringList list = choices();
    // The index comes from the view and may be out of date after a new reply, so it is checked
    // against the current list.
    if (_busy || index < 0 || index >= list.size()) {
        return;
    }
    setPrompt(list.at(index));
    send();
}

void PlaysagePanelModel::apply() {
    if (_busy || _applied || !_context || !_result) {
        return;
    }
    // Besides a plan, only a camera reply has something to apply; a clarification or plain answer
    // stops here.
    if (!hasPlan() && _result->reply.kind() != "camera") {
        return;
    }
    _pending = runApply();
}

QFuture<void> PlaysagePanelModel::runApply() {
    const auto alive = _alive;
    setBusy(true);
    setError("");
    std::exception_ptr failure;
    try {
        // Local copies stay valid while the coroutine waits, whatever happens to the members
        // meanwhile.
        const PlaysageContext context = *_context;
        const PlaysageProposal reply = _result->reply;
        const PlaysagePanelOpening::Apply& run =
            reply.kind() == "camera" ? _opening.onApplyCamera : _opening.onApply;
        co_await awaitFuture(run(context, reply));
        if (*alive && _open) {
            // Set after the wait, so a failed apply leaves the reply unapplied and it can be tried
            // again.
            setApplied(true);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        finishRun(failure);
    }
}

// Common end of a turn and an apply. The error is set before _busy is cleared, so whatever reacts
// to the end of the work already finds it. A closed panel is left as it is.
void PlaysagePanelModel::finishRun(const std::exception_ptr& failure) {
    if (!_open) {
        return;
    }
    if (failure) {
        setError(playsageErrorKey(failure));
        Q_EMIT scrollToEnd();
    }
    setBusy(false);
}

void PlaysagePanelModel::newConversation() {
    // A running turn or dictation would write into the cleared conversation or prompt, so neither
    // may be under way.
    if (_busy || _listening || _voiceStarting) {
        return;
    }
    // Language, position and collapsed state stay in the session; the messages and the open
    // clarification go.
    _session->messages.clear();
    _session->task.reset();
    _session->taskFingerprint.reset();
    _messages.setRows({});
    setResult(std::nullopt, std::nullopt);
    setError("");
    setPrompt({});
}

void PlaysagePanelModel::toggleCollapsed() {
    _session->collapsed = !_session->collapsed;
    Q_EMIT collapsedChanged();
    relayout();
}

void PlaysagePanelModel::setArea(qreal width, qreal height, qreal keyboardHeight) {
    _area = QSizeF(width, height);
    _keyboard = keyboardHeight;
    relayout();
}

void PlaysagePanelModel::dragBy(qreal dx, qreal dy) {
    // The movement starts from the frame as shown, not from the stored position, which may lie
    // outside. At x 0, a drag of -50 stores -50 and still shows 0; a following drag of 10 gives 10
    // at once instead of first making up the 50.
    _session->position = geometry::Point2{_frame.x() + dx, _frame.y() + dy};
    relayout();
}

void PlaysagePanelModel::relayout() {
    const PlaysageFloatingFrame frame = PlaysageFloatingFrame::layout(
        _area.width(), _area.height(), _keyboard, _session->collapsed, _session->position);
    const QRectF next(frame.x, frame.y, frame.width, frame.height);
    // Resizing that leaves the rectangle unchanged sends no signal.
    if (next != _frame) {
        _frame = next;
        Q_EMIT frameChanged();
    }
}

// Tells whether a dictation started under this generation may still act. Closing, going to the
// background, or any later start or stop makes the answer false.
bool PlaysagePanelModel::voiceCurrent(int generation) const {
    return _open && !_backgrounded && _voiceGeneration == generation;
}

void PlaysagePanelModel::dictate() {
    if (_busy) {
        return;
    }
    // A second press stops dictation, also while it is still starting.
    if (_listening || _voiceStarting) {
        endVoice();
        return;
    }
    runDictation();
}

// Starts dictation in two waits: the engine's initialization, then its listen call. After each
// wait `current` decides whether this attempt still counts; an attempt that has been replaced or
// stopped ends without showing an error.
QFuture<void> PlaysagePanelModel::runDictation() {
    const auto alive = _alive;
    const int generation = ++_voiceGeneration;
    setVoiceStarting(true);
    setError("");
    const auto current = [this, alive, generation] {
        return *alive && voiceCurrent(generation);
    };
    try {
        const std::shared_ptr<PlaysageSpeech> speech = _ports.speech;
        if (!speech || !speech->engine || !speech->engine->offered()) {
            throw std::runtime_error("Dictation is not offered here.");
        }
        // The speech object is shared, so an initialization already under way is joined instead of
        // being started twice. The counter identifies the one this attempt waits for.
        if (!speech->initializing) {
            speech->initializing = speech->engine->initialize();
            ++speech->initialization;
        }
        const QFuture<bool> initializing = *speech->initializing;
        const int joined = speech->initialization;
        const auto forget = [speech, joined] {
            // Clears the stored future only if it is still the one joined: an attempt that joined
            // number 1 leaves number 2 alone.
            if (speech->initialization == joined) {
                speech->initializing.reset();
            }
        };
        bool ready = false;
        try {
            ready = co_await awaitFuture(withTimeout(initializing, kInitializeMs));
        } catch (...) {
            // Forgetting a failed or timed-out initialization lets the next press start a new one
            // rather than wait on the same future.
            forget();
            throw;
        }
        forget();
        if (current()) {
            // listenRunning may still be set by an earlier listen call that has not completed, and
            // a second call must not overlap it.
            if (!ready || speech->listenRunning) {
                throw std::runtime_error("Dictation did not start.");
            }
            // The prompt as it stood is kept as the base, and each callback rebuilds the text from
            // it. With base "Press high", the words "on" and then "on the left" end as "Press high
            // on the left", not with both pieces in a row.
            _voiceBase = trimmed(_prompt);
            speech->listenRunning = true;
            const auto engine = speech->engine;
            QFuture<void> listening = engine->listen(
                [this, alive, generation](const std::string& words) {
                    if (!*alive || !voiceCurrent(generation)) {
                        return;
                    }
                    setPrompt(qs(_voiceBase + (_voiceBase.empty() ? "" : " ") + words));
                },
                kListenForMs);
            // Attached to the listen call itself and not to the timed wait, so the shared flag is
            // cleared even if the call completes after the timeout. If the attempt is outdated by
            // then, the engine is cancelled so that it does not go on listening for nobody.
            listening
                .then([speech, engine, alive, generation, this] {
                    speech->listenRunning = false;
                    if (!*alive || !voiceCurrent(generation)) {
                        engine->cancel();
                    }
                })
                .onFailed([speech] { speech->listenRunning = false; });
            co_await awaitFuture(withTimeout(listening, kListenCallMs));
            if (current()) {
                // A completed call does not prove that the engine is listening, so the engine is
                // asked.
                setListening(engine->isListening());
            }
        }
    } catch (...) {
        if (current()) {
            // endVoice raises the generation, so the check after this block fails; it has already
            // cleared the starting state itself.
            endVoice();
            setError("voiceError");
            Q_EMIT scrollToEnd();
        }
    }
    if (current()) {
        setVoiceStarting(false);
    }
}

void PlaysagePanelModel::endVoice() {
    // The generation rises before the cancel, so callbacks caused by cancelling are already
    // outdated.
    ++_voiceGeneration;
    cancelSpeech();
    if (_open) {
        setListening(false);
        setVoiceStarting(false);
    }
}

void PlaysagePanelModel::cancelSpeech() {
    if (!_ports.speech || !_ports.speech->engine || !_ports.speech->engine->offered()) {
        return;
    }
    // Not awaited: a cancel that hangs only runs out its time in the background.
    withTimeout(_ports.speech->engine->cancel(), kCancelMs).onFailed([] {});
}

void PlaysagePanelModel::setBackgrounded(bool backgrounded) {
    if (backgrounded == _backgrounded) {
        return;
    }
    _backgrounded = backgrounded;
    // Going to the background ends dictation; coming back does not start it again.
    if (backgrounded) {
        endVoice();
    }
}

void PlaysagePanelModel::close() {
    // While a turn or apply is running the panel stays open, so its outcome can still be recorded
    // and shown.
    if (!_open || _busy) {
        return;
    }
    _session->draft = _prompt.toStdString();
    _session->lastResult = _result;
    _session->lastContext = _context;
    _session->applied = _applied;
    ++_voiceGeneration;
    cancelSpeech();
    if (_ports.speech && _ports.speech->engine) {
        _ports.speech->engine->setListeners({});
    }
    // _open is cleared before the signal, so a repeated close does nothing and the destructor
    // leaves the listeners alone. The signal comes last because its handler in the coach discards
    // this panel.
    _open = false;
    Q_EMIT closed();
}

}  // namespace corvane::playsage

#include "moc_playsage_panel_model.cpp"
