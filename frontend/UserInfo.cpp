/*
 * Sets the name and picture once at start and rewrites the balance text every frame.
 */
#include "frontend/UserInfo.h"

#include "frontend/Check_Achievements.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

PR_COMPONENT(UserInfo) {
    t.field("profileIMG", &UserInfo::profileIMG);
    t.field("HomeusernameTxt", &UserInfo::HomeusernameTxt);
    t.field("TotalScore", &UserInfo::TotalScore);
    t.field("profileSP", &UserInfo::profileSP);
}

void UserInfo::start() {
    // The strip always greets the player by the default name, whatever is stored.
    if (auto* name = HomeusernameTxt.get()) name->text = Check_Achievements::kDefaultName;
    if (auto* picture = profileIMG.get()) picture->sprite = profileSP;
}

// Reads the wallet each frame instead of being told of changes, so coins added or spent elsewhere
// appear without a call to this class.
void UserInfo::update() {
    if (auto* t = TotalScore.get()) t->text = std::to_string(PlayerPrefHelper::getGameMoney());
}
