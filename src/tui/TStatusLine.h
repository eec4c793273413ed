// The bottom row: shown key items, plus hidden keys; turns its keys into commands before any view.
#pragma once

#include "tui/TStatusItem.h"
#include "tui/TView.h"

#include <vector>

// Palette: as the menus (application entries 2-7). Items are drawn as " text " from column 0.
class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void Draw() override;
    // A key of an enabled item becomes its command (the event itself is changed); a click on a
    // shown enabled item issues its command on release; a command-set change redraws.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    // Picks the definition for the current help context and redraws when it changed.
    void Update();

    // The item drawn at column x, or nullptr.
    const TStatusItem* ItemAt(int x) const;
    const std::vector<TStatusItem>& Items() const;

private:
    const TStatusDef* FindDef(uint16_t helpContext) const;
    std::vector<TStatusDef> defs;
    const TStatusDef* currentDef = nullptr;
    const TStatusItem* pressed = nullptr;
};
