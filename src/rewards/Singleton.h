#pragma once
#include "platform/core/Component.h"

// Base of single-instance components: the first one set up becomes the
// instance; a second one of the same type stays inert as a singleton. The
// handle reads null once its scene is gone, so the next scene's takes over.
template <class T> class Singleton : public Behaviour {
public:
    static Ref<T> Instance() { return instance; }

protected:
    static inline Ref<T> instance;
    void Awake() override {
        if (!instance) instance = self<T>();
    }
};
