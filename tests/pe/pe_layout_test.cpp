// The built program file, read from its bytes: a 32-bit GUI program that
// needs only the system's own DLLs and the C runtime, and of them exactly
// the functions of its design and of its toolchain's runtime, that the loader may
// place anywhere and never runs data of, that carries no link time, and
// whose resources are exactly the two icon groups, their images and the
// banner, all language-neutral; and what the toolchain that built it
// writes into the header: the Windows it asks for, the time stamp, the
// load configuration and its table of exception handlers (SafeSEH).
//
//   pe_tests <program.exe> <mingw | clang-cl | visual-studio> [GoogleTest options]
#include "tests/support/program_texts.h"
#include "tests/win_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>

namespace {

enum class Stamp {
    Zero,        // no time stamp at all
    ContentHash  // /Brepro: a hash of the contents, which a REPRO debug entry names
};

// What each toolchain writes into the header, by its defaults and the
// options of the top CMakeLists.txt. The MinGW and clang-cl rows are
// checked by every `make test`. The Visual Studio row is stated from its
// linker's documentation, no Windows having been at hand; a Visual Studio
// build is checked by `pe_tests zelvimo.exe visual-studio`.
// An imported function as "dll!Function": the DLL's name in lower case
// without ".dll" (the loader finds a DLL whatever its case), the
// function's exactly as exported ("#N" for one imported by ordinal).
typedef std::set<std::string> Imports;

// What the program calls of the platform by its design, the same in every
// build: each call that app/ and panel/ make. A call added to the program
// or taken out of it is a change of this list.
const Imports DesignImports = {
    // The class, the window, its banner and the message loop (win_main.cpp).
    "user32!LoadIconA", "user32!LoadCursorA", "gdi32!GetStockObject", "user32!RegisterClassExA",
    "user32!GetSystemMetrics", "user32!CreateWindowExA", "user32!ShowWindow", "user32!LoadBitmapA",
    "user32!GetMessageA", "user32!TranslateMessage", "user32!DispatchMessageA",
    // The window procedure and the About box (window_proc.cpp, about_box.cpp).
    "user32!DefWindowProcA", "user32!PostQuitMessage", "user32!GetWindowRect",
    "user32!GetCursorPos", "user32!SetWindowTextA", "user32!MessageBoxA",
    // The panel (build_panel.cpp): its font is a stock object too.
    "user32!DestroyWindow", "user32!SendMessageA"};

// What each build's C runtime imports besides: its start-up's calls, and
// the C library's strlen (and, for clang-cl, memcpy) that the readout
// routines' code calls. The program itself calls nothing of KERNEL32.
// MinGW-w64's start-up: the unhandled-exception filter, the TLS callbacks,
// the pseudo-relocations, the atexit table and the command line.
const Imports MingwRuntimeImports = {
    "kernel32!DeleteCriticalSection", "kernel32!EnterCriticalSection", "kernel32!FreeLibrary",
    "kernel32!GetLastError", "kernel32!GetModuleHandleA", "kernel32!GetProcAddress",
    "kernel32!GetStartupInfoA", "kernel32!InitializeCriticalSection",
    "kernel32!LeaveCriticalSection", "kernel32!LoadLibraryA",
    "kernel32!SetUnhandledExceptionFilter", "kernel32!Sleep", "kernel32!TlsGetValue",
    "kernel32!VirtualProtect", "kernel32!VirtualQuery",
    "msvcrt!__getmainargs", "msvcrt!__initenv", "msvcrt!__p__acmdln", "msvcrt!__p__commode",
    "msvcrt!__p__fmode", "msvcrt!__set_app_type", "msvcrt!__setusermatherr", "msvcrt!_amsg_exit",
    "msvcrt!_cexit", "msvcrt!_initterm", "msvcrt!_iob", "msvcrt!_onexit", "msvcrt!abort",
    "msvcrt!calloc", "msvcrt!exit", "msvcrt!fprintf", "msvcrt!free", "msvcrt!fwrite",
    "msvcrt!malloc", "msvcrt!memcpy", "msvcrt!signal", "msvcrt!strlen", "msvcrt!strncmp",
    "msvcrt!vfprintf",
#if __MINGW64_VERSION_MAJOR >= 12
    // MinGW-w64 12's start-up (Debian 13's; 10 has it not, 11 was not
    // seen) steps over the program's name in the command line that WinMain
    // is given with the C library's double-byte test.
    "msvcrt!_ismbblead",
#endif
};
// Wine's mainCRTStartup and its WinMain caller: the arguments, the show
// state asked for, the module, the exit.
const Imports ClangClRuntimeImports = {
    "kernel32!GetCommandLineA", "kernel32!GetModuleHandleA", "kernel32!GetStartupInfoA",
    "msvcrt!__getmainargs", "msvcrt!__set_app_type", "msvcrt!exit", "msvcrt!memcpy",
    "msvcrt!strlen"};

struct Toolchain {
    const char* name;
    uint16_t windows[2];  // subsystem and operating-system version: major, minor
    Stamp stamp;
    bool loadConfiguration;  // with the /GS cookie and the SafeSEH handler table
    bool importsMsvcrt;      // the C runtime from the system's DLL, not linked in
    const Imports* runtimeImports;  // null: not stated
};

const Toolchain Toolchains[] = {
    // GNU ld's default is 4.0, the oldest generation the imports allow; its
    // runtime has no load configuration.
    {"mingw", {4, 0}, Stamp::Zero, false, true, &MingwRuntimeImports},
    // lld-link writes the 5.01 asked for, like Visual Studio's linker; Wine's
    // libraries have no load configuration and no SafeSEH marks (/safeseh:no).
    {"clang-cl", {5, 1}, Stamp::ContentHash, false, true, &ClangClRuntimeImports},
    // link.exe takes 5.01 as its oldest; its static runtime brings the load
    // configuration, and an x86 link makes the SafeSEH table by default. What
    // that runtime imports of KERNEL32 has not been read from a build, no
    // Windows having been at hand, so it is printed, not judged.
    {"visual-studio", {5, 1}, Stamp::ContentHash, true, false, nullptr},
};

std::string ProgramPath;
const Toolchain* Built = nullptr;

struct Resource {
    uint32_t type;
    std::string name;  // "#500" for a number
    uint32_t language;
    Bytes data;
};

struct DebugEntry {
    uint32_t type, timeDateStamp;
};

// The fields of IMAGE_LOAD_CONFIG_DIRECTORY32 that the tests read; all 0
// without one.
struct LoadConfiguration {
    uint32_t size = 0;
    uint32_t securityCookie = 0;  // address of the /GS cookie
    uint32_t handlerTable = 0, handlerCount = 0;  // SafeSEH
};

// What the tests read from the file.
struct Program {
    uint16_t machine = 0;
    uint16_t characteristics = 0;
    uint32_t timeDateStamp = 0;
    uint16_t magic = 0;
    uint16_t subsystem = 0;
    uint16_t osVersion[2] = {};         // major, minor
    uint16_t subsystemVersion[2] = {};  // major, minor
    uint16_t dllCharacteristics = 0;
    uint32_t relocationBytes = 0;
    std::vector<DebugEntry> debugEntries;
    LoadConfiguration loadConfiguration;
    std::set<std::string> imports;  // lower case
    Imports functions;
    std::vector<Resource> resources;
};

struct Section {
    uint32_t address, size, fileAt;
};

// Follows the headers to the import and resource tables; throws where the
// file is too short for what its headers promise.
class PeReader {
public:
    explicit PeReader(const Bytes& file) : file(file) {}

