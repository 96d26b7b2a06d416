// Reads an extended dialog template (DLGTEMPLATEEX) of a module's resources
// field by field, as the resource compiler wrote it.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct TemplateControl {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};           // left, top, right, bottom in dialog units
    int id = 0;
    std::wstring className; // predefined classes by name: "Button", "Static"...
    std::wstring text;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};
    std::wstring menu;
    std::wstring className;
    std::wstring title;
    int pointSize = 0;
    std::wstring face;
    std::vector<TemplateControl> controls;
};

// The template, or nothing when it is missing, not extended or cut short.
std::optional<DialogTemplate> ReadDialogTemplate(HMODULE module, int id);
