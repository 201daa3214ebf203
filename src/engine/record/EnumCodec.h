#pragma once
// The look-ups of one reflected enumeration (engine/Enum.h) behind plain function pointers, so the
// non-template JSON readers can convert any enumeration through its one member table.

#include "engine/Enum.h"
#include "engine/record/KeyIndex.h"
#include "engine/record/TextCoercion.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumCodec {
    std::string_view TypeName;
    std::int64_t MinValue; // range of the underlying type
    std::int64_t MaxValue;
    std::optional<std::int64_t> (*FromName)(std::string_view name);             // exact
    std::optional<std::int64_t> (*FromNameIgnoringCase)(std::string_view name); // ASCII letters only
    std::optional<std::int64_t> (*FromDescription)(std::string_view text);
    std::string_view (*ToName)(std::int64_t value);        // "" for a value that names no member
    std::string_view (*ToDescription)(std::int64_t value); // "" also for a member without one

    bool InRange(std::int64_t value) const { return value >= MinValue && value <= MaxValue; }

    template <ReflectedEnum E> static const EnumCodec& Of();
};

namespace detail {

// The members of one enumeration by name and by description text, hashed: each key gives the member the
// enumeration's own look-up gives (EnumFromName, EnumFromDescription), so the two agree by construction.
template <ReflectedEnum E> struct EnumKeys {
    KeyIndex Names;
    KeyIndex Descriptions;
    std::vector<std::int64_t> Values; // what the indexes hold, by position

    static const EnumKeys& Get() {
        static const EnumKeys keys = [] {
            using U = std::underlying_type_t<E>;
            EnumKeys made;
            auto add = [&](KeyIndex& index, std::string_view key, std::optional<E> member) {
                if (!member || index.Find(key) != KeyIndex::None) {
                    return;
                }
                index.Add(key, static_cast<std::uint32_t>(made.Values.size()));
                made.Values.push_back(static_cast<std::int64_t>(static_cast<U>(*member)));
            };
            for (const EnumEntry<E>& entry : EnumInfo<E>::Entries()) {
                add(made.Names, entry.Name, EnumFromName<E>(entry.Name));
                if (!entry.Description.empty()) {
                    add(made.Descriptions, entry.Description, EnumFromDescription<E>(entry.Description));
                }
            }
            return made;
        }();
        return keys;
    }

    static std::optional<std::int64_t> Find(const KeyIndex& index, std::string_view key) {
        const std::uint32_t at = index.Find(key);
        return at == KeyIndex::None ? std::nullopt : std::optional<std::int64_t>(Get().Values[at]);
    }
};

} // namespace detail

template <ReflectedEnum E> const EnumCodec& EnumCodec::Of() {
    using U = std::underlying_type_t<E>;
    static_assert(sizeof(U) < 8 || std::is_signed_v<U>, "64-bit unsigned enumerations are not supported");
    static constexpr auto toValue = [](E member) { return static_cast<std::int64_t>(static_cast<U>(member)); };
    static constexpr auto toMember = [](std::int64_t value) { return static_cast<E>(static_cast<U>(value)); };
    static const EnumCodec codec{
        EnumTypeName<E>(),
        static_cast<std::int64_t>(std::numeric_limits<U>::min()),
        static_cast<std::int64_t>(std::numeric_limits<U>::max()),
        [](std::string_view name) { return detail::EnumKeys<E>::Find(detail::EnumKeys<E>::Get().Names, name); },
        [](std::string_view name) -> std::optional<std::int64_t> {
            for (const EnumEntry<E>& entry : EnumInfo<E>::Entries()) {
                if (detail::EqualsIgnoringAsciiCase(entry.Name, name)) {
                    return toValue(entry.Value);
                }
            }
            return std::nullopt;
        },
        [](std::string_view text) { return detail::EnumKeys<E>::Find(detail::EnumKeys<E>::Get().Descriptions, text); },
        [](std::int64_t value) { return EnumToName<E>(toMember(value)); },
        [](std::int64_t value) { return EnumToDescription<E>(toMember(value)); },
    };
    return codec;
}

} // namespace engine
