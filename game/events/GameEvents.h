#pragma once
#include <string>

#include "game/events/IEvent.h"

// The event classes of the game. Only "Rate" and "EventName.Test" do anything.
class StartGameSoloEvent : public AEvent {
protected:
    void Run() override {}
};

class StartGameVersusEvent : public AEvent {
protected:
    void Run() override {}
};

class GotoShopEvent : public AEvent {
protected:
    void Run() override {}
};

// This app's page in the store: the details address of config/app ("store_details_url",
// the Android store's "market://details?id=" when unset) followed by the package identifier.
std::string StorePageUrl();

// Opens this app's page in the store.
class RateEvent : public AEvent {
protected:
    void Run() override;
};

class ShowRankEvent : public AEvent {
protected:
    void Run() override {}
};

class TestEvent : public AEvent {
protected:
    void Run() override;
};

// Payloads the framework defines; nothing sends them.
struct EventData {
    virtual ~EventData() = default;
};

struct RechargeEventData : EventData {
    std::string identifier;
};
