#pragma once
#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Receiver objects of the event bus, one class per event name.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& a) = 0;
};

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An event without payload.
class AEvent : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const std::any&) override { throw NotImplementedError("this event takes no payload"); }

protected:
    virtual void Run() = 0;
};

// An event with a payload of type T.
template <typename T> class AEventOf : public IEvent {
public:
    void Handle() override { throw NotImplementedError("this event needs a payload"); }
    void Handle(const std::any& a) override {
        const T* value = std::any_cast<T>(&a);
        if (!value) throw std::invalid_argument(std::string("payload is not a ") + typeid(T).name());
        Run(*value);
    }

protected:
    virtual void Run(const T& a) = 0;
};
