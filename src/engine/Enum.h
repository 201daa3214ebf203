#pragma once
// Reflected enumerations: one table per enumeration of member name, value and description text,
// so conversion either way is a look-up. Specialise EnumInfo<E> (usually expanded from a list):
//
//   template <> struct engine::EnumInfo<Qorvel::StageType> {
//       static constexpr std::string_view TypeName = "Qorvel.StageType";        // optional
//       static constexpr engine::EnumTravel Travel{engine::EnumForm::Description}; // optional
//       static std::span<const engine::EnumEntry<Qorvel::StageType>> Entries();
//   };
//
// An empty description means the member has none: it has no description text and no text finds it.
// Look-ups go through an index built once per enumeration on first use (immutable, thread-safe).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// How an enumeration travels in a JSON column or message field.
enum class EnumWireForm { Description, Name, Number };

// The ways an enumeration is used outside the program; ClientOnly and VocabularyOnly never travel.
enum class EnumForm : std::uint8_t { Description, Name, Number, ClientOnly, VocabularyOnly };

// The set of forms an enumeration travels in; the first one given is its primary form.
class EnumTravel {
public:
    constexpr EnumTravel(std::initializer_list<EnumForm> forms) {
        for (EnumForm form : forms) {
            if (_bits == 0) {
                _primary = form;
            }
            _bits = static_cast<std::uint8_t>(_bits | Bit(form));
        }
    }
    constexpr bool Has(EnumForm form) const { return (_bits & Bit(form)) != 0; }
    constexpr EnumForm Primary() const { return _primary; }
    // The primary form as a wire form; an enumeration that never travels is stored as a number.
    constexpr EnumWireForm DefaultWireForm() const {
        switch (_primary) {
        case EnumForm::Description:
            return EnumWireForm::Description;
        case EnumForm::Name:
            return EnumWireForm::Name;
        default:
            return EnumWireForm::Number;
        }
    }

private:
    static constexpr std::uint8_t Bit(EnumForm form) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(form));
    }
    std::uint8_t _bits = 0;
    EnumForm _primary = EnumForm::Number;
};

template <class E> struct EnumEntry {
    E Value;
    std::string_view Name;
    std::string_view Description; // empty: the member has no description
};

template <class E> struct EnumInfo; // specialised per enumeration

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
    { EnumInfo<E>::Entries() } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

// Type-erased look-up index over one enumeration's table, so the per-enumeration code stays a few lines.
class EnumIndex {
public:
    struct Row {
        std::int64_t Value;
        std::string_view Name;
        std::string_view Description;
    };
    using RowAt = Row (*)(std::size_t position);

    // Builds the index of a table of `count` rows read through `rowAt`; it lives until the program ends.
    static const EnumIndex& Make(std::size_t count, RowAt rowAt);

    // The first-declared member with that value, or null.
    const Row* FindValue(std::int64_t value) const;
    // The member with exactly that name (case-sensitive), or null.
    const Row* FindName(std::string_view name) const;
    // The lowest-valued member whose description equals `text` exactly, or null.
    const Row* FindDescription(std::string_view text) const;
    // Position of a row of this index in its table.
    std::size_t PositionOf(const Row* row) const { return static_cast<std::size_t>(row - _rows.data()); }

    explicit EnumIndex(std::vector<Row> rows); // rows in table order

private:
    std::vector<Row> _rows;
    std::vector<std::uint32_t> _byValue;       // positions, by value then table order
    std::vector<std::uint32_t> _byName;        // positions, by name
    std::vector<std::uint32_t> _byDescription; // positions with a description, by text then value
};

template <ReflectedEnum E> const EnumIndex& EnumIndexOf() {
    static const EnumIndex& index = EnumIndex::Make(EnumInfo<E>::Entries().size(), [](std::size_t position) {
        const EnumEntry<E>& entry = EnumInfo<E>::Entries()[position];
        return EnumIndex::Row{static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(entry.Value)),
                              entry.Name, entry.Description};
    });
    return index;
}

namespace detail {
template <class E> std::optional<E> MemberOf(const EnumIndex::Row* row) {
    return row ? std::optional<E>(static_cast<E>(row->Value)) : std::nullopt;
}
} // namespace detail

// "Qorvel.StageType" style name for logs, or "enum" when the table gives none.
template <ReflectedEnum E> constexpr std::string_view EnumTypeName() {
    if constexpr (requires { EnumInfo<E>::TypeName; }) {
        return EnumInfo<E>::TypeName;
    } else {
        return "enum";
    }
}

// The forms the enumeration travels in; a table that states none travels by number.
template <ReflectedEnum E> constexpr EnumTravel EnumTravelOf() {
    if constexpr (requires { EnumInfo<E>::Travel; }) {
        return EnumInfo<E>::Travel;
    } else {
        return EnumTravel{EnumForm::Number};
    }
}

template <ReflectedEnum E> std::int64_t EnumToNumber(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// The table entry of a declared member, or null for a value that names no member.
template <ReflectedEnum E> const EnumEntry<E>* FindEnumEntry(E value) {
    const EnumIndex& index = EnumIndexOf<E>();
    const EnumIndex::Row* row = index.FindValue(EnumToNumber(value));
    return row ? &EnumInfo<E>::Entries()[index.PositionOf(row)] : nullptr;
}

// The member declared with exactly that name (case-sensitive).
template <ReflectedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    return detail::MemberOf<E>(EnumIndexOf<E>().FindName(name));
}

// The member whose description text equals `text` exactly (case- and blank-sensitive); when several
// share it, the lowest-valued. A member without a description never matches, not even by its name.
template <ReflectedEnum E> std::optional<E> EnumFromDescription(std::string_view text) {
    return detail::MemberOf<E>(EnumIndexOf<E>().FindDescription(text));
}

// The declared member with that number; nothing for a number that names no member.
template <ReflectedEnum E> std::optional<E> EnumFromNumber(std::int64_t number) {
    return detail::MemberOf<E>(EnumIndexOf<E>().FindValue(number));
}

// Member name, or "" for a value that names no member.
template <ReflectedEnum E> std::string_view EnumToName(E value) {
    const EnumIndex::Row* row = EnumIndexOf<E>().FindValue(EnumToNumber(value));
    return row ? row->Name : std::string_view{};
}

// Description text, or "" for a member without one and for a value that names no member.
template <ReflectedEnum E> std::string_view EnumToDescription(E value) {
    const EnumIndex::Row* row = EnumIndexOf<E>().FindValue(EnumToNumber(value));
    return row ? row->Description : std::string_view{};
}

// For logs and tools: the description text, else the member name, else "".
template <ReflectedEnum E> std::string_view EnumToDescriptionOrName(E value) {
    const EnumIndex::Row* row = EnumIndexOf<E>().FindValue(EnumToNumber(value));
    if (!row) {
        return {};
    }
    return row->Description.empty() ? row->Name : row->Description;
}

} // namespace engine
