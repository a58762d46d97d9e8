#pragma once

// Side-effect-free knowledge of the sports-data service: which sports and paths may be asked for,
// how an error reads in its replies, how its rows become catalog items, how its position names and
// body measures map onto the system's values and which seasons its plan allows. Nothing beyond the
// members named here is read from a row; a member of another shape counts as absent.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/import/domain/sports_catalog_item.h"

namespace corvane::import {

namespace SportsCatalog {

using Json = nlohmann::ordered_json;

/// The eight sports the service answers for, compared exactly.
bool isAllowedSport(std::string_view sportId);
/// A path of one of the seven endpoints: "countries" without a query; the others with exactly one
/// "?" and a non-empty query; fixtures only by team or id and never live. Nothing that climbs,
/// starts with "/" or names a scheme.
bool isAllowedPath(std::string_view path);

/// The message says the stored key is missing or invalid.
bool storedKeyRejected(std::string_view message);
/// The trimmed, non-blank `code` text of an error object, or none.
std::optional<std::string> functionErrorCode(const Json& details);
/// The user message of a failed call: the service's error in the details, else the details' own
/// non-blank text, else the non-blank fallback, else "Sports search failed.".
std::string messageFromFunctionDetails(const Json& details,
                                       std::optional<std::string_view> fallback = std::nullopt);
/// The service's error text of a reply: `error`, else `errors` (a text, or the non-blank texts of a
/// list or an object's values joined with one blank), or none.
std::optional<std::string> apiSportsError(const Json& reply);

/// A team item of a team row (the row's `team` object, else the row), or none without an id or a
/// name.
std::optional<SportsCatalogItem> teamFromResponse(const Json& row, std::string_view sportId);
/// The players of a squad row, each with the squad's team name and crest.
std::vector<SportsCatalogItem> playersFromSquadResponse(const Json& row, std::string_view sportId);
/// Rows read as squads; when that yields nobody, read as player rows with their best statistics.
std::vector<SportsCatalogItem> playersFromAnyRows(const std::vector<Json>& rows, std::string_view sportId);
/// A player row of a search or season list (its `player` object, else the row) with its best
/// statistics (the row's, else the player object's), or none.
std::optional<SportsCatalogItem> playerFromRow(const Json& row, std::string_view sportId);
/// The player item of a profile row, or none.
std::optional<SportsCatalogItem> profileFromResponse(const Json& row, std::string_view sportId);
/// A player item from a player object; none without an id or a name.
std::optional<SportsCatalogItem> playerFromFields(const Json& player, std::string_view sportId,
                                                  const Json* statistics = nullptr,
                                                  std::optional<std::string_view> teamName = std::nullopt,
                                                  std::optional<std::string_view> crestUrl = std::nullopt);
/// The statistics entry to read: the first with a usable shirt number, else the first object; a
/// single object is itself; none otherwise. Points into `statistics`.
const Json* bestStats(const Json& statistics);

/// A height ("cm") or weight ("kg") as a whole number in range (50 to 300 cm, 10 to 400 kg), read
/// from a number, a text with or without its unit (metres too for heights) or an object of units.
std::optional<std::int64_t> parseMetric(const Json& value, std::string_view unit);
/// A number's whole part, or a text that reads as a whole number; none otherwise.
std::optional<std::int64_t> parseInt(const Json& value);
/// The system's position code for the service's position text in the sport; the four sports
/// without a profile keep the text as it came.
std::string mapPosition(std::string_view sportId, std::string_view positionText);

/// The item with a profile's details merged in: names by `preferName`, measures and birth date
/// from the profile first, position, number and season from the item first.
SportsCatalogItem mergeProfile(const SportsCatalogItem& item,
                               const std::optional<SportsCatalogItem>& profile);
/// The item has a height and a photo.
bool hasProfileDetail(const SportsCatalogItem& item);
/// Squad items merged with the season item of the same id, then the season items not in the squad.
std::vector<SportsCatalogItem> mergePlayerLists(const std::vector<SportsCatalogItem>& squad,
                                                const std::vector<SportsCatalogItem>& season);
/// The name to keep of two: a full name beats an initials form ("J. Smith"); otherwise the other
/// one only when it is at least 8 characters longer.
std::string preferName(std::string_view current, std::string_view other);

/// An upcoming fixture of a fixture row, or none without an id or with a side that is not a team.
std::optional<SportsFixtureItem> fixtureFromResponse(const Json& row);

/// The seasons an error of the service's plan names ("try from 2021 to 2023"), newest first.
std::vector<int> seasonsFromPlanError(std::string_view message);
/// A season's text in a query: the year, or for basketball "2024-2025".
std::string seasonQuery(std::string_view sportId, int season);

}  // namespace SportsCatalog

}  // namespace corvane::import
