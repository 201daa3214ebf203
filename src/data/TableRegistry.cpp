/*
 * Keeps the process-wide list of table classes, filled by the registrars during static
 * initialisation and then read in load order or by type. Register sorts on insertion, so readers
 * never sort.
 */
#include "data/TableRegistry.h"

#include <algorithm>
#include <cassert>

namespace {

struct Registry {
    // Each entry has its own allocation, so the pointers in Ordered survive growth of this vector.
    std::vector<std::unique_ptr<TableClass>> Owned;
    std::vector<const TableClass*> Ordered; // by Order
};

// A function-local static is built on first call, so registrars in other source files can run in
// any order.
Registry& RegistryData() {
    static Registry registry;
    return registry;
}

} // namespace

void TableRegistry::Register(std::string_view name, int order, std::string_view pattern, std::type_index type,
                             std::unique_ptr<IBaseTable> (*create)()) {
    Registry& registry = RegistryData();
    for (const TableClass* known : registry.Ordered) {
        assert(known->Type != type && "a table class registered twice");
        assert(known->Order != order && "two table classes with one order number");
        // With asserts compiled out, a repeated type keeps its first registration.
        if (known->Type == type) {
            return;
        }
    }
    registry.Owned.push_back(
        std::make_unique<TableClass>(TableClass{name, order, TableAttribute(pattern), type, create}));
    const TableClass* added = registry.Owned.back().get();
    // Orders 10 and 30 plus a new 20 insert before 30.
    auto at = std::upper_bound(registry.Ordered.begin(), registry.Ordered.end(), order,
                               [](int value, const TableClass* tableClass) { return value < tableClass->Order; });
    registry.Ordered.insert(at, added);
}

std::span<const TableClass* const> TableRegistry::Classes() {
    return RegistryData().Ordered;
}

const TableClass* TableRegistry::Find(std::type_index type) {
    for (const TableClass* tableClass : RegistryData().Ordered) {
        if (tableClass->Type == type) {
            return tableClass;
        }
    }
    return nullptr;
}
