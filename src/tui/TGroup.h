// A view made of subviews: owns them, keeps the current one, routes events and runs modal loops.
#pragma once

#include "tui/TView.h"

#include <functional>
#include <memory>
#include <vector>

enum class SelectMode { normal, enter, leave };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override; // frees the subviews it owns

    // Inserts in front of all subviews (last in tab order) and takes ownership. A selectable
    // view with ofTopSelect (a window) becomes the current view; others only when there is none.
    template <class T>
    T* Insert(std::unique_ptr<T> view)
    {
        T* raw = view.get();
        InsertView(view.release(), nullptr, true);
        return raw;
    }
    // Inserts just before target in insertion (tab) order, so just behind it on screen;
    // nullptr: as Insert.
    template <class T>
    T* InsertBefore(std::unique_ptr<T> view, TView* target)
    {
        T* raw = view.get();
        InsertView(view.release(), target, true);
        return raw;
    }
    // Takes the view out and gives ownership back (nullptr for a view lent to ExecView).
    std::unique_ptr<TView> Remove(TView* view);
    // Takes the view out and frees it; safe while the view is handling an event (inside a
    // program it is freed between events).
    void Destroy(TView* view);
    static void FreeDestroyedViews(); // the program's own loop calls this between events

    // Back to front; this is insertion order while no view was brought in front (ofTopSelect).
    const std::vector<TView*>& Subviews() const { return subviews; }
    TView* First() const { return subviews.empty() ? nullptr : subviews.back(); } // front-most
    TView* FirstThat(const std::function<bool(TView*)>& test) const;          // front to back
    void ForEach(const std::function<void(TView*)>& action) const;             // back to front

    TView* Current() const { return current; }
    void SetCurrent(TView* view, SelectMode mode);
    // The next (forwards) or previous selectable, visible, enabled subview after the current one.
    TView* FindNext(bool forwards) const;
    // Focuses the view FindNext gives, unless the current view refuses to let go (ofValidate).
    bool FocusNext(bool forwards);

    void Draw() override; // the subviews back to front, with their shadows
    void Redraw() { DrawView(); }
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t flag, bool enable) override;
    void HandleEvent(TEvent& event) override;
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // Runs view modally: selects it, loops until it ends, restores the previous current view and the
    // command set; a view with no owner is inserted for the run and taken out again (not freed).
    uint16_t ExecView(TView* view);
    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;
    // Asks every subview in insertion order; the first that refuses is selected and the answer is false.
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;

    // Holds screen updates until the matching Unlock (nestable); the screen is repainted once then.
    void Lock();
    void Unlock();

    enum Phase { phFocused, phPreProcess, phPostProcess };
    Phase phase = phFocused;  // which pass of a focused event is running
    uint16_t endState = 0;    // the command that ends the modal loop

private:
    friend class TView;
    void InsertView(TView* view, TView* target, bool owned);
    void Detach(TView* view);
    void FocusView(TView* view, bool enable);
    void SelectView(TView* view, bool enable);
    void DeliverFocused(TEvent& event);
    void DeliverPositional(TEvent& event);
    void DeliverBroadcast(TEvent& event);
    bool HandleOne(TView* view, TEvent& event); // false once the event is used up

    std::vector<TView*> subviews;
    TView* current = nullptr;
};
