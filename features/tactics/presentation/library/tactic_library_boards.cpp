/*
 * Counts the cards showing each tactic and keeps one live reading per tactic while cards, or the
 * kept list, need its board. The first hold starts the reading; its results and errors go through
 * answer, which stores the board and signals. The last release moves a read board to the kept list
 * and drops an unread one. _waiting is the number of entries without a board, so a path that gives
 * an entry its first board, or drops it unread, must lower it by one.
 */
#include "features/tactics/presentation/library/tactic_library_boards.h"

#include <utility>

namespace corvane::tactics {

TacticLibraryBoards::TacticLibraryBoards(Read read, std::size_t kept, QObject* parent)
    : QObject(parent), _read(std::move(read)), _keptCap(kept) {}

TacticLibraryBoards::~TacticLibraryBoards() = default;

void TacticLibraryBoards::hold(const std::string& tacticId) {
    if (const auto found = _entries.find(tacticId); found != _entries.end()) {
        Entry& entry = found->second;
        if (entry.holders++ == 0) {
            // Kept current since it was let go of: shown at once.
            _kept.erase(entry.kept);
        }
        return;
    }
    Entry& entry = _entries[tacticId];
    entry.holders = 1;
    setWaiting(_waiting + 1);
    if (!_read) {
        answer(tacticId, std::nullopt);
        return;
    }
    entry.subscription = _read(tacticId).listen(
        [this, tacticId](const std::optional<TacticLibraryBoard>& board) { answer(tacticId, board); },
        [this, tacticId](const std::exception_ptr&) {
            // A failed read keeps what is shown; a card that had nothing shows the pitch.
            const auto found = _entries.find(tacticId);
            if (found != _entries.end() && !found->second.board) {
                answer(tacticId, std::nullopt);
            }
        });
}

void TacticLibraryBoards::release(const std::string& tacticId) {
    const auto found = _entries.find(tacticId);
    // A release without a matching hold is ignored, so the count can't fall below zero.
    if (found == _entries.end() || found->second.holders == 0 || --found->second.holders > 0) {
        return;
    }
    if (!found->second.board) {
        // Nothing read yet: nothing worth keeping.
        _entries.erase(found);
        setWaiting(_waiting - 1);
        return;
    }
    _kept.push_front(tacticId);
    found->second.kept = _kept.begin();
    // Past the cap, the board let go of longest ago leaves with its subscription; with a cap of 0
    // that is the one just added.
    if (_kept.size() > _keptCap) {
        _entries.erase(_kept.back());
        _kept.pop_back();
    }
}

// The pointer leads into the entry, so it must not be held past a later release or answer.
const TacticLibraryBoard* TacticLibraryBoards::board(const std::string& tacticId) const {
    const auto found = _entries.find(tacticId);
    return found != _entries.end() && found->second.holders > 0 && found->second.board ? &*found->second.board
                                                                                         : nullptr;
}

void TacticLibraryBoards::answer(const std::string& tacticId, std::optional<TacticLibraryBoard> board) {
    const auto found = _entries.find(tacticId);
    if (found == _entries.end()) {
        return;
    }
    Entry& entry = found->second;
    TacticLibraryBoard next = board ? std::move(*board) : TacticLibraryBoard{};
    // Taken before the board is stored: the first answer ends the wait, even an empty one.
    const bool first = !entry.board;
    if (!first && *entry.board == next) {
        return;
    }
    entry.board = std::move(next);
    if (first) {
        setWaiting(_waiting - 1);
    }
    if (entry.holders > 0) {
        Q_EMIT boardChanged(QString::fromStdString(tacticId));
    }
}

// Signals only when busy() turns: two holds and their two answers take the count through 0, 1, 2,
// 1, 0 and emit busyChanged twice.
void TacticLibraryBoards::setWaiting(int waiting) {
    const bool was = busy();
    _waiting = waiting;
    if (busy() != was) {
        Q_EMIT busyChanged();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_library_boards.cpp"
