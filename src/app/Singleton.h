#pragma once
// A plain object made on first read with T's parameterless constructor and kept for the process.
// No lock: main thread only.

#include <memory>

template <class T> class Singleton {
public:
    static T& Instance() {
        if (!_instance) {
            _instance = std::make_unique<T>();
        }
        return *_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};
