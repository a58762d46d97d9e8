#pragma once

// The cloud row of each tactic as this device and the cloud last agreed on it: the base of the
// three-way merge of the tactic's next pulled or stale row. Kept in the settings under a pull_merge
// key, so the file keeps its schema version and a rebuild or reset drops it with the rows it is for.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/database/database_session.h"
#include "core/json/json_fwd.h"

namespace corvane::AgreedRows {

/// A tactic row with its board in the codec's own form (`TacticBoardCodec::canonical`): rows of
/// other devices or of older files write defaults, unrounded reals or extra keys that are no change.
OrderedJson canonicalRow(const OrderedJson& row);

/// The agreed row, in the codec's own form.
std::optional<OrderedJson> read(db::DatabaseSession& session, const std::string& tacticId);
/// A row with a deletion time drops what was kept.
void keep(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row);

/// Runs `mirror`, a write of a peer's op to the tactic's board, and counts what it changed as agreed:
/// the op is the peer's to push, not a change of this device that a merge would keep over the
/// peer's later edits. Inside the caller's transaction. `removed` names the entities the op deletes,
/// as (section, id) with a section of the board ("placements", "actions", "notes", "frames", "poses"):
/// one the board had already lost (this device deleted it too, not yet pushed) leaves the agreed row
/// as well, so restoring it here later is this device's change, not a return to the agreed row. One
/// the board had lost that the op brings back keeps its agreed value: the op's is this device's to push.
/// The ops this device sent (`noteSent`) of an entity the op changes here are forgotten: the peer's op
/// came after them, so the cloud showing one of their values again is no peer's push of them.
using Removals = std::vector<std::pair<std::string, std::string>>;
void mirrorAgreed(db::DatabaseSession& session, const std::string& tacticId, const std::function<void()>& mirror,
                  const Removals& removed = {});

/// Runs `edit`, a write of this device's own to the tactic's board, and notes the entities it changed
/// that a peer's op counted by `mirrorAgreed` still lies over in the agreed row: they are this
/// device's work since, even once a later edit (an undo) brings them back to the op's value, so
/// `seeLagging` counts them as changed here. Inside the caller's transaction.
void noteEdited(db::DatabaseSession& session, const std::string& tacticId,
                const std::function<void()>& edit);

/// Keeps `row`, the cloud's row as a pull or push has just shown it: what peers' ops had laid over
/// the agreed row since is in it or is the peers' to push.
void keepPulled(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row);

/// Keeps `row`, the row a push carried that the cloud took, with the peers' ops mirrored here while
/// the push was on its way laid over it: the push left before them, they are the peers' to push.
void keepPushed(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row);

/// Where the cloud's `remote` row still shows an entity as the agreed row had it before a peer's op
/// that `mirrorAgreed` counted, and this device changed the entity since (`local`), lays the cloud's
/// value over `agreed`: the cloud lags the peer's push, which is no change of its own, so this
/// device's later change stands without a conflict (a frame or a player the cloud's row lacks that
/// this device gave a pose of its own counts as changed, and so does one `noteEdited` saw change). An
/// entity this device left as the op made it keeps following the cloud.
void seeLagging(db::DatabaseSession& session, const std::string& tacticId, OrderedJson& agreed,
                const OrderedJson& local, const OrderedJson& remote);

/// Notes an op this device sent to the live session: `changed` (taken from the board as it stands)
/// and `removed` name its entities as above. Each entity keeps the values of its ops in the order
/// sent. Inside the caller's transaction.
void noteSent(db::DatabaseSession& session, const std::string& tacticId, const Removals& changed,
              const Removals& removed);

/// Lays the noted ops the cloud's `remote` row now holds over `agreed`: a peer that applied one pushed
/// it inside its board, so it is no change of the cloud's, and this device deleting or undoing it
/// since is this device's change. Where the cloud shows an earlier op of an entity, the later ones
/// stay noted; the ops the cloud does not show yet stay noted too.
void seeSent(db::DatabaseSession& session, const std::string& tacticId, OrderedJson& agreed,
             const OrderedJson& remote);

/// The entities whose last change on this board is an op this device sent that the cloud's `remote`
/// row does not show, where the op brought the entity back to `agreed` (an undo, or a deletion of an
/// entity the agreed row lacks): as keys of `TacticBoardMerge::merge`'s `localLater`. Both boards
/// showed the op after the cloud's change reached neither, so it is the entity's later change; yet
/// against the agreed row it is none, and the peer counts it as this device's to push. Call after
/// `seeSent`.
std::set<std::string> sentStanding(db::DatabaseSession& session, const std::string& tacticId,
                                   const OrderedJson& agreed, const OrderedJson& local,
                                   const OrderedJson& remote);

/// Forgets the noted ops whose entity the board showed as sent, or as a change made alone since put
/// it, until `merged`, the tactic's row merged with a pull, took the cloud's side of it: the cloud's
/// value replaced the op here, so a peer's push of the op that comes later is a change of the
/// cloud's, not a base this board has since left.
void forgetReplaced(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& local,
                    const OrderedJson& merged);

}  // namespace corvane::AgreedRows
