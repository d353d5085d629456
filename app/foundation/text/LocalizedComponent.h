#pragma once
// The common part of the components that follow the interface language: a phrase name set in the
// scene, and the translation of that phrase handed over when the component starts and again each
// time the table's current language is set or changes (the translation may be missing).
#include "platform/core/Types.h"
#include "platform/text/Localization.h"

#include <optional>
#include <string>

class LocalizedComponent : public platform::Component {
public:
    // The phrase name of the table.
    std::string Term;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Looks the phrase up now and hands the translation over.
    void OnLocalize();

    static void Describe(platform::TypeBuilder<LocalizedComponent>& t) {
        t.Field("Term", &LocalizedComponent::Term).Method("OnLocalize", &LocalizedComponent::OnLocalize);
    }

protected:
    // The phrase to look up (a component may add a platform suffix).
    virtual std::string PhraseName() const { return Term; }
    virtual void OnTranslation(const std::optional<platform::text::Translation>& translation) = 0;

private:
    void Unsubscribe();
    platform::text::Localization::ListenerId listener_ = 0;
    bool started_ = false;
};
