#include "features/tactics/data/photo_import/tactic_photo.h"

#include <QtConcurrent>

#include "core/errors/coded_error.h"

namespace corvane::tactics {

QFuture<TacticPhoto> prepareTacticPhoto(QByteArray bytes) {
    return QtConcurrent::run([bytes] { return prepareTacticPhotoNow(bytes); });
}

TacticPhoto prepareTacticPhotoNow(const QByteArray&) {
    throw CodedError("image_not_supported");
}

}  // namespace corvane::tactics
