/*
 * Hands the foundation's types to a type registry one by one, each under a text name. The function
 * holds no state and makes no decisions: its sole effect is on the registry passed in. The actions
 * and ScenesMaster go in under names that include their namespace, the rest under the bare class
 * name. Which fields and methods a type exposes is not settled here; the actions, for example,
 * state that in their own static Describe. Adding a type takes the include of its header above and
 * one line below.
 */
#include "app/foundation/FoundationTypes.h"

#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/actions/DelayedActions.h"
#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/analytics/AnalyticsMaster.h"
#include "app/foundation/dialogs/AndroidBackButtonClick.h"
#include "app/foundation/dialogs/AndroidQuitAppMaster.h"
#include "app/foundation/dialogs/BusyIndicator.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/forms/SmartForm.h"
#include "app/foundation/forms/SmartInputField.h"
#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/forms/SmartToggleEffects.h"
#include "app/foundation/forms/ToggleDecorators.h"
#include "app/foundation/forms/ValidationRules.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/gate/ParenalGateResultDigits.h"
#include "app/foundation/gate/ShareAppMaster.h"
#include "app/foundation/layout/LayoutHelpers.h"
#include "app/foundation/push/PushNotificationsMaster.h"
#include "app/foundation/settings/AppLanguageSelectionView.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/ContentLanguageSelectionView.h"
#include "app/foundation/settings/DebugModeSecretButton.h"
#include "app/foundation/settings/DefaultChoiceButtons.h"
#include "app/foundation/settings/DialectTag.h"
#include "app/foundation/settings/MusicSwitchMessage.h"
#include "app/foundation/settings/SettingsMenu.h"
#include "app/foundation/sounds/AudioTag.h"
#include "app/foundation/sounds/MenuBGMMaster.h"
#include "app/foundation/sounds/PlaySFX.h"
#include "app/foundation/sounds/RandomAudioLoop.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/startup/DisableSimulateMouseAsTouch.h"
#include "app/foundation/startup/EngineSplashStarter.h"
#include "app/foundation/startup/IntroVideoPlayer.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/startup/LandingPage_Authuntication.h"
#include "app/foundation/startup/LoadScene.h"
#include "app/foundation/startup/OSBased.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/startup/SetSleepMode.h"
#include "app/foundation/startup/StartupOptimizer.h"
#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "app/foundation/text/LocalizedArabicText.h"
#include "app/foundation/text/LocalizedChildReverse.h"
#include "app/foundation/text/LocalizedComponent.h"
#include "app/foundation/text/LocalizedDirectionComponent.h"
#include "app/foundation/text/LocalizedFlipImage.h"
#include "app/foundation/text/LocalizedRectAlignment.h"
#include "app/foundation/text/LocalizedTextColor.h"
#include "app/foundation/text/LocalizedTextDirection.h"
#include "app/foundation/text/LocalizedTextDirectionEvent.h"
#include "app/foundation/text/TabTextLocalizer.h"
#include "app/foundation/text/UIArabic.h"
#include "platform/core/Types.h"

