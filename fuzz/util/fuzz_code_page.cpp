// Arbitrary bytes as a .cpg file, a --codepage value and table text: a page is always found, the warning
// is printable, and text decoded or converted in every page is valid UTF-8 or refused.
#include "util/CodePage.h"
#include "util/FileLayer.h"
#include "util/MemoryFileLayer.h"
#include "util/Utf8.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MemoryFileLayer files;
    ScopedFileLayer installed(files);
    files.SetFile("t.cpg", std::vector<uint8_t>(data, data + size));

    for (std::string_view option : {std::string_view(), text.substr(0, 40)}) {
        const TableCodePage resolved = ResolveTableCodePage(option, "t.dbf", size > 0 ? data[0] : 0);
        if (resolved.page == nullptr)
            abort();
        for (char c : resolved.warning) {
            if (c < 0x20 || c >= 0x7F)
                abort(); // outside text must not reach a message as control bytes
        }
    }
    FindCodePage(text);
    CodePageOfCpgText(text);

    const CodePage& utf8 = *FindCodePage("UTF-8");
    for (const std::string& name : CodePageNames()) {
        const CodePage& page = *FindCodePage(name);
        const std::string decoded = DecodeToUtf8(page, bytes);
        if (!IsValidUtf8(std::span(reinterpret_cast<const uint8_t*>(decoded.data()), decoded.size())))
            abort();
        const ConvertedText converted = ConvertText(text, page, utf8);
        const auto out = std::span(reinterpret_cast<const uint8_t*>(converted.bytes.data()), converted.bytes.size());
        if (!converted.refused && !IsValidUtf8(out))
            abort();
    }
    return 0;
}
