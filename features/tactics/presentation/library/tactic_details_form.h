#pragma once

// The tactic details form: the catalogue facts a coach edits (name, type, category, side, style,
// rating, tags). It starts from the stored row once and never takes a later row, so what the coach
// typed survives every rebuild of the page and changes made elsewhere do not overwrite it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/tactics_table.h"
#include "core/sports/tactic_taxonomy.h"
#include "features/tactics/domain/library/tactic_tags.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

struct TacticDetails {
    std::string name;
    std::string playType = "attack";
    std::string category;
    std::string phaseSide;
    std::string style;
    std::int64_t rating = 0;
    std::vector<TacticTag> tags;

    /// The stored row read for the form: play type and football category normalised, tags decoded.
    static TacticDetails fromTactic(const db::Tactic& tactic, const std::string& sportId);

    friend bool operator==(const TacticDetails&, const TacticDetails&) = default;
};

/// One option of a drop-down: the stored id and its localized label.
struct TacticDetailsOption {
    std::string id;
    std::string label;

    friend bool operator==(const TacticDetailsOption&, const TacticDetailsOption&) = default;
};

enum class TacticDetailsField { playType, category, phaseSide, style };

class TacticDetailsForm {
public:
    static constexpr std::int64_t kMaxRating = 5;

    /// `taxonomy` is the sport's; its categories are the category drop-down's options.
    TacticDetailsForm(const TacticDetails& initial, sports::TacticTaxonomy taxonomy, bool editable);

    bool editable() const { return _editable; }
    /// Access may change while the page is open; the values stay.
    void setEditable(bool editable) { _editable = editable; }
    /// The sport may be known only later: the category options follow it, the values stay.
    void setTaxonomy(sports::TacticTaxonomy taxonomy) { _taxonomy = std::move(taxonomy); }
    /// The name trimmed and the six other current values.
    TacticDetails value() const;
    const std::string& name() const { return _name; }
    std::int64_t rating() const { return _rating; }
    const std::vector<TacticTag>& tags() const { return _tags; }
    const std::string& tagKey() const { return _tagKey; }
    const std::string& tagValue() const { return _tagValue; }

    /// The options of a drop-down in order, with their localized labels.
    std::vector<TacticDetailsOption> options(const AppLocalizations& l, TacticDetailsField field) const;
    /// The option the drop-down shows: the current value when listed, else the first option. The
    /// form's value stays the stored one until an option is picked.
    std::size_t shownIndex(TacticDetailsField field) const;

    // Every setter does nothing when the form is not editable.
    void setName(std::string name);
    /// Picks the option at `index` of the field's drop-down; out of range does nothing.
    void pick(TacticDetailsField field, std::size_t index);
    /// The slider's value, rounded to the nearest whole step and kept within 0 to 5.
    void setRating(double value);
    /// The fields hold at most 24 and 48 UTF-16 code units; more cannot be typed.
    void setTagKey(const std::string& key);
    void setTagValue(const std::string& value);
    /// The typed tag first (replacing one of the same key, any case), both fields cleared; nothing
    /// for a blank key.
    void addTag();
    void removeTag(const std::string& key);

    /// "key: value", or the key alone, per tag in order.
    std::vector<std::string> tagLabels() const;

private:
    /// The form's value of a drop-down field, const or not with the form.
    template <typename Self>
    static auto& slotOf(Self& self, TacticDetailsField field) {
        switch (field) {
            case TacticDetailsField::playType:
                return self._playType;
            case TacticDetailsField::category:
                return self._category;
            case TacticDetailsField::phaseSide:
                return self._phaseSide;
            case TacticDetailsField::style:
                break;
        }
        return self._style;
    }
    std::vector<std::string> ids(TacticDetailsField field) const;

    sports::TacticTaxonomy _taxonomy;
    bool _editable = false;
    std::string _name;
    std::string _playType;
    std::string _category;
    std::string _phaseSide;
    std::string _style;
    std::int64_t _rating = 0;
    std::vector<TacticTag> _tags;
    std::string _tagKey;
    std::string _tagValue;
};

}  // namespace corvane::tactics
