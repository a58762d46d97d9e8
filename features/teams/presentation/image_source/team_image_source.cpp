#include "features/teams/presentation/image_source/team_image_source.h"

#include <QFileInfo>
#include <QtGlobal>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#endif

#include "core/text/utf16.h"

namespace corvane::teams {

namespace {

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
/// (a large picture folder is cheaper to ask file by file). Listed only where the system's own
/// listing gives each entry's kind without a further look.
Listing listFolder(const std::string& folder, std::size_t asked) {
#if defined(Q_OS_UNIX)
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    Listing listing;
    const std::size_t cap = 32 * asked + 64;
    std::size_t seen = 0;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        if (++seen > cap) {
            closedir(dir);
            return {};
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        const bool followed = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        (followed ? listing.links : listing.present).emplace(name);
    }
    listing.listed = errno == 0;
    closedir(dir);
    return listing;
#else
    Q_UNUSED(folder);
    Q_UNUSED(asked);
    return {};
#endif
}

/// The folder (with its closing separator) and the file name of an absolute path to a file, or
/// nothing for any other path.
struct FolderAndName {
    std::string_view folder;
    std::string_view name;
};
std::optional<FolderAndName> splitAbsolute(std::string_view path) {
#if defined(Q_OS_UNIX)
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    const std::size_t cut = path.rfind('/');
    const std::string_view name = path.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    return FolderAndName{path.substr(0, cut + 1), name};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

/// A local copy asked about through its folder's listing.
struct Local {
    std::size_t index;
    std::string_view name;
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
    // Sized once: the folder and name views below point into these strings.
    std::vector<std::string> locals(images.size());
    std::vector<bool> exists(images.size(), false);
    std::unordered_map<std::string_view, std::vector<Local>> byFolder;
    for (std::size_t i = 0; i < images.size(); ++i) {
        locals[i] = text::trim(images[i].local);
        if (locals[i].empty()) {
            continue;
        }
        if (const std::optional<FolderAndName> split = splitAbsolute(locals[i])) {
            byFolder[split->folder].push_back(Local{i, split->name});
        } else {
            exists[i] = fileExists(locals[i]);
        }
    }
    for (const auto& [folder, asked] : byFolder) {
        const Listing listing =
            asked.size() >= kListedFrom ? listFolder(std::string(folder), asked.size()) : Listing{};
        for (const Local& local : asked) {
            const std::string name(local.name);
            exists[local.index] = listing.listed && !listing.links.contains(name)
                                      ? listing.present.contains(name)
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
