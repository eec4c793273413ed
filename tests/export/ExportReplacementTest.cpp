// What the export does to the files standing under its output names, on real files in a temporary
// folder: planted links, links and write-protected files as output names, a folder in the way, an
// unreadable memo file. After every refusal the old files are as they were and nothing new is left.
#include "FileBytes.h"
#include "MemoBytes.h"
#include "MessageRecorder.h"
#include "TableBytes.h"
#include "TempDir.h"

#include "export/WriteExportFiles.h"
#include "table/TableFile.h"
#include "table/TableState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::vector<FieldSpec> Fields = {{"NAME", 'C', 8}, {"NOTES", 'M', 10}};
const std::string Precious = "another user's file";

// A table E1 with a memo, older export files, and a file of another user's that the exporting user
// can write; the table is opened.
void MakeExportFolder(const TempDir& dir)
{
    ResetTableState();
    WriteBytes(dir.File("E1.DBF"), TableBytes({0x83, false, Fields, {Record(Fields, ' ', {"one", "         1"})}}));
    WriteBytes(dir.File("E1.DBT"), MemoFileBytes(false, {{1, "memo one"}}));
    WriteFileText(dir.File("E1.XDF"), "old export");
    WriteFileText(dir.File("E1.XMF"), "old memo list");
    WriteFileText(dir.File("victim"), Precious);
    OpenTable(dir.File("E1.DBF"));
    ASSERT_TRUE(Table().TableOpen);
}

// Every entry of the folder: a file's text, a link's target, "<folder>" for a folder.
std::map<std::string, std::string> FolderEntries(const TempDir& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[name] = "<folder>";
        else
            entries[name] = ReadFileText(entry.path().string());
    }
    return entries;
}

class ExportReplacement : public ::testing::Test {
protected:
    MessageRecorder messages;
};

// The names the export once wrote to before renaming, planted as links to a file the exporting user
// can write: the export writes its own fresh temporary files and never through a link.
TEST_F(ExportReplacement, PlantedLinksAreNeverWrittenThrough)
{
    TempDir dir;
    MakeExportFolder(dir);
    fs::create_symlink(dir.File("victim"), dir.File("E1.XDF.part"));
    fs::create_symlink(dir.File("victim"), dir.File("E1.XMF.part"));
    ASSERT_EQ(WriteExportFiles({'D', ",", true}), std::nullopt);

    std::map<std::string, std::string> after = FolderEntries(dir);
    EXPECT_EQ(after["victim"], Precious);
    EXPECT_EQ(after["E1.XDF.part"], "-> " + dir.File("victim"));
    EXPECT_EQ(after["E1.XMF.part"], "-> " + dir.File("victim"));
    EXPECT_NE(after["E1.XDF"].find("one,Memo 1,"), std::string::npos);
    EXPECT_NE(after["E1.XMF"].find("memo one"), std::string::npos);
    EXPECT_EQ(after.size(), 7u) << "no temporary file is left";
}

struct Refusal {
    std::string what;
    std::function<void(const TempDir&)> prepare;
    std::string message; // the error box's text after "Cannot write " or "Cannot read " and the folder
};

// Each case in a folder of its own: the run fails with the message, and the folder is as it was.
void ExpectRefused(const Refusal& refusal)
{
    SCOPED_TRACE(refusal.what);
    TempDir dir;
    MakeExportFolder(dir);
    refusal.prepare(dir);
    std::map<std::string, std::string> before = FolderEntries(dir);
    std::optional<ExportFailure> failure = WriteExportFiles({'D', ",", true});
    std::map<std::string, std::string> after = FolderEntries(dir);
    fs::permissions(dir.path, fs::perms::owner_all); // so the folder can be removed
    ASSERT_TRUE(failure);
    std::string verb = refusal.message.starts_with("E1.DBT") ? "Cannot read " : "Cannot write ";
    EXPECT_EQ(failure->Message(), verb + dir.File(refusal.message));
    EXPECT_EQ(after, before);
}

// Output names the program makes are refused when a link or a folder stands there, and the pair is
// published whole or not at all.
TEST_F(ExportReplacement, LinksAndFoldersUnderOutputNamesAreRefused)
{
    const Refusal refusals[] = {
        {"export file is a link",
         [](const TempDir& d) {
             fs::remove(d.File("E1.XDF"));
             fs::create_symlink(d.File("victim"), d.File("E1.XDF"));
         },
         "E1.XDF: it is a symbolic link"},
        {"memo list is a link",
         [](const TempDir& d) {
             fs::remove(d.File("E1.XMF"));
             fs::create_symlink(d.File("victim"), d.File("E1.XMF"));
         },
         "E1.XMF: it is a symbolic link"},
        {"a folder stands under the export file's name",
         [](const TempDir& d) {
             fs::remove(d.File("E1.XDF"));
             fs::create_directory(d.File("E1.XDF"));
         },
         "E1.XDF: Is a directory"},
    };
    for (const Refusal& refusal : refusals)
        ExpectRefused(refusal);
}

TEST_F(ExportReplacement, WriteProtectedOutputsAndAnUnreadableMemoFileAreRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const Refusal refusals[] = {
        {"export file write-protected",
         [](const TempDir& d) { fs::permissions(d.File("E1.XDF"), fs::perms::owner_read); },
         "E1.XDF: Permission denied"},
        {"memo list write-protected",
         [](const TempDir& d) { fs::permissions(d.File("E1.XMF"), fs::perms::owner_read); },
         "E1.XMF: Permission denied"},
        {"folder read-only",
         [](const TempDir& d) { fs::permissions(d.path, fs::perms::owner_read | fs::perms::owner_exec); },
         "E1.XMF: Permission denied"},
        {"memo file unreadable",
         [](const TempDir& d) { fs::permissions(d.File("E1.DBT"), fs::perms::none); },
         "E1.DBT: Permission denied"},
    };
    for (const Refusal& refusal : refusals)
        ExpectRefused(refusal);
}

} // namespace
