/*
 * Stores the content before raising the event, so listeners read the new one.
 */
#include "app/library/covers/BaseContentView.h"

void BaseContentView::SetContent(Velmoro::Engine::Ver_2::ContentPtr value) {
    content = std::move(value);
    OnContentSet.Invoke();
}
