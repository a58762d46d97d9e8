#pragma once

// The synchronisation states that status displays show, in the order they choose icon, colour and
// text by. Plain C++ so the sync engine's status query can return it.
namespace corvane {

enum class SyncStatusKind { offline, onDevice, syncing, synchronized, failed, conflict };

}  // namespace corvane
