// The model of a window definition: records, identifiers, kinds and the
// property set of each kind. Plain data, read once at start-up and never
// changed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lansun {

using WindowId = std::uint32_t;
using UnitId = std::uint32_t;

// Top 4 bits: kind; next 4 bits: sub-kind; low 24 bits: serial.
constexpr std::uint32_t idKind(std::uint32_t id) { return id >> 28; }
constexpr std::uint32_t idSubKind(std::uint32_t id) { return (id >> 24) & 0xFu; }
constexpr std::uint32_t idSerial(std::uint32_t id) { return id & 0xFFFFFFu; }
constexpr bool isValidId(std::uint32_t id) { return idSubKind(id) != 0 && idSerial(id) != 0; }

constexpr bool isWindowId(std::uint32_t id) { return isValidId(id) && idKind(id) == 5 && idSubKind(id) == 2; }
constexpr bool isWindowRecordId(std::uint32_t id) { return isValidId(id) && idKind(id) == 0 && idSubKind(id) == 6; }
constexpr bool isControlId(std::uint32_t id) { return isValidId(id) && idKind(id) == 1 && idSubKind(id) == 6; }

// Library number (from 1) in the high 16 bits, kind number within it in the low 16.
enum class UnitTypeId : std::uint32_t {
    Window = 0x00010001,
    EditBox = 0x00010005,
    PicBox = 0x00010006,
    Label = 0x0001000a,
    Button = 0x0001000b,
    CheckBox = 0x0001000c,
    ColorPicker = 0x0001001c,
    SuperBar = 0x00020001,
};

// The toolkit-independent facts of each kind that the platform relies on.
bool isKnownKind(std::uint32_t typeId);
bool kindCanTakeFocus(UnitTypeId kind);
const char* kindTypeName(UnitTypeId kind);   // the platform's Chinese type name
const char* kindEnglishName(UnitTypeId kind); // the name used in form files

enum UnitFlags : std::uint32_t {
    FlagVisible = 1u << 0,
    FlagDisabled = 1u << 1,
    FlagTabStop = 1u << 2,
};
constexpr std::uint32_t kKnownFlags = FlagVisible | FlagDisabled | FlagTabStop;

// 0x00BBGGRR; in a back colour kButtonFace means the system's button face.
using Colour = std::uint32_t;
constexpr Colour kButtonFace = 0xff000000u;

// The complete bytes of an image file, shared because definitions are read-only.
using Picture = std::shared_ptr<const std::vector<std::uint8_t>>;

using Handler = void (*)();

struct EventBinding {
    std::int32_t EventNumber = 0;
    std::string HandlerName; // as written in the form file
    lansun::Handler Handler = nullptr; // bound at start-up; none behaves as unbound
};

// Texts are UTF-8 here; the reader checks that each one is encodable in GBK.
struct WindowProperties {
    std::string Title;
    std::int32_t Border = 2;
    std::int32_t PictureMode = 1;
    Colour BackColor = kButtonFace;
    lansun::Picture Picture;
    lansun::Picture Icon;
    bool MaxButton = false;
    bool MinButton = true;
    bool ControlButton = true;
    std::int32_t Position = 1;
    bool Movable = true;
    bool EscCloses = false;
    bool ShowInTaskBar = true;
};

struct LabelProperties {
    std::string Caption;
    Colour TextColor = 0x000000;
    Colour BackColor = kButtonFace;
    std::int32_t HAlign = 0;
    std::int32_t VAlign = 1;
    bool WordWrap = false;
    std::int32_t Border = 0;
};

struct ButtonProperties {
    std::string Caption;
    std::int32_t ButtonType = 0; // 1: default push button
    std::int32_t HAlign = 1;
    std::int32_t VAlign = 1;
};

struct CheckBoxProperties {
    std::string Caption;
    bool Checked = false;
    Colour TextColor = 0x000000;
    Colour BackColor = kButtonFace;
    std::int32_t HAlign = 0;
    std::int32_t VAlign = 1;
    bool PushLike = false;
    bool Flat = false;
    bool LeftText = false;
};

struct PicBoxProperties {
    lansun::Picture Picture;
    std::int32_t DisplayMode = 0; // 0 top-left at own size, 1 stretched, 2 centred and shrunk
    Colour BackColor = kButtonFace;
    std::int32_t Border = 0;
    bool Animate = false;
};

struct EditBoxProperties {
    std::string Content;
    std::int32_t Border = 1;
    Colour TextColor = 0x000000;
    Colour BackColor = 0xffffff;
    bool HideSelection = true;
    std::int32_t MaxLength = 0;
    bool MultiLine = false;
    std::int32_t ScrollBars = 0;
    std::int32_t Alignment = 0;
    std::int32_t InputMode = 0;
    std::uint16_t PasswordChar = 42;
};

struct ColorPickerProperties {
    Colour Color = 0x000000;
    bool AllowTransparent = false;
};

struct SuperBarProperties {
    bool Vertical = false;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 100;
    std::int32_t Position = 30;
    std::int32_t SmallStep = 1;
    std::int32_t LargeStep = 10;
};

using Properties = std::variant<WindowProperties, LabelProperties, ButtonProperties, CheckBoxProperties,
                                PicBoxProperties, EditBoxProperties, ColorPickerProperties, SuperBarProperties>;

struct UnitRecord {
    UnitTypeId TypeId = UnitTypeId::Window;
    lansun::UnitId UnitId = 0;
    std::string Name;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    lansun::UnitId Container = 0;
    std::uint32_t Flags = 0;
    std::int32_t TabOrder = 0;
    std::vector<EventBinding> Events;
    Properties Props;

    bool visible() const { return (Flags & FlagVisible) != 0; }
    bool disabled() const { return (Flags & FlagDisabled) != 0; }
    bool tabStop() const { return (Flags & FlagTabStop) != 0; }

    template <class P> const P& props() const { return std::get<P>(Props); }
    template <class P> const P* propsIf() const { return std::get_if<P>(&Props); }
};

struct WindowDefinition {
    lansun::WindowId WindowId = 0;
    std::vector<UnitRecord> Units; // entry 0 is the window's own record

    const UnitRecord& window() const { return Units.front(); }
    const WindowProperties& windowProps() const { return window().props<WindowProperties>(); }
    // Index of the unit with that id, or -1. Id 0 means the window's own record.
    int indexOfUnit(lansun::UnitId id) const;
    const UnitRecord* unitById(lansun::UnitId id) const;
    const UnitRecord* unitAt(std::size_t index) const { return index < Units.size() ? &Units[index] : nullptr; }
};

struct DefinitionSet {
    std::vector<WindowDefinition> Windows;

    const WindowDefinition* findWindow(lansun::WindowId id) const;
    // The handler bound to an event, or none: unit id 0 is the window itself.
    Handler findHandler(lansun::WindowId window, lansun::UnitId unit, std::int32_t eventNumber) const;
};

} // namespace lansun