    Program Read()
    {
        Program program;
        const uint32_t pe = U32(file, 0x3C);
        if (U32(file, pe) != 0x00004550)  // "PE\0\0"
            throw std::runtime_error("no PE signature");
        const size_t coff = pe + 4;
        program.machine = U16(file, coff);
        const uint16_t sectionCount = U16(file, coff + 2);
        program.timeDateStamp = U32(file, coff + 4);
        program.characteristics = U16(file, coff + 18);
        const size_t optional = coff + 20;
        program.magic = U16(file, optional);
        if (program.magic != 0x10B)
            return program;  // the rest of the layout is PE32's
        program.osVersion[0] = U16(file, optional + 40);
        program.osVersion[1] = U16(file, optional + 42);
        program.subsystemVersion[0] = U16(file, optional + 48);
        program.subsystemVersion[1] = U16(file, optional + 50);
        program.subsystem = U16(file, optional + 68);
        program.dllCharacteristics = U16(file, optional + 70);
        const uint32_t directories = U32(file, optional + 92);
        const size_t sectionsAt = optional + U16(file, coff + 16);
        for (uint16_t i = 0; i < sectionCount; ++i) {
            const size_t at = sectionsAt + 40u * i;
            sections.push_back({U32(file, at + 12), std::max(U32(file, at + 8), U32(file, at + 16)),
                                U32(file, at + 20)});
        }
        if (directories > 1)
            ReadImports(U32(file, optional + 96 + 8), program);
        if (directories > 5)
            program.relocationBytes = U32(file, optional + 96 + 5 * 8 + 4);
        if (directories > 6)
            ReadDebugEntries(U32(file, optional + 96 + 6 * 8), U32(file, optional + 96 + 6 * 8 + 4),
                             program);
        if (directories > 10 && U32(file, optional + 96 + 10 * 8) != 0)
            ReadLoadConfiguration(FileAt(U32(file, optional + 96 + 10 * 8)), program);
        if (directories > 2 && U32(file, optional + 96 + 16) != 0) {
            resourcesAt = FileAt(U32(file, optional + 96 + 16));
            ReadResources(resourcesAt, 0, {}, program);
        }
        return program;
    }

private:
    const Bytes& file;
    std::vector<Section> sections;
    size_t resourcesAt = 0;