namespace app::foundation {

// Borrows the registry for the length of the call and returns nothing. No line is conditional, so
// the same list goes in on every call, whatever the registry held before. Leaving a type out
// breaks no build, because the class compiles without being listed; it is simply not among the
// names this function supplies.
void RegisterTypes(platform::TypeRegistry& registry) {
    // Each line states the type twice: as a template argument, which the compiler checks, and as a
    // literal, which it does not compare with the first. Renaming a class therefore leaves its old
    // text name in place until the literal is edited too. This class is also abstract, since
    // CallFunc_Internal is pure virtual, so no object of exactly this type can be created from its
    // name.
    registry.Register<Velmoro::Engine::Ver15::CallableFunc>("Velmoro::Engine::Ver15::CallableFunc");
    // Abstract as well: it adds FuncName and the Send helper but leaves CallFunc_Internal to the
    // senders below.
    registry.Register<Velmoro::Engine::Ver15::CallableNamedFunc>("Velmoro::Engine::Ver15::CallableNamedFunc");
    registry.Register<Velmoro::Engine::Ver15::Func>("Velmoro::Engine::Ver15::Func");
    // Its Describe inherits from ParamFunc<bool, true>, a template instance with no line of its
    // own in this list. The int, float and string senders below are built the same way: a small
    // named class over the template, which gives the registry a plain name to use.
    registry.Register<Velmoro::Engine::Ver15::BoolFunc>("Velmoro::Engine::Ver15::BoolFunc");
    registry.Register<Velmoro::Engine::Ver15::IntFunc>("Velmoro::Engine::Ver15::IntFunc");
    registry.Register<Velmoro::Engine::Ver15::FloatFunc>("Velmoro::Engine::Ver15::FloatFunc");
    registry.Register<Velmoro::Engine::Ver15::StringFunc>("Velmoro::Engine::Ver15::StringFunc");
    registry.Register<Velmoro::Engine::Ver15::SetActiveFunc>("Velmoro::Engine::Ver15::SetActiveFunc");
    registry.Register<Velmoro::Engine::Ver15::SetLocalScaleFunc>("Velmoro::Engine::Ver15::SetLocalScaleFunc");
    registry.Register<Velmoro::Engine::Ver15::SetSprite>("Velmoro::Engine::Ver15::SetSprite");
    registry.Register<Velmoro::Engine::Ver15::SetRendererColor>("Velmoro::Engine::Ver15::SetRendererColor");
    registry.Register<Velmoro::Engine::Ver15::SetText>("Velmoro::Engine::Ver15::SetText");
    registry.Register<Velmoro::Engine::Ver15::SetMixerSnapshotFunc>("Velmoro::Engine::Ver15::SetMixerSnapshotFunc");
    registry.Register<Velmoro::Engine::Ver15::SetAnimationTrigger>("Velmoro::Engine::Ver15::SetAnimationTrigger");
    registry.Register<Velmoro::Engine::Ver15::SetAnimationInt>("Velmoro::Engine::Ver15::SetAnimationInt");
    registry.Register<Velmoro::Engine::Ver15::SetAnimationBool>("Velmoro::Engine::Ver15::SetAnimationBool");
    registry.Register<Velmoro::Engine::Ver15::PlayAnimation>("Velmoro::Engine::Ver15::PlayAnimation");
    registry.Register<Velmoro::Engine::Ver15::PlayAudio>("Velmoro::Engine::Ver15::PlayAudio");
    registry.Register<Velmoro::Engine::Ver15::PlayRandomClip>("Velmoro::Engine::Ver15::PlayRandomClip");
    // Not an action: it derives from Component directly and fills the clip list of the
    // PlayRandomClip on the same object, so it has no CallFunc to call.
    registry.Register<Velmoro::Engine::Ver15::PlayRandomClipLanguageBased>(
        "Velmoro::Engine::Ver15::PlayRandomClipLanguageBased");
    registry.Register<Velmoro::Engine::Ver15::SkeletonChangeSkin>("Velmoro::Engine::Ver15::SkeletonChangeSkin");
    registry.Register<Velmoro::Engine::Ver15::SkeletonChangeAnimation>(
        "Velmoro::Engine::Ver15::SkeletonChangeAnimation");
    registry.Register<Velmoro::Engine::Ver15::FireEventDelay>("Velmoro::Engine::Ver15::FireEventDelay");
    // The record that MultiDelay keeps in its Delays list: one wait in Delay and, in CallFuncs,
    // the actions to run after it.
    registry.Register<Velmoro::Engine::Ver15::DelayedCallableFunc>("Velmoro::Engine::Ver15::DelayedCallableFunc");
    registry.Register<Velmoro::Engine::Ver15::MultiDelay>("Velmoro::Engine::Ver15::MultiDelay");
    // From here the names are mostly unqualified. Such a name is looked up in app::foundation
    // first and then in the global namespace, where LocalizedArabicRichText, for one, is declared.
    // A class of the same name declared in app::foundation would be picked instead, with the
    // literal unchanged and no error.
    registry.Register<Analytics>("Analytics");
    registry.Register<AnalyticsMaster>("AnalyticsMaster");
    registry.Register<AndroidBackButtonClick>("AndroidBackButtonClick");
    registry.Register<AndroidQuitAppMaster>("AndroidQuitAppMaster");
    registry.Register<BusyIndicator>("BusyIndicator");
    registry.Register<LoadingBar>("LoadingBar");
    registry.Register<LocalizedPopupDialog>("LocalizedPopupDialog");
    registry.Register<PopupDialog>("PopupDialog");
    registry.Register<Toast>("Toast");
    // Its header sits in the settings folder, though it is listed here right after the dialogs.
    registry.Register<MusicSwitchMessage>("MusicSwitchMessage");
    registry.Register<SmartForm>("SmartForm");
    registry.Register<SmartInputField>("SmartInputField");
    registry.Register<SmartToggleGroup>("SmartToggleGroup");
    registry.Register<SmartToggleItem>("SmartToggleItem");
    // The underscore belongs to the class name, here and in later entries such as Rule_Length, so
    // the literal has to carry it too.
    registry.Register<SmartItemEffect_GraphicColor>("SmartItemEffect_GraphicColor");
    registry.Register<SmartItemEffect_TextFont>("SmartItemEffect_TextFont");
    registry.Register<SmartItemEffect_WidthHeight>("SmartItemEffect_WidthHeight");
    registry.Register<SmartGroupEffect_FollowPosition>("SmartGroupEffect_FollowPosition");
    registry.Register<ToggleCheckbox>("ToggleCheckbox");
    registry.Register<ToggleGroupLabelColor>("ToggleGroupLabelColor");
    registry.Register<ToggleSwitch>("ToggleSwitch");
    registry.Register<Rule_Length>("Rule_Length");
    registry.Register<Rule_Mandatory>("Rule_Mandatory");
    registry.Register<Rule_MatchOtherField>("Rule_MatchOtherField");
    // The literal follows the class's own spelling letter for letter, as it does for
    // ParenalGateResultDigits, JournayLandingMaster and LandingPage_Authuntication. Anything that
    // asks for the type by text has to use exactly these letters.
    registry.Register<ParenalGateMaster>("ParenalGateMaster");
    registry.Register<ParenalGateResultDigits>("ParenalGateResultDigits");
    registry.Register<ShareAppMaster>("ShareAppMaster");
    // The layout folder contributes a single include, LayoutHelpers.h, and the types from here to
    // AutoDestructShuriken have no headers named after them above.
    registry.Register<AspectRatioBasedChildren>("AspectRatioBasedChildren");
    registry.Register<SyncScrollRects>("SyncScrollRects");
    registry.Register<SyncScrollRectsMaster>("SyncScrollRectsMaster");
    registry.Register<HorizontalScrollSnapAutoScroll>("HorizontalScrollSnapAutoScroll");
    registry.Register<HorizontalScrollSnapShowOnPage>("HorizontalScrollSnapShowOnPage");
    registry.Register<parallexScroller>("parallexScroller");
    registry.Register<ImageAdjustWidthFullScreenSize>("ImageAdjustWidthFullScreenSize");
    registry.Register<AssignMainCameraAsCanvasCamaera>("AssignMainCameraAsCanvasCamaera");
    registry.Register<RelativePosition>("RelativePosition");
    registry.Register<AgesList>("AgesList");
    registry.Register<RotationLoop>("RotationLoop");
    registry.Register<BoundedCameraDrag>("BoundedCameraDrag");
    registry.Register<SetParticlesRendererMaterial>("SetParticlesRendererMaterial");
    registry.Register<AutoDestructShuriken>("AutoDestructShuriken");
    // No include bears this type's name; the push folder's one header above is
    // PushNotificationsMaster.h.
    registry.Register<PushNotificationSubscriptionBtn>("PushNotificationSubscriptionBtn");
    registry.Register<ContentLanguageMaster>("ContentLanguageMaster");
    registry.Register<ContentLanguageSelectionView>("ContentLanguageSelectionView");
    registry.Register<DebugModeSecretButton>("DebugModeSecretButton");
    registry.Register<SetDefaultDialectButton>("SetDefaultDialectButton");
    registry.Register<SetDefaultAgeButton>("SetDefaultAgeButton");
    registry.Register<SetDefaultDialectMenu>("SetDefaultDialectMenu");
    registry.Register<SetDefaultAgeMenu>("SetDefaultAgeMenu");
    registry.Register<DialectTag>("DialectTag");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<SettingsPage>("SettingsPage");
    registry.Register<SettingsMenuButton>("SettingsMenuButton");
    registry.Register<SettingsRootMaster>("SettingsRootMaster");
    registry.Register<SettingsMainMenu>("SettingsMainMenu");
    registry.Register<AudioTag>("AudioTag");
    registry.Register<MenuBGMMaster>("MenuBGMMaster");
    registry.Register<PlaySFX>("PlaySFX");
    registry.Register<RandomAudioLoop>("RandomAudioLoop");
    registry.Register<SFXMaster>("SFXMaster");
    registry.Register<DisableSimulateMouseAsTouch>("DisableSimulateMouseAsTouch");
    registry.Register<EngineSplashStarter>("EngineSplashStarter");
    registry.Register<IntroVideoPlayer>("IntroVideoPlayer");
    registry.Register<JournayLandingMaster>("JournayLandingMaster");
    registry.Register<LandingPage_Authuntication>("LandingPage_Authuntication");
    registry.Register<LoadScene>("LoadScene");
    registry.Register<OSBased>("OSBased");
    // Lives one namespace higher than the actions, in Velmoro::Engine without Ver15, and the
    // literal mirrors that. Copying the prefix of the action lines would not name this class.
    registry.Register<Velmoro::Engine::ScenesMaster>("Velmoro::Engine::ScenesMaster");
    registry.Register<SetSleepMode>("SetSleepMode");
    registry.Register<StartupOptimizer>("StartupOptimizer");
    // Another type with a settings header, listed after the startup types instead of beside
    // ContentLanguageSelectionView.
    registry.Register<AppLanguageSelectionView>("AppLanguageSelectionView");
    // SetText finds its labels through this class's static PlainLabelOf and RichLabelOf. Those are
    // direct C++ calls and do not depend on this entry.
    registry.Register<ArabicText>("ArabicText");
    // In its header this is a plain class with a static FixText, no base class and no Describe, so
    // being in this list does not by itself make a type a component with fields to fill in.
    registry.Register<LocalizedArabicRichText>("LocalizedArabicRichText");
    registry.Register<LocalizedArabicText>("LocalizedArabicText");
    registry.Register<LocalizedChildReverse>("LocalizedChildReverse");
    registry.Register<LocalizedComponent>("LocalizedComponent");
    registry.Register<LocalizedDirectionComponent>("LocalizedDirectionComponent");
    registry.Register<LocalizedFlipImage>("LocalizedFlipImage");
    registry.Register<LocalizedRectAlignment>("LocalizedRectAlignment");
    registry.Register<LocalizedTextColor>("LocalizedTextColor");
    registry.Register<LocalizedTextDirection>("LocalizedTextDirection");
    registry.Register<LocalizedTextDirectionEvent>("LocalizedTextDirectionEvent");
    registry.Register<TabTextLocalizer>("TabTextLocalizer");
    registry.Register<UIArabic>("UIArabic");
}

} // namespace app::foundation
