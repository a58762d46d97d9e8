/*
 * Turns one exception into two texts: the described one is logged first, so it is kept even if
 * building or showing the localized toast throws.
 */
#include "features/tactics/presentation/editor/action_failure_reporter.h"

#include <QDebug>

#include "core/errors/error_text.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

void ActionFailureReporter::report(const std::exception_ptr& error, const AppLocalizations& l) const {
    qWarning().noquote() << "An editor action failed:" << QString::fromStdString(describeError(error));
    if (_toast) {
        _toast(CatalogLabels::actionError(l, error));
    }
}

}  // namespace corvane::tactics
