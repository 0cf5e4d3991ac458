#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace eng {

class Component;

// A value an animation key holds.
using AnimValue = std::variant<float, Vector3, Color, bool, std::shared_ptr<Asset>>;

// What animation curves can drive on components beyond the transform and the active flag:
// colours, alphas, sprites and plain numbers, registered per component type by the modules
// that own those types. "alpha" works on any type that registers "color".
class AnimProperties {
public:
    struct Entry {
        std::function<void(Component&, const AnimValue&)> set;
        std::function<AnimValue(Component&)> get;
        // For asset-valued properties (sprites): turns a key's path into the asset.
        std::function<std::shared_ptr<Asset>(const std::string&)> load;
    };

    static void Register(const std::string& componentType, const std::string& property, Entry entry);
    static const Entry* Find(const std::string& componentType, const std::string& property);

    template <typename T> static void RegisterColor(const std::string& type, Color (T::*get)() const, void (T::*set)(Color)) {
        Register(type, "color",
                 {[set](Component& c, const AnimValue& v) { (static_cast<T&>(c).*set)(std::get<Color>(v)); },
                  [get](Component& c) { return AnimValue((static_cast<T&>(c).*get)()); },
                  nullptr});
    }
    template <typename T> static void RegisterFloat(const std::string& type, const std::string& property, float (T::*get)() const,
                                                    void (T::*set)(float)) {
        Register(type, property,
                 {[set](Component& c, const AnimValue& v) { (static_cast<T&>(c).*set)(std::get<float>(v)); },
                  [get](Component& c) { return AnimValue((static_cast<T&>(c).*get)()); },
                  nullptr});
    }
    template <typename T, typename A>
    static void RegisterAsset(const std::string& type, const std::string& property, void (T::*set)(std::shared_ptr<A>),
                              std::function<std::shared_ptr<A>(const std::string&)> load) {
        Register(type, property,
                 {[set](Component& c, const AnimValue& v) {
                      (static_cast<T&>(c).*set)(std::dynamic_pointer_cast<A>(std::get<std::shared_ptr<Asset>>(v)));
                  },
                  nullptr,
                  [load](const std::string& path) { return std::shared_ptr<Asset>(load(path)); }});
    }
};

} // namespace eng
