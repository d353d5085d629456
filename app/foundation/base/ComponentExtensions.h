#pragma once
#include "platform/core/Object.h"

class ComponentExtensions {
public:
    // Requests the destruction of every child's object (they go at the end of the frame) and
    // returns the transform for chaining.
    static platform::Transform& Clear(platform::Transform& transform) {
        for (platform::Object* child : transform.object().Children()) platform::Object::Destroy(child);
        return transform;
    }

    // The T on the component's object, or a new one attached to it.
    template <typename T> static T* GetOrAddComponent(platform::Component& component) {
        if (T* existing = component.GetComponent<T>()) return existing;
        return component.object().AddComponent<T>();
    }
};