    size_t FileAt(uint32_t address) const
    {
        for (const Section& s : sections)
            if (address >= s.address && address - s.address < s.size)
                return s.fileAt + (address - s.address);
        throw std::out_of_range("address " + std::to_string(address) + " in no section");
    }

    std::string Text(size_t at) const
    {
        std::string text;
        for (char c; (c = char(U8(file, at))) != '\0'; ++at)
            text += char(std::tolower(uint8_t(c)));
        return text;
    }

    std::string ExactText(size_t at) const
    {
        std::string text;
        for (char c; (c = char(U8(file, at))) != '\0'; ++at)
            text += c;
        return text;
    }

    void ReadImports(uint32_t address, Program& program) const
    {
        if (address == 0)
            return;
        // One 20-byte descriptor a DLL; an empty one ends the table. Its
        // functions: a list of 32-bit entries (the lookup table, or without
        // one the address table as the file holds it), ended by 0, each an
        // ordinal (top bit set) or the address of a 2-byte hint and the name.
        for (size_t at = FileAt(address); U32(file, at + 12) != 0; at += 20) {
            const std::string dll = Text(FileAt(U32(file, at + 12)));
            program.imports.insert(dll);
            const std::string stem = dll.substr(0, dll.rfind(".dll")) + "!";
            const uint32_t list = U32(file, at) != 0 ? U32(file, at) : U32(file, at + 16);
            for (size_t entry = FileAt(list); U32(file, entry) != 0; entry += 4) {
                const uint32_t function = U32(file, entry);
                program.functions.insert(
                    stem + ((function & 0x80000000) != 0 ? "#" + std::to_string(function & 0xFFFF)
                                                         : ExactText(FileAt(function) + 2)));
            }
        }
    }

