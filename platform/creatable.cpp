/*
 * Decides from the type of a unit's property set, and for some types from a setting or two in it,
 * whether the unit can be created.
 */
#include "platform/creatable.h"

namespace lansun {

namespace {
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

bool isCreatable(const UnitRecord& unit)
{
    // An exact parameter type is preferred to the generic lambda, so the last case takes only the
    // property sets not named above it.
    return std::visit(Overloaded{
                          [](const UnreadProperties&) { return false; },
                          [](const LabelProperties& p) { return p.Border == Border::None; },
                          [](const CheckBoxProperties& p) { return !p.PushLike && !p.Flat; },
                          [](const EditBoxProperties& p) { return !p.MultiLine; },
                          [](const ColorPickerProperties& p) { return !p.AllowTransparent; },
                          [](const SuperBarProperties& p) { return !p.Vertical; },
                          [](const auto&) { return true; },
                      },
                      unit.Props);
}

} // namespace lansun
