#include "features/teams/presentation/image_source/team_image_source.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/text/utf16.h"

namespace corvane::teams {

namespace {

namespace fs = std::filesystem;

// Below this many files in one folder, asking about each is cheaper than listing it.
constexpr std::size_t kListedFrom = 4;

bool fileExists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

/// What one listing of a folder says about the names asked of it.
struct Listing {
    bool listed = false;
    std::unordered_set<std::string> present;
    // Links are followed one by one: a link whose target is gone does not count.
    std::unordered_set<std::string> links;
};

/// The folder's entries, or unlisted when it cannot be read or holds far more than is asked of it
/// (a large picture folder is cheaper to ask file by file).
Listing listFolder(const std::string& folder, std::size_t asked) {
    Listing listing;
    const std::size_t cap = 32 * asked + 64;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    std::size_t seen = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (++seen > cap) {
            return {};
        }
        std::string name = entries->path().filename().string();
        std::error_code typeError;
        if (entries->is_symlink(typeError) || typeError) {
            listing.links.insert(std::move(name));
        } else {
            listing.present.insert(std::move(name));
        }
    }
    listing.listed = !error;
    return listing;
}

/// A local copy asked about through its folder's listing.
struct Local {
    std::size_t index;
    std::string name;
};

}  // namespace

QString teamImageSource(const std::optional<std::string>& localPath, const std::optional<std::string>& storedPath) {
    return teamImageSources({TeamImagePaths::of(localPath, storedPath)}).front();
}

TeamImagePaths TeamImagePaths::of(const std::optional<std::string>& localPath,
                                  const std::optional<std::string>& storedPath) {
    return {.local = localPath ? std::string_view(*localPath) : std::string_view(),
            .stored = storedPath ? std::string_view(*storedPath) : std::string_view()};
}

std::vector<QString> teamImageSources(const std::vector<TeamImagePaths>& images) {
    std::vector<std::string> locals(images.size());
    std::vector<bool> exists(images.size(), false);
    // Absolute paths with a plain file name, by folder; anything else is asked on its own.
    std::unordered_map<std::string, std::vector<Local>> byFolder;
    for (std::size_t i = 0; i < images.size(); ++i) {
        locals[i] = text::trim(images[i].local);
        if (locals[i].empty()) {
            continue;
        }
        const fs::path path(locals[i]);
        const fs::path name = path.filename();
        if (!path.is_absolute() || name.empty() || name == "." || name == "..") {
            exists[i] = fileExists(locals[i]);
            continue;
        }
        byFolder[path.parent_path().string()].push_back(Local{i, name.string()});
    }
    for (const auto& [folder, asked] : byFolder) {
        const Listing listing = asked.size() >= kListedFrom ? listFolder(folder, asked.size()) : Listing{};
        for (const Local& local : asked) {
            exists[local.index] = listing.listed && !listing.links.contains(local.name)
                                      ? listing.present.contains(local.name)
                                      : fileExists(locals[local.index]);
        }
    }
    std::vector<QString> sources;
    sources.reserve(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string_view chosen = exists[i] ? std::string_view(locals[i]) : images[i].stored;
        sources.push_back(QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size())));
    }
    return sources;
}

}  // namespace corvane::teams
