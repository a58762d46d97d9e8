/*
 * Writes small catalogs of JSON files into a temporary folder and checks what loadCatalog makes of
 * them: resolved texts, warnings and errors. Each test starts from the valid catalog that SetUp
 * writes; where it needs a fault, it overwrites the files concerned and loads again from disk.
 * Errors are matched by a part of their wording, so rewording a message in the loader means
 * changing it here too. The last test runs the generator program itself through the shell and
 * looks at its exit status and its output folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/l10n_gen/catalog_source.h"

namespace corvane::l10n::gen {
namespace {

namespace fs = std::filesystem;

// A small catalog in a folder of its own: an English template, a German file and a Brazilian overlay.
class CatalogFixture : public ::testing::Test {
protected:
    // Tests also call this in their middle to get the valid catalog back. It empties the folder
    // first, so changed files and anything the tool wrote are gone afterwards.
    void SetUp() override {
        // The running test's name is part of the folder name, so tests of this fixture that run at
        // the same time in separate processes do not overwrite each other's files.
        _folder =
            fs::temp_directory_path() /
            ("corvane-l10n-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left behind; a folder that does not exist is no
        // error for remove_all.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        // Covers the ways a class may lack a text: pt may wait for translation and borrows from
        // the template, pt_BR looks in pt first, and de has neither way out.
        write("catalog.json", R"({"template": "en", "classes": [
            {"locale": "de", "file": "de.json"}, {"locale": "en", "file": "en.json"},
            {"locale": "pt", "file": "pt.json", "awaitingTranslation": true},
            {"locale": "pt_BR", "file": "pt_BR.json", "inherits": "pt"}]})");
        // The "@" entries declare the placeholders of the key they name. matchesVs is marked as
        // the same in all languages, so the other files must leave it out.
        write("en.json", R"({"@@locale": "en", "commonUndo": "Undo",
            "tacticsCount": "{count, plural, =1{1 tactic} other{{count} tactics}}",
            "@tacticsCount": {"placeholders": {"count": "int"}},
            "matchesVs": "{home} vs {away}",
            "@matchesVs": {"placeholders": {"home": "String", "away": "String"}, "sameInAllLanguages": true}})");
        write("de.json", R"({"@@locale": "de", "commonUndo": "Rückgängig",
            "tacticsCount": "{count, plural, =1{1 Taktik} other{{count} Taktiken}}"})");
        write("pt.json", R"({"@@locale": "pt"})");
        write("pt_BR.json", R"({"@@locale": "pt_BR", "commonUndo": "Desfazer"})");
    }
    void TearDown() override { fs::remove_all(_folder); }

    void write(const std::string& name, const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a following load() or the tool reads the file.
        std::ofstream(_folder / name, std::ios::binary | std::ios::trunc) << content;
    }
    LoadResult load() { return loadCatalog((_folder / "catalog.json").string()); }

    // The load fails, and one of its errors says `expected`.
    void expectError(const std::string& expected) {
        const LoadResult result = load();
        EXPECT_FALSE(result.catalog.has_value());
        bool found = false;
        std::string all;
        for (const std::string& error : result.errors) {
            // A partial match among all errors is enough, so a file with several faults can be
            // checked with one call for each of them.
            found = found || error.find(expected) != std::string::npos;
            all += error + "\n";
        }
        EXPECT_TRUE(found) << "expected \"" << expected << "\" among:\n" << all;
    }

    fs::path _folder;
};

TEST_F(CatalogFixture, ResolvesFallbacksAndReportsWhatAwaitsTranslation) {
    const LoadResult result = load();
    // The message is built when the assertion fails; front() on an empty list would be undefined,
    // hence the check.
    ASSERT_TRUE(result.catalog.has_value()) << (result.errors.empty() ? "" : result.errors.front());
    const Catalog& catalog = *result.catalog;
    ASSERT_EQ(catalog.keys.size(), 3u);  // sorted: commonUndo, matchesVs, tacticsCount
    // The tables are indexed by the position of the key in the sorted list, so 0 is commonUndo, 1
    // is matchesVs and 2 is tacticsCount.
    EXPECT_EQ(catalog.tables.at("pt_BR")[0].source, "Desfazer");
    EXPECT_EQ(catalog.tables.at("pt_BR")[2].fromLocale, "en");  // neither pt_BR nor pt has it yet
    EXPECT_EQ(catalog.tables.at("de")[1].source, "{home} vs {away}");
    // pt gives none of the three keys, but matchesVs is shared by all languages and does not
    // count: 3 - 1 = 2.
    EXPECT_EQ(catalog.untranslated.at("pt"), 2u);
    // pt_BR lacks tacticsCount as well, yet it gets no warning of its own.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("pt: 2 keys await translation"), std::string::npos);
}

TEST_F(CatalogFixture, ABorrowedTextKeepsTheFormsOfItsOwnLanguage) {
    // Chinese has only the category other; the English form for one is never chosen there, not wrong.
    write("catalog.json", R"({"template": "en", "classes": [{"locale": "en", "file": "en.json"},
        {"locale": "zh", "file": "zh.json", "awaitingTranslation": true}]})");
    write("en.json", R"({"@@locale": "en", "teamsStatTeam": "{count, plural, one{Team} other{Teams}}",
        "@teamsStatTeam": {"placeholders": {"count": "int"}}})");
    write("zh.json", R"({"@@locale": "zh"})");
    // zh.json has no text here, so the English one with its form 'one' stands in and is accepted.
    EXPECT_TRUE(load().catalog.has_value());
    // The same form in a text that zh gives itself is judged by the Chinese rules and refused.
    write("zh.json", R"({"@@locale": "zh", "teamsStatTeam": "{count, plural, one{球队} other{球队}}"})");
    expectError("'one' does not occur in the language zh");
}

TEST_F(CatalogFixture, RefusesAKeyMissingWhereThereIsNoFallback) {
    // matchesVs is absent too, but that is right for a shared text; the missing tacticsCount is
    // the fault.
    write("de.json", R"({"@@locale": "de", "commonUndo": "Rückgängig"})");
    expectError("de.json: tacticsCount is missing, and de has no fallback for it");
}

TEST_F(CatalogFixture, RefusesSyntaxErrorsUnknownPlaceholdersAndMissingForms) {
    // In order: the brace that closes the plural is missing, a placeholder is not declared in the
    // template, 'other' is absent, and 'few' is a category that German does not have.
    const std::pair<const char*, const char*> cases[] = {
        {"{count, plural, =1{1 Taktik} other{{count} Taktiken}", "syntax error"},
        {"{count, plural, =1{1 Taktik} other{{anzahl} Taktiken}}", "unknown placeholder {anzahl}"},
        {"{count, plural, =1{1 Taktik} one{{count} Taktik}}", "lacks its required 'other' form"},
        {"{count, plural, few{{count} Taktiken} other{{count} Taktiken}}",
         "'few' does not occur in the language de"},
    };
    for (const auto& [message, error] : cases) {
        // dump() turns the message into a quoted and escaped JSON string, so the file stays valid
        // JSON and the fault lies in the message syntax.
        write("de.json", std::string(R"({"@@locale": "de", "commonUndo": "Rückgängig", "tacticsCount": )") +
                             nlohmann::json(message).dump() + "}");
        expectError(error);
    }
}

TEST_F(CatalogFixture, RefusesFaultsOfTheTemplateAndTheFiles) {
    // Three faults in one file: {what} has no declaration, "number" is not an accepted type, and
    // @ghost has no key. Finding all three shows that the loader collects errors and does not stop
    // at the first.
    write("en.json", R"({"@@locale": "en", "commonUndo": "Undo {what}", "tacticsCount": "{count} tactics",
        "@tacticsCount": {"placeholders": {"count": "number"}}, "matchesVs": "{home} vs {away}",
        "@matchesVs": {"placeholders": {"home": "String", "away": "String"}}, "@ghost": {}})");
    expectError("commonUndo: unknown placeholder {what}");
    expectError("the placeholder \"count\" needs a name and the type");
    expectError("@ghost describes a key that does not exist");

    // A parsed JSON object holds one value for each key, so a repetition has to be noticed during
    // parsing.
    write("en.json", R"({"@@locale": "en", "commonUndo": "Undo", "commonUndo": "Again"})");
    expectError("the key \"commonUndo\" is given twice");

    // Brings back the valid en.json; the German faults below are judged against it.
    SetUp();
    write("de.json",
          R"({"@@locale": "de", "commonUndo": "x", "tacticsCount": "{count} x", "commonRedo": "y"})");
    expectError("commonRedo: the template language has no such key");

    write(
        "de.json",
        R"({"@@locale": "de", "commonUndo": "x", "tacticsCount": "{count} x", "matchesVs": "{home} gegen {away}"})");
    expectError("matchesVs is the same in every language");

    // The locale inside the file has to agree with the one the manifest gives for that file.
    write("de.json", R"({"@@locale": "fr", "commonUndo": "x", "tacticsCount": "{count} x"})");
    expectError("\"@@locale\" must be \"de\"");

    write("de.json",
          R"({"@@locale": "de", "commonUndo": "x", "tacticsCount": "{count} x", "@commonUndo": {}})");
    expectError("only the template language describes its keys");
}

TEST_F(CatalogFixture, TheToolFailsTheBuildOnAFault) {
    write("de.json", R"({"@@locale": "de", "commonUndo": "x", "tacticsCount": "{count, plural, one{x}}"})");
    const fs::path out = _folder / "out";
    // Both output streams go to a log in the test folder, so the expected error text does not
    // clutter the test output.
    const std::string command = std::string(CORVANE_L10N_GENERATOR) + " --manifest " +
                                (_folder / "catalog.json").string() + " --cpp " + out.string() + " > " +
                                (_folder / "log.txt").string() + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    // A failed run must leave no header behind, or a later compile step could pick it up.
    EXPECT_FALSE(fs::exists(out / "app_localizations.h"));

    // Also removes the output folder and the log, so the header found below can come from the
    // second run alone.
    SetUp();
    const std::string good = std::string(CORVANE_L10N_GENERATOR) + " --manifest " +
                             (_folder / "catalog.json").string() + " --cpp " + out.string() + " > " +
                             (_folder / "log.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(good.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "app_localizations.h"));
}

}  // namespace
}  // namespace corvane::l10n::gen
