// The caption of a control: Alt+its letter or a click focuses the control; lit while it has the focus.
#pragma once

#include "tui/controls/TStaticText.h"

class TLabel : public TStaticText {
public:
    // text may mark its letter with tildes ("~N~ame"); link may be null (a heading).
    TLabel(const TRect& bounds, std::string text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override; // 1 normal, 2 lit, 3 letter, 4 letter while lit

    TView* Link() const { return link; }
    // The text is table data (a field's name) in this code page; without one it is CP437.
    void SetCodePage(const CodePage* codePage) { page = codePage; }

private:
    void FocusLink(TEvent& event);
    bool Lit() const;

    TView* link;
    const CodePage* page = nullptr;
};
