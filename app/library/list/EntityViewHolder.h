#pragma once
// The rows of the home list, one kind per entity kind: a content cover, a collection cover, a
// divider. A row is reused only for an entity of its own kind.
#include "app/model/Entity.h"
#include "platform/ui/RecyclingListView.h"

#include <memory>

class EntityViewHolder : public platform::ui::ListViewHolder {
public:
    using EntityPtr = std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>;
    virtual void SetEntity(const EntityPtr&) {}
    virtual bool CanPresentModelType(Velmoro::Engine::Ver_2::EntityKind kind) const = 0;
    // Gives the row its length along the list before it is measured.
    virtual void UpdateSize();
    // The template's length along the list (its width in a horizontal list, else its height).
    float length = 0;
    bool horizontal = true;
};

class ContentViewHolder : public EntityViewHolder {
public:
    void SetEntity(const EntityPtr& entity) override;
    bool CanPresentModelType(Velmoro::Engine::Ver_2::EntityKind kind) const override {
        return kind == Velmoro::Engine::Ver_2::EntityKind::Content;
    }
};

class CollectionViewHolder : public EntityViewHolder {
public:
    void SetEntity(const EntityPtr& entity) override;
    bool CanPresentModelType(Velmoro::Engine::Ver_2::EntityKind kind) const override {
        return kind == Velmoro::Engine::Ver_2::EntityKind::Collection;
    }
};

class DividerViewHolder : public EntityViewHolder {
public:
    EntityPtr Entity;
    void SetEntity(const EntityPtr& entity) override { Entity = entity; }
    bool CanPresentModelType(Velmoro::Engine::Ver_2::EntityKind kind) const override {
        return kind == Velmoro::Engine::Ver_2::EntityKind::EmptyEntity;
    }
};
