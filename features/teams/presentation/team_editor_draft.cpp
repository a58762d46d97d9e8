/*
 * Holds the editor's unsaved text beside the stored team, which callers pass in on each question
 * and which is never kept here.
 */
#include "features/teams/presentation/team_editor_draft.h"

#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"
#include "features/matches/domain/match_library.h"

namespace corvane::teams {

void TeamEditorDraft::seed(const db::Team& team) {
    if (_seeded) {
        return;
    }
    _name = team.name;
    _shortCode = team.shortCode.value_or("");
    _seeded = true;
}

bool TeamEditorDraft::setShortCode(const std::string& typed) {
    // Upper-casing comes before the length check because it can change the length; the limit
    // counts UTF-16 units.
    const std::string upper = text::upperUnicode(typed);
    if (text::utf16Length(upper) > kMaxShortCodeLength) {
        return false;
    }
    _shortCode = upper;
    return true;
}

std::string TeamEditorDraft::suggestedCode(const db::Team& team) const {
    const std::string typed = text::trim(_name);
    return matches::MatchLibrary::abbreviation(typed.empty() ? team.name : typed);
}

TeamEditorDraft::SaveAction TeamEditorDraft::saveAction(const db::Team& team) const {
    const std::string name = text::trim(_name);
    if (name.empty()) {
        return SaveAction::close;
    }
    const std::string code = text::upperUnicode(text::trim(_shortCode));
    // Both codes are trimmed and upper-cased, so a stored "abc" equals a typed "ABC" and causes no
    // write.
    const std::string stored = text::upperUnicode(text::trim(team.shortCode.value_or("")));
    return name == team.name && code == stored ? SaveAction::close : SaveAction::write;
}

}  // namespace corvane::teams
