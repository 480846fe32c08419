// The program's ten click handlers: each makes one platform call and ignores its result.
#pragma once

#include "platform/definition_reader.h"

namespace lansun::actions {

void StartWindow_Button1_Click();
void StartWindow_Button2_Click();
void StartWindow_Button3_Click();
void StartWindow_Button4_Click();
void StartWindow_Button5_Click();
void StartWindow_Button6_Click();
void StartWindow_Button7_Click();
void NoticeWindow_Button1_Click();
void ServiceWindow_Button1_Click();
void ServiceWindow_Button2_Click();

// Binds the handler names of the form files to the routines.
const HandlerTable& handlerTable();

} // namespace lansun::actions
