#pragma once

// The library's board preview of one stored tactic named by its id, for screens outside the library
// (a notification's card): the tactic, its placements, its preferred field view when stored, its
// sport and the kits of the active team (else the home club), each kept current.
#include <QtQml/qqmlregistration.h>

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "features/tactics/presentation/library/tactic_cached_preview_item.h"
#include "features/tactics/presentation/library/tactic_library_preview.h"

namespace corvane::tactics {

/// The item and kits of one tactic's preview, read from the container's repositories.
class TacticStoredPreview {
public:
    /// `changed` runs on the caller's thread after each new item or kit.
    TacticStoredPreview(ProviderContainer& container, std::string tacticId, std::function<void()> changed);
    ~TacticStoredPreview();
    TacticStoredPreview(const TacticStoredPreview&) = delete;
    TacticStoredPreview& operator=(const TacticStoredPreview&) = delete;

    /// None until the row and its placements are read, and while the tactic is missing or deleted.
    /// No usage data: the preview draws none.
    const std::optional<TacticLibraryItem>& item() const { return _item; }
    /// What the item's picture draws: its camera, its markers' look and its placements.
    const TacticLibraryBoard& board() const { return _board; }
    TacticPreviewKits kits() const;

private:
    struct Watches;
    void watchView(const std::optional<std::string>& viewId);
    void rebuild();

    ProviderContainer& _container;
    std::string _tacticId;
    std::function<void()> _changed;
    std::unique_ptr<Watches> _watches;
    std::optional<TacticLibraryItem> _item;
    TacticLibraryBoard _board;
};

/// The QML item of `TacticStoredPreview`: `tacticId` in, the library's preview out, painted on a
/// worker into the engine's preview cache as the library's cards are.
/// Its base is named in full: the QML type registrar finds a base class only by its full name.
class TacticStoredPreviewItem : public corvane::tactics::TacticCachedPreviewItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StoredTacticPreview)
    Q_PROPERTY(QString tacticId READ tacticId WRITE setTacticId NOTIFY tacticIdChanged)
    /// Whether the tactic is read and drawn.
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit TacticStoredPreviewItem(QQuickItem* parent = nullptr);
    ~TacticStoredPreviewItem() override;

    QString tacticId() const { return _tacticId; }
    void setTacticId(const QString& tacticId);
    bool loaded() const { return _source && _source->item().has_value(); }
    const TacticLibraryItem* shownItem() const override;
    std::optional<TacticLibraryBoard> shownBoard() const override;
    TacticPreviewKits shownKits() const override;

Q_SIGNALS:
    void tacticIdChanged();

protected:
    void componentComplete() override;

private:
    void restart();

    QString _tacticId;
    std::unique_ptr<TacticStoredPreview> _source;
};

}  // namespace corvane::tactics
