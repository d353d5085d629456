/*
 * Sends requests to show or hide the busy overlay to the installed hook, or to LoadingBar when
 * that hook is unset.
 */
#include "app/foundation/startup/FoundationSeams.h"

#include "app/foundation/dialogs/LoadingBar.h"

void FoundationSeams::LoadingBarShow() {
    if (Current().ShowLoadingBar) Current().ShowLoadingBar();
    else LoadingBar::Show();
}

void FoundationSeams::LoadingBarHide() {
    if (Current().HideLoadingBar) Current().HideLoadingBar();
    else LoadingBar::Hide();
}
