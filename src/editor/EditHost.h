// What an edit buffer asks of the editor that holds it: capacity and redraws.
#pragma once

#include <cstdint>

class EditHost {
public:
    virtual ~EditHost() = default;

    // Makes the buffer's capacity fit newSize bytes by the rule of the editor's kind; false when it can't.
    virtual bool SetBufSize(uint16_t newSize) = 0;
    // The buffer changed; flags say what must be redrawn (ufUpdate, ufLine, ufView).
    virtual void Update(uint8_t flags) = 0;
    // Bracket several changes so the screen is updated once.
    virtual void Lock() {}
    virtual void Unlock() {}
};