    // One 28-byte IMAGE_DEBUG_DIRECTORY an entry.
    void ReadDebugEntries(uint32_t address, uint32_t size, Program& program) const
    {
        if (address == 0)
            return;
        const size_t at = FileAt(address);
        for (uint32_t entry = 0; entry + 28 <= size; entry += 28)
            program.debugEntries.push_back({U32(file, at + entry + 12), U32(file, at + entry + 4)});
    }

    void ReadLoadConfiguration(size_t at, Program& program) const
    {
        LoadConfiguration& configuration = program.loadConfiguration;
        configuration.size = U32(file, at);
        if (configuration.size < 0x48)
            return;  // older than the fields below
        configuration.securityCookie = U32(file, at + 0x3C);
        configuration.handlerTable = U32(file, at + 0x40);
        configuration.handlerCount = U32(file, at + 0x44);
    }

    // A name entry points at a counted UTF-16 string; the names used here
    // are ASCII.
    std::string EntryName(uint32_t name) const
    {
        if ((name & 0x80000000) == 0)
            return "#" + std::to_string(name);
        const size_t at = resourcesAt + (name & 0x7FFFFFFF);
        std::string text;
        for (uint16_t i = 0, length = U16(file, at); i < length; ++i)
            text += char(U16(file, at + 2 + 2u * i));
        return text;
    }

    // Three levels: type, name, language, then the data.
    void ReadResources(size_t at, int level, std::vector<uint32_t> path, Program& program)
    {
        const int entries = U16(file, at + 12) + U16(file, at + 14);
        for (int i = 0; i < entries; ++i) {
            const size_t entry = at + 16 + 8u * i;
            const uint32_t name = U32(file, entry);
            const uint32_t target = U32(file, entry + 4);
            const bool directory = (target & 0x80000000) != 0;
            if (directory != (level < 2))
                throw std::runtime_error("resource tree not three levels deep");
            std::vector<uint32_t> here = path;
            here.push_back(name);
            if (directory) {
                ReadResources(resourcesAt + (target & 0x7FFFFFFF), level + 1, here, program);
                continue;
            }
            const size_t data = resourcesAt + target;
            const size_t from = FileAt(U32(file, data));
            const size_t size = U32(file, data + 4);
            if (from + size > file.size())
                throw std::out_of_range("resource data past the end");
            if ((here[0] & 0x80000000) != 0)
                throw std::runtime_error("resource type by name: " + EntryName(here[0]));
            program.resources.push_back({here[0], EntryName(here[1]), here[2],
                                         Bytes(file.begin() + long(from),
                                               file.begin() + long(from + size))});
        }
    }
};

enum : uint32_t { RT_BITMAP_ = 2, RT_ICON_ = 3, RT_GROUP_ICON_ = 14 };

// Each test reads the file afresh: it is small, and a broken file then
// fails every test that reads it rather than stopping the program.
class ProgramFile : public ::testing::Test {
protected:
    const Bytes file = ReadFileBytes(ProgramPath);
    const Program program = PeReader(file).Read();

