// The catalog generator: reads the catalog's data files and writes the typed C++ catalog (--cpp) or
// its QML-facing object (--qml). Any fault of the data fails the run, and with it the build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/l10n_gen/catalog_source.h"
#include "tools/l10n_gen/emit.h"

namespace {

// Replaces the file at `path`, creating its folders first. The result is the stream's state after
// the write, so a file that could not be opened also comes back as false.
bool writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\n" as a single byte on Windows too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

int usage() {
    std::cerr
        << "usage: corvane_l10n_gen --manifest <catalog.json> (--cpp <folder> | --qml <folder> | --check)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest;
    std::string cppFolder;
    std::string qmlFolder;
    bool checkOnly = false;
    // An option that needs a value matches only if another argument follows, so a trailing "--cpp"
    // ends in usage(). The inner ++i consumes the value, and a repeated option keeps its last one.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check") {
            checkOnly = true;
        } else if (i + 1 < argc && argument == "--manifest") {
            manifest = argv[++i];
        } else if (i + 1 < argc && argument == "--cpp") {
            cppFolder = argv[++i];
        } else if (i + 1 < argc && argument == "--qml") {
            qmlFolder = argv[++i];
        } else {
            return usage();
        }
    }
    // --check only lifts the need for an output folder; given together with --cpp or --qml, the
    // files are still written.
    if (manifest.empty() || (cppFolder.empty() && qmlFolder.empty() && !checkOnly)) {
        return usage();
    }
    const auto result = corvane::l10n::gen::loadCatalog(manifest);
    for (const std::string& error : result.errors) {
        std::cerr << "error: " << error << "\n";
    }
    // The missing catalog decides the failure, not the list of errors. Exit code 1 stands for bad
    // data or a failed write, 2 for a wrong command line.
    if (!result.catalog) {
        std::cerr << "error: the text catalog has " << result.errors.size() << " fault(s)\n";
        return 1;
    }
    // Both runs read the same data; only the C++ run reports what still awaits translation.
    if (!cppFolder.empty()) {
        for (const std::string& warning : result.warnings) {
            std::cout << "note: " << warning << "\n";
        }
    }
    using namespace corvane::l10n::gen;
    const std::filesystem::path cpp(cppFolder);
    const std::filesystem::path qml(qmlFolder);
    bool written = true;
    if (!cppFolder.empty()) {
        // `written` stands last in the && so that writeFile runs even after an earlier failure: if
        // the header fails, the tables are still attempted and the result stays false.
        written = writeFile(cpp / "app_localizations.h", emitCatalogHeader(*result.catalog)) && written;
        written =
            writeFile(cpp / "app_localizations_tables.cpp", emitCatalogSource(*result.catalog)) && written;
    }
    if (!qmlFolder.empty()) {
        written = writeFile(qml / "app_strings.h", emitQmlHeader(*result.catalog)) && written;
        written = writeFile(qml / "app_strings.cpp", emitQmlSource(*result.catalog)) && written;
    }
    if (!written) {
        std::cerr << "error: the generated sources could not be written\n";
        return 1;
    }
    return 0;
}
