// The way a command line's answer comes back from the running program: the
// size rule and the name rule as tables, a real answer mapping, a squatter
// that made the expected mapping first, and which messages the dialog lets
// through from a process of lower integrity.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLineRun.h"
#include "tests/program_under_test.h"
#include "resident/AnswerMapping.h"
#include "resident/CommandAnswerRules.h"
#include "resident/CommandRequest.h"
#include "tests/dialog_driver.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/Utf8.h"

namespace {

constexpr std::size_t kRoom = (kCommandAnswerBytes - sizeof(CommandAnswerHeader)) / sizeof(wchar_t);
constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();

struct SizeCase {
    const char* what;
    std::uint32_t length;
    std::size_t viewBytes;
    std::optional<std::size_t> taken;
};

TEST(AnswerRules, AnAnswerIsTakenOnlyWhenItsLengthFitsTheView)
{
    const SizeCase cases[] = {
        {"empty", 0, kCommandAnswerBytes, 0},
        {"exactly full", static_cast<std::uint32_t>(kRoom), kCommandAnswerBytes, kRoom},
        {"full and one more", static_cast<std::uint32_t>(kRoom + 1), kCommandAnswerBytes, std::nullopt},
        {"the largest length", kLargest, kCommandAnswerBytes, std::nullopt},
        {"the largest length, twice of which wraps in 32 bits", kLargest, 16, std::nullopt},
        {"one character in a view with half a character to spare", 1, sizeof(CommandAnswerHeader) + 3, 1},
        {"two characters in that view", 2, sizeof(CommandAnswerHeader) + 3, std::nullopt},
        {"a view smaller than the header", 0, sizeof(CommandAnswerHeader) - 1, std::nullopt},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FittingAnswerLength(c.length, c.viewBytes), c.taken);
    }
}

struct NameCase {
    const char* what;
    std::wstring name;
    bool taken;
};

TEST(AnswerRules, OnlyNamesOfTheProgramsOwnFormAreTaken)
{
    const std::wstring digits = L"0123456789abcdef0123456789abcdef";
    const std::wstring prefix = std::wstring(kAnswerNamePrefix) + L"00001f2c.";
    const NameCase cases[] = {
        {"the form the program makes", prefix + digits, true},
        {"upper-case digits", prefix + L"0123456789ABCDEF0123456789abcdef", false},
        {"31 digits", prefix + digits.substr(1), false},
        {"33 digits", prefix + digits + L"0", false},
        {"a letter past f", prefix + L"g" + digits.substr(1), false},
        {"a blank after", prefix + digits + L" ", false},
        {"no process id", std::wstring(kAnswerNamePrefix) + digits, false},
        {"a short process id", std::wstring(kAnswerNamePrefix) + L"1f2c." + digits + L"0000", false},
        {"no dot after the process id", std::wstring(kAnswerNamePrefix) + L"00001f2c0" + digits, false},
        {"another namespace", L"Global\\Quellan.Answer.00001f2c." + digits, false},
        {"another object of the session", L"Local\\Quellan.RunningProcess", false},
        {"the old pid and tick", std::wstring(kAnswerNamePrefix) + L"1234.5678", false},
        {"a path in the digits' place", prefix + L"..\\..\\0123456789abcdef0123456789ab", false},
        {"empty", L"", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsAnswerMappingName(c.name), c.taken);
        EXPECT_EQ(AnswerNameProcess(c.name), c.taken ? std::optional<std::uint32_t>(0x1f2c) : std::nullopt);
        const std::wstring payload = c.name + L'\0' + L"/list" + L'\0';
        const std::optional<CommandRequestParts> parts = SplitCommandRequest(payload);
        ASSERT_EQ(parts.has_value(), c.taken);
        if (parts) {
            EXPECT_EQ(parts->answerName, c.name);
            EXPECT_EQ(parts->arguments, std::wstring_view(L"/list\0", 6));
        }
    }
    EXPECT_FALSE(SplitCommandRequest(prefix + digits)) << "no NUL after the name";

    AnswerNameBits bits{};
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 0x11);
    EXPECT_EQ(AnswerMappingName(0x1f2c, bits), prefix + L"00112233445566778899aabbccddeeff");
    EXPECT_EQ(AnswerNameProcess(AnswerMappingName(0xfedcba98, bits)), std::optional<std::uint32_t>(0xfedcba98));
}

