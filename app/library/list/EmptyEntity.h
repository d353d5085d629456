#pragma once
// The divider row between two category groups of the collapsed home list, with the categories on
// its two sides.
#include "app/model/Entity.h"

class EmptyEntity : public Velmoro::Engine::Ver_2::Entity {
public:
    using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;
    EmptyEntity() : Entity(Velmoro::Engine::Ver_2::EntityKind::EmptyEntity) { Category = CategoryType::None; }
    EmptyEntity(CategoryType left, CategoryType right) : EmptyEntity() {
        Left = left;
        Right = right;
    }

    CategoryType Left = CategoryType::None;
    CategoryType Right = CategoryType::None;
};
