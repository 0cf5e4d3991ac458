#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;
struct TypeInfo;

// Shared by every Ref to one object; the object clears it when it is destroyed,
// so handles held elsewhere read as empty instead of dangling.
struct ObjectSlot {
    Object* object = nullptr;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    uint64_t InstanceId() const { return m_id; }
    const std::shared_ptr<ObjectSlot>& Slot() const { return m_slot; }
    // The registered type of the object's dynamic class, or null when it was never registered.
    const TypeInfo* Type() const;

    static Object* FindById(uint64_t id);

protected:
    std::string m_name;

private:
    uint64_t m_id;
    std::shared_ptr<ObjectSlot> m_slot;
};

} // namespace eng
