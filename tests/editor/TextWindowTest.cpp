// Text windows on a headless screen: loading and its limits, saving with backups, save as, LF files,
// sliding buffers, the indicator, and the window commands.
#include "EditorScreen.h"

#include "FileBytes.h"
#include "MessageRecorder.h"
#include "TempDir.h"

#include "app/shared/AppCommands.h"
#include "editor/LoadTextFile.h"
#include "editor/TPositionIndicator.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"
#include "util/FaultyFileLayer.h"
#include "util/FileLayer.h"

#include <filesystem>

namespace {
std::string TextOf(const EditBuffer& buffer)
{
    std::string text(buffer.TextLen, '\0');
    buffer.CopyText(reinterpret_cast<uint8_t*>(text.data()));
    return text;
}
TTextWindow* FrontTextWindow()
{
    return dynamic_cast<TTextWindow*>(TProgram::deskTop->FirstThat(
        [](TView* view) { return dynamic_cast<TTextWindow*>(view) != nullptr && view->GetState(sfVisible); }));
}
} // namespace

TEST(TextWindow, ClipboardWindowIsHiddenAndUncounted)
{
    EditorScreen screen;
    ASSERT_NE(ClipboardWindow, nullptr);
    EXPECT_EQ(Clipboard, ClipboardWindow->Editor);
    EXPECT_FALSE(ClipboardWindow->GetState(sfVisible));
    EXPECT_FALSE(Clipboard->buffer.CanUndo);
    EXPECT_EQ(ClipboardWindow->GetTitle(80), "Clipboard");
    EXPECT_EQ(Table().EditWindowCount, 0);
}

TEST(TextWindow, LoadSizeLimit)
{
    struct Case {
        uintmax_t size;
        bool opens;
    } cases[] = {{60100, true}, {60101, false}, {5ull << 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        MessageRecorder messages;
        EditorScreen screen;
        std::string name = dir.File("big.txt");
        WriteFileText(name, "x");
        std::filesystem::resize_file(name, c.size); // sparse: the size is shown as it is, beyond 4 GiB too
        LoadChosenTextFile(name);
        EXPECT_EQ(Table().EditWindowCount, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text,
                      name + " contains " + std::to_string(c.size) + " Bytes that exceeds the editor 60k size limit");
            EXPECT_EQ(messages.messages[0].options, mfError | mfOKButton);
        }
    }
}

TEST(TextWindow, FileThatCannotBeOpenedIsReported)
{
    TempDir dir;
    MessageRecorder messages;
    EditorScreen screen;
    LoadChosenTextFile(dir.File("missing.txt"));
    // A UTF-8 name is shown decoded: e acute as page 437's 82h.
    LoadChosenTextFile(dir.File("caf\xC3\xA9.txt"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{dir.File("missing.txt") + " could not be opened",
                                                          dir.File("caf\x82.txt") + " could not be opened"}));
    EXPECT_EQ(Table().EditWindowCount, 0);
}

TEST(TextWindow, ReadErrorDiscardsTheWindow)
{
    TempDir dir;
    EditorScreen screen;
    std::string name = dir.File("notes.txt");
    WriteFileText(name, "some text");
    FaultyFileLayer faulty(ActiveFileLayer(), FaultKind::Read, 1);
    ScopedFileLayer installed(faulty);
    EXPECT_EQ(OpenTextWindow(name, true), nullptr);
    EXPECT_EQ(screen.dialogs.shown, std::vector<uint16_t>{edReadError});
    EXPECT_EQ(Table().EditWindowCount, 0);
}

TEST(TextWindow, SaveKeepsTheOldFileAsBak)
{
    TempDir dir;
    EditorScreen screen;
    std::string name = dir.File("notes.txt");
    WriteFileText(name, "old\r\n");
    WriteFileText(dir.File("notes.bak"), "older\r\n");
    TTextWindow* window = OpenTextWindow(name, true);
    ASSERT_NE(window, nullptr);
    TTextFileEditor& editor = *window->Editor;
    editor.buffer.InsertText("new ", false);
    EXPECT_TRUE(editor.buffer.Modified);
    EXPECT_TRUE(editor.Save());
    EXPECT_FALSE(editor.buffer.Modified);
    EXPECT_EQ(ReadFileText(name), "new old\r\n");
    EXPECT_EQ(ReadFileText(dir.File("notes.bak")), "old\r\n");

    // Upper-case extensions get an upper-case backup.
    std::string upper = dir.File("README.TXT");
    WriteFileText(upper, "first");
    TTextWindow* second = OpenTextWindow(upper, true);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Editor->Save());
    EXPECT_EQ(ReadFileText(dir.File("README.BAK")), "first");
}

