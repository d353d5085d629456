/*
 * Creates a dialog from a resource template, wires its buttons during Awake, then lets the caller
 * fill it through chained setters. Buttons and the back key all end in Close, which marks the
 * dialog and asks for its object to be destroyed. When creation fails, a shared empty dialog takes
 * its place so that the chain still runs.
 */
#include "app/foundation/dialogs/PopupDialog.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"

PopupDialog& PopupDialog::EmptyDialog() {
    // Never on any object: its handles stay empty, so every setter passes over it.
    static PopupDialog empty;
    empty.empty_ = true;
    return empty;
}

platform::Object* PopupDialog::CreateFromTemplate(const std::string& templateName) {
    std::shared_ptr<platform::Prefab> prefab = platform::Prefab::FromResources(templateName);
    if (!prefab) {
        platform::Log::Error("No dialog template named '" + templateName + "' in the app's resources");
        return nullptr;
    }
    platform::Object* instance = prefab->Instantiate(nullptr, true);
    if (!instance) platform::Log::Error("The dialog template '" + templateName + "' could not be created");
    return instance;
}

PopupDialog& PopupDialog::ShowDialog(const std::string& text, const std::string& templateName) {
    platform::Object* instance = CreateFromTemplate(templateName);
    if (!instance) return EmptyDialog();
    auto* dialog = instance->GetComponent<PopupDialog>();
    if (!dialog) {
        platform::Log::Error("The template '" + templateName + "' holds no dialog");
        // The instance is already in the scene by now; left there, it would have no PopupDialog to
        // close it.
        platform::Object::Destroy(instance);
        return EmptyDialog();
    }
    return dialog->SetText(text);
}

PopupDialog& PopupDialog::ShowErrorDialog() { return ShowDialog("حدث خطأ ما", "PopupDialog_Error"); }

void PopupDialog::Awake() { CreationSetup(); }

void PopupDialog::CreationSetup() {
    // This runs before any setter, so the closing listener is added ahead of the caller's action.
    // An action can therefore already see IsClosing as true.
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(); });
    for (platform::ui::Button* button : {RightBtn.Get(), LeftBtn.Get()}) {
        if (!button) continue;
        button->onClick.AddListener([this] { Close(); });
        button->gameObject().SetActive(false);
    }
}

void PopupDialog::Update() {
    // Every open dialog sees the same press: one press closes them all.
    if (platform::Input::BackKeyDown()) Close();
}

void PopupDialog::Close() {
    // The empty dialog is a static on no object, so it has no gameObject to destroy.
    if (empty_) return;
    closing_ = true;
    platform::Object::Destroy(&gameObject());
}

PopupDialog& PopupDialog::SetText(const std::string& text) {
    if (DialogText) DialogText->SetText(text);
    return *this;
}

// Reveals a button that CreationSetup hid. A null label keeps the template's caption, and an empty
// action leaves a button that only closes. Actions add up: setting the same button twice adds the
// second action beside the first.
PopupDialog& PopupDialog::SetButton(platform::ui::Button* button, const std::string* label, Action action) {
    if (!button) return *this;
    if (action) button->onClick.AddListener(std::move(action));
    // The search includes inactive children, since the button is still hidden at this point.
    if (label)
        if (auto* caption = button->GetComponentInChildren<ArabicText>(true)) caption->SetText(*label);
    button->gameObject().SetActive(true);
    return *this;
}

PopupDialog& PopupDialog::SetFirstButton(const std::string& label, Action action) {
    return SetButton(LeftBtn.Get(), &label, std::move(action));
}

PopupDialog& PopupDialog::SetFirstButton(Action action) { return SetButton(LeftBtn.Get(), nullptr, std::move(action)); }

PopupDialog& PopupDialog::SetSecondButton(const std::string& label, Action action) {
    return SetButton(RightBtn.Get(), &label, std::move(action));
}

PopupDialog& PopupDialog::HideCloseButton() {
    if (CloseBtn) CloseBtn->gameObject().SetActive(false);
    return *this;
}
