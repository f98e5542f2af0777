/*
 * Gives each object, copies included, a unique id from one atomic counter and its own liveness
 * record.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_NextId{1};
}

Object::Object() : m_Id(g_NextId++), m_Life(std::make_shared<Liveness>()) {}
Object::Object(std::string n) : name(std::move(n)), m_Id(g_NextId++), m_Life(std::make_shared<Liveness>()) {}
Object::Object(const Object& other)
    : name(other.name), m_Id(g_NextId++), m_Life(std::make_shared<Liveness>()) {}
// Handles share this record, so they read null afterwards.
Object::~Object() { m_Life->alive = false; }

}  // namespace engine