    const Resource* Find(uint32_t type, const std::string& name) const
    {
        for (const Resource& r : program.resources)
            if (r.type == type && r.name == name)
                return &r;
        return nullptr;
    }
};

TEST_F(ProgramFile, IsA32BitGuiProgram)
{
    EXPECT_EQ(program.machine, 0x14C) << "i386";
    EXPECT_EQ(program.magic, 0x10B) << "PE32 optional header";
    EXPECT_EQ(program.subsystem, 2) << "Windows GUI, no console";
}

// The users' notes say which Windows the header asks for: for the
// download, built with MinGW, 4.0, the oldest generation the imported
// functions allow.
TEST_F(ProgramFile, AsksForTheOldestWindowsItsLinkerWrites)
{
    EXPECT_EQ(program.osVersion[0], Built->windows[0]);
    EXPECT_EQ(program.osVersion[1], Built->windows[1]);
    EXPECT_EQ(program.subsystemVersion[0], Built->windows[0]);
    EXPECT_EQ(program.subsystemVersion[1], Built->windows[1]);
}

// A smaller build must not lose what the linker gives by default: the
// loader moves the image only by its relocations, and with NX_COMPAT a
// jump into data faults instead of running it.
TEST_F(ProgramFile, KeepsAddressRandomisationAndNoExecuteData)
{
    const uint16_t RelocsStripped = 0x0001, DynamicBase = 0x0040, NxCompat = 0x0100;
    EXPECT_NE(program.dllCharacteristics & DynamicBase, 0) << "DYNAMIC_BASE";
    EXPECT_NE(program.dllCharacteristics & NxCompat, 0) << "NX_COMPAT";
    EXPECT_EQ(program.characteristics & RelocsStripped, 0) << "relocations kept";
    EXPECT_GT(program.relocationBytes, 0u) << "a base relocation table to move the image by";
}

// Two builds of the same sources give the same bytes only without a link
// time in the header (the checksum follows from it): either no stamp, or
// a hash of the contents in its place, in every debug entry too, with a
// REPRO entry that says so.
TEST_F(ProgramFile, CarriesNoLinkTime)
{
    const uint32_t Repro = 16;  // IMAGE_DEBUG_TYPE_REPRO
    bool reproEntry = false;
    for (const DebugEntry& entry : program.debugEntries) {
        reproEntry |= entry.type == Repro;
        EXPECT_EQ(entry.timeDateStamp, program.timeDateStamp) << "debug entry of type " << entry.type;
    }
    if (Built->stamp == Stamp::Zero) {
        EXPECT_EQ(program.timeDateStamp, 0u);
        EXPECT_FALSE(reproEntry);
    } else {
        EXPECT_NE(program.timeDateStamp, 0u);
        EXPECT_TRUE(reproEntry) << "a REPRO debug entry: the stamp is a hash";
    }
}

// With a load configuration, the loader checks the /GS cookie's place and
// calls only the exception handlers of its SafeSEH table; without one, it
// accepts any handler.
TEST_F(ProgramFile, HasTheLoadConfigurationOfItsRuntime)
{
    const LoadConfiguration& configuration = program.loadConfiguration;
    if (!Built->loadConfiguration) {
        EXPECT_EQ(configuration.size, 0u) << "no load configuration";
        return;
    }
    EXPECT_GE(configuration.size, 0x48u);
    EXPECT_NE(configuration.securityCookie, 0u) << "the /GS cookie";
    EXPECT_NE(configuration.handlerTable, 0u) << "the SafeSEH table";
    EXPECT_GT(configuration.handlerCount, 0u) << "the SafeSEH table";
}

TEST_F(ProgramFile, ImportsOnlyTheSystemAndTheCRuntime)
{
    const std::set<std::string> allowed = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                           "msvcrt.dll"};
    for (const std::string& dll : program.imports)
        EXPECT_EQ(allowed.count(dll), 1u) << "imports " << dll;
    // The window and the banner cannot do without these two.
    EXPECT_EQ(program.imports.count("user32.dll"), 1u);
    EXPECT_EQ(program.imports.count("gdi32.dll"), 1u);
    EXPECT_EQ(program.imports.count("msvcrt.dll"), Built->importsMsvcrt ? 1u : 0u)
        << "the C runtime from msvcrt.dll, or linked in";
}

// Each function that the file imports and the list does not name, and each
// that the list names and the file does not import, as a failure of its own.
void ExpectImportsExactly(const Imports& imported, const Imports& stated, const char* statement)
{
    for (const std::string& function : imported)
        EXPECT_EQ(stated.count(function), 1u)
            << "imports " << function << ", which " << statement << " does not name";
    for (const std::string& function : stated)
        EXPECT_EQ(imported.count(function), 1u)
            << "does not import " << function << ", which " << statement << " names";
}

