// A view that notes the events it sees and can be told to refuse, consume or carry data.
#pragma once

#include "tui/TView.h"

#include <cstring>
#include <string>
#include <vector>

// Kept apart from the probes so that several of them can append to one list, which then shows the
// order of events across views.
struct EventLog {
    std::vector<std::string> entries;
};

class Probe : public TView {
public:
    Probe(const TRect& bounds, std::string probeName, EventLog& eventLog)
        : TView(bounds), name(std::move(probeName)), log(eventLog)
    {
        options |= ofSelectable;
        // Broadcasts are added to the mask so that the broadcastWatched branches below can see
        // them.
        eventMask |= evBroadcast;
    }

    void HandleEvent(TEvent& event) override
    {
        // The base handles the event first. If that leaves evNothing, the event is used up and
        // nothing is logged.
        TView::HandleEvent(event);
        if (event.what == evNothing)
            return;
        if (event.what == evKeyDown) {
            log.entries.push_back(name + ":key");
            if (!dataAfterKey.empty())
                data = dataAfterKey;
        }
        else if (event.what == evCommand)
            log.entries.push_back(name + ":cmd" + std::to_string(event.message.command));
        else if (event.what == evBroadcast && event.message.command == broadcastWatched)
            log.entries.push_back(name + ":bc");
        else if (event.what & evMouse)
            log.entries.push_back(name + ":mouse");
        // Broadcasts are exempt, so a consuming probe still lets them pass on to others;
        // consumesBroadcast stops the watched one.
        if (consumes && event.what != evBroadcast)
            ClearEvent(event);
        if (event.what == evBroadcast && event.message.command == broadcastWatched && consumesBroadcast)
            ClearEvent(event);
    }
    bool Valid(uint16_t command) override
    {
        log.entries.push_back(name + ":valid" + std::to_string(command));
        // The countdown comes before refuses is looked at. With refusals = 1 and refuses false,
        // the first call returns false and the second true, and both are logged.
        if (refusals > 0) {
            --refusals;
            return false;
        }
        return !refuses;
    }
    size_t DataSize() override { return data.size(); }
    void GetData(void* record) override { std::memcpy(record, data.data(), data.size()); }
    // Copies over the present bytes without changing the length, so the record must hold at least
    // DataSize() bytes.
    void SetData(const void* record) override { std::memcpy(data.data(), record, data.size()); }

    std::string name;
    // A reference, so the log must outlive every use of the probe.
    EventLog& log;
    bool consumes = false;
    bool consumesBroadcast = false;
    bool refuses = false;
    int refusals = 0; // refuses this many times, then agrees
    uint16_t broadcastWatched = 0;
    std::string data;
    std::string dataAfterKey; // a key changes the data to this
};
