/*
 * Holds the edited copy of a tactic's details and guards each edit with the editable flag.
 * fromTactic() reads the stored row, the constructor copies the result into the form, and value()
 * hands the current state back. Drop-downs work by position: options(), shownIndex() and pick()
 * share the list from ids(), so an index means the same option in all three until the taxonomy
 * changes. A tag is typed into two separate fields and joins the list only through addTag().
 */
#include "features/tactics/presentation/library/tactic_details_form.h"

#include <algorithm>
#include <cmath>

#include "core/text/utf16.h"
#include "features/tactics/domain/library/tactic_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

namespace detail_details_form {

// Keeps the catalogue's order, on which the drop-down indices rest.
std::vector<std::string> optionIds(const std::vector<TacticCatalogOption>& options) {
    std::vector<std::string> ids;
    ids.reserve(options.size());
    for (const TacticCatalogOption& option : options) {
        ids.push_back(option.id);
    }
    return ids;
}

}  // namespace detail_details_form

TacticDetails TacticDetails::fromTactic(const db::Tactic& tactic, const std::string& sportId) {
    TacticDetails details;
    details.name = tactic.name;
    details.playType = TacticCatalog::normalizeType(tactic.playType);
    // The sport is passed along because the category is normalised for football; side and style
    // are copied as stored.
    details.category = TacticCatalog::normalizeFootballCategory(tactic.category, sportId);
    details.phaseSide = tactic.phaseSide;
    details.style = tactic.style;
    details.rating = tactic.rating;
    details.tags = TacticTags::decode(tactic.tags);
    return details;
}

// Play type and tags are normalised here as well, so details not made by fromTactic() end up in
// the same form. The category is taken as given, even if the taxonomy does not list it.
TacticDetailsForm::TacticDetailsForm(const TacticDetails& initial, sports::TacticTaxonomy taxonomy,
                                     bool editable)
    : _taxonomy(std::move(taxonomy))
    , _editable(editable)
    , _name(initial.name)
    , _playType(TacticCatalog::normalizeType(initial.playType))
    , _category(initial.category)
    , _phaseSide(initial.phaseSide)
    , _style(initial.style)
    , _rating(initial.rating)
    , _tags(TacticTags::normalize(initial.tags)) {}

TacticDetails TacticDetailsForm::value() const {
    // Filled by position, so the order must follow the members of TacticDetails: the strings would
    // still compile if swapped. Tag text typed but not added is not included.
    return {text::trim(_name), _playType, _category, _phaseSide, _style, _rating, _tags};
}

std::vector<std::string> TacticDetailsForm::ids(TacticDetailsField field) const {
    switch (field) {
        case TacticDetailsField::playType:
            return detail_details_form::optionIds(TacticCatalog::playTypes());
        case TacticDetailsField::category:
            // The one list that depends on the sport; the other three come from the fixed
            // catalogue.
            return detail_details_form::optionIds(_taxonomy.categories);
        case TacticDetailsField::phaseSide:
            return detail_details_form::optionIds(TacticCatalog::phaseSides());
        case TacticDetailsField::style:
            return detail_details_form::optionIds(TacticCatalog::styles());
    }
    return {};
}

std::vector<TacticDetailsOption> TacticDetailsForm::options(const AppLocalizations& l,
                                                            TacticDetailsField field) const {
    std::vector<TacticDetailsOption> result;
    for (std::string& id : ids(field)) {
        std::string label;
        switch (field) {
            case TacticDetailsField::playType:
                label = CatalogLabels::tacticType(l, id);
                break;
            case TacticDetailsField::category:
                label = CatalogLabels::tacticCategory(l, id);
                break;
            case TacticDetailsField::phaseSide:
                label = CatalogLabels::tacticPhase(l, id);
                break;
            case TacticDetailsField::style:
                label = CatalogLabels::tacticStyle(l, id);
                break;
        }
        // The id is moved only now, after the label lookup above has used it.
        result.push_back({std::move(id), std::move(label)});
    }
    return result;
}

std::size_t TacticDetailsForm::shownIndex(TacticDetailsField field) const {
    const std::vector<std::string> all = ids(field);
    const auto found = std::find(all.begin(), all.end(), slotOf(*this, field));
    // 0 also stands for a value that is not listed and for an empty list, so the result alone does
    // not prove that the option is stored.
    return found == all.end() ? 0 : static_cast<std::size_t>(found - all.begin());
}

void TacticDetailsForm::setName(std::string name) {
    if (_editable) {
        _name = std::move(name);
    }
}

void TacticDetailsForm::pick(TacticDetailsField field, std::size_t index) {
    std::vector<std::string> all = ids(field);
    // Checked against the current list, so an index left over from a longer taxonomy is ignored.
    if (!_editable || index >= all.size()) {
        return;
    }
    slotOf(*this, field) = std::move(all[index]);
}

void TacticDetailsForm::setRating(double value) {
    // NaN and infinity have no nearest whole number, so they are refused before llround and the
    // old rating stays.
    if (!_editable || !std::isfinite(value)) {
        return;
    }
    // Rounds first, then clamps: 3.5 gives 4, 7.2 gives 7 and then 5, and -2 gives 0.
    _rating = std::clamp<std::int64_t>(std::llround(value), 0, kMaxRating);
}

void TacticDetailsForm::setTagKey(const std::string& key) {
    if (_editable) {
        // Cut but not trimmed, so a space typed between two words is not lost; addTag() trims.
        _tagKey = text::truncateUtf16(key, TacticTags::kMaxKeyLength);
    }
}

void TacticDetailsForm::setTagValue(const std::string& value) {
    if (_editable) {
        _tagValue = text::truncateUtf16(value, TacticTags::kMaxValueLength);
    }
}

void TacticDetailsForm::addTag() {
    const std::string key = text::trim(_tagKey);
    if (!_editable || key.empty()) {
        return;
    }
    // Trimmed key and value go in together; a blank value still makes a tag. The fields are
    // cleared only past the check above, so a refused tag keeps its typed value.
    _tags = TacticTags::upsert(_tags, TacticTag{key, text::trim(_tagValue)});
    _tagKey.clear();
    _tagValue.clear();
}

void TacticDetailsForm::removeTag(const std::string& key) {
    if (_editable) {
        _tags = TacticTags::removeKey(_tags, key);
    }
}

std::vector<std::string> TacticDetailsForm::tagLabels() const {
    std::vector<std::string> labels;
    labels.reserve(_tags.size());
    for (const TacticTag& tag : _tags) {
        labels.push_back(TacticTags::label(tag));
    }
    return labels;
}

}  // namespace corvane::tactics
