// Feeds arbitrary bytes to everything that reads outside data: the XML
// store's reads of a file, the alias table's loader, and number text.
#include "shell/NumberText.hpp"
#include "shell/XMLFile.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& ScratchFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/qt-fuzz-" + std::to_string(::getpid()) + ".xml";
    }();
    return path;
}

bool WriteScratch(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)StrToInt(bytes);
    (void)StrToLong(bytes);

    if (!WriteScratch(data, size))
        return 0;
    const std::string& file = ScratchFile();

    // The first bytes up to a line feed also serve as an ID to look up.
    const std::string id = bytes.substr(0, bytes.find('\n'));
    for (const std::string& key : {id, std::string("_GameInfo"), std::string()}) {
        if (std::unique_ptr<AttributeList> list = XMLFile::Read(file, key))
            for (std::size_t i = 0; i < list->Count(); ++i)
                (void)StrToInt(list->At(i)->GetValue());
        XMLFile::ReadCached(file, key);
    }
    XMLFile::ResetCache();

    if (XMLFile::LoadPathInfo(file))
        (void)XMLFile::ExpandPath("$CurrentDir\\" + id + "\\$Environment\\x.xml");
    XMLFile::Shutdown();
    std::remove(file.c_str());
    return 0;
}
