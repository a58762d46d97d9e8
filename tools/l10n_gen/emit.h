#pragma once

// The generated sources: the typed catalog (one accessor per key, one class per locale and the
// constant tables) and the QML-facing object with one property or invokable per key.
#include <string>

#include "tools/l10n_gen/catalog_source.h"

namespace corvane::l10n::gen {

std::string emitCatalogHeader(const Catalog& catalog);
std::string emitCatalogSource(const Catalog& catalog);
std::string emitQmlHeader(const Catalog& catalog);
std::string emitQmlSource(const Catalog& catalog);

/// `text` as a C++ string literal (UTF-8 kept as it is, quotes, backslashes and controls escaped).
std::string cppLiteral(const std::string& text);

}  // namespace corvane::l10n::gen
