/*
 * Estimates the memory a bake result takes and keeps results in a least-recently-used cache
 * bounded by count and by bytes. The list holds the entries in order of use and the index maps
 * each key to its list node, so `find` and `put` must keep the two in step. `_bytes` is the
 * running sum of the entries' estimates; each is taken once in `put` and subtracted unchanged on
 * removal.
 */
#include "features/tactics/domain/simulation/bake_cache.h"

namespace corvane::tactics {

namespace {

std::size_t heapOf(const std::string& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t approximateBytes(const BakeResult& result) {
    const BakedTimeline& timeline = result.timeline;
    std::size_t bytes = sizeof(BakeResult) + timeline.samples.capacity() * sizeof(BakedSample) +
                        timeline.phases.capacity() * sizeof(BakedPhase);
    for (const BakedPhase& phase : timeline.phases) {
        bytes += heapOf(phase.id);
    }
    for (const BakedSample& sample : timeline.samples) {
        bytes += sample.poses.capacity() * sizeof(sample.poses.front());
        for (const auto& [id, pose] : sample.poses) {
            bytes += heapOf(id) + heapOf(pose.placementId);
        }
        bytes += sample.intents.capacity() * sizeof(std::string);
        for (const std::string& intent : sample.intents) {
            bytes += heapOf(intent);
        }
        if (sample.ball.carrierPlacementId) {
            bytes += heapOf(*sample.ball.carrierPlacementId);
        }
    }
    for (const TacticDiagnostic& diagnostic : result.diagnostics) {
        // The data object is small and fixed in shape; its text form bounds its size well enough.
        bytes += sizeof(TacticDiagnostic) + diagnostic.id.size() + diagnostic.data.dump().size() * 2;
    }
    return bytes;
}

BakeResultPtr BakeCache::find(const std::string& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without copying it or invalidating its iterator, so the index
    // needs no update.
    _entries.splice(_entries.begin(), _entries, found->second);
    return found->second->result;
}

void BakeCache::put(const std::string& key, BakeResultPtr result) {
    const std::size_t bytes = result ? approximateBytes(*result) : 0;
    // An old entry under the same key leaves first, together with its bytes; otherwise the list
    // would hold two nodes for one key.
    if (const auto found = _index.find(key); found != _index.end()) {
        _bytes -= found->second->bytes;
        _entries.erase(found->second);
        _index.erase(found);
    }
    _entries.push_front({key, std::move(result), bytes});
    _index.emplace(key, _entries.begin());
    _bytes += bytes;
    while (_entries.size() > 1 && (_entries.size() > _limits.maxEntries || _bytes > _limits.maxBytes)) {
        // `oldest` refers into the last node, so its bytes and key must be used before `pop_back`
        // destroys it.
        const Entry& oldest = _entries.back();
        _bytes -= oldest.bytes;
        _index.erase(oldest.key);
        _entries.pop_back();
    }
}

}  // namespace corvane::tactics
