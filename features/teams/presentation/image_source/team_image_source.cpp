#include "features/teams/presentation/image_source/team_image_source.h"

#include <QFileInfo>

#include "core/text/utf16.h"

namespace corvane::teams {

QString teamImageSource(const std::optional<std::string>& localPath, const std::optional<std::string>& storedPath) {
    const std::string local = text::trim(localPath.value_or(""));
    if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
        return QString::fromStdString(local);
    }
    return QString::fromStdString(storedPath.value_or(""));
}

}  // namespace corvane::teams
