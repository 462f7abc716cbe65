/*
 * The pool takes over one reference per add() without raising the count, and clear() gives those
 * references back in batches until no new ones arrive.
 */
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; keep draining.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Swapping first lets a destructor add to the pool without disturbing the loop below.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
