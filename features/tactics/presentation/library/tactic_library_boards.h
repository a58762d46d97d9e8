#pragma once

// The boards that the library cards shown draw: read on the database's worker for each tactic a
// card holds, kept current while one does and dropped soon after the last card lets it go. So the
// library holds the players of the cards on screen, not of every tactic. The few boards let go of
// last stay, still kept current, so a card that comes back (typing back over a search) shows at once
// and reads nothing again.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/async/stream.h"
#include "features/tactics/domain/library/tactic_library.h"

namespace corvane::tactics {

class TacticLibraryBoards : public QObject {
    Q_OBJECT

public:
    /// The board of one tactic now and after each change; none while the tactic is missing.
    using Read = std::function<Stream<std::optional<TacticLibraryBoard>>(const std::string& tacticId)>;

    /// How many boards let go of stay.
    static constexpr std::size_t kDefaultKept = 64;

    explicit TacticLibraryBoards(Read read, std::size_t kept = kDefaultKept, QObject* parent = nullptr);
    ~TacticLibraryBoards() override;

    /// A card shows `tacticId`: its board is read and kept current until as many `release`s.
    void hold(const std::string& tacticId);
    void release(const std::string& tacticId);
    /// The board of a held tactic; null until its first read answered. A missing tactic, or one
    /// whose read failed, has an empty board: the card shows the pitch alone.
    const TacticLibraryBoard* board(const std::string& tacticId) const;
    /// Whether a held tactic waits for its first read.
    bool busy() const { return _waiting > 0; }
    /// The tactics held now, and the boards kept of those let go.
    std::size_t heldCount() const { return _entries.size() - _kept.size(); }
    std::size_t keptCount() const { return _kept.size(); }

Q_SIGNALS:
    /// A held tactic's board arrived or changed.
    void boardChanged(const QString& tacticId);
    void busyChanged();

private:
    struct Entry {
        /// None: let go of, and kept (`kept` is its place among them).
        int holders = 0;
        std::optional<TacticLibraryBoard> board;
        std::list<std::string>::iterator kept{};
        Subscription subscription;
    };

    void answer(const std::string& tacticId, std::optional<TacticLibraryBoard> board);
    void setWaiting(int waiting);

    Read _read;
    std::size_t _keptCap;
    std::unordered_map<std::string, Entry> _entries;
    /// The tactics let go of whose boards stay, the latest first.
    std::list<std::string> _kept;
    int _waiting = 0;
};

}  // namespace corvane::tactics
