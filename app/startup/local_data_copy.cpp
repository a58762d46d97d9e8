/*
 * Builds the texts for a failed open of the database and for an older file that was kept aside.
 * The two parts are filled independently from the startup data, and a part that does not apply
 * keeps its flag false and its strings empty. A table pairs each cause with a catalog method and
 * an English sentence, and one helper picks between them.
 */
#include "app/startup/local_data_copy.h"

#include "l10n/app_localizations.h"

namespace corvane {

namespace {

using L = AppLocalizations;
using Failure = db::DatabaseFailure;

// `text` points to a catalog method instead of holding its result, so the table can be a
// compile-time constant and the language is chosen at each call.
struct CauseTexts {
    Failure failure;
    std::string_view (L::*text)() const;
    const char* english;
};

constexpr const char* kNoPermission =
    "Corvane is not allowed to open or change the database file or its folder. Give it access again, "
    "then try again.";

// A file the system refuses to open and one it opens but refuses to change ask the same of the
// coach: give the access back.
constexpr CauseTexts kCauses[] = {
    {Failure::damaged, &L::dataFailureDamaged,
     "The database file is damaged, so Corvane cannot read your library. It has been left as it is: "
     "restore it from a backup, or move it away to start with an empty library."},
    {Failure::notADatabase, &L::dataFailureNotADatabase,
     "The file where Corvane keeps your library is not a database. It has been left as it is: move it "
     "away to start with an empty library."},
    {Failure::locked, &L::dataFailureLocked,
     "Another program is using the database file. Close that program, then try again."},
    {Failure::cannotOpen, &L::dataFailureNoPermission, kNoPermission},
    {Failure::readOnly, &L::dataFailureNoPermission, kNoPermission},
    {Failure::diskFull, &L::dataFailureDiskFull,
     "The device’s storage is full, so Corvane cannot open your library. Free some space, then try again."},
    {Failure::other, &L::dataFailureOther,
     "Corvane could not open the database file. It has been left as it is. Try again, or restart the "
     "device."},
};

// Calls the method only when there is a catalog, and copies the text so that the caller owns it.
std::string textOf(const L* catalog, std::string_view (L::*text)() const, const char* english) {
    return catalog != nullptr ? std::string((catalog->*text)()) : std::string(english);
}

}  // namespace

LocalDataCopy localDataCopy(const StartupData& data, const AppLocalizations* l) {
    LocalDataCopy copy;
    copy.failed = data.failure.has_value();
    if (data.failure) {
        // Starts from the last row, so a cause without a row of its own gets the general message.
        // `Failure::other` therefore has to stay last in the table.
        const CauseTexts* cause = &kCauses[std::size(kCauses) - 1];
        for (const CauseTexts& entry : kCauses) {
            // Two causes may share a text: `readOnly` matches its own row, yet shows the same
            // words as `cannotOpen`.
            if (entry.failure == *data.failure) {
                cause = &entry;
                break;
            }
        }
        copy.failureTitle = textOf(l, &L::dataOpenFailedTitle, "Your library could not be opened");
        copy.failureMessage = textOf(l, cause->text, cause->english);
        copy.fileLabel = textOf(l, &L::dataFileLabel, "Database file");
        copy.retryLabel = textOf(l, &L::commonTryAgain, "Try again");
    }
    copy.keptAside = data.keptAsideCopy.has_value();
    if (data.keptAsideCopy) {
        copy.keptAsideTitle = textOf(l, &L::dataKeptAsideTitle, "Older data kept aside");
        copy.keptAsideMessage = textOf(
            l, &L::dataKeptAsideMessage,
            "Your library was saved by an older version of Corvane that cannot be brought up to date, so "
            "Corvane starts with an empty library. The older data was kept, unchanged, in this file:");
        // The path is passed on as it is, apart from the message, whose English text ends in a
        // colon to lead into it.
        copy.keptAsidePath = *data.keptAsideCopy;
        copy.okLabel = textOf(l, &L::commonOk, "OK");
    }
    return copy;
}

}  // namespace corvane
