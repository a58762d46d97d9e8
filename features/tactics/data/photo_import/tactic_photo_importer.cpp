#include "features/tactics/data/photo_import/tactic_photo_importer.h"

#include "core/errors/coded_error.h"

namespace corvane::tactics {

QFuture<std::string> TacticPhotoImporter::create(const TacticPhotoImportRequest&, const PhotoScene&) const {
    return QtFuture::makeExceptionalFuture<std::string>(
        std::make_exception_ptr(CodedError("invalid_analysis")));
}

const Provider<TacticPhotoImporter> tacticPhotoImporterProvider(
    "tacticPhotoImporterProvider", [](ProviderRef& ref) {
        return std::make_shared<TacticPhotoImporter>(ref.watch(appDatabaseProvider),
                                                     ref.watch(mutationWriterProvider));
    });

}  // namespace corvane::tactics
