/*
 * Maps behaviour type names to their readers: Add stores or replaces an entry, and Find returns a
 * pointer into the map, or null for an unknown name.
 */
#include "engine/assets/StateBehaviourReaders.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, StateBehaviourReaders::Read, std::less<>>& Registry() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::map<std::string, StateBehaviourReaders::Read, std::less<>> registry;
    return registry;
}

} // namespace

void StateBehaviourReaders::Add(std::string name, Read read) {
    Registry()[std::move(name)] = std::move(read);
}

const StateBehaviourReaders::Read* StateBehaviourReaders::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace engine