bool OfUser32OrGdi32(const std::string& function)
{
    return function.rfind("user32!", 0) == 0 || function.rfind("gdi32!", 0) == 0;
}

TEST_F(ProgramFile, ImportsExactlyThePlatformCallsOfItsDesign)
{
    Imports imported;
    for (const std::string& function : program.functions)
        if (OfUser32OrGdi32(function))
            imported.insert(function);
    ExpectImportsExactly(imported, DesignImports, "the design's list (DesignImports)");
}

TEST_F(ProgramFile, ImportsExactlyWhatItsRuntimeBrings)
{
    Imports imported;
    for (const std::string& function : program.functions)
        if (!OfUser32OrGdi32(function))
            imported.insert(function);
    if (Built->runtimeImports == nullptr) {
        for (const std::string& function : imported)
            std::printf("the %s runtime imports %s\n", Built->name, function.c_str());
        GTEST_SKIP() << "the " << Built->name << " runtime's imports are not stated";
    }
    ExpectImportsExactly(imported, *Built->runtimeImports,
                         (std::string("the runtime list of Toolchains' ") + Built->name + " row").c_str());
}

TEST_F(ProgramFile, HoldsExactlyTheIconsAndTheBannerAllLanguageNeutral)
{
    std::set<std::tuple<uint32_t, std::string, uint32_t, size_t>> found;
    for (const Resource& r : program.resources)
        found.insert({r.type, r.name, r.language, r.data.size()});
    const std::set<std::tuple<uint32_t, std::string, uint32_t, size_t>> expected = {
        {RT_BITMAP_, BannerName, 0, kBannerDibBytes},
        {RT_ICON_, "#1", 0, kIconImageBytes},
        {RT_ICON_, "#2", 0, kIconImageBytes},
        {RT_GROUP_ICON_, "#500", 0, 20},
        {RT_GROUP_ICON_, IconName, 0, 20},
    };
    EXPECT_EQ(found, expected) << "(type, name, language, size): no manifest, version or other";
    EXPECT_EQ(program.resources.size(), expected.size()) << "each once";
}

TEST_F(ProgramFile, IconGroupsEachPointAtTheirImage)
{
    const struct {
        const char* group;
        uint16_t image;
    } cases[] = {{IconName, 2}, {"#500", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const Resource* group = Find(RT_GROUP_ICON_, c.group);
        const Resource* image = Find(RT_ICON_, "#" + std::to_string(c.image));
        ASSERT_TRUE(group != nullptr && image != nullptr);
        EXPECT_EQ(U16(group->data, 0), 0);
        EXPECT_EQ(U16(group->data, 2), 1) << "type: icon";
        EXPECT_EQ(U16(group->data, 4), 1) << "one entry";
        EXPECT_EQ(ReadIconEntry(group->data, 6), kIconEntry);
        EXPECT_EQ(U16(group->data, 18), c.image);
        EXPECT_EQ(ReadInfoHeader(image->data, 0), kIconImageHeader);
    }
    const Resource* first = Find(RT_ICON_, "#1");
    const Resource* second = Find(RT_ICON_, "#2");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(first->data == second->data) << "the same picture twice";
}

TEST_F(ProgramFile, BannerIsTheBitmapWithoutItsFileHeader)
{
    const Resource* banner = Find(RT_BITMAP_, BannerName);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(ReadInfoHeader(banner->data, 0), kBannerHeader);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc == 3)
        for (const Toolchain& toolchain : Toolchains)
            if (std::strcmp(argv[2], toolchain.name) == 0)
                Built = &toolchain;
    if (Built == nullptr) {
        std::fprintf(stderr, "usage: pe_tests <program.exe> <toolchain> [GoogleTest options]\n"
                             "toolchains:");
        for (const Toolchain& toolchain : Toolchains)
            std::fprintf(stderr, " %s", toolchain.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    ProgramPath = argv[1];
    return RUN_ALL_TESTS();
}
