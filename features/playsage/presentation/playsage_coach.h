#pragma once

// The editor's coach seam filled with the real flow: opening shows the coach panel (QML places the
// open one), captures come from the context store, and an applied proposal is written by it.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <map>
#include <memory>

#include "core/providers/provider_container.h"
#include "features/playsage/data/playsage_context_store.h"
#include "features/playsage/presentation/playsage_panel_model.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "shared/qml_engine/engine_singleton.h"

namespace corvane::playsage {

/// The editor's view of a captured context and of a reply; the full values ride along in `detail`.
tactics::EditorPlaysageContext editorContextOf(const PlaysageContext& context);
tactics::EditorPlaysageProposal editorProposalOf(const PlaysageProposal& proposal);

/// The QML singleton `PlaysageCoach` of "Corvane.Playsage": the panel that is open, if any.
class PlaysageCoach : public QObject, public tactics::EditorPlaysage {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysageCoach)
    QML_SINGLETON
    Q_PROPERTY(corvane::playsage::PlaysagePanelModel* panel READ panel NOTIFY panelChanged)

public:
    /// The store is asked for when first needed, so the database is not opened for the coach alone.
    using Store = std::function<std::shared_ptr<PlaysageContextStore>()>;

    PlaysageCoach(PlaysagePanelPorts ports, Store store, QObject* parent = nullptr);
    ~PlaysageCoach() override;
    static PlaysageCoach* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<PlaysageCoach>(engine);
    }

    PlaysagePanelModel* panel() const { return _panel; }

    /// The session's conversation is kept in it, so the editor that owns it decides how long it lasts.
    QFuture<void> openPanel(const std::string& tacticId, std::shared_ptr<tactics::EditorPlaysageSession> session,
                            ViewContext viewContext, ApplyPlay applyPlay, ApplyPlay applyCamera) override;
    QFuture<tactics::EditorPlaysageContext> capture(const std::string& tacticId, const std::string& language,
                                                    const OrderedJson& viewContext,
                                                    const std::optional<std::string>& teamId) override;
    QFuture<std::optional<tactics::BoardEdit>> apply(
        const tactics::EditorPlaysageContext& context, const OrderedJson& viewContext,
        const tactics::EditorPlaysageProposal& proposal) override;

Q_SIGNALS:
    void panelChanged();

private:
    void finishPanel();

    PlaysagePanelPorts _ports;
    Store _store;
    QPointer<PlaysagePanelModel> _panel;
    std::shared_ptr<QPromise<void>> _closing;
};

/// The coach's context store over the app's database and write path.
extern const Provider<PlaysageContextStore> playsageContextStoreProvider;
/// The process's dictation: the desktop's, which refuses.
extern const Provider<PlaysageSpeech> playsageSpeechProvider;
/// The coach, as the editor's seam and the QML singleton.
extern const Provider<PlaysageCoach> playsageCoachProvider;
/// Makes the editor's coach seam the real coach.
ProviderOverride playsageEditorOverride();

/// The coach's texts for a language tag, with the catalog's arrow kinds, step buttons and sports.
PlaysageCopy playsageCopyFor(const std::string& language);

}  // namespace corvane::playsage
