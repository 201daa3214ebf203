#pragma once
// The file-name pattern of a table class, and the marker of a row type's key column.

#include <string>
#include <string_view>

// Attached to every table class (through QORVEL_TABLE, TableRegistry.h). `resKey` is the pattern as
// the designers wrote it, anchored so that it matches whole file names only: "Skill[_0-9]*.json"
// is stored as "^Skill[_0-9]*.json$" and does not match "SkillCardString.json".
struct TableAttribute {
    explicit TableAttribute(std::string_view pattern) {
        resKey.reserve(pattern.size() + 2);
        resKey.append(1, '^').append(pattern).append(1, '$');
    }

    std::string resKey;
};

// Names the key column of a keyed table's row type when it is not the field called "id" (in any
// letter case), which is the rule otherwise. Specialise it next to the row type:
//   template <> struct TableColumnKeyAttribute<Qorvel::SomeData> {
//       static constexpr std::string_view Key = "Code";
//   };
template <class T> struct TableColumnKeyAttribute {};
