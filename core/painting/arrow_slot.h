#pragma once

namespace corvane::tactics {

/// Every player has one movement slot and one ball-action slot (per step).
enum class ArrowSlot { movement, ballAction };

}  // namespace corvane::tactics
