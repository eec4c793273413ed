// The base of every screen element: bounds in its owner, state, drawing through palettes, events.
#pragma once

#include "tui/TCommandSet.h"
#include "tui/TDrawBuffer.h"
#include "tui/TEvent.h"
#include "tui/TPalette.h"
#include "tui/TRect.h"

#include <cstddef>
#include <cstdint>

class TGroup;

// State flags (SetState / GetState).
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004; // block cursor (overwrite mode)
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;    // inside the active window (or the application)
constexpr uint16_t sfSelected = 0x0020;  // the current view of its owner
constexpr uint16_t sfFocused = 0x0040;   // selected, and the owner focused: on the focus chain
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

// Option flags (the options field).
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;   // selecting brings it in front of its siblings
constexpr uint16_t ofFirstClick = 0x0004;  // the click that selects it is also handled by it
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;  // sees focused events before the current view
constexpr uint16_t ofPostProcess = 0x0020; // sees focused events the current view left
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr uint16_t ofValidate = 0x0400;    // asked Valid(cmReleasedFocus) before the focus leaves it

// Grow modes: which edges follow the owner's lower right corner when the owner changes size.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10; // scale with the owner instead of following its edge

// Drag modes for DragView.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

constexpr uint16_t hcNoContext = 0;

// Sends an event straight to receiver->HandleEvent; answers the view that cleared it (its infoPtr
// after ClearEvent), or nullptr when no view did or receiver is null.
void* Message(class TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// A view lives in one owner group, which frees it (Insert takes ownership); a view that is not
// inserted belongs to whoever created it. Draw must paint every cell of the view: the screen is
// composed from the views' Draw, and Write* calls outside a Draw have no effect.
class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Bounds, relative to the owner.
    TRect GetBounds() const;
    TRect GetExtent() const; // (0, 0) - size
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds); // SetBounds and redraw; groups re-lay children
    void Locate(TRect bounds);                      // ChangeBounds within SizeLimits
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    virtual void SizeLimits(TPoint& min, TPoint& max); // default: 0,0 to the owner's size
    virtual void CalcBounds(TRect& bounds, TPoint delta); // follows growMode when the owner grew by delta

    // Drawing.
    virtual void Draw();  // default: blanks in palette entry 1
    void DrawView();      // repaints the screen now (or when the paint lock ends) if visible
    bool Exposed() const; // visible on a shown chain up to the application
    // h rows of w cells each, one row after the other in cells.
    void WriteBuf(int x, int y, int w, int h, const ScreenCell* cells);
    // The first w cells of buffer on each of h rows.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
    void WriteChar(int x, int y, uint8_t ch, uint8_t colorIndex, int count);
    // Writes cells with explicit attributes (no palette), clipped to the view.
    void WriteCells(int x, int y, const ScreenCell* cells, int count);
    virtual const TPalette* GetPalette() const; // nullptr: entries pass to the owner unchanged
    uint8_t MapColor(uint8_t colorIndex) const;  // palette entry to attribute through the owners
    // Two colour indexes, low byte and high byte, mapped to two attributes the same way.
    uint16_t GetColor(uint16_t colorPair) const;

    // Cursor, in view coordinates; shown when the view is focused and sfCursorVis is set.
    void SetCursor(int x, int y);
    void ShowCursor();
    void BlockCursor();

    // State and focus.
    virtual void SetState(uint16_t flag, bool enable);
    bool GetState(uint16_t flags) const { return (state & flags) == flags; }
    void Show();
    void Hide();
    void Select();         // makes it the current view of its owner (if selectable)
    bool Focus();          // Select after the current sibling agreed to lose the focus
    void MakeFirst();      // in front of all siblings
    void PutInFrontOf(TView* target); // just in front of target (nullptr: at the back)
    TView* TopView();      // the modal view this view runs under
    TGroup* Owner() const { return owner; }

    // Events.
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event); // the next event of the program (evNothing once input ended)
    virtual void PutEvent(const TEvent& event); // queues it as the next event GetEvent returns
    void ClearEvent(TEvent& event);
    // Waits for the next mouse event of the mask; false when a mouse-up or other event came first.
    bool MouseEvent(TEvent& event, uint16_t mask);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;
    bool ContainsMouse(const TEvent& event) const;

    // Command enabling, shared by all views; a change is broadcast as cmCommandSetChanged from idle.
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static TCommandSet GetCommands();
    static void SetCommands(const TCommandSet& commands);
    static bool CommandSetChanged();     // changed since the last idle broadcast
    static void ResetCommandSet();       // all enabled, no change pending (a new program starts)
    static void AcknowledgeCommandSet(); // clears the change mark (after the broadcast)

    // Modal execution.
    virtual uint16_t Execute(); // a plain view ends at once with cmCancel
    virtual void EndModal(uint16_t command);

    // Data records: each view reads and writes DataSize bytes at the given address. Records of a
    // group are the children's parts back to back in insertion order, byte-packed: declare record
    // structs with #pragma pack(push, 1), and read and write them with memcpy.
    virtual size_t DataSize();
    virtual void GetData(void* record);
    virtual void SetData(const void* record);
    // May the view end with this command (cmValid: is it usable at all)? Default true.
    virtual bool Valid(uint16_t command);

    virtual uint16_t GetHelpCtx();

    // Moves or resizes the view with the mouse (event is the press) or with the keyboard (arrows
    // move; Shift+arrows resize; Enter keeps, Esc restores), within limits (owner coordinates).
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    TPoint origin;          // top-left in the owner
    TPoint size;
    TPoint cursor;
    uint8_t growMode = 0;
    uint8_t dragMode = dmLimitLoY;
    uint16_t helpCtx = hcNoContext;
    uint16_t state = sfVisible;
    uint16_t options = 0;
    uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

private:
    friend class TGroup;
    void DragWithMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);
    void DragWithKeys(uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);
    TGroup* owner = nullptr;
    bool ownedByOwner = false; // inserted with ownership (not a view lent to ExecView)
};
