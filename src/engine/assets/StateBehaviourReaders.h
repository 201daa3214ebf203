#pragma once
// State behaviours that animator states of view templates may name:
//
//   "behaviours": [{"type": "PlaySound", "sound": "FX_sound/Open"}]
//
//   engine::StateBehaviourReaders::Register<PlaySound>("PlaySound", [](PlaySound& b, auto& f) {
//       f.Read("sound", b.Sound);
//   });
//
// B derives from engine::StateBehaviour<B> (copyable). Main-thread only, like component registration.

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TemplateFields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Animator;

class StateBehaviourReaders {
public:
    template <class B> using Reader = std::function<void(B&, ComponentFields<B>&)>;
    // Reads one behaviour from the fields of its entry (its "type" already read).
    using Read = std::function<std::shared_ptr<const StateMachineBehaviour>(ComponentFields<Animator>& entry)>;

    // Registers B under `name`; a later registration of the name replaces it.
    template <class B> static void Register(std::string name, Reader<B> read = {}) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, B>, "a state behaviour");
        Add(std::move(name), [read = std::move(read)](ComponentFields<Animator>& entry) {
            auto behaviour = std::make_shared<B>();
            ComponentFields<B> fields = entry.template As<B>();
            fields.Ignore("type");
            if (read) {
                read(*behaviour, fields);
            }
            fields.CheckUnknownKeys();
            entry.TakeAll();
            return std::shared_ptr<const StateMachineBehaviour>(std::move(behaviour));
        });
    }

    // The reader registered under `name`, or null.
    static const Read* Find(std::string_view name);

private:
    static void Add(std::string name, Read read);
};

} // namespace engine
