#pragma once
// Base of the long-lived services: one component of class T, on a scene object of its own that survives scene
// loads. T derives from SceneSingleton<T> and names itself with its full name, namespace included, in the
// dotted form the restart wipe looks for:
//
//   namespace Platform {
//   class Auth : public SceneSingleton<Auth> {
//   public:
//       static constexpr std::string_view TypeName = "Platform.Auth";
//   };
//   }
//
// Instance() finds or makes the one T under a per-class lock. A made one lives on a scene object named
// "<TypeName> (Singleton)" kept across scene loads; a found one (placed in a scene) is taken as it is.
// Once T's quit hook has run, Instance() answers nothing with a warning for the rest of the run; while the
// engine is quitting no new instance is made either. Making an instance needs the main thread; other threads
// may only read one that exists.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

#include <atomic>
#include <concepts>
#include <mutex>
#include <string>
#include <string_view>

template <class T> class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        static_assert(std::derived_from<T, SceneSingleton<T>>, "T derives from SceneSingleton<T>");
        static_assert(
            requires { std::string_view(T::TypeName); },
            "a scene singleton declares static constexpr std::string_view TypeName, its full name");
        engine::Engine* current = engine::Engine::CurrentOrNull();
        if (IsShuttingDown(current)) {
            WarnDestroyed();
            return nullptr;
        }
        std::lock_guard lock(m_Lock);
        if (T* live = m_Instance.Get()) {
            return live;
        }
        if (!current) {
            return nullptr;
        }
        if (!current->IsMainThread()) {
            engine::Log::Error("[Singleton] Instance '" + std::string(T::TypeName) +
                               "' can only be found or made on the main thread. Returning null.");
            return nullptr;
        }
        if (!current->IsQuitting()) {
            m_ShuttingDown = false; // left over from an engine that has gone
        }
        std::vector<T*> placed = current->FindObjectsOfType<T>(false);
        if (!placed.empty()) {
            m_Instance = placed.front();
            return placed.front();
        }
        if (current->IsQuitting()) {
            WarnDestroyed();
            return nullptr;
        }
        engine::SceneObject* holder = engine::SceneObject::Create(std::string(T::TypeName) + " (Singleton)");
        T* made = holder->AddComponent<T>();
        m_Instance = made;
        holder->KeepAcrossLoads();
        return made;
    }

    // Quit hook: from now on Instance() answers nothing. A service that must keep answering while the client
    // quits overrides this without calling it.
    void OnApplicationQuit() override {
        m_QuitEngine = engine::Engine::CurrentOrNull();
        m_ShuttingDown = true;
    }

protected:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton&) = default;

    // Destroy hook: runs when the service's scene object is destroyed; nothing in the base.
    void OnDestroy() override {}

private:
    static bool IsShuttingDown(engine::Engine* current) {
        // Tied to the engine that quit, so a later engine (a test's) starts afresh.
        return m_ShuttingDown && current && current == m_QuitEngine.load() && current->IsQuitting();
    }

    static void WarnDestroyed() {
        engine::Log::Warning("[Singleton] Instance '" + std::string(T::TypeName) +
                             "' already destroyed. Returning null.");
    }

    static inline std::atomic<bool> m_ShuttingDown{false};
    static inline std::atomic<engine::Engine*> m_QuitEngine{nullptr};
    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};
