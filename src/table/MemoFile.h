// The memo file beside a table: 512-byte blocks in the dBIII or dBIV form, chosen by Compatibility.
//
// Every operation opens the memo file by name, works and closes it. A write that fails after the
// file opened stops, reports "Problem Writing Memo File <name>" and gives no block, so no reference
// to an unwritten block is ever stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr uint32_t MemoBlockSize = 512;
constexpr std::size_t MemoReadLimit = 4997; // a read delivers at most this many characters
constexpr std::size_t Db4BlockHeaderSize = 8; // FF FF 08 00 and the length, before a dBIV memo's text
constexpr uint8_t MemoEndMark = 0x1A;          // two of them follow every text

// The memo file's name for the open table (an existing one found in any letter case).
std::string MemoFileName();

// NextFreeBlock from the memo file's header; nullopt when the file does not open. A header too short
// or holding 0 gives 1.
std::optional<uint32_t> ReadNextFreeBlock();

struct MemoRead {
    std::string Text;          // 0x8D delivered as 0x0D, ends before 0x1A, at most MemoReadLimit
    int32_t BlocksSpanned = 0; // 512-byte reads made
};

// The memo starting at block; block 0 or less gives an empty text without touching the file.
// A block past the end of the file reads as empty; a last block cut short ends the text with its
// bytes. IoOk false, with an empty text, when the file did not open or a read failed; the caller
// reports it, since the memo dialog and the exports say different things.
MemoRead ReadMemo(int32_t block);

// Writes a memo read with ReadMemo back: in place when it fits with 16 bytes to spare, else at
// NextFreeBlock (nextFreeBlock as read then, 1 when the file did not exist; it is created if missing).
// The block used for an append is never below the header's NextFreeBlock or the end of the file, so
// it cannot land on a memo in use. Gives the block where the memo now begins, nullopt on failure.
std::optional<int32_t> WriteMemo(int32_t block, int32_t blocksSpanned, std::string_view text,
                                 uint32_t nextFreeBlock);

// Writes text as a new memo at the end of the memo file (created when missing); gives its block.
std::optional<int32_t> AppendMemo(std::string_view text);

// Makes a new memo file of the header block alone and marks the table's Version as having memos.
bool CreateMemoFile();

// The 10-character memo field text for block: zero-filled (dBIV) or blank-filled (dBIII).
std::string FormatMemoReference(int32_t block);

// The block a memo field's text refers to; 0 or less means no memo.
int32_t MemoReferenceBlock(std::string_view fieldText);
