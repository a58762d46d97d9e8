#include "features/tactics/presentation/library/tactic_library_boards.h"

#include <algorithm>

namespace corvane::tactics {

TacticLibraryBoards::TacticLibraryBoards(Read read, std::size_t kept, QObject* parent)
    : QObject(parent), _read(std::move(read)), _keptCap(kept) {}

TacticLibraryBoards::~TacticLibraryBoards() = default;

void TacticLibraryBoards::hold(const std::string& tacticId) {
    if (const auto found = _held.find(tacticId); found != _held.end()) {
        ++found->second.holders;
        return;
    }
    Held& held = _held[tacticId];
    held.holders = 1;
    const auto kept = std::find_if(_kept.begin(), _kept.end(), [&](const auto& k) { return k.first == tacticId; });
    if (kept != _kept.end()) {
        // Shown at once; the read below brings any change made since it was let go.
        held.board = std::move(kept->second);
        _kept.erase(kept);
    } else {
        setWaiting(_waiting + 1);
    }
    if (_read) {
        held.subscription = _read(tacticId).listen(
            [this, tacticId](const std::optional<TacticLibraryBoard>& board) { answer(tacticId, board); },
            [this, tacticId](const std::exception_ptr&) {
                // A failed read keeps what is shown; a card that had nothing shows the pitch.
                const auto found = _held.find(tacticId);
                if (found != _held.end() && !found->second.board) {
                    answer(tacticId, std::nullopt);
                }
            });
    } else {
        answer(tacticId, std::nullopt);
    }
}

void TacticLibraryBoards::release(const std::string& tacticId) {
    const auto found = _held.find(tacticId);
    if (found == _held.end() || --found->second.holders > 0) {
        return;
    }
    Held held = std::move(found->second);
    _held.erase(found);
    if (held.board) {
        _kept.emplace_front(tacticId, std::move(*held.board));
        if (_kept.size() > _keptCap) {
            _kept.pop_back();
        }
    } else {
        setWaiting(_waiting - 1);
    }
}

const TacticLibraryBoard* TacticLibraryBoards::board(const std::string& tacticId) const {
    const auto found = _held.find(tacticId);
    return found != _held.end() && found->second.board ? &*found->second.board : nullptr;
}

void TacticLibraryBoards::answer(const std::string& tacticId, std::optional<TacticLibraryBoard> board) {
    const auto found = _held.find(tacticId);
    if (found == _held.end()) {
        return;
    }
    Held& held = found->second;
    TacticLibraryBoard next = board ? std::move(*board) : TacticLibraryBoard{};
    const bool first = !held.board;
    if (!first && *held.board == next) {
        return;
    }
    held.board = std::move(next);
    if (first) {
        setWaiting(_waiting - 1);
    }
    Q_EMIT boardChanged(QString::fromStdString(tacticId));
}

void TacticLibraryBoards::setWaiting(int waiting) {
    const bool was = busy();
    _waiting = waiting;
    if (busy() != was) {
        Q_EMIT busyChanged();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_library_boards.cpp"
