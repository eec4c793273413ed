// A headless application that notes what each modal dialog shows while it waits for input.
#pragma once

#include "tui/TApplication.h"
#include "tui/TDeskTop.h"
#include "tui/controls/TButton.h"
#include "tui/controls/TDialog.h"
#include "tui/controls/TInputLine.h"
#include "tui/controls/TLabel.h"
#include "tui/terminal/HeadlessTerminal.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

struct ButtonShown {
    std::string title;
    TRect bounds;
    uint16_t command = 0;
    bool isDefault = false;
    bool operator==(const ButtonShown&) const = default;
};

struct LabelShown {
    std::string text; // as the screen shows it after the label's mark column, trailing blanks cut
    TRect bounds;
    TView* link = nullptr;
};

// A dialog as it stood when the program next waited for a key.
struct DialogShown {
    std::string title;
    TRect bounds;
    std::vector<ButtonShown> buttons; // in insertion (tab) order
    std::vector<LabelShown> labels;
    std::vector<TInputLine*> lines;   // valid only while the dialog runs
    std::vector<const std::type_info*> lineTypes;
    std::vector<int> lineMaxLens;
    std::vector<TRect> lineBounds;
    std::vector<std::string> lineTexts;
    TView* focused = nullptr;
    std::vector<std::string> rows;    // the whole screen
};

class DialogApplication : public TApplication {
public:
    explicit DialogApplication(HeadlessTerminal& terminal)
        : TApplication(terminal)
        , screen(terminal)
    {
        CreateViews();
    }

    // Each time the program waits for input inside a modal dialog, the dialog is noted once per
    // `key` value (the test says what tells two dialogs apart, e.g. the page number).
    void Idle() override
    {
        TApplication::Idle();
        auto* dialog = dynamic_cast<TDialog*>(deskTop->Current());
        if (dialog == nullptr || !dialog->GetState(sfModal))
            return;
        const int key = distinguish ? distinguish() : 0;
        if (!shown.empty() && lastDialog == dialog && lastKey == key)
            return;
        lastDialog = dialog;
        lastKey = key;
        Repaint();
        shown.push_back(Describe(*dialog));
        if (onShown)
            onShown(*dialog);
    }

    DialogShown Describe(TDialog& dialog) const
    {
        DialogShown seen;
        seen.title = dialog.title;
        seen.bounds = dialog.GetBounds();
        seen.focused = dialog.Current();
        for (int y = 0; y < screen.Height(); ++y)
            seen.rows.push_back(screen.RowText(y));
        for (TView* view : dialog.Subviews()) {
            if (auto* button = dynamic_cast<TButton*>(view))
                seen.buttons.push_back({button->title, button->GetBounds(), button->command, button->IsDefault()});
            else if (auto* label = dynamic_cast<TLabel*>(view))
                seen.labels.push_back({ShownText(seen.rows, *label), label->GetBounds(), label->Link()});
            else if (auto* line = dynamic_cast<TInputLine*>(view)) {
                seen.lines.push_back(line);
                seen.lineTypes.push_back(&typeid(*line));
                seen.lineMaxLens.push_back(line->MaxLen());
                seen.lineBounds.push_back(line->GetBounds());
                seen.lineTexts.push_back(line->Text());
            }
        }
        return seen;
    }

    static std::string ShownText(const std::vector<std::string>& rows, const TView& view)
    {
        const TPoint at = view.MakeGlobal({1, 0});
        std::string text = rows[static_cast<std::size_t>(at.y)].substr(static_cast<std::size_t>(at.x),
                                                                         static_cast<std::size_t>(view.size.x - 1));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    std::function<int()> distinguish;
    std::function<void(TDialog&)> onShown;
    std::vector<DialogShown> shown;

private:
    HeadlessTerminal& screen;
    TDialog* lastDialog = nullptr;
    int lastKey = 0;
};
