/*
 * Turns database rows into the models shown for shared content, and derives from them the names,
 * initials and routes to display. A row's author or actor may be unknown, in which case the model
 * holds no profile and its label falls back to a fixed word. Unknown text in a notification row
 * does not fail but maps to a default kind or entity type.
 */
#include "core/database/tables/sharing_models.h"

#include <vector>

#include "core/text/letter_case.h"
#include "core/text/utf16.h"

namespace corvane::sharing {

namespace {

// Prefers the nickname, then the trimmed display name, then "Member". PublicProfile::label tries
// the display name first instead, so the same person can appear differently in the two. With
// hideDeletedUser the name "Deleted user" also ends as "Member"; notifications ask for that,
// comments do not.
std::string label(const std::optional<PublicProfile>& profile, bool hideDeletedUser) {
    if (profile && !profile->nickname.empty()) {
        return "@" + profile->nickname;
    }
    if (profile && profile->displayName) {
        const std::string name = text::trim(*profile->displayName);
        if (!name.empty() && !(hideDeletedUser && name == "Deleted user")) {
            return name;
        }
    }
    return "Member";
}

std::optional<PublicProfile> publicProfile(const std::optional<db::Profile>& row) {
    return row ? std::optional(PublicProfile::fromRow(*row)) : std::nullopt;
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '~';
}

}  // namespace

PublicProfile PublicProfile::fromRow(db::Profile row) {
    return {std::move(row.id), std::move(row.nickname).value_or(""), std::move(row.displayName)};
}

std::string PublicProfile::label() const {
    const std::string name = displayName ? text::trim(*displayName) : std::string();
    return name.empty() ? "@" + nickname : name;
}

std::string PublicProfile::initials() const {
    std::string source = displayName ? text::trim(*displayName) : std::string();
    if (source.empty()) {
        source = text::trim(nickname);
    }
    std::vector<std::string_view> words;
    std::size_t start = std::string::npos;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    // The loop runs one step past the end so that the last word is closed too, and the size test
    // comes first to keep source[i] in range. For "ab  cd" it closes a word at 2, skips the second
    // space, and closes the other at 6. The views point into source, which must stay unchanged
    // while they are used.
    for (std::size_t i = 0; i <= source.size(); ++i) {
        const bool boundary = i == source.size() || isSpace(source[i]);
        if (!boundary && start == std::string::npos) {
            start = i;
        } else if (boundary && start != std::string::npos) {
            words.push_back(std::string_view(source).substr(start, i - start));
            start = std::string::npos;
        }
    }
    if (words.empty()) {
        return "?";
    }
    if (words.size() == 1) {
        return text::upperFirstCharacter(words.front());
    }
    // Words in between are ignored: "a b c" uses a and c.
    return text::upperFirstCharacter(words.front()) + text::upperFirstCharacter(words.back());
}

ContentComment ContentComment::fromRow(const db::ContentComment& row, const std::optional<db::Profile>& author) {
    return {publicProfile(author), row.id, row.authorId, row.body, row.createdAt, row.deletedAt};
}

std::string ContentComment::authorLabel() const { return label(author, false); }

ContentNotification ContentNotification::fromRow(db::ContentNotification row,
                                                 std::optional<db::Profile> actor) {
    ContentNotification out;
    if (actor) {
        out.actor = PublicProfile::fromRow(std::move(*actor));
    }
    // Any kind other than "share" becomes a comment, and any entity type other than "match"
    // becomes a tactic.
    out.kind = row.kind == "share" ? ContentNotificationKind::share : ContentNotificationKind::comment;
    out.entityType = row.entityType == "match" ? ContentEntityType::match : ContentEntityType::tactic;
    out.entityId = std::move(row.entityId);
    out.id = std::move(row.id);
    out.createdAt = row.createdAt;
    out.readAt = row.readAt;
    out.targetRemovedAt = row.targetRemovedAt;
    return out;
}

std::string ContentNotification::actorLabel() const { return label(actor, true); }

// A comment on the tactic "a b" gives "/tactics/a%20b?comments=1"; a share gives the same route
// without the query.
std::string ContentNotification::location() const {
    std::string route = entityType == ContentEntityType::match ? "/matches/" : "/tactics/";
    route += encodePathSegment(entityId);
    if (kind == ContentNotificationKind::comment) {
        route += "?comments=1";
    }
    return route;
}

// Either sign is enough: a removal time stored with the notification or an availability of
// removed.
bool ContentNotification::isRemovedGiven(ContentAvailability availability) const {
    return targetRemovedAt.has_value() || availability == ContentAvailability::removed;
}

// Works on bytes, so a UTF-8 character of two bytes becomes two escapes, and "/" becomes "%2F" and
// cannot start a new path segment. The cast to unsigned char keeps byte >> 4 between 0 and 15; a
// negative char would index outside hex.
std::string encodePathSegment(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace corvane::sharing
