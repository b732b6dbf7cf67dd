#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace pdv::app {

// The application-wide registry of controller instances, one per type. A screen that shares its
// controller with the dialogs it opens places it here and removes it when it closes; the dialogs
// take it from here.
class ControllerRegistry {
public:
    // Places `controller`, replacing any instance of the same type, and returns it.
    template <class T> std::shared_ptr<T> put(std::shared_ptr<T> controller) {
        entries_[std::type_index(typeid(T))] = controller;
        return controller;
    }

    // The registered instance, or nullptr.
    template <class T> std::shared_ptr<T> find() const {
        const auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // The registered instance, placing a new one made by `make` when there is none.
    template <class T, class Make> std::shared_ptr<T> findOrPut(Make&& make) {
        if (auto existing = find<T>())
            return existing;
        return put<T>(make());
    }

    // Removes the instance of type T, only when it is still `controller` (a later screen may have
    // placed its own).
    template <class T> void remove(const std::shared_ptr<T>& controller) {
        const auto it = entries_.find(std::type_index(typeid(T)));
        if (it != entries_.end() && it->second == controller)
            entries_.erase(it);
    }

    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::type_index, std::shared_ptr<void>> entries_;
};

} // namespace pdv::app
