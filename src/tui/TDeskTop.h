// The area between the menu bar and the status line: a background and the windows.
#pragma once

#include "tui/TGroup.h"

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds); // grows with the application

    // cmNext brings the next window in front (the front one goes to the back), cmPrev the one
    // at the back; both only among visible selectable windows.
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override; // zoomed windows follow the new extent

    // Arrange the visible ofTileable windows within r (desktop coordinates).
    void Tile(const TRect& r);
    void Cascade(const TRect& r);
    // Called when the windows do not fit; default does nothing.
    virtual void TileError();

    void SelectNextWindow();
    void SelectPreviousWindow();

    TBackground* Background() const { return background; }

private:
    void KeepWithin(TView& view, const TRect& before, TPoint oldSize);

    TBackground* background = nullptr;
};
