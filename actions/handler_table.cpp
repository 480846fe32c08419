/*
 * Pairs each handler name with the address of its routine, in a table built on the first call and
 * returned by reference from then on.
 */
#include "actions/handlers.h"

namespace lansun::actions {

const HandlerTable& handlerTable()
{
    // The compiler checks the pointer but not the string, so renaming a routine means changing
    // both halves of its row.
    static const HandlerTable table = {
        {"StartWindow_Button1_Click", &StartWindow_Button1_Click},
        {"StartWindow_Button2_Click", &StartWindow_Button2_Click},
        {"StartWindow_Button3_Click", &StartWindow_Button3_Click},
        {"StartWindow_Button4_Click", &StartWindow_Button4_Click},
        {"StartWindow_Button5_Click", &StartWindow_Button5_Click},
        {"StartWindow_Button6_Click", &StartWindow_Button6_Click},
        {"StartWindow_Button7_Click", &StartWindow_Button7_Click},
        {"NoticeWindow_Button1_Click", &NoticeWindow_Button1_Click},
        {"ServiceWindow_Button1_Click", &ServiceWindow_Button1_Click},
        {"ServiceWindow_Button2_Click", &ServiceWindow_Button2_Click},
    };
    return table;
}

} // namespace lansun::actions
