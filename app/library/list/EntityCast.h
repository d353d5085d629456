#pragma once
// Entities carry their kind instead of a virtual table: a list of mixed entities is told apart,
// and cast, by CachedType.
#include "app/library/list/EmptyEntity.h"
#include "app/model/Collection.h"
#include "app/model/Content.h"

#include <memory>

template <typename T> constexpr Velmoro::Engine::Ver_2::EntityKind KindOf();
template <> constexpr Velmoro::Engine::Ver_2::EntityKind KindOf<Velmoro::Engine::Ver_2::Content>() {
    return Velmoro::Engine::Ver_2::EntityKind::Content;
}
template <> constexpr Velmoro::Engine::Ver_2::EntityKind KindOf<Velmoro::Engine::Ver_2::Collection>() {
    return Velmoro::Engine::Ver_2::EntityKind::Collection;
}
template <> constexpr Velmoro::Engine::Ver_2::EntityKind KindOf<EmptyEntity>() {
    return Velmoro::Engine::Ver_2::EntityKind::EmptyEntity;
}

// The entity as a T when it is one, else none.
template <typename T>
std::shared_ptr<const T> EntityAs(const std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>& entity) {
    if (!entity || entity->CachedType() != KindOf<T>()) return nullptr;
    return std::static_pointer_cast<const T>(entity);
}
