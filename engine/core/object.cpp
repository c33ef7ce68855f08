/*
 * Gives each object a rising id and empties its handle slot on destruction.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : id_(nextId++), alive_(std::make_shared<Object*>(this)) {}

Object::~Object() { *alive_ = nullptr; }

}  // namespace engine
