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
bool isKnownKind(UnitTypeId kind);
bool kindCanTakeFocus(UnitTypeId kind);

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

// The coded property values. Each holds exactly the values the platform gives
// a meaning; the reader refuses any other number.
enum class WindowBorder : std::int32_t {
    Fixed = 2, // a fixed frame with a title bar, not resizable
};

enum class WindowPictureMode : std::int32_t {
    Tiled = 1,
    Centred = 2, // shrunk to fit, keeping its proportions
};

enum class WindowPosition : std::int32_t {
    AtLeftTop = 0, // the stored Left and Top
    Centred = 1,   // on the primary screen
};

enum class HAlign : std::int32_t { Left = 0, Centre = 1, Right = 2 };
enum class VAlign : std::int32_t { Top = 0, Centre = 1, Bottom = 2 };

// The edge of a label, picture box or edit box.
enum class Border : std::int32_t { None = 0, Sunken = 1 };

enum class ButtonType : std::int32_t {
    Normal = 0,
    Default = 1, // the heavier frame, and a target of the Enter key
};

enum class DisplayMode : std::int32_t {
    OwnSize = 0,   // at the top-left corner
    Stretched = 1, // to the whole box, proportions lost
    Centred = 2,   // shrunk when larger, keeping its proportions
};

enum class ScrollBars : std::int32_t { None = 0 };

enum class InputMode : std::int32_t { Editable = 0, ReadOnly = 1, Password = 2 };

struct EventBinding {
    std::int32_t EventNumber = 0;
    std::string HandlerName; // as written in the form file
    lansun::Handler Handler = nullptr; // bound at start-up; none behaves as unbound
};

// Texts are UTF-8 here; the reader checks that each one is encodable in GBK.
struct WindowProperties {
    std::string Title;
    WindowBorder Border = WindowBorder::Fixed;
    WindowPictureMode PictureMode = WindowPictureMode::Tiled;
    Colour BackColor = kButtonFace;
    lansun::Picture Picture;
    lansun::Picture Icon;
    bool MaxButton = false;
    bool MinButton = true;
    bool ControlButton = true;
    WindowPosition Position = WindowPosition::Centred;
    bool Movable = true;
    bool EscCloses = false;
    bool ShowInTaskBar = true;
};

struct LabelProperties {
    std::string Caption;
    Colour TextColor = 0x000000;
    Colour BackColor = kButtonFace;
    lansun::HAlign HAlign = lansun::HAlign::Left;
    lansun::VAlign VAlign = lansun::VAlign::Centre;
    bool WordWrap = false;
    lansun::Border Border = lansun::Border::None;
};

struct ButtonProperties {
    std::string Caption;
    lansun::ButtonType ButtonType = lansun::ButtonType::Normal;
    lansun::HAlign HAlign = lansun::HAlign::Centre;
    lansun::VAlign VAlign = lansun::VAlign::Centre;
};

struct CheckBoxProperties {
    std::string Caption;
    bool Checked = false;
    Colour TextColor = 0x000000;
    Colour BackColor = kButtonFace;
    lansun::HAlign HAlign = lansun::HAlign::Left;
    lansun::VAlign VAlign = lansun::VAlign::Centre;
    bool PushLike = false;
    bool Flat = false;
    bool LeftText = false;
};

struct PicBoxProperties {
    lansun::Picture Picture;
    lansun::DisplayMode DisplayMode = lansun::DisplayMode::OwnSize;
    Colour BackColor = kButtonFace;
    lansun::Border Border = lansun::Border::None;
    bool Animate = false;
};

struct EditBoxProperties {
    std::string Content;
    lansun::Border Border = lansun::Border::Sunken;
    Colour TextColor = 0x000000;
    Colour BackColor = 0xffffff;
    bool HideSelection = true;
    std::int32_t MaxLength = 0;
    bool MultiLine = false;
    lansun::ScrollBars ScrollBars = lansun::ScrollBars::None;
    lansun::HAlign Alignment = lansun::HAlign::Left;
    lansun::InputMode InputMode = lansun::InputMode::Editable;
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

// What a unit of a kind the platform does not know holds, or one whose
// property set has a newer layout (a property its kind does not have): read
// without error, but such a unit cannot be created.
struct UnreadProperties {};

using Properties = std::variant<WindowProperties, LabelProperties, ButtonProperties, CheckBoxProperties,
                                PicBoxProperties, EditBoxProperties, ColorPickerProperties, SuperBarProperties,
                                UnreadProperties>;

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

// A Button drawn with the default frame, which the Enter key looks for.
inline bool isDefaultPushButton(const UnitRecord& unit)
{
    const auto* b = unit.propsIf<ButtonProperties>();
    return b && b->ButtonType == ButtonType::Default;
}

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

    // Index in the list of the window with that id, or -1.
    int indexOfWindow(lansun::WindowId id) const;
    const WindowDefinition* findWindow(lansun::WindowId id) const;
    // The handler bound to an event, or none: unit id 0 is the window itself.
    Handler findHandler(lansun::WindowId window, lansun::UnitId unit, std::int32_t eventNumber) const;
};

} // namespace lansun