// A mapping of the test's own under a name, with a view it keeps: a squatter
// of that name, or the running program writing a header by hand.
class Squatter {
public:
    explicit Squatter(const std::wstring& name)
        : m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kCommandAnswerBytes,
                                       name.c_str())),
          m_existed(GetLastError() == ERROR_ALREADY_EXISTS),
          m_view(m_mapping ? static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr)
    {
    }
    ~Squatter()
    {
        if (m_view) UnmapViewOfFile(m_view);
        if (m_mapping) CloseHandle(m_mapping);
    }
    Squatter(const Squatter&) = delete;
    Squatter& operator=(const Squatter&) = delete;

    bool Made() const { return m_view && !m_existed; }
    bool Existed() const { return m_existed; }
    char* View() const { return m_view; }
    void Fill(char byte) const { std::memset(m_view, byte, kCommandAnswerBytes); }
    bool AllBytesAre(char byte) const
    {
        return std::all_of(m_view, m_view + kCommandAnswerBytes, [byte](char b) { return b == byte; });
    }
    void WriteLength(std::uint32_t length) const { std::memcpy(m_view, &length, sizeof length); }

private:
    HANDLE m_mapping;
    bool m_existed;
    char* m_view;
};

std::wstring SidText(PSID sid)
{
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return L"(unreadable)";
    std::wstring result = text;
    LocalFree(text);
    return result;
}

std::wstring ThisUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
    std::vector<char> user(256);
    DWORD size = 0;
    const BOOL read = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    CloseHandle(token);
    return read ? SidText(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) : L"";
}

// Whom the mapping's access list lets in: one entry per allowing entry.
std::vector<std::wstring> LetIn(const std::wstring& name)
{
    std::vector<std::wstring> sids;
    HANDLE mapping = OpenFileMappingW(READ_CONTROL, FALSE, name.c_str());
    if (!mapping) return {L"(cannot open)"};
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(mapping, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) == ERROR_SUCCESS) {
        for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
            void* ace = nullptr;
            if (!GetAce(dacl, i, &ace)) continue;
            const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
            if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE)
                sids.push_back(SidText(const_cast<DWORD*>(&allowed->SidStart)));
        }
    }
    if (descriptor) LocalFree(descriptor);
    CloseHandle(mapping);
    return sids;
}

