#pragma once
// The list of table classes. A table class joins it with one line in its source file:
//
//   class TableSymbol final : public BaseTableDic<std::string, Qorvel::SymbolData> { ... };
//   QORVEL_TABLE(TableSymbol, 20, "Symbol.json")
//
// The base class gives the kind (BaseTable: a list, BaseTableDic: keyed, BaseTableListDic: one row
// list per file), the row type and the key type; the line gives the class, its place in the load
// order and its file-name pattern (a regular expression, "." matching any character). Classes
// load in ascending order number whatever order the files register in; numbers are unique.
//
// The data library is linked whole (see src/CMakeLists.txt), so a class that nothing else
// references still registers.

#include "data/TableAttribute.h"

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

class IBaseTable;

// One registered table class.
struct TableClass {
    std::string_view Name; // the class name, as the load log shows it
    int Order;             // place in the load order (and the progress order)
    TableAttribute Attribute;
    std::type_index Type;
    std::unique_ptr<IBaseTable> (*Create)(); // a fresh, empty instance
};

class TableRegistry {
public:
    // Adds a class; a second class with the same type or order number is a programmer error (asserts).
    static void Register(std::string_view name, int order, std::string_view pattern, std::type_index type,
                         std::unique_ptr<IBaseTable> (*create)());
    // Every registered class, in load order.
    static std::span<const TableClass* const> Classes();
    // The class registered for that type, or null.
    static const TableClass* Find(std::type_index type);
    template <class T> static const TableClass* Find() { return Find(std::type_index(typeid(T))); }
};

template <class T> struct TableRegistrar {
    TableRegistrar(std::string_view name, int order, std::string_view pattern) {
        static_assert(std::is_base_of_v<IBaseTable, T>, "a table class implements IBaseTable");
        static_assert(std::is_default_constructible_v<T>, "a table class is default-constructible");
        TableRegistry::Register(name, order, pattern, std::type_index(typeid(T)),
                                []() -> std::unique_ptr<IBaseTable> { return std::make_unique<T>(); });
    }
};

#define QORVEL_TABLE(Class, Order, Pattern)                                                                            \
    namespace {                                                                                                        \
    const ::TableRegistrar<Class> qorvelTableRegistrar_##Class{#Class, Order, Pattern};                                \
    }
