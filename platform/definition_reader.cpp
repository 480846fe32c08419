/*
 * Reads window definitions from TOML text into a DefinitionSet and checks them. readDefinitions
 * takes each form through readForm, readUnit and readPropertySet, where per-type field tables pair
 * a key with the function that stores its value. Deep in the reading, an error is thrown by fail
 * and turned into a message at the top; checkInvariants then tests what holds across units and
 * windows and returns its message as text. bindHandlers is a separate step on a finished set,
 * replacing handler names by the handlers themselves.
 */
#include "platform/definition_reader.h"

#include "platform/gbk.h"

#include <toml++/toml.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <type_traits>

namespace lansun {

namespace {

// A type of its own, so that readDefinitions can tell a refused form from other exceptions.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which lets callers use a pointer right after the check that would have failed.
[[noreturn]] void fail(const std::string& what) { throw ReadError(what); }

// ---- scalar values -------------------------------------------------------

template <class T> T readInteger(const toml::node& node, const std::string& what)
{
    // No conversion takes place: 1.0 is a float in TOML and is refused here.
    const auto* v = node.as_integer();
    if (!v)
        fail(what + ": not an integer");
    const std::int64_t x = v->get();
    // The limits are compared as 64-bit signed numbers, so T must have a range that fits in one.
    // For a 32-bit unsigned field, -1 fails against the minimum 0 instead of wrapping to
    // 4294967295.
    if (x < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        x > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        fail(what + ": out of range");
    return static_cast<T>(x);
}

bool readSwitch(const toml::node& node, const std::string& what)
{
    const auto* v = node.as_boolean();
    if (!v)
        fail(what + ": not a switch (true or false)");
    return v->get();
}

std::string readText(const toml::node& node, const std::string& what)
{
    const auto* v = node.as_string();
    if (!v)
        fail(what + ": not a text");
    // The encoding is only tested; the text is returned as it was parsed.
    if (!isGbkEncodable(v->get()))
        fail(what + ": not encodable in GBK");
    return v->get();
}

Picture readPicture(const toml::node& node, const std::string& what, const PictureResolver& pictures)
{
    const auto* v = node.as_string();
    if (!v)
        fail(what + ": not a picture name");
    // An empty name means no picture and is valid. A name that is given must resolve, so without a
    // resolver it fails too.
    if (v->get().empty())
        return nullptr;
    Picture p = pictures ? pictures(v->get()) : nullptr;
    if (!p)
        fail(what + ": no picture named " + v->get());
    return p;
}

// ---- property sets -------------------------------------------------------

template <class P> struct Field {
    const char* name;
    // One signature for all kinds of field, so that a table can hold them side by side; only
    // pictures use the resolver.
    void (*assign)(P&, const toml::node&, const std::string&, const PictureResolver&);
};

// The first and the last value of each code; every value between means something.
template <class E> struct CodeRange;
// The check built on this compares numbers only, so a code added to an enumeration must leave no
// gap between first and last.
#define CODE_RANGE(E, first, last)                                                                                     \
    template <> struct CodeRange<E> {                                                                                  \
        static constexpr E lo = E::first, hi = E::last;                                                                \
    };
// With the same code as first and last, one value is accepted and the others are refused, as for
// ScrollBars below.
CODE_RANGE(WindowBorder, Fixed, Fixed)
CODE_RANGE(WindowPictureMode, Tiled, Centred)
CODE_RANGE(WindowPosition, AtLeftTop, Centred)
CODE_RANGE(HAlign, Left, Right)
CODE_RANGE(VAlign, Top, Bottom)
CODE_RANGE(Border, None, Sunken)
CODE_RANGE(ButtonType, Normal, Default)
CODE_RANGE(DisplayMode, OwnSize, Centred)
CODE_RANGE(ScrollBars, None, None)
CODE_RANGE(InputMode, Editable, Password)
#undef CODE_RANGE

template <class E> E readCode(const toml::node& node, const std::string& what)
{
    using U = std::underlying_type_t<E>;
    // Read in the enumeration's underlying type first, so a number too large for it is reported as
    // out of range and cannot be cut down to a valid code. Were the codes 0 to 2, a 3 would pass
    // this line and fail the next.
    const U x = readInteger<U>(node, what);
    if (x < static_cast<U>(CodeRange<E>::lo) || x > static_cast<U>(CodeRange<E>::hi))
        fail(what + ": no such code");
    return static_cast<E>(x);
}

// The member is a template argument and the type of p is deduced when the function's address is
// stored in a Field, so one template serves the property sets.
template <auto Member> void assignText(auto& p, const toml::node& n, const std::string& w, const PictureResolver&)
{
    p.*Member = readText(n, w);
}
template <auto Member> void assignInt(auto& p, const toml::node& n, const std::string& w, const PictureResolver&)
{
    // The type comes from the member itself, so changing a member's width also changes the range
    // accepted from a file.
    p.*Member = readInteger<std::remove_reference_t<decltype(p.*Member)>>(n, w);
}
template <auto Member> void assignCode(auto& p, const toml::node& n, const std::string& w, const PictureResolver&)
{
    p.*Member = readCode<std::remove_reference_t<decltype(p.*Member)>>(n, w);
}
template <auto Member> void assignSwitch(auto& p, const toml::node& n, const std::string& w, const PictureResolver&)
{
    p.*Member = readSwitch(n, w);
}
template <auto Member> void assignPicture(auto& p, const toml::node& n, const std::string& w, const PictureResolver& r)
{
    p.*Member = readPicture(n, w, r);
}

// The member's name becomes the key expected in the file: renaming a member in the model changes
// the format, and forms with the old key then come out as unread properties.
#define TEXT(P, m) Field<P>{#m, assignText<&P::m>}
#define INT(P, m) Field<P>{#m, assignInt<&P::m>}
#define CODE(P, m) Field<P>{#m, assignCode<&P::m>}
#define SWITCH(P, m) Field<P>{#m, assignSwitch<&P::m>}
#define PICTURE(P, m) Field<P>{#m, assignPicture<&P::m>}

template <class P> struct Schema;

// A member not listed in its table cannot be set from a file, and a form that names it gets its
// whole property set marked unread.
template <> struct Schema<WindowProperties> {
    using P = WindowProperties;
    static constexpr Field<P> fields[] = {
        TEXT(P, Title),        CODE(P, Border),       CODE(P, PictureMode), INT(P, BackColor),
        PICTURE(P, Picture),   PICTURE(P, Icon),     SWITCH(P, MaxButton), SWITCH(P, MinButton),
        SWITCH(P, ControlButton), CODE(P, Position), SWITCH(P, Movable),   SWITCH(P, EscCloses),
        SWITCH(P, ShowInTaskBar),
    };
};
template <> struct Schema<LabelProperties> {
    using P = LabelProperties;
    static constexpr Field<P> fields[] = {
        TEXT(P, Caption), INT(P, TextColor), INT(P, BackColor), CODE(P, HAlign),
        CODE(P, VAlign),   SWITCH(P, WordWrap), CODE(P, Border),
    };
};
template <> struct Schema<ButtonProperties> {
    using P = ButtonProperties;
    static constexpr Field<P> fields[] = {
        TEXT(P, Caption), CODE(P, ButtonType), CODE(P, HAlign), CODE(P, VAlign),
    };
};
template <> struct Schema<CheckBoxProperties> {
    using P = CheckBoxProperties;
    static constexpr Field<P> fields[] = {
        TEXT(P, Caption), SWITCH(P, Checked), INT(P, TextColor), INT(P, BackColor), CODE(P, HAlign),
        CODE(P, VAlign),   SWITCH(P, PushLike), SWITCH(P, Flat),  SWITCH(P, LeftText),
    };
};
template <> struct Schema<PicBoxProperties> {
    using P = PicBoxProperties;
    static constexpr Field<P> fields[] = {
        PICTURE(P, Picture), CODE(P, DisplayMode), INT(P, BackColor), CODE(P, Border), SWITCH(P, Animate),
    };
};
template <> struct Schema<EditBoxProperties> {
    using P = EditBoxProperties;
    static constexpr Field<P> fields[] = {
        TEXT(P, Content),    CODE(P, Border),       INT(P, TextColor), INT(P, BackColor),
        SWITCH(P, HideSelection), INT(P, MaxLength), SWITCH(P, MultiLine), CODE(P, ScrollBars),
        CODE(P, Alignment),   CODE(P, InputMode),    INT(P, PasswordChar),
    };
};
template <> struct Schema<ColorPickerProperties> {
    using P = ColorPickerProperties;
    static constexpr Field<P> fields[] = {
        INT(P, Color), SWITCH(P, AllowTransparent),
    };
};
template <> struct Schema<SuperBarProperties> {
    using P = SuperBarProperties;
    static constexpr Field<P> fields[] = {
        SWITCH(P, Vertical), INT(P, Minimum), INT(P, Maximum), INT(P, Position), INT(P, SmallStep), INT(P, LargeStep),
    };
};

#undef TEXT
#undef INT
#undef CODE
#undef SWITCH
#undef PICTURE

// Returns a pointer into the static table, or null for an unknown name. The comparison is exact,
// including case.
template <class P> const Field<P>* findField(std::string_view name)
{
    for (const Field<P>& f : Schema<P>::fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

template <class P>
Properties readPropertySet(const toml::table* table, const std::string& where, const PictureResolver& pictures)
{
    // Starts from the defaults of the type, which stay for keys the table leaves out and for a
    // missing table.
    P props;
    if (!table)
        return props;
    // A property this platform does not know belongs to a newer layout, which
    // is not read at all.
    for (const auto& [key, node] : *table)
        if (!findField<P>(key.str()))
            return UnreadProperties{};
    // From here a bad value fails the whole read, unlike an unknown key, which costs only this
    // unit's properties.
    for (const auto& [key, node] : *table)
        findField<P>(key.str())->assign(props, node, where + "." + std::string(key.str()), pictures);
    return props;
}

Properties readProperties(UnitTypeId kind, const toml::table* table, const std::string& where,
                          const PictureResolver& pictures)
{
    // There is no default case; a number that matches no kind drops out of the switch to the
    // return below, and its table is not looked into.
    switch (kind) {
    case UnitTypeId::Window: return readPropertySet<WindowProperties>(table, where, pictures);
    case UnitTypeId::Label: return readPropertySet<LabelProperties>(table, where, pictures);
    case UnitTypeId::Button: return readPropertySet<ButtonProperties>(table, where, pictures);
    case UnitTypeId::CheckBox: return readPropertySet<CheckBoxProperties>(table, where, pictures);
    case UnitTypeId::PicBox: return readPropertySet<PicBoxProperties>(table, where, pictures);
    case UnitTypeId::EditBox: return readPropertySet<EditBoxProperties>(table, where, pictures);
    case UnitTypeId::ColorPicker: return readPropertySet<ColorPickerProperties>(table, where, pictures);
    case UnitTypeId::SuperBar: return readPropertySet<SuperBarProperties>(table, where, pictures);
    }
    return UnreadProperties{}; // a kind this platform does not know
}

// ---- records -------------------------------------------------------------

const toml::node& required(const toml::table& t, std::string_view key, const std::string& where)
{
    // The reference returned points into the table, so the parsed document has to outlive its use.
    const toml::node* n = t.get(key);
    if (!n)
        fail(where + ": missing " + std::string(key));
    return *n;
}

const toml::table* optionalTable(const toml::table& t, std::string_view key, const std::string& where)
{
    const toml::node* n = t.get(key);
    // Absent is allowed and gives null, which readPropertySet takes as all defaults; present with
    // another type is an error.
    if (!n)
        return nullptr;
    if (!n->is_table())
        fail(where + ": " + std::string(key) + " is not a table");
    return n->as_table();
}

EventBinding readBinding(const toml::node& node, const std::string& where)
{
    const toml::table* t = node.as_table();
    if (!t)
        fail(where + ": not a table");
    // Checked before the values, so a misspelt key is named as unknown and not reported as a
    // missing one.
    for (const auto& [key, value] : *t)
        if (key.str() != "EventNumber" && key.str() != "Handler")
            fail(where + ": unknown field " + std::string(key.str()));
    EventBinding b;
    b.EventNumber = readInteger<std::int32_t>(required(*t, "EventNumber", where), where + ".EventNumber");
    const auto* name = required(*t, "Handler", where).as_string();
    if (!name)
        fail(where + ".Handler: not a text");
    // Only the name is kept here and it may be empty; bindHandlers looks it up later.
    b.HandlerName = name->get();
    return b;
}

UnitRecord readUnit(const toml::table& t, const std::string& where, const PictureResolver& pictures)
{
    static const std::set<std::string_view> kFields = {"TypeId", "UnitId", "Name",  "Left",     "Top",
                                                        "Width",  "Height", "Container", "Flags", "TabOrder",
                                                        "Events", "Properties"};
    // Unlike an unknown property, an unknown field of the record itself fails the read.
    for (const auto& [key, value] : t)
        if (!kFields.count(key.str()))
            fail(where + ": unknown field " + std::string(key.str()));

    UnitRecord u;
    // Any 32-bit number is accepted as a kind. One that is not known ends up with unread
    // properties, and the rest of the record is still read.
    u.TypeId = static_cast<UnitTypeId>(readInteger<std::uint32_t>(required(t, "TypeId", where), where + ".TypeId"));
    // Ids, flags and sizes are only tested for their integer range here; checkInvariants decides
    // whether their values make sense.
    u.UnitId = readInteger<std::uint32_t>(required(t, "UnitId", where), where + ".UnitId");
    u.Name = readText(required(t, "Name", where), where + ".Name");
    u.Left = readInteger<std::int32_t>(required(t, "Left", where), where + ".Left");
    u.Top = readInteger<std::int32_t>(required(t, "Top", where), where + ".Top");
    u.Width = readInteger<std::int32_t>(required(t, "Width", where), where + ".Width");
    u.Height = readInteger<std::int32_t>(required(t, "Height", where), where + ".Height");
    u.Container = readInteger<std::uint32_t>(required(t, "Container", where), where + ".Container");
    u.Flags = readInteger<std::uint32_t>(required(t, "Flags", where), where + ".Flags");
    u.TabOrder = readInteger<std::int32_t>(required(t, "TabOrder", where), where + ".TabOrder");
    // Events may be left out, which gives a unit without bindings.
    if (const toml::node* events = t.get("Events")) {
        const toml::array* list = events->as_array();
        if (!list)
            fail(where + ".Events: not a list");
        for (std::size_t i = 0; i < list->size(); ++i)
            u.Events.push_back(readBinding(*list->get(i), where + ".Events[" + std::to_string(i) + "]"));
    }
    // Needs TypeId, read above, to choose the property set.
    u.Props = readProperties(u.TypeId, optionalTable(t, "Properties", where), where + ".Properties", pictures);
    return u;
}

WindowDefinition readForm(const FormSource& form, const PictureResolver& pictures)
{
    // Declared outside the try block because the nodes read below belong to it.
    toml::table doc;
    try {
        doc = toml::parse(form.text, form.name);
    } catch (const toml::parse_error& e) {
        // Turned into a ReadError so that bad syntax reaches the caller the same way as a bad
        // value, with the form's name in front.
        fail(form.name + ": " + std::string(e.description()));
    }
    for (const auto& [key, value] : doc)
        if (key.str() != "WindowId" && key.str() != "Units" && key.str() != "End")
            fail(form.name + ": unknown field " + std::string(key.str()));
    WindowDefinition w;
    w.WindowId = readInteger<std::uint32_t>(required(doc, "WindowId", form.name), form.name + ".WindowId");
    const toml::array* units = required(doc, "Units", form.name).as_array();
    if (!units || units->empty())
        fail(form.name + ": no units");
    for (std::size_t i = 0; i < units->size(); ++i) {
        // Grows into the path shown in messages, so the left edge of the third unit of a form
        // named main is main.Units[2].Left.
        const std::string where = form.name + ".Units[" + std::to_string(i) + "]";
        const toml::table* t = units->get(i)->as_table();
        if (!t)
            fail(where + ": not a table");
        w.Units.push_back(readUnit(*t, where, pictures));
    }
    // The end marker comes last in the file and repeats the unit count, so a
    // form that ends early is told from a shorter one.
    const toml::table* end = required(doc, "End", form.name).as_table();
    if (!end)
        fail(form.name + ": End is not a table");
    for (const auto& [key, value] : *end)
        if (key.str() != "UnitCount")
            fail(form.name + ".End: unknown field " + std::string(key.str()));
    // A form with three units and a UnitCount of 4 is refused, as is one that lost its End table.
    if (readInteger<std::uint32_t>(required(*end, "UnitCount", form.name + ".End"), form.name + ".End.UnitCount") !=
        w.Units.size())
        fail(form.name + ": the unit count does not match");
    return w;
}

bool overlaps(const UnitRecord& a, const UnitRecord& b)
{
    // Added in 64 bits, since a left edge of 2147483647 and a width of 1 would overflow 32.
    const auto right = [](const UnitRecord& u) { return static_cast<std::int64_t>(u.Left) + u.Width; };
    const auto bottom = [](const UnitRecord& u) { return static_cast<std::int64_t>(u.Top) + u.Height; };
    // Right and bottom are exclusive, so a unit from 0 with width 50 and one starting at 50 only
    // touch. A unit of width 0 at 10 still counts as lying across the first, because 10 < 50 and 0
    // < 10.
    return a.Left < right(b) && b.Left < right(a) && a.Top < bottom(b) && b.Top < bottom(a);
}

} // namespace

// Returns an empty string when the set is sound, otherwise a message for the first rule found
// broken.
std::string checkInvariants(const DefinitionSet& set, const ReadLimits& limits)
{
    // These two sets span all windows, so an id may not be used again in another window.
    std::set<std::uint32_t> ids;
    std::set<std::uint32_t> serials;
    const auto takeId = [&](std::uint32_t id, bool valid, const std::string& what) -> std::string {
        if (!valid)
            return what + ": invalid id";
        // The last serial itself is still allowed.
        if (idSerial(id) > limits.lastSerial)
            return what + ": id beyond the last serial";
        // Serials must differ as well as ids: two ids of different kinds that share a serial are
        // refused.
        if (!ids.insert(id).second || !serials.insert(idSerial(id)).second)
            return what + ": id not unique";
        return {};
    };
    for (std::size_t wi = 0; wi < set.Windows.size(); ++wi) {
        const WindowDefinition& w = set.Windows[wi];
        const std::string where = "window " + std::to_string(wi);
        // A window takes two ids, its own here and that of its record at entry 0 below, each held
        // to its own test.
        if (std::string e = takeId(w.WindowId, isWindowId(w.WindowId), where); !e.empty())
            return e;
        // Must come before the loop, which treats entry 0 as the window's own record and the rest
        // as controls.
        if (w.Units.empty() || w.Units[0].TypeId != UnitTypeId::Window)
            return where + ": entry 0 is not a window record";
        // Made anew for each window, so two windows may use the same control names.
        std::set<std::string> names;
        for (std::size_t i = 0; i < w.Units.size(); ++i) {
            const UnitRecord& u = w.Units[i];
            const std::string uw = where + " unit " + std::to_string(i);
            if (i > 0 && u.TypeId == UnitTypeId::Window)
                return uw + ": a second window record";
            const bool valid = i == 0 ? isWindowRecordId(u.UnitId) : isControlId(u.UnitId);
            if (std::string e = takeId(u.UnitId, valid, uw); !e.empty())
                return e;
            // The window record's name is neither tested nor entered, so it may be empty or equal
            // a control's name.
            if (i > 0 && (u.Name.empty() || !names.insert(u.Name).second))
                return uw + ": name empty or not unique";
            if (u.Container != 0)
                return uw + ": container is not the window";
            // Clears the known bits and refuses what is left: were the known flags 3, a value of 5
            // would leave 4.
            if ((u.Flags & ~kKnownFlags) != 0)
                return uw + ": unknown flags";
            // A size of 0 is allowed. Negative ones are refused before the overlap test, which
            // counts on edges in the right order.
            if (u.Width < 0 || u.Height < 0)
                return uw + ": negative size";
            std::set<std::int32_t> events;
            for (const EventBinding& b : u.Events)
                if (!events.insert(b.EventNumber).second)
                    return uw + ": two bindings for one event";
            // Compares with earlier controls only, so each pair is tested once: unit 3 against 1
            // and 2. Starting at 1 leaves out the window record, whose rectangle is not compared
            // with the controls.
            for (std::size_t j = 1; j < i; ++j)
                if (i > 0 && overlaps(u, w.Units[j]))
                    return uw + ": overlaps unit " + std::to_string(j);
        }
    }
    return {};
}

std::optional<DefinitionSet> readDefinitions(const std::vector<FormSource>& forms, const PictureResolver& pictures,
                                             const ReadLimits& limits, std::string* error)
{
    // Local until the checks are passed, so a failure returns no half-read set. The error pointer
    // may be null, and its text is left alone on success.
    DefinitionSet set;
    try {
        for (const FormSource& form : forms)
            set.Windows.push_back(readForm(form, pictures));
    } catch (const ReadError& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "out of memory";
        return std::nullopt;
    }
    if (std::string e = checkInvariants(set, limits); !e.empty()) {
        if (error)
            *error = e;
        return std::nullopt;
    }
    return set;
}

// Works on the set in place and stops at the first name it cannot find; bindings before that one
// keep their new handlers.
bool bindHandlers(DefinitionSet& set, const HandlerTable& table, std::string* error)
{
    for (WindowDefinition& w : set.Windows)
        for (UnitRecord& u : w.Units)
            for (EventBinding& b : u.Events) {
                // Reset first, so that binding again with another table leaves no handler from the
                // earlier one.
                b.Handler = nullptr;
                if (b.HandlerName.empty())
                    continue; // a binding without a handler stays without one
                // The search does not stop at a match, so if the table lists a name twice, the
                // later entry counts.
                for (const auto& [name, handler] : table)
                    if (name == b.HandlerName)
                        b.Handler = handler;
                // A table entry whose handler is null is treated like a missing name.
                if (!b.Handler) {
                    if (error)
                        *error = "no handler named " + b.HandlerName;
                    return false;
                }
            }
    return true;
}

} // namespace lansun