TEST(AnswerMapping, TheAskersMappingIsNewUnguessableAndReadsOnlyALengthThatFits)
{
    std::optional<CAnswerMapping> answer = CAnswerMapping::Create();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(IsAnswerMappingName(answer->Name())) << harness::ToUtf8(answer->Name());
    std::optional<CAnswerMapping> other = CAnswerMapping::Create();
    ASSERT_TRUE(other);
    EXPECT_NE(answer->Name(), other->Name());
    EXPECT_EQ(LetIn(answer->Name()), (std::vector<std::wstring>{ThisUser(), L"S-1-5-18"}))
        << "not for this user (and the system) alone";

    // The running program's end of it, as a view of the test's own.
    Squatter writer(answer->Name());
    ASSERT_TRUE(writer.Existed() && writer.View());
    const std::wstring text = L"0000ABCD\t42\tnotepad.exe\tNotepad\tUntitled - Notepad\n";
    std::memcpy(writer.View() + sizeof(CommandAnswerHeader), text.data(), text.size() * sizeof(wchar_t));
    const struct {
        const char* what;
        std::uint32_t length;
        std::optional<std::size_t> read;
    } cases[] = {
        {"empty", 0, 0},
        {"the text", static_cast<std::uint32_t>(text.size()), text.size()},
        {"exactly full", static_cast<std::uint32_t>(kRoom), kRoom},
        {"full and one more", static_cast<std::uint32_t>(kRoom + 1), std::nullopt},
        {"the largest length", kLargest, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writer.WriteLength(c.length);
        const std::optional<std::wstring> read = answer->Read();
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) continue;
        EXPECT_EQ(read->size(), *c.read);
        EXPECT_EQ(read->substr(0, std::min(read->size(), text.size())), text.substr(0, read->size()));
    }

    // The program's own writer: opens only by a name of its form.
    std::optional<CAnswerMapping> program = CAnswerMapping::Open(answer->Name());
    ASSERT_TRUE(program);
    ASSERT_TRUE(program->Write(L"written by the program"));
    EXPECT_EQ(answer->Read(), std::optional<std::wstring>(L"written by the program"));
    ASSERT_TRUE(program->Write(std::wstring(kRoom + 5, L'x')));
    EXPECT_EQ(answer->Read(), std::optional<std::wstring>(std::wstring(kRoom, L'x'))) << "cut to the room";

    Squatter foreign(L"Local\\Quellan.Answer.foreign");
    ASSERT_TRUE(foreign.Made());
    foreign.Fill('\x5A');
    EXPECT_FALSE(CAnswerMapping::Open(L"Local\\Quellan.Answer.foreign"));
    EXPECT_EQ(AnswerNameProcess(answer->Name()), std::optional<std::uint32_t>(GetCurrentProcessId()));
    EXPECT_TRUE(foreign.AllBytesAre('\x5A'));
}

// Names in the order given, as a guesser who knows them would see them.
struct Scripted {
    std::vector<std::wstring> names;
    std::size_t asked = 0;
    AnswerNameSource Source()
    {
        return [this]() -> std::optional<std::wstring> {
            return asked < names.size() ? std::optional<std::wstring>(names[asked++]) : std::nullopt;
        };
    }
};

std::wstring NewName()
{
    const std::optional<std::wstring> name = RandomAnswerName();
    return name ? *name : std::wstring();
}

// The real dialog carries the command out and writes the answer; the asker
// runs in the same thread, so the request reaches the dialog at once.
TEST(AnswerMapping, ASquatterOnTheExpectedNameNeitherReadsNorChangesTheAnswer)
{
    const std::wstring squatted = NewName(), spare = NewName();
    Squatter squatter(squatted);
    ASSERT_TRUE(squatter.Made());
    squatter.Fill('\x5A');
    squatter.WriteLength(3);  // a forged answer of its own, waiting to be read

    Scripted names{{squatted, spare}};
    bool sent = false;
    int exitCode = -1;
    std::wstring output;
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    dialogtest::RunDialog(dialog, {[&](CQuellanDlg& d) {
                                       sent = SendToRunning(d.Resident().m_hWnd, {L"/bogus"}, exitCode, output, names.Source());
                                   },
                                   [](CQuellanDlg& d) { dialogtest::Click(d, IDC_CLOSE); }});
    ASSERT_TRUE(sent);
    EXPECT_EQ(names.asked, 2u) << "the squatted name is refused and the next one used";
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(output.find(L"unknown switch /bogus"), std::wstring::npos) << harness::ToUtf8(output);
    EXPECT_NE(output.find(L"Usage:"), std::wstring::npos) << harness::ToUtf8(output);
    squatter.WriteLength(0x5A5A5A5A);
    EXPECT_TRUE(squatter.AllBytesAre('\x5A')) << "the squatter's view was written to";
}

TEST(AnswerMapping, WhenEveryNameTriedIsTakenNothingIsSent)
{
    const std::wstring squatted = NewName();
    Squatter squatter(squatted);
    ASSERT_TRUE(squatter.Made());
    squatter.Fill('\x5A');
    Scripted names{std::vector<std::wstring>(10, squatted)};
    int exitCode = -1;
    std::wstring output;
    // A window that would take anything: the asker must not get as far.
    EXPECT_FALSE(SendToRunning(GetDesktopWindow(), {L"/list"}, exitCode, output, names.Source()));
    EXPECT_EQ(names.asked, static_cast<std::size_t>(CAnswerMapping::kNameTries));
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(squatter.AllBytesAre('\x5A'));
}

