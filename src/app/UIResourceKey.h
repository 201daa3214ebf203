#pragma once
// The view template key of a view class. A class declares it once; a subclass that declares none uses the
// nearest base class's key (ordinary member lookup through the class hierarchy):
//
//   class CommonLockPopup : public UIBasePopup {
//   public:
//       static constexpr UIResourceKeyAttribute ResourceKey{"Common_Lock_Popup"};
//   };
//
// The key names the pool group whose copies are views of that class.

#include <concepts>
#include <string_view>

struct UIResourceKeyAttribute {
    std::string_view key;
};

// T's own key, else its nearest base's; empty when no class of its line declares one.
template <class T> constexpr std::string_view UIResourceKeyOf() {
    if constexpr (requires {
                      { T::ResourceKey.key } -> std::convertible_to<std::string_view>;
                  }) {
        return T::ResourceKey.key;
    } else {
        return {};
    }
}
