#pragma once
// Observable values of views: a view holds UIProperty<T> fields, and widgets of its template bind to them by
// field name (TextEX, ImageEX). Setting Value raises PropertyChanged to every subscribed handler, even when
// the value is unchanged.
//
// A subscription is a handle that removes its handler when it is reset or destroyed, and that is harmless
// once the property has gone; so a widget never outlives its handler in the list and a property never
// calls into a widget that has gone. Adding and removing handlers is safe from any thread; handlers run on
// the thread that sets Value.
//
// A copy of a property (a copied view) takes the value, not the handlers: the copy's widgets bind to it
// themselves. A property object cannot be replaced (no assignment), so a widget bound to a view's field
// follows that field for the view's life.

#include "engine/Object.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class UIPropertyBase;

struct PropertyChangedEventArgs {
    std::string_view PropertyName;
};

namespace detail {
struct PropertyHandlers {
    using Handler = std::function<void(const UIPropertyBase& sender, const PropertyChangedEventArgs& args)>;
    std::mutex Lock;
    std::vector<std::pair<int, std::shared_ptr<Handler>>> Entries;
    int NextId = 1;
};
} // namespace detail

// One handler on one property; removes it when reset, reassigned or destroyed.
class PropertyChangedSubscription {
public:
    PropertyChangedSubscription() = default;
    PropertyChangedSubscription(std::weak_ptr<detail::PropertyHandlers> list, int id)
        : _list(std::move(list)), _id(id) {}
    PropertyChangedSubscription(const PropertyChangedSubscription&) = delete;
    PropertyChangedSubscription& operator=(const PropertyChangedSubscription&) = delete;
    PropertyChangedSubscription(PropertyChangedSubscription&& other) noexcept { *this = std::move(other); }
    PropertyChangedSubscription& operator=(PropertyChangedSubscription&& other) noexcept;
    ~PropertyChangedSubscription() { Reset(); }

    // Removes the handler (nothing when the property has gone or it was removed already).
    void Reset();
    // Subscribed to a property that still exists.
    bool Active() const;

private:
    std::weak_ptr<detail::PropertyHandlers> _list;
    int _id = 0;
};

class UIPropertyBase {
public:
    using Handler = detail::PropertyHandlers::Handler;

    virtual ~UIPropertyBase();

    // The two notification operations: add a handler (kept until its subscription ends) and remove one.
    [[nodiscard]] virtual PropertyChangedSubscription AddPropertyChanged(Handler handler);
    virtual bool RemovePropertyChanged(int id);

    int HandlerCount() const;
    // Raises PropertyChanged with this property as sender and the given name, when anyone listens.
    void NotifyPropertyChanged(std::string_view propertyName) const;

protected:
    UIPropertyBase() = default;
    UIPropertyBase(const UIPropertyBase&) {}
    UIPropertyBase& operator=(const UIPropertyBase&) = delete;

    // Read by loads that finish later: expired once the property has gone.
    std::weak_ptr<void> LifeToken() const { return _handlers; }

private:
    std::shared_ptr<detail::PropertyHandlers> _handlers = std::make_shared<detail::PropertyHandlers>();
};

template <class T> class UIProperty : public UIPropertyBase {
public:
    UIProperty() = default;
    explicit UIProperty(T value) : _value(std::move(value)) {}
    UIProperty(const UIProperty& other) : UIPropertyBase(other), _value(other._value) {}
    UIProperty& operator=(const UIProperty&) = delete;

    const T& Value() const { return _value; }
    // Stores the value and notifies with "Value", even when it equals the old one.
    void SetValue(T value) {
        _value = std::move(value);
        NotifyPropertyChanged("Value");
    }

    // Sprites: loads the sprite at name + ".png" and assigns it to Value (an empty sprite when the load fails),
    // at once when the load has finished already, else from a routine of the main-thread dispatcher.
    void LoadAsync(std::string name) requires std::is_same_v<T, engine::Sprite>;
    // Loads the sprite at name + ".png" the same way into `image` (resized to the sprite's own size when
    // isNativeSize); Value is not touched. Nothing happens to an image that has gone meanwhile.
    void LoadAsyncImage(engine::Image* image, std::string name, bool isNativeSize);

private:
    T _value{};
};

namespace detail {
// Starts the sprite load of name + ".png"; `done` gets the sprite (empty after a failure), at once when the
// load has finished, else from a routine of the main-thread dispatcher.
void LoadSprite(std::string name, std::function<void(engine::Sprite)> done);
} // namespace detail

template <class T> void UIProperty<T>::LoadAsync(std::string name) requires std::is_same_v<T, engine::Sprite> {
    detail::LoadSprite(std::move(name), [this, life = LifeToken()](engine::Sprite sprite) {
        if (!life.expired()) {
            SetValue(std::move(sprite));
        }
    });
}

template <class T> void UIProperty<T>::LoadAsyncImage(engine::Image* image, std::string name, bool isNativeSize) {
    detail::LoadSprite(std::move(name),
                       [target = engine::Ref<engine::Image>(image), isNativeSize](engine::Sprite sprite) {
                           engine::Image* widget = target.Get();
                           if (!widget) {
                               return;
                           }
                           widget->SetSprite(std::move(sprite));
                           if (isNativeSize) {
                               widget->SetNativeSize();
                           }
                       });
}
