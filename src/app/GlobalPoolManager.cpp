/*
 * Holds the one list of filed containers and runs bulk operations over it. Lookups and walks all
 * go through Containers(), whose local static is built on the first call, so no caller depends on
 * static initialization order. Entries own their containers by unique_ptr, so raw pointers handed
 * out stay valid when the vector grows.
 */
#include "app/GlobalPoolManager.h"

std::vector<GlobalPoolManager::Entry>& GlobalPoolManager::Containers() {
    static std::vector<Entry> containers;
    return containers;
}

IContainer* GlobalPoolManager::Find(std::type_index type) {
    for (Entry& entry : Containers()) {
        if (entry.first == type) {
            return entry.second.get();
        }
    }
    return nullptr;
}

std::vector<IContainer*> GlobalPoolManager::Snapshot() {
    std::vector<IContainer*> containers;
    for (Entry& entry : Containers()) {
        containers.push_back(entry.second.get());
    }
    return containers;
}

void GlobalPoolManager::AllClear() {
    for (IContainer* container : Snapshot()) {
        container->AllClear();
    }
}

void GlobalPoolManager::AllCompaction() {
    for (IContainer* container : Snapshot()) {
        container->AllCompaction();
    }
}

void GlobalPoolManager::PrintPoolStatistics() {
    for (IContainer* container : Snapshot()) {
        container->PrintPoolStatistics();
    }
}

engine::SceneObject* GlobalPoolManager::PoolRoot() {
    // The cached reference reads as null once the root is destroyed, and the search by name then
    // runs again.
    if (engine::SceneObject* cached = _poolRoot.Get()) {
        return cached;
    }
    engine::SceneObject* root = engine::SceneObject::FindByName("#PoolContainer");
    if (!root) {
        // Never moves; the engine has no static-object flag, so keeping it across loads is all there is to do.
        root = engine::SceneObject::Create("#PoolContainer");
        root->KeepAcrossLoads();
    }
    _poolRoot = root;
    return root;
}
