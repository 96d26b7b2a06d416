/*
 * Parses an extended dialog template resource through a bounds-checked cursor. ReadDialogTemplate
 * checks the version and signature words, reads the dialog fields and then the font block when the
 * style asks for it. It then calls ReadControl once for each control the header declares. Every
 * read goes through TemplateCursor, which sets a lasting broken flag instead of reading past the
 * end, and any template that ends up broken is thrown away whole.
 */
#include "tests/res_dialog_template.h"

#include <cstring>

namespace {

// Walks the template's words; any read past the end marks it broken.
class TemplateCursor {
public:
    TemplateCursor(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool Broken() const { return m_broken; }

    template <typename T>
    T Read()
    {
        T value{};
        // On overrun the value stays zero and m_at does not move, so later reads fail too.
        if (m_at + sizeof(T) > m_size) {
            m_broken = true;
            return value;
        }
        std::memcpy(&value, m_data + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }

    std::wstring ReadString()
    {
        std::wstring text;
        // The loop stops at the zero terminator or at the first failed read.
        for (wchar_t c = Read<wchar_t>(); c != 0 && !m_broken; c = Read<wchar_t>()) text += c;
        return text;
    }

    // A name or a number: 0xFFFF is followed by an ordinal.
    std::wstring ReadNameOrOrdinal()
    {
        const WORD first = Read<WORD>();
        if (first == 0xFFFF) return L"#" + std::to_wstring(Read<WORD>());
        // Steps back so that ReadString reads the first word again as the string's first
        // character.
        m_at -= sizeof(WORD);
        return ReadString();
    }

    // Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16. Each control item starts on a
    // DWORD boundary.
    void AlignToDword() { m_at = (m_at + 3) & ~size_t{3}; }
    // Skip does not check bounds. If it overruns, the next Read sees it.
    void Skip(size_t bytes) { m_at += bytes; }

    RECT ReadUnits()
    {
        const short x = Read<short>(), y = Read<short>(), cx = Read<short>(), cy = Read<short>();
        // The template stores position and size, not edges. For example, x 10, y 358, cx 60, cy 9
        // give {10, 358, 70, 367}.
        return RECT{x, y, x + cx, y + cy};
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_broken = false;
};

std::wstring PredefinedClass(const std::wstring& name)
{
    static const wchar_t* const names[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    // Ordinals 0x80 to 0x85 map to the predefined classes, so "#128" becomes "Button". Any other
    // name or ordinal comes back unchanged.
    for (int i = 0; i < 6; ++i)
        if (name == L"#" + std::to_wstring(0x80 + i)) return names[i];
    return name;
}

TemplateControl ReadControl(TemplateCursor& in)
{
    in.AlignToDword();
    TemplateControl control;
    in.Read<DWORD>();  // help id
    control.exStyle = in.Read<DWORD>();
    control.style = in.Read<DWORD>();
    control.units = in.ReadUnits();
    control.id = static_cast<int>(in.Read<DWORD>());
    control.className = PredefinedClass(in.ReadNameOrOrdinal());
    control.text = in.ReadNameOrOrdinal();
    // A WORD gives the size of the creation data, and that many bytes are skipped.
    in.Skip(in.Read<WORD>());  // creation data
    return control;
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(HMODULE module, int id)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    if (!found) return std::nullopt;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    TemplateCursor in(data, SizeofResource(module, found));
    // dlgVer 1 followed by signature 0xFFFF marks an extended template, so a plain DLGTEMPLATE is
    // rejected. The null check runs before any read because || short-circuits.
    if (!data || in.Read<WORD>() != 1 || in.Read<WORD>() != 0xFFFF) return std::nullopt;

    DialogTemplate dialog;
    in.Read<DWORD>();  // help id
    dialog.exStyle = in.Read<DWORD>();
    dialog.style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    dialog.units = in.ReadUnits();
    dialog.menu = in.ReadNameOrOrdinal();
    dialog.className = in.ReadNameOrOrdinal();
    dialog.title = in.ReadString();
    // The font fields exist only when the style carries DS_SETFONT or DS_SHELLFONT.
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog.pointSize = in.Read<WORD>();
        in.Read<WORD>();   // weight
        in.Read<BYTE>();   // italic
        in.Read<BYTE>();   // character set
        dialog.face = in.ReadString();
    }
    for (WORD i = 0; i < count && !in.Broken(); ++i) dialog.controls.push_back(ReadControl(in));
    // A template cut short mid-control yields nothing rather than a partial control list.
    if (in.Broken()) return std::nullopt;
    return dialog;
}
