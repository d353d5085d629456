#pragma once
// A modal dialog made from a template of the app's resources: a message and up to two buttons set
// by chained calls. Every button, and the back key, closes it; a button's own action runs after
// the close was asked for, and the dialog goes at the end of that frame, so the action may still
// use it.
#include "app/foundation/text/ArabicText.h"
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"

#include <functional>
#include <string>

class PopupDialog : public platform::Component {
public:
    using Action = std::function<void()>;

    platform::Handle<platform::ui::Button> CloseBtn;
    platform::Handle<platform::ui::Button> LeftBtn;
    platform::Handle<platform::ui::Button> RightBtn;
    platform::Handle<ArabicText> DialogText;

    // Creates the named template at the top of the current scene and sets its text. An unknown
    // template, or one without a dialog, is logged and gives an empty dialog whose setters do
    // nothing.
    static PopupDialog& ShowDialog(const std::string& text, const std::string& templateName);
    // The generic error dialog.
    static PopupDialog& ShowErrorDialog();

    PopupDialog& SetText(const std::string& text);
    PopupDialog& SetFirstButton(const std::string& label, Action action);
    PopupDialog& SetFirstButton(Action action);
    PopupDialog& SetSecondButton(const std::string& label, Action action);
    PopupDialog& HideCloseButton();

    // Asks for the dialog's object to go at the end of the frame.
    void Close();
    // A close was asked for in this frame (the object goes at its end).
    bool IsClosing() const { return closing_; }
    // Whether this is a real dialog (the empty one stands for a template that failed).
    bool IsEmpty() const { return empty_; }

    void Awake() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<PopupDialog>& t) {
        t.Field("CloseBtn", &PopupDialog::CloseBtn)
            .Field("LeftBtn", &PopupDialog::LeftBtn)
            .Field("RightBtn", &PopupDialog::RightBtn)
            .Field("DialogText", &PopupDialog::DialogText)
            .Method("Close", &PopupDialog::Close);
    }

protected:
    // Runs when the template's instance is made, before ShowDialog returns: each button closes the
    // dialog first, and the two action buttons stay hidden until a setter gives them a use.
    virtual void CreationSetup();
    // Makes the template's instance; none (logged) when it cannot.
    static platform::Object* CreateFromTemplate(const std::string& templateName);
    static PopupDialog& EmptyDialog();

    bool empty_ = false;
    bool closing_ = false;

private:
    PopupDialog& SetButton(platform::ui::Button* button, const std::string* label, Action action);
};
