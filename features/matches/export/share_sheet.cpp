/*
 * Holds one process-wide share sheet in a function-local static that is null until `install` fills
 * it; `installed` returns a copy of the shared pointer, so a caller's sheet outlives a later
 * replacement.
 */
#include "features/matches/export/share_sheet.h"

namespace corvane::matches {

namespace {

std::shared_ptr<ShareSheet>& installedShareSheet() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}

}  // namespace

std::shared_ptr<ShareSheet> ShareSheet::installed() {
    return installedShareSheet();
}

void ShareSheet::install(std::shared_ptr<ShareSheet> sheet) {
    installedShareSheet() = std::move(sheet);
}

}  // namespace corvane::matches