// A name of the program's form that carries `processId`.
std::wstring NameFor(DWORD processId)
{
    const std::wstring name = NewName();
    const std::size_t digits = std::wstring_view(kAnswerNamePrefix).size();
    wchar_t id[9];
    swprintf(id, 9, L"%08x", static_cast<unsigned>(processId));
    return name.substr(0, digits) + id + name.substr(digits + 8);
}

// Through the real dialog: a request acts only when the window it names as
// its sender is of the process its answer section's name carries. Under
// Wine every process is the same user at the same level, so what is checked
// here is the sender and its section; the user and level are the rule's
// table's (rights_logic).
TEST(CommandSender, ARequestWhoseSenderOrSectionIsNotItsOwnIsRefusedAndChangesNothing)
{
    harness::TestWindow target(L"Channel forged target", {520, 300, 760, 420});
    harness::TestWindow gone(L"Channel gone sender", {520, 440, 760, 560});
    const HWND goneWindow = gone.Get();
    DestroyWindow(goneWindow);
    const harness::TestWindow sender(L"Channel sender", {520, 580, 760, 700});
    const struct {
        const char* what;
        HWND sender;
        DWORD sectionProcess;
        bool acts;
    } cases[] = {
        {"a section named for another process", sender, GetCurrentProcessId() + 4, false},
        {"no sender window", nullptr, GetCurrentProcessId(), false},
        {"a sender window that is gone", goneWindow, GetCurrentProcessId(), false},
        {"the sender's own section", sender, GetCurrentProcessId(), true},
    };
    // Named exactly: a window of the program's own process is taken only so.
    wchar_t hex[16];
    swprintf(hex, 16, L"%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(target.Get())));
    const std::wstring payload = JoinArguments({L"/hide", L"/hwnd", hex});
    std::vector<std::pair<LRESULT, std::optional<std::wstring>>> seen;
    const auto send = [&](CQuellanDlg& d, HWND from, DWORD sectionProcess) {
        Scripted names{{NameFor(sectionProcess)}};
        std::optional<CAnswerMapping> answer = CAnswerMapping::Create(names.Source());
        if (!answer) return;
        const std::wstring data = answer->Name() + L'\0' + payload;
        COPYDATASTRUCT copy{kCommandRequestTag, static_cast<DWORD>(data.size() * sizeof(wchar_t)),
                            const_cast<wchar_t*>(data.data())};
        const LRESULT result =
            SendMessageW(d.Resident().m_hWnd, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&copy));
        seen.emplace_back(result, answer->Read());
    };
    // A hide is carried out asynchronously: what the refused requests did
    // shows by the next pass through the dialog's loop.
    bool shownAfterRefused = false, hiddenAfterOwn = false;
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    dialogtest::RunDialog(dialog, {[&](CQuellanDlg& d) {
                                       for (const auto& c : cases)
                                           if (!c.acts) send(d, c.sender, c.sectionProcess);
                                   },
                                   [&](CQuellanDlg& d) {
                                       shownAfterRefused = IsWindowVisible(target) != FALSE;
                                       send(d, sender, GetCurrentProcessId());
                                       hiddenAfterOwn =
                                           harness::WaitFor([&] { return !IsWindowVisible(target); }, 10000);
                                   },
                                   [](CQuellanDlg& d) { dialogtest::Click(d, IDC_CLOSE); }});
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i].first != 0, cases[i].acts) << "answered " << seen[i].first;
        if (!cases[i].acts) {
            EXPECT_EQ(seen[i].second, std::optional<std::wstring>(L"")) << "the answer was written";
        }
    }
    EXPECT_TRUE(shownAfterRefused) << "a refused request hid the window";
    EXPECT_TRUE(hiddenAfterOwn) << "the sender's own request did not act: "
                                << harness::ToUtf8(seen.back().second.value_or(L"(no answer)"));
    ShowWindow(target, SW_SHOWNORMAL);
}

