// A framed, numbered window on the desktop that can be moved, resized, zoomed and closed.
#pragma once

#include "tui/TGroup.h"

#include <string>

class TFrame;
class TScrollBar;

// Window flags.
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

constexpr int wnNoNumber = 0;

// Window palettes (TWindow::palette), each mapping eight entries to one application group.
constexpr int wpBlueWindow = 0;
constexpr int wpCyanWindow = 1;
constexpr int wpGrayWindow = 2;

// Palette entries of a window: 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page,
// 5 scroll bar arrows, 6 scroller normal text, 7 scroller selected text, 8 reserved.
class TWindow : public TGroup {
public:
    // Owns its frame, inserted first. Selecting brings it to the front; it casts a shadow.
    TWindow(const TRect& bounds, std::string title, int number);

    // Validity test for cmClose, then takes itself off its owner and frees itself; a modal
    // window ends its loop with cmCancel instead.
    virtual void Close();
    // The title to show in at most maxSize cells; a longer one keeps its end.
    virtual std::string GetTitle(int maxSize);
    // Toggles between the owner's whole extent and the bounds before zooming.
    virtual void Zoom();

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flag, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override; // at least 16 x 6 unless made smaller
    const TPalette* GetPalette() const override;

    // A scroll bar along the right (sbVertical) or bottom edge inside the frame, inserted.
    TScrollBar* StandardScrollBar(uint16_t options);

    TFrame* Frame() const { return frame; }

    uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string title;
    int number;
    int palette = wpBlueWindow;
    TRect zoomRect;           // bounds to go back to after a zoom
    TPoint minimumSize{16, 6};

private:
    TFrame* frame = nullptr;
};