TEST(TextWindow, SaveKeepsTheFileMode)
{
    TempDir dir;
    EditorScreen screen;
    std::string name = dir.File("run.sh");
    WriteFileText(name, "echo hi\n");
    namespace fs = std::filesystem;
    fs::permissions(name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    TTextWindow* window = OpenTextWindow(name, true);
    ASSERT_NE(window, nullptr);
    window->Editor->buffer.InsertText("# ", false);
    EXPECT_TRUE(window->Editor->Save());
    EXPECT_EQ(ReadFileText(name), "# echo hi\n");
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::mask,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(TextWindow, SaveFailuresKeepTheTextModified)
{
    struct Case {
        FaultKind kind;
        uint16_t message;
    } cases[] = {{FaultKind::Open, edCreateError}, {FaultKind::Write, edWriteError},
                 {FaultKind::ShortWrite, edWriteError}};
    for (const Case& c : cases) {
        TempDir dir;
        EditorScreen screen;
        std::string name = dir.File("notes.txt");
        WriteFileText(name, "text");
        TTextWindow* window = OpenTextWindow(name, true);
        ASSERT_NE(window, nullptr);
        window->Editor->buffer.InsertText("more ", false);
        FaultyFileLayer faulty(ActiveFileLayer(), c.kind, 1, FaultRepeat::FromThenOn);
        ScopedFileLayer installed(faulty);
        EXPECT_FALSE(window->Editor->Save());
        EXPECT_EQ(screen.dialogs.shown, std::vector<uint16_t>{c.message});
        EXPECT_TRUE(window->Editor->buffer.Modified);
        EXPECT_EQ(ReadFileText(dir.File("notes.bak")), "text") << "the previous version survives as the backup";
    }
}

TEST(TextWindow, SaveAsFromUntitledShowsTheFullPath)
{
    TempDir dir;
    EditorScreen screen;
    TTextWindow* window = OpenTextWindow("", true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(80), "Untitled");
    window->Editor->buffer.InsertText("hello\r\n", false);

    EXPECT_FALSE(window->Editor->Save()) << "Save of an untitled text asks for a name; cancelled";
    EXPECT_EQ(screen.dialogs.shown, std::vector<uint16_t>{edSaveAs});

    screen.dialogs.saveAsName = dir.File("sub/../saved.txt");
    EXPECT_TRUE(window->Editor->Save());
    EXPECT_EQ(window->GetTitle(80), dir.File("saved.txt"));
    EXPECT_EQ(ReadFileText(dir.File("saved.txt")), "hello\r\n");
}

TEST(TextWindow, PathLongerThanTheFrameKeepsItsEndAndTheFrameCorners)
{
    TempDir dir;
    const std::string name = dir.File(std::string(90, 'd') + "/notes.txt");
    std::filesystem::create_directory(std::filesystem::path(name).parent_path());
    WriteFileText(name, "text");
    EditorScreen screen;
    TTextWindow* window = OpenTextWindow(name, true);
    ASSERT_NE(window, nullptr);
    screen.Paint();
    const std::string top = screen.Row(1);
    EXPECT_EQ(top.substr(0, 5), "\xC9\xCD[\xFE]") << top;
    EXPECT_EQ(top.substr(75), "[\x18]\xCD\xBB") << top;
    EXPECT_NE(top.find("dd/notes.txt "), std::string::npos) << top;
    EXPECT_EQ(window->GetTitle(8), "otes.txt");
}

TEST(TextWindow, LineEndsRoundTripByteForByte)
{
    for (std::string bytes : {std::string("one\ntwo\n\nthree"), std::string("one\r\ntwo\r\n"),
                              std::string("mac\rstyle\r"), std::string("no line end")}) {
        SCOPED_TRACE(bytes);
        TempDir dir;
        EditorScreen screen;
        std::string name = dir.File("file.txt");
        WriteFileText(name, bytes);
        TTextWindow* window = OpenTextWindow(name, true);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Editor->SaveFile());
        EXPECT_EQ(ReadFileText(name), bytes);
    }
}

TEST(TextWindow, LfFileIsEditedWithCrLf)
{
    TempDir dir;
    EditorScreen screen;
    std::string name = dir.File("unix.txt");
    WriteFileText(name, "a\nb\n");
    TTextWindow* window = OpenTextWindow(name, true);
    ASSERT_NE(window, nullptr);
    EditBuffer& buffer = window->Editor->buffer;
    EXPECT_EQ(TextOf(buffer), "a\r\nb\r\n");
    buffer.SetCurPtr(buffer.TextLen, 0);
    buffer.InsertText("c", false);
    buffer.NewLine();
    EXPECT_TRUE(window->Editor->SaveFile());
    EXPECT_EQ(ReadFileText(name), "a\nb\nc\n");
}

TEST(TextWindow, BuffersSlideWhenAnEarlierOneGrows)
{
    TempDir dir;
    EditorScreen screen;
    WriteFileText(dir.File("first.txt"), std::string(4000, 'a'));
    WriteFileText(dir.File("second.txt"), std::string(3000, 'b'));
    TTextWindow* first = OpenTextWindow(dir.File("first.txt"), true);
    TTextWindow* second = OpenTextWindow(dir.File("second.txt"), true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Editor->buffer.BufSize, 4096);
    const uint8_t* secondBefore = second->Editor->buffer.Buffer;

    EditBuffer& growing = first->Editor->buffer;
    growing.SetCurPtr(2000, 0);
    growing.InsertText(std::string(200, 'z'), false);
    EXPECT_EQ(growing.BufSize, 8192);
    EXPECT_EQ(second->Editor->buffer.Buffer, secondBefore + 4096) << "the second block slid up by the growth";
    EXPECT_EQ(TextOf(growing), std::string(2000, 'a') + std::string(200, 'z') + std::string(2000, 'a'));
    EXPECT_EQ(TextOf(second->Editor->buffer), std::string(3000, 'b'));

    // Copying from the later window into the clipboard (the first block) slides the source itself.
    EditBuffer& source = second->Editor->buffer;
    source.SetSelect(0, 3000, false);
    EXPECT_TRUE(source.ClipCopy(&Clipboard->buffer));
    EXPECT_EQ(std::string(Clipboard->buffer.Selection()), std::string(3000, 'b'));
    growing.ClipPaste(&Clipboard->buffer);
    EXPECT_EQ(TextOf(growing).size(), 7200u);
    EXPECT_EQ(TextOf(source), std::string(3000, 'b'));
}

TEST(TextWindow, IndicatorCells)
{
    EditorScreen screen;
    TTextWindow* window = OpenTextWindow("", true);
    ASSERT_NE(window, nullptr);
    screen.Paint();
    // The window's bottom frame is screen row 16; the indicator starts at column 2.
    std::string row = screen.Row(16);
    EXPECT_EQ(row.substr(2, 14), "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD") << "colon in cell 7";
    window->Editor->buffer.InsertText("x", false);
    screen.Paint();
    EXPECT_EQ(screen.terminal.CharAt(2, 16), 15) << "modified mark";
    EXPECT_EQ(screen.Row(16).substr(2 + 5, 5), " 1:2 ");
}

TEST(TextWindow, ClosingTheLastWindowGreysTheWindowCommands)
{
    MessageRecorder messages;
    EditorScreen screen;
    TTextWindow* first = OpenTextWindow("", true);
    TTextWindow* second = OpenTextWindow("", true);
    ASSERT_NE(second, nullptr);
    TView::EnableCommands({cmZoom, cmResize, cmNext, cmPrev, cmTile, cmCascade});
    EXPECT_EQ(Table().EditWindowCount, 2);
    first->Close();
    EXPECT_EQ(Table().EditWindowCount, 1);
    EXPECT_TRUE(TView::CommandEnabled(cmNext));
    second->Editor->buffer.InsertText("unsaved", false);
    second->Close();
    EXPECT_TRUE(messages.messages.empty() && screen.dialogs.shown.empty()) << "no question about the unsaved text";
    EXPECT_EQ(Table().EditWindowCount, 0);
    for (uint16_t command : {cmZoom, cmResize, cmNext, cmPrev, cmTile, cmCascade})
        EXPECT_FALSE(TView::CommandEnabled(command)) << command;
    ClipboardWindow->Close();
    EXPECT_NE(ClipboardWindow, nullptr) << "the clipboard's window only hides";
}

TEST(TextWindow, TypingShowsInTheWindowAndCommandsFollowTheSelection)
{
    EditorScreen screen;
    TTextWindow* window = OpenTextWindow("", true);
    ASSERT_NE(window, nullptr);
    window->Select();
    screen.terminal.PushText("hello");
    screen.terminal.PushKey(kbLeft, kbLeftShift);
    screen.terminal.PushKey(kbLeft, kbLeftShift);
    screen.Run();
    EXPECT_EQ(screen.Row(2).substr(1, 6), "hello ");
    EXPECT_EQ(std::string(window->Editor->buffer.Selection()), "lo");
    EXPECT_TRUE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmSave));
    EXPECT_EQ(FrontTextWindow(), window);
    window->Close();
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
}
