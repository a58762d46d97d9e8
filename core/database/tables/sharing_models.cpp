#include "core/database/tables/sharing_models.h"

#include "core/text/utf16.h"

namespace corvane::sharing {

namespace {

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

PublicProfile PublicProfile::fromRow(const db::Profile& row) {
    return {row.id, row.nickname.value_or(""), row.displayName};
}

ContentComment ContentComment::fromRow(const db::ContentComment& row, const std::optional<db::Profile>& author) {
    return {publicProfile(author), row.id, row.authorId, row.body, row.createdAt, row.deletedAt};
}

std::string ContentComment::authorLabel() const { return label(author, false); }

ContentNotification ContentNotification::fromRow(const db::ContentNotification& row,
                                                 const std::optional<db::Profile>& actor) {
    ContentNotification out;
    out.actor = publicProfile(actor);
    out.kind = row.kind == "share" ? ContentNotificationKind::share : ContentNotificationKind::comment;
    out.entityType = row.entityType == "match" ? ContentEntityType::match : ContentEntityType::tactic;
    out.entityId = row.entityId;
    out.id = row.id;
    out.createdAt = row.createdAt;
    out.readAt = row.readAt;
    out.targetRemovedAt = row.targetRemovedAt;
    return out;
}

std::string ContentNotification::actorLabel() const { return label(actor, true); }

std::string ContentNotification::location() const {
    std::string route = entityType == ContentEntityType::match ? "/matches/" : "/tactics/";
    route += encodePathSegment(entityId);
    if (kind == ContentNotificationKind::comment) {
        route += "?comments=1";
    }
    return route;
}

bool ContentNotification::isRemovedGiven(ContentAvailability availability) const {
    return targetRemovedAt.has_value() || availability == ContentAvailability::removed;
}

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
