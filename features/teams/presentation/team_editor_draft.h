#pragma once

// The team editor's fields and decisions, apart from its view: the name and abbreviation seeded once
// from the stored row, the abbreviation upper-cased as typed and kept to eight characters, its
// suggested code, and what Save does.
#include <optional>
#include <string>

#include "core/database/tables/teams_table.h"

namespace corvane::teams {

class TeamEditorDraft {
public:
    /// What Save asks of the sheet.
    enum class SaveAction { close, write };

    static constexpr std::size_t kMaxShortCodeLength = 8;

    /// Fills the fields from the stored team the first time one is given; later rows change nothing.
    void seed(const db::Team& team);
    bool seeded() const { return _seeded; }

    const std::string& name() const { return _name; }
    const std::string& shortCode() const { return _shortCode; }
    void setName(std::string name) { _name = std::move(name); }
    /// The typed text upper-cased; an edit that would pass eight characters is refused (the field
    /// keeps its text) and false is returned.
    bool setShortCode(const std::string& typed);

    /// The placeholder: the suggested code of the typed name, or of the stored name when it is blank.
    std::string suggestedCode(const db::Team& team) const;

    /// Close without writing for a blank name, or when the name and the upper-cased code equal the
    /// stored ones; else write.
    SaveAction saveAction(const db::Team& team) const;

private:
    std::string _name;
    std::string _shortCode;
    bool _seeded = false;
};

}  // namespace corvane::teams