// Under Wine no message is filtered, so what the dialog lets through is read
// from the filter it asks.
class RecordingFilter : public CWindowMessageFilter {
public:
    explicit RecordingFilter(std::set<std::pair<HWND, UINT>>& allowed) : m_allowed(allowed) {}
    bool Allow(HWND window, UINT message) override
    {
        m_allowed.insert({window, message});
        return true;
    }

private:
    std::set<std::pair<HWND, UINT>>& m_allowed;
};

// Besides the show request and the command line: a new taskbar's message,
// which an elevated program must let in to put its icon back, and the
// icon's own clicks.
TEST(MessageFilter, TheBackgroundWindowLetsThroughExactlyTheShowRequestTheCommandLineAndTheTaskbarsMessages)
{
    std::set<std::pair<HWND, UINT>> allowed;
    CQuellanResident resident;
    resident.UseMessageFilter(std::make_unique<RecordingFilter>(allowed));
    ASSERT_TRUE(resident.Start());
    const HWND window = resident.m_hWnd;
    resident.Stop();
    ASSERT_TRUE(window);
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    EXPECT_EQ(allowed, (std::set<std::pair<HWND, UINT>>{{window, WM_QUELLAN_SHOW},
                                                        {window, WM_COPYDATA},
                                                        {window, taskbarCreated},
                                                        {window, CQuellanResident::kTrayMessage}}));
}

// The system's filter is changed only by an elevated run: one that is not
// elevated already takes every message it should from its own level up, and
// letting more through would let in lower processes.
class CountingFilter : public CWindowMessageFilter {
public:
    explicit CountingFilter(unsigned integrity) : CWindowMessageFilter(integrity) {}
    int changes = 0;

protected:
    bool Change(HWND, UINT) override
    {
        ++changes;
        return true;
    }
};

TEST(MessageFilter, OnlyAnElevatedRunLetsMessagesThroughTheSystemsFilter)
{
    const struct {
        const char* what;
        unsigned integrity;
        int changes;
    } cases[] = {
        {"low", store::kIntegrityLow, 0},
        {"medium", store::kIntegrityMedium, 0},
        {"high", store::kIntegrityHigh, 1},
        {"system", store::kIntegritySystem, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingFilter filter(c.integrity);
        EXPECT_TRUE(filter.Allow(GetDesktopWindow(), WM_COPYDATA));
        EXPECT_EQ(filter.changes, c.changes);
    }
}

// The names a module imports, read from its import table as the loader would.
std::set<std::string> ImportedFunctions(const std::wstring& path)
{
    std::set<std::string> names;
    HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    if (!image) return names;
    // Loaded as an image resource, the handle carries flags in its low bits.
    const auto* base = reinterpret_cast<const char*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress && dll->Name; ++dll) {
        const DWORD thunks = dll->OriginalFirstThunk ? dll->OriginalFirstThunk : dll->FirstThunk;
        for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA64*>(base + thunks); thunk->u1.AddressOfData;
             ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL64(thunk->u1.Ordinal)) continue;
            names.insert(reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData)->Name);
        }
    }
    FreeLibrary(image);
    return names;
}

// The filter is looked up at run time: an import of it would keep the program
// from loading where user32 lacks it.
TEST(MessageFilter, TheProgramDoesNotImportTheFilterFunction)
{
    const std::set<std::string> imported = ImportedFunctions(harness::TestExeDir() + L"\\..\\Quellan.exe");
    ASSERT_TRUE(imported.count("CreateFileMappingW")) << "the import table was not read";
    EXPECT_FALSE(imported.count("ChangeWindowMessageFilterEx"));
    EXPECT_FALSE(imported.count("ChangeWindowMessageFilter"));
}

}  // namespace
