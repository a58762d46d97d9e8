#pragma once

#include <string>
#include <vector>

#include "core/json/json.h"

namespace corvane::playsage {

/// A coach reply that passed every check against the context it answers; holds a plain-JSON copy.
class PlaysageProposal {
public:
    /// The reply checked against the context (`PlaysageContext::payload`) and the sport; any
    /// violation fails with a `CodedError` "invalid_proposal", which says nothing of the rule.
    static PlaysageProposal parse(const OrderedJson& reply, const OrderedJson& context,
                                  const std::string& sportId);

    const OrderedJson& json() const { return _json; }
    std::string kind() const;
    std::string message() const;
    /// The plan of a proposal; null for every other kind.
    const OrderedJson& plan() const;
    std::vector<OrderedJson> recommendations() const;
    std::vector<std::string> assumptions() const;

private:
    explicit PlaysageProposal(OrderedJson json) : _json(std::move(json)) {}

    OrderedJson _json;
};

/// The players a side fields in the sport; nothing for a sport outside the table.
std::optional<int> playsageTeamSize(const std::string& sportId);

}  // namespace corvane::playsage
