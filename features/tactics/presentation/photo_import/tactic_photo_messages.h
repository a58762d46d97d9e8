#pragma once

// What the photo screen tells the coach: the code of a failure and its message, and the checklist of
// what still stops the tactic from being created.
#include <exception>
#include <string>
#include <vector>

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

struct PhotoScene;
class PhotoImportReview;

/// A backend function's body "error", a coded failure's message, else "" (network, time-out, …).
std::string tacticPhotoFailureCode(const std::exception_ptr& failure);

/// The message of a failed analysis (`creating` false) or creation, by code.
std::string tacticPhotoMessage(const AppLocalizations& l, const std::string& code, bool creating);

/// "P" and the player's position in the scene, counted from 1, included or not.
std::string photoPlayerNumber(const PhotoScene& scene, const std::string& playerId);

struct TacticPhotoChecklist {
    /// Each open issue's text, in the order they are checked.
    std::vector<std::string> issues;
    /// No issue and no camera fit running.
    bool ready = false;
};

struct TacticPhotoChecklistInput {
    const PhotoScene& scene;
    const PhotoImportReview& review;
    /// The name field's text as typed.
    std::string name;
    bool checkingCamera = false;
    bool hasCamera = false;
    bool workspaceAllowed = false;
};

TacticPhotoChecklist tacticPhotoChecklist(const AppLocalizations& l, const TacticPhotoChecklistInput& input);

}  // namespace corvane::tactics
